/*
 * Wraps the POSIX socket calls with argument checks, time-outs and IPv4 text conversion. The
 * connecting methods narrow step by step: the "host:port" text is split, the port text becomes a
 * number, the host is resolved, and ConnectWithin makes the timed attempt. Transfers try the
 * system call first and wait in slices of kWaitMs only when it would block, so their time-outs
 * take effect on a non-blocking socket, while a blocking one waits inside send or recv. Addresses
 * are handled as four bytes in memory order throughout.
 */
#include "base/net/socket_util.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace base {
namespace {

constexpr int32_t kPartSize = 4096;

// Waits up to `ms` for `events` on `sock`; true when they came.
bool WaitFor(int sock, short events, int ms) {
  pollfd entry{sock, events, 0};
  int ready;
  // An interrupted poll starts again with the full `ms`, so a signal lengthens the wait instead of
  // ending it.
  do {
    ready = poll(&entry, 1, ms);
  } while (ready < 0 && errno == EINTR);
  // poll reports errors and hang-ups even when not asked for, so true only means the socket is
  // worth trying; callers learn the outcome from their next call on it.
  return ready > 0;
}

bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// The first IPv4 address of `host` (dotted or a name) into *out.
bool ResolveIPv4(const char* host, in_addr* out) {
  if (host == nullptr) return false;
  if (inet_aton(host, out) != 0) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &list) != 0 || list == nullptr) return false;
  *out = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr;
  // The address had to be copied out first, because ai_addr points into the list freed here.
  freeaddrinfo(list);
  return true;
}

