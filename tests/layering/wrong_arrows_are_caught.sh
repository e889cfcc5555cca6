#!/usr/bin/env bash
# The layering check itself: on a small tree with one engine header that
# includes the game, one engine cycle and two arrows up the round's inner
# floors (board -> lanes, board -> the round controller), it must fail and
# name those lines; on the same tree with the arrows turned the right way, it
# must pass.
#   wrong_arrows_are_caught.sh SOURCE_ROOT
set -euo pipefail
check="$1/scripts/check-layers"
tree="$(mktemp -d "${TMPDIR:-/tmp}/gumbrawl-layers-XXXXXX")"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine/core" "$tree/engine/render" "$tree/engine/camera" "$tree/game/flow" "$tree/app" \
  "$tree/game/round/board" "$tree/game/round/lanes"
printf '#pragma once\n#include <vector>\n#include "game/flow/Save.h"\n' > "$tree/engine/core/Object.h"
printf '#pragma once\n#include "engine/camera/Rig.h"\n' > "$tree/engine/render/Camera.h"
printf '#pragma once\n#include "engine/render/Camera.h"\n' > "$tree/engine/camera/Rig.h"
printf '#pragma once\n#include "engine/core/Object.h"\n' > "$tree/game/flow/Save.h"
printf '#include "game/flow/Save.h"\nint main() {}\n' > "$tree/app/main.cpp"
printf '#pragma once\n#include "game/round/lanes/Lane.h"\n' > "$tree/game/round/board/Cell.h"
printf '#pragma once\n#include "game/round/Round.h"\n' > "$tree/game/round/board/Mine.h"
printf '#pragma once\n#include "game/round/board/Cell.h"\n#include "game/flow/Save.h"\n' > "$tree/game/round/lanes/Lane.h"
printf '#pragma once\n#include "game/round/lanes/Lane.h"\n#include "game/round/board/Mine.h"\n' > "$tree/game/round/Round.h"
if out="$(python3 "$check" "$tree")"; then
  echo "passed a tree with wrong arrows:"; echo "$out"; exit 1
fi
echo "$out"
grep -q '^engine/core/Object.h:3: engine/core -> game/flow' <<< "$out"
grep -q '^engine/render/Camera.h:2: engine/render -> engine/camera' <<< "$out"
grep -q '^game/round/board/Cell.h:2: game/round/board -> game/round/lanes' <<< "$out"
grep -q '^game/round/board/Mine.h:2: game/round/board -> game/round ' <<< "$out"
if grep -q '^engine/camera/Rig.h:\|^game/flow/Save.h:\|^app/main.cpp:\|^game/round/lanes/\|^game/round/Round.h:' <<< "$out"; then
  echo "flagged an allowed arrow"; exit 1
fi
printf '#pragma once\n#include <vector>\n' > "$tree/engine/core/Object.h"
printf '#pragma once\n' > "$tree/engine/render/Camera.h"
printf '#pragma once\n' > "$tree/game/round/board/Cell.h"
printf '#pragma once\n' > "$tree/game/round/board/Mine.h"
python3 "$check" "$tree"
# A table that allows a cycle fails before any include is read, naming the cycle.
cyclic="$tree/check-layers"
python3 - "$check" "$cyclic" <<'PY'
import sys
text = open(sys.argv[1]).read()
old = '    "core": {"sdk"},\n'
assert old in text, "the GAME table has no core row to edit"
open(sys.argv[2], "w").write(text.replace(old, '    "core": {"sdk", "round"},\n', 1))
PY
if out="$(python3 "$cyclic" "$tree")"; then
  echo "passed with a cyclic table:"; echo "$out"; exit 1
fi
echo "$out"
grep -q 'the GAME table itself has a cycle: .*core -> .*round' <<< "$out"
