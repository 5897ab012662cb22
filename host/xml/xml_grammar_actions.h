#pragma once
// The element operations that the walk of an XML parse (XmlParseRun)
// carries out, implemented by the XML reader of records.
//
// For each element, in document order, the walk calls: SetOpenName; per
// attribute SetAttriName then SetAtrriValue; per child in order either
// AddEleTxt / AddEleCData pieces or a whole child element; CheckCloseName
// when the element has a closing tag; then GoOutElement and Pop.
//
// The walk streams: the operations run while the text is parsed, so a text
// that turns out not to parse has already called some of them. XmlParseRun
// then answers false, and the receiver drops what they built.
//
// Names, values and pieces are views into the text given to XmlParseRun
// (LRViewText gives their bytes); an ATTRIBUTE value keeps its quotes; text
// pieces and values are not entity-decoded.

#include "base/lr/lr_token.h"

// Which value of the XML declaration.
enum XmlDeclField {
  XML_DECL_VERSION = 0,
  XML_DECL_ENCODING = 1,
  XML_DECL_STANDALONE = 2,
};

class CXmlGrammarActions {
 public:
  virtual ~CXmlGrammarActions() {}

  // A declaration value without its quotes and without entity decoding, in
  // the calling thread's token-text buffer (valid until the next token-text
  // call); the receiver keeps as many bytes as its field holds.
  virtual void SetDeclaration(XmlDeclField field, const char* value) = 0;
  // An element's '<' was read (before its name).
  virtual void GoInElement() = 0;
  // An element opens; `name` is an IDENTITY or keyword token.
  virtual void SetOpenName(LRTextView name) = 0;
  // The name of the attribute whose value comes next.
  virtual void SetAttriName(LRTextView name) = 0;
  // The ATTRIBUTE token (quotes included) of the last named attribute.
  virtual void SetAtrriValue(LRTextView value) = 0;
  // A piece of element text: blanks, a word, a keyword, '=' or one byte.
  virtual void AddEleTxt(LRTextView piece) = 0;
  // A whole "<![CDATA[...]]>" token.
  virtual void AddEleCData(LRTextView piece) = 0;
  // The name in the element's closing tag.
  virtual void CheckCloseName(LRTextView name) = 0;
  // The element is complete.
  virtual void GoOutElement() = 0;
  // Leaves the element (always right after GoOutElement).
  virtual void Pop() = 0;
};
