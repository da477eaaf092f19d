#!/usr/bin/env bash
# Sets up a Debian machine for Zarn, builds it, and then starts it (run) or runs the tests (test).
#   scripts/dev.sh run [file]   build and start Zarn
#   scripts/dev.sh test [args]  build and run every test (args go to ctest, e.g. -R Settings)
#   scripts/dev.sh build        build only
#   scripts/dev.sh sanitize     build in Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#                               (Qt's asserts on) in build-sanitize/ and run every test
#   scripts/dev.sh tsan         build the tests that use threads (documents, platform, settings) with
#                               ThreadSanitizer in build-tsan/ and run them
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
[ $# -gt 0 ] && shift

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6test6 libsdl2-dev
          libgtest-dev libbenchmark-dev libx11-dev libgl-dev ccache fonts-dejavu-core fonts-liberation2
          poppler-utils)
# Batch-file loaders run through wine; the tests that run one use a prefix made once in the build folder.
packages+=(wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
scripts/install-packages.sh "${missing[@]}"

build=${ZARN_BUILD_DIR:-build}
config=()
if [ "$mode" = sanitize ]; then
  build=${ZARN_BUILD_DIR:-build-sanitize}
  config=(-DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON)
  # Leaks inside the system's libraries are theirs; the project's own are reported.
  export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ "$mode" = tsan ]; then
  build=${ZARN_BUILD_DIR:-build-tsan}
  config=(-DCMAKE_BUILD_TYPE=Debug -DZARN_TSAN=ON)
  tsan_tests=(test_documents test_platform test_settings)
  # Qt is not built for ThreadSanitizer: what it cannot see inside Qt is suppressed in .ci/tsan.supp.
  # Tests start processes (fork) after threads exist; the child only execs, so TSan may let it run.
  export TSAN_OPTIONS="suppressions=$PWD/.ci/tsan.supp:halt_on_error=0:second_deadlock_stack=1:die_after_fork=0"
fi
export CCACHE_BASEDIR=$PWD
# Clones in other folders share the cache: the build folder's path stays out of the hash.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja "${config[@]}"
fi
if [ "$mode" = tsan ]; then
  cmake --build "$build" -j "${ZARN_JOBS:-$(nproc)}" --target "${tsan_tests[@]}"
else
  cmake --build "$build" -j "$(nproc)"
fi

case "$mode" in
  run)
    exec "$build/bin/zarn" "$@" ;;
  test|sanitize)
    cd "$build"
    # CTest lists skipped and failed tests after its summary; repeat the summary as the last line.
    set +e
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@" 2>&1 | tee ctest-output.log
    status=${PIPESTATUS[0]}
    set -e
    grep -E '^[0-9]+% tests passed' ctest-output.log | tail -n 1
    exit "$status" ;;
  tsan)
    cd "$build/tests"
    status=0
    for t in "${tsan_tests[@]}"; do
      QT_QPA_PLATFORM=offscreen "./$t" "$@" || status=1
    done
    exit "$status" ;;
  build) ;;
  *) echo "usage: scripts/dev.sh run|test|build|sanitize|tsan" >&2; exit 2 ;;
esac
