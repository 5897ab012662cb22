// The actions of the JSON grammar's codes: they build the record of a load
// level by level on the frame stack.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/lr_token.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/json_value_store.h"
#include "metadata/codecs/md_json_codec.h"

void CMdJsonCodec::RootOpen() {
  JsonBuildFrame root;
  root.md_class = FindType(type_name_);
  if (root.md_class != nullptr) root.address = static_cast<char*>(root.md_class->GetDef()->create());
  // A type that cannot be created reads nothing, as an unknown one.
  if (root.address == nullptr) root.md_class = nullptr;
  frames_.push_back(std::move(root));
}

void CMdJsonCodec::RootClose() {
  if (frames_.empty()) return;
  const JsonBuildFrame& root = frames_.back();
  result_.object = root.address;
  result_.md_class = root.md_class;
  frames_.pop_back();
}

char* CMdJsonCodec::ElementOf(const JsonBuildFrame& frame) {
  if (frame.address == nullptr || frame.field == nullptr) return frame.address;
  if (MdIsVector(*frame.field)) return static_cast<char*>(frame.field->vec_at(frame.address, frame.index));
  const int last = std::max(frame.field->count - 1, 0);
  return frame.address + static_cast<ptrdiff_t>(std::min(frame.index, last)) * frame.field->elem_size;
}

void CMdJsonCodec::FieldOpen(std::string_view quoted_name) {
  JsonBuildFrame frame;
  frame.name = quoted_name;
  const JsonBuildFrame* owner = frames_.empty() ? nullptr : &frames_.back();
  char* element = owner != nullptr && owner->md_class != nullptr ? ElementOf(*owner) : nullptr;
  // A field name longer than any a record has matches none.
  char name[256];
  if (element != nullptr && quoted_name.size() < sizeof(name) + 2) {
    const std::string_view inner = quoted_name.size() >= 2 ? quoted_name.substr(1, quoted_name.size() - 2) : "";
    std::memcpy(name, inner.data(), inner.size());
    name[inner.size()] = '\0';
    frame.field = owner->md_class->FindField(name);
  }
  if (frame.field != nullptr) {
    frame.address = element + frame.field->offset;
    if (frame.field->type == MD_CLASS)
      frame.md_class = manager_->FindNestedClass(owner->md_class, *frame.field, nullptr);
    if (frame.md_class != nullptr && MdIsVector(*frame.field)) frame.field->vec_append(frame.address);
  }
  if (!spare_values_.empty()) {
    frame.values = std::move(spare_values_.back());
    spare_values_.pop_back();
  }
  frames_.push_back(std::move(frame));
}

void CMdJsonCodec::FieldClose() {
  if (frames_.empty()) return;
  JsonBuildFrame& frame = frames_.back();
  if (frame.field != nullptr) metadata::StoreJsonValues(*frame.field, frame.address, frame.values);
  // The value list keeps its room for a later field.
  frame.values.clear();
  spare_values_.push_back(std::move(frame.values));
  frames_.pop_back();
}

void CMdJsonCodec::NextArrayUnit() {
  if (frames_.empty()) return;
  JsonBuildFrame& frame = frames_.back();
  if (frame.field != nullptr && frame.md_class != nullptr && frame.address != nullptr) {
    if (MdIsVector(*frame.field)) {
      frame.field->vec_append(frame.address);
    } else if (frame.index >= frame.field->count) {
      return;
    }
  }
  ++frame.index;
}

void CMdJsonCodec::EmptyArray() {
  if (frames_.empty()) return;
  const JsonBuildFrame& frame = frames_.back();
  // The element the field's opening appended for its first object.
  if (frame.field == nullptr || frame.md_class == nullptr || frame.address == nullptr) return;
  if (!MdIsVector(*frame.field) || frame.index != 0) return;
  const int32_t size = frame.field->vec_size(frame.address);
  if (size > 0) frame.field->vec_resize(frame.address, static_cast<uint32_t>(size - 1));
}

void CMdJsonCodec::AddJString(std::string_view quoted) {
  if (frames_.empty()) return;
  JsonValue value;
  value.kind = JsonValue::kString;
  value.token = quoted;
  frames_.back().values.push_back(value);
}

void CMdJsonCodec::AddJInt(const char* literal) {
  if (frames_.empty()) return;
  JsonValue value;
  value.kind = JsonValue::kNumber;
  value.int_value = std::atoi(literal);
  frames_.back().values.push_back(value);
}

void CMdJsonCodec::AddJDouble(const char* literal) {
  if (frames_.empty()) return;
  JsonValue value;
  value.kind = JsonValue::kNumber;
  value.is_double = true;
  value.double_value = std::atof(literal);
  frames_.back().values.push_back(value);
}

void CMdJsonCodec::AddJTrue() {
  if (frames_.empty()) return;
  JsonValue value;
  value.kind = JsonValue::kBool;
  value.flag = true;
  frames_.back().values.push_back(value);
}

void CMdJsonCodec::AddJFalse() {
  if (frames_.empty()) return;
  JsonValue value;
  value.kind = JsonValue::kBool;
  frames_.back().values.push_back(value);
}

void CMdJsonCodec::AddJNull() {
  if (frames_.empty()) return;
  frames_.back().values.push_back(JsonValue{});
}
