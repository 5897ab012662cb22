/*
 * Exports a fixed version text and the process-wide root under C names; both functions accept a
 * null output pointer.
 */
#include "host/api/halcor_exports.h"

#include "host/root/halcor_root_impl.h"

extern "C" bool __halcor_version(const char** text) {
  if (text != nullptr) *text = "halcor 0.00";
  return true;
}

extern "C" bool __halcor_create(CHalcorRoot** root) {
  CHalcorRoot* instance = HalcorRootInstance();
  if (root != nullptr) *root = instance;
  return instance != nullptr;
}
