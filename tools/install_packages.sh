#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
# With the argument "program" only those of the program tree without tests
# and benchmarks (tools/run_program.sh).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config ccache binutils zlib1g-dev libtinyxml2-dev qt6-base-dev
          fonts-wqy-microhei
          # Face names resolved to installed families (the window layer).
          libfontconfig-dev
          # The toolkit's own texts in Chinese (standard buttons, its dialogs).
          qt6-translations-l10n
          # Password hashes of the local logins (Argon2id).
          libsodium-dev)
if [ "${1:-}" != program ]; then
  packages+=(libtinyxml-dev libgtest-dev libgmock-dev libbenchmark-dev
             libpugixml-dev clang-format curl python3
             # SQLite: the reference of the bill-record tests and benchmarks.
             libsqlite3-dev
             # libcurl: the HTTP client benchmark's in-memory reference (bench/ only).
             libcurl4-openssl-dev
             # References of the JSON benchmark (header-only, bench/ only).
             rapidjson-dev nlohmann-json3-dev
             # The render benchmark's reference scanner and parser.
             flex bison
             # The fuzz tree: clang, and libFuzzer with the sanitizer runtimes
             # (which clang only recommends).
             clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
