#!/usr/bin/env bash
# Runs every benchmark program of the program tree (build/bench/*_bench,
# built by tools/run_tests.sh) once, briefly, each under a time limit, so
# that a benchmark that hangs, aborts or fails its own checks fails this
# command (CI runs it after the tests). Each case runs for the least time
# the benchmark library allows (a case with a fixed count of iterations or
# a time of its own keeps it), over the smaller data the table below gives
# where a program takes a size, on the offscreen screen with TZ pinned, two
# programs per core at a time (most wait on the files and disk syncs they
# make; BENCH_JOBS sets another count). It shows that every program runs to
# its end; its times are no figures (README: Benchmarks). BENCH_SECONDS
# sets the limit per program (300 unless set); program names as arguments
# pick some. Each program's output is kept in build/bench/brief/<name>.log;
# a failure prints its end.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${BENCH_SECONDS:-300}
parallel=${BENCH_JOBS:-$((2 * $(nproc)))}

# The data of a brief run, for the programs that take a size.
declare -A data_of=(
  [gui_record_bench]=--bills=10000
  [user_replay_bench]=--bills=100000
  [user_delete_bench]=--bills=100000
)

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for path in build/bench/*_bench; do
    [ -x "$path" ] && programs+=("$(basename "$path")")
  done
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no benchmark program in build/bench (run tools/run_tests.sh first)"
  exit 1
fi
mkdir -p build/bench/brief

# Runs one program in place of the calling (background) shell, its output
# to its log.
run_program() {
  local name=$1
  cd build/bench
  export TZ=Asia/Shanghai QT_QPA_PLATFORM=offscreen
  # shellcheck disable=SC2086 # the data arguments are words of their own
  exec timeout --kill-after=10 "$limit" "./$name" --benchmark_min_time=0 \
    ${data_of[$name]:-} > "brief/$name.log" 2>&1
}

# shellcheck source=tools/parallel_runs.sh
source tools/parallel_runs.sh
declare -A started=()
failed=()

launch() {
  started[$1]=$SECONDS
  run_program "$1" &
  running[$!]=$1
}

# Reports the program of the finished process `pid`.
report() {
  local pid=$1 status=$2 name=${running[$1]}
  unset "running[$pid]"
  local log=build/bench/brief/$name.log seconds=$((SECONDS - started[$name]))
  if [ "$status" -eq 0 ]; then
    echo "bench: $name ran to its end in ${seconds}s"
    return
  fi
  tail -n 20 "$log"
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "bench: $name did not end within ${limit}s (log: $log)"
  else
    echo "bench: $name failed with status $status after ${seconds}s (log: $log)"
  fi
  failed+=("$name")
}

run_each "$parallel" "${programs[@]}"

if [ ${#failed[@]} -gt 0 ]; then
  echo "bench: ${#failed[@]} of ${#programs[@]} programs failed: ${failed[*]}"
  exit 1
fi
echo "bench: all ${#programs[@]} programs ran to their end"
