#pragma once
// One exchange with the accounting server: a request record of package
// accounting_rpc goes out as the attribute-form XML text of the record (with
// its declaration) in the body of an HTTP GET to the URL routed for the
// request type's name; the reply body is read back into a record of
// whatever registered type its root element names.
//
// Results: 0 done (a reply record, or none when the reply body was empty),
// 8 no route for the request type, 16 a reply that does not parse into a
// record of a registered type, 17 the request could not be carried (no
// connection, no complete response, or the request not serialisable).

#include <cstdint>
#include <string>
#include <vector>

#include "md_model/md_def.h"

class CHttpClient;
class CVexoXML;

// One entry of the URL-route list: the request type's name and its URL.
struct RpcRoute {
  std::string cmd;
  std::string url;
};

// The reply handed to the caller, who owns `record` and frees it with
// type->destroy (RpcFreeReply).
struct RpcReply {
  void* record = nullptr;
  const MdClassDef* type = nullptr;
};

constexpr int32_t kRpcOk = 0;
constexpr int32_t kRpcNoRoute = 8;
constexpr int32_t kRpcBadReply = 16;
constexpr int32_t kRpcNoResponse = 17;

// Sorts `routes` by cmd (bytewise), as the exchange expects them.
void SortRpcRoutes(std::vector<RpcRoute>* routes);

// The URL routed for `cmd` (compared exactly) in sorted `routes`; null when none.
const std::string* FindRpcRoute(const std::vector<RpcRoute>& routes, const char* cmd);

// Sends `request` (of `request_type`) through `xml` and `http` and fills
// *reply; see the results above. Nothing is sent without a route. The
// response's HTTP status goes to *status when given (whatever it is, the
// exchange itself counts only whether a response came).
int32_t RpcExchange(CVexoXML* xml, CHttpClient* http, const std::vector<RpcRoute>& routes,
                    const MdClassDef* request_type, const void* request, RpcReply* reply, int32_t* status = nullptr);

// The caller's reading of an exchange: `result` when it is not 0; 16 when
// there is no reply or it is not of `expected`; else 0.
int32_t RpcExpectReply(int32_t result, const RpcReply& reply, const MdClassDef* expected);

// Destroys the reply's record and clears it.
void RpcFreeReply(RpcReply* reply);
