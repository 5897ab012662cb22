/*
 * Loads and saves records under a lock of each engine, and holds the last loaded record until it
 * is detached, freed or replaced. A load resets the result and the settings, decodes the text when
 * an algorithm is set and passes it to the reader, which fills `result_`. A save finds the type by
 * name, writes the document into memory or into a temporary file and encodes the finished bytes.
 * An allocation failure inside the boundary turns into null or false.
 */
#include "host/xml/vexo_xml_impl.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/files/replacement_file.h"
#include "base/mapped/map_file_writer.h"
#include "base/system/alloc_boundary.h"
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
  // Only the low byte of the status counts, so 0x101 frees just as 1 does. The pointer comparison
  // keeps a result that still lies in the original buffer from being freed here.
  if ((result.status & 0xFF) == 1 && result.data != nullptr && result.data != original) std::free(result.data);
}

}  // namespace

CVexoXMLImpl* CVexoXMLImpl::Create(CHalcorRoot* root) {
  return base::AnswerOnAllocFailure<CVexoXMLImpl*>(nullptr, [&]() -> CVexoXMLImpl* {
    BindVexoXmlShared(root);
    return new CVexoXMLImpl(root);
  });
}

CVexoXMLImpl::CVexoXMLImpl(CHalcorRoot* root)
    : root_(root), lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CVexoXML", 5) {
  // A zeroed result has no object, so the first DropResult finds nothing to destroy.
  std::memset(&result_, 0, sizeof(result_));
}

void CVexoXMLImpl::Release() {
  {
    // The inner scope ends before `delete this`, because the guard must unlock `lock_` while that
    // member still exists.
    CLockGuard hold(lock_);
    DropResult();
  }
  delete this;
}

// The clone gets the same algorithm pointer, which neither engine owns. The loaded record, the
// stylesheet and the encoding name are not carried over.
CVexoXML* CVexoXMLImpl::Clone() {
  CLockGuard hold(lock_);
  CVexoXMLImpl* copy = Create(root_);
  if (copy != nullptr) copy->enc_dec_ = enc_dec_;
  return copy;
}

// Matches the malloc in SaveToBuffer.
void CVexoXMLImpl::FreeBuffer(char* buffer) { std::free(buffer); }

// Set this after a load and before the save it is meant for: StartLoad clears it, and so does a
// save once it has written. Null means no stylesheet.
void CVexoXMLImpl::SetStyleSheet(const char* href) {
  CLockGuard hold(lock_);
  stylesheet_.clear();  // what stays when the copy below runs out of memory
  base::RunOnAllocFailureQuietly([&] { stylesheet_ = href != nullptr ? href : ""; });
}

// Unlike the stylesheet, the name stays for later saves, until the next load clears it.
void CVexoXMLImpl::SetEncoding(const char* name) {
  CLockGuard hold(lock_);
  encoding_.clear();  // what stays when the copy below runs out of memory
  base::RunOnAllocFailureQuietly([&] { encoding_ = name != nullptr ? name : ""; });
}

// Null turns encoding and decoding off. The algorithm must stay alive as long as this engine, or a
// clone made from it, may load or save.
bool CVexoXMLImpl::SetEncDec(CVexoEncDec* algorithm) {
  CLockGuard hold(lock_);
  enc_dec_ = algorithm;
  return true;
}

// Object and definition are read before the result is zeroed, so the engine no longer points to
// the record when destroy runs. The answer tells whether a record was held.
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
  // Starts out as the plain input, so without an algorithm the parse below reads `text` itself.
  EncDecResult decoded = {reinterpret_cast<uint8_t*>(text), static_cast<uint32_t>(length), 0};
  if (enc_dec_ != nullptr) {
    enc_dec_->DecodeBuffer(&decoded, reinterpret_cast<uint8_t*>(text), static_cast<uint32_t>(length), 1);
    if (decoded.data == nullptr || decoded.length > INT_MAX) return false;
  }
  // The reader is built with null pointers and lives through many loads, so it gets the current
  // manager and log before each parse.
  reader_.Rebind(shared.manager, shared.error_log);
  bool ok = reader_.ParseText(shared.tables, reinterpret_cast<const char*>(decoded.data),
                              static_cast<int>(decoded.length), &result_);
  // Not earlier: the reader's views are offsets into this text while it parses.
  FreeTransformed(decoded, text);
  // A known root type without its record: making the record ran out of memory.
  const MdClassDef* def = result_.class_def;
  // An unknown root type leaves `def` null and passes this test, so such a load answers true with
  // no record.
  if (ok && def != nullptr && def->create != nullptr && result_.object == nullptr) ok = false;
  if (!ok) DropResult();
  return ok;
}

