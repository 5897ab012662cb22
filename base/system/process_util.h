#pragma once
// Finding, counting, starting and ending processes, the single-instance
// lock of the client and texts of system error codes. Stateless: make one
// on the stack around a call. Processes are found by the file name of their
// executable, compared without regard to case; a name given with a folder
// is compared by its file name.

#include <sys/types.h>

#include <cstdint>
#include <string>

// What StartProcess tells about the process it started.
struct ProcessInformation {
  int32_t process_id;
};

class CProcessUtil {
 public:
  CProcessUtil() = default;

  // Processors that can run this process.
  int GetProcessorCount();
  // The id of the first process of that name; 0 when none.
  int32_t FindProcessIdByName(const char* name);
  // The same id as a process reference (this system has no other); -1 when none.
  int32_t OpenProcessByName(const char* name);
  // Takes the lock `name`, held until the process ends; false when another
  // process, or an earlier call of this one, holds it. With `global` it is
  // one lock ("Global-" before the name) for every user of the machine,
  // else one per user (see platform/instance_lock.h).
  bool CreateSingleInstanceMutex(const char* name, bool global);
  // "error:%d, " and the system's text for errno (or for `code`); "this is
  // an invalid error code" in place of a text the system does not have.
  std::string GetLastErrorText();
  std::string GetErrorText(int code);
  // The same texts into `buffer` of `size` bytes, cut to size - 1, terminated.
  void GetLastErrorTextInto(char* buffer, int size);
  void GetErrorTextInto(int code, char* buffer, int size);
  // Windows are not found by title here: always false.
  bool KillProcessByWindowName(const char* title);
  // Ends the process with that id at once (the calling process itself ends
  // with exit code 0 and this does not return); false when it does not run
  // or may not be ended.
  bool KillProcessById(int32_t pid);
  // Ends every process of that name, or only the first one ended unless
  // `all`; true when at least one was ended.
  bool KillProcessesByName(const char* name, bool all);
  int CountProcessesByName(const char* name);
  // True while the process runs (an ended child not yet waited for counts as ended).
  bool IsProcessRunning(int32_t pid);
  // While the process runs, sleeps 1000 ms at a time; false after `seconds`
  // sleeps (at least one), true as soon as it is gone.
  bool WaitProcessExit(int32_t pid, int seconds);
  // Starts `program` with `argument` (null for none) as its one argument,
  // unchanged (no shell), in the caller's environment and folder; inherits
  // no descriptor but 0, 1 and 2. The id goes to *info (may be null).
  bool StartProcess(const char* program, const char* argument, ProcessInformation* info);
  // True at once when a process of `name` runs; otherwise StartProcess.
  bool StartIfNotRunning(const char* name, const char* program, const char* argument);
  // Shows the open (`open`) or the save dialog titled "Please select a
  // file" through the platform's file-dialog hook. Confirmed: the chosen
  // path goes to `buffer` of `size` bytes (cut to whole GBK characters,
  // terminated), the chosen filter's index to *filter_index, and the answer
  // is true. Cancel, or no window layer to ask, answers false and leaves
  // the buffer.
  bool ChooseFile(bool open, void* owner, uint32_t flags, const char* filter, int* filter_index, char* buffer,
                  int size);
};
