#include "base/lr/lr_plain_xml.h"

#include <cstring>

namespace base {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
// Characters that the full parser would change (line ends, blanks in a
// text) or that end the plain form.
bool IsControl(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool Matches(std::string_view have, const char* name) {
  return name == nullptr || (std::strlen(name) == have.size() && std::memcmp(have.data(), name, have.size()) == 0);
}

// Decodes the named entity at `at` (its '&') into `*out` and answers the
// byte after its ';', or null for any other '&'. The text ends in a NUL, so
// the comparison stops there.
char* DecodeEntity(char* at, char* out) {
  static const struct {
    const char* text;
    char value;
  } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& e : kEntities) {
    const size_t n = std::strlen(e.text);
    if (std::strncmp(at, e.text, n) == 0) {
      *out = e.value;
      return at + n;
    }
  }
  return nullptr;
}

size_t CountOf(const char* text, size_t length, char c) {
  size_t count = 0;
  for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, c, length - (at - text)))) != nullptr;
       ++at) {
    ++count;
  }
  return count;
}

}  // namespace

const PlainXmlElement* PlainXmlElement::Named(int32_t index, const char* name) const {
  for (; index >= 0; index = document_->elements_[static_cast<size_t>(index)].next_sibling_) {
    const PlainXmlElement& e = document_->elements_[static_cast<size_t>(index)];
    if (Matches(e.Name(), name)) return &e;
  }
  return nullptr;
}

const PlainXmlElement* PlainXmlElement::FirstChildElement(const char* name) const { return Named(first_child_, name); }

const PlainXmlElement* PlainXmlElement::NextSiblingElement(const char* name) const {
  return Named(next_sibling_, name);
}

const char* PlainXmlElement::Attribute(const char* name) const {
  for (uint32_t i = attributes_begin_; i < attributes_end_; ++i) {
    const PlainXmlDocument::Attr& a = document_->attributes_[i];
    if (Matches({a.name, a.name_length}, name)) return a.value;
  }
  return nullptr;
}

// One pass over the text, decoding values and texts in place; each method
// answers false where the text leaves the plain form.
class PlainXmlDocument::Reader {
 public:
  Reader(PlainXmlDocument* document, char* text) : document_(*document), p_(text) {}

  bool Read() {
    SkipBlanks();
    if (p_[0] == '<' && p_[1] == '?') {
      char* close = std::strstr(p_ + 2, "?>");
      if (close == nullptr) return false;
      p_ = close + 2;
      SkipBlanks();
    }
    if (p_[0] != '<' || !IsNameStart(p_[1]) || !ReadStartTag()) return false;
    while (!open_.empty()) {
      const bool blank = IsBlank(*p_);
      SkipBlanks();
      if (p_[0] == '<' && p_[1] == '/') {
        ++p_;
        if (!ReadEndTag()) return false;
      } else if (p_[0] == '<' && IsNameStart(p_[1])) {
        if (!ReadStartTag()) return false;
      } else if (blank || p_[0] == '<' || !ReadText()) {
        return false;  // a text after blanks, markup that is not an element, or text not plain
      }
    }
    SkipBlanks();
    return *p_ == '\0';
  }

 private:
  void SkipBlanks() {
    while (IsBlank(*p_)) ++p_;
  }

  PlainXmlElement& At(int32_t index) { return document_.elements_[static_cast<size_t>(index)]; }

