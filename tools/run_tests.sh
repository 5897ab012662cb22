#!/usr/bin/env bash
# Builds the sanitized test tree (build-test/) and runs every test; also
# builds the program tree with the benchmarks so they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc)
# CI sets ZEL_WERROR=ON: warnings then fail the build.
werror=-DZEL_WERROR=${ZEL_WERROR:-OFF}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON "$werror"
cmake --build build -j "$jobs"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON "$werror"
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs" "$@"
