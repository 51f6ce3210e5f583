#!/bin/sh
# Sets up what is missing, builds, and runs every test. Tests that open a
# window get a virtual display; sound runs on OpenAL Soft's null driver.
# With --sanitize the same suite runs in the sanitizer build (build-sanitize/),
# with a short run of every fuzz target.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh "$@"
./scripts/build.sh "$@"
export TZ=UTC
export ALSOFT_DRIVERS=null
if [ "$1" = "--sanitize" ]; then
    cd build-sanitize
else
    cd build
fi
xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$(nproc)"
