#!/bin/sh
# Runs every fuzz target for as long as asked (seconds each, default 300) in
# the sanitizer build; a finding stops with the target's report and leaves
# the input in build-sanitize/fuzz/work/TARGET/.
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
    xvfb-run -a -s "-screen 0 1280x720x24" tests/fuzz/run.sh "build-sanitize/fuzz/$t" "tests/fuzz/corpus/$t" \
        "build-sanitize/fuzz/work/$t" "$seconds"
done
