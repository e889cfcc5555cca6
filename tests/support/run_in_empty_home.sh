#!/usr/bin/env bash
# Runs a test program with HOME and the XDG data home pointed at a fresh,
# empty folder (and no data-folder override) and fails if anything appears
# in it: the proof that the tests never touch the player's data home.
#   run_in_empty_home.sh PROGRAM [ARGS...]
set -euo pipefail
home="$(mktemp -d "${TMPDIR:-/tmp}/gumbrawl-home-XXXXXX")"
trap 'rm -rf "$home"' EXIT
env -u GUMBRAWL_DATA_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
  HOME="$home" XDG_DATA_HOME="$home/.local/share" "$@"
left="$(find "$home" -mindepth 1 | head -20)"
if [ -n "$left" ]; then
  echo "the tests wrote into the data home:"
  echo "$left"
  exit 1
fi
echo "data home untouched"
