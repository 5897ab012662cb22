#pragma once
// The debug report: an XML engine of its own, the report file's append
// writer (2 MiB window, 512 KiB first size) and a format buffer that grows
// up to 16 MiB, all under the service lock "CVexoDebugReport".

#include <cstdarg>
#include <string>
#include <vector>

#include "base/mapped/map_file_writer.h"
#include "host/api/service_lock.h"
#include "host/api/vexo_debug_report.h"
#include "md_model/md_def.h"

class CVexoXML;

class CVexoDebugReportImpl : public CVexoDebugReport {
 public:
  // Takes an engine from the root's XML module (none when it cannot load).
  explicit CVexoDebugReportImpl(CHalcorRoot* root);
  // Uses `engine` (may be null), which the service releases at the end.
  CVexoDebugReportImpl(CHalcorRoot* root, CVexoXML* engine);
  CVexoDebugReportImpl(const CVexoDebugReportImpl&) = delete;
  CVexoDebugReportImpl& operator=(const CVexoDebugReportImpl&) = delete;

  void Release() override;
  bool SwitchOn(const char* path) override;
  void SwitchOff() override;
  void SetNote(const char* text) override;
  void ClearNote() override;
  bool Report(const char* client_id, const void* data, int length) override;
  bool ReportFormat(const char* client_id, const char* format, ...) override __attribute__((format(printf, 3, 4)));
  CHalcorRoot* GetRoot() override { return root_; }

 private:
  ~CVexoDebugReportImpl() override;
  // Appends the line of one report; caller holds the lock.
  bool AppendReport(const char* client_id, const std::string& content);
  // The XML text of a DebugRptItem holding the values; empty when the type
  // is not registered or the engine is missing.
  std::string RecordText(const char* client_id, const std::string& content);
  const MdClassDef* FindRecordType();
  // Formats into buffer_; false when the text would not fit 16 MiB.
  bool Format(const char* format, va_list args);

  CServiceLock lock_;
  CHalcorRoot* root_;
  CVexoXML* engine_;
  std::string switch_text_;
  std::string note_text_;
  bool switched_on_ = false;
  bool noted_ = false;
  std::vector<char> buffer_;
  CMapFileWriter writer_;
};
