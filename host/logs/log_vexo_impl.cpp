/*
 * Turns log calls into lines with a time in front and appends them to a fixed file or to one file
 * per day. A write method takes the lock, has PrepareFile open or change the file, then hands the
 * line in pieces to WriteBytes, which collects them in line_buffer_ or passes them to the writer.
 * The printf methods first build their text in format_buffer_ and then go through WriteLine or
 * WriteTagged. CloseFile writes out what waits, and a later line opens the file again.
 */
#include "host/logs/log_vexo_impl.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/files/file_sys_util.h"
#include "base/system/alloc_boundary.h"
#include "base/text/fixed_field.h"
#include "base/time/date_time_text.h"
#include "base/time/time_zone.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/api/log_factory.h"
#include "host/logs/record_dump.h"

namespace {

// Largest format buffer; a longer text is not written.
constexpr size_t kMaxFormatBuffer = 0xFFFFFF;

std::string LockName(const char* name) {
  // Of a longer name the first 54 characters stay: 63 fit beside the terminator, and the prefix
  // takes 9.
  char text[64];
  std::snprintf(text, sizeof(text), "CLogVexo-%s", name ? name : "");
  return text;
}

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

// The clock's two broken-down time sets, asked of the root once per process.
std::atomic<const std::atomic<const HostTm*>*> g_utc_cell{nullptr};
std::atomic<const std::atomic<const HostTm*>*> g_local_cell{nullptr};

const HostTm* NewestTm(CHalcorRoot* root, bool utc) {
  auto& cell = utc ? g_utc_cell : g_local_cell;
  const std::atomic<const HostTm*>* address = cell.load();
  // The cell keeps the address of the clock's pointer, not the time itself, so each call still
  // loads the newest set. A null root stores nothing, and a later call with a root can fill the
  // cell.
  if (address == nullptr && root != nullptr) {
    address = utc ? root->GetNowTm() : root->GetNowTm2();
    cell.store(address);
  }
  return address != nullptr ? address->load() : nullptr;
}

LogConfig FixedFileConfig(const char* path) {
  LogConfig config{};
  config.utc = 1;
  config.time_id = LOG_TIME_YMD_HMS;
  base::CopyToField(config.path, path);
  return config;
}

}  // namespace

CLogVexoImpl::CLogVexoImpl(const char* name, CHalcorRoot* root, const LogConfig& config, Apply apply)
    : lock_(LockFactoryOf(root), LockName(name).c_str(), 5),
      now_(root != nullptr ? root->GetNowTime() : nullptr),
      writer_(0x200000, 0x80000),
      config_(config),
      root_(root) {
  metadata_ = root != nullptr ? root->GetMetaDataManager() : nullptr;
  if (apply != Apply::kNot) ApplyConfig(apply == Apply::kMakingFolder);
}

// The configuration is copied, so the caller's may be a local variable, as in MakeStandardLog.
// With kWithFirstLine the folder is left to PrepareFile.
CLogVexoImpl::CLogVexoImpl(const char* name, CHalcorRoot* root, const LogConfig* config, FolderMade when)
    : CLogVexoImpl(name, root, *config,
                   when == FolderMade::kWithConfig ? Apply::kMakingFolder : Apply::kLeavingFolder) {}

CLogVexoImpl::CLogVexoImpl(const char* name, CHalcorRoot* root, const char* path)
    : CLogVexoImpl(name, root, FixedFileConfig(path), Apply::kMakingFolder) {}

CLogVexoImpl::CLogVexoImpl(const char* name, CHalcorRoot* root) : CLogVexoImpl(name, root, LogConfig{}, Apply::kNot) {}

CLogVexoImpl::~CLogVexoImpl() { CloseFile(); }

void CLogVexoImpl::CloseFile() {
  CLockGuard hold(lock_);
  if (!writer_.IsOpen()) return;
  FlushBuffer(last_time_);
  writer_.Close();
  last_time_ = 0;  // a later line reopens the file
}

bool CLogVexoImpl::ApplyConfig(bool make_folder) {
  if (config_.buffered == 1 && config_.buffer_size > 0) line_buffer_.resize(config_.buffer_size, 0);
  format_buffer_.assign(1024, 0);
  config_.path[sizeof(config_.path) - 1] = '\0';
  size_t length = std::strlen(config_.path);
  // The closing separator goes because DayFileName adds its own: log/ becomes log, and then
  // log/2010-01-01.txt.
  if (length > 0 && (config_.path[length - 1] == '\\' || config_.path[length - 1] == '/'))
    config_.path[length - 1] = '\0';
  std::string folder = config_.path;
  // For a fixed file the folder is what stands before its name: log/error.log gives log/, and a
  // bare error.log gives an empty folder, which counts as made.
  if (config_.daily != 1) {
    size_t slash = folder.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  }
  if (folder.size() > 511) folder.resize(511);
  folder_ = folder;
  folder_made_ = folder_.empty();
  return make_folder ? MakeFolder() : true;
}

