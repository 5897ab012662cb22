#pragma once
// A range of a caller's text, as the splitters hand it out.

namespace base {

// Bytes [begin, end) of a text that the caller keeps alive; never owns them.
struct TextRange {
  const char* begin;
  const char* end;
};

}  // namespace base
