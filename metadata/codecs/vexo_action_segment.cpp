#include "metadata/codecs/vexo_action_segment.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/codecs/base64.h"
#include "base/mapped/map_file_reader.h"
#include "base/mapped/map_file_writer.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/api/vexo_xml.h"
#include "md/__dat_act_segment.h"
#include "metadata/codecs/journal_fixed_line.h"
#include "metadata/codecs/journal_lines.h"
#include "platform/disk_calls.h"

namespace {

constexpr int32_t kWriterWindow = 0x200000;
constexpr uint32_t kWriterInitialSize = 0x80000;
constexpr int32_t kReaderBlock = 0x100000;
// A replay reads the journal this much at a time, into a buffer small enough
// to come from the heap: a larger one is mapped and freed per replay, and
// the C library then maps the replay's growing lists afresh too.
constexpr size_t kReadChunk = 0x10000;
constexpr int kLoggedSkips = 100;  // skipped lines and holes logged one by one per replay

// True when the decoded line ends as the writer ends every line: the end
// of its root element, then CR LF. A line cut short can still decode to
// XML that an engine reads (cut at a Base64 group, only its line end may
// be gone), but never to one that ends like a whole line.
bool EndsAsWritten(const std::vector<uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.ends_with("/>\r\n") || text.ends_with("</DatActionIns>\r\n");
}

// The host clock's current-time cell, fetched by the first append of the
// process.
const std::atomic<int32_t>* NowCell(CHalcorRoot* root) {
  static const std::atomic<int32_t>* const cell = root->GetNowTime();
  return cell;
}

// A buffer of the document, given back on every path.
class SavedText {
 public:
  SavedText(CVexoXML* document, const MdClassDef* type, const void* record) : document_(document) {
    text_ = document->SaveToBuffer(type, record, kVexoXmlAttributeForm, &length_);
  }
  ~SavedText() {
    if (text_ != nullptr) document_->FreeBuffer(text_);
  }
  SavedText(const SavedText&) = delete;
  SavedText& operator=(const SavedText&) = delete;
  const char* text() const { return text_; }
  size_t length() const { return length_ > 0 ? static_cast<size_t>(length_) : 0; }

