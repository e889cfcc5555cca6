#!/usr/bin/env bash
# gumbrawl-sim as a designer's tool, hermetic: HOME, the XDG data home and the
# temporary folder all point into one fresh folder of this check.
#  - without --data-dir it plays in a fresh temporary folder, says so, removes
#    it at exit and writes nothing into the data home;
#  - --data-dir (and GUMBRAWL_DATA_DIR) keep their meaning: the save is there;
#  - with --level the bot's menu errands are off unless --errands asks for
#    them: after a won round only the errand run has a chest unlocking.
#   sim_data_folder_check.sh GUMBRAWL_SIM
set -uo pipefail
sim="$1"
root="$(mktemp -d "${TMPDIR:-/tmp}/gumbrawl-sim-check-XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/xdg" "$root/tmp"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
sim_in_sandbox() {
  env -u GUMBRAWL_DATA_DIR HOME="$root/home" XDG_DATA_HOME="$root/xdg" TMPDIR="$root/tmp" "$sim" "$@"
}
nothing_in() {
  [ -z "$(find "$@" -mindepth 1 2>/dev/null | head -5)" ]
}

# No folder named: a temporary one, named on stderr, gone afterwards.
out="$(sim_in_sandbox --bot --rounds 1 --seed 2 2>"$root/err")" || fail "a run without --data-dir exited $?"
grep -q "no --data-dir: playing in a fresh temporary folder $root/tmp/gumbrawl-sim-" "$root/err" ||
  fail "it says where it plays: $(grep gumbrawl-sim "$root/err")"
grep -Eq "^round 1 level [0-9]+ (victory|defeat)" <<<"$out" || fail "it played a round: $out"
nothing_in "$root/home" "$root/xdg" || fail "it wrote into the data home: $(find "$root/home" "$root/xdg" -mindepth 1)"
nothing_in "$root/tmp" || fail "its temporary folder is left behind: $(ls "$root/tmp")"

# A folder named keeps the save, and nothing is said about a temporary one.
sim_in_sandbox --bot --rounds 1 --seed 2 --data-dir "$root/mine" >/dev/null 2>"$root/err" || fail "--data-dir run exited $?"
[ -f "$root/mine/save" ] || fail "--data-dir holds the save"
! grep -q "temporary folder" "$root/err" || fail "--data-dir plays in the folder given"
GUMBRAWL_DATA_DIR="$root/env" HOME="$root/home" XDG_DATA_HOME="$root/xdg" TMPDIR="$root/tmp" \
  "$sim" --bot --rounds 1 --seed 2 >/dev/null 2>&1 || fail "GUMBRAWL_DATA_DIR run exited $?"
[ -f "$root/env/save" ] || fail "GUMBRAWL_DATA_DIR holds the save"
nothing_in "$root/home" "$root/xdg" || fail "the named folders kept the data home empty"

# --level turns the errands off, --errands back on: a won first round leaves a
# chest in a slot, which only the errand run starts unlocking before round 2.
chest_opening() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["chestSlotOpening"])' "$1/save"
}
won=""
for seed in 1 2 3 4 5 6; do
  line="$(sim_in_sandbox --json --level 1 --rounds 2 --seed "$seed" --data-dir "$root/plain-$seed" 2>/dev/null | head -1)"
  if grep -q '"result":"victory"' <<<"$line"; then
    won="$seed"
    break
  fi
done
if [ -z "$won" ]; then
  fail "the good bot won no first round of level 1 in six seeds"
else
  sim_in_sandbox --json --level 1 --rounds 2 --seed "$won" --errands --data-dir "$root/errands" >/dev/null 2>&1 ||
    fail "--errands run exited $?"
  [ "$(chest_opening "$root/plain-$won")" = "-1" ] || fail "--level alone ran the chest errand"
  [ "$(chest_opening "$root/errands")" != "-1" ] || fail "--level with --errands started no chest"
fi
"$sim" --help | grep -q -- "--errands .*chests" || fail "--help names the errand switch"

[ "$failures" -eq 0 ] && echo "sim data folder: ok" || echo "sim data folder: $failures failures"
exit $((failures > 0))
