#!/bin/sh
# Installs the Debian packages the build, the tests and the game need.
# Quick when everything is already there: apt-get runs only for what is missing.
# With --sanitize it also installs clang for the sanitizer build and the fuzz
# targets.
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
if [ "$1" = "--sanitize" ]; then
    PACKAGES="$PACKAGES clang libclang-rt-dev"
fi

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
    # Another package manager run (an update in the background) holds the
    # lock for a while: wait for it instead of failing at once.
    LOCK_WAIT="-o DPkg::Lock::Timeout=300"
    if ! $SUDO apt-get $LOCK_WAIT update -q || ! $SUDO apt-get $LOCK_WAIT install -y -q --no-install-recommends $missing; then
        echo "setup: could not install$missing (is another package manager still running? apt-get waited 5 minutes for its lock)" >&2
        exit 1
    fi
fi
