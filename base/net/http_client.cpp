#include "base/net/http_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/codecs/zlib_codec.h"
#include "base/net/socket_util.h"
#include "base/system/huge_pages.h"
#include "platform/ticks.h"

namespace base {
namespace {

// clang-format off
const char kRequestHead[] =
    "GET /%s HTTP/1.1\r\nHost: %s\r\n"
    "User-Agent: Mozilla/5.0 (Windows NT 5.1; rv:2.0.1) Gecko/20100101 Firefox/4.0.1\r\n"
    "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nAccept-Charset: GB2312,utf-8;q=0.7,*;q=0.7\r\n"
    "Keep-Alive: 600\r\nConnection: keep-alive\r\n\r\n";
const char kRequestHeadWithBody[] =
    "GET /%s HTTP/1.1\r\nHost: %s\r\n"
    "User-Agent: Mozilla/5.0 (Windows NT 5.1; rv:2.0.1) Gecko/20100101 Firefox/4.0.1\r\n"
    "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nAccept-Charset: GB2312,utf-8;q=0.7,*;q=0.7\r\n"
    "Keep-Alive: 600\r\nConnection: keep-alive\r\nContent-Length: %d\r\n\r\n";
// clang-format on

// The head, and the body's bytes that came with it, come through a buffer
// of this size; the rest of the body is received into the body itself.
constexpr size_t kReceiveBufferSize = size_t{64} << 10;
// A growing body (chunked, or read until the peer closes) gets at least
// this much room before a receive, so that a fast sender is read in few
// calls; no receive asks for more than kMostReceived.
constexpr size_t kLeastBodyRoom = size_t{256} << 10;
constexpr size_t kMostReceived = size_t{4} << 20;
constexpr size_t kMaxSizeLine = 4096;
// A growing body that passes kWholeRoomFrom is given room up to the body
// limit, or up to kMostWholeRoom when the limit is higher, and doubles
// from there.
constexpr size_t kWholeRoomFrom = size_t{4} << 20;
constexpr size_t kMostWholeRoom = size_t{1} << 30;

// The URL's port, 80 when it names none; false when it is out of range.
bool PortOf(const HttpUrlParts& parts, int* port) {
  *port = 80;
  if (parts.port == nullptr) return true;
  int value = 0;
  for (const char* p = parts.port; *p != '\0'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 65535) return false;
  }
  *port = value;
  return true;
}

// Informational, "No Content" and "Not Modified" responses carry no body.
bool HasNoBody(int32_t status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The size of a chunk-size line ending in CR LF: hexadecimal digits, then
// nothing, blanks or a ";" extension. False on anything else or a size
// beyond 2147483647.
bool ParseChunkSize(const std::vector<char>& line, int32_t* size) {
  size_t i = 0;
  int64_t value = 0;
  for (; i < line.size() && HexValue(line[i]) >= 0; ++i) {
    value = value * 16 + HexValue(line[i]);
    if (value > INT32_MAX) return false;
  }
  if (i == 0 || line.size() < 2 || line[line.size() - 2] != '\r') return false;
  char next = line[i];
  if (next != '\r' && next != ';' && next != ' ' && next != '\t') return false;
  *size = static_cast<int32_t>(value);
  return true;
}

// Bounds a blocking connect (Linux applies the send time-out to it).
void LimitConnectTime(int socket, int ms) {
  timeval limit{};
  limit.tv_sec = ms / 1000;
  limit.tv_usec = (ms % 1000) * 1000;
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

}  // namespace
}  // namespace base

CHttpClient::CHttpClient(base::NamedLockSource* locks) : url_factory_(locks) { Reset(); }

CHttpClient::~CHttpClient() { Reset(); }

bool CHttpClient::Get(const char* url, base::ByteBuffer* out) {
  int32_t status = 0;
  base::ByteBuffer body;
  if (!Request(url, nullptr, 0, &body, &status) || status < 200 || status > 299) return false;
  *out = std::move(body);
  return true;
}

bool CHttpClient::GetWithBody(const char* url, const void* body, int32_t length, base::ByteBuffer* out,
                              int32_t* status) {
  if (body == nullptr || length < 0) return false;
  base::ByteBuffer reply;
  int32_t code = 0;
  if (!Request(url, body, length, &reply, &code)) return false;
  *out = std::move(reply);
  if (status != nullptr) *status = code;
  return true;
}

bool CHttpClient::Request(const char* url, const void* body, int32_t length, base::ByteBuffer* out, int32_t* status) {
  if (url == nullptr || out == nullptr) return false;
  CHttpUrl* target = url_factory_.GetUrl(url, nullptr);
  if (target == nullptr) return false;
  bool done = false;
  limit_cut_ = nullptr;
  try {
    done = Exchange(target, body, length) && Decode(out);
  } catch (const std::bad_alloc&) {
    done = false;
  }
  *status = head_.status_code;
  Reset();
  target->Release();
  return done;
}

bool CHttpClient::Exchange(CHttpUrl* url, const void* body, int32_t length) {
  const HttpUrlParts& parts = url->GetParts();
  int port = 0;
  if (parts.host == nullptr || !base::PortOf(parts, &port)) return false;
  deadline_at_ = platform::TickCountMs() + static_cast<uint64_t>(deadline_ms_ > 0 ? deadline_ms_ : 0);
  CSocketUtil util;
  socket_ = util.CreateTcpSocket();
  if (socket_ == -1) return false;
  base::LimitConnectTime(socket_, RemainingMs());
  if (!util.Connect(socket_, parts.host, port) || !util.SetNonBlocking(socket_)) return false;
  char head[2048] = {};
  const char* path = url->GetRequestPath().c_str();
  if (body == nullptr) {
    snprintf(head, sizeof head, base::kRequestHead, path, parts.host);
  } else {
    snprintf(head, sizeof head, base::kRequestHeadWithBody, path, parts.host, length);
  }
  if (!util.SendAll(socket_, head, static_cast<int32_t>(strlen(head)), std::min(time_out_ms_, RemainingMs()))) {
    return false;
  }
  if (body != nullptr && length > 0 && !util.SendAll(socket_, body, length, std::min(time_out_ms_, RemainingMs()))) {
    return false;
  }
  return ReceiveResponse();
}

bool CHttpClient::ReceiveResponse() {
  // The head comes through this buffer, left uninitialised; so does the
  // body where it may take no more room (BodyRoom).
  const std::unique_ptr<char[]> buffer(new char[base::kReceiveBufferSize]);
  const int allowed = time_out_ms_ / CSocketUtil::kWaitMs;
  int waits = 0;
  while (RemainingMs() > 0) {
    const ssize_t got = ReceivePortion(buffer.get());
    if (got == 0) {
      if (receive_state_ == 1 && until_close_) receive_state_ = 2;
      break;
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || waits > allowed) break;
      ++waits;
      pollfd entry{socket_, POLLIN, 0};
      poll(&entry, 1, std::min(CSocketUtil::kWaitMs, RemainingMs()));
      continue;
    }
    if (receive_state_ == 2 || receive_state_ == 3) break;
    waits = 0;
  }
  if (receive_state_ != 2 && receive_state_ != 3 && RemainingMs() == 0) limit_cut_ = kCutByDeadline;
  return receive_state_ == 2;
}

