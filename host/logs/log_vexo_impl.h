#pragma once
// The host's log writer over a memory-mapped append writer.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/mapped/map_file_writer.h"
#include "host/api/host_tm.h"
#include "host/api/log_vexo.h"
#include "host/api/service_lock.h"

class CHalcorRoot;
class CMetaDataManager;

class CLogVexoImpl : public CLogVexo {
 public:
  // When a configured log makes the folder its files go to.
  enum class FolderMade { kWithConfig, kWithFirstLine };

  // A log named `name` (for its lock) writing as `config` says. Its folder
  // is made now, or with kWithFirstLine only when its first line is
  // written: a process that logs nothing leaves no folder behind.
  CLogVexoImpl(const char* name, CHalcorRoot* root, const LogConfig* config, FolderMade when = FolderMade::kWithConfig);
  // A fixed-file log of `path` with full dates in UTC, not echoed.
  CLogVexoImpl(const char* name, CHalcorRoot* root, const char* path);
  // A log without a configuration: SetConfig must come before its first
  // line; until then every line answers false and writes nothing.
  CLogVexoImpl(const char* name, CHalcorRoot* root);
  ~CLogVexoImpl() override;

  void Release() override { delete this; }
  bool SetConfig(const LogConfig* config) override;
  void SetEcho(bool echo) override;
  bool NewLine() override;
  bool DumpObjectTagged(const char* tag, const char* class_name, const void* object) override;
  bool DumpObject(const char* class_name, const void* object) override;
  bool WriteTagged(const char* tag, const char* text) override;
  bool WriteLine(const char* text) override;
  bool Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  bool PrintfTagged(const char* tag, const char* format, ...) override __attribute__((format(printf, 3, 4)));
  bool VPrintfTagged(const char* tag, const char* format, va_list args) override;
  bool VPrintf(const char* format, va_list args) override;
  CLogFactory* GetLogFactory() override;

  // Writes out waiting bytes and closes the file; the next line reopens it.
  // Called for every log when the process ends normally.
  void CloseFile();
  // The current size of the format buffer (it only grows).
  size_t FormatBufferSize() const { return format_buffer_.size(); }

 private:
  // How a constructor takes its configuration.
  enum class Apply { kNot, kMakingFolder, kLeavingFolder };
  CLogVexoImpl(const char* name, CHalcorRoot* root, const LogConfig& config, Apply apply);
  // Takes config_; its folder is made unless `make_folder` is false (then
  // the first file opened makes it). False when the folder was not made.
  bool ApplyConfig(bool make_folder);
  // Makes the folder of the log's files unless it is made; false when not.
  bool MakeFolder();
  int32_t Now() const;
  bool PrepareFile();
  std::string DayFileName(int32_t time) const;
  std::string TimeText();
  void WriteBytes(const char* bytes, size_t length);
  void FlushBuffer(int32_t time);
  // Formats into the format buffer; null when the text exceeds 16 MiB.
  const char* Format(const char* format, va_list args);
  bool Dump(const char* tag, const char* class_name, const void* object);

  CServiceLock lock_;
  const std::atomic<int32_t>* now_;
  CMapFileWriter writer_;
  std::vector<char> line_buffer_;
  LogConfig config_;
  int32_t last_time_ = 0;
  int32_t last_flush_ = 0;
  int32_t buffered_count_ = 0;
  std::vector<char> format_buffer_;
  CMetaDataManager* metadata_ = nullptr;
  CHalcorRoot* root_;
  std::string folder_;       // where the files go ("" for the working folder)
  bool folder_made_ = true;  // false until MakeFolder made folder_
};
