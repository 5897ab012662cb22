#include "platform/thread_id.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

int32_t CurrentThreadId() {
  thread_local int32_t id = static_cast<int32_t>(syscall(SYS_gettid));
  return id;
}

int32_t CurrentProcessId() { return static_cast<int32_t>(getpid()); }

}  // namespace platform
