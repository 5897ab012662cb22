// A client of the module host as the programs are: loads "halcor 0.00.dll"
// from its own folder, registers its record packages and obtains an XML
// engine only through the root's XML module. Saves a record to "probe.xml"
// and loads it back; with the argument "enc" through the configured
// encryption module's algorithm "none". Message boxes are printed as
// "box: <text>".
#include <cstdio>
#include <cstring>
#include <string>

#include "host/api/halcor_exports.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_enc_dec.h"
#include "host/api/vexo_xml.h"
#include "md/md_test_shapes.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"

// The test package's hand-written constructor and destructor.
Hooked::Hooked() {}
Hooked::~Hooked() {}

namespace {

int PrintBox(const char* text, const char*, uint32_t type) {
  std::printf("box: %s\n", text);
  return platform::DefaultAnswer(type);
}

// Saves a record, loads it back and compares; 0 when they agree.
int RoundTrip(CVexoXML* engine) {
  Shapes record;
  record.i = 77;
  record.s = "\xD6\xD0\xCE\xC4 & text";
  record.points = {{1, 2}, {3, 4}};
  if (!engine->SaveFile("probe.xml", MdClassOf<Shapes>(), &record, 1)) return 5;
  if (!engine->LoadFile("probe.xml")) return 6;
  VexoXmlResult result;
  engine->DetachResult(&result);
  const Shapes* read = static_cast<const Shapes*>(result.object);
  const bool same = read != nullptr && read->i == record.i && read->s == record.s && read->points.size() == 2 &&
                    read->points[1].y == 4;
  if (result.object != nullptr) result.class_def->destroy(result.object);
  return same ? 0 : 7;
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_encryption = argc > 1 && std::strcmp(argv[1], "enc") == 0;
  platform::SetMessageBoxHook(&PrintBox);
  std::string error;
  void* module = platform::LoadLibraryAbsolute("halcor 0.00.dll", &error);
  if (module == nullptr) {
    std::printf("faile to load 'halcor 0.00.dll': %s\n", error.c_str());
    return 2;
  }
  auto create = reinterpret_cast<HalcorCreateFn>(platform::FindLibrarySymbol(module, "__halcor_create"));
  CHalcorRoot* root = nullptr;
  if (create == nullptr || !create(&root) || root == nullptr) return 3;
  CMetaDataManager* manager = root->GetMetaDataManager();
  manager->RegisterPackage(&md_package_md_test_base);
  manager->RegisterPackage(&md_package_md_test_shapes);

  CHalcorModule* xml = root->GetXmlModule();
  if (xml == nullptr) {
    std::printf("no xml module\n");
    return 4;
  }
  auto* engine = static_cast<CVexoXML*>(xml->Create(reinterpret_cast<intptr_t>("CVexoConfig")));
  if (engine == nullptr) return 4;
  CVexoEncDec* algorithm = nullptr;
  if (with_encryption) {
    CVexoEncDecFactory* factory = root->GetEncDecFactory();
    algorithm = factory != nullptr ? factory->CreateEncDec("none") : nullptr;
    if (algorithm == nullptr) return 8;
    engine->SetEncDec(algorithm);
  }
  const int status = RoundTrip(engine);
  engine->Release();
  if (algorithm != nullptr) algorithm->Release();
  if (status == 0) {
    std::printf("round trip ok\n");
  } else {
    std::printf("round trip failed %d\n", status);
  }
  return status;
}
