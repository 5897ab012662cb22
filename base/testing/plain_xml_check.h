#pragma once
// Checks of the plain XML reader against the full XML parser, for the tests
// of the grammars whose documents it reads.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

#include "base/lr/lr_plain_xml.h"

namespace lr_fixture {

// The tree the full parser gives (as the loader runs it: entities decoded,
// blanks collapsed) and the plain reader's, element by element.
inline void ExpectSameTree(const tinyxml2::XMLElement* full, const base::PlainXmlElement* plain) {
  ASSERT_NE(full, nullptr);
  ASSERT_NE(plain, nullptr);
  const std::string name = full->Name();
  EXPECT_EQ(plain->Name(), name);
  size_t attributes = 0;
  for (const tinyxml2::XMLAttribute* a = full->FirstAttribute(); a != nullptr; a = a->Next(), ++attributes) {
    const char* value = plain->Attribute(a->Name());
    ASSERT_NE(value, nullptr) << name << " " << a->Name();
    EXPECT_STREQ(value, a->Value()) << name << " " << a->Name();
  }
  EXPECT_EQ(plain->AttributeCount(), attributes) << name;
  EXPECT_EQ(plain->Attribute("absent"), nullptr);
  if (full->GetText() == nullptr) {
    EXPECT_EQ(plain->GetText(), nullptr) << name;
  } else {
    EXPECT_STREQ(plain->GetText(), full->GetText()) << name;
  }
  const tinyxml2::XMLElement* a = full->FirstChildElement();
  const base::PlainXmlElement* b = plain->FirstChildElement();
  for (; a != nullptr && b != nullptr; a = a->NextSiblingElement(), b = b->NextSiblingElement()) {
    ExpectSameTree(a, b);
    // Looking up by name finds the same elements of that name.
    const char* child = a->Name();
    EXPECT_EQ(plain->FirstChildElement(child) == b, full->FirstChildElement(child) == a) << child;
    const tinyxml2::XMLElement* next_a = a->NextSiblingElement(child);
    const base::PlainXmlElement* next_b = b->NextSiblingElement(child);
    EXPECT_EQ(next_a == nullptr, next_b == nullptr) << child;
    if (next_a != nullptr && next_b != nullptr && next_a->FirstAttribute() != nullptr) {
      const tinyxml2::XMLAttribute* first = next_a->FirstAttribute();
      EXPECT_STREQ(next_b->Attribute(first->Name()), first->Value()) << child;
    }
  }
  EXPECT_EQ(a == nullptr, b == nullptr) << name;
}

// The plain reader accepts `text` and reads the tree the full parser reads.
inline void ExpectPlainReaderAgrees(const std::string& text) {
  SCOPED_TRACE(text.substr(0, 200));
  tinyxml2::XMLDocument full(true, tinyxml2::COLLAPSE_WHITESPACE);
  full.Parse(text.data(), text.size());
  ASSERT_FALSE(full.Error());
  base::PlainXmlDocument plain;
  ASSERT_TRUE(plain.Parse(text.data(), text.size()));
  ExpectSameTree(full.RootElement(), plain.RootElement());
}

}  // namespace lr_fixture
