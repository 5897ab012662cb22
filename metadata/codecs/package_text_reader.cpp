// The action codes of the package text grammar: they build the records of a
// text level by level on the frame stack.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "base/lr/lr_token.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/package_text_codec.h"
#include "metadata/codecs/package_text_grammar.h"
#include "metadata/codecs/package_text_values.h"

namespace {

using namespace package_text_grammar_codes;

// The longest token text a callback looks at.
constexpr size_t kMaxTokenText = 10239;

// The cut copy also ends in a NUL, which strtol and the name lookups need and a string_view does
// not promise.
std::string TokenText(std::string_view token) { return std::string(token.substr(0, kMaxTokenText)); }

// strtol clamps to the range of a long and the cast keeps the low 32 bits, so with a 64-bit long
// "4294967297" reads as 1.
int32_t DecimalOf(std::string_view token) {
  return static_cast<int32_t>(std::strtol(TokenText(token).c_str(), nullptr, 10));
}

// The element the fields of `frame` belong to: the root record itself, an
// element of a record vector, or an element of a single record or a record
// array (an index past its end stays on the last element).
char* ElementOf(const PackageTextFrame& frame) {
  if (frame.frame_address == nullptr || frame.frame_field == nullptr) return frame.frame_address;
  const MdFieldDef& field = *frame.frame_field;
  if (MdIsVector(field)) {
    // The null makes GoInField push an empty frame, so a field that arrives while the vector has
    // no such element is dropped instead of being written past its end.
    if (frame.frame_index >= field.vec_size(frame.frame_address)) return nullptr;
    return static_cast<char*>(field.vec_at(frame.frame_address, frame.frame_index));
  }
  // With a count of 3 and an index of 5 this gives element 2, at twice elem_size from the field's
  // start.
  const int last = std::max(field.count - 1, 0);
  return frame.frame_address + static_cast<std::ptrdiff_t>(std::min(frame.frame_index, last)) * field.elem_size;
}

}  // namespace

// Each GO_IN code pushes one frame and each GO_OUT code pops one, so the two groups must stay
// paired. A code without a case changes nothing.
void CPackageTextCodec::RunCode(int code, std::string_view token) {
  switch (code) {
    case SET_LENGTH: length_ = DecimalOf(token); break;
    case SET_PACKAGE: SetPackageOrCmd(package_, token); break;
    case SET_CMD: SetPackageOrCmd(cmd_, token); break;
    case SET_CLIENT_ID: client_id_ = DecimalOf(token); break;
    case SET_SERVER_ID: server_id_ = DecimalOf(token); break;
    case BEGIN_ROOT_OBJECT: BeginRootObject(token); break;
    case END_ROOT_OBJECT: EndRootObject(); break;
    case GO_IN_VALUE:
    case GO_IN_LIST:
    case GO_IN_SIZED_LIST:
    case GO_IN_OBJECT:
    case GO_IN_OBJECTS:
    case GO_IN_SIZED_OBJECTS: GoInField(token); break;
    case ADD_VALUE:
    case ADD_FIRST_STRING:
    case ADD_NEXT_STRING: AddDString(token); break;
    case GO_OUT_VALUE:
    case GO_OUT_LIST:
    case GO_OUT_SIZED_LIST:
    case GO_OUT_OBJECT:
    case GO_OUT_OBJECTS:
    case GO_OUT_SIZED_OBJECTS: GoOutField(); break;
    case NEXT_OBJECT_ELEMENT: NextObjectElement(); break;
    default: break;
  }
}

void CPackageTextCodec::SetPackageOrCmd(char (&target)[256], std::string_view token) {
  // At most 255 bytes are kept, which leaves room for the terminator; a longer name is cut.
  const size_t length = std::min(token.size(), sizeof(target) - 1);
  token.copy(target, length);
  target[length] = '\0';
}

