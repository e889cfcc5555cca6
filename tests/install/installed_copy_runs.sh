#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the whole prefix elsewhere
# and runs the installed gumbrawl-sim from a third folder: it must read the
# assets inside the moved prefix (not the source tree) and boot into the main
# menu. Everything happens in one temporary folder, removed at the end.
#   installed_copy_runs.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/gumbrawl-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/installed" > "$work/install.log"
mv "$work/installed" "$work/moved"
prefix="$work/moved"
for f in bin/gumbrawl bin/gumbrawl-sim share/applications/gumbrawl.desktop \
         share/icons/hicolor/scalable/apps/gumbrawl.svg share/gumbrawl/assets/levels.json; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"
version="$(env -u GUMBRAWL_ASSETS_DIR "$prefix/bin/gumbrawl-sim" --version)"
echo "$version"
if ! grep -qxF "assets $prefix/share/gumbrawl/assets" <<< "$version"; then
  echo "the moved copy does not read the assets installed beside it"
  exit 1
fi
env -u GUMBRAWL_ASSETS_DIR "$prefix/bin/gumbrawl-sim" --log-states --frames 120 --data-dir "$work/data" \
  > "$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
cat "$work/run.log"
grep -q "state MainMenu" "$work/run.log"
