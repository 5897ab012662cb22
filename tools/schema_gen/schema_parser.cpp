#include "tools/schema_gen/schema_parser.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace schema_gen {
namespace {

struct Token {
  enum Kind { kWord, kNumber, kText, kPunct, kEnd } kind = kEnd;
  std::string text;
  int line = 0;
};

bool IsWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordByte(char c) { return IsWordStart(c) || IsDigit(c); }

// Splits the text into words, numbers (an optional '-' and digits), quoted
// texts and punctuation; "->", ">=", "<=", "==" and "!=" are one token.
bool Tokenize(const std::string& text, std::vector<Token>* tokens, int* bad_line) {
  int line = 1;
  size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == '\n') {
      ++line;
      ++at;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (c == '#') {
      while (at < text.size() && text[at] != '\n') ++at;
    } else if (IsWordStart(c)) {
      size_t start = at;
      while (at < text.size() && IsWordByte(text[at])) ++at;
      tokens->push_back({Token::kWord, text.substr(start, at - start), line});
    } else if (IsDigit(c) || (c == '-' && at + 1 < text.size() && IsDigit(text[at + 1]))) {
      size_t start = at++;
      while (at < text.size() && IsDigit(text[at])) ++at;
      tokens->push_back({Token::kNumber, text.substr(start, at - start), line});
    } else if (c == '"') {
      size_t end = text.find_first_of("\"\n", at + 1);
      if (end == std::string::npos || text[end] != '"') {
        *bad_line = line;
        return false;
      }
      tokens->push_back({Token::kText, text.substr(at + 1, end - at - 1), line});
      at = end + 1;
    } else {
      std::string two = text.substr(at, 2);
      if (two == "->" || two == ">=" || two == "<=" || two == "==" || two == "!=") {
        tokens->push_back({Token::kPunct, two, line});
        at += 2;
      } else {
        tokens->push_back({Token::kPunct, std::string(1, c), line});
        ++at;
      }
    }
  }
  tokens->push_back({Token::kEnd, "", line});
  return true;
}

class Parser {
 public:
  Parser(const std::string& file, std::vector<Token> tokens) : file_(file), tokens_(std::move(tokens)) {}

