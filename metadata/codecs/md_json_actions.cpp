// The actions of the JSON grammar's codes: they build the record of a load
// level by level on the frame stack.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/lr/lr_token.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/json_value_store.h"
#include "metadata/codecs/md_json_codec.h"

// The slot may be one that an earlier field closed, still holding its pointers and views, so each
// member is reset by hand; a member added to JsonBuildFrame needs its reset here too. The returned
// reference holds only until the next PushFrame, which may move the frames.
JsonBuildFrame& CMdJsonCodec::PushFrame() {
  if (open_frames_ == frames_.size()) frames_.emplace_back();
  JsonBuildFrame& frame = frames_[open_frames_];
  frame.name = {};
  frame.md_class = nullptr;
  frame.field = nullptr;
  frame.address = nullptr;
  frame.index = 0;
  frame.fields_opened = 0;
  frame.values.clear();
  ++open_frames_;
  return frame;
}

// Opens the bottom frame with a newly created record. Class and address are either both set or
// both null, which lets later code test one and use the other. With both null the remaining
// actions still open and close frames in step but store nothing, so the text can parse and give a
// null result.
void CMdJsonCodec::RootOpen() {
  CMdClass* md_class = FindType(type_name_);
  char* address = md_class != nullptr ? static_cast<char*>(md_class->GetDef()->create()) : nullptr;
  // A type that cannot be created reads nothing, as an unknown one.
  if (address == nullptr) md_class = nullptr;
  JsonBuildFrame& root = PushFrame();
  root.md_class = md_class;
  root.address = address;
}

void CMdJsonCodec::RootClose() {
  const JsonBuildFrame* root = TopFrame();
  if (root == nullptr) return;
  // Ownership of the record passes from the frame to `result_` here; DropPartialLoad relies on the
  // pop below to tell which of the two holds it.
  result_.object = root->address;
  result_.md_class = root->md_class;
  PopFrame();
}

char* CMdJsonCodec::ElementOf(const JsonBuildFrame& frame) {
  // The root frame has no field: its address is the record itself.
  if (frame.address == nullptr || frame.field == nullptr) return frame.address;
  // Asked anew on each call, since an append may move the vector's elements.
  if (MdIsVector(*frame.field)) return static_cast<char*>(frame.field->vec_at(frame.address, frame.index));
  // NextArrayUnit lets the index reach `count`, one past the end; the clamp sends such surplus
  // objects to the last element.
  const int last = std::max(frame.field->count - 1, 0);
  return frame.address + static_cast<ptrdiff_t>(std::min(frame.index, last)) * frame.field->elem_size;
}

const MdFieldDef* CMdJsonCodec::FindFieldNamed(size_t depth, int ordinal, CMdClass* md_class,
                                               std::string_view quoted_name) {
  // A field name longer than any a record has matches none.
  char name[256];
  if (quoted_name.size() >= sizeof(name) + 2) return nullptr;
  // Elements of one type name their fields in the same order: a lookup is
  // remembered by its place, and the lookup is a function of type and name.
  constexpr int kRememberedPlaces = 256;
  // The memo is only a shortcut: another class or name in the same place fails the comparison
  // below and is looked up afresh, then takes the place over. Places from 256 on are looked up
  // each time.
  JsonFieldMemo* memo = nullptr;
  if (ordinal < kRememberedPlaces) {
    if (field_memos_.size() <= depth) field_memos_.resize(depth + 1);
    std::vector<JsonFieldMemo>& places = field_memos_[depth];
    if (places.size() <= static_cast<size_t>(ordinal)) places.resize(static_cast<size_t>(ordinal) + 1);
    memo = &places[static_cast<size_t>(ordinal)];
    if (memo->md_class == md_class && memo->quoted_name == quoted_name) return memo->field;
  }
  const std::string_view inner = quoted_name.size() >= 2 ? quoted_name.substr(1, quoted_name.size() - 2) : "";
  std::memcpy(name, inner.data(), inner.size());
  name[inner.size()] = '\0';
  const MdFieldDef* field = md_class->FindField(name);
  if (memo != nullptr) {
    // Copied, not kept as a view, because memos outlive the parsed text.
    memo->quoted_name.assign(quoted_name);
    memo->md_class = md_class;
    memo->field = field;
  }
  return field;
}

void CMdJsonCodec::FieldOpen(std::string_view quoted_name) {
  JsonBuildFrame* owner = TopFrame();
  CMdClass* owner_class = owner != nullptr ? owner->md_class : nullptr;
  char* element = owner_class != nullptr ? ElementOf(*owner) : nullptr;
  const MdFieldDef* field = nullptr;
  // The number of open frames serves as the depth, taken before this field's own frame is pushed;
  // fields of the root record thus use depth 1.
  if (element != nullptr) field = FindFieldNamed(open_frames_, owner->fields_opened, owner_class, quoted_name);
  if (owner != nullptr) ++owner->fields_opened;
  CMdClass* md_class = nullptr;
  char* address = nullptr;
  if (field != nullptr) {
    // Stays valid while the new frame is open: NextArrayUnit works on the top frame only, so the
    // owner gains no element until this frame closes.
    address = element + field->offset;
    // A non-null class marks a record field for the other actions; scalar fields keep it null.
    if (field->type == MD_CLASS) md_class = manager_->FindNestedClass(owner_class, *field, nullptr);
  }
  // The owner's pointer ends here: opening a frame may move the frames.
  JsonBuildFrame& frame = PushFrame();
  frame.name = quoted_name;
  frame.field = field;
  frame.address = address;
  frame.md_class = md_class;
  // The first element is added before the value is seen, so that the first object's fields have a
  // place to go. For two objects, this adds element 0 and the comma adds element 1; EmptyArray
  // takes the early element back for "[]".
  if (md_class != nullptr && MdIsVector(*field)) field->vec_append(address);
}

