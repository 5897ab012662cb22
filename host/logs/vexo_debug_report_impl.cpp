/*
 * Writes debug reports to a file, one base64 line per report. Report and ReportFormat turn their
 * input into a content string, RecordText puts it into a DebugRptItem record and has the engine
 * save that as XML, and AppendReport encodes the XML and writes it with a line end. Nothing is
 * written until SwitchOn has opened the file. The public calls that touch the switch, the buffer
 * or the writer take the lock; the private helpers count on it being held.
 */
#include "host/logs/vexo_debug_report_impl.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/codecs/base64.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "md_model/md_walk.h"

namespace host {
namespace {

constexpr size_t kFirstBufferSize = 4096;
constexpr size_t kMaxBufferSize = 0x1000000;
constexpr int kAttributeForm = 1;

CVexoXML* EngineFor(CHalcorRoot* root) {
  CHalcorModule* module = root != nullptr ? root->GetXmlModule() : nullptr;
  if (module == nullptr) return nullptr;
  return static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>("CVexoDebugReport")));
}

// The record field `name` of type `type`, or null.
void* FieldAddress(const MdClassDef* record_type, void* record, const char* name, int32_t type) {
  const MdFieldDef* field = MdFindFieldDef(record_type, name);
  // Callers store through this address as the C++ type that goes with `type`, so a field of
  // another type, or a vector, answers null and is left alone.
  if (field == nullptr || field->type != type || MdIsVector(*field)) return nullptr;
  return static_cast<char*>(record) + field->offset;
}

}  // namespace
}  // namespace host

CVexoDebugReportImpl::CVexoDebugReportImpl(CHalcorRoot* root) : CVexoDebugReportImpl(root, host::EngineFor(root)) {}

CVexoDebugReportImpl::CVexoDebugReportImpl(CHalcorRoot* root, CVexoXML* engine)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CVexoDebugReport", 5),
      root_(root),
      engine_(engine),
      buffer_(host::kFirstBufferSize),
      writer_(0x200000, 0x80000) {}

CVexoDebugReportImpl::~CVexoDebugReportImpl() {
  writer_.Close();
  if (engine_ != nullptr) engine_->Release();
}

void CVexoDebugReportImpl::Release() { delete this; }

bool CVexoDebugReportImpl::SwitchOn(const char* path) {
  CLockGuard hold(lock_);
  switch_text_ = path != nullptr ? path : "";
  // A null path counts as empty, and an empty path answers false without opening a file.
  switched_on_ = !switch_text_.empty() && writer_.Open(switch_text_.c_str(), true);
  return switched_on_;
}

void CVexoDebugReportImpl::SwitchOff() {
  CLockGuard hold(lock_);
  switch_text_.clear();
  switched_on_ = false;
  writer_.Close();
}

void CVexoDebugReportImpl::SetNote(const char* text) {
  CLockGuard hold(lock_);
  note_text_ = text != nullptr ? text : "";
  noted_ = true;
}

void CVexoDebugReportImpl::ClearNote() {
  CLockGuard hold(lock_);
  note_text_.clear();
  noted_ = false;
}

// Looked up again for each report, so the package may be registered after this service was
// constructed. A missing root, manager, package or type all end in null.
const MdClassDef* CVexoDebugReportImpl::FindRecordType() {
  CMetaDataManager* manager = root_ != nullptr ? root_->GetMetaDataManager() : nullptr;
  CMdPackage* package = manager != nullptr ? manager->FindPackage("debug_rpt") : nullptr;
  CMdClass* item = package != nullptr ? package->FindClass("DebugRptItem") : nullptr;
  return item != nullptr ? item->GetDef() : nullptr;
}

std::string CVexoDebugReportImpl::RecordText(const char* client_id, const std::string& content) {
  const MdClassDef* type = FindRecordType();
  if (engine_ == nullptr || type == nullptr || type->create == nullptr || type->destroy == nullptr) return "";
  void* record = type->create();
  if (record == nullptr) return "";
  // root_ is not null here, because FindRecordType finds no type without a root.
  const std::atomic<int32_t>* now = root_->GetNowTime();
  if (void* t_rpt = host::FieldAddress(type, record, "t_rpt", MD_TIME)) {
    MdStore<int32_t>(t_rpt, now != nullptr ? now->load() : static_cast<int32_t>(std::time(nullptr)));
  }
  // Text fields hold std::string objects at their natural alignment.
  if (void* id = host::FieldAddress(type, record, "client_id", MD_STRING)) {
    *static_cast<std::string*>(id) = client_id != nullptr ? client_id : "";
  }
  if (void* text = host::FieldAddress(type, record, "content", MD_STRING)) *static_cast<std::string*>(text) = content;
  if (void* notified = host::FieldAddress(type, record, "b_notified", MD_BOOL)) MdStoreInteger(MD_BOOL, notified, 0);
  int length = 0;
  char* xml = engine_->SaveToBuffer(type, record, host::kAttributeForm, &length);
  // Destroyed before the result is checked, so the record is also given back when saving failed.
  type->destroy(record);
  if (xml == nullptr) return "";
  // Copied by length, since the buffer must go back to the engine that made it before returning.
  std::string copy(xml, static_cast<size_t>(length));
  engine_->FreeBuffer(xml);
  return copy;
}

bool CVexoDebugReportImpl::AppendReport(const char* client_id, const std::string& content) {
  if (!switched_on_ || !writer_.IsOpen()) return false;
  std::string xml = RecordText(client_id, content);
  std::string line = CBase64().Base64EncodeToString(xml.data(), xml.size());
  bool written = writer_.Write(line.data(), line.size()) && writer_.WriteString("\r\n");
  if (!writer_.IsOpen()) switched_on_ = false;  // a failed write closes the writer
  return written;
}

bool CVexoDebugReportImpl::Report(const char* client_id, const void* data, int length) {
  CLockGuard hold(lock_);
  if (!switched_on_) return false;
  // Null data or a length of zero or less still makes a report, with empty content. Other bytes
  // are encoded here so that the text field can hold them, and again as part of the XML line, so a
  // reader has to decode twice.
  size_t count = data != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
  return AppendReport(client_id, CBase64().Base64EncodeToString(data, count));
}

bool CVexoDebugReportImpl::Format(const char* format, va_list args) {
  for (;;) {
    va_list copy;
    // Each round needs a fresh copy, because vsnprintf uses up the list it reads.
    va_copy(copy, args);
    int needed = std::vsnprintf(buffer_.data(), buffer_.size(), format, copy);
    va_end(copy);
    if (needed < 0) return false;
    // `needed` leaves out the terminator, so it must be strictly less: 4095 characters fit the
    // first 4096 bytes, 4096 do not. A text of 5000 fails once, the buffer doubles to 8192, and
    // the second round succeeds.
    if (static_cast<size_t>(needed) < buffer_.size()) return true;
    if (buffer_.size() >= host::kMaxBufferSize) return false;
    buffer_.resize(std::min(buffer_.size() * 2, host::kMaxBufferSize));
  }
}

bool CVexoDebugReportImpl::ReportFormat(const char* client_id, const char* format, ...) {
  if (format == nullptr) return false;
  CLockGuard hold(lock_);
  if (!switched_on_) return false;
  va_list args;
  va_start(args, format);
  bool formatted = Format(format, args);
  va_end(args);
  // The buffer is read only after Format succeeded; otherwise it may hold a cut text.
  return formatted && AppendReport(client_id, buffer_.data());
}
