#pragma once
// A scripted TCP server for tests: listens on 127.0.0.1 at a free port and
// runs `script` on each accepted connection, on its own thread, for at most
// `connections` connections. Waiting for a peer is bounded (10 s per accept),
// so the server always stops by itself; the destructor serves a peer that is
// already waiting, then stops and joins it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace zel_test {

// A listening TCP socket on 127.0.0.1 at a port the system picks; answers
// its descriptor (the caller closes it) and stores the port in `port`.
inline int OpenLoopbackListener(int backlog, int* port) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener, backlog);
  socklen_t size = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &size);
  *port = ntohs(addr.sin_port);
  return listener;
}

class LoopbackServer {
 public:
  using Script = std::function<void(int connection)>;

  explicit LoopbackServer(Script script, int connections = 1) : script_(std::move(script)) {
    listener_ = OpenLoopbackListener(16, &port_);
    thread_ = std::thread([this, connections] { Serve(connections); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int accepted() const { return accepted_; }

  // Sends all of `text` on `connection`; false when the peer is gone.
  static bool SendText(int connection, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t sent = send(connection, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      done += static_cast<size_t>(sent);
    }
    return true;
  }
  // Reads the request head (through the empty line) and, when it announces
  // a Content-Length, that many body bytes; answers head and body.
  static std::string ReadRequest(int connection) {
    std::string request;
    char byte;
    while (request.find("\r\n\r\n") == std::string::npos && recv(connection, &byte, 1, 0) == 1) request += byte;
    size_t at = request.find("Content-Length: ");
    if (at == std::string::npos) return request;
    long length = std::stol(request.substr(at + 16));
    while (length-- > 0 && recv(connection, &byte, 1, 0) == 1) request += byte;
    return request;
  }

 private:
  void Serve(int connections) {
    for (int served = 0; served < connections;) {
      pollfd entry{listener_, POLLIN, 0};
      if (poll(&entry, 1, 100) <= 0) {  // a waiting peer is served even after stop
        if (stop_ || ++idle_polls_ > 100) return;
        continue;
      }
      idle_polls_ = 0;
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      ++accepted_;
      ++served;
      script_(connection);
      close(connection);
    }
  }

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  int idle_polls_ = 0;
  std::atomic<int> accepted_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zel_test