  // At '<' and a name: the element, its attributes, and its place in the tree.
  bool ReadStartTag() {
    ++p_;
    const char* name = p_;
    while (IsNameChar(*p_)) ++p_;
    const auto index = static_cast<int32_t>(document_.elements_.size());
    if (open_.empty() && index != 0) return false;  // a second root
    document_.elements_.emplace_back();
    PlainXmlElement& e = At(index);
    e.document_ = &document_;
    e.name_ = name;
    e.name_length_ = static_cast<uint32_t>(p_ - name);
    e.attributes_begin_ = e.attributes_end_ = static_cast<uint32_t>(document_.attributes_.size());
    if (!open_.empty()) {
      PlainXmlElement& parent = At(open_.back());
      if (parent.text_ != nullptr) return false;
      if (parent.last_child_ < 0) {
        parent.first_child_ = index;
      } else {
        At(parent.last_child_).next_sibling_ = index;
      }
      parent.last_child_ = index;
    }
    for (;;) {
      const bool blank = IsBlank(*p_);
      SkipBlanks();
      if (p_[0] == '/' && p_[1] == '>') {
        p_ += 2;
        return true;
      }
      if (p_[0] == '>') {
        ++p_;
        open_.push_back(index);
        return true;
      }
      if (!blank || !IsNameStart(*p_) || !ReadAttribute(index)) return false;
    }
  }

  bool ReadAttribute(int32_t index) {
    const char* name = p_;
    while (IsNameChar(*p_)) ++p_;
    const auto name_length = static_cast<uint32_t>(p_ - name);
    if (p_[0] != '=' || p_[1] != '"') return false;
    p_ += 2;
    char* value = p_;
    char* out = p_;
    for (;;) {
      const char c = *p_;
      if (c == '"') break;
      if (c == '\0' || c == '<' || IsControl(c)) return false;
      if (c == '&') {
        p_ = DecodeEntity(p_, out++);
        if (p_ == nullptr) return false;
      } else {
        *out++ = c;
        ++p_;
      }
    }
    *out = '\0';
    ++p_;
    PlainXmlElement& e = At(index);
    for (uint32_t i = e.attributes_begin_; i < e.attributes_end_; ++i) {
      const Attr& a = document_.attributes_[i];
      if (a.name_length == name_length && std::memcmp(a.name, name, name_length) == 0) return false;  // repeated
    }
    document_.attributes_.push_back(Attr{name, name_length, value});
    e.attributes_end_ = static_cast<uint32_t>(document_.attributes_.size());
    return true;
  }

  // At '/' after '<': the end tag of the innermost open element.
  bool ReadEndTag() {
    ++p_;
    const PlainXmlElement& e = At(open_.back());
    if (std::strncmp(p_, e.name_, e.name_length_) != 0 || p_[e.name_length_] != '>') return false;
    p_ += e.name_length_ + 1;
    open_.pop_back();
    return true;
  }

  // The whole text of the innermost open element, which then ends: words
  // separated by single blanks, so collapsing leaves it as it is.
  bool ReadText() {
    PlainXmlElement& e = At(open_.back());
    if (e.first_child_ >= 0) return false;
    char* text = p_;
    char* out = p_;
    for (;;) {
      const char c = *p_;
      if (c == '<') break;
      if (c == '\0' || IsControl(c) || (c == ' ' && (p_[1] == ' ' || p_[1] == '<'))) return false;
      if (c == '&') {
        p_ = DecodeEntity(p_, out++);
        if (p_ == nullptr) return false;
      } else {
        *out++ = c;
        ++p_;
      }
    }
    if (p_[1] != '/') return false;
    *out = '\0';  // may take the place of the '<'
    ++p_;
    e.text_ = text;
    return ReadEndTag();
  }

  PlainXmlDocument& document_;
  char* p_;
  std::vector<int32_t> open_;
};

void PlainXmlDocument::Reset() {
  buffer_.reset();
  elements_.clear();
  attributes_.clear();
}

bool PlainXmlDocument::Parse(const char* text, size_t length) {
  Reset();
  if (text == nullptr || std::memchr(text, '\0', length) != nullptr) return false;
  buffer_.reset(new char[length + 1]);
  std::memcpy(buffer_.get(), text, length);
  buffer_[length] = '\0';
  // Room for every element there can be (one per '<'), so that the table
  // never grows by copying. (The attributes' table grows as it goes: room
  // reserved for one per two '"' took more fresh pages than it saved.)
  elements_.reserve(CountOf(text, length, '<'));
  if (!Reader(this, buffer_.get()).Read()) {
    Reset();
    return false;
  }
  return true;
}

}  // namespace base
