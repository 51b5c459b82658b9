#!/usr/bin/env bash
# Runs every fuzz target over its seeds (the shipped files and fuzz/seeds/) for a short fixed
# number of mutations: a regression check that takes seconds. Usage:
#   fuzz/run_regression.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-2000}
root=$(cd "$(dirname "$0")/.." && pwd)
seeds="$root/fuzz/seeds"

declare -A corpus=(
    [json]="$root/content/scenes $root/content/templates $root/content/challenges $seeds/save $seeds/challenge_state"
    [numbers]="$seeds/numbers"
    [script]="$root/content/scripts $root/tests/scenarios"
    [recording]="$seeds/recording"
    [save]="$seeds/save"
    [service_file]="$seeds/service_file"
    [content]="$root/content/scenes $root/content/templates $root/content/assets"
    [challenge]="$root/content/challenges $seeds/challenge_state"
    [purchases]="$root/content/store $seeds/purchases"
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for target in json numbers script recording save service_file content challenge purchases; do
    binary="$build/fuzz/fuzz_$target"
    mkdir -p "$scratch/$target"
    # New inputs go into the scratch folder (first); the seed folders are only read.
    # shellcheck disable=SC2086
    if "$binary" -runs="$runs" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/$target-" "$scratch/$target" ${corpus[$target]} \
        >"$scratch/$target.log" 2>&1; then
        echo "fuzz_$target: $(grep -o "Done [0-9]* runs in [0-9]* second(s)" "$scratch/$target.log" | tail -1)"
    else
        echo "fuzz_$target FAILED:"
        tail -40 "$scratch/$target.log"
        for artifact in "$scratch/$target-"*; do
            [ -e "$artifact" ] && echo "input: $(basename "$artifact") ($(wc -c <"$artifact") bytes)"
        done
        failed=1
    fi
done
exit $failed
