#pragma once
// The plug-in's setting file, "vexo_enc_dec.xml" beside the plug-in: one
// element per scrambler, named after it, with the attributes `key` (8 hex
// digits) and `substitution` (512 hex digits, a permutation of 0 to 255):
//
//   <vexo_enc_dec>
//     <enc_dec_1 key="..." substitution="..." />
//     <enc_dec_2 key="..." substitution="..." />
//   </vexo_enc_dec>
//
// A scrambler whose entry is missing or invalid is unavailable.

#include <optional>
#include <string>

#include "enc_dec/scramble_key.h"

namespace enc_dec {

struct EncDecSetting {
  std::optional<ScrambleKey> enc_dec_1;
  std::optional<ScrambleKey> enc_dec_2;
};

// The scramblers' parameters read from the setting file at `path`; both
// absent when the file is missing or does not parse.
EncDecSetting ReadEncDecSetting(const char* path);

// The path of "vexo_enc_dec.xml" in the folder of the shared object (or
// program) that holds this code; empty when that cannot be found.
std::string SettingPathBesideModule();

}  // namespace enc_dec
