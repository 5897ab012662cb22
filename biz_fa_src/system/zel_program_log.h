#pragma once
// The program log: one ProgramLogs record ("attribute form") with an entry
// per run of the client, the newest last. A start appends the run's entry;
// the end of the run closes it with the end time, the open set and the
// bill counts of the known sets.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_cfg.h"

class CTableDocument;

// The entries a log keeps: a run that finds more drops the oldest.
constexpr size_t kProgramLogKeep = 50;

// Loads the log at `path` (a new one when it is missing or of another
// type), appends an entry {"null", t_start, 0, 0, 0, false} and writes it
// back, making its folder when missing; false when it was not written. The
// temporary files a killed write of the log left beside it go first.
bool AppendProgramLogStart(CTableDocument* document, const std::string& path, int32_t t_start);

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
