#pragma once
// Shared pieces of the XML engine's tests: engines on the process-wide test
// root with the test packages registered, and short ways to save and load.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "host/testing/xml_walk_check.h"
#include "md/md_test_shapes.h"

namespace zel_test {

struct VexoXmlRelease {
  void operator()(CVexoXML* engine) const {
    if (engine != nullptr) engine->Release();
  }
};
using VexoXmlPtr = std::unique_ptr<CVexoXML, VexoXmlRelease>;

// A new engine on the test root, whose registry holds md_test_base and
// md_test_shapes (registered on the first call). The error log, which the
// tests read on standard output, writes to a folder of this process.
inline VexoXmlPtr NewShapesEngine() {
  CHalcorRoot* root = TestRoot();
  if (root == nullptr) return nullptr;
  UseOwnLogFolder(root);
  CMetaDataManager* manager = root->GetMetaDataManager();
  if (manager->FindPackage("md_test_base") == nullptr) manager->RegisterPackage(&md_package_md_test_base);
  if (manager->FindPackage("md_test_shapes") == nullptr) manager->RegisterPackage(&md_package_md_test_shapes);
  CVexoXML* engine = nullptr;
  __vexo_xml_create(root, &engine);
  return VexoXmlPtr(engine);
}

// The document of `record` as SaveToBuffer makes it; empty when it fails.
template <class T>
std::string SaveText(CVexoXML* engine, const T& record, int form) {
  int length = -1;
  char* text = engine->SaveToBuffer(MdClassOf<T>(), &record, form, &length);
  if (text == nullptr) return std::string();
  std::string copy(text, static_cast<size_t>(length));
  engine->FreeBuffer(text);
  return copy;
}

// Loads `text`; the record of type T the engine now holds, or null. Checks
// on the way that both walks of the XML grammar agree on a text that loads.
template <class T>
T* LoadText(CVexoXML* engine, std::string text) {
  const std::string copy = text;
  if (!engine->LoadBuffer(text.data(), static_cast<int>(text.size()))) return nullptr;
  ExpectBothWalksAgree(copy);
  const VexoXmlResult* result = engine->GetResult();
  return result->class_def == MdClassOf<T>() ? static_cast<T*>(result->object) : nullptr;
}

// Runs `body` and answers what it printed on standard output (the echo of
// the host's error log included).
template <class F>
std::string CapturedStdout(F body) {
  testing::internal::CaptureStdout();
  body();
  return testing::internal::GetCapturedStdout();
}

// How often `needle` occurs in `text`.
inline int CountOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

}  // namespace zel_test
