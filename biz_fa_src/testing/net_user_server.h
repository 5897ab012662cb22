#pragma once
// For the network user's tests: a small accounting server on loopback. Each
// request path "/<request type>" is answered with the XML text of a
// fixture reply record (or a raw body, another status, a dropped
// connection, or a request held unanswered); every request body is kept,
// so a test can read back what the client sent.

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/testing/loopback_server.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_cfg.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"

namespace zel_test {

// The XML text (attribute form) of `record`; "" when it cannot be made.
template <class Record>
std::string RecordText(const Record& record) {
  auto* xml = static_cast<CVexoXML*>(TablesRoot()->GetXmlModule()->Create(reinterpret_cast<intptr_t>("test")));
  int length = 0;
  char* text = xml->SaveToBuffer(MdClassOf<Record>(), &record, kVexoXmlAttributeForm, &length);
  std::string copy = text != nullptr ? std::string(text, static_cast<size_t>(length)) : std::string();
  xml->FreeBuffer(text);
  xml->Release();
  return copy;
}

// The URL of a port on loopback where nothing listens.
inline std::string DeadUrl(const std::string& path) {
  int port = 0;
  close(OpenLoopbackListener(1, &port));
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

class NetUserServer {
 public:
  NetUserServer() : server_([this](int connection) { Serve(connection); }, 1000) {}

  // Answers requests of type `cmd` with the text of `reply` from now on.
  template <class Reply>
  void Answer(const std::string& cmd, const Reply& reply) {
    AnswerBody(cmd, RecordText(reply));
  }
  // Answers requests of type `cmd` with `body` as it is.
  void AnswerBody(const std::string& cmd, const std::string& body) {
    std::lock_guard<std::mutex> hold(mutex_);
    bodies_[cmd] = body;
  }
  // Closes the next `count` connections of `cmd` without an answer.
  void DropNext(const std::string& cmd, int count) {
    std::lock_guard<std::mutex> hold(mutex_);
    drops_[cmd] = count;
  }
  // Answers requests of type `cmd` with this status line ("500 Internal
  // Server Error"); "200 OK" until then.
  void AnswerStatus(const std::string& cmd, const std::string& status) {
    std::lock_guard<std::mutex> hold(mutex_);
    statuses_[cmd] = status;
  }
  // Holds the next request of `cmd` unanswered (the server serves nothing
  // else meanwhile) until ReleaseHeld, at most 10 s, then drops it.
  void HoldNext(const std::string& cmd) {
    std::lock_guard<std::mutex> hold(mutex_);
    held_cmd_ = cmd;
    released_ = false;
  }
  void ReleaseHeld() {
    std::lock_guard<std::mutex> hold(mutex_);
    released_ = true;
    release_.notify_all();
  }

  std::string Url(const std::string& cmd) const { return server_.Url("/" + cmd); }
  // Connections accepted so far.
  int Connections() const { return server_.accepted(); }
  // The bodies received for `cmd`, oldest first.
  std::vector<std::string> Received(const std::string& cmd) const {
    std::lock_guard<std::mutex> hold(mutex_);
    auto found = received_.find(cmd);
    return found != received_.end() ? found->second : std::vector<std::string>();
  }
  // The requests received for `cmd`, read back into records of `Request`.
  template <class Request>
  std::vector<Request> Requests(const std::string& cmd) const {
    std::vector<Request> records;
    for (std::string body : Received(cmd)) {
      Request record;
      CTableDocument(TablesRoot(), "test")
          .LoadBuffer(body.data(), static_cast<int>(body.size()), MdClassOf<Request>(), &record);
      records.push_back(record);
    }
    return records;
  }
  // A route list sending each of `cmds` to this server.
  Vec_ZelUrlCall Routes(const std::vector<std::string>& cmds) const {
    Vec_ZelUrlCall routes;
    for (const std::string& cmd : cmds) {
      ZelUrlCall call;
      call.cmd = cmd;
      call.url = Url(cmd);
      routes.vec_url_call.push_back(call);
    }
    return routes;
  }

 private:
  void Serve(int connection) {
    const std::string request = LoopbackServer::ReadRequest(connection);
    const size_t slash = request.find('/');
    const size_t end = slash == std::string::npos ? slash : request.find(' ', slash);
    const std::string cmd = end == std::string::npos ? "" : request.substr(slash + 1, end - slash - 1);
    const size_t head_end = request.find("\r\n\r\n");
    std::string body;
    std::string status;
    bool drop = false;
    {
      std::unique_lock<std::mutex> hold(mutex_);
      received_[cmd].push_back(head_end == std::string::npos ? "" : request.substr(head_end + 4));
      if (drops_[cmd] > 0) {
        drops_[cmd] -= 1;
        drop = true;
      }
      if (!held_cmd_.empty() && held_cmd_ == cmd) {
        held_cmd_.clear();
        release_.wait_for(hold, std::chrono::seconds(10), [this] { return released_; });
        drop = true;
      }
      body = bodies_[cmd];
      status = statuses_.count(cmd) != 0 ? statuses_[cmd] : "200 OK";
    }
    if (drop) return;
    LoopbackServer::SendText(connection, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                             "\r\nConnection: close\r\n\r\n" + body);
  }

  mutable std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, int> drops_;
  std::map<std::string, std::string> statuses_;
  std::string held_cmd_;
  bool released_ = false;
  std::condition_variable release_;
  std::map<std::string, std::vector<std::string>> received_;
  LoopbackServer server_;  // last: its thread stops before the maps go
};

}  // namespace zel_test
