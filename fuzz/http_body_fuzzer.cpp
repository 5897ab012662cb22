// The body framing the HTTP client reads from the outside: a chunked body,
// one framed by Content-Length, one read until the peer closes. Any bytes
// are read without harm and within the body limit, and the response reader
// ends in the same state whether the bytes arrive whole or in two portions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/net/http_client.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

constexpr const char* kHeads[] = {
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
    "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n",
    "HTTP/1.1 200 OK\r\n\r\n",
};

// Feeds `head` and then `body` cut at `cut` (0: whole); the receive state
// after the last portion the reader took.
int32_t Feed(const std::string& head, const std::string& body, size_t cut) {
  CHttpClient client(nullptr);
  client.SetBodyLimit(size_t{1} << 20);
  client.OnReceive(head.data(), static_cast<int32_t>(head.size()));
  size_t at = 0;
  for (size_t end : {cut, body.size()}) {
    if (end <= at) continue;
    const bool going = client.OnReceive(body.data() + at, static_cast<int32_t>(end - at));
    at = end;
    const int32_t state = client.GetReceiveState();
    Check(state >= 1 && state <= 3, "a body state after the head");
    Check(going == (state != 3), "the answer follows the state");
    if (!going) break;
  }
  return client.GetReceiveState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (size_t{1} << 16)) return 0;
  const std::string head = kHeads[data[0] % 3];
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t cut = body.empty() ? 0 : data[1] % body.size();
  Check(Feed(head, body, 0) == Feed(head, body, cut), "the same state whole or in two portions");
  return 0;
}
