#pragma once
// Makes and keeps the URL objects of one HTTP client. A text is
// percent-encoded, checked against the URL grammars (http_url_parser.h),
// resolved against a base URL when it is only a path, and cut into its
// parts; every object made stays in a cache keyed by (base, normalised
// text) until the factory dies, so asking twice gives the same object.
// GetUrl and ReleaseUrl run under the lock "CHttpUrlFactory" (time-out 5 s),
// made by the NamedLockSource given (the host's lock factory), or a local
// lock when none is given.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/net/http_url.h"
#include "base/system/named_lock.h"

class CHttpUrlFactory {
 public:
  explicit CHttpUrlFactory(base::NamedLockSource* locks);
  ~CHttpUrlFactory();
  CHttpUrlFactory(const CHttpUrlFactory&) = delete;
  CHttpUrlFactory& operator=(const CHttpUrlFactory&) = delete;

  // The URL object for `raw`, resolved against `base_url` when `raw` is a
  // path only; owned by the factory (give it back with CHttpUrl::Release).
  // Null when the text is no valid URL or a path has no base with a host;
  // a text that passes the check but not the parse prints "invalid url".
  CHttpUrl* GetUrl(const char* raw, CHttpUrl* base_url);
  // Lowers the holder count of the entry (base_url, url's text), if any.
  void ReleaseUrl(CHttpUrl* base_url, CHttpUrl* url);
  // Percent-encodes `raw`, checks it and, for a path-only text, builds the
  // absolute text from the base's host, port and folder into *out. False
  // when neither grammar accepts it or a path has no usable base.
  bool Normalize(const char* raw, CHttpUrl* base_url, std::string* out);
  // Replaces *out by the bytes with every byte but letters, digits and
  // "%-._~/?;:&=#" written as "%XX" (upper-case hexadecimal); a backslash
  // becomes "/". An existing "%" is kept, so encoding twice changes nothing.
  void PercentEncode(const char* bytes, size_t count, std::string* out);
  // Destroys every cached URL object.
  void ClearCache();

 private:
  struct Entry {
    int32_t holders = 0;
    std::unique_ptr<CHttpUrl> url;
  };
  using Key = std::pair<uintptr_t, std::string>;

  CHttpUrl* MakeUrl(const char* raw, const std::string& text, CHttpUrl* base_url);

  std::unique_ptr<base::NamedLock> lock_;
  std::map<Key, Entry> cache_;
};