 private:
  CVexoXML* document_;
  char* text_ = nullptr;
  int length_ = 0;
};

struct ReleaseDocument {
  void operator()(CVexoXML* document) const { document->Release(); }
};

bool IsLink(const char* path) {
  struct stat info {};
  return platform::LstatPath(path, &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

CVexoActionSegment::CVexoActionSegment(CHalcorRoot* root, const char* path)
    : path_(path != nullptr ? path : ""), root_(root) {
  CHalcorModule* xml = root != nullptr ? root->GetXmlModule() : nullptr;
  if (xml != nullptr) document_ = static_cast<CVexoXML*>(xml->Create(reinterpret_cast<intptr_t>("CVexoActionSegment")));
}

CVexoActionSegment::~CVexoActionSegment() {
  if (document_ != nullptr) document_->Release();
  if (writer_ != nullptr) writer_->Close();
}

bool CVexoActionSegment::OpenWriter() {
  if (writer_ == nullptr) writer_ = std::make_unique<CMapFileWriter>(kWriterWindow, kWriterInitialSize);
  std::vector<char> path(path_.begin(), path_.end());
  path.push_back('\0');
  CMapFileWriter::NormalizePath(path.data());
  // The writer never opens a link (O_NOFOLLOW): one found in the journal's
  // place goes, and so does one put there between that and the open.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (IsLink(path.data()) && platform::UnlinkPath(path.data()) != 0) return false;
    const bool broken_line = metadata::JournalEndsInsideLine(path.data());
    if (writer_->Open(path_.c_str(), true)) {
      // A line cut off part-way keeps its own line: the next change starts anew.
      return !broken_line || writer_->Write("\r\n", 2);
    }
    if (!IsLink(path.data())) return false;
  }
  return false;
}

bool CVexoActionSegment::Append(int ins_code, const MdClassDef* type, const void* record) {
  if (document_ == nullptr || type == nullptr || record == nullptr) return false;
  if ((writer_ == nullptr || !writer_->IsOpen()) && !OpenWriter()) return false;
  if (WriteLine(ins_code, type, record)) return true;
  // A write that failed part-way closed the writer and left the start of
  // the line: it goes, so the journal ends with its last whole line and no
  // refused change reads as a lost one later.
  if (!writer_->IsOpen()) {
    std::vector<char> path(path_.begin(), path_.end());
    path.push_back('\0');
    CMapFileWriter::NormalizePath(path.data());
    metadata::CutJournalToLastLine(path.data());
  }
  return false;
}

bool CVexoActionSegment::WriteLine(int ins_code, const MdClassDef* type, const void* record) {
  DatActionIns action;
  {
    SavedText operand(document_, type, record);
    if (operand.text() == nullptr) return false;
    action.operand.assign(operand.text(), operand.length());
  }
  action.t_action = NowCell(root_)->load();
  action.ins_code = ins_code;
  SavedText line(document_, MdClassOf<DatActionIns>(), &action);
  if (line.text() == nullptr) return false;
  std::vector<uint8_t> encoded;
  CBase64().Base64Encode(line.text(), line.length(), encoded);
  return writer_->Write(encoded.data(), encoded.size()) && writer_->Write("\r\n", 2);
}

bool CVexoActionSegment::Reserved(intptr_t /*unused*/) { return false; }

bool CVexoActionSegment::Replay(ActionReplayCallback callback, void* context) {
  skipped_lines_ = 0;
  skipped_holes_ = 0;
  lost_changes_ = 0;
  logged_skips_ = 0;
  if (document_ == nullptr) return false;
  CMapFileReader reader(kReaderBlock);
  if (reader.Open(path_.c_str(), false, 1, 0, UINT32_MAX) <= 0) return false;
  std::unique_ptr<CVexoXML, ReleaseDocument> operands(document_->Clone());
  if (operands == nullptr) return false;
  CJournalFixedLineReader fixed(root_ != nullptr ? root_->GetMetaDataManager() : nullptr);
  int number = 0;
  // A hole is one damaged change with the parts of a line around it: the
  // start of the line it cut short (the line skipped just before it) and
  // the rest of a line after it (the line skipped just after it).
  bool last_skipped = false;
  bool after_hole = false;
  // The mapping holds the file and fixes its length; its bytes are read,
  // not touched through the views, which costs several times more where
  // each first touch of a page is dear.
  const bool read = metadata::ForEachJournalLineRead(
      reader.HeldFile(), reader.Blocks(), kReadChunk,
      [&](const char* text, size_t length) {
        ++number;
        last_skipped = !ReplayLine(text, length, operands.get(), &fixed, callback, context);
        if (last_skipped) {
          SkipLine(number, "not a change");
          if (!after_hole) ++lost_changes_;
        }
        after_hole = false;
      },
      [&](uint64_t offset, uint64_t length, bool cuts_line) {
        SkipHole(offset, length);
        if (!(cuts_line && last_skipped)) ++lost_changes_;
        after_hole = true;
      });
  std::vector<uint8_t>().swap(line_bytes_);
  const int unlogged = skipped_lines_ + skipped_holes_ - logged_skips_;
  if (unlogged > 0) ErrorLog("journal %s: %d more lines or holes skipped", path_.c_str(), unlogged);
  if (!read) ErrorLog("journal %s: reading failed after line %d", path_.c_str(), number);
  return read;
}

bool CVexoActionSegment::ReplayLine(const char* text, size_t length, CVexoXML* operands, CJournalFixedLineReader* fixed,
                                    ActionReplayCallback callback, void* context) {
  // One buffer for every line: its room stays between lines, but not its
  // bytes (a line that stops decoding part-way must not end in the last one's).
  line_bytes_.clear();
  if (!CBase64().Base64Decode(text, length, line_bytes_) || line_bytes_.empty()) return false;
  if (!EndsAsWritten(line_bytes_)) return false;
  int fixed_code = 0;
  const MdClassDef* fixed_type = nullptr;
  void* fixed_record = nullptr;
  if (fixed->Read(std::string_view(reinterpret_cast<const char*>(line_bytes_.data()), line_bytes_.size()), &fixed_code,
                  &fixed_type, &fixed_record)) {
    if (callback != nullptr) callback(fixed_code, fixed_type, fixed_record, context);
    return true;
  }
  if (!document_->LoadBuffer(reinterpret_cast<char*>(line_bytes_.data()), static_cast<int>(line_bytes_.size()))) {
    return false;
  }
  const VexoXmlResult* loaded = document_->GetResult();
  if (loaded == nullptr || loaded->class_def != MdClassOf<DatActionIns>() || loaded->object == nullptr) return false;
  // The operand is loaded where it lies: a decoding algorithm may rewrite it
  // in place, and the next line's load drops the action anyway.
  auto* action = static_cast<DatActionIns*>(loaded->object);
  const int ins_code = action->ins_code;
  std::string& operand = action->operand;
  if (!operands->LoadBuffer(operand.data(), static_cast<int>(operand.size()))) return false;
  const VexoXmlResult* change = operands->GetResult();
  if (change == nullptr || change->object == nullptr) return false;
  if (callback != nullptr) callback(ins_code, change->class_def, change->object, context);
  return true;
}

void CVexoActionSegment::SkipLine(int number, const char* why) {
  ++skipped_lines_;
  if (logged_skips_ == kLoggedSkips) return;
  ++logged_skips_;
  ErrorLog("journal %s: line %d skipped: %s", path_.c_str(), number, why);
}

void CVexoActionSegment::SkipHole(uint64_t offset, uint64_t length) {
  ++skipped_holes_;
  if (logged_skips_ == kLoggedSkips) return;
  ++logged_skips_;
  ErrorLog("journal %s: %llu zero bytes at offset %llu skipped", path_.c_str(), static_cast<unsigned long long>(length),
           static_cast<unsigned long long>(offset));
}

void CVexoActionSegment::ErrorLog(const char* format, ...) {
  if (!log_skips_) return;
  CLogFactory* logs = root_ != nullptr ? root_->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log == nullptr) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  log->Printf("%s", text);
}

bool CVexoActionSegment::TrimFile() {
  if (IsLink(path_.c_str())) return false;
  CMapFileReader reader(kReaderBlock);
  if (reader.Open(path_.c_str(), true, 1, 0, UINT32_MAX) <= 0) return false;
  // The end of the last non-zero byte, found from the back.
  int64_t text_length = 0;
  const std::vector<MapBlock>& blocks = reader.Blocks();
  for (auto block = blocks.rbegin(); block != blocks.rend() && text_length == 0; ++block) {
    for (const char* at = block->end; at > block->begin; --at) {
      if (at[-1] != 0) {
        text_length = static_cast<int64_t>(block->file_offset) + (at - block->view_base);
        break;
      }
    }
  }
  const int64_t size =
      blocks.empty() ? 0
                     : static_cast<int64_t>(blocks.back().file_offset) + (blocks.back().end - blocks.back().view_base);
  if (text_length == size) {
    reader.Close();
    return true;
  }
  return reader.CloseTruncate(text_length);
}
