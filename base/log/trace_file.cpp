/*
 * Appends text lines to one trace file shared by the whole process. The Trace functions all end in
 * WriteLine, which gets the stream from TraceFile and then writes under g_trace_mutex, so lines of
 * several threads do not mix.
 */
#include "base/log/trace_file.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <mutex>

#include "base/files/file_path.h"
#include "platform/disk_calls.h"

namespace base {
namespace {

std::mutex g_trace_mutex;
FILE* g_trace = nullptr;

FILE* OpenTrace() {
  // The result is ignored because the folder usually exists already; a real failure shows when the
  // file is opened.
  mkdir("./trace", 0755);
  time_t now = std::time(nullptr);
  struct tm utc = {};
  gmtime_r(&now, &utc);
  char path[64];
  std::snprintf(path, sizeof(path), "./trace/%04d-%02d-%02d %02d-%02d-%02d.txt", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return platform::OpenStdFile(path, "ab+");
}

// Writes `length` bytes and "\r\n" as one piece, flushed so that a crash
// loses nothing already traced.
void WriteLine(const char* text, size_t length) {
  // Must come before the lock below: TraceFile takes the same mutex, which is not recursive.
  FILE* file = TraceFile();
  if (file == nullptr) return;
  std::lock_guard<std::mutex> hold(g_trace_mutex);
  std::fwrite(text, 1, length, file);
  std::fwrite("\r\n", 1, 2, file);
  std::fflush(file);
}

}  // namespace
}  // namespace base

FILE* TraceFile() {
  std::lock_guard<std::mutex> hold(base::g_trace_mutex);
  if (base::g_trace == nullptr) base::g_trace = base::OpenTrace();
  return base::g_trace;
}

void TraceText(const char* text) {
  if (text != nullptr) base::WriteLine(text, std::strlen(text));
}

void TraceText(const CFilePath& path) { base::WriteLine(path.GetPath().data(), path.GetPath().size()); }

void TraceLocation(const char* file, int line) {
  char text[512];
  // snprintf answers the full length even when it cuts the text. For 600 characters `kept` becomes
  // 509, and "\r\n" makes 511.
  int length = std::snprintf(text, sizeof(text), "file:%s && line:%d", file != nullptr ? file : "", line);
  if (length < 0) return;
  // The line keeps its "\r\n" within the 511 characters.
  size_t kept = static_cast<size_t>(length) < sizeof(text) - 3 ? static_cast<size_t>(length) : sizeof(text) - 3;
  base::WriteLine(text, kept);
}
