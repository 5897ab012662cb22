/*
 * Builds a URL's request path from its cut parts and passes releases to the factory, which keeps
 * the object and its holder count.
 */
#include "base/net/http_url.h"

#include "base/net/http_url_factory.h"

CHttpUrl::CHttpUrl(std::string text, std::unique_ptr<char[]> copy, const HttpUrlParts& parts, CHttpUrl* base,
                   CHttpUrlFactory* factory)
    : text_(std::move(text)), copy_(std::move(copy)), parts_(parts), base_(base), factory_(factory) {}

const std::string& CHttpUrl::GetRequestPath() {
  if (!request_path_.empty()) return request_path_;
  std::string path = parts_.path != nullptr ? parts_.path : "";
  if (parts_.params != nullptr) path.append(";").append(parts_.params);
  for (int32_t i = 0; i < parts_.query_count; ++i) {
    const HttpQueryPair& pair = parts_.query[i];
    path.append(i == 0 ? "?" : "&").append(pair.name).append("=");
    if (pair.value != nullptr) path.append(pair.value);
  }
  if (parts_.fragment != nullptr) path.append("#").append(parts_.fragment);
  request_path_ = std::move(path);
  return request_path_;
}

// base_ is half of the cache key; the factory needs it to find this object's entry.
void CHttpUrl::Release() { factory_->ReleaseUrl(base_, this); }
