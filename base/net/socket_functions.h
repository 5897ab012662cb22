#pragma once
// The older generation of the socket utilities, as free functions. Each
// takes the arguments and gives the results of the CSocketUtil operation
// of the same name (see socket_util.h) and only calls it; nothing in the
// program uses them. There is no free RecvUntilNul.

#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "base/net/socket_util.h"

bool SocketStartup();
bool SocketCleanup();

int CreateTcpSocket();
int CreateUdpSocket();

std::string GetLocalHostName();
uint32_t GetLocalAddress();

bool ConnectHostPortText(int sock, const char* host_port);
bool ConnectPortText(int sock, const char* host, const char* port);
bool Connect(int sock, const char* host, int port);

bool SetNonBlocking(int sock);
bool SetBlocking(int sock);
int CloseSocket(int* sock);

bool SendAll(int sock, const void* bytes, int32_t count, int time_out_ms, const SocketProgress& progress = nullptr);
bool RecvAll(int sock, void* buffer, int32_t count, int time_out_ms, const SocketProgress& progress = nullptr);
int32_t RecvLine(int sock, char* buffer, int32_t max_count, int time_out_ms);
bool IsReadable(int sock);

std::string AddressText(const sockaddr_in& addr);
uint16_t GetPort(const sockaddr_in& addr);
uint32_t ParseIPv4(const char* text);
uint32_t GetAddress(const sockaddr_in& addr);
std::string IPv4Text(uint32_t address);
int FormatAddress(const sockaddr_in& addr, char* buffer, int size);
int FormatIPv4(uint32_t address, char* buffer, int size);

// Second entries of GetPort, GetAddress and FormatAddress for an address
// given by pointer, as CSocketUtil's.
uint16_t GetPort(const sockaddr_in* addr);
uint32_t GetAddress(const sockaddr_in* addr);
int FormatAddress(const sockaddr_in* addr, char* buffer, int size);

// Does nothing and answers 0.
int SocketPlaceholder();
