#pragma once
// The plain UTC clock of the program log and the set history; record times
// come from base::LocalNow.

#include <cstdint>

// The current time in seconds since 1970, UTC (not shifted).
int32_t BizUtcNow();
