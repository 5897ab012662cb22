#pragma once
// Processes of this machine, in place of the system's process snapshot and
// process creation: processes are listed from /proc and started with
// posix_spawn and an argument vector (never through a shell).

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
  pid_t pid;
  std::string name;  // the executable's file name, without its folder
};

// Every live process (zombies, which have ended, are left out), by the file
// name of its executable, else of its first argument, else its command name.
std::vector<ProcessEntry> ListProcesses();

// True when `pid` names a live process (not a zombie).
bool IsProcessAlive(pid_t pid);

// True when `pid` names a live process whose program file is the file at
// `program` (the same file, however either path reaches it).
bool ProcessRunsProgram(pid_t pid, const std::string& program);

// Starts `argv[0]` with the given arguments, the caller's environment and
// folder; no descriptor but 0, 1 and 2 is inherited. The new id goes to
// *pid. False when it could not be started.
bool SpawnProcess(const std::vector<std::string>& argv, pid_t* pid);

// Ends the process at once (SIGKILL; the calling process itself ends with
// exit code 0). False when it does not exist or may not be signalled.
bool KillProcess(pid_t pid);

// Number of processors that can run this process.
int ProcessorCount();

}  // namespace platform
