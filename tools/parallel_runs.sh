# shellcheck shell=bash
# Sourced by the scripts that run many programs at once (run_bench_briefly.sh,
# run_fuzz.sh). The sourcing script defines two functions:
#   launch NAME         starts NAME's process in the background and records
#                       it as running[$!]=NAME
#   report PID STATUS   says how the process PID of running[PID] ended and
#                       removes it from running (it may end the script)
# run_each PARALLEL NAME... then launches every NAME, keeping at most
# PARALLEL processes running, and returns once the last one is reported.

declare -A running=()

# Waits for any running process to end and reports it.
report_next_end() {
  local status=0 done_pid
  wait -n -p done_pid "${!running[@]}" || status=$?
  report "$done_pid" "$status"
}

run_each() {
  local parallel=$1 name
  shift
  for name in "$@"; do
    while [ ${#running[@]} -ge "$parallel" ]; do report_next_end; done
    launch "$name"
  done
  while [ ${#running[@]} -gt 0 ]; do report_next_end; done
}
