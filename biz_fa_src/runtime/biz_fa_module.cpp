/*
 * Turns the presence of the marker file in the program folder into log flags, which are fixed for
 * an object when it is constructed.
 */
#include "biz_fa_src/runtime/biz_fa_module.h"

#include "base/files/file_sys_util.h"
#include "platform/exe_path.h"

int32_t BizLogFlagsForFolder(const std::string& folder) {
  // back() below needs at least one character.
  if (folder.empty()) return 0;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return CFileSysUtil::FileExists(path + kBizDebugMarker) ? CBizFASaveAct::kLogShared | CBizFASaveAct::kLogOwn : 0;
}

CBizFAModule::CBizFAModule(CBizFABase* parent, const BizFADef* def)
    : CBizFASaveAct(parent, def, BizLogFlagsForFolder(platform::ExecutableDir())) {}
