#!/usr/bin/env bash
# Builds the web target's libraries once into build/web-deps (kept as a cache):
# Bullet, Recast/Detour and SQLite from Debian's source packages, fetched with
# apt-get source through a private source list so the machine's own apt
# configuration is left alone, compiled with Debian's emscripten. Prints the
# prefix the game's web build uses.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="$here/build/web-deps"
prefix="$cache/prefix"
jobs="${JOBS:-$(nproc)}"

# The cache is good while this script, the libraries' build and the compiler are unchanged.
key="$(cat "$0" "$here/cmake/web/deps/CMakeLists.txt" | sha256sum | cut -c1-16)-$(emcc --version | head -1 | sha256sum | cut -c1-8)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
log="$cache/deps.log"
: >"$log"
echo "web: building the libraries into $cache (once; log in $log)" >&2

# A private apt state: its own source list, package lists and download cache.
apt="$cache/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/src"
. /etc/os-release
mirror="$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
mirror="${mirror:-http://deb.debian.org/debian}"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
{
  echo "deb-src [signed-by=$keyring] $mirror $VERSION_CODENAME main"
  echo "deb-src [signed-by=$keyring] ${mirror%/debian}/debian-security $VERSION_CODENAME-security main"
} >"$apt/sources.list"
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/none"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -q)
apt-get "${aptopts[@]}" update >>"$log" 2>&1
cd "$cache/src"
for pkg in bullet recastnavigation sqlite3; do
  ls -d "$pkg"-*/ >/dev/null 2>&1 || apt-get "${aptopts[@]}" source "$pkg" >>"$log" 2>&1
done
bullet="$(ls -d "$cache"/src/bullet-*/ | head -1)"
recast="$(ls -d "$cache"/src/recastnavigation-*/ | head -1)"
sqlite="$(ls -d "$cache"/src/sqlite3-*/ | head -1)"

# SQLite's single-file amalgamation is generated from its source tree by its own make rule.
amal="$cache/sqlite-amalgamation"
if [ ! -f "$amal/sqlite3.c" ]; then
  mkdir -p "$amal"
  (cd "$amal" && "$sqlite/configure" --disable-tcl --disable-readline >>"$log" 2>&1 && make -j "$jobs" sqlite3.c >>"$log" 2>&1)
fi

emcmake cmake -S "$here/cmake/web/deps" -B "$cache/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBULLET_SRC="$bullet" -DRECAST_SRC="$recast" -DSQLITE_AMALGAMATION="$amal" >>"$log" 2>&1
cmake --build "$cache/build" -j "$jobs" >>"$log" 2>&1
cmake --install "$cache/build" >>"$log" 2>&1
# Header-only libraries come straight from their Debian packages.
for h in glm nlohmann stb; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
echo "$key" >"$prefix/.built"
echo "$prefix"
