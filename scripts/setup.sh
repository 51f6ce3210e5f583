#!/bin/sh
# Installs the Debian packages the build, the tests and the game need.
# Quick when everything is already there: apt-get runs only for what is missing.
set -e

PACKAGES="
cmake g++ make pkg-config
libsdl2-dev libsdl2-image-dev libphysfs-dev
libvorbis-dev libogg-dev libopenal-dev libopenal1
libsimpleini-dev picojson-dev
libgl-dev libgl1-mesa-dri zlib1g-dev
libgtest-dev libbenchmark-dev
libcairo2-dev libfreetype-dev fonts-dejavu-core libzip-dev
xvfb xauth
"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends $missing
fi
