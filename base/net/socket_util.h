#pragma once
// TCP and UDP sockets over the BSD socket interface: making, connecting,
// switching and closing them, sending and receiving with time-outs counted
// in 50 ms waits, and IPv4 addresses to and from dotted text. Stateless:
// make one on the stack around the calls. Sockets are descriptors, -1 for
// none. A 32-bit IPv4 address is kept in the order the system stores it:
// its lowest byte is the first number of the dotted text.
//
// Sends never raise SIGPIPE (a peer that closed gives a failed send), names
// are resolved with getaddrinfo (thread-safe), and connecting gives up after
// 30 seconds.

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <string>

// Told after every part sent or received: (bytes so far, total count).
using SocketProgress = std::function<void(int32_t done, int32_t total)>;

class CSocketUtil {
 public:
  static constexpr int kConnectTimeOutMs = 30000;
  static constexpr int kWaitMs = 50;

  CSocketUtil() = default;

  // Nothing to start or stop on this system; both answer true.
  bool SocketStartup();
  bool SocketCleanup();

  // A new IPv4 stream or datagram socket (closed on exec); -1 on failure.
  int CreateTcpSocket();
  int CreateUdpSocket();

  // The machine's host name; empty when it cannot be read.
  std::string GetLocalHostName();
  // The first IPv4 address the host name resolves to; 0 when it does not.
  uint32_t GetLocalAddress();

  // Connects `sock` to `host` (a dotted address, else a name resolved to its
  // first IPv4 address) at `port`, waiting at most kConnectTimeOutMs. The
  // socket keeps its blocking mode. False when the name does not resolve,
  // the peer refuses or the time runs out.
  bool Connect(int sock, const char* host, int port);
  // Connect with a decimal port text; false when it is not a number 0-65535.
  bool ConnectPortText(int sock, const char* host, const char* port);
  // Connect to "host:port" (host at most 127 characters, port text at most
  // 31; longer texts are refused); a text without ":" means port 0.
  bool ConnectHostPortText(int sock, const char* host_port);

  // Switch the socket's mode; false when the system refuses.
  bool SetNonBlocking(int sock);
  bool SetBlocking(int sock);
  // Shuts down both directions and closes *sock, then sets it to -1; answers
  // what close answered (-1 when *sock was already -1).
  int CloseSocket(int* sock);

  // Sends all `count` bytes in parts of at most 4096; while the socket cannot
  // take more it waits (50 ms at most each), time_out_ms / 50 waits in all.
  // False when the socket is -1, `bytes` null, `count` < 1, the time-out is
  // 50 ms or less, the waits run out or the send fails.
  bool SendAll(int sock, const void* bytes, int32_t count, int time_out_ms, const SocketProgress& progress = nullptr);
  // Receives exactly `count` bytes into `buffer`, with the same checks and
  // up to time_out_ms / 50 + 1 waits; false on close, error or time-out.
  bool RecvAll(int sock, void* buffer, int32_t count, int time_out_ms, const SocketProgress& progress = nullptr);
  // Reads one line byte by byte: CR dropped, LF ends it, at most `max_count`
  // bytes stored and a zero after them (`buffer` holds max_count + 1).
  // Answers the count; -1 on bad arguments or when the peer closes or fails
  // before anything was stored; on time-out the count so far, unterminated.
  int32_t RecvLine(int sock, char* buffer, int32_t max_count, int time_out_ms);
  // Reads bytes until a zero byte (stored, not counted) or `max_count` bytes;
  // results as RecvLine, nothing terminated but by the zero received.
  int32_t RecvUntilNul(int sock, char* buffer, int32_t max_count, int time_out_ms);
  // True when data or a close is waiting right now; false for -1 or an error.
  bool IsReadable(int sock);

  // "%d.%d.%d.%d" of the address of `addr`, first byte first.
  std::string AddressText(const sockaddr_in& addr);
  // The same text into `buffer` of `size` bytes, always terminated; answers
  // the length the whole text needs.
  int FormatAddress(const sockaddr_in& addr, char* buffer, int size);
  // "%d.%d.%d.%d" of the bytes of `address` from the lowest to the highest.
  std::string IPv4Text(uint32_t address);
  int FormatIPv4(uint32_t address, char* buffer, int size);
  // Reads up to four decimal numbers separated by "."; missing ones count 0;
  // the low byte of the first number becomes the lowest byte.
  uint32_t ParseIPv4(const char* text);
  // The port and address fields as stored (network order).
  uint16_t GetPort(const sockaddr_in& addr) { return addr.sin_port; }
  uint32_t GetAddress(const sockaddr_in& addr) { return addr.sin_addr.s_addr; }

  // Second entries of the four above for an address given by pointer; they
  // only forward. A null address gives an empty text, -1 or 0.
  std::string AddressText(const sockaddr_in* addr);
  int FormatAddress(const sockaddr_in* addr, char* buffer, int size);
  uint16_t GetPort(const sockaddr_in* addr);
  uint32_t GetAddress(const sockaddr_in* addr);
};
