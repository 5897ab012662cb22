#include "ui/windows/ui_text.h"

#include <iconv.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/text/fixed_field.h"
#include "platform/gbk.h"

namespace ui {
namespace {

// The two descriptors of one thread, opened on first use.
struct Converters {
  iconv_t to_utf16 = iconv_open("UTF-16LE", "GBK");
  iconv_t to_gbk = iconv_open("GBK", "UTF-16LE");
  ~Converters() {
    if (to_utf16 != reinterpret_cast<iconv_t>(-1)) iconv_close(to_utf16);
    if (to_gbk != reinterpret_cast<iconv_t>(-1)) iconv_close(to_gbk);
  }
};

Converters& ThreadConverters() {
  thread_local Converters converters;
  return converters;
}

// Runs iconv over the whole input, calling `on_bad` at each sequence it
// refuses (which must advance the input) and `on_short` at an input cut short.
template <typename OnBad>
void ConvertAll(iconv_t cd, char* in, size_t in_left, std::vector<char>& out, OnBad on_bad) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(in_left * 2 + 16);
  size_t used = 0;
  while (in_left > 0) {
    char* out_ptr = out.data() + used;
    size_t out_left = out.size() - used;
    size_t rc = iconv(cd, &in, &in_left, &out_ptr, &out_left);
    used = out.size() - out_left;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    out.resize(used);
    on_bad(in, in_left, out, errno == EINVAL);
    used = out.size();
    out.resize(used + in_left * 2 + 16);
  }
  out.resize(used);
}

void AppendReplacement(std::vector<char>& out) {
  out.push_back(static_cast<char>(0xFD));
  out.push_back(static_cast<char>(0xFF));
}

}  // namespace

QString UiText::ToQt(const char* gbk, size_t len) {
  if (gbk == nullptr || len == 0) return QString();
  std::vector<char> in(gbk, gbk + len);
  std::vector<char> out;
  ConvertAll(ThreadConverters().to_utf16, in.data(), in.size(), out,
             [](char*& at, size_t& left, std::vector<char>& o, bool cut_short) {
               AppendReplacement(o);
               if (cut_short) {
                 left = 0;  // a lead byte at the end: nothing more to read
                 return;
               }
               ++at;
               --left;
             });
  return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(out.size() / 2));
}

QString UiText::ToQt(const char* gbk) { return gbk ? ToQt(gbk, std::strlen(gbk)) : QString(); }

std::string UiText::FromQt(const QString& text) {
  if (text.isEmpty()) return std::string();
  std::vector<char> in(reinterpret_cast<const char*>(text.utf16()),
                       reinterpret_cast<const char*>(text.utf16()) + text.size() * 2);
  std::vector<char> out;
  ConvertAll(ThreadConverters().to_gbk, in.data(), in.size(), out,
             [](char*& at, size_t& left, std::vector<char>& o, bool) {
               // Step over one UTF-16 unit, or a whole surrogate pair.
               unsigned unit = static_cast<unsigned char>(at[0]) | (static_cast<unsigned char>(at[1]) << 8);
               size_t step = (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) ? 4 : 2;
               step = step > left ? left : step;
               at += step;
               left -= step;
               o.push_back('?');
             });
  return std::string(out.begin(), out.end());
}

size_t UiText::CopyOut(char* dst, size_t cap, const QString& text) {
  if (dst == nullptr) return 0;
  return base::CopyToField(dst, cap, FromQt(text));
}

bool UiText::GbkStartsWithNoCase(const char* text, const char* prefix) {
  if (text == nullptr || prefix == nullptr) return false;
  size_t i = 0;
  while (prefix[i] != '\0') {
    unsigned char p = static_cast<unsigned char>(prefix[i]);
    unsigned char t = static_cast<unsigned char>(text[i]);
    if (platform::IsGbkLeadByte(p)) {
      // A lead byte ending the prefix is half a character: it matches only
      // a text cut off just as short, never the first half of a character.
      if (prefix[i + 1] == '\0') return t == p && text[i + 1] == '\0';
      if (t != p || text[i + 1] != prefix[i + 1]) return false;
      i += 2;
      continue;
    }
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
    if (t == '\0' || fold(t) != fold(p)) return false;
    ++i;
  }
  return true;
}

bool UiText::IsGbkEncodable(const QString& text) {
  std::vector<char> in(reinterpret_cast<const char*>(text.utf16()),
                       reinterpret_cast<const char*>(text.utf16()) + text.size() * 2);
  bool ok = true;
  std::vector<char> out;
  ConvertAll(ThreadConverters().to_gbk, in.data(), in.size(), out,
             [&ok](char*&, size_t& left, std::vector<char>&, bool) {
               ok = false;
               left = 0;
             });
  return ok;
}

}  // namespace ui
