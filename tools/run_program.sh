#!/usr/bin/env bash
# Builds the program tree (build/) and starts the client in its program
# folder build/bin/. Until the client exists it says what was built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_TESTS=OFF
cmake --build build
cd build/bin
if [ -x ./zel_client ]; then
  exec ./zel_client
fi
echo "The client is not built yet. The program folder build/bin holds:"
ls -1
