#!/usr/bin/env bash
# Builds the sanitized test tree (build-test/) and runs every test; the
# benchmarks are built too, so they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc)
# CI sets ZEL_WERROR=ON: warnings then fail the build.
werror=-DZEL_WERROR=${ZEL_WERROR:-OFF}
# CI sets ZEL_LEAN=ON: each source compiled once, in the sanitized tree,
# which then builds the benchmarks too (so no program tree), the sources of
# each library and test program in batches, line tables only. Otherwise the program
# tree with the benchmarks is built beside it, as tools/run_program.sh
# builds it.
if [ "${ZEL_LEAN:-OFF}" = ON ]; then
  test_flags=(-DZEL_UNITY_TESTS=ON -DZEL_UNITY_LIBS=ON -DZEL_DEBUG_INFO=-g1 -DZEL_BENCH_IN_TEST_TREE=ON)
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON "$werror"
  cmake --build build -j "$jobs"
  test_flags=(-DZEL_UNITY_TESTS=OFF -DZEL_DEBUG_INFO=-g)
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON "$werror" "${test_flags[@]}"
cmake --build build-test -j "$jobs"
# Most tests wait on the processes, files and disk syncs they make, so CI's
# lean run starts two at a time per core.
test_jobs=$jobs
[ "${ZEL_LEAN:-OFF}" = ON ] && test_jobs=$((2 * jobs))
ctest --test-dir build-test --output-on-failure -j "$test_jobs" "$@"
