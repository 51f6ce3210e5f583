#!/bin/sh
# Runs every fuzz target for as long as asked (seconds each, default 300) in
# the sanitizer build, then the kill test with 200 kills; a finding stops with
# the target's report and leaves the input in build-sanitize/fuzz/work/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -e
cd "$(dirname "$0")/.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
./scripts/setup.sh --sanitize
./scripts/build.sh --sanitize
targets="$*"
if [ -z "$targets" ]; then
    targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi
export TZ=UTC ALSOFT_DRIVERS=null
for t in $targets; do
    echo "== $t for $seconds s"
    # The targets change their working folder: absolute paths only.
    xvfb-run -a -s "-screen 0 1280x720x24" tests/fuzz/run.sh "$PWD/build-sanitize/fuzz/$t" "$PWD/tests/fuzz/corpus/$t" \
        "$PWD/build-sanitize/fuzz/work/$t" "$seconds"
done
echo "== kill test, 200 kills"
TARVENIX_KILL_ROUNDS=200 build-sanitize/tests/kill_test
