#!/bin/sh
# Plays one scenario script against the real program, headless, over a fresh data folder.
#   run_scenario.sh ALTARCRAFT CONTENT_DIR SCENARIO.txt
# A line "# restart" ends one run of the program and starts the next over the same data
# folder, so a scenario can check what a player finds after quitting and coming back.
# Screenshots land in the data folder's "shots"; the folder is kept when a run fails.
# Any failure exits non-zero: a missing or unreadable script, a script that cannot be split,
# a failed expectation, and a run that ends before its part of the script does.
set -eu
if [ $# -ne 3 ]; then
    echo "usage: run_scenario.sh ALTARCRAFT CONTENT_DIR SCENARIO.txt" >&2
    exit 2
fi
bin=$1
content=$2
scenario=$3
if [ ! -f "$scenario" ] || [ ! -r "$scenario" ]; then
    echo "scenario $scenario: no such readable script" >&2
    exit 1
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/altar-scenario.XXXXXX")
name=$(basename "$scenario" .txt)
if ! awk -v dir="$data" -v name="$name" '
        BEGIN { n = 1; file = dir "/" name "-" n ".txt"; printf "" > file }
        /^# restart[[:space:]]*$/ { close(file); n++; file = dir "/" name "-" n ".txt"; printf "" > file; next }
        { print > file }
        END { print n > (dir "/parts") }' "$scenario"; then
    echo "scenario $name: cannot split $scenario into its runs; data kept in $data" >&2
    exit 1
fi
parts=$(cat "$data/parts" 2>/dev/null || true)
case "$parts" in
    '' | *[!0-9]*)
        echo "scenario $name: cannot split $scenario into its runs; data kept in $data" >&2
        exit 1
        ;;
esac
part=1
while [ "$part" -le "$parts" ]; do
    script="$data/$name-$part.txt"
    if [ ! -f "$script" ]; then
        echo "scenario $name: run $part of $parts is missing; data kept in $data" >&2
        exit 1
    fi
    if ! "$bin" --headless --fixed-dt 0.02 --content "$content" --data-dir "$data/data" \
        --screenshot-dir "$data/shots" --script "$script"; then
        echo "scenario $name failed in run $part of $parts; data kept in $data" >&2
        exit 1
    fi
    part=$((part + 1))
done
rm -rf "$data"