ssize_t CHttpClient::ReceivePortion(char* buffer) {
  const size_t from = body_.size();
  const size_t room = receive_state_ == 1 ? BodyRoom() : 0;
  if (room == 0) {
    const ssize_t got = recv(socket_, buffer, base::kReceiveBufferSize, 0);
    if (got > 0) OnReceive(buffer, static_cast<int32_t>(got));
    return got;
  }
  body_.resize(from + room);  // left unset for the receive to write
  const ssize_t got = recv(socket_, body_.data() + from, room, 0);
  body_.resize(from + static_cast<size_t>(got > 0 ? got : 0));
  if (got > 0) TakeReceivedBody(from, static_cast<size_t>(got));
  return got;
}

bool CHttpClient::Decode(base::ByteBuffer* out) {
  if (head_.content_coding == 0) {
    *out = std::move(body_);
    return true;
  }
  // The received bytes and the output are held together, never the output
  // twice: at most twice the limit.
  base::ByteBuffer inflated;
  bool over_limit = false;
  if (!CZlibCodec().InflateWithin(body_.data(), body_.size(), head_.content_coding == 1 ? 1 : 3, body_limit_, inflated,
                                  &over_limit)) {
    if (over_limit) limit_cut_ = kCutByBodyLimit;
    return false;
  }
  *out = std::move(inflated);
  return true;
}

