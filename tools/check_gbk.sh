#!/usr/bin/env bash
# Every C++ source, header, CMake file, schema and grammar must convert to GBK,
# since the compiler turns literals into GBK.
set -euo pipefail
cd "$(dirname "$0")/.."
sources() {
  git ls-files -z -- '*.cpp' '*.h' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '*.schema' '*.grammar'
}
# One converter for many files when all convert (iconv reads each file on its
# own); one per file only to name those that do not.
if sources | xargs -0 iconv -f UTF-8 -t GBK > /dev/null 2>&1; then
  exit 0
fi
status=0
while IFS= read -r -d '' file; do
  if ! iconv -f UTF-8 -t GBK "$file" > /dev/null 2>&1; then
    echo "not convertible to GBK: $file"
    status=1
  fi
done < <(sources)
exit $status
