/*
 * Checks the URL code at two levels. The grammar table runs the bare parsers on one text at a time
 * and compares all parts, flattened into one string, with the expected line. The factory test then
 * follows whole texts through encoding, resolving, caching and release, using a factory without a
 * lock source. Its steps build on each other: later lookups use the base object made earlier, and
 * all pointers stay good because the factory outlives them.
 */
#include "base/net/http_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/net/http_url_factory.h"
#include "base/net/http_url_parser.h"

namespace {

// Makes a missing part visible: null shows as "(null)" and an empty path as "", and a std::string
// could not be built from null anyway.
std::string Show(const char* text) { return text != nullptr ? text : "(null)"; }

// The parts of `text` under one grammar as "host|port|path|params|fragment|k=v,k", or "refused".
std::string Parse(const std::string& text, bool path_only) {
  // The parsers write zeros into the text, up to text[length], so they get a writable copy with
  // one extra byte.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  // The braces matter: the parsers append at query_count and leave absent parts untouched, so both
  // must start as zero.
  HttpUrlParts parts{};
  int32_t length = static_cast<int32_t>(text.size());
  bool ok = path_only ? ParseHttpUrlPath(copy.data(), length, &parts) : ParseHttpUrl(copy.data(), length, &parts);
  if (!ok) return "refused";
  std::string shown = Show(parts.host) + "|" + Show(parts.port) + "|" + Show(parts.path) + "|" + Show(parts.params) +
                      "|" + Show(parts.fragment) + "|";
  for (int32_t i = 0; i < parts.query_count; ++i) {
    shown += std::string(i > 0 ? "," : "") + parts.query[i].name;
    if (parts.query[i].value != nullptr) shown += std::string("=") + parts.query[i].value;
  }
  return shown;
}

// Builds numbered pairs to probe the limit on query pairs; a count of 2 gives "?k0=v&k1=v".
std::string Pairs(int count) {
  std::string query;
  for (int i = 0; i < count; ++i) query += (i == 0 ? "?" : "&") + std::string("k") + std::to_string(i) + "=v";
  return query;
}

// Rows worth knowing before a grammar change: "x=" and "y" both show as a bare name, a lone "?" is
// accepted with no pairs, a value may hold spaces, "?" and "=", and a query or fragment directly
// after the host is refused. Pairs(32) just fits and Pairs(33) does not.
TEST(HttpUrlTest, GrammarTable) {
  struct Case {
    std::string text;
    bool path_only;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"HTTP://Host:8080/a/b.xml?x=1&y#top", false, "Host|8080|a/b.xml|(null)|top|x=1,y"},
      {"http://h", false, "h|(null)|(null)|(null)|(null)|"},
      {"http://h/", false, "h|(null)||(null)|(null)|"},
      {"http://h/a/;p", false, "h|(null)|a/|p|(null)|"},
      {"http://h/a?x=&y=#", false, "h|(null)|a|(null)|(null)|x,y"},
      {"http://h/a?", false, "h|(null)|a|(null)|(null)|"},
      {"http://h/a?v=a b?=c", false, "h|(null)|a|(null)|(null)|v=a b?=c"},
      {"http://h%20o/", false, "h%20o|(null)||(null)|(null)|"},
      {"http://h?x=1", false, "refused"},
      {"http://h:/a", false, "refused"},
      {"http://h//a", false, "refused"},
      {"http://h/a//b", false, "refused"},
      {"http://h#f", false, "refused"},
      {"http://h:80x", false, "refused"},
      {"http:///a", false, "refused"},
      {"https://h/", false, "refused"},
      {"http://h/a%2", false, "refused"},
      {"http://h/a?&x", false, "refused"},
      {"http://h/a?x&&y", false, "refused"},
      {"http://h/a?x&", false, "refused"},
      {"http://h/a#f#g", false, "refused"},
      {"http://h/a;p/q", false, "refused"},
      {"http://h/a" + Pairs(32), false, "h|(null)|a|(null)|(null)|k0=v,k1=v,k2=v,k3=v,k4=v,k5=v,k6=v,k7=v,k8=v,k9=v,"
       "k10=v,k11=v,k12=v,k13=v,k14=v,k15=v,k16=v,k17=v,k18=v,k19=v,k20=v,k21=v,k22=v,k23=v,k24=v,k25=v,k26=v,k27=v,"
       "k28=v,k29=v,k30=v,k31=v"},
      {"http://h/a" + Pairs(33), false, "refused"},
      {"/a;p?k=v#f", true, "(null)|(null)|a|p|f|k=v"},
      {"a/b", true, "(null)|(null)|a/b|(null)|(null)|"},
      {"/", true, "(null)|(null)||(null)|(null)|"},
      {"", true, "refused"},
      {"?x", true, "refused"},
      {";p", true, "refused"},
      {"a//b", true, "refused"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text, c.path_only), c.expected) << c.text;
}

