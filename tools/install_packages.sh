#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config ccache binutils zlib1g-dev libtinyxml2-dev libtinyxml-dev
          libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-wqy-microhei
          # The toolkit's own texts in Chinese (standard buttons, its dialogs).
          qt6-translations-l10n
          libpugixml-dev clang-format curl python3
          # SQLite: the reference of the bill-record tests and benchmarks.
          libsqlite3-dev
          # libcurl: the HTTP client benchmark's in-memory reference (bench/ only).
          libcurl4-openssl-dev
          # References of the JSON benchmark (header-only, bench/ only).
          rapidjson-dev nlohmann-json3-dev
          # The render benchmark's reference scanner and parser.
          flex bison
          # Password hashes of the local logins (Argon2id).
          libsodium-dev
          # The fuzz tree: clang, and libFuzzer with the sanitizer runtimes
          # (which clang only recommends).
          clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
