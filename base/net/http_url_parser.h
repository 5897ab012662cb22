#pragma once
// The two grammars of the URLs the HTTP client understands, read in one
// pass each and cut in place.
//
// ParseHttpUrl: "http" (any case) "://", a host of one or more unreserved
// characters (letters, digits, "-", ".", "_", "~") or escapes ("%" and two
// hexadecimal digits), an optional ":" and one or more digits, then, when
// anything follows, a path: "/" and segments of unreserved characters or
// escapes separated by single "/" (it may end in "/", never hold "//"),
// optional params (";" and unreserved characters or escapes), an optional
// query ("?" and pairs name[=value] joined by single "&"; a value is any
// bytes but "#" and "&"), an optional fragment ("#" and unreserved
// characters or escapes).
// ParseHttpUrlPath: the same from the path on, its leading "/" optional;
// the empty text and texts starting with ";", "?" or "#" are refused.
//
// Both take a zeroed HttpUrlParts, read exactly `length` bytes and cut the
// text by writing zeros over the characters that end each part, also at
// text[length], which must be writable. Escapes are checked, never decoded.

#include <cstdint>

constexpr int kHttpUrlMaxQueryPairs = 32;

struct HttpQueryPair {
  char* name;
  char* value;  // null for a pair without "=" or with an empty value
};

struct HttpUrlParts {
  char* host;  // null for a path-only reference
  char* port;  // the digits after ":", null when none
  char* path;  // without its leading "/"; null when the URL has no path
  HttpQueryPair query[kHttpUrlMaxQueryPairs];
  int32_t query_count;
  char* params;    // null when absent or empty
  char* fragment;  // null when absent or empty
};

// Absolute URL grammar; false (parts partly filled, text partly cut) when
// `text` does not follow it or holds more than 32 query pairs.
bool ParseHttpUrl(char* text, int32_t length, HttpUrlParts* parts);

// Path-only grammar; false as for ParseHttpUrl.
bool ParseHttpUrlPath(char* text, int32_t length, HttpUrlParts* parts);
