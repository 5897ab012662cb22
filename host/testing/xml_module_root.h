#pragma once
// A process-wide root whose configuration names the module host itself as
// the XML module ("halcor 0.00.dll", loaded from the program folder as the
// client loads it), for tests of code that gets its XML engines through
// CHalcorRoot::GetXmlModule. The test program must depend on halcor_module.

#include <string>

#include "host/halcor_root_impl.h"
#include "tools/testing/test_support.h"

namespace zel_test {

inline CHalcorRoot* XmlModuleRoot() {
  static CHalcorRootImpl* const root = [] {
    TempDir dir;
    const std::string path = dir / "halcor.xml";
    WriteTextFile(path, "<halcor><dll_vexo_xml>halcor 0.00.dll</dll_vexo_xml></halcor>");
    auto* made = new CHalcorRootImpl();  // lives until the process ends
    return made->LoadConfig(path.c_str()) ? made : nullptr;
  }();
  return root;
}

}  // namespace zel_test
