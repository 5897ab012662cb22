#pragma once
// One entry of the XML reader's element stack: an element that is open while
// the walk of a parse runs. Its names, values and text pieces are views into
// the parsed text, meaningful until the walk ends.

#include <cstdint>
#include <vector>

#include "base/lr/lr_token.h"
#include "md_model/md_def.h"

class CMdClass;

// An attribute of the element: the name and the quoted value.
struct XmlAttrPair {
  LRTextView name;
  LRTextView value;
};

// A piece of element text; a CDATA piece is the section's content only.
struct XmlTextPiece {
  LRTextView text;
  int32_t kind;  // 0 text (entity references still in it), 1 CDATA
};

// How many child elements have filled one field of the element's record.
struct XmlFieldCount {
  const MdFieldDef* field;
  int32_t count;
};

struct XmlParseNode {
  LRTextView xn_name{0, 0};
  CMdClass* xn_class = nullptr;          // type of the record the element holds, or null
  const MdFieldDef* xn_field = nullptr;  // field filled in the parent, null for the root
  void* xn_data = nullptr;               // the field's storage (the record for the root); null: ignored
  int32_t xn_index = 0;                  // element of an array or vector field
  std::vector<XmlAttrPair> xn_attrs;     // in document order
  std::vector<XmlTextPiece> xn_texts;    // in document order
  std::vector<XmlFieldCount> xn_counts;  // sorted by field address
};
