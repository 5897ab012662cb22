/*
 * Forwards free functions to the CSocketUtil members of the same names, with arguments and results
 * passed through unchanged. Whatever must last from one call to the next is in the caller's
 * descriptor and buffers. SocketPlaceholder is the exception and calls nothing.
 */
#include "base/net/socket_functions.h"

// CSocketUtil holds no state, so each function makes one for its call.

bool SocketStartup() { return CSocketUtil().SocketStartup(); }

bool SocketCleanup() { return CSocketUtil().SocketCleanup(); }

// The qualified call picks the member, so the shared name does not make this function call itself.
int CreateTcpSocket() { return CSocketUtil().CreateTcpSocket(); }

int CreateUdpSocket() { return CSocketUtil().CreateUdpSocket(); }

// The text is returned by value and so outlives the temporary CSocketUtil, which is gone when the
// statement ends.
std::string GetLocalHostName() { return CSocketUtil().GetLocalHostName(); }

uint32_t GetLocalAddress() { return CSocketUtil().GetLocalAddress(); }

bool ConnectHostPortText(int sock, const char* host_port) { return CSocketUtil().ConnectHostPortText(sock, host_port); }

bool ConnectPortText(int sock, const char* host, const char* port) {
  return CSocketUtil().ConnectPortText(sock, host, port);
}

bool Connect(int sock, const char* host, int port) { return CSocketUtil().Connect(sock, host, port); }

bool SetNonBlocking(int sock) { return CSocketUtil().SetNonBlocking(sock); }

bool SetBlocking(int sock) { return CSocketUtil().SetBlocking(sock); }

// Passes the pointer itself on, so a change the member makes to *sock reaches the caller's
// variable.
int CloseSocket(int* sock) { return CSocketUtil().CloseSocket(sock); }

// The default for `progress` stands in the header and may not be repeated here; the same holds for
// RecvAll.
bool SendAll(int sock, const void* bytes, int32_t count, int time_out_ms, const SocketProgress& progress) {
  return CSocketUtil().SendAll(sock, bytes, count, time_out_ms, progress);
}

bool RecvAll(int sock, void* buffer, int32_t count, int time_out_ms, const SocketProgress& progress) {
  return CSocketUtil().RecvAll(sock, buffer, count, time_out_ms, progress);
}

int32_t RecvLine(int sock, char* buffer, int32_t max_count, int time_out_ms) {
  return CSocketUtil().RecvLine(sock, buffer, max_count, time_out_ms);
}

bool IsReadable(int sock) { return CSocketUtil().IsReadable(sock); }

std::string AddressText(const sockaddr_in& addr) { return CSocketUtil().AddressText(addr); }

uint16_t GetPort(const sockaddr_in& addr) { return CSocketUtil().GetPort(addr); }

// No byte order is converted here or in the other address functions; the number is in whatever
// order CSocketUtil uses.
uint32_t ParseIPv4(const char* text) { return CSocketUtil().ParseIPv4(text); }

uint32_t GetAddress(const sockaddr_in& addr) { return CSocketUtil().GetAddress(addr); }

std::string IPv4Text(uint32_t address) { return CSocketUtil().IPv4Text(address); }

int FormatAddress(const sockaddr_in& addr, char* buffer, int size) {
  return CSocketUtil().FormatAddress(addr, buffer, size);
}

int FormatIPv4(uint32_t address, char* buffer, int size) { return CSocketUtil().FormatIPv4(address, buffer, size); }

// The argument's type chooses between the overloads: GetPort(addr) takes the reference form,
// GetPort(&addr) this one.
uint16_t GetPort(const sockaddr_in* addr) { return CSocketUtil().GetPort(addr); }

uint32_t GetAddress(const sockaddr_in* addr) { return CSocketUtil().GetAddress(addr); }

int FormatAddress(const sockaddr_in* addr, char* buffer, int size) {
  return CSocketUtil().FormatAddress(addr, buffer, size);
}

int SocketPlaceholder() { return 0; }
