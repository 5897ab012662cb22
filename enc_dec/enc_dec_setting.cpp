#include "enc_dec/enc_dec_setting.h"

#include <dlfcn.h>
#include <tinyxml2.h>

#include "platform/disk_path.h"
#include "platform/exe_path.h"

namespace enc_dec {
namespace {

std::optional<ScrambleKey> ReadEntry(const tinyxml2::XMLElement* root, const char* name) {
  const tinyxml2::XMLElement* entry = root->FirstChildElement(name);
  ScrambleKey key;
  if (entry == nullptr || !ParseScrambleKey(entry->Attribute("key"), entry->Attribute("substitution"), &key)) {
    return std::nullopt;
  }
  return key;
}

}  // namespace

EncDecSetting ReadEncDecSetting(const char* path) {
  EncDecSetting setting;
  tinyxml2::XMLDocument document;
  if (path == nullptr || document.LoadFile(path) != tinyxml2::XML_SUCCESS) return setting;
  const tinyxml2::XMLElement* root = document.RootElement();
  if (root == nullptr) return setting;
  setting.enc_dec_1 = ReadEntry(root, "enc_dec_1");
  setting.enc_dec_2 = ReadEntry(root, "enc_dec_2");
  return setting;
}

std::string SettingPathBesideModule() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&SettingPathBesideModule), &info) == 0 || info.dli_fname == nullptr) return "";
  // The loader gives the path the module was opened by; the host opens it by
  // an absolute path. '/' is never a GBK trail byte, so rfind is safe.
  std::string module = platform::ResolveAgainstExeDir(platform::FromDiskPath(info.dli_fname));
  const size_t slash = module.rfind('/');
  if (slash == std::string::npos) return "";
  return module.substr(0, slash + 1) + "vexo_enc_dec.xml";
}

}  // namespace enc_dec
