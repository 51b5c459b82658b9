#!/usr/bin/env bash
# Shared set-up for ./run and ./test: makes sure the Debian packages the build needs are present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libbullet-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
    nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
    fonts-noto-color-emoji fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "setup: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "setup: missing packages; run:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
fi
