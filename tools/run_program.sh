#!/usr/bin/env bash
# Builds what the program folder build/bin/ needs (the client, Kerno, the
# module host "halcor 0.00.dll", the plug-in "vexo_enc_dec.dll", the platform
# library and the runtime files) and nothing else, then starts the client
# there; with --build-only it stops after the build (CI builds it so). The
# tests and benchmarks build in tools/run_tests.sh only.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
case "${1:-}" in
  "") ;;
  --build-only) build_only=true ;;
  *)
    echo "usage: bash tools/run_program.sh [--build-only]" >&2
    exit 2
    ;;
esac
bash tools/install_packages.sh program
# A tree configured before keeps its settings (the test command builds the
# benchmarks in it too); the build configures again when a CMake file changed.
# Warnings are errors, as in CI, which builds this same tree.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF \
    -DZEL_WERROR=ON --log-level=WARNING >/dev/null
fi
cmake --build build --target zel_client Kerno halcor_module vexo_enc_dec zel_runtime_files
$build_only && exit 0
cd build/bin
echo "Starting zel_client in $(pwd): its data is kept in $(pwd)/acc_data, one folder per set."
exec ./zel_client
