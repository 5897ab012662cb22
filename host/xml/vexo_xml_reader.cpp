/*
 * Builds a record from XML text while the grammar runs over it. ParseText starts the run with this
 * reader as its receiver: an opening name pushes a node and binds it to a field, attributes and
 * text pieces collect on the top node, and leaving the element converts them into the bound
 * storage. Nodes hold offsets into the text, which must therefore stay in place until the parse
 * ends. The helpers share the scratch strings `name_` and `text_`, whose content lasts only until
 * their next use.
 */
#include "host/xml/vexo_xml_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

#include "base/text/fixed_field.h"
#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "host/xml/xml_grammar.h"
#include "host/xml/xml_scanner.h"
#include "md_model/md_field_text.h"
#include "md_model/md_walk.h"
#include "md_model/xml_value_text.h"

namespace {

constexpr const char* kErrorTag = "xml_error";
// The room a parse leaves for the next one is kept after texts up to this
// size; a larger text gives it back, so that one big document does not pin
// its buffers.
constexpr int kKeptRoomTextBytes = 64 << 10;

// The counter of `field` among the node's child counts, inserted at 0.
XmlFieldCount& CountOf(XmlParseNode& node, const MdFieldDef* field) {
  // The counts are sorted by field address, so the search finds either the entry or the place that
  // keeps the order. The returned reference holds only until the next insertion.
  auto at = std::lower_bound(node.xn_counts.begin(), node.xn_counts.end(), field,
                             [](const XmlFieldCount& entry, const MdFieldDef* f) { return entry.field < f; });
  if (at == node.xn_counts.end() || at->field != field) at = node.xn_counts.insert(at, XmlFieldCount{field, 0});
  return *at;
}

}  // namespace

CVexoXmlReader::CVexoXmlReader(CMetaDataManager* manager, CLogVexo* error_log)
    : manager_(manager), error_log_(error_log) {}

