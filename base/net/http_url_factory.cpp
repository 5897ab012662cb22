/*
 * Turns raw URL texts into cached CHttpUrl objects. Under the lock, GetUrl has Normalize encode
 * the text, try it against the grammars and join a mere path to its base, then looks the result up
 * in the cache. On a miss MakeUrl parses the normalised text again, this time in full, and stores
 * an object with its own cut buffer. A release changes only a count; entries leave in ClearCache,
 * which the destructor also calls.
 */
#include "base/net/http_url_factory.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace base {
namespace {

// Answers true for a zero byte too, because strchr finds the terminator of its set; PercentEncode
// therefore tests for zero first and writes "%00".
bool IsKeptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || strchr("%-._~/?;:&=#", c);
}

// Runs both grammars over a terminated copy of `text` into *parts; `copy`
// keeps the cut text. The path grammar gets a fresh copy when the first fails.
bool ParseEither(const std::string& text, std::vector<char>* copy, HttpUrlParts* parts) {
  const int32_t length = static_cast<int32_t>(text.size());
  copy->assign(text.begin(), text.end());
  copy->push_back('\0');
  *parts = HttpUrlParts{};
  if (ParseHttpUrl(copy->data(), length, parts)) return true;
  memcpy(copy->data(), text.c_str(), text.size() + 1);
  *parts = HttpUrlParts{};
  return ParseHttpUrlPath(copy->data(), length, parts);
}

// "http://host[:port]/folder/" of `base_url` for the relative text `raw`.
std::string BaseFolder(const HttpUrlParts& base_parts, const char* raw) {
  std::string built = std::string("http://") + base_parts.host;
  if (base_parts.port != nullptr) built.append(":").append(base_parts.port);
  if (raw[0] == '/' || raw[0] == '\\') return built;
  if (base_parts.path != nullptr) {
    std::string path = base_parts.path;
    // The size test keeps size() - 2 from wrapping round for an empty or one-character path.
    // "a/b.xml" has its slash at 1 and gives "/a"; "page.xml" has none and gives the root.
    size_t slash = path.size() > 1 ? path.rfind('/', path.size() - 2) : std::string::npos;
    if (slash != std::string::npos && slash > 0) built.append("/").append(path, 0, slash);
  }
  return built + "/";
}

}  // namespace
}  // namespace base

CHttpUrlFactory::CHttpUrlFactory(base::NamedLockSource* locks)
    : lock_(base::MakeNamedLock(locks, "CHttpUrlFactory", 5)) {}

CHttpUrlFactory::~CHttpUrlFactory() { ClearCache(); }

void CHttpUrlFactory::PercentEncode(const char* bytes, size_t count, std::string* out) {
  static const char kHex[] = "0123456789ABCDEF";
  out->clear();
  for (size_t i = 0; i < count; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out->push_back('/');
    } else if (c != '\0' && base::IsKeptAsIs(c)) {
      out->push_back(static_cast<char>(c));
    } else {
      out->push_back('%');
      out->push_back(kHex[c >> 4]);
      out->push_back(kHex[c & 15]);
    }
  }
}

bool CHttpUrlFactory::Normalize(const char* raw, CHttpUrl* base_url, std::string* out) {
  if (raw == nullptr || out == nullptr) return false;
  std::string encoded;
  PercentEncode(raw, strlen(raw), &encoded);
  std::vector<char> copy;
  HttpUrlParts parts;
  if (!base::ParseEither(encoded.substr(0, 2047), &copy, &parts)) return false;
  // Only the absolute grammar sets host, so this tells which of the two accepted the text.
  if (parts.host != nullptr) {
    *out = std::move(encoded);
    return true;
  }
  if (base_url == nullptr || base_url->GetParts().host == nullptr) return false;
  std::string built = base::BaseFolder(base_url->GetParts(), raw) + raw;
  // The base's parts are already encoded, but "%" is kept, so a host "h%20o" stays as it is while
  // `raw` gets its escapes.
  PercentEncode(built.data(), built.size(), out);
  return true;
}

CHttpUrl* CHttpUrlFactory::GetUrl(const char* raw, CHttpUrl* base_url) {
  base::NamedLockGuard guard(*lock_);
  std::string text;
  if (!Normalize(raw, base_url, &text)) return nullptr;
  auto found = cache_.find(Key(reinterpret_cast<uintptr_t>(base_url), text));
  if (found != cache_.end()) {
    ++found->second.holders;
    return found->second.url.get();
  }
  return MakeUrl(raw, text, base_url);
}

CHttpUrl* CHttpUrlFactory::MakeUrl(const char* raw, const std::string& text, CHttpUrl* base_url) {
  std::vector<char> copy;
  HttpUrlParts parts;
  if (!base::ParseEither(text, &copy, &parts)) {
    printf("invalid url\nraw: %s\nencoded: %s\n", raw, copy.data());
    return nullptr;
  }
  // The parts point into `copy`; move them over to the object's own buffer.
  auto owned = std::make_unique<char[]>(copy.size());
  memcpy(owned.get(), copy.data(), copy.size());
  // Carries each part over by its offset: a path 9 bytes into `copy` lands 9 bytes into `owned`.
  // This has to happen before `owned` is moved into the object; the move leaves the buffer's
  // address unchanged.
  auto rebase = [&](char* p) { return p != nullptr ? owned.get() + (p - copy.data()) : nullptr; };
  parts.host = rebase(parts.host);
  parts.port = rebase(parts.port);
  parts.path = rebase(parts.path);
  parts.params = rebase(parts.params);
  parts.fragment = rebase(parts.fragment);
  for (int32_t i = 0; i < parts.query_count; ++i) {
    parts.query[i].name = rebase(parts.query[i].name);
    parts.query[i].value = rebase(parts.query[i].value);
  }
  Entry& entry = cache_[Key(reinterpret_cast<uintptr_t>(base_url), text)];
  entry.url.reset(new CHttpUrl(text, std::move(owned), parts, base_url, this));
  return entry.url.get();
}

void CHttpUrlFactory::ReleaseUrl(CHttpUrl* base_url, CHttpUrl* url) {
  if (url == nullptr) return;
  base::NamedLockGuard guard(*lock_);
  // Must be the same base and text as in MakeUrl, or the entry is not found and nothing is
  // counted.
  auto found = cache_.find(Key(reinterpret_cast<uintptr_t>(base_url), url->GetText()));
  if (found != cache_.end()) --found->second.holders;
}

// Every CHttpUrl pointer handed out dangles after this, including those callers still use as a
// base.
void CHttpUrlFactory::ClearCache() {
  base::NamedLockGuard guard(*lock_);
  cache_.clear();
}
