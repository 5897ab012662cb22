#include "host/xml/vexo_xml_impl.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/map_file_writer.h"
#include "base/replacement_file.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_enc_dec.h"
#include "host/xml/vexo_xml_reader.h"
#include "host/xml/vexo_xml_writer.h"
#include "host/xml/xml_file_text.h"
#include "host/xml/xml_output.h"

namespace {

// The mapped writer of file saves: 1 MiB windows, 128 KiB to start with.
constexpr int32_t kSaveWindow = 1 << 20;
constexpr uint32_t kSaveInitialSize = 128 << 10;

// Frees the data of a transformation that reports a new allocation.
void FreeTransformed(const EncDecResult& result, const void* original) {
  if ((result.status & 0xFF) == 1 && result.data != nullptr && result.data != original) std::free(result.data);
}

}  // namespace

CVexoXMLImpl* CVexoXMLImpl::Create(CHalcorRoot* root) {
  BindVexoXmlShared(root);
  try {
    return new CVexoXMLImpl(root);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CVexoXMLImpl::CVexoXMLImpl(CHalcorRoot* root)
    : root_(root), lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CVexoXML", 5) {
  std::memset(&result_, 0, sizeof(result_));
}

void CVexoXMLImpl::Release() {
  {
    CLockGuard hold(lock_);
    DropResult();
  }
  delete this;
}

CVexoXML* CVexoXMLImpl::Clone() {
  CLockGuard hold(lock_);
  CVexoXMLImpl* copy = Create(root_);
  if (copy != nullptr) copy->enc_dec_ = enc_dec_;
  return copy;
}

void CVexoXMLImpl::FreeBuffer(char* buffer) { std::free(buffer); }

void CVexoXMLImpl::SetStyleSheet(const char* href) {
  CLockGuard hold(lock_);
  try {
    stylesheet_ = href != nullptr ? href : "";
  } catch (const std::bad_alloc&) {
    stylesheet_.clear();
  }
}

void CVexoXMLImpl::SetEncoding(const char* name) {
  CLockGuard hold(lock_);
  try {
    encoding_ = name != nullptr ? name : "";
  } catch (const std::bad_alloc&) {
    encoding_.clear();
  }
}

bool CVexoXMLImpl::SetEncDec(CVexoEncDec* algorithm) {
  CLockGuard hold(lock_);
  enc_dec_ = algorithm;
  return true;
}

bool CVexoXMLImpl::DropResult() {
  void* object = result_.object;
  const MdClassDef* def = result_.class_object != nullptr ? result_.class_object->GetDef() : result_.class_def;
  std::memset(&result_, 0, sizeof(result_));
  if (object == nullptr) return false;
  if (def != nullptr && def->destroy != nullptr) def->destroy(object);
  return true;
}

void CVexoXMLImpl::StartLoad() {
  DropResult();
  stylesheet_.clear();
  encoding_.clear();
  reserved_value_ = 0;
  reserved_text_.clear();
}

bool CVexoXMLImpl::ParseLoaded(char* text, int length) {
  const VexoXmlShared shared = CurrentVexoXmlShared();
  EncDecResult decoded = {reinterpret_cast<uint8_t*>(text), static_cast<uint32_t>(length), 0};
  if (enc_dec_ != nullptr) {
    enc_dec_->DecodeBuffer(&decoded, reinterpret_cast<uint8_t*>(text), static_cast<uint32_t>(length), 1);
    if (decoded.data == nullptr || decoded.length > INT_MAX) return false;
  }
  CVexoXmlReader reader(shared.manager, shared.error_log);
  bool ok = reader.ParseText(shared.tables, reinterpret_cast<const char*>(decoded.data),
                             static_cast<int>(decoded.length), &result_);
  FreeTransformed(decoded, text);
  if (!ok) DropResult();
  return ok;
}

bool CVexoXMLImpl::LoadFile(const char* path) {
  CLockGuard hold(lock_);
  StartLoad();
  CXmlFileText text;
  if (!text.Load(path)) return false;
  // Decoding works in place: never on the file's own mapped bytes.
  if (enc_dec_ != nullptr && !text.MakeWritable()) return false;
  return ParseLoaded(text.data(), text.length());
}

bool CVexoXMLImpl::LoadBuffer(char* text, int length) {
  if (text == nullptr || length <= 0) return false;
  CLockGuard hold(lock_);
  StartLoad();
  return ParseLoaded(text, length);
}

CMdClass* CVexoXMLImpl::FindType(const VexoXmlShared& shared, const char* name) {
  if (shared.manager == nullptr || name == nullptr) return nullptr;
  return MdFindClassInPackages(shared.manager, name);
}

void CVexoXMLImpl::WriteDocument(const VexoXmlShared& shared, CXmlOutput* output, CMdClass* type, const void* record,
                                 int form) {
  CVexoXmlWriter writer(shared.manager, shared.error_log, output);
  writer.WriteHead(encoding_.c_str(), stylesheet_.c_str());
  writer.WriteRoot(type, record, form);
}

char* CVexoXMLImpl::SaveToBuffer(const MdClassDef* type, const void* record, int form, int* length) {
  CLockGuard hold(lock_);
  const VexoXmlShared shared = CurrentVexoXmlShared();
  CMdClass* found = FindType(shared, type != nullptr ? type->name : nullptr);
  if (found == nullptr || record == nullptr) return nullptr;
  char* copy = nullptr;
  try {
    CXmlOutput output;
    WriteDocument(shared, &output, found, record, form);
    std::string& text = output.Text();
    EncDecResult encoded = {reinterpret_cast<uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 0};
    if (enc_dec_ != nullptr && text.size() <= INT_MAX) {
      enc_dec_->EncodeBuffer(&encoded, encoded.data, encoded.length, 1);
    }
    if (encoded.data != nullptr && text.size() <= INT_MAX) {
      copy = static_cast<char*>(std::malloc(encoded.length + size_t{1}));
      if (copy != nullptr) {
        std::memcpy(copy, encoded.data, encoded.length);
        copy[encoded.length] = '\0';
        if (length != nullptr) *length = static_cast<int>(encoded.length);
      }
    }
    FreeTransformed(encoded, text.data());
  } catch (const std::bad_alloc&) {
    copy = nullptr;
  }
  stylesheet_.clear();
  return copy;
}

bool CVexoXMLImpl::SaveFile(const char* path, const MdClassDef* type, const void* record, int form) {
  return type != nullptr && SaveFileByName(path, type->name, record, form);
}

bool CVexoXMLImpl::SaveFileByName(const char* path, const char* type_name, const void* record, int form) {
  CLockGuard hold(lock_);
  const VexoXmlShared shared = CurrentVexoXmlShared();
  CMdClass* found = FindType(shared, type_name);
  if (found == nullptr || record == nullptr || path == nullptr) return false;
  bool ok = false;
  try {
    CReplacementFile file;
    if (file.Create(path)) {
      CMapFileWriter writer(kSaveWindow, kSaveInitialSize);
      if (writer.Open(file.TempPath().c_str(), false)) {
        CXmlOutput output(&writer);
        WriteDocument(shared, &output, found, record, form);
        ok = output.Finish();
        ok = writer.Close() && ok;
      }
      // The encoding runs on the complete temporary file, before it replaces the old one.
      if (ok && enc_dec_ != nullptr) ok = enc_dec_->EncodeFile(file.TempPath().c_str(), file.TempPath().c_str());
      if (ok) ok = file.Commit();
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  stylesheet_.clear();
  return ok;
}

bool CVexoXMLImpl::DetachResult(VexoXmlResult* out) {
  CLockGuard hold(lock_);
  if (out == nullptr) return true;  // nobody to take the record: the engine keeps it
  *out = result_;
  std::memset(&result_, 0, sizeof(result_));
  return true;
}

bool CVexoXMLImpl::FreeResult() {
  CLockGuard hold(lock_);
  return DropResult();
}

VexoXmlResult* CVexoXMLImpl::GetResult() {
  CLockGuard hold(lock_);
  return &result_;
}

int CVexoXMLImpl::GetReservedValue() {
  CLockGuard hold(lock_);
  return reserved_value_;
}

const char* CVexoXMLImpl::GetReservedText(int) {
  CLockGuard hold(lock_);
  return reserved_text_.c_str();
}

CHalcorModule* CVexoXMLImpl::GetXmlModule() {
  CLockGuard hold(lock_);
  return root_ != nullptr ? root_->GetXmlModule() : nullptr;
}
