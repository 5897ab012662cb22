/*
 * Narrows the C library's time to 32 bits, enough until January 2038.
 */
#include "biz_fa_src/runtime/biz_local_now.h"

#include <ctime>

int32_t BizUtcNow() { return static_cast<int32_t>(time(nullptr)); }