int CHttpClient::RemainingMs() const {
  const uint64_t now = platform::TickCountMs();
  if (now >= deadline_at_) return 0;
  return static_cast<int>(std::min<uint64_t>(deadline_at_ - now, INT_MAX));
}

void CHttpClient::Reset() {
  CSocketUtil().CloseSocket(&socket_);
  InitHttpResponseHead(&head_);
  head_.content_length = -1;  // none given: the parser only sets it from a Content-Length header
  receive_state_ = 0;
  last_parse_ = HttpParseResult{};
  memset(head_buffer_, 0, sizeof head_buffer_);
  head_length_ = 0;
  until_close_ = false;
  base::ByteBuffer().swap(body_);
  chunk_ = HttpChunkState{};
}

bool CHttpClient::OnReceive(const char* bytes, int32_t count) {
  if (trace_ == 1) {
    fwrite(bytes, 1, static_cast<size_t>(count), stdout);
    fputc('\n', stdout);
  }
  int32_t at = 0;
  while (at < count) {
    if (receive_state_ == 0) {
      at += ParseHead(bytes + at, count - at);
    } else if (receive_state_ == 1) {
      at += ReadBody(bytes + at, count - at);
    } else {
      break;
    }
  }
  return receive_state_ != 3;
}

int32_t CHttpClient::ParseHead(const char* bytes, int32_t count) {
  int32_t room = kHeadRoom - head_length_;
  if (count > room) count = room;
  if (count <= 0) {  // the head does not fit the head buffer
    receive_state_ = 3;
    return 0;
  }
  char* portion = head_buffer_ + head_length_;
  memcpy(portion, bytes, static_cast<size_t>(count));
  head_length_ += count;
  last_parse_ = ParseHttpResponseHead(portion, count, &head_, last_parse_.state);
  if (last_parse_.done) {
    StartBody();
  } else if (last_parse_.state == 0) {
    receive_state_ = 3;
  }
  return last_parse_.consumed;
}

void CHttpClient::StartBody() {
  receive_state_ = 1;
  if (base::HasNoBody(head_.status_code) || (!head_.chunked && head_.content_length == 0)) {
    receive_state_ = 2;
  } else if (!head_.chunked && head_.content_length < 0) {
    until_close_ = true;
  } else if (!head_.chunked && static_cast<uint64_t>(head_.content_length) > body_limit_) {
    CutByBodyLimit();  // refused before anything is reserved
  } else if (!head_.chunked) {
    GrowBody(static_cast<size_t>(head_.content_length));
  }
}

int32_t CHttpClient::ReadBody(const char* bytes, int32_t count) {
  if (head_.chunked) return ReadChunked(bytes, count);
  if (until_close_) {
    AppendBody(bytes, count);
    return count;
  }
  // Bytes past the Content-Length are ignored, however the portions fall.
  const int64_t missing = head_.content_length - static_cast<int64_t>(body_.size());
  const int32_t take = missing < count ? static_cast<int32_t>(missing) : count;
  if (AppendBody(bytes, take) && take == missing) receive_state_ = 2;
  return count;
}

int32_t CHttpClient::ReadChunked(const char* bytes, int32_t count) {
  if (chunk_.phase != 1) return ReadChunkFraming(bytes, count);
  int32_t take = count < chunk_.size ? count : chunk_.size;
  if (!AppendBody(bytes, take)) return count;
  chunk_.size -= take;
  if (chunk_.size == 0) chunk_.phase = 2;
  return take;
}

int32_t CHttpClient::ReadChunkFraming(const char* bytes, int32_t count) {
  if (chunk_.phase == 0) return ReadSizeLine(bytes, count);
  // The CR LF after a chunk's data, possibly split over portions.
  const char expected = chunk_.size_line.empty() ? '\r' : '\n';
  if (bytes[0] != expected) {
    receive_state_ = 3;
    return count;
  }
  chunk_.size_line.push_back(bytes[0]);
  if (expected == '\n') chunk_ = HttpChunkState{};
  return 1;
}