bool CLogVexoImpl::MakeFolder() {
  // Success is remembered until the next configuration; after a failure the next line tries again.
  if (!folder_made_) folder_made_ = CFileSysUtil().CreateDirectoryChain(folder_);
  return folder_made_;
}

bool CLogVexoImpl::SetConfig(const LogConfig* config) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (config_.buffered == 1) FlushBuffer(last_time_);  // nothing waiting may be lost
    config_ = *config;
    return ApplyConfig(true);
  });
}

void CLogVexoImpl::SetEcho(bool echo) {
  CLockGuard hold(lock_);
  config_.echo = echo ? 1 : 0;
}

int32_t CLogVexoImpl::Now() const {
  if (now_ != nullptr) return now_->load();
  return static_cast<int32_t>(std::time(nullptr));
}

std::string CLogVexoImpl::DayFileName(int32_t time) const {
  if (config_.daily != 1) return config_.path;
  time_t t = time;
  struct tm parts {};
  if (config_.utc == 1)
    gmtime_r(&t, &parts);
  else
    parts = base::LocalStandardFields(time);
  std::string name =
      std::string(config_.path) + "/" + base::DateTimeText(base::DateTimeForm::kDate, base::FieldsOfTm(parts)) + ".txt";
  if (name.size() > 255) name.resize(255);
  return name;
}

bool CLogVexoImpl::PrepareFile() {
  int32_t now = Now();
  // Checked as a line comes in, so in a quiet log bytes can wait longer than the interval.
  if (config_.buffered == 1 && now - last_flush_ > config_.flush_interval) FlushBuffer(now);
  if (config_.daily == 1) {
    // With UTC days, 1262303999 / 86400 is 14609 and 1262304000 / 86400 is 14610, so the file
    // changes between these two seconds. The flush comes before the close, so that waiting lines
    // end in the old day's file.
    if (last_time_ / 86400 != now / 86400 || !writer_.IsOpen()) {
      if (writer_.IsOpen()) {
        if (buffered_count_ > 0) FlushBuffer(now);
        writer_.Close();
      }
      if (!MakeFolder() || !writer_.Open(DayFileName(now).c_str(), true)) return false;
    }
  } else if (!writer_.IsOpen()) {
    if (!MakeFolder() || !writer_.Open(config_.path, true)) return false;
  }
  // Reached only with an open file; after a failed open the line is dropped and the next one tries
  // again.
  last_time_ = now;
  return true;
}

std::string CLogVexoImpl::TimeText() {
  const HostTm* published = nullptr;
  if (config_.time_id >= LOG_TIME_HMS && config_.time_id <= LOG_TIME_YMD_HMS)
    published = NewestTm(root_, config_.utc == 1);
  // Without a time the line still gets its tabs: with a time_id of 0, the text plain is written
  // after two tabs.
  if (published == nullptr) return std::string();
  const HostTm tm = host::LoadHostTm(published);
  const base::DateTimeForm form = config_.time_id == LOG_TIME_HMS      ? base::DateTimeForm::kClock
                                  : config_.time_id == LOG_TIME_MD_HMS ? base::DateTimeForm::kMonthDayClock
                                                                       : base::DateTimeForm::kDateTime;
  return base::DateTimeText(form, base::FieldsOfTm(tm));
}

void CLogVexoImpl::FlushBuffer(int32_t time) {
  if (buffered_count_ == 0) return;
  writer_.Write(line_buffer_.data(), static_cast<size_t>(buffered_count_));
  buffered_count_ = 0;
  last_flush_ = time;
}

void CLogVexoImpl::WriteBytes(const char* bytes, size_t length) {
  // With buffer_size 100 and 27 bytes waiting, a piece of 200 is too big to wait, so the 27 are
  // flushed and the 200 written directly. A piece of 80 would make 107, so the 27 go out first and
  // the 80 wait.
  if (config_.buffered == 1 && static_cast<int64_t>(length) < config_.buffer_size &&
      line_buffer_.size() >= static_cast<size_t>(config_.buffer_size)) {
    if (buffered_count_ + static_cast<int64_t>(length) > config_.buffer_size) FlushBuffer(last_time_);
    std::memcpy(line_buffer_.data() + buffered_count_, bytes, length);
    buffered_count_ += static_cast<int32_t>(length);
    return;
  }
  FlushBuffer(last_time_);  // keep the file's bytes in writing order
  writer_.Write(bytes, length);
}