CMdClass* CPackageTextCodec::FindRootClass(const std::string& type_name) const {
  if (manager_ == nullptr) return nullptr;
  // Without a package line the type is looked up in the manager's packages; with one, only in the
  // named package, so that line has to be read before the record.
  if (package_[0] == '\0') return MdFindClassInPackages(manager_, type_name.c_str());
  CMdPackage* package = manager_->FindPackage(package_);
  return package != nullptr ? package->FindClass(type_name.c_str()) : nullptr;
}

void CPackageTextCodec::BeginRootObject(std::string_view type_name) {
  PackageTextFrame frame;
  frame.frame_class = FindRootClass(TokenText(type_name));
  if (frame.frame_class != nullptr) frame.frame_address = static_cast<char*>(frame.frame_class->GetDef()->create());
  // A type whose create gives nothing reads as an unknown one.
  if (frame.frame_address == nullptr) frame.frame_class = nullptr;
  // The frame is pushed for an unknown type too: EndRootObject pops one frame whatever happened
  // here, and the fields in between find a null class and are skipped.
  frames_.push_back(std::move(frame));
}

void CPackageTextCodec::EndRootObject() {
  if (frames_.empty()) return;
  const PackageTextFrame& frame = frames_.back();
  // The finished record moves to roots_ here, before the pop ends the life of `frame`.
  if (frame.frame_address != nullptr) roots_.push_back(PackageTextObject{frame.frame_class, frame.frame_address});
  frames_.pop_back();
}

// Resolves the name against the class of the enclosing frame. An unknown name, or an enclosing
// frame without a class or element, gives an empty frame, so the whole subtree is read and
// ignored.
void CPackageTextCodec::GoInField(std::string_view field_name) {
  PackageTextFrame frame;
  const PackageTextFrame* owner = frames_.empty() ? nullptr : &frames_.back();
  char* element = owner != nullptr && owner->frame_class != nullptr ? ElementOf(*owner) : nullptr;
  if (element != nullptr) frame.frame_field = owner->frame_class->FindField(TokenText(field_name).c_str());
  if (frame.frame_field != nullptr) {
    const MdFieldDef& field = *frame.frame_field;
    // This is the start of the field's storage, not of one element; ElementOf adds the element's
    // place when a nested field opens.
    frame.frame_address = element + field.offset;
    if (field.type == MD_CLASS) {
      frame.frame_class = manager_->FindNestedClass(owner->frame_class, field, nullptr);
      // The first element exists before its fields arrive.
      if (MdIsVector(field)) field.vec_append(frame.frame_address);
    }
  }
  frames_.push_back(std::move(frame));
}

// Only a view of the token is kept, quotes included, so the parsed text must outlive the matching
// GoOutField.
void CPackageTextCodec::AddDString(std::string_view quoted) {
  if (!frames_.empty()) frames_.back().frame_strings.push_back(quoted);
}

void CPackageTextCodec::GoOutField() {
  if (frames_.empty()) return;
  const PackageTextFrame& frame = frames_.back();
  if (frame.frame_field != nullptr) {
    // The strings are stored together once the field closes, since the kind of field decides how
    // many of them count. For a record field this call returns at once, as its nested fields have
    // stored themselves.
    metadata::StorePackageTextStrings(*frame.frame_field, frame.frame_address, frame.frame_strings);
  }
  frames_.pop_back();
}

void CPackageTextCodec::NextObjectElement() {
  if (frames_.empty()) return;
  PackageTextFrame& frame = frames_.back();
  if (frame.frame_field == nullptr || frame.frame_class == nullptr) {
    // There is no storage to move through, so only the index advances.
    ++frame.frame_index;
    return;
  }
  if (MdIsVector(*frame.frame_field)) {
    // The index follows only an append that worked; after a failed one, later fields still land on
    // an element that exists.
    if (frame.frame_field->vec_append(frame.frame_address)) ++frame.frame_index;
    return;
  }
  frame.frame_index = std::min(frame.frame_index + 1, frame.frame_field->count - 1);
}
