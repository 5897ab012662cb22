/*
 * Carries one typed request to a server and turns the response body into a typed record.
 * RpcExchange finds the URL by the request type's name, has the XML engine write the request,
 * sends it, and loads the answer into that same engine. The route lookup is a binary search, so
 * the list has to go through SortRpcRoutes first. The resulting record passes to the caller, who
 * checks its type with RpcExpectReply and releases it with RpcFreeReply.
 */
#include "metadata/codecs/rpc_exchange.h"

#include <algorithm>
#include <cstring>

#include "base/net/http_client.h"
#include "host/api/vexo_xml.h"

namespace metadata {
namespace {

bool CmdLess(const RpcRoute& route, const char* cmd) {
  return strcmp(route.cmd.c_str(), cmd) < 0;  // glibc compares as unsigned bytes
}

// The request's XML text; empty when the type is not registered.
std::string RequestText(CVexoXML* xml, const MdClassDef* type, const void* request) {
  int length = 0;
  char* text = xml->SaveToBuffer(type, request, kVexoXmlAttributeForm, &length);
  if (text == nullptr) return std::string();
  std::string copy(text, static_cast<size_t>(length));
  xml->FreeBuffer(text);
  return copy;
}

}  // namespace
}  // namespace metadata

// The sort is stable, so of several routes with the same cmd the one listed first is the one
// found.
void SortRpcRoutes(std::vector<RpcRoute>* routes) {
  std::stable_sort(routes->begin(), routes->end(),
                   [](const RpcRoute& a, const RpcRoute& b) { return strcmp(a.cmd.c_str(), b.cmd.c_str()) < 0; });
}

const std::string* FindRpcRoute(const std::vector<RpcRoute>& routes, const char* cmd) {
  auto found = std::lower_bound(routes.begin(), routes.end(), cmd, metadata::CmdLess);
  // The search stops at the first cmd not below the wanted one, which may be another name, hence
  // the comparison.
  return found != routes.end() && found->cmd == cmd ? &found->url : nullptr;
}

int32_t RpcExchange(CVexoXML* xml, CHttpClient* http, const std::vector<RpcRoute>& routes,
                    const MdClassDef* request_type, const void* request, RpcReply* reply, int32_t* status) {
  *reply = RpcReply{};
  if (xml == nullptr || http == nullptr || request_type == nullptr || request == nullptr) return kRpcNoRoute;
  const std::string* url = FindRpcRoute(routes, request_type->name);
  if (url == nullptr) return kRpcNoRoute;
  std::string body = metadata::RequestText(xml, request_type, request);
  base::ByteBuffer answer;
  if (body.empty() ||
      !http->GetWithBody(url->c_str(), body.data(), static_cast<int32_t>(body.size()), &answer, status)) {
    return kRpcNoResponse;
  }
  // An empty body is a success without a record; RpcExpectReply later turns it into 16.
  if (answer.empty()) return kRpcOk;
  if (!xml->LoadBuffer(reinterpret_cast<char*>(answer.data()), static_cast<int>(answer.size()))) return kRpcBadReply;
  VexoXmlResult result{};
  xml->DetachResult(&result);
  if (result.object == nullptr || result.class_def == nullptr) return kRpcBadReply;
  reply->record = result.object;
  reply->type = result.class_def;
  return kRpcOk;
}

int32_t RpcExpectReply(int32_t result, const RpcReply& reply, const MdClassDef* expected) {
  if (result != kRpcOk) return result;
  return reply.record != nullptr && reply.type == expected ? kRpcOk : kRpcBadReply;
}

void RpcFreeReply(RpcReply* reply) {
  // Clearing the reply afterwards makes a second call harmless.
  if (reply->record != nullptr && reply->type != nullptr) reply->type->destroy(reply->record);
  *reply = RpcReply{};
}
