#!/usr/bin/env bash
# Builds the sanitized test tree (build-test/) and runs every test; also
# builds the program tree with the benchmarks so they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc)
# CI sets ZEL_WERROR=ON: warnings then fail the build.
werror=-DZEL_WERROR=${ZEL_WERROR:-OFF}
# CI sets ZEL_LEAN=ON: the program tree (built to keep it compiling, at the
# same optimisation, so with the same warnings) without debug information,
# the test programs in batches of sources, line tables only.
if [ "${ZEL_LEAN:-OFF}" = ON ]; then
  program_flags=("-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
  test_flags=(-DZEL_UNITY_TESTS=ON -DZEL_DEBUG_INFO=-g1)
else
  program_flags=("-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG")
  test_flags=(-DZEL_UNITY_TESTS=OFF -DZEL_DEBUG_INFO=-g)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON "$werror" \
  "${program_flags[@]}"
cmake --build build -j "$jobs"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON "$werror" "${test_flags[@]}"
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"