  bool Run(Schema* schema) {
    schema->file = file_;
    if (!ParsePackageLine(schema)) return false;
    while (Peek().kind != Token::kEnd) {
      if (!ParseDeclaration(schema)) return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  const Token& Peek(size_t ahead = 0) const {
    size_t at = std::min(next_ + ahead, tokens_.size() - 1);
    return tokens_[at];
  }
  const Token& Take() {
    const Token& token = tokens_[next_];
    if (next_ + 1 < tokens_.size()) ++next_;
    return token;
  }
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = file_ + ":" + std::to_string(Peek().line) + ": " + what;
    return false;
  }
  bool IsWord(const char* word) const { return Peek().kind == Token::kWord && Peek().text == word; }
  bool IsPunct(const char* punct) const { return Peek().kind == Token::kPunct && Peek().text == punct; }
  bool Expect(const char* punct) {
    if (!IsPunct(punct)) return Fail(std::string("expected '") + punct + "' before '" + Peek().text + "'");
    Take();
    return true;
  }
  bool ExpectWord(const char* word) {
    if (!IsWord(word)) return Fail(std::string("expected '") + word + "' before '" + Peek().text + "'");
    Take();
    return true;
  }
  bool Name(std::string* out, const char* what) {
    if (Peek().kind != Token::kWord) return Fail(std::string("expected ") + what + " before '" + Peek().text + "'");
    *out = Take().text;
    return true;
  }
  bool Number(int64_t* out, int64_t low, int64_t high) {
    if (Peek().kind != Token::kNumber) return Fail("expected a number before '" + Peek().text + "'");
    errno = 0;
    long long value = std::strtoll(Peek().text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) return Fail("number out of range: " + Peek().text);
    Take();
    *out = value;
    return true;
  }
  bool Int32(int32_t* out, int64_t low, int64_t high) {
    int64_t value = 0;
    if (!Number(&value, low, high)) return false;
    *out = static_cast<int32_t>(value);
    return true;
  }
  bool Text(std::string* out) {
    if (Peek().kind != Token::kText) return Fail("expected a quoted text before '" + Peek().text + "'");
    *out = Take().text;
    return true;
  }

  bool ParsePackageLine(Schema* schema) {
    if (!ExpectWord("package") || !Name(&schema->package, "a package name")) return false;
    if (schema->package.size() > 127) return Fail("package name longer than 127 bytes");
    if (!ExpectWord("version") || !Int32(&schema->version, INT32_MIN, INT32_MAX)) return false;
    if (IsWord("pack")) {
      Take();
      if (!Int32(&schema->pack, 4, 4)) return false;
    }
    return Expect(";");
  }

  bool ParseDeclaration(Schema* schema) {
    if (IsWord("import")) {
      Take();
      std::string name;
      if (!Name(&name, "a package name")) return false;
      schema->imports.push_back(name);
      return Expect(";");
    }
    if (IsWord("include")) {
      Take();
      std::string path;
      if (!Text(&path)) return false;
      schema->includes.push_back(path);
      return Expect(";");
    }
    if (IsWord("enum")) return ParseEnum(schema);
    if (IsWord("record")) return ParseRecord(schema);
    return Fail("expected 'import', 'include', 'enum' or 'record' before '" + Peek().text + "'");
  }

  bool ParseEnum(Schema* schema) {
    EnumDecl decl;
    decl.line = Take().line;
    if (!Name(&decl.name, "an enumeration name")) return false;
    for (;;) {
      if (IsWord("bits")) {
        decl.bit_flags = true;
      } else if (IsWord("unsorted")) {
        decl.sorted = false;
      } else {
        break;
      }
      Take();
    }
    if (!Expect("{")) return false;
    while (!IsPunct("}")) {
      EnumItemDecl item;
      if (!Name(&item.name, "an item name") || !Expect("=") || !Int32(&item.value, INT32_MIN, INT32_MAX) ||
          !Expect(";")) {
        return false;
      }
      decl.items.push_back(item);
    }
    Take();
    schema->enums.push_back(decl);
    return true;
  }

  bool ParseRecord(Schema* schema) {
    RecordDecl decl;
    decl.line = Take().line;
    if (!Name(&decl.name, "a record name")) return false;
    for (;;) {
      if (IsWord("table")) {
        Take();
        decl.has_table = true;
        if (!Text(&decl.table)) return false;
      } else if (IsWord("size")) {
        Take();
        if (!Int32(&decl.expected_size, 1, INT32_MAX)) return false;
      } else if (IsWord("ctor") || IsWord("dtor")) {
        bool ctor = Take().text == "ctor";
        if (!ExpectWord("extern")) return false;
        (ctor ? decl.extern_ctor : decl.extern_dtor) = true;
      } else if (IsWord("init")) {
        Take();
        decl.init = true;
      } else {
        break;
      }
    }
    if (!Expect("{")) return false;
    while (!IsPunct("}")) {
      FieldDecl field;
      if (!ParseField(&field)) return false;
      decl.fields.push_back(field);
    }
    Take();
    schema->records.push_back(decl);
    return true;
  }

  bool ParseField(FieldDecl* field) {
    field->line = Peek().line;
    if (IsWord("runtime")) {
      Take();
      field->runtime = true;
      if (!Text(&field->cpp_type) || !Name(&field->name, "a member name")) return false;
      return Expect(";");
    }
    if (IsWord("unsigned")) {
      Take();
      field->is_unsigned = true;
    }
    if (IsWord("vector")) {
      Take();
      field->is_vector = true;
      if (!Expect("<") || !Name(&field->type, "an element type") || !Expect(">")) return false;
    } else if (!Name(&field->type, "a field type")) {
      return false;
    }
    if (!Name(&field->name, "a field name")) return false;
    while (IsPunct("[")) {
      Take();
      int32_t extent = 0;
      if (!Int32(&extent, 1, INT32_MAX) || !Expect("]")) return false;
      field->dims.push_back(extent);
    }
    return ParseFieldOptions(field);
  }

  bool ParseFieldOptions(FieldDecl* field) {
    for (;;) {
      if (IsPunct("@")) {
        Take();
        if (!Int32(&field->expected_offset, 0, INT32_MAX)) return false;
      } else if (IsPunct("->")) {
        Take();
        if (!Name(&field->ref_type, "a record name") || !Expect(".") || !Name(&field->ref_field, "a field name")) {
          return false;
        }
      } else if (IsWord("check")) {
        Take();
        if (!Expect("(") || !ParseCheck(&field->check) || !Expect(")")) return false;
      } else {
        return Expect(";");
      }
    }
  }

  bool ParseCheck(CheckDecl* check) {
    if (IsWord("never")) {
      Take();
      check->kind = CheckDecl::kNever;
      return true;
    }
    check->kind = CheckDecl::kValue;
    if (IsWord("len")) {
      Take();
      check->kind = CheckDecl::kLength;
    }
    static const char* const kOps[] = {"<", "<=", ">", ">=", "==", "!="};
    for (const char* op : kOps) {
      if (IsPunct(op)) {
        check->op = Take().text;
        return Number(&check->operand, INT32_MIN, INT32_MAX);
      }
    }
    return Fail("expected a comparison before '" + Peek().text + "'");
  }

  std::string file_;
  std::vector<Token> tokens_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace

bool ParseSchema(const std::string& file, const std::string& text, Schema* schema, std::string* error) {
  std::vector<Token> tokens;
  int bad_line = 0;
  if (!Tokenize(text, &tokens, &bad_line)) {
    *error = file + ":" + std::to_string(bad_line) + ": unterminated quoted text";
    return false;
  }
  Parser parser(file, std::move(tokens));
  if (parser.Run(schema)) return true;
  *error = parser.error();
  return false;
}

bool ParseSchemaFile(const std::string& path, Schema* schema, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSchema(path, text.str(), schema, error);
}

}  // namespace schema_gen
