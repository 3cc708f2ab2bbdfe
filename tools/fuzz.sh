#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (one a reader of outside input).
#
#   tools/fuzz.sh TARGET [RUNS]   one target, RUNS inputs (default 1000000)
#   tools/fuzz.sh all [RUNS]      every target, HM_FUZZ_PARALLEL at a time
#   tools/fuzz.sh --ci            every target briefly from its seeds (CI)
#   tools/fuzz.sh --list          the targets
#
# Builds build-fuzz/ with clang and -DHM_FUZZ=ON when needed (the packages come
# from tools/deps.sh). A target's corpus is build-fuzz/corpus/TARGET/, started
# from its seeds: what fuzz_seeds writes (the content pack, a save holding a
# game, the online frames), fuzz/seeds/TARGET/ and the crash inputs kept in
# tests/fixtures/fuzz/TARGET/. fuzz/dicts/TARGET.dict is its dictionary when
# there is one. A crash leaves its input in build-fuzz/crashes/TARGET/: keep the
# smallest one (libFuzzer's -minimize_crash) in tests/fixtures/fuzz/TARGET/ once
# the reader is mended; test_reliability replays it from then on.
#
# The last line of each run is its figure:
#   fuzz TARGET: runs=N crashes=C cov=E/T ft=F corpus=K seconds=S
#
# Environment: HM_FUZZ_BUILD (build folder, default build-fuzz), HM_JOBS (build
# jobs, default 4), HM_FUZZ_PARALLEL (targets at a time for all and --ci,
# default 4), HM_FUZZ_CI_RUNS (inputs a target in --ci, default 20000),
# HM_FUZZ_ARGS (more libFuzzer options).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${HM_FUZZ_BUILD:-build-fuzz}
JOBS=${HM_JOBS:-4}
PARALLEL=${HM_FUZZ_PARALLEL:-4}

usage() {
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

targets() {
    for source in fuzz/*.cpp; do
        basename "$source" .cpp
    done
}

build() {
    . tools/deps.sh
    HM_FUZZ=1 hm_install_packages
    cmake -S . -B "$BUILD" -DHM_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$BUILD" -j"$JOBS" --target fuzz_targets >/dev/null
}

# Fills an empty corpus folder with the target's seeds.
seed() {
    local target=$1 corpus=$2
    mkdir -p "$corpus"
    [ -n "$(ls -A "$corpus")" ] && return 0
    "$ROOT/$BUILD/fuzz_seeds" "$target" "$corpus" >/dev/null
    for kept in "$ROOT/fuzz/seeds/$target" "$ROOT/tests/fixtures/fuzz/$target"; do
        [ -d "$kept" ] && cp "$kept"/* "$corpus"/ 2>/dev/null || true
    done
}

# run TARGET RUNS CORPUS [libFuzzer options]: one run and its figure line.
run() {
    local target=$1 runs=$2 corpus=$3
    shift 3
    local crashes="$ROOT/$BUILD/crashes/$target"
    # The brief CI runs keep their logs apart from the long runs'.
    local log="$ROOT/$BUILD/${HM_FUZZ_LOGS:-logs}/$target.log"
    mkdir -p "$crashes" "$(dirname "$log")"
    seed "$target" "$corpus"
    local dict=()
    [ -f "$ROOT/fuzz/dicts/$target.dict" ] && dict=(-dict="$ROOT/fuzz/dicts/$target.dict")
    local start=$SECONDS status=0
    "$ROOT/$BUILD/fuzz_$target" -runs="$runs" -timeout=20 -print_final_stats=1 -artifact_prefix="$crashes/" \
        "${dict[@]}" "$@" ${HM_FUZZ_ARGS:-} "$corpus" >"$log" 2>&1 || status=$?
    local executed cov total ft size found
    executed=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    cov=$(grep -o ' cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    ft=$(grep -o ' ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    size=$(grep -o ' corp: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    total=$(grep -o 'Loaded 1 modules *([0-9]* inline 8-bit counters)' "$log" | grep -o '([0-9]*' | tr -d '(' || true)
    found=$(grep -c '^==[0-9]*==ERROR\|^SUMMARY: \|deadly signal\|fuzz: broken' "$log" || true)
    [ "$status" != 0 ] && [ "$found" = 0 ] && found=1
    echo "fuzz $target: runs=${executed:-0} crashes=$found cov=${cov:-0}/${total:-?} ft=${ft:-0} corpus=${size:-0} seconds=$((SECONDS - start))"
    [ "$found" = 0 ]
}

run_many() {
    local runs=$1 mode=$2
    local failed=0
    export -f run seed
    export ROOT BUILD
    targets | xargs -P "$PARALLEL" -I{} bash -c \
        'if [ "'"$mode"'" = ci ]; then c="$ROOT/$BUILD/ci-corpus/{}"; rm -rf "$c"; extra="-seed=1 -max_total_time=60"; export HM_FUZZ_LOGS=ci-logs; else c="$ROOT/$BUILD/corpus/{}"; extra=""; fi; run {} '"$runs"' "$c" $extra' ||
        failed=1
    return $failed
}

case "${1:-}" in
    "" | -h | --help) usage ;;
    --list) targets ;;
    --ci)
        build
        run_many "${HM_FUZZ_CI_RUNS:-20000}" ci
        ;;
    all)
        build
        run_many "${2:-1000000}" long
        ;;
    *)
        [ -f "fuzz/$1.cpp" ] || { echo "no fuzz target $1 (tools/fuzz.sh --list)" >&2; exit 2; }
        build
        run "$1" "${2:-1000000}" "$ROOT/$BUILD/corpus/$1"
        ;;
esac
