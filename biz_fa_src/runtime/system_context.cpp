/*
 * Defines the process-wide context pointer, which stays null until a system object publishes its
 * context.
 */
#include "biz_fa_src/runtime/system_context.h"

SystemContext* g_sysContext = nullptr;
