#pragma once
// The times the business objects write into records.

#include <cstdint>

// The current time shifted to local standard wall-clock time (the stored
// form of record times).
int32_t BizLocalNow();
// The current time in seconds since 1970, UTC (not shifted).
int32_t BizUtcNow();
