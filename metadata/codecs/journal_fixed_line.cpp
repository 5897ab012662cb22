#include "metadata/codecs/journal_fixed_line.h"

#include <new>

#include "host/api/metadata_manager.h"
#include "md/__dat_act_segment.h"
#include "md_model/md_field_text.h"
#include "md_model/xml_value_text.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
constexpr std::string_view kActionStart = "<DatActionIns t_action = \"";
constexpr std::string_view kInsCode = "\" ins_code = \"";
constexpr std::string_view kOperand = "\" operand = \"";
constexpr std::string_view kActionEnd = "\" />";
constexpr std::string_view kReferences[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"};

// A cursor over the line that only moves past what it expects.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool Skip(std::string_view expected) {
    if (!text_.starts_with(expected)) return false;
    text_.remove_prefix(expected.size());
    return true;
  }
  // The text up to the next `end` (not taken); false when there is none.
  bool Until(char end, std::string_view* taken) {
    const size_t at = text_.find(end);
    if (at == std::string_view::npos) return false;
    *taken = text_.substr(0, at);
    text_.remove_prefix(at);
    return true;
  }
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

// True for a value as the writer writes one and no reader could take
// otherwise: printable ASCII but the five characters the writer escapes,
// each '&' one of the five references, whole GBK characters, and line
// breaks where `breaks` allows them. Anything else is the engine's to read
// (the fuzzer found it refuses a raw '>' and a raw '\'' in a value).
bool PlainValue(std::string_view raw, bool breaks) {
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    if (byte >= 0x81 && byte <= 0xFE) {  // a GBK lead byte takes its trail byte
      const auto trail = i + 1 < raw.size() ? static_cast<unsigned char>(raw[i + 1]) : 0;
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
      ++i;
      continue;
    }
    if (byte == '\r' || byte == '\n') {
      if (!breaks) return false;
      continue;
    }
    if (byte < 0x20 || byte > 0x7E || byte == '<' || byte == '>' || byte == '\'' || byte == '"') return false;
    if (byte != '&') continue;
    bool known = false;
    for (std::string_view reference : kReferences) known = known || raw.substr(i).starts_with(reference);
    if (!known) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

CJournalFixedLineReader::~CJournalFixedLineReader() { DropRecord(); }

void CJournalFixedLineReader::DropRecord() {
  if (record_ != nullptr) record_type_->destroy(record_);
  record_ = nullptr;
  record_type_ = nullptr;
}

const MdClassDef* CJournalFixedLineReader::TypeNamed(std::string_view name) {
  if (type_ != nullptr && name == type_name_) return type_;
  type_name_.assign(name);
  CMdClass* found = types_ != nullptr ? MdFindClassInPackages(types_, type_name_.c_str()) : nullptr;
  type_ = found != nullptr ? found->GetDef() : nullptr;
  return type_;
}

bool CJournalFixedLineReader::ActionTypeKnown() {
  if (action_type_known_ < 0) {
    CMdClass* found = types_ != nullptr ? MdFindClassInPackages(types_, "DatActionIns") : nullptr;
    action_type_known_ = found != nullptr && found->GetDef() == MdClassOf<DatActionIns>() ? 1 : 0;
  }
  return action_type_known_ == 1;
}

bool CJournalFixedLineReader::Read(std::string_view line, int* ins_code, const MdClassDef** type, void** record) {
  DropRecord();
  if (!ActionTypeKnown()) return false;
  Cursor outer(line);
  std::string_view when, code, operand;
  if (!outer.Skip(kDeclaration) || !outer.Skip(kActionStart) || !outer.Until('"', &when) || !outer.Skip(kInsCode) ||
      !outer.Until('"', &code) || !outer.Skip(kOperand) || !outer.Until('"', &operand) || !outer.Skip(kActionEnd)) {
    return false;
  }
  if (!PlainValue(when, false) || !AllDigits(code) || !PlainValue(operand, true)) return false;
  if (!outer.rest().empty() && outer.rest() != "\r\n") return false;

  operand_.clear();
  XmlAppendUnescaped(&operand_, operand);
  Cursor inner(operand_);
  std::string_view name;
  if (!inner.Skip(kDeclaration) || !inner.Skip("<") || !inner.Until(' ', &name)) return false;
  const MdClassDef* found = TypeNamed(name);
  if (found == nullptr || found->create == nullptr || found->destroy == nullptr) return false;
  if (!ReadRecord(found, inner.rest())) return false;
  *ins_code = XmlParseInteger(code);
  *type = found;
  *record = record_;
  return true;
}

bool CJournalFixedLineReader::ReadRecord(const MdClassDef* type, std::string_view text) {
  record_ = type->create();
  if (record_ == nullptr) return false;
  record_type_ = type;
  Cursor cursor(text);
  try {
    for (int32_t i = 0; i < type->field_count; ++i) {
      const MdFieldDef& field = type->fields[i];
      if (!MdIsAttributeField(field)) continue;
      std::string_view raw;
      if (!cursor.Skip(" ") || !cursor.Skip(field.name) || !cursor.Skip(" = \"") || !cursor.Until('"', &raw) ||
          !cursor.Skip("\"") || !PlainValue(raw, false)) {
        DropRecord();
        return false;
      }
      value_.clear();
      XmlAppendUnescaped(&value_, raw);
      MdSetAttributeText(field, record_, value_);
    }
  } catch (const std::bad_alloc&) {
    DropRecord();
    return false;
  }
  if (cursor.rest() == " />\r\n") return true;
  DropRecord();
  return false;
}
