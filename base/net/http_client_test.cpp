#include "base/net/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/codecs/zlib_codec.h"
#include "base/testing/loopback_server.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::LoopbackServer;

// A server that reads the request, then sends `portions` with a pause
// between them (so each arrives as a read of its own) and closes.
struct Reply {
  std::vector<std::string> portions;
};

std::unique_ptr<LoopbackServer> Serve(Reply reply, std::string* request = nullptr, int connections = 1) {
  return std::make_unique<LoopbackServer>(
      [reply, request](int connection) {
        int yes = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::string got = LoopbackServer::ReadRequest(connection);
        if (request != nullptr) *request = got;
        for (const std::string& portion : reply.portions) {
          if (!LoopbackServer::SendText(connection, portion)) return;
          platform::SleepMs(20);
        }
      },
      connections);
}

template <typename Bytes>
std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string Gzip(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string RawDeflate(const std::string& text) {
  std::vector<uint8_t> out;
  CZlibCodec().ZlibCompress(text.data(), text.size(), 1, out);
  return Text(out);
}

const std::string kOk5 = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";

struct ClientCase {
  const char* what;
  std::vector<std::string> portions;
  bool ok;
  std::string body;
};

TEST(HttpClientTest, ResponsesFromAScriptedServer) {
  const std::string zipped = Gzip("gzip body");
  const std::string deflated = RawDeflate("deflate body");
  const std::string big(16 << 20, 'b');
  // Many chunks in portions of their own after the head, cut inside size
  // lines, data and CR LFs.
  std::string many_chunks;
  std::string many_data;
  for (int i = 0; i < 3000; ++i) {
    const std::string data = std::to_string(i) + "-" + std::string(static_cast<size_t>(i % 37), 'a' + i % 26);
    char size_line[16];
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", data.size());
    many_chunks += size_line + data + "\r\n";
    many_data += data;
  }
  many_chunks += "0\r\n\r\n";
  std::vector<std::string> chunk_portions = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"};
  for (size_t at = 0; at < many_chunks.size(); at += 997) chunk_portions.push_back(many_chunks.substr(at, 997));
  const std::string zipped_big = Gzip(many_data);
  std::string zipped_chunks;
  for (size_t at = 0; at < zipped_big.size(); at += 4000) {
    const std::string data = zipped_big.substr(at, 4000);
    char size_line[16];
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", data.size());
    zipped_chunks += size_line + data + "\r\n";
  }
  zipped_chunks += "0\r\n\r\n";
  std::vector<std::string> bytewise;
  for (char c : "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789") bytewise.push_back(std::string(1, c));
  bytewise.pop_back();  // the literal's terminator
  // clang-format off
  const std::vector<ClientCase> cases = {
      {"one portion", {kOk5 + "hello"}, true, "hello"},
      {"three portions", {"HTTP/1.1 200 OK\r\nContent-Le", "ngth: 5\r\n\r\n", "he", "llo"}, true, "hello"},
      {"head split byte by byte", bytewise, true, "0123456789"},
      {"chunked", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a\r\nabcdefghijklmnopqrstuvwxyz", "\r\n",
                   "0\r\n\r\n"}, true, "abcdefghijklmnopqrstuvwxyz"},
      {"chunk extension", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a;name=value\r\n"
                           "abcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n"}, true, "abcdefghijklmnopqrstuvwxyz"},
      {"chunk of 16 MiB", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000000\r\n", big, "\r\n0\r\n\r\n"},
       true, big},
      {"3000 chunks cut anywhere", chunk_portions, true, many_data},
      {"gzip in chunks", {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n",
                          zipped_chunks}, true, many_data},
      {"close-delimited 16 MiB", {"HTTP/1.1 200 OK\r\n\r\n", big.substr(0, 5 << 20), big.substr(5 << 20)}, true,
       big},
      {"chunk size overflow", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100000000\r\nx"}, false, ""},
      {"chunk without its CR LF", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy0\r\n\r\n"}, false, ""},
      {"gzip", {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) +
                "\r\n\r\n" + zipped}, true, "gzip body"},
      {"deflate", {"HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                   std::to_string(deflated.size()) + "\r\n\r\n" + deflated}, true, "deflate body"},
      {"broken gzip", {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd"}, false, ""},
      {"close-delimited", {"HTTP/1.1 200 OK\r\n\r\nuntil", " the end"}, true, "until the end"},
      {"no content", {"HTTP/1.1 204 No Content\r\n\r\n"}, true, ""},
      // Bytes past the Content-Length are ignored however the network cuts them.
      {"length 3 with 4 bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcd"}, true, "abc"},
      {"length 1, surplus apart", {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n", "a", "b"}, true, "a"},
      {"closed before the body ends", {kOk5 + "hel"}, false, ""},
      {"bad status line", {"HTTP/1.1 200 OK!\r\n\r\n"}, false, ""},
      {"head beyond 4095 bytes", {"HTTP/1.1 200 OK\r\nX: " + std::string(5000, 'x') + "\r\n\r\n"}, false, ""},
  };
  // clang-format on
  for (const ClientCase& c : cases) {
    auto server = Serve({c.portions});
    CHttpClient client(nullptr);
    base::ByteBuffer out = {'o', 'l', 'd'};
    EXPECT_EQ(client.Get(server->Url("/f.xml").c_str(), &out), c.ok) << c.what;
    EXPECT_EQ(Text(out), c.ok ? c.body : "old") << c.what;
  }
}

TEST(HttpClientTest, GetRefusesAnErrorStatusThatGetWithBodyHandsBack) {
  const std::string page = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found";
  auto server = Serve({{page}}, nullptr, 2);
  CHttpClient client(nullptr);
  base::ByteBuffer out;
  EXPECT_FALSE(client.Get(server->Url("/missing").c_str(), &out));
  int32_t status = 0;
  EXPECT_TRUE(client.GetWithBody(server->Url("/missing").c_str(), "x", 1, &out, &status));
  EXPECT_EQ(status, 404);
  EXPECT_EQ(Text(out), "not found");
}

TEST(HttpClientTest, SendsTheRequestHeadAsGivenOnAFreshConnectionEachCall) {
  std::string request;
  auto server = Serve({{kOk5 + "hello"}}, &request, 3);
  CHttpClient client(nullptr);
  base::ByteBuffer out;
  const std::string url = server->Url("/a/b.xml?x=1&y#top");
  ASSERT_TRUE(client.GetWithBody(url.c_str(), "<x/>", 4, &out));
  EXPECT_EQ(request,
            "GET /a/b.xml?x=1&y=#top HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "User-Agent: Mozilla/5.0 (Windows NT 5.1; rv:2.0.1) Gecko/20100101 Firefox/4.0.1\r\n"
            "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nAccept-Charset: GB2312,utf-8;q=0.7,*;q=0.7\r\n"
            "Keep-Alive: 600\r\nConnection: keep-alive\r\nContent-Length: 4\r\n\r\n<x/>");
  ASSERT_TRUE(client.GetWithBody(url.c_str(), "", 0, &out));  // an empty body: the head alone
  EXPECT_EQ(request.substr(request.size() - 21), "Content-Length: 0\r\n\r\n");
  ASSERT_TRUE(client.Get(url.c_str(), &out));
  EXPECT_EQ(request.find("Content-Length"), std::string::npos);
  EXPECT_EQ(request.substr(request.size() - 43), "Keep-Alive: 600\r\nConnection: keep-alive\r\n\r\n");
  server.reset();
  EXPECT_EQ(Text(out), "hello");
}

TEST(HttpClientTest, FailsWithinItsTimeOutOnASilentServerAndOnAClosedPort) {
  auto server = std::make_unique<LoopbackServer>([](int connection) {
    LoopbackServer::ReadRequest(connection);
    char byte;
    recv(connection, &byte, 1, 0);  // answers nothing until the client gives up
  });
  CHttpClient client(nullptr);
  client.SetTimeOutMs(500);
  base::ByteBuffer out;
  uint64_t start = platform::TickCountMs();
  EXPECT_FALSE(client.Get(server->Url("/").c_str(), &out));
  EXPECT_LT(platform::TickCountMs() - start, 5000u);
  const std::string closed = server->Url("/");
  server.reset();
  EXPECT_FALSE(client.Get(closed.c_str(), &out));
  EXPECT_FALSE(client.Get("http://h//a", &out));
  EXPECT_FALSE(client.Get("ftp://h/a", &out));
}

// A figure of /proc/self/status ("VmHWM:", "VmRSS:") in bytes; 0 when missing.
uint64_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::stoull(line.substr(key.size())) * 1024;
  }
  return 0;
}

// Under AddressSanitizer freed blocks stay resident for a while (its
// quarantine), so every step of a buffer that grew by doubling still
// counts: about twice the memory of a plain build.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kFreedStayResident = 2;
#else
constexpr size_t kFreedStayResident = 1;
#endif

// Sets the process's peak resident size back to its current size.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

// A gzip stream of `size` zero bytes, made without holding them.
std::string GzipOfZeros(size_t size) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> zeros(1 << 20, 0);
  std::string out;
  std::vector<unsigned char> part(1 << 16);
  for (size_t done = 0; done <= size;) {
    const size_t step = std::min(zeros.size(), size - done);
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(step);
    done += step;
    const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = part.data();
      stream.avail_out = static_cast<uInt>(part.size());
      deflate(&stream, flush);
      out.append(reinterpret_cast<char*>(part.data()), part.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&stream);
  return out;
}

// A gzip stream of `noise` bytes that do not compress, then `zeros` zero
// bytes: a body near its inflated size.
std::string GzipOfNoiseThenZeros(size_t noise, size_t zeros) {
  std::string plain(noise + zeros, '\0');
  uint32_t state = 12345;
  for (size_t i = 0; i < noise; ++i) {
    state = state * 1664525u + 1013904223u;
    plain[i] = static_cast<char>(state >> 24);
  }
  return Gzip(plain);
}

// Sends `head`, then `piece` again and again until the client goes, at
// most `times` times, pausing `pause_ms` between pieces.
LoopbackServer::Script Endless(std::string head, std::string piece, int times, int pause_ms = 0) {
  return [head, piece, times, pause_ms](int connection) {
    LoopbackServer::ReadRequest(connection);
    if (!LoopbackServer::SendText(connection, head)) return;
    for (int i = 0; i < times; ++i) {
      pollfd gone{connection, POLLIN, 0};
      if (poll(&gone, 1, pause_ms) > 0) return;  // the client closed
      if (!LoopbackServer::SendText(connection, piece)) return;
    }
  };
}

// Each hostile exchange fails at the deadline or at the body limit,
// whichever comes first, and the memory it takes stays within twice the
// limit. Before, a one-byte drip kept a caller waiting for minutes and the
// endless bodies ran to 2 GiB of memory.
TEST(HttpClientTest, HostileServersFailAtTheDeadlineOrTheBodyLimit) {
  constexpr size_t kLimit = 8 << 20;
  // The drip meets a short deadline; the others must meet the limit long
  // before a deadline that a loaded machine cannot reach by accident.
  constexpr int kShortDeadlineMs = 2000;
  constexpr int kLongDeadlineMs = 60000;
  const std::string bomb = GzipOfZeros(size_t{1} << 30);
  const std::string wide = GzipOfNoiseThenZeros(kLimit - (kLimit >> 3), kLimit);
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  struct Hostile {
    const char* what;
    LoopbackServer::Script serve;
    bool at_deadline;  // else it must fail well before it
    // The most it may take, in eighths of the limit: the received body and
    // its inflated output were once held together, the output up to the
    // limit, 2.2 times the limit in all.
    size_t most_eighths = 16 * kFreedStayResident;
  };
  const std::vector<Hostile> cases = {
      {"one-byte drip", Endless(ok + "Content-Length: 1000\r\n\r\n", "x", 20, 1500), true},
      {"endless chunks",
       Endless(ok + "Transfer-Encoding: chunked\r\n\r\n", "10000\r\n" + std::string(0x10000, 'c') + "\r\n", 4096),
       false},
      {"never-ending body without a length", Endless(ok + "\r\n", std::string(0x10000, 'b'), 4096), false},
      {"gzip bomb",
       Endless(ok + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n\r\n" + bomb, "",
               0),
       false},
      {"Content-Length above the limit", Endless(ok + "Content-Length: 2000000000\r\n\r\n", "x", 20, 1500), false},
      {"gzip body near the limit inflating past it",
       Endless(ok + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(wide.size()) + "\r\n\r\n" + wide, "",
               0),
       false, 10},
  };
  for (const Hostile& c : cases) {
    LoopbackServer server(c.serve);
    CHttpClient client(nullptr);
    client.SetDeadlineMs(c.at_deadline ? kShortDeadlineMs : kLongDeadlineMs);
    client.SetBodyLimit(kLimit);
    base::ByteBuffer out;
    ASSERT_TRUE(ResetPeakMemory());
    const uint64_t before = StatusBytes("VmHWM:");
    const uint64_t start = platform::TickCountMs();
    EXPECT_FALSE(client.Get(server.Url("/").c_str(), &out)) << c.what;
    const uint64_t took = platform::TickCountMs() - start;
    const uint64_t grown = StatusBytes("VmHWM:") - before;
    if (c.at_deadline) {
      EXPECT_GE(took, kShortDeadlineMs - 100u) << c.what;
      EXPECT_LT(took, kShortDeadlineMs + 3000u) << c.what;
    } else {
      EXPECT_LT(took, kLongDeadlineMs / 3u) << c.what;
    }
    EXPECT_LT(grown, kLimit / 8 * c.most_eighths) << c.what << ": " << took << " ms";
    EXPECT_STREQ(client.GetLimitCut(), c.at_deadline ? CHttpClient::kCutByDeadline : CHttpClient::kCutByBodyLimit)
        << c.what;
  }
}

// Pages first touched by this process so far (minor faults).
uint64_t TouchedPages() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_minflt);
}

// A large body of unknown length (chunked, or until the peer closes) is
// written once into fresh memory, as one with a Content-Length is. Before,
// its room grew by doubling and each step copied the body into fresh pages:
// twice the memory touched for a body of a round size.
TEST(HttpClientTest, ALargeBodyOfUnknownLengthIsNotCopiedAsItGrows) {
  constexpr size_t kSize = size_t{64} << 20;
  constexpr size_t kChunk = size_t{64} << 10;
  const std::string data(kChunk, 'd');
  std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (size_t at = 0; at < kSize; at += kChunk) chunked += "10000\r\n" + data + "\r\n";
  chunked += "0\r\n\r\n";
  std::string until_close = "HTTP/1.1 200 OK\r\n\r\n";
  for (size_t at = 0; at < kSize; at += kChunk) until_close += data;
  const std::string told = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kSize) + until_close.substr(15);
  // Ordinary pages only, so that the faults count the bytes touched.
  ASSERT_EQ(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
  // The bytes of fresh memory a download of `reply` touches.
  const auto touched_by = [](const std::string& reply) -> uint64_t {
    auto server = Serve({{reply}});
    CHttpClient client(nullptr);
    // The body just fits, so that no room past it is made (whose shadow
    // AddressSanitizer would touch).
    client.SetBodyLimit(kSize);
    base::ByteBuffer out;
    const uint64_t before = TouchedPages();
    if (!client.Get(server->Url("/").c_str(), &out) || out.size() != kSize) return UINT64_MAX;
    return (TouchedPages() - before) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  };
  const uint64_t once = touched_by(told);
  ASSERT_LT(once, 2 * kSize);
  EXPECT_LT(touched_by(chunked), once + kSize / 4) << "chunked, against " << once;
  EXPECT_LT(touched_by(until_close), once + kSize / 4) << "until the peer closes, against " << once;
  prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
}

// Python's own HTTP server on 127.0.0.1, serving data.bin of `folder` as a
// file (Content-Length), as /chunked (64 KiB chunks with extensions) and as
// /gzip (gzip-encoded); it writes its port to "port" and stops after 120 s.
const char kPythonServer[] = R"(import gzip, http.server, os, sys, time
root = sys.argv[1]
data = open(os.path.join(root, 'data.bin'), 'rb').read()
class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def log_message(self, *args):
        pass
    def do_GET(self):
        if self.path == '/chunked':
            self.send_response(200)
            self.send_header('Transfer-Encoding', 'chunked')
            self.end_headers()
            for at in range(0, len(data), 65536):
                part = data[at:at + 65536]
                self.wfile.write(b'%x;name=value\r\n' % len(part) + part + b'\r\n')
            self.wfile.write(b'0\r\n\r\n')
            self.close_connection = True
        elif self.path == '/gzip':
            body = gzip.compress(data)
            self.send_response(200)
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        else:
            super().do_GET()
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
server.timeout = 1
with open(os.path.join(root, 'port.tmp'), 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(root, 'port.tmp'), os.path.join(root, 'port'))
deadline = time.time() + 120
while time.time() < deadline:
    server.handle_request()
)";

