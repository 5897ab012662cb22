#pragma once
// Shared pieces of the plug-in's tests: the plug-in as the client reaches
// it (a root configured by the shipped "halcor.xml" of the program folder,
// which loads "vexo_enc_dec.dll" from there), and owning handles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/api/vexo_enc_dec.h"
#include "host/root/halcor_root_impl.h"

namespace zel_test {

struct EncDecRelease {
  void operator()(CVexoEncDec* algorithm) const {
    if (algorithm != nullptr) algorithm->Release();
  }
};
using EncDecPtr = std::unique_ptr<CVexoEncDec, EncDecRelease>;

struct FreeCopy {
  void operator()(uint8_t* copy) const { std::free(copy); }
};
using CopyPtr = std::unique_ptr<uint8_t, FreeCopy>;

// The process's plug-in root. It lives, with the plug-in it loads, until
// the process ends, as the client's root does.
inline CHalcorRootImpl* PluginRoot() {
  static CHalcorRootImpl* root = [] {
    auto* made = new CHalcorRootImpl();
    const std::string config = std::string(ZEL_BIN_DIR) + "/halcor.xml";
    return made->LoadConfig(config.c_str()) ? made : nullptr;
  }();
  return root;
}

// The root's encryption factory, or null.
inline CVexoEncDecFactory* PluginFactory() {
  CHalcorRootImpl* root = PluginRoot();
  return root != nullptr ? root->GetEncDecFactory() : nullptr;
}

// A new algorithm of the plug-in by name, or null.
inline EncDecPtr PluginAlgorithm(const char* name) {
  CVexoEncDecFactory* factory = PluginFactory();
  return EncDecPtr(factory != nullptr ? factory->CreateEncDec(name) : nullptr);
}

// Bytes that cover every byte value, `length` long.
inline std::vector<uint8_t> SampleBytes(size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t n = 0; n < length; ++n) bytes[n] = static_cast<uint8_t>(n * 7 + n / 256);
  return bytes;
}

}  // namespace zel_test
