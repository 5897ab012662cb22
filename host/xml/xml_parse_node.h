#pragma once
// One entry of the XML reader's element stack: an element that is open while
// the token walk of a parse runs. Its tokens and text pieces point into the
// parser's token list and the parsed text, valid until the walk ends.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/lr_token.h"
#include "md_model/md_def.h"

class CMdClass;

// An attribute of the element: the name token and the quoted value token.
struct XmlAttrPair {
  const CLRToken* name;
  const CLRToken* value;
};

// A piece of element text; a CDATA piece is the section's content only.
struct XmlTextPiece {
  std::string_view text;
  int32_t kind;  // 0 text (entity references still in it), 1 CDATA
};

// How many child elements have filled one field of the element's record.
struct XmlFieldCount {
  const MdFieldDef* field;
  int32_t count;
};

struct XmlParseNode {
  const CLRToken* xn_name = nullptr;
  CMdClass* xn_class = nullptr;          // type of the record the element holds, or null
  const MdFieldDef* xn_field = nullptr;  // field filled in the parent, null for the root
  void* xn_data = nullptr;               // the field's storage (the record for the root); null: ignored
  int32_t xn_index = 0;                  // element of an array or vector field
  std::vector<XmlAttrPair> xn_attrs;     // in document order
  std::vector<XmlTextPiece> xn_texts;    // in document order
  std::vector<XmlFieldCount> xn_counts;  // sorted by field address
};
