#pragma once
// The XML reader of records: the element operations that the token walk of
// the XML grammar calls. The root element names the record type, which is
// created with its `create`; child elements and attributes name fields and
// fill them. Unknown names, elements under a scalar field and nested types
// that cannot be found are ignored; values that do not convert become 0.
// Both text forms are read, mixed freely within one element.
//
// The element operations run while the text is parsed. The error log lines
// they give (unknown root, mismatched closing name) are held until the
// parse has succeeded; a text that does not parse logs none of them and
// leaves no record.

#include <string>
#include <string_view>
#include <vector>

#include "base/lr/lr_table_image.h"
#include "host/api/vexo_xml.h"
#include "host/xml/xml_grammar_actions.h"
#include "host/xml/xml_parse_node.h"

class CLogVexo;
class CMetaDataManager;

class CVexoXmlReader : public CXmlGrammarActions {
 public:
  // Finds record types in `manager` and logs unknown roots and mismatched
  // closing names to `error_log` (may be null); neither is owned.
  CVexoXmlReader(CMetaDataManager* manager, CLogVexo* error_log);
  CVexoXmlReader(const CVexoXmlReader&) = delete;
  CVexoXmlReader& operator=(const CVexoXmlReader&) = delete;

  // Finds record types in `manager` and logs to `error_log` from the next
  // parse on; the room kept from earlier parses stays.
  void Rebind(CMetaDataManager* manager, CLogVexo* error_log);

  // Parses `length` bytes of `text` with the XML grammar's `tables` and
  // fills `result` (which the caller has cleared): the declaration values,
  // the root name and type, and the new record, then writes the held log
  // lines. False when `tables` is null, the text does not parse or memory
  // runs out; a record made before the failure is then destroyed and
  // `result` cleared.
  bool ParseText(const LRTableImage* tables, const char* text, int length, VexoXmlResult* result);

  void SetDeclaration(XmlDeclField field, const char* value) override;
  void GoInElement() override {}
  void SetOpenName(LRTextView name) override;
  void SetAttriName(LRTextView name) override { pending_name_ = name; }
  void SetAtrriValue(LRTextView value) override;
  void AddEleTxt(LRTextView piece) override;
  void AddEleCData(LRTextView piece) override;
  void CheckCloseName(LRTextView name) override;
  void GoOutElement() override;
  void Pop() override;

 private:
  // An error log line held until the parse has succeeded.
  enum class HeldLog { kUnknownRoot, kMismatchMark };
  struct HeldLine {
    HeldLog kind;
    std::string name;
  };

  // A field found by name, remembered for the next element in the same
  // place: rows of a table repeat their names in the same order.
  struct FieldMemo {
    CMdClass* type = nullptr;
    std::string name;
    const MdFieldDef* field = nullptr;
  };

  // Clears the element stack, the pending attribute name, the held lines
  // and the remembered fields.
  void Reset();
  // Gives back the room of the element stack and the text buffers.
  void ReleaseRoom();
  // type->FindField of the name `name`, remembered in slot `slot` of `memos`.
  const MdFieldDef* FindFieldAt(std::vector<FieldMemo>* memos, size_t slot, CMdClass* type, LRTextView name);
  // Writes the held lines to the error log, in order.
  void WriteHeldLines();
  // Destroys the record of the result, if any, and clears the result.
  void DropRecord();
  // A fresh top node on the stack.
  XmlParseNode& Push();
  // The node for a child element `name` of `parent`.
  void OpenChild(XmlParseNode& parent, LRTextView name, XmlParseNode* child);
  // Storage of the record that `node` holds, or null.
  void* RecordOf(const XmlParseNode& node) const;
  // Applies the node's attributes to the record at `target`.
  void ApplyAttributes(void* target, const XmlParseNode& node);
  // The node's text pieces joined into text_, references resolved in text pieces.
  const std::string& GatherText(const XmlParseNode& node);
  // The bytes of `view` in the parsed text.
  std::string_view TextOf(LRTextView view) const { return LRViewText(text_base_, view); }
  // The view's text as a NUL-terminated name in name_.
  const char* NameOf(LRTextView view);

  CMetaDataManager* manager_;
  CLogVexo* error_log_;
  VexoXmlResult* result_ = nullptr;
  const char* text_base_ = nullptr;  // the text being parsed
  std::vector<XmlParseNode> stack_;  // entries [0, depth_) are open
  size_t depth_ = 0;
  LRTextView pending_name_{0, 0};
  std::vector<HeldLine> held_;
  std::vector<FieldMemo> child_fields_;      // by depth of the parent element
  std::vector<FieldMemo> attribute_fields_;  // by position of the attribute
  std::string name_;
  std::string text_;
};