void CVexoXmlReader::Rebind(CMetaDataManager* manager, CLogVexo* error_log) {
  manager_ = manager;
  error_log_ = error_log;
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
void CVexoXmlReader::ReleaseRoom() {
  std::vector<XmlParseNode>().swap(stack_);
  std::vector<HeldLine>().swap(held_);
  std::vector<FieldMemo>().swap(child_fields_);
  std::vector<FieldMemo>().swap(attribute_fields_);
  std::string().swap(name_);
  std::string().swap(text_);
}

// The stack's nodes stay beyond `depth_`, so that Push can reuse them and the room of their
// vectors.
void CVexoXmlReader::Reset() {
  depth_ = 0;
  pending_name_ = LRTextView{0, 0};
  held_.clear();
  // A package may be unloaded between two parses: no type is remembered.
  child_fields_.clear();
  attribute_fields_.clear();
}

// Remembers the last lookup for each slot: children use their depth, attributes their position. A
// list of 100 equal elements with attributes in the same order thus searches once for each
// position. A name without a field is remembered too, as null.
const MdFieldDef* CVexoXmlReader::FindFieldAt(std::vector<FieldMemo>* memos, size_t slot, CMdClass* type,
                                              LRTextView name) {
  if (slot >= memos->size()) memos->resize(slot + 1);
  FieldMemo& memo = (*memos)[slot];
  const std::string_view text = TextOf(name);
  if (memo.type == type && memo.name == text) return memo.field;
  memo.field = type->FindField(NameOf(name));
  memo.type = type;
  memo.name.assign(text);
  return memo.field;
}

// Null tables, null text or an empty length answer false before `result` is touched. After that, a
// failed parse leaves the result zeroed.
bool CVexoXmlReader::ParseText(const LRTableImage* tables, const char* text, int length, VexoXmlResult* result) {
  Reset();
  if (tables == nullptr || text == nullptr || length <= 0) return false;
  result_ = result;
  text_base_ = text;
  bool ok = false;
  try {
    ok = XmlParseRun(tables, XmlScan, text, length, this, false);
    // Log lines wait until the parse has succeeded, so a text that fails writes none of them.
    if (ok) WriteHeldLines();
  } catch (const std::bad_alloc&) {
    // An allocation failure in the run, including the one OpenChild throws, ends as an ordinary
    // failed parse.
    ok = false;
  }
  // Needs `result_`, so it must come before the pointer is cleared below.
  if (!ok) DropRecord();
  Reset();
  // A text of exactly 65536 bytes still keeps the room; one byte more releases it.
  if (length > kKeptRoomTextBytes) ReleaseRoom();
  result_ = nullptr;
  text_base_ = nullptr;
  return ok;
}

void CVexoXmlReader::WriteHeldLines() {
  if (error_log_ == nullptr) return;
  for (const HeldLine& line : held_) {
    if (line.kind == HeldLog::kUnknownRoot) {
      error_log_->PrintfTagged(kErrorTag, "can't find root element %s", line.name.c_str());
    } else {
      error_log_->PrintfTagged(kErrorTag, "mismatch mark: %s", line.name.c_str());
    }
  }
}

// Destroys the record and zeroes the whole result, including the declaration fields and the root
// name.
void CVexoXmlReader::DropRecord() {
  if (result_ == nullptr) return;
  const MdClassDef* def = result_->class_object != nullptr ? result_->class_object->GetDef() : result_->class_def;
  if (result_->object != nullptr && def != nullptr && def->destroy != nullptr) def->destroy(result_->object);
  std::memset(result_, 0, sizeof(*result_));
}

// The lookups take a terminated string, which a view into the text is not. The pointer is good
// until the next call.
const char* CVexoXmlReader::NameOf(LRTextView view) {
  name_.assign(TextOf(view));
  return name_.c_str();
}

void CVexoXmlReader::SetDeclaration(XmlDeclField field, const char* value) {
  if (result_ == nullptr || value == nullptr) return;
  switch (field) {
    case XML_DECL_VERSION: base::CopyToField(result_->version, value); break;
    case XML_DECL_ENCODING: base::CopyToField(result_->encoding, value); break;
    case XML_DECL_STANDALONE: base::CopyToField(result_->standalone, value); break;
  }
}

XmlParseNode& CVexoXmlReader::Push() {
  // Growing the stack can move its nodes, so references to nodes taken before Push must not be
  // used after it.
  if (depth_ == stack_.size()) stack_.emplace_back();
  XmlParseNode& node = stack_[depth_++];
  node.xn_name = LRTextView{0, 0};
  node.xn_class = nullptr;
  node.xn_field = nullptr;
  node.xn_data = nullptr;
  node.xn_index = 0;
  node.xn_attrs.clear();
  node.xn_texts.clear();
  node.xn_counts.clear();
  return node;
}

// The root node has no field, and its data is the record itself. For a vector, `xn_data` is the
// vector and the element is looked up on each call, so an address can't go stale when the vector
// grows. In a fixed array with 8-byte elements, index 3 gives byte offset 24; the clamp keeps the
// index within the array.
void* CVexoXmlReader::RecordOf(const XmlParseNode& node) const {
  const MdFieldDef* field = node.xn_field;
  if (node.xn_data == nullptr || field == nullptr) return node.xn_data;
  if (MdIsVector(*field)) return field->vec_at != nullptr ? field->vec_at(node.xn_data, node.xn_index) : nullptr;
  const int32_t index = std::clamp(node.xn_index, 0, std::max(field->count - 1, 0));
  return static_cast<char*>(node.xn_data) + static_cast<ptrdiff_t>(field->elem_size) * index;
}

void CVexoXmlReader::SetOpenName(LRTextView name) {
  if (depth_ > 0) {
    Push();
    // Both nodes are fetched after Push: the parent is now at `depth_ - 2`, the new child at
    // `depth_ - 1`.
    OpenChild(stack_[depth_ - 2], name, &stack_[depth_ - 1]);
    return;
  }
  CMdClass* type = manager_ != nullptr ? MdFindClassInPackages(manager_, NameOf(name)) : nullptr;
  XmlParseNode& root = Push();
  root.xn_name = name;
  if (result_ == nullptr) return;
  base::CopyToField(result_->root_name, TextOf(name));
  // The node stays without a class, so its children bind to nothing, but the rest of the text is
  // still parsed.
  if (type == nullptr) {
    if (error_log_ != nullptr) held_.push_back(HeldLine{HeldLog::kUnknownRoot, std::string(TextOf(name))});
    return;
  }
  result_->class_object = type;
  result_->class_def = type->GetDef();
  if (result_->class_def != nullptr && result_->class_def->create != nullptr) {
    result_->object = result_->class_def->create();
  }
  root.xn_class = type;
  root.xn_data = result_->object;
}

// Each early return leaves the child on the stack with only its name, so closing names and pops
// still match while its content is ignored.
void CVexoXmlReader::OpenChild(XmlParseNode& parent, LRTextView name, XmlParseNode* child) {
  child->xn_name = name;
  if (parent.xn_class == nullptr || parent.xn_data == nullptr) return;
  const MdFieldDef* field = FindFieldAt(&child_fields_, depth_, parent.xn_class, name);
  if (field == nullptr) return;
  void* record = RecordOf(parent);
  if (record == nullptr) return;
  void* storage = static_cast<char*>(record) + field->offset;
  // The count belongs to the parent node, so each parent element starts at 0. In a fixed array of
  // 3, the first three elements get indexes 0, 1 and 2, and a fourth gets 2 again.
  XmlFieldCount& seen = CountOf(parent, field);
  int32_t index = 0;
  if (MdIsVector(*field) && field->type != MD_CHAR) {
    if (field->vec_append == nullptr || field->vec_size == nullptr) return;
    if (!field->vec_append(storage)) throw std::bad_alloc();  // the load fails: no element is dropped
    // The appended element is the last one: a vector that had 2 elements now has 3, and the index
    // is 2.
    index = field->vec_size(storage) - 1;
    ++seen.count;
  } else if (!MdIsText(*field)) {
    // Surplus elements of a fixed array overwrite its last element.
    index = seen.count < field->count ? seen.count++ : std::max(field->count - 1, 0);
  }
  // A text (char vector or fixed char array) is one value: every element
  // naming it fills it from its first byte.
  if (field->type == MD_CLASS) {
    child->xn_class = manager_ != nullptr ? manager_->FindNestedClass(parent.xn_class, *field, nullptr) : nullptr;
  }
  child->xn_field = field;
  // Set only after all the steps above have worked; GoOutElement takes null data as a sign to skip
  // the element.
  child->xn_data = storage;
  child->xn_index = index;
}

void CVexoXmlReader::SetAtrriValue(LRTextView value) {
  if (depth_ == 0) return;
  // Pairs the value with the name kept just before it. The view still has its quotes, which
  // ApplyAttributes removes.
  stack_[depth_ - 1].xn_attrs.push_back(XmlAttrPair{pending_name_, value});
}

void CVexoXmlReader::AddEleTxt(LRTextView piece) {
  if (depth_ == 0) return;
  // Kind 0 marks text whose escapes GatherText resolves; the kind 1 of a CDATA section is copied
  // as it is.
  stack_[depth_ - 1].xn_texts.push_back(XmlTextPiece{piece, 0});
}

void CVexoXmlReader::AddEleCData(LRTextView piece) {
  if (depth_ == 0) return;
  // Only the section's content: "<![CDATA[" and "]]>" go.
  const LRTextView content = piece.length >= 12 ? LRTextView{piece.offset + 9, piece.length - 12} : LRTextView{0, 0};
  // The opening mark takes 9 bytes and the closing one 3. For "<![CDATA[ab]]>", 14 bytes long, the
  // view starts 9 further on and has length 2.
  stack_[depth_ - 1].xn_texts.push_back(XmlTextPiece{content, 1});
}

// A wrong closing name does not fail the load: the element closes anyway, and the held line gives
// its opening name.
void CVexoXmlReader::CheckCloseName(LRTextView name) {
  if (depth_ == 0) return;
  const XmlParseNode& node = stack_[depth_ - 1];
  if (TextOf(name) == TextOf(node.xn_name) || error_log_ == nullptr) return;
  held_.push_back(HeldLine{HeldLog::kMismatchMark, std::string(TextOf(node.xn_name))});
}

void CVexoXmlReader::Pop() {
  if (depth_ > 0) --depth_;
}

// Works on the top node, so it must run before that node is popped. Text directly inside a class
// element is ignored; its attributes are applied here, and its child elements were stored when
// they closed.
void CVexoXmlReader::GoOutElement() {
  if (depth_ == 0) return;
  const XmlParseNode& node = stack_[depth_ - 1];
  if (node.xn_data == nullptr) return;
  const MdFieldDef* field = node.xn_field;
  if (field == nullptr || field->type == MD_CLASS) {
    void* target = RecordOf(node);
    if (target != nullptr && node.xn_class != nullptr) ApplyAttributes(target, node);
  } else if (field->type != MD_CHAR) {
    void* target = RecordOf(node);
    // An element without text still sets the field, from an empty string. A character field is
    // different: without text pieces it keeps its value.
    if (target != nullptr) MdSetFieldText(*field, target, GatherText(node));
  } else if (!node.xn_texts.empty()) {
    // For a char vector the vector itself is filled, not one of its elements.
    void* storage = MdIsVector(*field) ? node.xn_data : RecordOf(node);
    if (storage != nullptr) MdSetCharText(*field, storage, GatherText(node));
  }
}

// Joins the pieces in document order: "a &amp; " followed by a CDATA section holding "<b>" gives
// "a & <b>". The result is `text_`, overwritten by the next call and by ApplyAttributes.
const std::string& CVexoXmlReader::GatherText(const XmlParseNode& node) {
  text_.clear();
  for (const XmlTextPiece& piece : node.xn_texts) {
    if (piece.kind == 1) {
      text_.append(TextOf(piece.text));
    } else {
      XmlAppendUnescaped(&text_, TextOf(piece.text));
    }
  }
  return text_;
}

void CVexoXmlReader::ApplyAttributes(void* target, const XmlParseNode& node) {
  for (size_t i = 0; i < node.xn_attrs.size(); ++i) {
    const XmlAttrPair& pair = node.xn_attrs[i];
    const MdFieldDef* field = FindFieldAt(&attribute_fields_, i, node.xn_class, pair.name);
    // Unknown names, and fields that are not written as attributes, are passed over without a log
    // line.
    if (field == nullptr || !MdIsAttributeField(*field)) continue;
    std::string_view quoted = TextOf(pair.value);
    text_.clear();
    // Drops the quotes at both ends: a 4-byte view "12" yields the two characters between them,
    // and a pair of quotes alone yields an empty text.
    if (quoted.size() >= 2) XmlAppendUnescaped(&text_, quoted.substr(1, quoted.size() - 2));
    MdSetAttributeText(*field, target, text_);
  }
}
