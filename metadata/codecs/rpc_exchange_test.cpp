// The server messages on the wire: one exchange against a loopback server
// per outcome the callers tell apart.

#include "metadata/codecs/rpc_exchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/net/http_client.h"
#include "base/testing/loopback_server.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "md/accounting_rpc.h"

namespace {

using zel_test::LoopbackServer;

struct Release {
  void operator()(CVexoXML* engine) const { engine->Release(); }
};
using EnginePtr = std::unique_ptr<CVexoXML, Release>;

// The package is looked up before it is registered, so later tests that find it there do not
// register it again.
EnginePtr NewEngine() {
  zel_test::UseOwnLogFolder(zel_test::TestRoot());
  CMetaDataManager* manager = zel_test::TestRoot()->GetMetaDataManager();
  if (manager->FindPackage("accounting_rpc") == nullptr) manager->RegisterPackage(&md_package_accounting_rpc);
  CVexoXML* engine = nullptr;
  __vexo_xml_create(zel_test::TestRoot(), &engine);
  return EnginePtr(engine);
}

// A server answering one request with `reply` as a Content-Length body; the
// request it read goes to *request.
std::unique_ptr<LoopbackServer> Answering(const std::string& reply, std::string* request) {
  // The reply is copied into the handler, but the request is reached through the caller's pointer,
  // so that string has to outlive the server.
  return std::make_unique<LoopbackServer>([reply, request](int connection) {
    *request = LoopbackServer::ReadRequest(connection);
    // The length is sent even for an empty reply, as 0, so the client sees a complete response
    // with no body rather than a broken one.
    LoopbackServer::SendText(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                             std::to_string(reply.size()) + "\r\n\r\n" + reply);
  });
}

std::vector<RpcRoute> Routes(const LoopbackServer& server) {
  // Listed out of order on purpose of the lookup's precondition: sorting yields NetUserRegister,
  // OKSCheck, ZelPgrStartClose.
  std::vector<RpcRoute> routes = {{"ZelPgrStartClose", server.Url("/report")},
                                  {"OKSCheck", server.Url("/oks/check")},
                                  {"NetUserRegister", server.Url("/register")}};
  SortRpcRoutes(&routes);
  return routes;
}

OKSCheck CheckRequest() {
  OKSCheck request;
  request.user.login = "user";
  request.user.password = "secret";
  request.vec_local_md5 = {"0123456789ABCDEF0123456789ABCDEF"};
  return request;
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

TEST(RpcExchangeTest, SendsTheRequestAsXmlAndReadsTheReplyRecord) {
  EnginePtr xml = NewEngine();
  std::string request;
  auto server = Answering(
      std::string(kDeclaration) + "\r\n<OKSChkResp err_code=\"0\" srv_action_count=\"3\" err_description=\"\"/>\r\n",
      &request);
  CHttpClient http(nullptr);
  OKSCheck check = CheckRequest();
  RpcReply reply;
  int32_t result = RpcExchange(xml.get(), &http, Routes(*server), MdClassOf<OKSCheck>(), &check, &reply);
  // Has to stop the test on a mismatch, because the cast below relies on the record being an
  // OKSChkResp.
  ASSERT_EQ(RpcExpectReply(result, reply, MdClassOf<OKSChkResp>()), kRpcOk);
  EXPECT_EQ(static_cast<const OKSChkResp*>(reply.record)->srv_action_count, 3);
  RpcFreeReply(&reply);
  EXPECT_EQ(reply.record, nullptr);

  EXPECT_EQ(request.rfind("GET /oks/check HTTP/1.1\r\n", 0), 0u) << request;
  // The body starts 4 bytes after the blank line's match, past both CR LF pairs.
  std::string body = request.substr(request.find("\r\n\r\n") + 4);
  EXPECT_EQ(body.rfind(std::string(kDeclaration) + "\r\n<OKSCheck", 0), 0u) << body;
  EXPECT_NE(request.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
}

TEST(RpcExchangeTest, OutcomesTheCallersTellApart) {
  // `exchange` is what RpcExchange answers, `expected` what RpcExpectReply makes of that answer
  // when an OKSChkResp is wanted.
  struct Case {
    const char* what;
    std::string reply;
    int32_t exchange;
    int32_t expected;
  };
  // The first two cases succeed as exchanges and fail only on the expected type: one brings a
  // registered but different record, the other none. The last two already fail while the body is
  // read, and RpcExpectReply passes their 16 on unchanged.
  const std::vector<Case> cases = {
      {"another reply type", std::string(kDeclaration) + "\r\n<RespSrvVerify err_code=\"0\" err_description=\"\"/>",
       kRpcOk, kRpcBadReply},
      {"empty body", "", kRpcOk, kRpcBadReply},
      {"not XML", "<html>busy</html", kRpcBadReply, kRpcBadReply},
      {"unknown root", std::string(kDeclaration) + "\r\n<NoSuchType a=\"1\"/>", kRpcBadReply, kRpcBadReply},
  };
  EnginePtr xml = NewEngine();
  CHttpClient http(nullptr);
  OKSCheck check = CheckRequest();
  for (const Case& c : cases) {
    std::string request;
    // Each case gets its own server, and with it freshly built routes. Being declared after
    // `request`, the server is destroyed before the string its handler writes to.
    auto server = Answering(c.reply, &request);
    RpcReply reply;
    int32_t result = RpcExchange(xml.get(), &http, Routes(*server), MdClassOf<OKSCheck>(), &check, &reply);
    EXPECT_EQ(result, c.exchange) << c.what;
    EXPECT_EQ(RpcExpectReply(result, reply, MdClassOf<OKSChkResp>()), c.expected) << c.what;
    // Of the four cases only the first leaves a record: the second has an empty reply and the
    // others end in kRpcBadReply.
    EXPECT_EQ(reply.record != nullptr, c.exchange == kRpcOk && !c.reply.empty()) << c.what;
    RpcFreeReply(&reply);
  }
}

TEST(RpcExchangeTest, NoRouteSendsNothingAndAStoppedServerIsNoResponse) {
  EnginePtr xml = NewEngine();
  CHttpClient http(nullptr);
  OKSCheck check = CheckRequest();
  RpcReply reply;
  // Declared outside the block so that the URLs outlive the server they point to.
  std::vector<RpcRoute> routes;
  {
    LoopbackServer server([](int) {});
    routes = Routes(server);
    // OKSUpload has no route. The binary search lands on ZelPgrStartClose, the next name in order,
    // and the name comparison rejects it.
    OKSUpload upload;
    EXPECT_EQ(RpcExchange(xml.get(), &http, routes, MdClassOf<OKSUpload>(), &upload, &reply), kRpcNoRoute);
    // Shows that case matters: "OKSCheck" sorts before "okscheck" bytewise, so the search does
    // land on this entry, but the two names are not equal.
    std::vector<RpcRoute> lower = {{"okscheck", server.Url("/")}};
    EXPECT_EQ(RpcExchange(xml.get(), &http, lower, MdClassOf<OKSCheck>(), &check, &reply), kRpcNoRoute);
    // Neither refused exchange may even connect, so the server's count has to stay 0.
    EXPECT_EQ(server.accepted(), 0);
  }
  // The route is still found here, but the server is gone, so the result is 17 and not 8.
  EXPECT_EQ(RpcExchange(xml.get(), &http, routes, MdClassOf<OKSCheck>(), &check, &reply), kRpcNoResponse);
  EXPECT_EQ(reply.record, nullptr);
}

TEST(RpcExchangeTest, PackageHoldsItsTypesInDeclarationOrder) {
  // Stops the test on another count, since the indexes below reach up to 48, the last of 49
  // classes.
  ASSERT_EQ(md_package_accounting_rpc.class_count, 49);
  EXPECT_STREQ(md_package_accounting_rpc.classes[0].name, "SrvDef");
  EXPECT_STREQ(md_package_accounting_rpc.classes[42].name, "OKSCheck");
  EXPECT_STREQ(md_package_accounting_rpc.classes[48].name, "OKSFullDownloadResp");
  EXPECT_EQ(md_package_accounting_rpc.version, 64);
  const MdClassDef* upload_resp = MdClassOf<OKSUploadResp>();
  // The same field name stands at index 0 in one reply type and at index 1 in the other, so a
  // field index holds only for its own type.
  EXPECT_STREQ(upload_resp->fields[0].name, "srv_action_count");
  EXPECT_STREQ(MdClassOf<OKSChkResp>()->fields[1].name, "srv_action_count");
}

}  // namespace
