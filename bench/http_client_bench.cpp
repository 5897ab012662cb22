// Downloads from a loopback server of this program: 256 MiB with a
// Content-Length, 256 MiB chunked in 8 KiB chunks, and 64 MiB gzip-encoded.
// Each download runs in a child process, so all are timed the same way and
// their peak resident memory and processor time compare (counters peak_MiB
// and child_cpu_ms, from the child's rusage):
// - ours: this program started with "--client", keeping the body in memory;
// - Libcurl (the fair reference): this program started with "--libcurl",
//   libcurl handing the body (gzip decoded) to a buffer in memory that
//   grows as ours does: the room for a known Content-Length made at once;
//   a body of unknown length (chunked, or gzip decoded as it comes) gets
//   at least 256 KiB of room, doubling in powers of two, and once past
//   4 MiB room up to ours' body limit at once, so it is never copied
//   again; each new block asks for huge pages before its first touch, and
//   new room is never cleared before the body is written into it;
// - OldRefLibcurlDoubling: "--libcurl-doubling", the fair reference
//   before: the room for a known Content-Length made at once, else doubled
//   (and the body copied) whenever it runs out;
// - OldRefLibcurlAppend: "--libcurl-append", the body appended to a
//   std::string as it comes;
// - OldRefCurlDevNull: `curl -s -o /dev/null` (with --compressed for gzip),
//   which streams the body away.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#ifdef ZEL_BENCH_HAVE_LIBCURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/net/http_client.h"
#include "base/system/byte_buffer.h"
#include "base/system/huge_pages.h"
#include "base/testing/loopback_server.h"
#include "bench/bench_ratios.h"

