/*
 * Checks the parser by turning each result into one line of text and comparing the texts. The same
 * input is parsed in one piece and again a byte at a time, and both runs must give the same line.
 * A table supplies the expected lines for chosen inputs, while generated bytes are compared run
 * against run. Offsets are counted from the start of the input in both runs, so the texts can be
 * equal.
 */
#include "base/net/http_response_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const char* value) { return value != nullptr ? std::string("\"") + value + "\"" : "null"; }

// The outcome and every value that differs from a fresh head, in one line.
std::string Describe(bool done, int32_t failed_at, int32_t end, const HttpResponseHead& head) {
  HttpResponseHead fresh;
  InitHttpResponseHead(&fresh);
  // A failed_at of -1 means no error, and `end` is printed only for a finished head. The parser
  // never writes server or cache_control, so they do not appear.
  std::string text = done             ? "done@" + std::to_string(end)
                     : failed_at >= 0 ? "error@" + std::to_string(failed_at)
                                      : "open";
  if (head.status_code != fresh.status_code) text += " status=" + std::to_string(head.status_code);
  if (std::string(head.content_type) != fresh.content_type) text += " type=" + Text(head.content_type);
  if (std::string(head.charset) != fresh.charset) text += " charset=" + Text(head.charset);
  if (head.location != nullptr) text += " location=" + Text(head.location);
  if (head.content_coding != 0) text += " coding=" + std::to_string(head.content_coding);
  if (head.chunked != 0) text += " chunked";
  if (head.keep_alive != 1) text += " close";
  if (head.content_length != 0) text += " length=" + std::to_string(head.content_length);
  for (int i = 0; i < head.other_line_count; ++i) text += " other=" + Text(head.other_lines[i]);
  return text;
}

// The head given in one piece.
std::string ParseWhole(std::string input) {
  // The parser writes zeros into its buffer, so `input` is a copy; it must live until Describe has
  // read the texts that point into it.
  HttpResponseHead head;
  InitHttpResponseHead(&head);
  HttpParseResult result = ParseHttpResponseHead(input.data(), static_cast<int32_t>(input.size()), &head, 0);
  // State 0 without done is the mark of an error; an open head returns a state of at least 1.
  bool failed = !result.done && result.state == 0;
  return Describe(result.done != 0, failed ? result.consumed : -1, result.consumed, head);
}

// The same head fed one byte at a time from the same buffer.
std::string ParseBytewise(std::string input) {
  HttpResponseHead head;
  InitHttpResponseHead(&head);
  int32_t state = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(input.size()); ++i) {
    // Each byte is passed at its place in the one buffer, because the parser looks back from it to
    // the start of the line.
    HttpParseResult result = ParseHttpResponseHead(input.data() + i, 1, &head, state);
    // consumed counts from byte i: the final LF gives 1 and so the end i + 1, while an offending
    // byte gives 0 and so the offset i itself.
    if (result.done) return Describe(true, -1, i + result.consumed, head);
    if (result.state == 0) return Describe(false, i + result.consumed, 0, head);
    EXPECT_EQ(result.consumed, 1);
    state = result.state;
  }
  return Describe(false, -1, 0, head);
}

struct HeadCase {
  std::string input;
  std::string expected;
};

