#pragma once
// The program log: one ProgramLogs record ("attribute form") with an entry
// per run of the client, the newest last. A start appends the run's entry;
// the end of the run closes it with the end time, the open set and the
// bill counts of the known sets.

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "md/accounting_cfg.h"

class CTableDocument;

// The entries a log keeps: a run that finds more drops the oldest.
constexpr size_t kProgramLogKeep = 50;

// The start's entry of the log, written when the start no longer waits for
// it: a busy disk never holds up the first window.
//
// States: empty -> prepared (Prepare) -> writing (WriteBehind, on a thread
// of its own) -> done (Finish); Finish also writes a prepared entry at once.
// A process that ends before the entry was written leaves the log as the
// run before left it (and at most a temporary file, which the next start
// removes): it loses this run's entry, which a run that dies never closes.
class CProgramLogStart {
 public:
  CProgramLogStart() = default;
  // Waits for a write under way; a prepared entry never handed over is
  // dropped.
  ~CProgramLogStart();
  CProgramLogStart(const CProgramLogStart&) = delete;
  CProgramLogStart& operator=(const CProgramLogStart&) = delete;

  // Loads the log at `path` (a new one when it is missing or of another
  // type), appends an entry {"null", t_start, 0, 0, 0, false}, makes the
  // log's folder when missing and removes the temporary files a killed
  // write of the log left beside it; the log itself is not written yet.
  // False when the new log could not be made.
  bool Prepare(CTableDocument* document, const std::string& path, int32_t t_start);
  // Hands a prepared entry to a thread that writes the log (a safe
  // replacement, synced) holding ProgramLogLock() from before this returns
  // until the log is written: whoever takes that lock next reads the log
  // with the entry (when no thread can be made, it writes the entry at
  // once). Nothing without a prepared entry.
  void WriteBehind();
  // Writes a prepared entry now (under the lock), or waits for the write
  // behind; answers whether the entry is written (false when none was
  // prepared).
  bool Finish();

 private:
  // Replaces the log with the prepared bytes.
  bool Write();

  std::string path_;
  std::string bytes_;  // the log with the entry; empty when none is prepared
  std::thread writer_;
  bool written_ = false;  // set by the writer before it lets the lock go
};

// How closing the log went; the values are the numbers of the assertion
// lines.
enum class ProgramLogClose : int32_t {
  kDone = 0,
  kNotLoaded = 1,
  kWrongType = 2,
  kNotWritten = 3,
  kEmpty = 4,
};

// Closes the newest entry of the log at `path`: t_close := `t_close`,
// finace := `finace` unless it is empty, the live bill records of "demo"
// and of every other set of `sets` counted into demo_br_cnt and
// user_br_cnt; keeps the newest kProgramLogKeep entries and writes it back.
ProgramLogClose CloseProgramLog(CTableDocument* document, const std::string& path, const std::string& finace,
                                const std::vector<FinaceFile>& sets, int32_t t_close);

// The bill records in the bill file at `path` that are not marked deleted
// (whole rows; a missing file has none).
int32_t CountLiveBillRecords(const std::string& path);
