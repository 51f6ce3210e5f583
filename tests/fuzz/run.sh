#!/bin/sh
# Runs one fuzz target for a number of seconds, starting from its seeds; the
# inputs it finds go to the work folder, never among the seeds.
# Usage: run.sh TARGET SEED_FOLDER WORK_FOLDER SECONDS
set -e
target=$1
seeds=$2
work=$3
seconds=$4
mkdir -p "$work/corpus"
# Registries and fonts made again per input are dropped without being freed,
# as the game does with a registry it shuts down: no leak check here, nor at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$target" -max_total_time="$seconds" -detect_leaks=0 -timeout=30 -rss_limit_mb=6144 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$seeds"
