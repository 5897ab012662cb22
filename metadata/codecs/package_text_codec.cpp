// The package text codec's tables, its parse and its record list; the action
// codes are in package_text_reader.cpp, the writer in package_text_writer.cpp.

#include "metadata/codecs/package_text_codec.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "metadata/codecs/package_text_grammar.h"
#include "metadata/codecs/package_text_lexer.h"

namespace {

// The parse tables every codec of the process shares; built by the first
// codec that finds none (a failed build is tried again by the next one).
std::mutex g_tables_lock;
const LRTableImage* g_tables = nullptr;

CLRInfos& SharedInfos() {
  static CLRInfos infos;
  return infos;
}

const LRTableImage* SharedTables() {
  std::lock_guard<std::mutex> hold(g_tables_lock);
  return g_tables;
}

// Whether every number of the header (length, client and server id) fits
// its signed 32-bit field; one that does not makes the text unreadable
// rather than a wrapped value.
bool HeaderNumbersFit(const std::vector<CLRToken>& tokens, const char* text) {
  using namespace package_text_grammar_codes;
  for (const CLRToken& token : tokens) {
    if (token.tk_code != SET_LENGTH && token.tk_code != SET_CLIENT_ID && token.tk_code != SET_SERVER_ID) continue;
    const std::string_view digits = LRViewText(text, token.tk_text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
  }
  return true;
}

}  // namespace

CPackageTextCodec::CPackageTextCodec(CMetaDataManager* manager) : manager_(manager) {
  if (SharedTables() == nullptr) BuildTables();
}

CPackageTextCodec::CPackageTextCodec(const CPackageTextCodec& other) : manager_(other.manager_) {}

CPackageTextCodec::~CPackageTextCodec() { Reset(owns_objects_ == 1); }

bool CPackageTextCodec::BuildTables() {
  std::lock_guard<std::mutex> hold(g_tables_lock);
  if (g_tables == nullptr)
    g_tables = SharedInfos().LoadFromImage(kPackageTextGrammarInfosImage, kPackageTextGrammarInfosImageSize);
  if (g_tables != nullptr) return true;
  std::printf("generate engine meta data from buf, %s\n", "failed");
  return false;
}

const LRTableImage* AssemblePackageTextGrammar() {
  CPackageTextCodec::BuildTables();
  return SharedTables();
}

bool CPackageTextCodec::Parse(const char* text, int length) {
  const LRTableImage* tables = SharedTables();
  if (tables == nullptr || text == nullptr || length < 1) return false;
  if (!roots_.empty() || !frames_.empty()) Reset(owns_objects_ == 1);
  PackageTextScan scan;
  CLRParser parser(tables, PackageTextLexer, reinterpret_cast<intptr_t>(&scan), false);
  if (!parser.Parse(text, length, false) || !HeaderNumbersFit(parser.GetTokens(), text)) {
    std::printf("parse error\n");
    return false;
  }
  for (const CLRToken& token : parser.GetTokens()) {
    if (token.tk_code >= 0) RunCode(token.tk_code, LRViewText(text, token.tk_text));
  }
  return true;
}

bool CPackageTextCodec::Reset(bool destroy_objects) {
  frames_.clear();
  if (destroy_objects) {
    for (const PackageTextObject& object : roots_) object.md_class->GetDef()->destroy(object.record);
  }
  roots_.clear();
  package_[0] = '\0';
  cmd_[0] = '\0';
  length_ = 0;
  client_id_ = 0;
  server_id_ = 0;
  return true;
}

PackageTextObject* CPackageTextCodec::GetObjects(int* count) {
  if (count != nullptr) *count = static_cast<int>(roots_.size());
  return roots_.data();
}

int CPackageTextCodec::CopyObjects(std::vector<PackageTextObject>* out) const {
  *out = roots_;
  return static_cast<int>(out->size());
}
