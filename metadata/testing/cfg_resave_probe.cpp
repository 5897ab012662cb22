// A second program that links the configuration package the way the update
// program does (the host linked in, only accounting_cfg registered): loads
// the update script named by the first argument and saves it again, in the
// attribute form, to the path named by the second.
#include <cstdio>

#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_root.h"
#include "md/accounting_cfg.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  CHalcorRoot* root = zel_test::TestRoot();
  if (root == nullptr || !root->GetMetaDataManager()->RegisterPackage(&md_package_accounting_cfg)) return 3;
  CVexoXML* engine = nullptr;
  if (!__vexo_xml_create(root, &engine) || engine == nullptr) return 4;
  int status = 0;
  if (!engine->LoadFile(argv[1]) || engine->GetResult()->class_def != MdClassOf<Vec_UpdateIns>()) {
    status = 5;
  } else if (!engine->SaveFile(argv[2], MdClassOf<Vec_UpdateIns>(), engine->GetResult()->object,
                               kVexoXmlAttributeForm)) {
    status = 6;
  }
  engine->Release();
  std::printf("resave %s\n", status == 0 ? "ok" : "failed");
  return status;
}
