#!/usr/bin/env bash
# Runs the benchmarks as a user sees the program: a real X server (Xvfb with a window manager), the
# xcb platform, windows shown. Builds the bench programs in a Release build folder first.
#   scripts/bench.sh [program-filter] [benchmark args...]
#   e.g. scripts/bench.sh Open --benchmark_filter=FirstOpen
# ZARN_BENCH_DISPLAY picks the X display (default :16), ZARN_BENCH_BUILD_DIR the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-}
[ $# -gt 0 ] && shift

build=${ZARN_BENCH_BUILD_DIR:-build-bench}
display=${ZARN_BENCH_DISPLAY:-:16}
export CCACHE_BASEDIR=$PWD
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target bench -j "$(nproc)"

for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb openbox)" >&2; exit 1; }
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

export DISPLAY=$display QT_QPA_PLATFORM=xcb
# Fonts, locale and settings of the machine stay out of the figures.
export LC_ALL=C.UTF-8
status=0
for program in "$build"/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  [ -n "$filter" ] && [[ "$name" != *"$filter"* ]] && continue
  echo "== $name"
  "$program" "$@" || status=1
done
exit $status
