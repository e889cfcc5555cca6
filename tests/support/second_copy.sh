#!/usr/bin/env bash
# One game per data folder: while one copy (the headless game) runs, the
# window game started on the same folder says which process holds it, runs
# without saving, and leaves the first copy's folder as it was.
#   second_copy.sh GUMBRAWL_SIM GUMBRAWL
set -euo pipefail
sim="$1" window="$2"
data=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
"$sim" --data-dir "$data" --frames 2000000000 >/dev/null 2>&1 &
first=$!
for _ in $(seq 300); do [ -s "$data/gumbrawl.lock" ] && break; sleep 0.1; done
[ -s "$data/gumbrawl.lock" ] || { echo "the first copy never took the lock"; exit 1; }
before=$(ls -A "$data" | tr '\n' ' ')
out=$("$window" --data-dir "$data" --frames 90 2>&1)
echo "$out"
grep -q "another copy of the game (process $first) is using the data folder" <<<"$out" ||
  { echo "the second copy was not told"; exit 1; }
after=$(ls -A "$data" | tr '\n' ' ')
[ "$before" = "$after" ] || { echo "the second copy changed the folder: '$before' -> '$after'"; exit 1; }
echo "second copy: told, ran, wrote nothing"