void CMdJsonCodec::FieldClose() {
  JsonBuildFrame* frame = TopFrame();
  if (frame == nullptr) return;
  // Values wait until the field closes, so a single scalar and a whole array are stored by the
  // same call.
  if (frame->field != nullptr) metadata::StoreJsonValues(*frame->field, frame->address, frame->values);
  PopFrame();
}

void CMdJsonCodec::NextArrayUnit() {
  JsonBuildFrame* frame = TopFrame();
  if (frame == nullptr) return;
  // Places are counted from 0 again, so the next object's fields meet the memos of the one before.
  frame->fields_opened = 0;
  if (frame->field != nullptr && frame->md_class != nullptr && frame->address != nullptr) {
    if (MdIsVector(*frame->field)) {
      frame->field->vec_append(frame->address);
    } else if (frame->index >= frame->field->count) {
      return;
    }
  }
  ++frame->index;
}

void CMdJsonCodec::EmptyArray() {
  const JsonBuildFrame* frame = TopFrame();
  // The element the field's opening appended for its first object.
  if (frame == nullptr || frame->field == nullptr || frame->md_class == nullptr || frame->address == nullptr) return;
  if (!MdIsVector(*frame->field) || frame->index != 0) return;
  const int32_t size = frame->field->vec_size(frame->address);
  if (size > 0) frame->field->vec_resize(frame->address, static_cast<uint32_t>(size - 1));
}

void CMdJsonCodec::AddJString(std::string_view quoted) {
  if (open_frames_ == 0) return;
  JsonValue value;
  value.kind = JsonValue::kString;
  value.token = quoted;
  // The innermost frame belongs to the field whose value is being read, so the value joins that
  // field's list.
  frames_[open_frames_ - 1].values.push_back(value);
}

namespace {

// std::atoi of an integer token (an optional sign and digits) without
// copying it: strtol's value, stopped at the limits of long, then taken as
// an int32 (modulo 2^32), as the C library does.
int32_t AtoiOfLiteral(std::string_view literal) {
  size_t i = 0;
  bool negative = false;
  if (i < literal.size() && (literal[i] == '+' || literal[i] == '-')) negative = literal[i++] == '-';
  // The size of the most negative long, one more than the positive limit, so one bound serves both
  // signs.
  constexpr uint64_t kMaxMagnitude = static_cast<uint64_t>(std::numeric_limits<long>::max()) + 1;
  uint64_t magnitude = 0;
  for (; i < literal.size() && literal[i] >= '0' && literal[i] <= '9'; ++i) {
    // Checked before multiplying, so that `magnitude * 10` plus a digit cannot wrap around.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) {
      magnitude = std::numeric_limits<uint64_t>::max();
      break;  // out of range whatever follows
    }
    magnitude = magnitude * 10 + static_cast<uint64_t>(literal[i] - '0');
    if (magnitude > kMaxMagnitude) break;
  }
  long value = 0;
  if (negative) {
    value = magnitude >= kMaxMagnitude ? std::numeric_limits<long>::min() : -static_cast<long>(magnitude);
  } else {
    value = magnitude >= kMaxMagnitude ? std::numeric_limits<long>::max() : static_cast<long>(magnitude);
  }
  // Where long has 64 bits, 4294967297 becomes 1, and a literal above the long range stops at its
  // maximum and becomes -1.
  return static_cast<int32_t>(value);
}

}  // namespace

void CMdJsonCodec::AddJInt(std::string_view literal) {
  if (open_frames_ == 0) return;
  JsonValue value;
  value.kind = JsonValue::kNumber;
  value.int_value = AtoiOfLiteral(literal);
  frames_[open_frames_ - 1].values.push_back(value);
}

void CMdJsonCodec::AddJDouble(const char* literal) {
  if (open_frames_ == 0) return;
  JsonValue value;
  value.kind = JsonValue::kNumber;
  value.is_double = true;
  // The literal comes without a length: atof stops at the first byte that cannot continue the
  // number.
  value.double_value = std::atof(literal);
  frames_[open_frames_ - 1].values.push_back(value);
}

void CMdJsonCodec::AddJTrue() {
  if (open_frames_ == 0) return;
  JsonValue value;
  value.kind = JsonValue::kBool;
  value.flag = true;
  frames_[open_frames_ - 1].values.push_back(value);
}

void CMdJsonCodec::AddJFalse() {
  if (open_frames_ == 0) return;
  JsonValue value;
  value.kind = JsonValue::kBool;
  frames_[open_frames_ - 1].values.push_back(value);
}

void CMdJsonCodec::AddJNull() {
  if (open_frames_ == 0) return;
  // A null is kept in the list so that later array values hold their positions.
  frames_[open_frames_ - 1].values.push_back(JsonValue{});
}
