#pragma once
// The developer's trace: one file per process under "./trace", named by the
// UTC time of its first use, opened then and never closed.

#include <cstdio>

class CFilePath;

// The trace stream, opened on first use ("./trace" made first) as
// "./trace/YYYY-MM-DD hh-mm-ss.txt" for appending; the same stream later.
// Null when it cannot be opened (tried again on the next call).
FILE* TraceFile();
// Writes the text and "\r\n"; nothing when the trace cannot be opened.
void TraceText(const char* text);
// Writes the path and "\r\n".
void TraceText(const CFilePath& path);
// Writes "file:<file> && line:<line>\r\n" (at most 511 characters).
void TraceLocation(const char* file, int line);
