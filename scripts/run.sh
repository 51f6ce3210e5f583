#!/bin/sh
# Sets up what is missing, builds, and starts the game.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
exec ./build/tarvenix
