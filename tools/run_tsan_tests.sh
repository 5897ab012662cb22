#!/usr/bin/env bash
# Builds the ThreadSanitizer tree (build-tsan/: the host's tests only, no
# other sanitizer) and runs the tests labelled host there. A race report
# fails its test (ThreadSanitizer's exit status 66).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc)
# Warnings fail the two main trees; this one only looks for races (the
# compiler warns at -O1 here of format truncations the main trees do not show).
# Line tables only, the libraries' and tests' sources compiled in groups (each
# compiles alone in a tree of tools/run_tests.sh).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_TSAN=ON -DZEL_WERROR=OFF -DZEL_DEBUG_INFO=-g1 \
  -DZEL_UNITY_LIBS=ON -DZEL_UNITY_TESTS=ON
cmake --build build-tsan -j "$jobs"
# halt_on_error stops at the first report so its stack is the test's last output.
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" ctest --test-dir build-tsan -L host --output-on-failure -j "$jobs" "$@"
