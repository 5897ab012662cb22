/*
 * Name lookups all go through one helper that walks a newly fetched process list, so finding,
 * counting, killing and start-if-not-running agree on what a name matches. No result is kept
 * between calls, so an id can belong to a process that has ended by the time it is used. Error
 * texts are built in one method and the buffer forms only copy and cut them. Locking, spawning,
 * killing and life checks are handed to the platform layer.
 */
#include "base/system/process_util.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/process.h"
#include "platform/ticks.h"

namespace base {
namespace {

// Only `wanted` loses its folder, so "/any/folder/Foo" matches a process listed as "foo".
bool SameProcessName(const std::string& listed, const char* wanted) {
  const char* slash = strrchr(wanted, '/');
  return strcasecmp(listed.c_str(), slash != nullptr ? slash + 1 : wanted) == 0;
}

// The ids of the live processes named `name`, in /proc order.
std::vector<pid_t> ProcessesNamed(const char* name) {
  std::vector<pid_t> ids;
  if (name == nullptr || name[0] == '\0') return ids;
  for (const platform::ProcessEntry& entry : platform::ListProcesses()) {
    if (SameProcessName(entry.name, name)) ids.push_back(entry.pid);
  }
  return ids;
}

// Leaves a null or zero-sized buffer alone. Otherwise at most size - 1 bytes are copied, by bytes
// and not by characters, so the terminator fits.
void CopyText(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  size_t length = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
  memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace
}  // namespace base

int CProcessUtil::GetProcessorCount() { return platform::ProcessorCount(); }

int32_t CProcessUtil::FindProcessIdByName(const char* name) {
  std::vector<pid_t> ids = base::ProcessesNamed(name);
  return ids.empty() ? 0 : ids.front();
}

int32_t CProcessUtil::OpenProcessByName(const char* name) {
  int32_t pid = FindProcessIdByName(name);
  return pid != 0 ? pid : -1;
}

bool CProcessUtil::CreateSingleInstanceMutex(const char* name, bool global) {
  if (name == nullptr || name[0] == '\0') return false;
  // The global name is one lock for every user of the machine, as the
  // "Global\\" prefix makes a mutex one for every session.
  return global ? platform::TakeMachineLock(std::string("Global-") + name) : platform::TakeInstanceLock(name);
}

// Reads errno at the moment of the call, so call it before anything else that may set errno.
std::string CProcessUtil::GetLastErrorText() { return GetErrorText(errno); }

std::string CProcessUtil::GetErrorText(int code) {
  std::string text = "error:" + std::to_string(code) + ", ";
  if (strerrorname_np(code) == nullptr) return text + "this is an invalid error code";
  char message[256];
  // This strerror_r returns the text, which need not lie in `message`, so the returned pointer is
  // what gets appended.
  return text + strerror_r(code, message, sizeof message);
}

void CProcessUtil::GetLastErrorTextInto(char* buffer, int size) { base::CopyText(GetLastErrorText(), buffer, size); }

void CProcessUtil::GetErrorTextInto(int code, char* buffer, int size) {
  base::CopyText(GetErrorText(code), buffer, size);
}

bool CProcessUtil::KillProcessByWindowName(const char*) { return false; }

bool CProcessUtil::KillProcessById(int32_t pid) { return platform::KillProcess(pid); }

bool CProcessUtil::KillProcessesByName(const char* name, bool all) {
  bool any = false;
  for (pid_t pid : base::ProcessesNamed(name)) {
    // A process that could not be ended does not count, so without `all` the next one of that name
    // is tried.
    if (!platform::KillProcess(pid)) continue;
    any = true;
    if (!all) break;
  }
  return any;
}

int CProcessUtil::CountProcessesByName(const char* name) { return static_cast<int>(base::ProcessesNamed(name).size()); }

bool CProcessUtil::IsProcessRunning(int32_t pid) { return platform::IsProcessAlive(pid); }

bool CProcessUtil::WaitProcessExit(int32_t pid, int seconds) {
  // Life is checked before each sleep, so a process already gone answers true even when `seconds`
  // is 0.
  for (int slept = 0; platform::IsProcessAlive(pid);) {
    platform::SleepMs(1000);
    if (++slept >= seconds) return false;
  }
  return true;
}

bool CProcessUtil::StartProcess(const char* program, const char* argument, ProcessInformation* info) {
  if (program == nullptr || program[0] == '\0') return false;
  std::vector<std::string> argv = {program};
  if (argument != nullptr) argv.push_back(argument);
  pid_t pid = 0;
  if (!platform::SpawnProcess(argv, &pid)) return false;
  if (info != nullptr) info->process_id = pid;
  return true;
}

bool CProcessUtil::StartIfNotRunning(const char* name, const char* program, const char* argument) {
  // A null or empty name matches no process, so the program is then started each time.
  if (FindProcessIdByName(name) != 0) return true;
  return StartProcess(program, argument, nullptr);
}
