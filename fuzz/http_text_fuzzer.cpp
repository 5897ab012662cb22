// The texts the HTTP client reads from the outside: URLs in both grammars
// and response heads. Any bytes parse without harm; a head gives the same
// values whether it arrives whole or in two portions.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/net/http_response_head.h"
#include "base/net/http_url_parser.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

// A NUL-terminated copy: the parsers cut values by writing zeros into it.
std::vector<char> Copy(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  return text;
}

void ParseUrls(const uint8_t* data, size_t size) {
  std::vector<char> absolute = Copy(data, size);
  HttpUrlParts parts{};
  if (ParseHttpUrl(absolute.data(), static_cast<int32_t>(size), &parts)) {
    Check(parts.query_count >= 0 && parts.query_count <= kHttpUrlMaxQueryPairs, "query pairs within their room");
  }
  std::vector<char> path = Copy(data, size);
  HttpUrlParts path_parts{};
  if (ParseHttpUrlPath(path.data(), static_cast<int32_t>(size), &path_parts)) {
    Check(path_parts.query_count >= 0 && path_parts.query_count <= kHttpUrlMaxQueryPairs, "query pairs within room");
  }
}

struct HeadOutcome {
  HttpResponseHead head;
  bool done;
  bool failed;
};

// Feeds the head in two portions cut at `cut` (0: whole), stopping at an
// error or the end of the head.
HeadOutcome ParseHead(std::vector<char>& bytes, int32_t length, int32_t cut) {
  HeadOutcome outcome{};
  InitHttpResponseHead(&outcome.head);
  int32_t state = 1;
  int32_t at = 0;
  for (int32_t end : {cut, length}) {
    if (end <= at) continue;
    const HttpParseResult result = ParseHttpResponseHead(bytes.data() + at, end - at, &outcome.head, state);
    Check(result.consumed >= 0 && result.consumed <= end - at, "consumed within the portion");
    if (result.state == 0) {
      outcome.failed = true;
      return outcome;
    }
    if (result.done) {
      outcome.done = true;
      return outcome;
    }
    state = result.state;
    at = end;
  }
  return outcome;
}

void ParseHeads(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const int32_t length = static_cast<int32_t>(size - 1);
  const int32_t cut = 1 + data[0] % length;
  std::vector<char> whole_bytes = Copy(data + 1, size - 1);
  std::vector<char> split_bytes = Copy(data + 1, size - 1);
  const HeadOutcome whole = ParseHead(whole_bytes, length, 0);
  const HeadOutcome split = ParseHead(split_bytes, length, cut);
  Check(whole.done == split.done && whole.failed == split.failed, "a cut changes neither end nor error");
  Check(whole.head.status_code == split.head.status_code, "a cut keeps the status code");
  Check(whole.head.content_length == split.head.content_length, "a cut keeps the content length");
  Check(whole.head.chunked == split.head.chunked && whole.head.content_coding == split.head.content_coding,
        "a cut keeps the body's framing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  ParseUrls(data, size);
  ParseHeads(data, size);
  return 0;
}
