#!/usr/bin/env bash
# Builds one libFuzzer target of fuzz/ with clang, the library instrumented (ZARN_FUZZ=ON), in a
# build folder of its own, and runs it for a given time from its seed files and dictionary.
#   scripts/fuzz.sh <target> [seconds] [libFuzzer options...]
#   scripts/fuzz.sh MenuListsFuzz 300
#   scripts/fuzz.sh GameCommandFuzz 60 -jobs=2 -workers=2
# Seeds: fuzz/corpus/<target without "Fuzz">/ (never written to); the inputs the run finds go to
# build-fuzz/corpus/<target>/, kept for the next run. Dictionary: fuzz/dict/<name>.dict, named by
# the table below. A finding is written to build-fuzz/findings/ and the script exits non-zero.
# ZARN_FUZZ_BUILD_DIR sets the build folder (default build-fuzz), ZARN_JOBS the build's jobs (3).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh <target> [seconds] [libFuzzer options...]" >&2
  ls fuzz/*.cpp | sed 's|fuzz/||; s|\.cpp$||; s|^|  |' >&2
  exit 2
fi
target=${1%.cpp}
target=${target#fuzz_}
seconds=${2:-60}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ -f "fuzz/$target.cpp" ] || { echo "No fuzz target fuzz/$target.cpp" >&2; exit 2; }

# The inputs of these targets are Zarn.ini files: they share the settings file's words.
declare -A dicts=([MenuListsFuzz]=zarn-ini [GameCommandFuzz]=zarn-ini [ProfileFileFuzz]=zarn-ini)
# Longest input: room for the largest seed (a 30-game file).
declare -A maxlens=([MenuListsFuzz]=8192 [GameCommandFuzz]=4096)

# clang with its sanitizer and libFuzzer runtimes (Debian: libclang-rt-dev from LLVM 15 on).
need=()
command -v clang >/dev/null && command -v clang++ >/dev/null || need+=(clang)
links_fuzzer() {
  local out
  out=$(mktemp)
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' \
    | clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$out" >/dev/null 2>&1
  local rc=$?
  rm -f "$out"
  return $rc
}
if [ ${#need[@]} -eq 0 ] && ! links_fuzzer; then
  version=$(clang -dumpversion | cut -d. -f1)
  need+=("libclang-rt-$version-dev")
fi
scripts/install-packages.sh "${need[@]}"

build=${ZARN_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_TESTS=OFF \
    -DZARN_FUZZ=ON
fi
cmake --build "$build" -j "${ZARN_JOBS:-3}" --target "fuzz_$target"

name=${target%Fuzz}
work="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$work" "$findings"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1
      -artifact_prefix="$findings/")
[ -n "${maxlens[$target]:-}" ] && args+=(-max_len="${maxlens[$target]}")
dict=${dicts[$target]:-$name}
[ -f "fuzz/dict/$dict.dict" ] && args+=(-dict="fuzz/dict/$dict.dict")
seeds=()
[ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
# Qt needs no display here; the targets make no windows.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "fuzz_$target for ${seconds}s: seeds ${seeds[*]:-none}, dictionary ${dict}, findings in $findings/"
exec "$build/bin/fuzz_$target" "${args[@]}" "$@" "$work" "${seeds[@]}"
