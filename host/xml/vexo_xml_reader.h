#pragma once
// The XML reader of records: the element operations that the token walk of
// the XML grammar calls. The root element names the record type, which is
// created with its `create`; child elements and attributes name fields and
// fill them. Unknown names, elements under a scalar field and nested types
// that cannot be found are ignored; values that do not convert become 0.
// Both text forms are read, mixed freely within one element.

#include <string>
#include <vector>

#include "base/lr_table_image.h"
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

  // Parses `length` bytes of `text` with the XML grammar's `tables` and
  // fills `result` (which the caller has cleared): the declaration values,
  // the root name and type, and the new record. False when `tables` is null
  // or the text does not parse; no record is made then. A record made before
  // a std::bad_alloc thrown out of here stays in `result` for the caller to
  // free.
  bool ParseText(const LRTableImage* tables, const char* text, int length, VexoXmlResult* result);

  void SetDeclaration(XmlDeclField field, const char* value) override;
  void GoInElement() override {}
  void SetOpenName(const CLRToken* name) override;
  void SetAttriName(const CLRToken* name) override { pending_name_ = name; }
  void SetAtrriValue(const CLRToken* value) override;
  void AddEleTxt(const CLRToken* piece) override;
  void AddEleCData(const CLRToken* piece) override;
  void CheckCloseName(const CLRToken* name) override;
  void GoOutElement() override;
  void Pop() override;

 private:
  // Clears the element stack and the pending attribute name.
  void Reset();
  // A fresh top node on the stack.
  XmlParseNode& Push();
  // The node for a child element `name` of `parent`.
  void OpenChild(XmlParseNode& parent, const CLRToken* name, XmlParseNode* child);
  // Storage of the record that `node` holds, or null.
  void* RecordOf(const XmlParseNode& node) const;
  // Applies the node's attributes to the record at `target`.
  void ApplyAttributes(void* target, const XmlParseNode& node);
  // The node's text pieces joined into text_, references resolved in text pieces.
  const std::string& GatherText(const XmlParseNode& node);
  // Stores `text` in the char field `field` whose storage is `storage`.
  static void SetCharText(const MdFieldDef& field, void* storage, std::string_view text);
  // Stores the value of `text` in the non-char scalar at `target`.
  static void SetFieldText(const MdFieldDef& field, void* target, std::string_view text);
  // The token's text as a NUL-terminated name in name_.
  const char* NameOf(const CLRToken* token);

  CMetaDataManager* manager_;
  CLogVexo* error_log_;
  VexoXmlResult* result_ = nullptr;
  std::vector<XmlParseNode> stack_;  // entries [0, depth_) are open
  size_t depth_ = 0;
  const CLRToken* pending_name_ = nullptr;
  std::string name_;
  std::string text_;
};
