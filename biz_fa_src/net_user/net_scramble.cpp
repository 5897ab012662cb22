/*
 * Turns a password into masked Base64 text, using one mask shared by the whole process. The mask
 * and the flag that says whether its setting file was tried are guarded by one mutex.
 * ScramblePassword asks for the mask, which may load the file on the first call, and passes it to
 * ScrambleWithMask, which needs no shared state.
 */
#include "biz_fa_src/net_user/net_scramble.h"

#include <tinyxml2.h>

#include <cstring>
#include <mutex>

#include "base/codecs/base64.h"
#include "platform/exe_path.h"

namespace {

std::mutex g_mask_mutex;
std::optional<uint32_t> g_mask;
bool g_mask_read = false;

std::optional<uint32_t> ParseHexMask(const char* text) {
  if (text == nullptr) return std::nullopt;
  const size_t length = std::strlen(text);
  // A ninth digit would push the first one out of the 32 bits.
  if (length == 0 || length > 8) return std::nullopt;
  uint32_t mask = 0;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    mask = (mask << 4) | digit;
  }
  return mask;
}

}  // namespace

std::optional<uint32_t> LoadNetScrambleMask(const char* path) {
  tinyxml2::XMLDocument document;
  if (path == nullptr || document.LoadFile(path) != tinyxml2::XML_SUCCESS) return std::nullopt;
  const tinyxml2::XMLElement* root = document.RootElement();
  if (root == nullptr || std::strcmp(root->Name(), "net_scramble") != 0) return std::nullopt;
  // GetText gives null for an empty element, which ParseHexMask refuses.
  return ParseHexMask(root->GetText());
}

std::optional<uint32_t> NetScrambleMask() {
  std::lock_guard<std::mutex> hold(g_mask_mutex);
  if (!g_mask_read) {
    // Set before the load, so a failed load is not tried again; only SetNetScrambleMask can then
    // supply a mask.
    g_mask_read = true;
    if (!g_mask.has_value()) g_mask = LoadNetScrambleMask((platform::ExecutableDir() + "net_scramble.xml").c_str());
  }
  return g_mask;
}

void SetNetScrambleMask(uint32_t mask) {
  std::lock_guard<std::mutex> hold(g_mask_mutex);
  g_mask = mask;
  g_mask_read = true;
}

std::string ScrambleWithMask(const std::string& text, uint32_t mask) {
  std::string bytes = text;
  for (size_t j = 0; j < bytes.size(); ++j) {
    // For j = 5 the shift is 8 * 1, which picks the second lowest mask byte.
    bytes[j] = static_cast<char>(static_cast<uint8_t>(bytes[j]) ^ static_cast<uint8_t>(mask >> (8 * (j % 4))));
  }
  return CBase64().Base64EncodeToString(bytes.data(), bytes.size());
}

bool ScramblePassword(const std::string& text, std::string* out) {
  const std::optional<uint32_t> mask = NetScrambleMask();
  if (!mask.has_value()) return false;
  *out = ScrambleWithMask(text, *mask);
  return true;
}