// connect() that gives up after `time_out_ms`, leaving the mode as it was.
bool ConnectWithin(int sock, const sockaddr_in& addr, int time_out_ms) {
  // The old flags are kept for the restore at the end. Non-blocking mode makes connect return at
  // once with EINPROGRESS, so that the wait can be bounded by poll.
  int flags = fcntl(sock, F_GETFL);
  if (flags < 0 || fcntl(sock, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  bool connected = connect(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  if (!connected && errno == EINPROGRESS && WaitFor(sock, POLLOUT, time_out_ms)) {
    int error = 0;
    socklen_t size = sizeof error;
    // A writable socket only says that the attempt has ended; SO_ERROR tells whether it succeeded
    // or was, for example, refused.
    connected = getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  fcntl(sock, F_SETFL, flags);
  return connected;
}

// Reads one byte for the line readers: 1 a byte, 0 close or error, -1 would block.
int RecvByte(int sock, char* out) {
  ssize_t got;
  do {
    got = recv(sock, out, 1, 0);
  } while (got < 0 && errno == EINTR);
  if (got == 1) return 1;
  if (got < 0 && IsWouldBlock(errno)) return -1;
  return 0;
}

// The loop shared by RecvLine and RecvUntilNul; `line` picks the rules.
int32_t RecvBytewise(int sock, char* buffer, int32_t max_count, int time_out_ms, bool line) {
  if (sock == -1 || buffer == nullptr || max_count <= 0 || time_out_ms <= 0) return -1;
  int32_t stored = 0;
  int waits = 0;
  // The test below uses ">", so 2000 ms allows 40 + 1 waits, and a time-out under 50 ms still gets
  // one.
  const int allowed = time_out_ms / CSocketUtil::kWaitMs;
  while (stored < max_count) {
    char byte = 0;
    int got = RecvByte(sock, &byte);
    if (got < 0) {
      // The waits are counted over the whole call and not reset when a byte arrives, so a peer
      // that trickles data cannot extend the limit.
      if (waits > allowed) return stored;
      ++waits;
      WaitFor(sock, POLLIN, CSocketUtil::kWaitMs);
      continue;
    }
    // Bytes read before a close or an error are still delivered through the count; -1 is left for
    // the case where nothing was stored.
    if (got == 0) return stored > 0 ? stored : -1;
    // A CR is skipped wherever it stands in the line and takes no room from max_count.
    if (line && byte == '\r') continue;
    if (line && byte == '\n') break;
    buffer[stored] = byte;
    if (!line && byte == '\0') return stored;
    ++stored;
  }
  // A line that fills max_count leaves its LF unread: with max_count 3, "abc\n" answers 3 and the
  // next call answers 0 for the leftover LF.
  if (line) buffer[stored] = '\0';
  return stored;
}

}  // namespace
}  // namespace base

bool CSocketUtil::SocketStartup() { return true; }

bool CSocketUtil::SocketCleanup() { return true; }

int CSocketUtil::CreateTcpSocket() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

int CSocketUtil::CreateUdpSocket() { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); }

std::string CSocketUtil::GetLocalHostName() {
  // gethostname need not terminate a name it cuts, so the last byte is held back and stays zero.
  char name[260] = {};
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  return name;
}

uint32_t CSocketUtil::GetLocalAddress() {
  std::string name = GetLocalHostName();
  in_addr address{};
  if (name.empty() || !base::ResolveIPv4(name.c_str(), &address)) return 0;
  return address.s_addr;
}

bool CSocketUtil::Connect(int sock, const char* host, int port) {
  // The range is checked before the cast to 16 bits, where 65536 would turn into port 0.
  if (sock == -1 || port < 0 || port > 65535) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (!base::ResolveIPv4(host, &addr.sin_addr)) return false;
  return base::ConnectWithin(sock, addr, kConnectTimeOutMs);
}

bool CSocketUtil::ConnectPortText(int sock, const char* host, const char* port) {
  if (port == nullptr) return false;
  int value = 0;
  for (const char* p = port; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    // Checking after each digit keeps the value small enough that the multiplication cannot
    // overflow, however long the text. An empty text skips the loop and gives port 0.
    if (value > 65535) return false;
  }
  return Connect(sock, host, value);
}

bool CSocketUtil::ConnectHostPortText(int sock, const char* host_port) {
  if (host_port == nullptr) return false;
  // The first colon splits the text; a second one ends up in the port text, where the digit check
  // refuses it.
  const char* colon = strchr(host_port, ':');
  size_t host_length = colon != nullptr ? static_cast<size_t>(colon - host_port) : strlen(host_port);
  std::string port = colon != nullptr ? std::string(colon + 1) : std::string();
  if (host_length == 0 || host_length > 127 || port.size() > 31) return false;
  return ConnectPortText(sock, std::string(host_port, host_length).c_str(), port.c_str());
}

bool CSocketUtil::SetNonBlocking(int sock) {
  int flags = fcntl(sock, F_GETFL);
  return flags >= 0 && fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool CSocketUtil::SetBlocking(int sock) {
  int flags = fcntl(sock, F_GETFL);
  return flags >= 0 && fcntl(sock, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int CSocketUtil::CloseSocket(int* sock) {
  if (sock == nullptr || *sock == -1) return -1;
  // Unlike close, shutdown ends the connection even if another descriptor refers to the same
  // socket. Its result is ignored because it fails on a socket that was not connected.
  shutdown(*sock, SHUT_RDWR);
  int result = close(*sock);
  *sock = -1;
  return result;
}

bool CSocketUtil::SendAll(int sock, const void* bytes, int32_t count, int time_out_ms, const SocketProgress& progress) {
  // The time-out must exceed one wait, so the division below gives at least 1.
  if (sock == -1 || bytes == nullptr || count <= 0 || time_out_ms <= kWaitMs) return false;
  const char* data = static_cast<const char*>(bytes);
  const int allowed = time_out_ms / kWaitMs;
  int waits = 0;
  int32_t sent = 0;
  while (sent < count) {
    size_t part = static_cast<size_t>(std::min(count - sent, base::kPartSize));
    ssize_t done = send(sock, data + sent, part, MSG_NOSIGNAL);
    if (done < 0) {
      if (errno == EINTR) continue;
      // ENOBUFS is treated like a full socket, as a shortage that may pass.
      bool may_wait = base::IsWouldBlock(errno) || errno == ENOBUFS;
      // With ">=" exactly `allowed` waits are made, 6 for 300 ms, where RecvAll makes up to 7.
      // Progress does not reset the count.
      if (!may_wait || waits >= allowed) return false;
      ++waits;
      base::WaitFor(sock, POLLOUT, kWaitMs);
      continue;
    }
    // send may take less than the part offered; the next round goes on from the first byte not
    // taken.
    sent += static_cast<int32_t>(done);
    if (progress) progress(sent, count);
  }
  return true;
}

bool CSocketUtil::RecvAll(int sock, void* buffer, int32_t count, int time_out_ms, const SocketProgress& progress) {
  if (sock == -1 || buffer == nullptr || count <= 0 || time_out_ms <= kWaitMs) return false;
  char* out = static_cast<char*>(buffer);
  const int allowed = time_out_ms / kWaitMs;
  int waits = 0;
  int32_t received = 0;
  while (received < count) {
    size_t part = static_cast<size_t>(std::min(count - received, base::kPartSize));
    ssize_t got = recv(sock, out + received, part, 0);
    // A close before `count` bytes is a failure, though the bytes received so far are already in
    // the buffer.
    if (got == 0) return false;
    if (got < 0) {
      if (errno == EINTR) continue;
      if (!base::IsWouldBlock(errno) || waits > allowed) return false;
      ++waits;
      base::WaitFor(sock, POLLIN, kWaitMs);
      continue;
    }
    received += static_cast<int32_t>(got);
    if (progress) progress(received, count);
  }
  return true;
}

int32_t CSocketUtil::RecvLine(int sock, char* buffer, int32_t max_count, int time_out_ms) {
  return base::RecvBytewise(sock, buffer, max_count, time_out_ms, true);
}

int32_t CSocketUtil::RecvUntilNul(int sock, char* buffer, int32_t max_count, int time_out_ms) {
  return base::RecvBytewise(sock, buffer, max_count, time_out_ms, false);
}

bool CSocketUtil::IsReadable(int sock) {
  if (sock == -1) return false;
  pollfd entry{sock, POLLIN, 0};
  // A descriptor that is not open reports POLLNVAL: nothing to read.
  return poll(&entry, 1, 0) > 0 && (entry.revents & POLLNVAL) == 0;
}

std::string CSocketUtil::AddressText(const sockaddr_in& addr) { return IPv4Text(addr.sin_addr.s_addr); }

int CSocketUtil::FormatAddress(const sockaddr_in& addr, char* buffer, int size) {
  return FormatIPv4(addr.sin_addr.s_addr, buffer, size);
}

std::string CSocketUtil::AddressText(const sockaddr_in* addr) {
  return addr != nullptr ? AddressText(*addr) : std::string();
}

int CSocketUtil::FormatAddress(const sockaddr_in* addr, char* buffer, int size) {
  return addr != nullptr ? FormatAddress(*addr, buffer, size) : -1;
}

uint16_t CSocketUtil::GetPort(const sockaddr_in* addr) { return addr != nullptr ? GetPort(*addr) : 0; }

uint32_t CSocketUtil::GetAddress(const sockaddr_in* addr) { return addr != nullptr ? GetAddress(*addr) : 0; }

std::string CSocketUtil::IPv4Text(uint32_t address) {
  char text[32];
  FormatIPv4(address, text, sizeof text);
  return text;
}

int CSocketUtil::FormatIPv4(uint32_t address, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return -1;
  uint8_t bytes[4];
  // Copying the bytes keeps their memory order, so the text comes out the same on little-endian
  // and big-endian machines.
  memcpy(bytes, &address, sizeof bytes);
  return snprintf(buffer, static_cast<size_t>(size), "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Reads leniently and reports no error: parsing stops at the first thing that is not a number
// followed by ".", and the bytes not reached stay 0. Null reads like an empty text.
uint32_t CSocketUtil::ParseIPv4(const char* text) {
  uint8_t bytes[4] = {};
  const char* p = text != nullptr ? text : "";
  for (int i = 0; i < 4; ++i) {
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') break;
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
    // Unsigned arithmetic wraps and the cast keeps the low byte, so 300 becomes 44 and -1 becomes
    // 255.
    bytes[i] = static_cast<uint8_t>(negative ? 0u - value : value);
    if (*p != '.') break;
    ++p;
  }
  uint32_t address;
  memcpy(&address, bytes, sizeof address);
  return address;
}
