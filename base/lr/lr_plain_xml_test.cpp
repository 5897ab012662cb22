#include "base/lr/lr_plain_xml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/testing/lr_test_fixture.h"
#include "base/testing/plain_xml_check.h"

namespace {

// Every field of an image in table order, each link taken as its offset in
// the block (-1 for none), so that images read from the same tables give the
// same list wherever their blocks lie.
std::vector<int64_t> FieldsOf(const LRTableImage* image) {
  const char* base = reinterpret_cast<const char*>(image);
  auto at = [base](const void* p) -> int64_t { return p == nullptr ? -1 : static_cast<const char*>(p) - base; };
  std::vector<int64_t> fields{image->total_size, image->dense_symbols};
  for (const void* link : std::initializer_list<const void*>{
           image->end_mark, image->symbols_begin, image->symbols_end, image->codes_begin, image->codes_end,
           image->rights_begin, image->rights_end, image->productions_begin, image->productions_end, image->trans_begin,
           image->trans_end, image->states_begin, image->states_end, image->pool_begin, image->pool_end,
           image->dense_actions}) {
    fields.push_back(at(link));
  }
  auto add = [&fields](std::initializer_list<int64_t> entry) { fields.insert(fields.end(), entry); };
  for (const LRSymbolEntry* s = image->symbols_begin; s != image->symbols_end; ++s) {
    add({s->input_id, s->flags, at(s->name), at(s->enum_def), at(s->first_set), at(s->follow_set)});
  }
  for (const LRCodeEntry* c = image->codes_begin; c != image->codes_end; ++c) add({c->index, at(c->text)});
  for (const LRRightEntry* r = image->rights_begin; r != image->rights_end; ++r) {
    add({r->index, at(r->symbol), at(r->code)});
  }
  for (const LRProductionEntry* p = image->productions_begin; p != image->productions_end; ++p) {
    add({p->index, at(p->left), p->right_length, at(p->expression), p->reduct_code_index, at(p->right_begin),
         at(p->right_end)});
  }
  for (const LRTransEntry* t = image->trans_begin; t != image->trans_end; ++t) {
    add({t->state_from, t->state_to, at(t->symbol), t->type, at(t->production)});
  }
  for (const LRStateRange* s = image->states_begin; s != image->states_end; ++s) {
    add({s->state, at(s->begin), at(s->end)});
  }
  if (image->dense_actions != nullptr) {
    const int64_t entries = (image->states_end - image->states_begin) * image->dense_symbols;
    fields.insert(fields.end(), image->dense_actions, image->dense_actions + entries);
  }
  return fields;
}

TEST(PlainXml, ReadsTheGeneratorsFormAsTheFullParserDoes) {
  const std::string kAccepted[] = {
      lr_fixture::ExpressionDocument(),
      "<a/>",
      " \n\t<a></a>\n",
      "<?xml version=\"1.0\"?><a x=\"\" y=\"1\"/>",
      // Entities in values and texts; '>' and quotes that need none.
      "<a v=\"&lt;&gt;&amp;&quot;&apos;'>\"><b>p-&gt;q(&amp;x, \"s\") > 1</b></a>",
      // Blanks of every kind between attributes and elements.
      "<a\n\tx=\"1\"  y=\"2\" \n>\n\t<b n=\"1\" />\t\n<c n=\"2\"></c>  <b n=\"3\"/></a>",
      // A text of single-blank words; bytes above 127 as they are.
      "<a><b>one two three</b><c>\xe4\xb8\xad\xe6\x96\x87</c><d>x</d></a>",
      // Elements nested deeper, names with digits and underscores.
      "<lr_a><b_1><c2 n=\"1\"><d/></c2></b_1><b_1 n=\"2\"/></lr_a>",
  };
  for (const std::string& text : kAccepted) lr_fixture::ExpectPlainReaderAgrees(text);
}

TEST(PlainXml, RefusesWhatItCannotReadAsTheFullParserDoes) {
  const char* kRefused[] = {
      "",
      "   ",
      "<?xml version=\"1.0\"?>",
      "<a>",
      "<a></b>",
      "<a></a ><b/>",
      "<a/><b/>",              // two roots
      "<a/>x",                 // text after the root
      "<!-- note --><a/>",     // a comment
      "<a><!-- note --></a>",  // a comment inside
      "<a><![CDATA[x]]></a>",  // CDATA
      "<a x='1'/>",            // single quotes
      "<a x=\"&#65;\"/>",      // a character reference
      "<a x=\"&nbsp;\"/>",     // an entity XML does not name
      "<a x=\"1 & 2\"/>",      // a bare ampersand
      "<a x=\"1\r\n2\"/>",     // a carriage return the parser would drop
      "<a x=\"1\n2\"/>",       // a line end in a value
      "<a x=\"1\" x=\"2\"/>",  // a repeated attribute
      "<a x=\"1\"y=\"2\"/>",   // no blank between attributes
      "<a x = \"1\"/>",        // blanks around '='
      "<a x=\"1/>",            // an unterminated value
      "<a><b> x</b></a>",      // a leading blank in a text
      "<a><b>x </b></a>",      // a trailing blank
      "<a><b>x  y</b></a>",    // a run of blanks
      "<a><b>x\ny</b></a>",    // a line end in a text
      "<a>x<b/></a>",          // a text beside an element
      "<a><b/>x</a>",          // an element beside a text
      "<a:b/>",                // a name beyond letters, digits and '_'
      "\xef\xbb\xbf<a/>",      // a byte-order mark
      "<a><?pi x?></a>",       // an instruction inside
      "<a>x</a>\r\n",          // a carriage return after the root
  };
  for (const char* text : kRefused) {
    base::PlainXmlDocument plain;
    EXPECT_FALSE(plain.Parse(text, std::strlen(text))) << text;
    EXPECT_EQ(plain.RootElement(), nullptr) << text;
  }
  // A NUL inside the bytes.
  const std::string with_nul("<a x=\"1\0\"/>", 11);
  base::PlainXmlDocument plain;
  EXPECT_FALSE(plain.Parse(with_nul.data(), with_nul.size()));
}

// A document refused by the plain reader loads through the full parser into
// the same tables as its plain twin.
TEST(PlainXml, TablesAreTheSameThroughEitherReader) {
  std::string plain_text = lr_fixture::ExpressionDocument();
  std::string full_text = plain_text;
  for (size_t at = 0; (at = full_text.find('\n', at)) != std::string::npos; at += 2) full_text.insert(at, "\r");
  full_text.insert(full_text.find("<lr_infos>"), "<!-- tables -->");
  base::PlainXmlDocument check;
  ASSERT_TRUE(check.Parse(plain_text.data(), plain_text.size()));
  ASSERT_FALSE(check.Parse(full_text.data(), full_text.size()));

  CLRInfos plain_infos, full_infos;
  const LRTableImage* a = plain_infos.LoadFromBuffer(plain_text.data(), static_cast<int>(plain_text.size()));
  const LRTableImage* b = full_infos.LoadFromBuffer(full_text.data(), static_cast<int>(full_text.size()));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The padding between an entry's fields is never written, so the images
  // are compared field by field.
  EXPECT_EQ(FieldsOf(a), FieldsOf(b));
  EXPECT_EQ(std::string(a->pool_begin, a->pool_end), std::string(b->pool_begin, b->pool_end));
}

}  // namespace
