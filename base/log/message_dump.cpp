/*
 * Shows texts in message boxes and writes them to files under "./trace" that are then opened for
 * reading. Each DumpToNotepad form makes one string of its argument and hands it to Dump, which
 * picks the file name. ShowMessage writes the fixed file directly and uses no counter.
 */
#include "base/log/message_dump.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "base/files/file_data.h"
#include "base/files/file_path.h"
#include "platform/disk_calls.h"
#include "platform/disk_path.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"

namespace base {
namespace {

// One call counter per form of DumpToNotepad.
enum DumpForm { kDumpText, kDumpString, kDumpVector, kDumpSet, kDumpFormCount };
// Static storage starts at zero, so the first call of a form gets number 1.
std::atomic<int> g_dump_counts[kDumpFormCount];

bool OpenForReading(const char* path) {
  const std::string folder = platform::CurrentDir();
  return platform::ShellOpen(path, folder.empty() ? nullptr : folder.c_str());
}

bool WriteAndOpen(const char* path, const std::string& text) {
  if (!WriteFileCreatingDir(path, text.data(), static_cast<int64_t>(text.size()))) return false;
  return OpenForReading(path);
}

bool Dump(DumpForm form, const std::string& text, bool numbered) {
  // Counted before `numbered` is looked at: a plain call followed by a numbered one of the same
  // form writes msg_box_2.txt.
  int count = ++g_dump_counts[form];
  if (!numbered) return WriteAndOpen("./trace/msg_box.txt", text);
  char path[64];
  std::snprintf(path, sizeof(path), "./trace/msg_box_%d.txt", count);
  return WriteAndOpen(path, text);
}

template <typename Container>
std::string Lines(const Container& texts) {
  // A vector keeps its order, a set comes out sorted, and an empty container gives an empty text.
  std::string all;
  for (const std::string& text : texts) all += text + "\r\n";
  return all;
}

}  // namespace
}  // namespace base

int ShowNumber(int64_t number) {
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(number));
  return platform::ShowMessageBox(text, nullptr, platform::MB_OK);
}

int ShowMessage(const char* text, bool dump) {
  if (text == nullptr) text = "";
  // The result is dropped, so the box appears even when the file could not be written or opened.
  if (dump) base::WriteAndOpen("./trace/msg_box.txt", text);
  return platform::ShowMessageBox(text, nullptr, platform::MB_OK);
}

int ShowMessage(const CFilePath& path, bool dump) { return ShowMessage(path.GetPath().c_str(), dump); }

void ShowMessages(const std::vector<std::string>& texts, bool dump) {
  // With `dump`, each text replaces the one before it in msg_box.txt.
  for (const std::string& text : texts) ShowMessage(text.c_str(), dump);
}

bool DumpToNotepad(const char* text, bool numbered) {
  return base::Dump(base::kDumpText, text != nullptr ? text : "", numbered);
}

bool DumpToNotepad(const std::string& text, bool numbered) { return base::Dump(base::kDumpString, text, numbered); }

bool DumpToNotepad(const std::vector<std::string>& texts, bool numbered) {
  return base::Dump(base::kDumpVector, base::Lines(texts), numbered);
}

bool DumpToNotepad(const std::set<std::string>& texts, bool numbered) {
  return base::Dump(base::kDumpSet, base::Lines(texts), numbered);
}

void OpenDebugConsole() {}

bool CloseDebugConsole() { return true; }

FILE* RedirectStdout(const char* path) {
  // freopen closes the current standard output first, so a failed open does not bring the old one
  // back.
  return path != nullptr ? std::freopen(platform::ToDiskPath(path).c_str(), "w", stdout) : nullptr;
}

const void* LoadResourceData(int, const char*, uint32_t*) { return nullptr; }
