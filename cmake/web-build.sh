#!/usr/bin/env bash
# Builds the browser version (Release) into build/web/site: the libraries once
# (cmake/web-deps.sh, cached in build/web-deps), then the game with emscripten.
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
# Debian keeps the JavaScript modules emscripten runs (acorn) here; its own node
# finds them there anyway, another node build only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix="$(JOBS="$jobs" "$here/cmake/web-deps.sh")"
build="$here/build/web"
emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUVARI_WEB_DEPS="$prefix" >"$here/build/web-configure.log" 2>&1 ||
  { cat "$here/build/web-configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target huvari
