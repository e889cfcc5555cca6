#!/usr/bin/env bash
# Starts the headless game on copies of the shipped game data, each with one
# file broken, and checks that it stops with exit code 1 and a message naming
# the file and the field (no crash, no signal, no unnamed library error).
#   bad_game_data.sh GUMBRAWL_SIM ASSETS_DIR
set -euo pipefail
sim="$1" assets="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/gumbrawl-bad-data-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

# case FILE FIELD EDIT: EDIT is a jq filter applied to FILE (or "raw:TEXT" to replace it).
case_() {
  local file="$1" field="$2" edit="$3"
  rm -rf "$work/assets" "$work/data"
  cp -r "$assets" "$work/assets"
  if [[ "$edit" == raw:* ]]; then
    printf '%s' "${edit#raw:}" >"$work/assets/$file"
  else
    jq "$edit" "$assets/$file" >"$work/assets/$file"
  fi
  local status=0 out
  out="$(HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" GUMBRAWL_ASSETS_DIR="$work/assets" "$sim" --frames 2 --data-dir "$work/data" 2>&1)" || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$file" <<<"$out" || ! grep -qF "$field" <<<"$out" || grep -q "json.exception" <<<"$out"; then
    echo "FAIL $file ($edit): exit $status, expected 1 and a message naming '$file' and '$field':"
    echo "$out" | tail -5
    failures=$((failures + 1))
  else
    echo "ok   $file $field: $(grep -F "$file" <<<"$out" | head -1)"
  fi
}

# Numbers no double holds, in every kind of file; the parser's own error names no file.
case_ levels/level_03.json 'enemySpawns[1].delay' 'raw:{"enemySpawns":[{"lane":"Mid","delay":1},{"lane":"Mid","delay":1e999}]}'
case_ units/upgrade_cost.json '_gold[0]' 'raw:{"_maxLevel":9,"_parts":[1],"_gold":[1e999]}'
case_ units/stars/standard.json 'multiplier' 'raw:{"multiplier":-1e999}'
case_ chests/default_chest.json 'openTimeSeconds' '.openTimeSeconds = 1e39'
case_ chests/default_chest.json 'openCost' '.openCost = 18446744073709551615'
case_ units/classes/ninja.json 'cardLevels[0].unitStats.healthMax' '.cardLevels[0].unitStats.healthMax = 2147483648'
case_ levels.json 'levels[1]' '.levels[1] = "level_99"'
case_ levels.json 'levels' '.levels = []'
case_ units/classes/fat.json 'cardLevels' 'raw:{"cardLevels":[{"unitStats":'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every broken file named with its field"
