#!/usr/bin/env bash
# Plays every example as its own comment says to run it (the line starting
# "#   build/hollowmere"), in the order below, with its /tmp/hm-* save folders
# moved into a scratch folder; stops at the first that does not end with
# exit status 0. Usage: examples/run.sh [BUILD_DIR]  (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# continue.txt goes on with the game new_world.txt saved.
for example in title new_world continue interiors night_rain; do
  script="examples/$example.txt"
  command=$(grep -m1 '^#   build/hollowmere ' "$script" | sed 's/^#   //')
  command="$build/${command#build/}"
  command=${command// \/tmp\/hm-/ $scratch/hm-}
  echo "== $script"
  status=0
  eval "$command" >"$scratch/out.txt" 2>"$scratch/log.txt" || status=$?
  grep -E '^frame [0-9]+: (arrived|saved game|clock|weather|script line [0-9]+ failed|cannot)|^summary:' "$scratch/out.txt" || true
  if [ "$status" != 0 ]; then
    echo "$script ended with exit status $status; the last lines:"
    tail -n 30 "$scratch/out.txt"
    exit 1
  fi
done
echo "every example ran to its end"
