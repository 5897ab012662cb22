#pragma once
// The process-wide root for tests that need services: made from a
// configuration in a temporary folder that names only the XML module, the
// module host itself ("halcor 0.00.dll" in the program folder, as the client
// loads it; a program that asks for XML engines through the root depends on
// halcor_module). The root and its services live until the process ends, as
// they do in the programs.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/api/halcor_exports.h"
#include "host/root/halcor_root_impl.h"

namespace zel_test {

inline CHalcorRoot* TestRoot() {
  char path[] = "/tmp/zel_root_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return nullptr;
#ifdef ZEL_BIN_DIR
  const std::string module = ZEL_BIN_DIR "/halcor 0.00.dll";
#else
  const std::string module = "halcor 0.00.dll";  // beside the running program
#endif
  const std::string text = "<?xml version=\"1.0\" ?>\n<halcor><dll_vexo_xml>" + module + "</dll_vexo_xml></halcor>\n";
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  CHalcorRootImpl::SetConfigLookupForTest(path, "");
  CHalcorRoot* root = nullptr;
  if (written) __halcor_create(&root);
  CHalcorRootImpl::SetConfigLookupForTest(nullptr, nullptr);
  std::remove(path);
  return root;
}

}  // namespace zel_test
