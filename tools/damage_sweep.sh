#!/usr/bin/env bash
# The damaged-save sweep: COPIES copies of a save holding a game (default 1000),
# each with one record cell, map row, spawn row or seed row damaged in a way
# drawn from std::mt19937 (seeds SEED, SEED+1, ... one a job; default 2121):
# bits flipped, cut, lengthened, emptied, NULL, values changed, elements doubled
# or removed, the text cut, the document nested far too deep, the row deleted
# or renamed. The sanitizer build of the host enters each game, walks the
# player a few cells and saves. Runs JOBS jobs at a time (default 4) and
# prints the total:
#   damage sweep: N copies, L loaded, R refused, U unsound, S sanitizer reports, K rows lost
# (rows lost: rows there before and not after, and map blocks that did not
# read but were written over). Every unsound copy is named in
# build-asan/damage-sweep-J.log.
#   tools/damage_sweep.sh [COPIES] [SEED] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
COPIES=${1:-1000}
SEED=${2:-2121}
JOBS=${3:-4}
. tools/deps.sh
hm_install_packages
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHM_SANITIZE=ON >/dev/null
cmake --build build-asan -j"${HM_JOBS:-4}" --target hollowmere test_reliability >/dev/null
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
rm -f build-asan/damage-sweep-*.log
pids=()
for ((job = 0; job < JOBS; job++)); do
    share=$(((COPIES + JOBS - 1 - job) / JOBS))
    HM_DAMAGE_COPIES=$share HM_DAMAGE_SEED=$((SEED + job)) \
        build-asan/test_reliability --gtest_filter='DamageSweep.*' >"build-asan/damage-sweep-$job.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
grep -h '^damage sweep seed' build-asan/damage-sweep-*.log
grep -h '^damage sweep seed' build-asan/damage-sweep-*.log | awk '{ n += $5; l += $7; r += $9; u += $11; s += $13; k += $15 }
    END { printf "damage sweep: %d copies, %d loaded, %d refused, %d unsound, %d sanitizer reports, %d rows lost\n", n, l, r, u, s, k }'
exit $status
