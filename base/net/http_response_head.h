#pragma once
// The head of an HTTP/1.x response (status line, header lines, empty line),
// read by a resumable machine into the few values the HTTP client needs.
//
// Grammar: the status line is "HTTP/1." with 0, 1, X or x, a space, a known
// status code (100, 101, 200-206, 300-305, 307, 400-417, 500-505), a space,
// a reason of one or more ASCII letters and spaces, CR LF; anything else
// there is an error. Header lines end at CR LF. A known header whose value
// has the required form is recorded (see the .cpp table); every other line,
// whatever its bytes, is an "other line" (the first four are kept). A line
// in the header section that begins "HTTP/1." and fits the status grammar
// replaces the status code. CR LF at the start of a line ends the head.
//
// Texts that the parser records point into the caller's buffer, each cut by
// a zero written over the CR of its line: the buffer must outlive the record.
//
// Portions: the head may be fed in any number of portions, each passed with
// the state the previous call returned. The state also tells how many bytes
// of the unfinished line lie before the new portion, so every portion must
// follow the previous one directly in the same buffer (the client appends
// them to its head buffer); a value split across portions is then recorded
// whole, and the results are the same however the head is cut.

#include <cstdint>

struct HttpResponseHead {
  int32_t status_code;
  const char* server;
  const char* content_type;
  const char* charset;
  int32_t content_coding;  // 0 none, 1 deflate, 2 gzip
  const char* location;
  const char* cache_control;
  uint8_t chunked;
  uint8_t keep_alive;
  int32_t content_length;
  int32_t other_line_count;
  const char* other_lines[4];
};

struct HttpParseResult {
  uint8_t done;      // the empty line that ends the head was read
  int32_t state;     // where to resume: 0 after an error, 1 the start of a head
  int32_t consumed;  // bytes used of this portion
};

// Sets the values a head has before any of it is read: status 2, server
// "Apache", content type "text/html", charset "gbk2312", cache control
// "max-age=300", keep-alive 1, everything else 0 or null.
void InitHttpResponseHead(HttpResponseHead* head);

// Reads `length` bytes of a head into *head, resuming at `state` (0 and 1
// both start a head). Done: consumed counts through the LF of the empty
// line and state is 1. Out of bytes inside the head: consumed = length and
// the state to pass with the next portion. A byte the grammar does not allow
// (only possible in the first status line; also a Content-Length above
// 2147483647, refused at the LF of its line): state 0 and consumed = that
// byte's offset; values recorded before stay.
HttpParseResult ParseHttpResponseHead(char* bytes, int32_t length, HttpResponseHead* head, int32_t state);

// Writes a zero over the line's CR (two bytes before `after_lf`) and keeps
// `line` as the next other line unless four are kept already.
void AddHeaderLine(HttpResponseHead* head, char* line, char* after_lf);
