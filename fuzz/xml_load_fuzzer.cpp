// The XML engine's load over any text, with the test packages (every field
// shape) and the bookkeeping records registered. A record it makes must come
// back equal through a save and a second load, in both text forms: the
// record read back saves to the same text as the first, and the element form
// reads back as the same record as the attribute form.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_host.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "md/accounting_db_def.h"
#include "md/md_test_shapes.h"
#include "md_model/md_walk.h"

// The shapes package leaves these to the program that links it.
Hooked::Hooked() {}
Hooked::~Hooked() {}

namespace {

using zel_fuzz::Check;

CVexoXML* g_engine = nullptr;

std::string Save(const MdClassDef* type, const void* record, int form) {
  int length = 0;
  char* text = g_engine->SaveToBuffer(type, record, form, &length);
  Check(text != nullptr, "a loaded record saves");
  std::string copy(text, static_cast<size_t>(length));
  g_engine->FreeBuffer(text);
  return copy;
}

// Loads `text` and hands its record (of `type`) to the caller, who destroys it.
void* LoadRecord(std::string text, const MdClassDef* type) {
  Check(g_engine->LoadBuffer(text.data(), static_cast<int>(text.size())), "a saved record loads");
  VexoXmlResult result;
  g_engine->DetachResult(&result);
  Check(result.object != nullptr && result.class_def == type, "a saved record loads as its type");
  return result.object;
}

// The saved text of the record that `text` loads as.
std::string Resave(const std::string& text, const MdClassDef* type, int form) {
  void* record = LoadRecord(text, type);
  std::string again = Save(type, record, form);
  type->destroy(record);
  return again;
}

CMdClass* NestedClass(CMdClass* outer, const MdFieldDef& field) {
  CMdPackage* package = outer->GetPackage();
  if (field.type_package != nullptr && field.type_package[0] != '\0') {
    package = package->GetManager()->FindPackage(field.type_package);
  }
  return package != nullptr ? package->FindClass(field.type_name) : nullptr;
}

// Empties every char vector of the record, or of one nested in it, that is
// not empty but whose text (up to its first NUL) is 0 or 1 bytes long. The
// stored form writes such a vector as a number or not at all, so it does not
// come back as it was (stored files rely on that form); every other field
// must.
void DropShortCharVectors(CMdClass* type, void* record) {
  int count = 0;
  const MdFieldDef* fields = type->GetFields(&count);
  for (int i = 0; i < count; ++i) {
    const MdFieldDef& field = fields[i];
    if (field.type == MD_CHAR && MdIsVector(field)) {
      if (MdElementCount(field, record) > 0 && MdTextView(field, record).size() < 2) {
        field.vec_resize(static_cast<char*>(record) + field.offset, 0);
      }
      continue;
    }
    if (field.type != MD_CLASS) continue;
    CMdClass* nested = NestedClass(type, field);
    if (nested == nullptr) continue;
    for (int32_t k = 0; k < MdElementCount(field, record); ++k) {
      DropShortCharVectors(nested, MdElementAt(field, record, k));
    }
  }
}

// Check(first == second, what), printing both texts when they differ.
void CheckSameText(const std::string& first, const std::string& second, const char* what) {
  if (first != second) std::fprintf(stderr, "first text:\n%s\nsecond text:\n%s\n", first.c_str(), second.c_str());
  Check(first == second, what);
}

void CheckRoundTrip(CMdClass* type, void* record) {
  DropShortCharVectors(type, record);
  const MdClassDef* def = type->GetDef();
  const std::string attributes = Save(def, record, kVexoXmlAttributeForm);
  const std::string elements = Save(def, record, kVexoXmlElementForm);
  CheckSameText(attributes, Resave(attributes, def, kVexoXmlAttributeForm),
                "a record survives a save and load in the attribute form");
  CheckSameText(elements, Resave(elements, def, kVexoXmlElementForm),
                "a record survives a save and load in the element form");
  CheckSameText(attributes, Resave(elements, def, kVexoXmlAttributeForm), "both forms read back as the same record");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Asia/Shanghai", 1);
  CHalcorRoot* root = zel_test::TestRoot();
  Check(root != nullptr, "the root starts");
  zel_test::UseOwnLogFolder(root);
  zel_fuzz::SilenceErrorLog(root);
  CMetaDataManager* manager = root->GetMetaDataManager();
  manager->RegisterPackage(&md_package_md_test_base);
  manager->RegisterPackage(&md_package_md_test_shapes);
  manager->RegisterPackage(&md_package_accounting_db_def);
  __vexo_xml_create(root, &g_engine);
  Check(g_engine != nullptr, "the engine starts");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 20) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!g_engine->LoadBuffer(text.data(), static_cast<int>(text.size()))) return 0;
  VexoXmlResult result;
  g_engine->DetachResult(&result);
  if (result.object == nullptr) return 0;
  CheckRoundTrip(result.class_object, result.object);
  result.class_def->destroy(result.object);
  return 0;
}