namespace {

constexpr size_t kLargeSize = size_t{256} << 20;
constexpr size_t kGzipSize = size_t{64} << 20;
constexpr size_t kChunkSize = 8192;

// Text-like pseudo-random bytes, so that gzip has something to do.
std::string MakeData(size_t size) {
  static const char kWords[] = "<record id=\"17\" name=\"GBK text\" amount=\"12.50\"/>\r\n";
  std::string data(size, '\0');
  uint64_t state = 88172645463325252ull;
  for (size_t i = 0; i < size; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    data[i] = (state & 7) == 0 ? static_cast<char>(state >> 24) : kWords[(state >> 8) % (sizeof kWords - 1)];
  }
  return data;
}

std::string Gzip(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

bool SendAll(int connection, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t sent = send(connection, bytes, count, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}

// Serves /plain, /chunked and /gzip on 127.0.0.1 from a process of its own
// (so that the payloads do not count in the peak memory of the children this
// program starts), until destroyed or this program ends.
class BenchServer {
 public:
  BenchServer() {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(pipe_ends[0]);
      Run(pipe_ends[1]);
      _exit(0);
    }
    close(pipe_ends[1]);
    char port[16] = {};
    if (read(pipe_ends[0], port, sizeof port - 1) > 0) port_ = atoi(port);
    close(pipe_ends[0]);
  }
  ~BenchServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Run(int port_pipe) {
    large_ = MakeData(kLargeSize);
    gzip_ = Gzip(large_.substr(0, kGzipSize));
    int port_number = 0;
    int listener = zel_test::OpenLoopbackListener(8, &port_number);
    std::string port = std::to_string(port_number);
    if (write(port_pipe, port.data(), port.size()) < 0) return;
    close(port_pipe);
    while (true) {
      int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      Answer(connection);
      close(connection);
    }
  }
  void Answer(int connection) {
    std::string request;
    char byte;
    while (request.find("\r\n\r\n") == std::string::npos && recv(connection, &byte, 1, 0) == 1) request += byte;
    if (request.find("GET /chunked") == 0) {
      std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
      if (!SendAll(connection, head.data(), head.size())) return;
      char size_line[32];
      int size_length = snprintf(size_line, sizeof size_line, "%zx\r\n", kChunkSize);
      std::string chunk;
      for (size_t at = 0; at < large_.size(); at += kChunkSize) {
        chunk.assign(size_line, static_cast<size_t>(size_length));
        chunk.append(large_, at, kChunkSize).append("\r\n");
        if (!SendAll(connection, chunk.data(), chunk.size())) return;
      }
      SendAll(connection, "0\r\n\r\n", 5);
      return;
    }
    const bool gzip = request.find("GET /gzip") == 0;
    const std::string& body = gzip ? gzip_ : large_;
    std::string head = std::string("HTTP/1.1 200 OK\r\n") + (gzip ? "Content-Encoding: gzip\r\n" : "") +
                       "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    if (SendAll(connection, head.data(), head.size())) SendAll(connection, body.data(), body.size());
  }

  std::string large_;
  std::string gzip_;
  pid_t pid_ = -1;
  int port_ = 0;
};

BenchServer& Server() {
  static BenchServer server;
  return server;
}

// Runs `argv` as a child; answers the wall seconds, its peak resident MiB
// and the processor time it used (user and system), in seconds.
bool RunChild(const std::vector<std::string>& argv, double* seconds, double* peak_mib, double* cpu_seconds) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  *peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  *cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string SelfPath() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

enum class Downloader { kOurs, kLibcurl, kLibcurlDoubling, kLibcurlAppend, kCurlDevNull };

void Download(benchmark::State& state, const char* path, size_t size, Downloader downloader) {
  const std::string url = Server().Url(path);
  std::vector<std::string> argv;
  if (downloader == Downloader::kOurs) {
    argv = {SelfPath(), "--client", url, std::to_string(size)};
  } else if (downloader == Downloader::kLibcurl) {
    argv = {SelfPath(), "--libcurl", url, std::to_string(size)};
  } else if (downloader == Downloader::kLibcurlDoubling) {
    argv = {SelfPath(), "--libcurl-doubling", url, std::to_string(size)};
  } else if (downloader == Downloader::kLibcurlAppend) {
    argv = {SelfPath(), "--libcurl-append", url, std::to_string(size)};
  } else {
    argv = {"/usr/bin/curl", "-s", "-o", "/dev/null", url};
    if (strcmp(path, "/gzip") == 0) argv.insert(argv.begin() + 1, "--compressed");
  }
  double peak = 0;
  double cpu_total = 0;
  for (auto _ : state) {
    double seconds = 0;
    double cpu = 0;
    if (!RunChild(argv, &seconds, &peak, &cpu)) {
      state.SkipWithError("download failed");
      return;
    }
    cpu_total += cpu;
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MiB"] = peak;
  // The downloader's own share of the core it shares with the server.
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu_total * 1e3, benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_ContentLengthOurs(benchmark::State& state) { Download(state, "/plain", kLargeSize, Downloader::kOurs); }
void BM_ContentLengthOldRefCurlDevNull(benchmark::State& state) {
  Download(state, "/plain", kLargeSize, Downloader::kCurlDevNull);
}
void BM_Chunked8KiBOurs(benchmark::State& state) { Download(state, "/chunked", kLargeSize, Downloader::kOurs); }
void BM_Chunked8KiBOldRefCurlDevNull(benchmark::State& state) {
  Download(state, "/chunked", kLargeSize, Downloader::kCurlDevNull);
}
void BM_Gzip64MiBOurs(benchmark::State& state) { Download(state, "/gzip", kGzipSize, Downloader::kOurs); }
void BM_Gzip64MiBOldRefCurlDevNull(benchmark::State& state) {
  Download(state, "/gzip", kGzipSize, Downloader::kCurlDevNull);
}

#define ZEL_DOWNLOAD_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)

ZEL_DOWNLOAD_BENCHMARK(BM_ContentLengthOurs);
ZEL_DOWNLOAD_BENCHMARK(BM_ContentLengthOldRefCurlDevNull);
ZEL_DOWNLOAD_BENCHMARK(BM_Chunked8KiBOurs);
ZEL_DOWNLOAD_BENCHMARK(BM_Chunked8KiBOldRefCurlDevNull);
ZEL_DOWNLOAD_BENCHMARK(BM_Gzip64MiBOurs);
ZEL_DOWNLOAD_BENCHMARK(BM_Gzip64MiBOldRefCurlDevNull);
ZEL_BENCH_RATIO("BM_ContentLengthOurs", "BM_ContentLengthOldRefCurlDevNull");
ZEL_BENCH_RATIO("BM_Chunked8KiBOurs", "BM_Chunked8KiBOldRefCurlDevNull");
ZEL_BENCH_RATIO("BM_Gzip64MiBOurs", "BM_Gzip64MiBOldRefCurlDevNull");

#ifdef ZEL_BENCH_HAVE_LIBCURL
void BM_ContentLengthLibcurl(benchmark::State& state) { Download(state, "/plain", kLargeSize, Downloader::kLibcurl); }
void BM_Chunked8KiBLibcurl(benchmark::State& state) { Download(state, "/chunked", kLargeSize, Downloader::kLibcurl); }
void BM_Gzip64MiBLibcurl(benchmark::State& state) { Download(state, "/gzip", kGzipSize, Downloader::kLibcurl); }

void BM_ContentLengthOldRefLibcurlDoubling(benchmark::State& state) {
  Download(state, "/plain", kLargeSize, Downloader::kLibcurlDoubling);
}
void BM_Chunked8KiBOldRefLibcurlDoubling(benchmark::State& state) {
  Download(state, "/chunked", kLargeSize, Downloader::kLibcurlDoubling);
}
void BM_Gzip64MiBOldRefLibcurlDoubling(benchmark::State& state) {
  Download(state, "/gzip", kGzipSize, Downloader::kLibcurlDoubling);
}

void BM_ContentLengthOldRefLibcurlAppend(benchmark::State& state) {
  Download(state, "/plain", kLargeSize, Downloader::kLibcurlAppend);
}
void BM_Chunked8KiBOldRefLibcurlAppend(benchmark::State& state) {
  Download(state, "/chunked", kLargeSize, Downloader::kLibcurlAppend);
}
void BM_Gzip64MiBOldRefLibcurlAppend(benchmark::State& state) {
  Download(state, "/gzip", kGzipSize, Downloader::kLibcurlAppend);
}

ZEL_DOWNLOAD_BENCHMARK(BM_ContentLengthLibcurl);
ZEL_DOWNLOAD_BENCHMARK(BM_Chunked8KiBLibcurl);
ZEL_DOWNLOAD_BENCHMARK(BM_Gzip64MiBLibcurl);
ZEL_DOWNLOAD_BENCHMARK(BM_ContentLengthOldRefLibcurlDoubling);
ZEL_DOWNLOAD_BENCHMARK(BM_Chunked8KiBOldRefLibcurlDoubling);
ZEL_DOWNLOAD_BENCHMARK(BM_Gzip64MiBOldRefLibcurlDoubling);
ZEL_DOWNLOAD_BENCHMARK(BM_ContentLengthOldRefLibcurlAppend);
ZEL_DOWNLOAD_BENCHMARK(BM_Chunked8KiBOldRefLibcurlAppend);
ZEL_DOWNLOAD_BENCHMARK(BM_Gzip64MiBOldRefLibcurlAppend);
ZEL_BENCH_RATIO("BM_ContentLengthOurs", "BM_ContentLengthLibcurl");
ZEL_BENCH_RATIO("BM_Chunked8KiBOurs", "BM_Chunked8KiBLibcurl");
ZEL_BENCH_RATIO("BM_Gzip64MiBOurs", "BM_Gzip64MiBLibcurl");
ZEL_BENCH_RATIO("BM_ContentLengthOurs", "BM_ContentLengthOldRefLibcurlDoubling");
ZEL_BENCH_RATIO("BM_Chunked8KiBOurs", "BM_Chunked8KiBOldRefLibcurlDoubling");
ZEL_BENCH_RATIO("BM_Gzip64MiBOurs", "BM_Gzip64MiBOldRefLibcurlDoubling");
ZEL_BENCH_RATIO("BM_ContentLengthOurs", "BM_ContentLengthOldRefLibcurlAppend");
ZEL_BENCH_RATIO("BM_Chunked8KiBOurs", "BM_Chunked8KiBOldRefLibcurlAppend");
ZEL_BENCH_RATIO("BM_Gzip64MiBOurs", "BM_Gzip64MiBOldRefLibcurlAppend");

size_t AppendBody(char* bytes, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(bytes, size * count);
  return size * count;
}

// The old fair reference's body (see the top).
struct DoublingBody {
  CURL* curl = nullptr;
  std::vector<char> bytes;
  bool sized = false;
};

// Gives `bytes` room for `size` bytes in a new block that asks for huge
// pages before the old bytes move into it, so that they land in huge pages
// too.
void GrowDoubling(std::vector<char>* bytes, size_t size) {
  if (size <= bytes->capacity()) return;
  std::vector<char> grown;
  grown.reserve(size);
  base::AdviseHugePages(grown.data(), grown.capacity());
  grown.assign(bytes->begin(), bytes->end());
  bytes->swap(grown);
}

size_t AppendDoubling(char* bytes, size_t size, size_t count, void* context) {
  auto* body = static_cast<DoublingBody*>(context);
  const size_t length = size * count;
  if (!body->sized) {
    body->sized = true;
    curl_off_t announced = -1;
    if (curl_easy_getinfo(body->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0) {
      GrowDoubling(&body->bytes, static_cast<size_t>(announced));
    }
  }
  const size_t needed = body->bytes.size() + length;
  if (needed > body->bytes.capacity()) GrowDoubling(&body->bytes, std::max(needed, body->bytes.capacity() * 2));
  body->bytes.insert(body->bytes.end(), bytes, bytes + length);
  return length;
}

// The fair reference's body, grown as ours grows its own (CHttpClient's
// constants): room for a known length at once; an open body at least
// kLeastRoom ahead, doubling, and past kWholeRoomFrom room up to the body
// limit (kMostWholeRoom at most) in one step.
constexpr size_t kLeastRoom = size_t{256} << 10;
constexpr size_t kWholeRoomFrom = size_t{4} << 20;
constexpr size_t kMostWholeRoom = size_t{1} << 30;
constexpr size_t kBodyLimit = CHttpClient::kDefaultBodyLimit;

struct GrowingBody {
  CURL* curl = nullptr;
  base::ByteBuffer bytes;
  bool sized = false;
  bool encoded = false;  // a Content-Encoding came: the decoded length is not told
  bool known = false;    // the room for the told length was made
};

// A new block of `size` bytes that asks for huge pages before its first
// touch; only the body's bytes move over.
void GrowTo(base::ByteBuffer* bytes, size_t size) {
  if (size <= bytes->capacity()) return;
  base::ByteBuffer grown;
  grown.reserve(size);
  base::AdviseHugePages(grown.data(), grown.capacity());
  grown.resize(bytes->size());
  if (!bytes->empty()) std::memcpy(grown.data(), bytes->data(), bytes->size());
  bytes->swap(grown);
}

void GrowOpenBody(base::ByteBuffer* bytes) {
  const size_t doubled = std::bit_ceil(std::max(bytes->size() + kLeastRoom, bytes->capacity() * 2));
  if (doubled > kWholeRoomFrom && bytes->capacity() < kMostWholeRoom) {
    GrowTo(bytes, std::min(std::max(doubled, kMostWholeRoom), kBodyLimit));
  } else {
    GrowTo(bytes, std::min(doubled, kBodyLimit));
  }
}

size_t NoteEncoding(char* line, size_t size, size_t count, void* context) {
  static const char kName[] = "content-encoding:";
  const size_t length = size * count;
  if (length >= sizeof kName - 1 && strncasecmp(line, kName, sizeof kName - 1) == 0)
    static_cast<GrowingBody*>(context)->encoded = true;
  return length;
}

size_t AppendGrowing(char* bytes, size_t size, size_t count, void* context) {
  auto* body = static_cast<GrowingBody*>(context);
  const size_t length = size * count;
  if (!body->sized) {
    body->sized = true;
    curl_off_t announced = -1;
    if (!body->encoded && curl_easy_getinfo(body->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
        announced > 0) {
      GrowTo(&body->bytes, static_cast<size_t>(announced));
      body->known = true;
    }
  }
  base::ByteBuffer& body_bytes = body->bytes;
  if (body->known) {
    const size_t needed = body_bytes.size() + length;
    if (needed > body_bytes.capacity())
      GrowTo(&body_bytes, std::min(std::max(needed, 2 * body_bytes.capacity()), kBodyLimit));
  } else {
    while (body_bytes.capacity() - body_bytes.size() < std::max(length, kLeastRoom) &&
           body_bytes.capacity() < kBodyLimit) {
      GrowOpenBody(&body_bytes);
    }
  }
  if (body_bytes.capacity() - body_bytes.size() < length) return 0;  // past the limit: the transfer ends
  const size_t at = body_bytes.size();
  body_bytes.resize(at + length);
  std::memcpy(body_bytes.data() + at, bytes, length);
  return length;
}

enum class CurlBody { kGrowing, kDoubling, kAppended };

// The child of the libcurl runs: one transfer into memory, exit 0 when
// `size` bytes came; into a body grown as ours, the old doubling one, or
// appended to a string.
int RunLibcurl(const char* url, const char* size, CurlBody kind) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* curl = curl_easy_init();
  std::string appended;
  DoublingBody doubling;
  doubling.curl = curl;
  GrowingBody growing;
  growing.curl = curl;
  curl_easy_setopt(curl, CURLOPT_URL, url);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  if (kind == CurlBody::kAppended) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &appended);
  } else if (kind == CurlBody::kDoubling) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendDoubling);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &doubling);
  } else {
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, NoteEncoding);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &growing);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendGrowing);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &growing);
  }
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  const size_t got = kind == CurlBody::kAppended   ? appended.size()
                     : kind == CurlBody::kDoubling ? doubling.bytes.size()
                                                   : growing.bytes.size();
  return result == CURLE_OK && got == strtoull(size, nullptr, 10) ? 0 : 1;
}
#else
enum class CurlBody { kGrowing, kDoubling, kAppended };
int RunLibcurl(const char*, const char*, CurlBody) { return 1; }
#endif

// The child of the "ours" runs: one Get, exit 0 when `size` bytes came.
int RunClient(const char* url, const char* size) {
  CHttpClient client(nullptr);
  base::ByteBuffer body;
  bool ok = client.Get(url, &body);
  return ok && body.size() == strtoull(size, nullptr, 10) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--client") == 0) return RunClient(argv[2], argv[3]);
  if (argc == 4 && strcmp(argv[1], "--libcurl") == 0) return RunLibcurl(argv[2], argv[3], CurlBody::kGrowing);
  if (argc == 4 && strcmp(argv[1], "--libcurl-doubling") == 0) {
    return RunLibcurl(argv[2], argv[3], CurlBody::kDoubling);
  }
  if (argc == 4 && strcmp(argv[1], "--libcurl-append") == 0) return RunLibcurl(argv[2], argv[3], CurlBody::kAppended);
  return zel_bench::RunWithRatios(argc, argv);
}
