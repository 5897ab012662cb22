#pragma once
// For the live updater's tests: a small HTTP server on loopback that
// answers each GET with the status and body given for its path (404 for
// any other path) and remembers the paths asked for.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/testing/loopback_server.h"

namespace zel_test {

class UpdateServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string raw;  // when set, sent as it stands in place of the above
  };

  UpdateServer() : server_([this](int connection) { Serve(connection); }, 1000) {}

  // Answers `path` with `status` and `body` from now on.
  void Set(const std::string& path, const std::string& body, int status = 200) {
    std::lock_guard<std::mutex> hold(mutex_);
    answers_[path] = Answer{status, body, ""};
  }
  // Answers `path` with `response`, head and all, as it stands.
  void SetRaw(const std::string& path, const std::string& response) {
    std::lock_guard<std::mutex> hold(mutex_);
    answers_[path] = Answer{200, "", response};
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  // The paths asked for so far, oldest first.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return requests_;
  }

 private:
  void Serve(int connection) {
    const std::string request = LoopbackServer::ReadRequest(connection);
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    Answer answer{404, "missing", ""};
    {
      std::lock_guard<std::mutex> hold(mutex_);
      requests_.push_back(path);
      auto found = answers_.find(path);
      if (found != answers_.end()) answer = found->second;
    }
    if (!answer.raw.empty()) {
      LoopbackServer::SendText(connection, answer.raw);
      return;
    }
    LoopbackServer::SendText(connection, "HTTP/1.1 " + std::to_string(answer.status) +
                                             " X\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                             "\r\nConnection: close\r\n\r\n" + answer.body);
  }

  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
  LoopbackServer server_;  // last: its thread stops before the maps go
};

}  // namespace zel_test