class PythonServer {
 public:
  explicit PythonServer(const std::string& folder) {
    zel_test::WriteTextFile(folder + "/server.py", kPythonServer);
    std::string script = folder + "/server.py";
    char* argv[] = {const_cast<char*>("python3"), script.data(), const_cast<char*>(folder.c_str()), nullptr};
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    for (int i = 0; i < 200 && port_.empty() && pid_ > 0; ++i) {
      platform::SleepMs(50);
      port_ = zel_test::ReadTextFile(folder + "/port");
    }
  }
  ~PythonServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + port_ + path; }
  bool ready() const { return !port_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string port_;
};

TEST(HttpClientTest, FetchesWhatCurlFetchesFromPythonsServer) {
  zel_test::TempDir dir;
  std::string data(5 << 20, '\0');
  uint32_t seed = 1;
  for (char& c : data) {
    seed = seed * 1103515245u + 12345u;
    c = (seed >> 20) % 5 == 0 ? static_cast<char>(seed >> 12) : "GBK text <record a=\"1\"/>\r\n"[(seed >> 16) % 26];
  }
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "data.bin", data));
  PythonServer server(dir.path());
  ASSERT_TRUE(server.ready());
  for (const char* path : {"/data.bin", "/chunked", "/gzip"}) {
    CHttpClient client(nullptr);
    base::ByteBuffer ours;
    ASSERT_TRUE(client.Get(server.Url(path).c_str(), &ours)) << path;
    std::string output;
    ASSERT_EQ(zel_test::RunProgram({"/usr/bin/curl", "-s", "--compressed", "-o", dir / "curl.bin", server.Url(path)},
                                   dir.path(), &output),
              0)
        << output;
    std::string theirs = zel_test::ReadTextFile(dir / "curl.bin");
    EXPECT_EQ(theirs.size(), data.size()) << path;
    EXPECT_TRUE(Text(ours) == theirs) << path;
  }
}

}  // namespace
