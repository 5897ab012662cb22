/*
 * Runs a load from file bytes to a finished record. LoadFile keeps the type name and calls Parse,
 * which tries the direct walk first and falls back to the table-driven parse; both call the
 * codec's actions, which build the record on the frame stack and leave it in `result_`. The type
 * name must be kept before Parse, because RootOpen looks it up.
 */
#include "metadata/codecs/md_json_codec.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "base/files/file_data.h"
#include "base/text/fixed_field.h"
#include "metadata/codecs/json_grammar.h"
#include "metadata/codecs/json_lexer.h"

namespace {

void KeepName(char (&kept)[64], const char* name) { base::CopyToField(kept, name != nullptr ? name : ""); }

}  // namespace

CMdJsonCodec::CMdJsonCodec(CMetaDataManager* manager) : manager_(manager) { LoadTables(); }

CMdJsonCodec::CMdJsonCodec() { LoadTables(); }

CMdJsonCodec::~CMdJsonCodec() = default;

bool CMdJsonCodec::SetMetaDataManager(CMetaDataManager* manager) {
  manager_ = manager;
  return manager != nullptr;
}

bool CMdJsonCodec::LoadTables() {
  tables_ = LoadFromImage(kJsonGrammarInfosImage, kJsonGrammarInfosImageSize);
  if (tables_ != nullptr) return true;
  std::printf("generate engine meta data from buf, %s\n", "failed");
  return false;
}

bool CMdJsonCodec::LoadFile(const char* path, const char* type_name) {
  std::vector<char> bytes;
  if (path == nullptr || !base::LoadFileData(path, bytes) || bytes.empty()) return false;
  // Parse takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  KeepName(type_name_, type_name);
  return Parse(bytes.data(), static_cast<int>(bytes.size()));
}

bool CMdJsonCodec::LoadBuffer(const char*, int, const char* type_name) {
  KeepName(type_name_, type_name);
  return false;
}

bool CMdJsonCodec::Parse(const char* text, int length) {
  if (tables_ == nullptr || text == nullptr || length < 0) return false;
  // Remembered so that a failed parse can put the earlier result back.
  const JsonLoadResult before = result_;
  open_frames_ = 0;
  // The direct walk takes the texts that parse; any other text gets the
  // table-driven parse from the start, for its own answer and messages.
  if (WalkJsonTextDirect(text, length, this)) {
    open_frames_ = 0;
    return true;
  }
  // The second parse starts with RootOpen again and creates its own record, so the walk's partial
  // one must go first. DropPartialLoad reads `open_frames_`, hence the reset only after it.
  DropPartialLoad(before);
  open_frames_ = 0;
  const bool parsed = ParseJsonText(tables_, JsonLexer, text, length, this, false);
  if (!parsed) DropPartialLoad(before);
  open_frames_ = 0;
  return parsed;
}

void CMdJsonCodec::DropPartialLoad(const JsonLoadResult& before) {
  // An open frame means the root frame still holds the record; otherwise RootClose has moved it to
  // `result_`. The comparison with `before` spares an earlier load's record.
  if (open_frames_ > 0) {
    const JsonBuildFrame& root = frames_.front();
    if (root.md_class != nullptr && root.address != nullptr) root.md_class->GetDef()->destroy(root.address);
  } else if (result_.object != nullptr && result_.object != before.object) {
    result_.md_class->GetDef()->destroy(result_.object);
  }
  result_ = before;
}

bool CMdJsonCodec::FreeResult() {
  if (result_.object == nullptr) return false;
  result_.md_class->GetDef()->destroy(result_.object);
  result_ = JsonLoadResult{};
  return true;
}

CMdClass* CMdJsonCodec::FindType(const char* name) const {
  // Without a manager the type counts as unknown, so a text can still parse but gives a null
  // result.
  if (manager_ == nullptr || name == nullptr) return nullptr;
  return MdFindClassInPackages(manager_, name);
}
