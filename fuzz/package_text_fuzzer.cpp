// The package text codec's reader over any text. Every record it reads is
// written again, and what it writes reads back into one record of the same
// type that writes the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/testing/test_root.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dl.h"
#include "md/accounting_dto.h"
#include "md/debug_rpt.h"
#include "md/gui_src.h"
#include "metadata/codecs/package_text_codec.h"

namespace {

using zel_fuzz::Check;

// The loop in LLVMFuzzerTestOneInput still walks the objects held by g_codec while each one is
// written and read back. That work goes through g_check, so parsing a written record leaves
// g_codec's array alone.
CPackageTextCodec* g_codec = nullptr;
CPackageTextCodec* g_check = nullptr;

// Both texts of a comparison are made here with the same arguments, so a difference between them
// comes from the records and not from the way they were written.
std::string Written(const PackageTextObject& object) {
  std::vector<char> bytes;
  Check(g_check->DumpObject(object.md_class->GetDef(), object.record, &bytes, 1), "a record read is written");
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set before the root starts, so that local time conversion does not depend on the zone of the
  // machine.
  setenv("TZ", "Asia/Shanghai", 1);
  CHalcorRoot* root = zel_test::TestRoot();
  Check(root != nullptr, "the root starts");
  CMetaDataManager* manager = root->GetMetaDataManager();
  for (const MdPackageDef* package :
       {&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg, &md_package_gui_src,
        &md_package_accounting_dl, &md_package_debug_rpt}) {
    manager->RegisterPackage(package);
  }
  // Both codecs share one manager, which is what lets the test compare md_class pointers across
  // them.
  g_codec = new CPackageTextCodec(manager);
  g_check = new CPackageTextCodec(manager);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The cap of 1,048,576 bytes also keeps the cast of size to int in range.
  if (size < 1 || size > 1 << 20) return 0;
  if (!g_codec->Parse(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  int count = 0;
  PackageTextObject* objects = g_codec->GetObjects(&count);
  for (int i = 0; i < count; ++i) {
    // The input itself is not compared, since it may spell a record differently from the writer;
    // the writer's first text is the reference.
    const std::string first = Written(objects[i]);
    Check(g_check->Parse(first.data(), static_cast<int>(first.size())), "a written record reads back");
    int read_count = 0;
    PackageTextObject* read = g_check->GetObjects(&read_count);
    Check(read_count == 1 && read[0].md_class == objects[i].md_class, "one record of its type reads back");
    const std::string second = Written(read[0]);
    // Printed ahead of the Check so that both texts are seen if it fails. The output stops at a
    // NUL byte, while the comparison covers the full strings.
    if (first != second) std::fprintf(stderr, "first text:\n%s\nsecond text:\n%s\n", first.c_str(), second.c_str());
    Check(first == second, "a written record reads back and writes the same text");
  }
  return 0;
}
