#!/usr/bin/env bash
# Builds the fuzz tree (build-fuzz/, clang, ASan and UBSan) and runs every
# harness of fuzz/ for FUZZ_SECONDS seconds (30 unless set), or only the
# harnesses named as arguments, one per core at a time (FUZZ_JOBS sets
# another count). Each starts from its seeds in
# fuzz/corpus/<name>/ and grows a working corpus in build-fuzz/corpus/<name>/
# (the seeds stay untouched). Fails on the first finding: a crash, a failed
# check, undefined behaviour, a leak, an input that runs over 10 seconds or
# over 2 GiB of memory. The input that did it is kept as
# build-fuzz/findings/<name>-<kind>-<hash>; rerun it with
#   build-fuzz/bin/fuzz_<name> <that file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}

# Line tables only, each library's sources compiled in groups (each
# compiles alone in the program tree).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF -DZEL_DEBUG_INFO=-g1 -DZEL_UNITY_LIBS=ON > /dev/null
cmake --build build-fuzz -j "$jobs"

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi

mkdir -p build-fuzz/findings

# Runs one harness in place of the calling (background) shell, so that its
# process id is the harness's; its log is build-fuzz/fuzz_<name>.log.
run_harness() {
  local name=$1
  mkdir -p "build-fuzz/corpus/$name"
  export TZ=Asia/Shanghai
  # Standard output is closed: the code under test prints its parse errors.
  exec "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" 2> "build-fuzz/fuzz_$name.log"
}

# shellcheck source=tools/parallel_runs.sh
source tools/parallel_runs.sh

launch() {
  echo "fuzz: $1 for ${seconds}s"
  run_harness "$1" &
  running[$!]=$1
}

# Reports the harness of the finished process `pid`; fails on a finding.
report() {
  local pid=$1 status=$2 name=${running[$1]}
  unset "running[$pid]"
  if [ "$status" -ne 0 ]; then
    grep -v "^#" "build-fuzz/fuzz_$name.log" | tail -n 40
    echo "fuzz: $name found a fault (log: build-fuzz/fuzz_$name.log)"
    [ ${#running[@]} -gt 0 ] && kill "${!running[@]}" 2> /dev/null
    exit 1
  fi
  echo "fuzz: $name: $(grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "build-fuzz/fuzz_$name.log" | tr '\n' ' ')"
}

# One harness per core at a time (FUZZ_JOBS sets another count); each is one
# process, so a run takes the harnesses' time over the cores.
run_each "${FUZZ_JOBS:-$(nproc)}" "${harnesses[@]}"
echo "fuzz: no findings"
