#!/bin/sh
# Plays one scenario script against the real program, headless, over a fresh data folder.
#   run_scenario.sh ALTARCRAFT CONTENT_DIR SCENARIO.txt
# A line "# restart" ends one run of the program and starts the next over the same data
# folder, so a scenario can check what a player finds after quitting and coming back.
# Screenshots land in the data folder's "shots"; the folder is kept when a run fails.
set -u
bin=$1
content=$2
scenario=$3
data=$(mktemp -d "${TMPDIR:-/tmp}/altar-scenario.XXXXXX")
name=$(basename "$scenario" .txt)
part=1
split() {
    awk -v dir="$data" -v name="$name" '
        BEGIN { n = 1; file = dir "/" name "-" n ".txt"; printf "" > file }
        /^# restart[[:space:]]*$/ { close(file); n++; file = dir "/" name "-" n ".txt"; printf "" > file; next }
        { print > file }
        END { print n > (dir "/parts") }' "$scenario"
}
split
parts=$(cat "$data/parts")
while [ "$part" -le "$parts" ]; do
    script="$data/$name-$part.txt"
    if ! "$bin" --headless --fixed-dt 0.02 --content "$content" --data-dir "$data/data" \
        --screenshot-dir "$data/shots" --script "$script"; then
        echo "scenario $name failed in run $part of $parts; data kept in $data" >&2
        exit 1
    fi
    part=$((part + 1))
done
rm -rf "$data"
