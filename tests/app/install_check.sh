#!/bin/sh
# Installs the build into a fresh prefix and runs the installed program from an unrelated
# working folder without --content: it must find its content beside itself.
#   install_check.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/altar-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log"
for f in bin/altarcraft share/altarcraft/content/build.json \
    share/applications/altarcraft.desktop share/icons/hicolor/128x128/apps/altarcraft.png; do
    if [ ! -f "$prefix/$f" ]; then
        echo "install_check: $f was not installed" >&2
        exit 1
    fi
done
mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
if ! "$prefix/bin/altarcraft" --headless --frames 3 --no-flight-recorder \
    --data-dir "$prefix/data" >"$prefix/run.log" 2>&1; then
    echo "install_check: the installed program did not run:" >&2
    cat "$prefix/run.log" >&2
    exit 1
fi
grep -q "scene 'LevelScreen'" "$prefix/run.log" || {
    echo "install_check: the installed program did not reach the map:" >&2
    cat "$prefix/run.log" >&2
    exit 1
}
