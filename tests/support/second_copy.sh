#!/usr/bin/env bash
# One game per data folder: while one copy (the headless game) holds the data
# folder, the window game started on it says which process holds it, runs
# without saving, and leaves every file in the folder as it was.
#   second_copy.sh GUMBRAWL_SIM GUMBRAWL
set -euo pipefail
sim="$1" window="$2"
data=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill -KILL "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
"$sim" --data-dir "$data" --frames 2000000000 >/dev/null 2>&1 &
first=$!
for _ in $(seq 300); do [ -s "$data/gumbrawl.lock" ] && break; sleep 0.1; done
[ -s "$data/gumbrawl.lock" ] || { echo "the first copy never took the lock"; exit 1; }
# Once the first copy has written its start-up files it is paused (still
# holding the lock), so whatever changes in the folder is the second copy's doing.
for _ in $(seq 300); do [ -e "$data/save" ] && [ -e "$data/settings.json" ] && break; sleep 0.1; done
kill -STOP "$first"
listing() { find "$data" -mindepth 1 -printf '%f %s %T@\n' | sort | tr '\n' ' '; }
before=$(listing)
# Its exit status is not judged: under the address sanitizer the GL driver's
# own leaks fail every window run at exit. That it ran is read from its log.
out=$("$window" --data-dir "$data" --frames 90 2>&1 || true)
echo "$out"
grep -q "Scene 'MainMenu' loaded" <<<"$out" || { echo "the second copy did not reach the main menu"; exit 1; }
grep -q "another copy of the game (process $first) is using the data folder" <<<"$out" ||
  { echo "the second copy was not told"; exit 1; }
after=$(listing)
[ "$before" = "$after" ] || { echo "the second copy changed the folder: '$before' -> '$after'"; exit 1; }
echo "second copy: told, ran, wrote nothing"
