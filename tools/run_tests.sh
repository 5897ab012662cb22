#!/usr/bin/env bash
# Builds and runs every test; CI runs this very command. It builds two trees,
# each with warnings as errors:
#  - the program tree build/, configured as tools/run_program.sh configures it
#    (-O2 -g -DNDEBUG), with the benchmarks: every production source and
#    benchmark compiled on its own;
#  - the sanitized test tree build-test/ (ASan and UBSan, line tables only):
#    the sources of each library compiled in groups of up to eight
#    (tools/unity_groups.py), each test source on its own and without the
#    optimiser;
# then runs every test of the test tree, two at a time per core (most wait on
# the processes, files and disk syncs they make). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON \
  -DZEL_WERROR=ON
cmake --build build -j "$jobs"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON -DZEL_WERROR=ON \
  -DZEL_UNITY_LIBS=ON -DZEL_UNITY_TESTS=OFF -DZEL_DEBUG_INFO=-g1 -DZEL_BENCH_IN_TEST_TREE=OFF
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$((2 * jobs))" "$@"
