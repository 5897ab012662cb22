#pragma once
// Test helper of the XML grammar: runs a text through both walks of the
// parse (streaming, as loads do, and the shift-order walk over the whole
// token list) and checks that they give the same action codes and make the
// same element operations, with the same texts, in the same order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "host/xml/xml_grammar.h"
#include "host/xml/xml_scanner.h"

namespace zel_test {

// Writes every element operation as one line of text.
class XmlCallRecorder : public CXmlGrammarActions {
 public:
  explicit XmlCallRecorder(const char* text) : text_(text) {}
  std::vector<std::string> calls;

  void SetDeclaration(XmlDeclField field, const char* value) override {
    static const char* const kFields[] = {"version", "encoding", "standalone"};
    calls.push_back(std::string(kFields[field]) + "=" + value);
  }
  void GoInElement() override { calls.push_back("in"); }
  void SetOpenName(LRTextView t) override { Add("open ", t); }
  void SetAttriName(LRTextView t) override { Add("attr ", t); }
  void SetAtrriValue(LRTextView t) override { Add("value ", t); }
  void AddEleTxt(LRTextView t) override { Add("text ", t); }
  void AddEleCData(LRTextView t) override { Add("cdata ", t); }
  void CheckCloseName(LRTextView t) override { Add("close ", t); }
  void GoOutElement() override { calls.push_back("out"); }
  void Pop() override { calls.push_back("pop"); }

 private:
  void Add(const char* what, LRTextView t) { calls.push_back(what + std::string(LRViewText(text_, t))); }
  const char* text_;
};

// The compiled tables of the XML grammar, made once per test program.
inline const LRTableImage* XmlGrammarTables() {
  static CLRInfos* infos = new CLRInfos;
  static const LRTableImage* tables = infos->LoadFromBuffer(kXmlGrammarInfos, kXmlGrammarInfosSize);
  return tables;
}

// Parses `text` with `walk`; the operations it made go to `recorder`. What
// the parse printed on standard output goes to `printed` when it is given
// (never from two threads at once, nor inside another capture); otherwise
// it is left on standard output.
inline bool RunXmlWalk(const std::string& text, XmlWalk walk, XmlCallRecorder* recorder,
                       std::string* printed = nullptr) {
  if (printed != nullptr) testing::internal::CaptureStdout();
  bool ok = XmlParseRun(XmlGrammarTables(), XmlScan, text.data(), static_cast<int>(text.size()), recorder, false, walk);
  if (printed != nullptr) *printed = testing::internal::GetCapturedStdout();
  return ok;
}

// Writes every code of a streaming parse as "code:text".
class XmlCodeRecorder : public CLRCodeSink {
 public:
  explicit XmlCodeRecorder(const char* text) : text_(text) {}
  void OnCode(int code, LRTextView view) override {
    codes.push_back(std::to_string(code) + ":" + std::string(LRViewText(text_, view)));
  }
  std::vector<std::string> codes;

 private:
  const char* text_;
};

// The action codes of `text` with their texts, as "code:text", in the order
// `walk` hands them over; empty when the text does not parse.
inline std::vector<std::string> XmlCodeSequence(const std::string& text, XmlWalk walk) {
  bool prolog = true;
  CLRParser parser(XmlGrammarTables(), XmlScan, reinterpret_cast<intptr_t>(&prolog), false);
  XmlCodeRecorder recorder(text.data());
  const int length = static_cast<int>(text.size());
  if (walk == XmlWalk::kStreaming) {
    if (!parser.ParseStreaming(text.data(), length, XmlReduceCallback, &recorder, false)) return {};
    return recorder.codes;
  }
  if (!parser.ParseWithReduce(text.data(), length, XmlReduceCallback, false)) return {};
  for (const CLRToken& token : parser.GetTokens()) {
    if (token.tk_code >= 0) recorder.OnCode(token.tk_code, token.tk_text);
  }
  return recorder.codes;
}

// Both walks accept or refuse `text` alike and, when they accept it, give
// the same codes with the same texts and make the same operations. Prints
// nothing for a text that parses.
inline void ExpectBothWalksAgree(const std::string& text) {
  XmlCallRecorder streamed(text.data());
  XmlCallRecorder shifted(text.data());
  const bool streamed_ok = RunXmlWalk(text, XmlWalk::kStreaming, &streamed);
  const bool shifted_ok = RunXmlWalk(text, XmlWalk::kShiftOrder, &shifted);
  EXPECT_EQ(streamed_ok, shifted_ok) << text.substr(0, 200);
  if (streamed_ok && shifted_ok) {
    EXPECT_EQ(streamed.calls, shifted.calls) << text.substr(0, 200);
    const std::vector<std::string> codes = XmlCodeSequence(text, XmlWalk::kStreaming);
    EXPECT_FALSE(codes.empty());
    EXPECT_EQ(codes, XmlCodeSequence(text, XmlWalk::kShiftOrder)) << text.substr(0, 200);
  }
}

}  // namespace zel_test
