#!/bin/sh
# Tests write only inside their temporary folders. Before the tests run, "start" empties the
# folder they run in and stamps the time; after they all ran, "check" fails, naming the
# files, when anything appeared in that folder or anything in the source tree changed.
#   tree_guard.sh start|check SOURCE_DIR BINARY_DIR WORK_DIR
set -eu
mode=$1
src=$2
bin=$3
work=$4
stamp="$bin/tree-guard.stamp"
case "$mode" in
    start)
        rm -rf "$work"
        mkdir -p "$work"
        touch "$stamp"
        ;;
    check)
        if [ ! -f "$stamp" ]; then
            echo "tree guard: no stamp at $stamp; the start step did not run" >&2
            exit 1
        fi
        failed=0
        stray=$(find "$work" -mindepth 1 2>/dev/null | sort)
        if [ -n "$stray" ]; then
            echo "tests wrote into their working folder $work:" >&2
            printf '  %s\n' $stray >&2
            failed=1
        fi
        # Build folders inside the source tree are the build's own, not the tests'.
        changed=$(find "$src" \( -path "$src/.git" -o -path "$src/build*" -o -path "$bin" \) \
            -prune -o -newer "$stamp" -print | sort)
        if [ -n "$changed" ]; then
            echo "tests wrote into the source tree $src:" >&2
            printf '  %s\n' $changed >&2
            failed=1
        fi
        exit "$failed"
        ;;
    *)
        echo "usage: tree_guard.sh start|check SOURCE_DIR BINARY_DIR WORK_DIR" >&2
        exit 2
        ;;
esac
