#!/bin/sh
# Configures and builds into build/ (the game, the content package, the tests);
# with --sanitize, the sanitizer build (and the fuzz targets) into build-sanitize/.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = "--sanitize" ]; then
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENIX_SANITIZE=ON >/dev/null
    cmake --build build-sanitize -j "$(nproc)"
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j "$(nproc)"
fi
