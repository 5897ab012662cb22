#pragma once
// One URL as the HTTP client uses it, made and owned by a CHttpUrlFactory:
// its normalised (percent-encoded) text, the parts cut from a private copy
// of that text, and the request path built from the parts on first use.

#include <memory>
#include <string>

#include "base/net/http_url_parser.h"

class CHttpUrlFactory;

class CHttpUrl {
 public:
  ~CHttpUrl() = default;
  CHttpUrl(const CHttpUrl&) = delete;
  CHttpUrl& operator=(const CHttpUrl&) = delete;

  // The parts; their texts live as long as this object.
  const HttpUrlParts& GetParts() const { return parts_; }
  // What follows "GET /" in a request: the path, ";" and the params, each
  // query pair as name=value ("?" before the first, "&" before the others;
  // a pair without value gives "name="), "#" and the fragment. Built once.
  const std::string& GetRequestPath();
  // The normalised text.
  const std::string& GetText() const { return text_; }
  // Tells the factory that the caller no longer holds this object; the
  // object itself lives as long as the factory.
  void Release();

 private:
  friend class CHttpUrlFactory;
  CHttpUrl(std::string text, std::unique_ptr<char[]> copy, const HttpUrlParts& parts, CHttpUrl* base,
           CHttpUrlFactory* factory);

  std::string text_;
  std::unique_ptr<char[]> copy_;  // the cut text the parts point into
  HttpUrlParts parts_;
  std::string request_path_;
  CHttpUrl* base_;
  CHttpUrlFactory* factory_;
};