TEST(HttpResponseHeadTest, EdgeCasesGiveTheSameResultWholeAndByteByByte) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  // clang-format off
  const std::vector<HeadCase> cases = {
      {ok + "Content-Length: 5\r\n\r\n", "done@38 status=200 length=5"},
      {ok + "Content-Length: 5\r\n\r\nhello", "done@38 status=200 length=5"},
      {ok + "Content-Length: 5\r\n", "open status=200 length=5"},
      {"HTTP/1.1 204 No Content\r\n\r\n", "done@27 status=204"},
      {"HTTP/1.1 404 \r\n\r\n", "error@13 status=404"},
      {"HTTP/1.0 200 OK\r\n\r\n", "done@19 status=200"},
      {"HTTP/1.x 200 OK\r\n\r\n", "done@19 status=200"},
      {"HTTP/2.0 200 OK\r\n\r\n", "error@5"},
      {"http/1.1 200 OK\r\n\r\n", "error@0"},
      {"HTTP/1.1 308 Permanent Redirect\r\n\r\n", "error@11"},
      {"HTTP/1.1 429 Too Many\r\n\r\n", "error@10"},
      {"HTTP/1.1 200 OK-ish\r\n\r\n", "error@15 status=200"},
      {"HTTP/1.1 200 OK\rX\r\n\r\n", "error@16 status=200"},
      {"HTTP/1.1 200 OK\n\r\n", "error@15 status=200"},
      {"\r\n", "error@0"},
      {ok + "X-A: 1\r\nX-B: 2\r\nX-C: 3\r\nX-D: 4\r\nX-E: 5\r\n\r\n",
       "done@59 status=200 other=\"X-A: 1\" other=\"X-B: 2\" other=\"X-C: 3\" other=\"X-D: 4\""},
      {ok + "content-type: text/xml; charset=GBK\r\n\r\n", "done@56 status=200 type=\"text/xml; charset=GBK\""},
      {ok + "CONNECTION: CLOSE\r\ncache-control: no\r\npowered-by: x\r\nPowered-By: x\r\nPowered-Byx\r\n\r\n",
       "done@100 status=200 close other=\"cache-control: no\" other=\"powered-by: x\""},
      {ok + "Age: \r\nAge:\r\nAge: \t\r\n\r\n", "done@40 status=200 other=\"Age:\" other=\"Age: \t\""},
      {ok + "Location:  \r\n\r\n", "done@32 status=200 location=\" \""},
      {ok + "Location: http://h/a%20b?x=1\r\n\r\n", "done@49 status=200 location=\"http://h/a%20b?x=1\""},
      {ok + "Location: /a%2\r\n\r\n", "done@35 status=200 other=\"Location: /a%2\""},
      {ok + "Content-Encoding: gzip\r\nTransfer-Encoding: Chunked\r\nConnection: Keep-Alive\r\n\r\n",
       "done@95 status=200 coding=2 chunked"},
      {ok + "Content-Encoding:deflate\r\n\r\n", "done@45 status=200 coding=1"},
      {ok + "Content-Encoding: br\r\nConnection: upgrade\r\nContent-Length: 5 \r\nServer: a@b\r\n\r\n",
       "done@95 status=200 other=\"Content-Encoding: br\" other=\"Connection: upgrade\" "
       "other=\"Content-Length: 5 \" other=\"Server: a@b\""},
      {ok + "Set-Cookie2: a=b\r\nContent-Lengthy: 5\r\nDate: \xb0\xa1\r\n\r\n",
       "done@67 status=200 other=\"Content-Lengthy: 5\" other=\"Date: \xb0\xa1\""},
      {ok + "Content-Length: 2147483647\r\n\r\n", "done@47 status=200 length=2147483647"},
      {ok + "Content-Length: 2147483648\r\n\r\n", "error@44 status=200"},
      {"HTTP/1.1 100 Continue\r\n\r\n", "done@25 status=100"},
      {"HTTP/1.1 100 Continue\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n", "done@61 status=200 length=1"},
      {ok + "HTTP/1.1 201 Created!\r\n\r\n", "done@42 status=201 other=\"HTTP/1.1 201\""},
      {ok + "HTTP/1.1 299 X\r\nhttp/1.1 404 X\r\n\r\n", "done@51 status=200 other=\"HTTP/1.1 299 X\" other=\"http/1.1 404 X\""},
      {ok + "\rX: y\r\n\r\n", "done@26 status=200 other=\"\rX: y\""},
      {ok + "X: a\nb\r\n\r\n", "done@27 status=200 other=\"X: a\nb\""},
  };
  // clang-format on
  for (const HeadCase& c : cases) {
    EXPECT_EQ(ParseWhole(c.input), c.expected) << c.input;
    EXPECT_EQ(ParseBytewise(c.input), c.expected) << c.input;
  }
}

TEST(HttpResponseHeadTest, AHeadCutAfterItsLastCrFinishesWithTheNextPortion) {
  std::string input = "HTTP/1.1 200 OK\r\nContent-Length: 12345\r\n\r\n";
  HttpResponseHead head;
  InitHttpResponseHead(&head);
  // The first call gets 41 of the 42 bytes, ending with the CR of the empty line; only its LF is
  // left for the second.
  const int32_t cut = static_cast<int32_t>(input.size()) - 1;
  HttpParseResult first = ParseHttpResponseHead(input.data(), cut, &head, 0);
  EXPECT_FALSE(first.done);
  EXPECT_EQ(first.consumed, cut);
  // One byte of a header line is carried, so the state is 1 << 2 | 2 = 6; 0 would mean an error.
  EXPECT_NE(first.state, 0);
  HttpParseResult second = ParseHttpResponseHead(input.data() + cut, 1, &head, first.state);
  EXPECT_TRUE(second.done);
  EXPECT_EQ(second.consumed, 1);
  EXPECT_EQ(second.state, 1);
  EXPECT_EQ(head.content_length, 12345);

  HttpParseResult nothing = ParseHttpResponseHead(input.data(), 0, &head, 0);
  EXPECT_FALSE(nothing.done);
  EXPECT_EQ(nothing.state, 1);
  EXPECT_EQ(nothing.consumed, 0);
}

TEST(HttpResponseHeadTest, AnyBytesEndCleanly) {
  uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    // Even rounds begin with a valid status line so that the rest is read as header lines; odd
    // rounds put the generated bytes where the status line belongs.
    std::string input = round % 2 == 0 ? "HTTP/1.1 200 OK\r\n" : "";
    int length = static_cast<int>(seed % 200);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      const char alphabet[] = "\r\n:; \tHTTP/1.0Content-Length9%@\x80";
      // Roughly one byte in three is arbitrary; the others come from a list rich in characters the
      // grammar uses, so that line ends and separators turn up often. The - 1 leaves out the zero
      // that ends the literal.
      input += (seed >> 8) % 3 == 0 ? static_cast<char>(seed >> 16) : alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    // No expected text exists for such input; only agreement between the two runs is required.
    EXPECT_EQ(ParseWhole(input), ParseBytewise(input));
  }
}

}  // namespace
