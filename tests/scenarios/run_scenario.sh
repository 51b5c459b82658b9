#!/bin/sh
# Plays one scenario script against the real program, headless, over a fresh data folder.
#   run_scenario.sh ALTARCRAFT CONTENT_DIR SCENARIO.txt
# A line "# restart" ends one run of the program and starts the next over the same data
# folder, so a scenario can check what a player finds after quitting and coming back;
# "# restart +SECONDS" starts the next run that much later on the calendar. Every run's
# calendar starts at a fixed second count (plus those offsets) and moves with the frames.
#
# A line "# with-challenge-server" makes this and the following runs ask a challenge server
# (the program in $ALTAR_CHALLENGE_SERVER, started on a free loopback port with its clock at
# the run's start, its state kept in the data folder); "# without-challenge-server" stops it,
# so those runs ask an address where nobody answers. "# game-services MODE" runs this and the
# following runs with that simulated game-services backend (signed-in, signed-out, refusing,
# silent).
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
clock=63900000000
server_pid=""
server_url=""
use_server=0
game_services=signed-in
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
start_server() {
    if [ -z "${ALTAR_CHALLENGE_SERVER:-}" ]; then
        echo "scenario $name needs ALTAR_CHALLENGE_SERVER (the challenge-server program)" >&2
        exit 1
    fi
    : >"$data/server.out"
    "$ALTAR_CHALLENGE_SERVER" --port 0 --now "$clock" --seed 2 \
        --pool "$content/text/Challenges/Pool.json" --state "$data/server-state.json" \
        >>"$data/server.out" 2>"$data/server.log" &
    server_pid=$!
    # The ready line: "challenge-server listening on 127.0.0.1:PORT" (waited for up to 10 s).
    line=""
    tries=0
    while [ -z "$line" ] && [ "$tries" -lt 100 ]; do
        line=$(grep -m 1 "listening on" "$data/server.out" || true)
        [ -n "$line" ] || sleep 0.1
        tries=$((tries + 1))
    done
    port=${line##*:}
    case "$port" in
        '' | *[!0-9]*)
            echo "scenario $name: the challenge server did not start: $(cat "$data/server.log")" >&2
            stop_server
            exit 1
            ;;
    esac
    server_url="http://127.0.0.1:$port/"
}
if ! awk -v dir="$data" -v name="$name" '
        BEGIN { n = 1; file = dir "/" name "-" n ".txt"; printf "" > file; printf "0\n" > (dir "/later-1") }
        /^# restart[[:space:]]*(\+[0-9]+)?[[:space:]]*$/ {
            close(file); n++; file = dir "/" name "-" n ".txt"; printf "" > file
            later = 0
            if (match($0, /\+[0-9]+/)) { later = substr($0, RSTART + 1, RLENGTH - 1) }
            print later > (dir "/later-" n); close(dir "/later-" n)
            next
        }
        /^# with-challenge-server[[:space:]]*$/ { print "on" > (dir "/server-" n); close(dir "/server-" n) }
        /^# without-challenge-server[[:space:]]*$/ { print "off" > (dir "/server-" n); close(dir "/server-" n) }
        /^# game-services [a-z-]+[[:space:]]*$/ { print $3 > (dir "/services-" n); close(dir "/services-" n) }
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
    clock=$((clock + $(cat "$data/later-$part")))
    if [ -f "$data/server-$part" ]; then
        case $(cat "$data/server-$part") in
            on) use_server=1 ;;
            off) use_server=0 ;;
        esac
    fi
    if [ -f "$data/services-$part" ]; then
        game_services=$(cat "$data/services-$part")
    fi
    server_args=""
    if [ "$use_server" -eq 1 ]; then
        start_server
        server_args="--challenge-server $server_url"
    elif [ -n "$server_url" ]; then
        server_args="--challenge-server $server_url"  # stopped: nobody answers there
    fi
    script="$data/$name-$part.txt"
    if [ ! -f "$script" ]; then
        echo "scenario $name: run $part of $parts is missing; data kept in $data" >&2
        exit 1
    fi
    # shellcheck disable=SC2086
    if ! "$bin" --headless --fixed-dt 0.02 --content "$content" --data-dir "$data/data" \
        --screenshot-dir "$data/shots" --clock-start "$clock" --game-services "$game_services" $server_args --script "$script"; then
        stop_server
        echo "scenario $name failed in run $part of $parts; data kept in $data" >&2
        exit 1
    fi
    stop_server
    part=$((part + 1))
done
rm -rf "$data"