bool CLogVexoImpl::NewLine() {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (!PrepareFile()) return false;
    WriteBytes("\r\n", 2);
    if (config_.echo == 1) std::printf("\n");
    return true;
  });
}

bool CLogVexoImpl::WriteLine(const char* text) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (!PrepareFile()) return false;
    // A text that is just a line break gives an empty line, with no time or tabs.
    if (std::strcmp(text, "\r\n") == 0) {
      WriteBytes("\r\n", 2);
      if (config_.echo == 1) std::printf("\n");
      return true;
    }
    std::string time = TimeText();
    // The lock is held over all the pieces, so another thread's line cannot come between them.
    WriteBytes(time.data(), time.size());
    WriteBytes("\t\t", 2);
    WriteBytes(text, std::strlen(text));
    WriteBytes("\r\n", 2);
    if (config_.echo == 1) std::printf("%s\t%s\n", time.c_str(), text);
    return true;
  });
}

bool CLogVexoImpl::WriteTagged(const char* tag, const char* text) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (!PrepareFile()) return false;
    std::string time = TimeText();
    WriteBytes(time.data(), time.size());
    WriteBytes("\t", 1);
    WriteBytes(tag, std::strlen(tag));
    WriteBytes("\t", 1);
    WriteBytes(text, std::strlen(text));
    WriteBytes("\r\n", 2);
    if (config_.echo == 1) std::printf("%s\t%s\t%s\n", time.c_str(), tag, text);
    return true;
  });
}

const char* CLogVexoImpl::Format(const char* format, va_list args) {
  for (;;) {
    va_list attempt;
    // vsnprintf uses up the list it is given, so each round needs a fresh copy of args.
    va_copy(attempt, args);
    int needed = std::vsnprintf(format_buffer_.data(), format_buffer_.size(), format, attempt);
    va_end(attempt);
    if (needed < 0) return nullptr;
    // needed leaves out the terminator, so it must be less than the size. A text of 5000
    // characters takes the buffer from 1024 through 2048 and 4096 to 8192.
    if (static_cast<size_t>(needed) < format_buffer_.size()) return format_buffer_.data();
    // Doubling first passes the limit at 16777216, so the longest text has 16777215 characters.
    if (format_buffer_.size() > kMaxFormatBuffer) return nullptr;
    // A log whose configuration was never applied has no buffer yet.
    format_buffer_.assign(format_buffer_.empty() ? 1024 : format_buffer_.size() * 2, 0);
  }
}

bool CLogVexoImpl::VPrintf(const char* format, va_list args) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    const char* text = Format(format, args);
    // text points into format_buffer_, so the lock stays held until it is written. WriteLine locks
    // again, so the lock must be one its holder can take twice.
    return text != nullptr && WriteLine(text);
  });
}

bool CLogVexoImpl::VPrintfTagged(const char* tag, const char* format, va_list args) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    const char* text = Format(format, args);
    return text != nullptr && WriteTagged(tag, text);
  });
}

bool CLogVexoImpl::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  bool ok = VPrintf(format, args);
  va_end(args);
  return ok;
}

bool CLogVexoImpl::PrintfTagged(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  bool ok = VPrintfTagged(tag, format, args);
  va_end(args);
  return ok;
}

bool CLogVexoImpl::Dump(const char* tag, const char* class_name, const void* object) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    // A log made without a root has no metadata and cannot dump.
    if (metadata_ == nullptr) return false;
    std::string text;
    if (!DumpRecordText(metadata_, class_name, object, &text)) return false;
    // DumpObject passes a null tag, which chooses the untagged form.
    return tag != nullptr ? WriteTagged(tag, text.c_str()) : WriteLine(text.c_str());
  });
}

bool CLogVexoImpl::DumpObjectTagged(const char* tag, const char* class_name, const void* object) {
  return Dump(tag, class_name, object);
}

bool CLogVexoImpl::DumpObject(const char* class_name, const void* object) { return Dump(nullptr, class_name, object); }

// This is the root's factory, even for a log that another factory made.
CLogFactory* CLogVexoImpl::GetLogFactory() { return root_ != nullptr ? root_->GetLogFactory() : nullptr; }