bool CVexoXMLImpl::LoadFile(const char* path) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    // Comes before the file is opened, so a path that can't be read also costs the record of the
    // previous load.
    StartLoad();
    CXmlFileText text;
    if (!text.Load(path)) return false;
    // Decoding works in place: never on the file's own mapped bytes.
    if (enc_dec_ != nullptr && !text.MakeWritable()) return false;
    return ParseLoaded(text.data(), text.length());
  });
}

bool CVexoXMLImpl::LoadBuffer(char* text, int length) {
  return base::AnswerOnAllocFailure(false, [&] {
    // Refused before StartLoad: a null or empty text leaves the previous result in place.
    if (text == nullptr || length <= 0) return false;
    CLockGuard hold(lock_);
    StartLoad();
    return ParseLoaded(text, length);
  });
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
  // Only the name of `type` is used; the document is written with the registered class of that
  // name.
  CMdClass* found = FindType(shared, type != nullptr ? type->name : nullptr);
  if (found == nullptr || record == nullptr) return nullptr;
  char* copy = base::AnswerOnAllocFailure<char*>(nullptr, [&]() -> char* {
    char* bytes = nullptr;
    CXmlOutput output;
    WriteDocument(shared, &output, found, record, form);
    std::string& text = output.Text();
    EncDecResult encoded = {reinterpret_cast<uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 0};
    if (enc_dec_ != nullptr && text.size() <= INT_MAX) {
      enc_dec_->EncodeBuffer(&encoded, encoded.data, encoded.length, 1);
    }
    if (encoded.data != nullptr && text.size() <= INT_MAX) {
      // One byte more for the terminator, which `*length` leaves out: 10 encoded bytes take 11 and
      // report 10. `size_t{1}` makes the addition in size_t, so a 32-bit length can't wrap on a
      // 64-bit platform.
      bytes = static_cast<char*>(std::malloc(encoded.length + size_t{1}));
      if (bytes != nullptr) {
        std::memcpy(bytes, encoded.data, encoded.length);
        bytes[encoded.length] = '\0';
        if (length != nullptr) *length = static_cast<int>(encoded.length);
      }
    }
    // Runs while `output` is alive, since the encoded data may still be its own string, which must
    // not be freed here.
    FreeTransformed(encoded, text.data());
    return bytes;
  });
  // The stylesheet serves one save, whether it succeeded or not. The early return above keeps it.
  stylesheet_.clear();
  return copy;
}

// Takes no lock itself; SaveFileByName does.
bool CVexoXMLImpl::SaveFile(const char* path, const MdClassDef* type, const void* record, int form) {
  return type != nullptr && SaveFileByName(path, type->name, record, form);
}

bool CVexoXMLImpl::SaveFileByName(const char* path, const char* type_name, const void* record, int form) {
  CLockGuard hold(lock_);
  const VexoXmlShared shared = CurrentVexoXmlShared();
  CMdClass* found = FindType(shared, type_name);
  if (found == nullptr || record == nullptr || path == nullptr) return false;
  const bool ok = base::AnswerOnAllocFailure(false, [&] {
    bool saved = false;
    CReplacementFile file;
    if (file.Create(path)) {
      CMapFileWriter writer(kSaveWindow, kSaveInitialSize);
      if (writer.Open(file.TempPath().c_str(), false)) {
        CXmlOutput output(&writer);
        WriteDocument(shared, &output, found, record, form);
        saved = output.Finish();
        // Close stands first so that it runs even when Finish has failed; with the operands
        // swapped it would be skipped.
        saved = writer.Close() && saved;
      }
      // The encoding runs on the complete temporary file, before it replaces the old one.
      if (saved && enc_dec_ != nullptr) {
        saved = enc_dec_->EncodeFile(file.TempPath().c_str(), file.TempPath().c_str());
      }
      // Commit comes last, after writing, closing and encoding have all succeeded, so a partial
      // text does not take the old file's place.
      if (saved) saved = file.Commit();
    }
    return saved;
  });
  stylesheet_.clear();
  return ok;
}

bool CVexoXMLImpl::DetachResult(VexoXmlResult* out) {
  CLockGuard hold(lock_);
  if (out == nullptr) return true;  // nobody to take the record: the engine keeps it
  *out = result_;
  // The caller now owns the record. Zeroing the result keeps the next load or Release from
  // destroying it a second time.
  std::memset(&result_, 0, sizeof(result_));
  return true;
}

bool CVexoXMLImpl::FreeResult() {
  CLockGuard hold(lock_);
  return DropResult();
}

// The pointer leads to the engine's own member, and the lock is gone on return: the next load,
// DetachResult or FreeResult changes what the caller sees.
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
