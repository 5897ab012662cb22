#pragma once

#include <string>
#include <vector>

// Publishes the set's account types as (VEC_AccType, "VEC_AccType") in the
// published pool, inside one batch of its own; nothing without a pool.
void PublishAccTypes(const std::vector<std::string>& types);
