/*
 * Moves one root record between memory and an XML file through an engine taken from the root's XML
 * module. A load leaves its result in the engine, where TakeResult checks it, copies it out and
 * frees it. Open also sets the damaged path that Save consults, so it must run before the saves it
 * is to guard. SaveChange adds an undo for a save that fails although its bytes reached the file.
 */
#include "tables/xml_table/table_document.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/files/file_data.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "platform/disk_calls.h"

CTableDocument::CTableDocument(CHalcorRoot* root, const char* owner) {
  CHalcorModule* module = root != nullptr ? root->GetXmlModule() : nullptr;
  if (module != nullptr) engine_ = static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>(owner)));
}

CTableDocument::~CTableDocument() {
  if (engine_ != nullptr) engine_->Release();
}

bool CTableDocument::Load(const char* path, const MdClassDef* type, void* out) {
  return engine_ != nullptr && engine_->LoadFile(path) && TakeResult(type, out);
}

bool CTableDocument::Open(const char* path, const MdClassDef* type, void* out) {
  const bool loaded = Load(path, type, out);
  // An empty file holds nothing to keep (a write cut off before its bytes);
  // what is no file at all (a folder, a FIFO) is never written over.
  struct stat info {};
  const bool found = path != nullptr && platform::StatPath(path, &info) == 0;
  const bool kept = found && (info.st_size > 0 || !S_ISREG(info.st_mode));
  // A regular file of 0 bytes leaves the path empty, one of 1 byte that does not load sets it, and
  // so does a folder of any size. A null `path` is never found, so it is not turned into a string
  // here.
  damaged_path_ = !loaded && kept ? path : "";
  return loaded;
}

bool CTableDocument::LoadBuffer(char* text, int length, const MdClassDef* type, void* out) {
  return engine_ != nullptr && text != nullptr && engine_->LoadBuffer(text, length) && TakeResult(type, out);
}

bool CTableDocument::TakeResult(const MdClassDef* type, void* out) {
  const VexoXmlResult* result = engine_->GetResult();
  const bool accepted =
      result->object != nullptr && result->class_def == type && std::strcmp(result->root_name, type->name) == 0;
  // The copy must come before FreeResult, which runs for a refused result too.
  if (accepted) type->assign(out, result->object);
  engine_->FreeResult();
  return accepted;
}

bool CTableDocument::Save(const char* path, const MdClassDef* type, const void* record, int form) {
  // Paths are compared as text, so another spelling of the damaged path is not refused.
  if (IsDamaged() && damaged_path_ == path) return false;
  return engine_ != nullptr && engine_->SaveFile(path, type, record, form);
}

bool CTableDocument::SaveChange(const char* path, const MdClassDef* type, const void* record, const void* before,
                                int form) {
  // Must be asked before Save, which may create the file and so hide that there was none.
  const bool existed = Exists(path);
  if (Save(path, type, record, form)) return true;
  // When the bytes differ or cannot be compared, the file is left alone.
  if (Holds(path, type, record, form)) (void)PutBack(path, type, before, existed, form);
  return false;
}

bool CTableDocument::PutBack(const char* path, const MdClassDef* type, const void* before, bool existed, int form) {
  return existed ? Save(path, type, before, form) : platform::RemovePath(path) == 0;
}

bool CTableDocument::Exists(const char* path) {
  struct stat info {};
  return path != nullptr && platform::StatPath(path, &info) == 0;
}

bool CTableDocument::Holds(const char* path, const MdClassDef* type, const void* record, int form) {
  std::string expected;
  std::vector<char> held;
  return SaveToBytes(type, record, form, &expected) && base::LoadFileData(path, held) &&
         std::string_view(held.data(), held.size()) == expected;
}

bool CTableDocument::SaveToBytes(const MdClassDef* type, const void* record, int form, std::string* out) {
  int length = 0;
  char* text = engine_ != nullptr ? engine_->SaveToBuffer(type, record, form, &length) : nullptr;
  if (text == nullptr) return false;
  // Copied by length before the engine takes its buffer back.
  out->assign(text, static_cast<size_t>(length));
  engine_->FreeBuffer(text);
  return true;
}
