#pragma once
// The GBK byte classes that every scan for a separator or escape needs: a
// lead byte 0x81-0xFE takes the next byte with it, and that trail byte can
// be '\', '|' or a letter.

namespace platform {

// True when `c` starts a GBK double-byte character.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when `c` can be the second byte of a GBK double-byte character.
inline bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

}  // namespace platform
