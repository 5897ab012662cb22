#pragma once
// A reader of the plain XML in which the table generator writes its
// documents: one root element, elements with double-quoted attributes,
// element texts of words separated by single blanks, the five named
// entities, an optional declaration at the start. It makes no node per
// element, so a grammar's tables load without building a document tree.
//
// It refuses whatever lies outside that form (comments, CDATA, character
// references, single quotes, carriage returns, a text beside child
// elements, blanks that collapsing would change, a repeated attribute, a
// NUL byte); such a document goes to the full XML parser. What it accepts,
// it reads as that parser reads it with entities decoded and blanks
// collapsed: the same elements, attributes and texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace base {

class PlainXmlDocument;

class PlainXmlElement {
 public:
  std::string_view Name() const { return {name_, name_length_}; }
  // The first child element named `name` (any name when null), or null.
  const PlainXmlElement* FirstChildElement(const char* name = nullptr) const;
  // The next element after this one under the same parent named `name`
  // (any name when null), or null.
  const PlainXmlElement* NextSiblingElement(const char* name = nullptr) const;
  // The decoded value of the attribute `name`, or null.
  const char* Attribute(const char* name) const;
  size_t AttributeCount() const { return attributes_end_ - attributes_begin_; }
  // The element's decoded text, or null when it holds none.
  const char* GetText() const { return text_; }

 private:
  friend class PlainXmlDocument;
  const PlainXmlElement* Named(int32_t index, const char* name) const;

  const PlainXmlDocument* document_ = nullptr;
  const char* name_ = nullptr;
  uint32_t name_length_ = 0;
  const char* text_ = nullptr;
  uint32_t attributes_begin_ = 0, attributes_end_ = 0;
  int32_t first_child_ = -1, last_child_ = -1, next_sibling_ = -1;
};

class PlainXmlDocument {
 public:
  // Reads the `length` bytes of `text` (no NUL needed); false, leaving the
  // document empty, when they are not in the plain form.
  bool Parse(const char* text, size_t length);
  // The root element, or null before a successful Parse.
  const PlainXmlElement* RootElement() const { return elements_.empty() ? nullptr : &elements_[0]; }

 private:
  friend class PlainXmlElement;
  struct Attr {
    const char* name;
    uint32_t name_length;
    const char* value;
  };
  class Reader;

  void Reset();

  std::unique_ptr<char[]> buffer_;  // the text, decoded in place
  std::vector<PlainXmlElement> elements_;
  std::vector<Attr> attributes_;
};

}  // namespace base
