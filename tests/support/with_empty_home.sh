#!/usr/bin/env bash
# Runs a test program with HOME and the XDG data home pointed at HOME_DIR (and
# no data-folder override) and an English locale, so no test follows the
# developer's own language; ctest checks HOME_DIR is still empty at the end.
#   with_empty_home.sh HOME_DIR PROGRAM [ARGS...]
set -euo pipefail
home="$1"
shift
mkdir -p "$home"
exec env -u GUMBRAWL_DATA_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 \
  HOME="$home" XDG_DATA_HOME="$home/.local/share" "$@"