int32_t CHttpClient::ReadSizeLine(const char* bytes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    chunk_.size_line.push_back(bytes[i]);
    if (bytes[i] == '\n') {
      if (!base::ParseChunkSize(chunk_.size_line, &chunk_.size)) {
        receive_state_ = 3;
        return count;
      }
      chunk_.size_line.clear();
      chunk_.phase = 1;
      if (chunk_.size == 0) receive_state_ = 2;  // the last chunk; its trailer is not read
      return i + 1;
    }
    if (chunk_.size_line.size() > base::kMaxSizeLine) {
      receive_state_ = 3;
      return count;
    }
  }
  return count;
}

bool CHttpClient::AppendBody(const char* bytes, int32_t count) {
  const size_t needed = body_.size() + static_cast<size_t>(count);
  if (needed > body_limit_) {
    CutByBodyLimit();
    return false;
  }
  // Grows by doubling but never past the limit, so a body at the limit
  // never holds twice the limit.
  if (needed > body_.capacity()) GrowBody(std::min(std::max(needed, body_.capacity() * 2), body_limit_));
  const size_t at = body_.size();
  body_.resize(needed);
  if (count > 0) memcpy(body_.data() + at, bytes, static_cast<size_t>(count));
  return true;
}

size_t CHttpClient::BodyRoom() {
  size_t room = 0;
  if (!head_.chunked && !until_close_) {
    // StartBody made room for the whole Content-Length.
    const uint64_t length = static_cast<uint64_t>(head_.content_length);
    room = length > body_.size() ? static_cast<size_t>(length - body_.size()) : 0;
  } else {
    if (body_.capacity() - body_.size() < base::kLeastBodyRoom && body_.capacity() < body_limit_) GrowOpenBody();
    room = body_.capacity() - body_.size();
  }
  return std::min(room, base::kMostReceived);
}

void CHttpClient::GrowOpenBody() {
  // Whole powers of two, so that the last growth before a body of a round
  // size doubles half of it rather than more.
  const size_t doubled = std::bit_ceil(std::max(body_.size() + base::kLeastBodyRoom, body_.capacity() * 2));
  if (doubled > base::kWholeRoomFrom && body_.capacity() < base::kMostWholeRoom) {
    // A large body gets its room up to the limit at once: only address
    // space until the receives write it, and no later growth copies the
    // body or clears fresh pages for a copy of it.
    try {
      GrowBody(std::min(std::max(doubled, base::kMostWholeRoom), body_limit_));
      return;
    } catch (const std::bad_alloc&) {
      // No address space that large: grow step by step.
    }
  }
  GrowBody(std::min(doubled, body_limit_));
}

void CHttpClient::TakeReceivedBody(size_t from, size_t count) {
  if (trace_ == 1) {
    fwrite(body_.data() + from, 1, count, stdout);
    fputc('\n', stdout);
  }
  if (!head_.chunked) {
    if (!until_close_ && body_.size() == static_cast<uint64_t>(head_.content_length)) receive_state_ = 2;
    return;
  }
  uint8_t* bytes = body_.data();
  const size_t end = from + count;
  size_t read = from;
  size_t write = from;
  while (read < end && receive_state_ == 1) {
    if (chunk_.phase == 1) {
      const size_t take = std::min(end - read, static_cast<size_t>(chunk_.size));
      if (write != read) memmove(bytes + write, bytes + read, take);
      write += take;
      read += take;
      chunk_.size -= static_cast<int32_t>(take);
      if (chunk_.size == 0) chunk_.phase = 2;
    } else {
      const auto left = static_cast<int32_t>(std::min<size_t>(end - read, INT32_MAX));
      read += static_cast<size_t>(ReadChunkFraming(reinterpret_cast<const char*>(bytes + read), left));
    }
  }
  body_.resize(write);
}

void CHttpClient::CutByBodyLimit() {
  receive_state_ = 3;
  limit_cut_ = kCutByBodyLimit;
}

void CHttpClient::GrowBody(size_t size) {
  if (size <= body_.capacity()) return;
  // A new block that asks for huge pages before its first touch; only the
  // body's bytes move over.
  base::ByteBuffer grown;
  grown.reserve(size);
  base::AdviseHugePages(grown.data(), grown.capacity());
  grown.resize(body_.size());
  if (!body_.empty()) memcpy(grown.data(), body_.data(), body_.size());
  body_.swap(grown);
}
