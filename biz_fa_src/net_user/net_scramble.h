#pragma once
// The scrambled form of network passwords, which the server expects: the
// password's bytes XORed with a 32-bit mask (byte j with mask byte j mod 4,
// little-endian), then standard Base64. This hides a password from a
// casual look and nothing more: local logins never use it (see
// login_password.h). The mask is a setting, "net_scramble.xml" in the
// program folder: one element holding it as 8 hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>

// The mask read from the setting file at `path`; none when the file is
// missing or does not hold one element of 1 to 8 hexadecimal digits.
std::optional<uint32_t> LoadNetScrambleMask(const char* path);

// The process's mask: the one set by SetNetScrambleMask, else the one read
// once from "net_scramble.xml" beside the program.
std::optional<uint32_t> NetScrambleMask();
// Makes `mask` the process's mask (start-up code and tests).
void SetNetScrambleMask(uint32_t mask);

// The scrambled form of `text` with `mask`; "" for "".
std::string ScrambleWithMask(const std::string& text, uint32_t mask);
// The scrambled form of `text` with the process's mask into `out`; false,
// `out` untouched, when no mask is known.
bool ScramblePassword(const std::string& text, std::string* out);
