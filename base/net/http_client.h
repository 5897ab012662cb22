#pragma once
// One HTTP/1.1 request per call over a fresh TCP connection, answering the
// response body. Get sends a request head only, GetWithBody the same head
// with a Content-Length and then a body (the method stays GET). No TLS,
// proxy, redirect, cookie or authentication handling; nothing is kept
// between calls although the request announces keep-alive.
//
// Receive states of a call: 0 reading the head -> (head done) 1 reading the
// body, or 2 when no body follows -> (body complete) 2; 3 when the response
// breaks the head grammar or its framing. The call succeeds only in state
// 2; Reset at its end brings the client back to state 0. A body is framed
// by Content-Length, by chunked transfer coding, or when the head has
// neither by the peer closing the connection (1xx, 204 and 304 responses
// have no body); bytes past a Content-Length are ignored. Gzip and deflate
// content codings are inflated.
//
// Nothing hangs a caller or eats its memory: besides the time-out for
// silence, the whole exchange (connect, send and receive) has a deadline,
// and a body larger than the body limit (as received or once inflated)
// fails the call as soon as it passes the limit; a Content-Length above
// the limit fails before anything is reserved. A body of unknown length
// that passes 4 MiB is given room up to the limit at once (address space;
// its pages come as they are written), so that it is never copied as it
// grows; the body handed back keeps that room.
//
// A client serves one call at a time and belongs to one owner.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/net/http_response_head.h"
#include "base/net/http_url_factory.h"
#include "base/system/byte_buffer.h"
#include "base/system/named_lock.h"

// Decoding state of a chunked body.
struct HttpChunkState {
  std::vector<char> size_line;  // the chunk-size line received so far
  int32_t size = 0;             // bytes of the current chunk still to come
  int32_t phase = 0;            // 0 size line, 1 chunk data, 2 the CR LF after the data
};

class CHttpClient {
 public:
  static constexpr int kHeadRoom = 4095;
  static constexpr int kDefaultTimeOutMs = 30000;
  static constexpr int kDefaultDeadlineMs = 120000;
  static constexpr size_t kDefaultBodyLimit = size_t{256} << 20;

  // `locks` makes the URL factory's lock (the host's lock factory); null
  // gives a process-local lock.
  explicit CHttpClient(base::NamedLockSource* locks);
  ~CHttpClient();
  CHttpClient(const CHttpClient&) = delete;
  CHttpClient& operator=(const CHttpClient&) = delete;

  // Downloads `url`: true when a complete 2xx response arrived, *out then
  // holding its decoded body; false otherwise (also when the body does not
  // inflate), *out untouched. The body is received where it ends up, never
  // copied from a receive buffer or cleared first.
  bool Get(const char* url, base::ByteBuffer* out);
  // Sends `length` bytes of `body` with the request (0 sends the head with
  // "Content-Length: 0" alone): true when a complete response arrived,
  // whatever its status (given in *status when not null), *out then holding
  // its decoded body; false otherwise (also for a null body or a body that
  // does not inflate), *out untouched.
  bool GetWithBody(const char* url, const void* body, int32_t length, base::ByteBuffer* out, int32_t* status = nullptr);

  // Closes a connection left open and clears every buffer and state.
  void Reset();
  // Feeds one received portion to the response reader; false once the
  // response failed.
  bool OnReceive(const char* bytes, int32_t count);
  // Appends head bytes to the head buffer and reads them; answers how many
  // were used (the rest belongs to the body).
  int32_t ParseHead(const char* bytes, int32_t count);
  // With 1 every received portion is printed.
  void SetTrace(uint8_t flag) { trace_ = flag; }
  // Time allowed for sending, and for silence while receiving (default 30 s).
  void SetTimeOutMs(int time_out_ms) { time_out_ms_ = time_out_ms; }
  // Time allowed for a whole exchange, from the connect to the last byte
  // of the response (default 120 s).
  void SetDeadlineMs(int deadline_ms) { deadline_ms_ = deadline_ms; }
  // The most bytes a response body may hold, as received and once
  // inflated (default 256 MiB).
  void SetBodyLimit(size_t limit) { body_limit_ = limit; }
  // Which limit cut the last call short: kCutByBodyLimit, kCutByDeadline,
  // or null when none did (it succeeded, or failed another way).
  const char* GetLimitCut() const { return limit_cut_; }
  static constexpr const char* kCutByBodyLimit = "body limit";
  static constexpr const char* kCutByDeadline = "deadline";
  // The receive state: 0 head, 1 body, 2 complete, 3 failed.
  int32_t GetReceiveState() const { return receive_state_; }

 private:
  bool Request(const char* url, const void* body, int32_t length, base::ByteBuffer* out, int32_t* status);
  bool Exchange(CHttpUrl* url, const void* body, int32_t length);
  bool ReceiveResponse();
  // Receives one portion and reads it: into the body's room while reading
  // a body that can take more, else through `buffer` (kReceiveBufferSize
  // bytes). The result of the receive call.
  ssize_t ReceivePortion(char* buffer);
  bool Decode(base::ByteBuffer* out);
  void StartBody();
  int32_t ReadBody(const char* bytes, int32_t count);
  int32_t ReadChunked(const char* bytes, int32_t count);
  // The chunk-size line or the CR LF after a chunk's data (phase 0 or 2).
  int32_t ReadChunkFraming(const char* bytes, int32_t count);
  int32_t ReadSizeLine(const char* bytes, int32_t count);
  bool AppendBody(const char* bytes, int32_t count);
  // Room at the body's end for the next receive while reading the body,
  // made by growing it (its size unchanged); 0 when the body may take no
  // more without passing the limit, whose check the buffered path makes.
  size_t BodyRoom();
  // Takes `count` bytes received into the body's room at `from` (its size
  // before the receive, the body now from + count long): they stay where
  // they are, except that a chunked body's data moves down over the
  // framing that came between.
  void TakeReceivedBody(size_t from, size_t count);
  // Grows a body of unknown length (chunked, or read until the peer
  // closes) for BodyRoom.
  void GrowOpenBody();
  // Gives body_ room for `size` bytes (never less), keeping its bytes; a
  // new block asks for huge pages.
  void GrowBody(size_t size);
  // Fails the response: its body passes the limit.
  void CutByBodyLimit();
  // Milliseconds left before the deadline of the running exchange (0 once past).
  int RemainingMs() const;

  int socket_ = -1;
  int32_t receive_state_ = 0;
  HttpParseResult last_parse_{};
  HttpResponseHead head_{};
  char head_buffer_[kHeadRoom + 1];
  int32_t head_length_ = 0;
  bool until_close_ = false;
  // The body received so far (its capacity grows ahead of it).
  base::ByteBuffer body_;
  HttpChunkState chunk_;
  uint8_t trace_ = 0;
  int time_out_ms_ = kDefaultTimeOutMs;
  int deadline_ms_ = kDefaultDeadlineMs;
  size_t body_limit_ = kDefaultBodyLimit;
  uint64_t deadline_at_ = 0;  // tick count at which the running exchange ends
  const char* limit_cut_ = nullptr;
  CHttpUrlFactory url_factory_;
};