TEST(HttpUrlTest, FactoryEncodesResolvesAndCaches) {
  CHttpUrlFactory factory(nullptr);
  CHttpUrl* url = factory.GetUrl("HTTP://Host:8080/a/b.xml?x=1&y#top", nullptr);
  ASSERT_NE(url, nullptr);
  // The pair "y" had no "=" in the text but gains one here, so the request path can differ from
  // the text.
  EXPECT_EQ(url->GetRequestPath(), "a/b.xml?x=1&y=#top");
  EXPECT_STREQ(url->GetParts().port, "8080");
  EXPECT_EQ(factory.GetUrl("HTTP://Host:8080/a/b.xml?x=1&y#top", nullptr), url);

  CHttpUrl* bare = factory.GetUrl("http://h", nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetRequestPath(), "");
  CHttpUrl* spaced = factory.GetUrl("http://h o/", nullptr);
  ASSERT_NE(spaced, nullptr);
  EXPECT_EQ(spaced->GetText(), "http://h%20o/");
  EXPECT_STREQ(spaced->GetParts().host, "h%20o");

  std::string encoded;
  // The count of 9 covers the bytes after C++ escapes: "/", B0, A1, the quote, "x", "%", "4", "1"
  // and the backslash. "%41" passes through unchanged.
  factory.PercentEncode("/\xb0\xa1\"x%41\\", 9, &encoded);
  EXPECT_EQ(encoded, "/%B0%A1%22x%41/");

  CHttpUrl* base = factory.GetUrl("http://h/a/b.xml", nullptr);
  ASSERT_NE(base, nullptr);
  // A leading backslash counts as the root, so the base's folder "a" is dropped; the next case,
  // without one, keeps it.
  CHttpUrl* from_root = factory.GetUrl("\\dir\\f.xml", base);
  ASSERT_NE(from_root, nullptr);
  EXPECT_EQ(from_root->GetText(), "http://h/dir/f.xml");
  CHttpUrl* beside = factory.GetUrl("f.xml", base);
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(beside->GetText(), "http://h/a/f.xml");
  EXPECT_EQ(factory.GetUrl("f.xml", nullptr), nullptr);
  // The inner GetUrl has returned, and given up the lock, before the outer one starts. The base's
  // port is carried over, and "page.xml" has no folder to keep.
  EXPECT_EQ(factory.GetUrl("f.xml", factory.GetUrl("http://h:81/page.xml", nullptr))->GetText(), "http://h:81/f.xml");
  EXPECT_NE(factory.GetUrl("http://h/a/f.xml", nullptr), beside);  // another base, another object

  for (const char* refused : {"http://h?x=1", "http://h:/a", "http://h//a", ""}) {
    EXPECT_EQ(factory.GetUrl(refused, nullptr), nullptr) << refused;
  }
  // Forty pairs are already refused in Normalize, so MakeUrl and its "invalid url" message are
  // never reached.
  testing::internal::CaptureStdout();
  EXPECT_EQ(factory.GetUrl(("http://h/a" + Pairs(40)).c_str(), nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Matches the two GetUrl calls for this text; the object can still be read afterwards because a
  // release does not destroy it.
  url->Release();
  url->Release();
  EXPECT_EQ(url->GetRequestPath(), "a/b.xml?x=1&y=#top");
}

}  // namespace
