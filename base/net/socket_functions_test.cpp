/*
 * Checks that CSocketUtil's member functions and the free functions of the same names give equal
 * answers, and that the free functions suffice for a whole exchange over a loopback connection.
 * The first two tests work on address values alone and open no socket. The last one depends on the
 * order of its calls, since what one read leaves in the connection is what the next one gets.
 */
#include "base/net/socket_functions.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>

#include "base/testing/loopback_server.h"

namespace {

using zel_test::LoopbackServer;

// Every address conversion, through the class's entry, its second entry,
// the free function and the free function's second entry: all agree.
TEST(SocketFunctions, AddressEntriesAndTheirForwardersAgree) {
  const struct {
    const char* dotted;
    uint16_t port;
  } cases[] = {
      {"0.0.0.0", 0}, {"127.0.0.1", 80}, {"192.168.1.20", 8080}, {"255.255.255.255", 65535}, {"10.2", 443},
  };
  CSocketUtil util;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dotted);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(c.port);
    addr.sin_addr.s_addr = util.ParseIPv4(c.dotted);
    EXPECT_EQ(ParseIPv4(c.dotted), addr.sin_addr.s_addr);

    const std::string text = util.AddressText(addr);
    EXPECT_EQ(util.AddressText(&addr), text);
    EXPECT_EQ(AddressText(addr), text);
    EXPECT_EQ(IPv4Text(addr.sin_addr.s_addr), util.IPv4Text(addr.sin_addr.s_addr));

    for (uint16_t port : {util.GetPort(&addr), GetPort(addr), GetPort(&addr)}) EXPECT_EQ(port, util.GetPort(addr));
    for (uint32_t address : {util.GetAddress(&addr), GetAddress(addr), GetAddress(&addr)})
      EXPECT_EQ(address, util.GetAddress(addr));

    // A buffer too small for most texts: the same cut text and the same count.
    char expected[8];
    const int count = util.FormatAddress(addr, expected, sizeof expected);
    char buffers[4][8];
    const int counts[4] = {util.FormatAddress(&addr, buffers[0], 8), FormatAddress(addr, buffers[1], 8),
                           FormatAddress(&addr, buffers[2], 8), FormatIPv4(addr.sin_addr.s_addr, buffers[3], 8)};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(counts[i], count) << i;
      EXPECT_STREQ(buffers[i], expected) << i;
    }
  }
}

TEST(SocketFunctions, NullAddressesGiveTheEmptyAnswers) {
  CSocketUtil util;
  // The text must survive the calls below, which shows that a null address is refused before the
  // buffer is written.
  char buffer[8] = "kept";
  EXPECT_EQ(util.AddressText(static_cast<const sockaddr_in*>(nullptr)), "");
  EXPECT_EQ(util.FormatAddress(static_cast<const sockaddr_in*>(nullptr), buffer, sizeof buffer), -1);
  EXPECT_EQ(FormatAddress(static_cast<const sockaddr_in*>(nullptr), buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(GetPort(static_cast<const sockaddr_in*>(nullptr)), 0);
  EXPECT_EQ(GetAddress(static_cast<const sockaddr_in*>(nullptr)), 0u);
}

// The socket functions run a whole exchange on their own.
TEST(SocketFunctions, FreeFunctionsConnectSendAndReceive) {
  EXPECT_TRUE(SocketStartup());
  EXPECT_EQ(SocketPlaceholder(), 0);
  LoopbackServer server([](int connection) {
    char request[5];
    if (recv(connection, request, sizeof request, MSG_WAITALL) == 5) LoopbackServer::SendText(connection, "ok\r\nrest");
  });
  int sock = CreateTcpSocket();
  ASSERT_NE(sock, -1);
  // Refused at its first letter, before a connection is tried, so the same socket can still be
  // connected by the next call.
  EXPECT_FALSE(ConnectPortText(sock, "127.0.0.1", "port"));
  ASSERT_TRUE(ConnectHostPortText(sock, ("127.0.0.1:" + std::to_string(server.port())).c_str()));
  // The peer answers only after five bytes have reached it, so nothing can be waiting yet.
  EXPECT_FALSE(IsReadable(sock));
  ASSERT_TRUE(SendAll(sock, "hello", 5, 2000));
  char line[8];
  // Seven bytes and the terminator fill the buffer. Reading stops right after the LF, which leaves
  // "rest" in the socket for RecvAll.
  EXPECT_EQ(RecvLine(sock, line, 7, 2000), 2);
  EXPECT_STREQ(line, "ok");
  ASSERT_TRUE(SetNonBlocking(sock));
  char rest[4];
  EXPECT_TRUE(RecvAll(sock, rest, 4, 2000));
  EXPECT_EQ(std::string(rest, 4), "rest");
  EXPECT_TRUE(SetBlocking(sock));
  EXPECT_EQ(CloseSocket(&sock), 0);
  EXPECT_EQ(sock, -1);
  EXPECT_EQ(CloseSocket(&sock), -1);
  EXPECT_TRUE(SocketCleanup());
}

}  // namespace
