#include "biz_fa_src/system_context.h"

SystemContext* g_sysContext = nullptr;
