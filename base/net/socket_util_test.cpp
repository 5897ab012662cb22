/*
 * Exercises CSocketUtil over loopback connections in which a lambda plays the peer, and checks the
 * port and address texts without one. ConnectTo gives the tests a connected socket, which each
 * test then closes itself. Where a result depends on the peer's timing, the tests sleep, retry or
 * accept a range of times instead of expecting an exact moment.
 */
#include "base/net/socket_util.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/testing/loopback_server.h"
#include "platform/ticks.h"

namespace {

using zel_test::LoopbackServer;

// A client socket connected to `server`.
int ConnectTo(const LoopbackServer& server) {
  // Failures are recorded with EXPECT because ASSERT cannot be used in a function that returns a
  // value; a failed connection therefore still hands back the socket.
  CSocketUtil util;
  int sock = util.CreateTcpSocket();
  EXPECT_NE(sock, -1);
  EXPECT_TRUE(util.ConnectHostPortText(sock, ("127.0.0.1:" + std::to_string(server.port())).c_str()));
  return sock;
}

TEST(SocketUtilTest, SendAllRefusesBadArgumentsAndSendsInPartsOf4096) {
  std::string received;
  std::vector<char> data(10000);
  {
    LoopbackServer server([&](int connection) {
      char buffer[4096];
      ssize_t got;
      while ((got = recv(connection, buffer, sizeof buffer, 0)) > 0) received.append(buffer, static_cast<size_t>(got));
    });
    CSocketUtil util;
    int sock = ConnectTo(server);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    // A time-out of 50 is refused because it must exceed one wait. The refused calls must send
    // nothing, or the comparison of the received bytes at the end would fail.
    EXPECT_FALSE(util.SendAll(sock, data.data(), 10000, 50));
    EXPECT_FALSE(util.SendAll(sock, data.data(), 0, 30000));
    EXPECT_FALSE(util.SendAll(-1, data.data(), 10, 30000));

    std::vector<int32_t> progress;
    EXPECT_TRUE(util.SendAll(sock, data.data(), 10000, 30000, [&](int32_t done, int32_t total) {
      EXPECT_EQ(total, 10000);
      progress.push_back(done);
    }));
    // 10000 bytes go out as 4096 + 4096 + 1808, and the callback gets the running sum after each
    // part.
    EXPECT_EQ(progress, (std::vector<int32_t>{4096, 8192, 10000}));
    // Closing makes the server's recv return 0 and ends its loop. `received` is compared only
    // outside the block, when the server no longer appends to it.
    util.CloseSocket(&sock);
    EXPECT_EQ(sock, -1);
  }  // the server has read everything once it stops
  EXPECT_EQ(received, std::string(data.begin(), data.end()));
}

TEST(SocketUtilTest, SendToClosedPeerFailsWithoutSignal) {
  LoopbackServer server([](int) {});
  CSocketUtil util;
  int sock = ConnectTo(server);
  std::vector<char> data(1 << 20, 'x');
  platform::SleepMs(200);  // the server has closed by now
  bool all_sent = true;
  // The system may accept some data before it learns that the peer is gone, so up to eight sends
  // of 1 MiB are tried until one fails.
  for (int i = 0; i < 8 && all_sent; ++i) all_sent = util.SendAll(sock, data.data(), 1 << 20, 1000);
  EXPECT_FALSE(all_sent);
  util.CloseSocket(&sock);
}

TEST(SocketUtilTest, RecvLineDropsCrAndStopsAtLf) {
  LoopbackServer server(
      [](int connection) { LoopbackServer::SendText(connection, std::string("a\rb\nrest\0tail", 13)); });
  CSocketUtil util;
  int sock = ConnectTo(server);
  char line[16];
  // The CR stands in the middle of the line here, which shows that it is dropped anywhere and not
  // just before the LF.
  EXPECT_EQ(util.RecvLine(sock, line, 15, 2000), 2);
  EXPECT_STREQ(line, "ab");
  char until_nul[16] = {};
  EXPECT_EQ(util.RecvUntilNul(sock, until_nul, 15, 2000), 4);
  EXPECT_STREQ(until_nul, "rest");
  // No LF came, so only the count is checked and not the buffer as a terminated text.
  EXPECT_EQ(util.RecvLine(sock, line, 15, 2000), 4);  // "tail", then the peer closes
  EXPECT_EQ(util.RecvLine(sock, line, 15, 2000), -1);
  util.CloseSocket(&sock);
}

TEST(SocketUtilTest, RecvAllGivesUpAfterItsTimeOutOnASilentPeer) {
  LoopbackServer server([](int connection) {
    char byte;
    recv(connection, &byte, 1, 0);  // waits until the client closes
  });
  CSocketUtil util;
  int sock = ConnectTo(server);
  // Without this, recv would block until the peer sent something, and the peer here stays silent
  // until the client closes.
  ASSERT_TRUE(util.SetNonBlocking(sock));
  char buffer[8];
  uint64_t start = platform::TickCountMs();
  EXPECT_FALSE(util.RecvAll(sock, buffer, sizeof buffer, 300));
  uint64_t spent = platform::TickCountMs() - start;
  // 300 ms gives up to 300 / 50 + 1 = 7 waits, about 350 ms. The bounds leave room for coarse
  // clocks and a busy machine.
  EXPECT_GE(spent, 250u);
  EXPECT_LT(spent, 3000u);
  util.CloseSocket(&sock);
}

// Readable when data or the peer's close waits; never for a descriptor
// that is invalid or already closed.
TEST(SocketUtilTest, IsReadableOnlyForAnOpenSocketWithSomethingWaiting) {
  LoopbackServer server([](int connection) { LoopbackServer::SendText(connection, "x"); });
  CSocketUtil util;
  int sock = ConnectTo(server);
  // The byte arrives at its own time, so the socket is polled for up to about 2 seconds.
  for (int i = 0; i < 200 && !util.IsReadable(sock); ++i) platform::SleepMs(10);
  EXPECT_TRUE(util.IsReadable(sock));
  // CloseSocket overwrites `sock` with -1, so the number is kept to ask about the closed
  // descriptor itself.
  const int closed = sock;
  util.CloseSocket(&sock);
  EXPECT_FALSE(util.IsReadable(closed));
  EXPECT_FALSE(util.IsReadable(-1));
  EXPECT_FALSE(util.IsReadable(1 << 20));
}

TEST(SocketUtilTest, ConnectFailsOnBadPortsAndClosedPorts) {
  CSocketUtil util;
  int sock = util.CreateTcpSocket();
  EXPECT_FALSE(util.ConnectHostPortText(sock, "127.0.0.1"));  // port 0
  EXPECT_FALSE(util.ConnectPortText(sock, "127.0.0.1", "80x"));
  EXPECT_FALSE(util.ConnectPortText(sock, "127.0.0.1", "65536"));
  // 128 characters are one more than the host limit, so the text is refused before a name lookup
  // is tried.
  EXPECT_FALSE(util.ConnectHostPortText(sock, (std::string(128, 'h') + ":80").c_str()));
  util.CloseSocket(&sock);
}

TEST(SocketUtilTest, AddressTextsKeepTheStoredByteOrder) {
  CSocketUtil util;
  uint32_t address = util.ParseIPv4("192.168.1.20");
  // Looking at the bytes in memory checks the storage order itself, which a round trip through
  // text would not show.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&address);
  EXPECT_EQ(bytes[0], 192);
  EXPECT_EQ(bytes[3], 20);
  EXPECT_EQ(util.IPv4Text(address), "192.168.1.20");
  EXPECT_EQ(util.IPv4Text(util.ParseIPv4("10.2")), "10.2.0.0");
  EXPECT_EQ(util.IPv4Text(util.ParseIPv4("")), "0.0.0.0");
  EXPECT_EQ(util.IPv4Text(util.ParseIPv4("300.-1.7.8")), "44.255.7.8");
  sockaddr_in addr{};
  addr.sin_addr.s_addr = address;
  addr.sin_port = htons(8080);
  EXPECT_EQ(util.AddressText(addr), "192.168.1.20");
  // The port comes back in network order, just as stored, so it is compared with htons(8080) and
  // not with 8080.
  EXPECT_EQ(util.GetPort(addr), htons(8080));
  char small[8];
  EXPECT_EQ(util.FormatAddress(addr, small, sizeof small), 12);
  EXPECT_STREQ(small, "192.168");
}

}  // namespace
