#!/bin/sh
# Runs a command that must fail: passes only when it exits non-zero and its output (stdout and
# stderr together) contains the expected text, so a crash or another failure does not count.
#   expect_failure.sh TEXT COMMAND [ARGS...]
set -u
want=$1
shift
# A failed run keeps its data for a look; here the failure is the point, so it goes.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/altar-expect-failure.XXXXXX") || exit 1
out=$(TMPDIR=$scratch "$@" 2>&1)
code=$?
rm -rf "$scratch"
printf '%s\n' "$out"
if [ "$code" -eq 0 ]; then
    echo "expect_failure: the command exited 0; it should have failed" >&2
    exit 1
fi
case "$out" in
    *"$want"*) exit 0 ;;
esac
echo "expect_failure: exit $code, but the output lacks: $want" >&2
exit 1
