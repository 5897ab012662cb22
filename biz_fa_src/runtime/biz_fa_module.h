#pragma once
// The base every business object of the client derives from: the business
// logs are on (shared and own log) only while the debug marker file
// "zel_biz_debug.txt" lies in the program folder.

#include <string>

#include "biz_fa_src/runtime/biz_fa_save_act.h"

// The name of the debug marker file.
inline constexpr char kBizDebugMarker[] = "zel_biz_debug.txt";

// The log flags for objects of a program whose folder is `folder`: 6 (shared
// and own log) when the marker file lies there, otherwise 0.
int32_t BizLogFlagsForFolder(const std::string& folder);

class CBizFAModule : public CBizFASaveAct {
 protected:
  CBizFAModule(CBizFABase* parent, const BizFADef* def);
};
