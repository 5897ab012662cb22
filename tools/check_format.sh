#!/usr/bin/env bash
# Every C++ source and header of the project must be as clang-format (the
# .clang-format at the top) leaves it. Generated files live in the build
# trees and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: every source is formatted"
