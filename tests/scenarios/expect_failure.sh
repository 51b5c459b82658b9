#!/bin/sh
# Runs a command that must fail: passes only when it exits non-zero and its output (stdout and
# stderr together) contains the expected text, so a crash or another failure does not count.
#   expect_failure.sh TEXT COMMAND [ARGS...]
set -u
want=$1
shift
out=$("$@" 2>&1)
code=$?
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
