#pragma once
// In-place edits of texts. Each edit has a text-object form and a buffer
// form; the buffer form edits a NUL-terminated buffer in place (no edit here
// lengthens a text) and returns the same count.

#include <string>

namespace base {

// A copy of `text` with control bytes written out: 127 as "\127", CR as "\r",
// LF as "\n", every other byte below 32 as '\' and its decimal value; each
// escaped "\r\n" pair is then followed by a real CR LF. Null gives "".
std::string EscapeControls(const char* text);

// Removes `pattern` from the left, searching again at the removal point,
// until none is left or `limit` removals are done (-1: no limit). Returns the
// removals; an empty or null pattern removes nothing.
int RemoveAll(std::string& text, const std::string& pattern, int limit);
int RemoveAll(std::string& text, const char* pattern, int limit);
int RemoveAll(char* text, const char* pattern, int limit);

// Removes the spaces and tabs at the start of the text and after every LF;
// returns how many were removed.
int StripLineStarts(std::string& text);
int StripLineStarts(char* text);

// Removes the spaces and tabs before every CR or LF and at the end of the
// text; returns how many were removed.
int StripLineEnds(std::string& text);
int StripLineEnds(char* text);

// Removes every CR and LF at the start of the text or right after an LF, so
// that empty lines vanish; returns how many removed bytes were followed by
// an LF.
int RemoveBlankLines(std::string& text);
int RemoveBlankLines(char* text);

// Removes every CR and LF; returns how many removed bytes were followed by
// an LF (one per CR LF pair).
int RemoveLineBreaks(std::string& text);
int RemoveLineBreaks(char* text);

// Turns every run of spaces and tabs into one space; returns how many bytes
// were removed.
int SqueezeBlanks(std::string& text);
int SqueezeBlanks(char* text);

// Replaces every `from` by `to`, from the left, searching again after the
// inserted text. Returns the replacements; null or empty `from`, or null
// `to`, gives 0.
int ReplaceAll(std::string& text, const char* from, const char* to);

}  // namespace base
