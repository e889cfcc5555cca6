#!/usr/bin/env bash
# Fails when a program's dynamic section NEEDs a window, GL or audio library
# (SDL2, libGL, libEGL, libGLX, libOpenGL, epoxy), directly or through the
# libraries it loads, printing the offending entries.
#   needs_no_window_libraries.sh PROGRAM
set -euo pipefail
program="$1"
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
  echo "no NEEDED entries read from $program" >&2
  exit 1
fi
echo "$program needs: $(echo $needed)"
pattern='^lib(SDL2|GL|EGL|GLX|OpenGL|GLESv2|epoxy)[-.]'
if echo "$needed" | grep -E "$pattern"; then
  echo "FAIL: the program above links a window, GL or audio library" >&2
  exit 1
fi
# What the loader would pull in through the libraries it does need.
if loaded=$(ldd "$program" 2>/dev/null); then
  if echo "$loaded" | awk '{print $1}' | grep -E "$pattern"; then
    echo "FAIL: the program loads a window, GL or audio library through another one" >&2
    exit 1
  fi
fi
echo "ok: no window, GL or audio library"
