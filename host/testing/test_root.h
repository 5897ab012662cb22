#pragma once
// The process-wide root for tests that need services: made from an empty
// configuration in a temporary folder. The root and its services live until
// the process ends, as they do in the programs.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/api/halcor_exports.h"
#include "host/halcor_root_impl.h"

namespace zel_test {

inline CHalcorRoot* TestRoot() {
  char path[] = "/tmp/zel_root_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return nullptr;
  const char text[] = "<?xml version=\"1.0\" ?>\n<halcor></halcor>\n";
  bool written = write(fd, text, sizeof(text) - 1) == static_cast<ssize_t>(sizeof(text) - 1);
  close(fd);
  CHalcorRootImpl::SetConfigLookupForTest(path, "");
  CHalcorRoot* root = nullptr;
  if (written) __halcor_create(&root);
  CHalcorRootImpl::SetConfigLookupForTest(nullptr, nullptr);
  std::remove(path);
  return root;
}

}  // namespace zel_test
