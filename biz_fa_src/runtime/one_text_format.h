#pragma once
// File names made from a format text of the start data ("%s" for a set's
// folder). The format comes from a file, so it is filled by hand and never
// handed to printf: a format with another conversion could read memory.

#include <string>

// `format` with its one "%s" replaced by `text` and "%%" made "%", cut to
// `max_length` bytes, into `out`; false, `out` untouched, when the format
// holds another conversion or more than one "%s".
bool FormatOneText(const std::string& format, const std::string& text, size_t max_length, std::string* out);
