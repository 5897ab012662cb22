#pragma once
// Clears a block that held a password, so the typed text does not linger in
// memory after use (the compiler may not drop the write).

#include <cstddef>
#include <cstring>

inline void WipeSecret(void* block, size_t size) { explicit_bzero(block, size); }
