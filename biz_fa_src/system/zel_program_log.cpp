/*
 * Records each run of the client in a log file. Prepare loads the log, appends the run's entry and
 * keeps the new file as bytes in memory; WriteBehind or Finish puts those bytes on disk under
 * ProgramLogLock. CloseProgramLog later loads the file again and completes its newest entry, so
 * the start's entry has to be written before it. Empty bytes_ mean that nothing waits to be
 * written.
 */
#include "biz_fa_src/system/zel_program_log.h"

#include <cstddef>
#include <cstring>
#include <future>
#include <mutex>
#include <system_error>
#include <vector>

#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/files/leftover_temps.h"
#include "biz_fa_src/net_user/zel_net_user_report.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/config/data_set_file_name.h"
#include "tables/xml_table/table_document.h"

namespace {

bool SaveLog(CTableDocument* document, const std::string& path, const ProgramLogs& log) {
  return document->Save(path.c_str(), MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm);
}

}  // namespace

CProgramLogStart::~CProgramLogStart() {
  // Destroying a joinable std::thread would end the process through std::terminate, and the writer
  // still uses this object's members.
  if (writer_.joinable()) writer_.join();
}

bool CProgramLogStart::Prepare(CTableDocument* document, const std::string& path, int32_t t_start) {
  ProgramLogs log;
  // Reset after a failed load, so that nothing the load may have left in log reaches the new file.
  if (!document->Load(path.c_str(), MdClassOf<ProgramLogs>(), &log)) log = ProgramLogs();
  PrgStartClose entry;
  entry.finace = "null";
  entry.t_start = t_start;
  log.vec_prg_sc.push_back(entry);
  // The first run comes before the folders of the start data are made.
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) CFileSysUtil().CreateDirectoryChain(path.substr(0, slash));
  // What a run killed while it wrote the log left; called once this client
  // is the only one.
  base::RemoveLeftoverTempsOf(path);
  path_ = path;
  bytes_.clear();
  return document->SaveToBytes(MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm, &bytes_);
}

bool CProgramLogStart::Write() {
  written_ = base::ReplaceFileSafely(path_, bytes_.data(), bytes_.size());
  // Cleared after a failed write too: a later Finish does not try again and answers false.
  bytes_.clear();
  return written_;
}

void CProgramLogStart::WriteBehind() {
  if (bytes_.empty() || writer_.joinable()) return;
  // The promise lives with the thread: the caller, who goes on as soon as it
  // is told, never frees what the telling still uses.
  std::promise<void> holding;
  std::future<void> held = holding.get_future();
  try {
    // The lambda is mutable because set_value changes the promise it owns.
    writer_ = std::thread([this, holding = std::move(holding)]() mutable {
      std::lock_guard<std::mutex> hold(ProgramLogLock());
      holding.set_value();
      Write();
    });
  } catch (const std::system_error&) {
    // No thread to be had: the entry is written now.
    (void)Finish();
    return;
  }
  held.wait();
}

bool CProgramLogStart::Finish() {
  if (writer_.joinable()) {
    // After the join the writer has ended, so written_ can be read without the lock.
    writer_.join();
  } else if (!bytes_.empty()) {
    std::lock_guard<std::mutex> hold(ProgramLogLock());
    Write();
  }
  return written_;
}

ProgramLogClose CloseProgramLog(CTableDocument* document, const std::string& path, const std::string& finace,
                                const std::vector<FinaceFile>& sets, int32_t t_close) {
  // A missing file is sorted out first, so that a failing Load below can be reported as
  // kWrongType.
  if (path.empty() || !CFileSysUtil::FileExists(path)) return ProgramLogClose::kNotLoaded;
  ProgramLogs log;
  if (!document->Load(path.c_str(), MdClassOf<ProgramLogs>(), &log)) return ProgramLogClose::kWrongType;
  if (log.vec_prg_sc.empty()) return ProgramLogClose::kEmpty;
  if (log.vec_prg_sc.size() > kProgramLogKeep) {
    // With 53 entries the first 3 go and the newest 50 stay in order. This runs before the
    // reference to the last entry is taken, because erase would invalidate it.
    log.vec_prg_sc.erase(log.vec_prg_sc.begin(), log.vec_prg_sc.end() - kProgramLogKeep);
  }
  PrgStartClose& newest = log.vec_prg_sc.back();
  newest.t_close = t_close;
  // Without a name the entry keeps the "null" that Prepare gave it.
  if (!finace.empty()) newest.finace = finace;
  for (const FinaceFile& set : sets) {
    const int32_t count = CountLiveBillRecords(DataSetFilePath(set.dir, DataSetFileType::kBillRecord));
    if (std::strcmp(set.name, "demo") == 0) {
      newest.demo_br_cnt += count;
    } else {
      // The counts add up over the sets: two user sets with 3 and 4 live bills raise user_br_cnt
      // by 7.
      newest.user_br_cnt += count;
    }
  }
  return SaveLog(document, path, log) ? ProgramLogClose::kDone : ProgramLogClose::kNotWritten;
}

int32_t CountLiveBillRecords(const std::string& path) { return tables::CountLiveBills(path); }
