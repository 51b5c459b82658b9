#!/usr/bin/env bash
# Shared set-up for ./run and ./test: makes sure the Debian packages the build needs are present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libfontconfig-dev xvfb xauth
    libbullet-dev libbox2d-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
    nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
    fonts-noto-color-emoji fonts-dejavu-core
    locales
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

# The number formatting tests switch to a German locale (decimal comma) to show that numbers
# in files and labels do not follow it; generate it once so those tests run.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "setup: generating the de_DE.UTF-8 locale"
        sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
        locale-gen >/dev/null
    else
        echo "setup: the de_DE.UTF-8 locale is missing; run:"
        echo "  sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && sudo locale-gen"
        exit 1
    fi
fi
