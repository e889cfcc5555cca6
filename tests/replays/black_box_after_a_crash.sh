#!/usr/bin/env bash
# A recording window game is killed by a fatal signal in the middle of a
# round: its black box must be beside the save, the process must still end by
# that signal, and the simulation must play the black box back without a
# state fingerprint differing.
#   black_box_after_a_crash.sh GUMBRAWL GUMBRAWL_SIM SIGNAL
set -u
game="$1" sim="$2" signal="${3:-SEGV}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --bot --rounds 3 --log-states --size 270x480 --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
pid=$!
for _ in $(seq 600); do
  grep -q "state BoardGame" "$dir/out" 2>/dev/null && break
  sleep 0.2
done
grep -q "state BoardGame" "$dir/out" || { echo "the game never reached a round"; cat "$dir/err"; kill -KILL $pid; exit 1; }
sleep 3
kill -"$signal" $pid
wait $pid
rc=$?
expected=$((128 + $(kill -l "$signal")))
[ "$rc" -eq "$expected" ] || { echo "the game ended with $rc, not by SIG$signal ($expected)"; tail -5 "$dir/err"; exit 1; }
box="$dir/data/blackbox.replay"
[ -s "$box" ] || { echo "no black box at $box"; tail -5 "$dir/err"; exit 1; }
grep -q "the black box is written to $box" "$dir/err" || { echo "the log does not say where the black box is"; exit 1; }
"$sim" --replay "$box" >"$dir/replay" 2>&1
rc=$?
grep -v '^\[' "$dir/replay"
[ "$rc" -eq 0 ] || { echo "the black box did not play back cleanly (exit $rc)"; exit 1; }
grep -q "the recording stores none: signal $(kill -l "$signal")" "$dir/replay" || { echo "the black box does not say which signal"; exit 1; }
echo "black box after SIG$signal: written, played back"
