#!/usr/bin/env bash
# The sweeps' short form, side by side: one seed of every world size and type
# (gen_world --sweep) and two of every interior Type at every door size
# (gen_world --sweep-interiors), with a Release gen_world built into build/.
# Prints each sweep's summary line; the exit status is 0 when every one passed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${HM_JOBS:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target gen_world >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
runs=()
for size in 0 1 2; do
  for type in 0 1 2; do runs+=("--sweep 1 --size $size --type $type"); done
done
for type in $(seq 1 19); do runs+=("--sweep-interiors 2 --door-type $type"); done
run_one() {
  local name
  name=$(echo "$1" | tr -c 'a-z0-9\n' '_')
  mkdir -p "$2/$name"
  # shellcheck disable=SC2086
  if build/gen_world $1 --out "$2/$name" >"$2/$name.log" 2>&1; then
    echo "passed: gen_world $1: $(grep -v "^progress:" "$2/$name.log" | head -n 1)"
  else
    echo "FAILED: gen_world $1"
    grep -v '^progress:' "$2/$name.log" | head -n 40
    return 1
  fi
}
export -f run_one
start=$(date +%s)
status=0
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$out" || status=1
echo "short sweeps: $(( $(date +%s) - start )) s"
exit $status
