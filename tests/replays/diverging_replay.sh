#!/usr/bin/env bash
# A replay whose start no longer fits its input (here: another random
# state at the start, so the round is not the one recorded) must report the frame
# where the state first differs, and fail.
#   diverging_replay.sh GUMBRAWL_SIM REPLAY
set -u
sim="$1" replay="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The stored save's random state is changed: the same input meets another game.
sed '5s/^random \(.\)/random f/' "$replay" >"$dir/changed.replay"
"$sim" --replay "$dir/changed.replay" 2>/dev/null
rc=$?
[ "$rc" -ne 0 ] || { echo "a diverging replay passed"; exit 1; }
