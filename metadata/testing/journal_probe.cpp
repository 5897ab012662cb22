// Writes a change journal and ends without closing it, the way a program
// that is stopped leaves its journal.
//   journal_probe append <path> <count>: appends changes 0..count-1, then _exit(0).
//   journal_probe kill <path> <count>: appends changes 0..count-1 and closes
//     the journal, then writes the first half of its first line again through
//     a new writer and is killed (SIGKILL) before finishing the line.

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/mapped/map_file_writer.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "tools/testing/test_support.h"

namespace {

bool AppendChanges(const char* path, int count) {
  auto* journal = new CVexoActionSegment(zel_test::TestRoot(), path);
  for (int i = 0; i < count; ++i) {
    const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
    if (!journal->Append(change.ins_code, change.type, change.record())) return false;
  }
  return true;  // the journal is left open on purpose
}

int KillMidLine(const char* path, int count) {
  {
    CVexoActionSegment journal(zel_test::TestRoot(), path);
    for (int i = 0; i < count; ++i) {
      const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
      if (!journal.Append(change.ins_code, change.type, change.record())) return 3;
    }
  }
  const std::string text = zel_test::ReadTextFile(path);
  const std::string half = text.substr(0, text.find('\r') / 2);
  CMapFileWriter writer(0x200000, 0x80000);
  if (!writer.Open(path, true) || !writer.Write(half.data(), half.size())) return 4;
  raise(SIGKILL);
  return 5;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  zel_test::RegisterJournalPackages();
  const int count = std::atoi(argv[3]);
  if (std::strcmp(argv[1], "append") == 0) _exit(AppendChanges(argv[2], count) ? 0 : 3);
  if (std::strcmp(argv[1], "kill") == 0) return KillMidLine(argv[2], count);
  return 2;
}
