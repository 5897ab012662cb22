#pragma once
// The one form every journal line of this program has: the declaration,
// then a DatActionIns in the attribute form whose operand holds the
// attribute form of one record: its single fields as attributes in field
// order, then each vector of values as one child element per value.
// This reader takes a decoded line of that form without the XML engine,
// filling the record through the same field setters the engine uses; a
// line it does not take whole is left to the engine, which reads any form
// (a record with elements, an encrypted or hand-edited line).

#include <string>
#include <string_view>
#include <vector>

class CMetaDataManager;
struct MdClassDef;
struct MdFieldDef;

class CJournalFixedLineReader {
 public:
  // Types are looked up by name among `types`' packages, as the engine
  // looks them up.
  explicit CJournalFixedLineReader(CMetaDataManager* types) : types_(types) {}
  ~CJournalFixedLineReader();
  CJournalFixedLineReader(const CJournalFixedLineReader&) = delete;
  CJournalFixedLineReader& operator=(const CJournalFixedLineReader&) = delete;

  // Reads one decoded line; true when it has the fixed form, with its
  // change in *ins_code, *type and *record (the reader's, valid until the
  // next Read). False for any other line, with nothing given out.
  bool Read(std::string_view line, int* ins_code, const MdClassDef** type, void** record);

  // A text written in place: its room only grows, so a value is written
  // into it without clearing it first or checking the room at each byte.
  class ValueText {
   public:
    // Room for `size` bytes at least; the text it held is dropped.
    char* Room(size_t size) {
      if (room_.size() < size) room_.resize(size);
      length_ = 0;
      return room_.data();
    }
    void SetLength(size_t length) { length_ = length; }
    std::string_view view() const { return {room_.data(), length_}; }

   private:
    std::string room_;
    size_t length_ = 0;
  };

 private:
  // The registered type named `name`, remembered from the last line.
  const MdClassDef* TypeNamed(std::string_view name);
  // Reads the operand at `text` (the rest of the line) where it stands
  // escaped, when it needs no unescaping: a record of attributes only whose
  // values hold none of the characters the writer escapes, then the line's
  // end. Its type, the record filled; null for any other operand, which
  // Read then unescapes (the record may be part filled).
  const MdClassDef* ReadEscapedRecord(std::string_view text);
  // An attribute field of a record and the marks before its value as they
  // stand escaped in the line: " ", its name, " = &quot;".
  struct EscapedAttribute {
    const MdFieldDef* field;
    std::string start;
  };
  // The attribute fields of `type` in order, made once for the last type.
  const std::vector<EscapedAttribute>& EscapedAttributesOf(const MdClassDef* type);
  // Fills a new record of `type` from the attributes at `text`, which must
  // end with the record's " />"; false when they are not its fields in order.
  bool ReadRecord(const MdClassDef* type, std::string_view text);
  // Fills the record's vectors of values from the child elements at `text`,
  // which must end with the record's closing tag.
  bool ReadChildren(const MdClassDef* type, std::string_view text);
  void DropRecord();
  // True when the line's own type is the registered DatActionIns, which
  // the engine requires too (looked up once).
  bool ActionTypeKnown();

  CMetaDataManager* types_;
  int action_type_known_ = -1;  // -1 not looked up yet
  ValueText operand_;           // the line's operand, unescaped
  ValueText value_;             // one attribute's value, unescaped
  std::string type_name_;
  const MdClassDef* type_ = nullptr;
  void* record_ = nullptr;
  const MdClassDef* record_type_ = nullptr;
  std::vector<EscapedAttribute> attributes_;
  const MdClassDef* attributes_type_ = nullptr;
};
