#!/usr/bin/env bash
# Cross-compiles the Windows VeltoOne (runner sources only) with mingw-w64 and, with "wine",
# runs its test program under Wine in a throw-away prefix on a private Xvfb.
#   win32_cross.sh <source root> <build dir> [wine]
set -euo pipefail
root=$1
build=$(realpath -m "$2")
mode=${3:-build}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root/runner/platform/win32" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DVELTO_RUNNER_WIN32_TESTS=ON \
    "${launcher[@]}" >/dev/null
# Both cross tests may start together; the second build finds nothing left to do.
exec 9>"$build.lock"
flock 9
cmake --build "$build" -j 2
flock -u 9
test -f "$build/VeltoOne.exe"
[ "$mode" = wine ] || exit 0

wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
if [ -z "$wine" ]; then
    echo "wine64 is not installed" >&2
    exit 1
fi
work=$(mktemp -d)
fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$fifo" 2>/dev/null &
xvfb=$!
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    "$(dirname "$wine")/wineserver64" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
read -r -t 20 display <"$fifo"
export DISPLAY=":$display"
cd "$work"
timeout 240 "$wine" "$build/runner_win32_test.exe"
