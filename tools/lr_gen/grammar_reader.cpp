/*
 * Turns grammar text into a Grammar in three passes: Tokenize cuts the text into tokens, Reader
 * collects declarations and raw rules by name, and Resolve replaces the names with ids and checks
 * the result. Names are looked up only after the whole text is read, so a rule may stand before
 * the declarations it uses. The first error stops the work: it is written to the caller's string
 * with a line number, and false is passed up through each step. The structural checks at the end
 * establish the shape of the start production and the placing of the end mark that the automaton
 * builder relies on.
 */
#include "tools/lr_gen/grammar_reader.h"

#include <cctype>
#include <map>
#include <set>

namespace lr_gen {

// An empty right side leaves just the left name and the arrow, as in "opt ->".
std::string Grammar::Expression(int p) const {
  const Production& production = productions[p];
  std::string out = symbols[production.left].name + " ->";
  for (const RightSymbol& r : production.right) out += " " + symbols[r.symbol].name;
  return out;
}

namespace {

struct Token {
  enum Kind { kWord, kQuoted, kString, kPunct, kEnd } kind;
  std::string text;
  int line;
  // Line breaks make no token of their own, so this flag is how LineArguments finds the end of a
  // directive.
  bool first_on_line;
};

bool IsPunct(char c) { return c == ':' || c == '|' || c == ';' || c == '{' || c == '}'; }

// Splits the text into tokens; false (with `error`) on an unterminated quote.
bool Tokenize(const std::string& text, std::vector<Token>* tokens, std::string* error) {
  int line = 1;
  bool first = true;
  size_t i = 0;
  auto fail = [&](const char* what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      first = true;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '\'') {
      // The search also stops at a line break, so a missing apostrophe is reported on its own line
      // instead of swallowing the text up to the next quote. The token keeps both quotes: '<'
      // becomes a text of three characters.
      size_t close = text.find_first_of("'\n", i + 1);
      if (close == std::string::npos || text[close] != '\'') return fail("unterminated quoted name");
      tokens->push_back(Token{Token::kQuoted, text.substr(i, close + 1 - i), line, first});
      i = close + 1;
      first = false;
    } else if (c == '"') {
      std::string value;
      size_t j = i + 1;
      for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
        if (text[j] == '\\' && j + 1 < text.size() && (text[j + 1] == '"' || text[j + 1] == '\\')) ++j;
        value.push_back(text[j]);
      }
      if (j >= text.size() || text[j] != '"') return fail("unterminated string");
      tokens->push_back(Token{Token::kString, value, line, first});
      i = j + 1;
      first = false;
    } else if (IsPunct(c)) {
      tokens->push_back(Token{Token::kPunct, std::string(1, c), line, first});
      ++i;
      first = false;
    } else {
      size_t j = i;
      while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && !IsPunct(text[j]) &&
             text[j] != '\'' && text[j] != '"') {
        ++j;
      }
      tokens->push_back(Token{Token::kWord, text.substr(i, j - i), line, first});
      i = j;
      first = false;
    }
  }
  // The closing token is what ends the parser's loops; Peek and Take rely on the list never being
  // empty.
  tokens->push_back(Token{Token::kEnd, "", line, true});
  return true;
}

// Takes digits only, so a sign is refused. The limit of six characters keeps std::stoi within int:
// 999999 is the largest index accepted, and 1000000 fails by its length.
bool ParseIndex(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  *value = std::stoi(text);
  return true;
}

struct RawSymbol {
  std::string name;
  int code;
  int line;
};
// One right-hand side with its symbols still as names; -1 marks a missing code, as in Production.
struct RawAlternative {
  std::vector<RawSymbol> right;
  int reduce_code = -1;
  int line = 0;
};
struct RawRule {
  std::string left;
  int line;
  std::vector<RawAlternative> alternatives;
};

// Reads the token stream, then resolves names into a Grammar.
class Reader {
 public:
  Reader(std::vector<Token> tokens, Grammar* grammar, std::string* error)
      : tokens_(std::move(tokens)), grammar_(grammar), error_(error) {}

  // A word that begins with % opens a directive; whatever else comes is read as a rule, which then
  // rejects a wrong first token itself.
  bool Run() {
    while (Peek().kind != Token::kEnd) {
      bool ok = (Peek().kind == Token::kWord && Peek().text[0] == '%') ? Directive() : Rule();
      if (!ok) return false;
    }
    return Resolve();
  }

 private:
  const Token& Peek() const { return tokens_[pos_]; }
  // The position never moves past the kEnd token, so a caller that takes several tokens in a row
  // at the end of a truncated text gets kEnd again instead of reading outside the vector.
  const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

  bool Fail(int line, const std::string& what) {
    *error_ = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  // The tokens after the directive word, up to the end of its line.
  std::vector<Token> LineArguments() {
    std::vector<Token> args;
    while (Peek().kind != Token::kEnd && !Peek().first_on_line) args.push_back(Take());
    return args;
  }

  bool Directive() {
    Token word = Take();
    std::vector<Token> args = LineArguments();
    if (word.text == "%terminal" || word.text == "%end") {
      // Only the second argument must be a plain word; the first may be quoted, as terminals such
      // as '<' are.
      if (args.size() != 2 || args[1].kind != Token::kWord) return Fail(word.line, word.text + " wants NAME ENUM_DEF");
      terminals_.push_back(GrammarSymbol{args[0].text, args[1].text, true, word.text == "%end", false});
      return true;
    }
    if (word.text == "%nonterminal") {
      for (const Token& a : args) {
        if (a.kind != Token::kWord) return Fail(a.line, "non-terminal names are plain words");
        nonterminals_.push_back(GrammarSymbol{a.text, "bnf_" + a.text, false, false, false});
      }
      return true;
    }
    if (word.text == "%start") {
      if (args.size() != 1) return Fail(word.line, "%start wants one name");
      // Only remembered here and looked up in DeclareSymbols, so %start may precede %nonterminal.
      // A second %start replaces the first.
      start_name_ = args[0].text;
      start_line_ = word.line;
      return true;
    }
    if (word.text == "%code") return CodeDirective(word.line, args);
    return Fail(word.line, "unknown directive " + word.text);
  }

  // %code INDEX [NAME] "TEXT"
  bool CodeDirective(int line, const std::vector<Token>& args) {
    int index = 0;
    const bool named = args.size() == 3;
    if ((args.size() != 2 && !named) || !ParseIndex(args[0].text, &index) || args.back().kind != Token::kString ||
        (named && args[1].kind != Token::kWord)) {
      return Fail(line, "%code wants INDEX [NAME] \"TEXT\"");
    }
    // The index has to equal the number of codes read so far, which makes it the position in both
    // codes and code_names. After codes 0 and 1 only 2 is accepted, so gaps and repeats both fail.
    if (index != static_cast<int>(grammar_->codes.size())) return Fail(line, "codes must be numbered 0, 1, ...");
    const std::string name = named ? args[1].text : std::string();
    if (named && !IsCodeName(name)) return Fail(line, "code name " + name + " is not an identifier");
    if (named && !code_names_.insert(name).second) return Fail(line, "code name " + name + " used twice");
    grammar_->codes.push_back(args.back().text);
    // Unnamed codes add an empty name, so that the two vectors stay in step; they skip the
    // duplicate check, so many codes may go without a name.
    grammar_->code_names.push_back(name);
    return true;
  }

  static bool IsCodeName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
  }

  // Starts with one open alternative and opens another at each '|', so "a : x | ;" gives two, the
  // second with an empty right side, just as if %empty were written there.
  bool Rule() {
    Token left = Take();
    if (left.kind != Token::kWord) return Fail(left.line, "a rule must start with a non-terminal");
    if (Take().text != ":") return Fail(left.line, "':' expected after " + left.text);
    RawRule rule{left.text, left.line, {}};
    rule.alternatives.emplace_back();
    rule.alternatives.back().line = left.line;
    for (;;) {
      const Token t = Take();
      // Fetched anew for each token, because emplace_back on '|' may move the alternatives and
      // leave an older reference dangling.
      RawAlternative& alt = rule.alternatives.back();
      if (t.kind == Token::kEnd) return Fail(t.line, "';' missing at the end of the rule for " + left.text);
      if (t.kind == Token::kPunct && t.text == ";") break;
      if (t.kind == Token::kPunct && t.text == "|") {
        rule.alternatives.emplace_back();
        rule.alternatives.back().line = t.line;
      } else if (t.kind == Token::kPunct && t.text == "{") {
        int code = 0;
        // The tests run in order and the two Take calls consume the index and the closing brace. A
        // code needs a symbol before it in the same alternative, and a symbol holds one code, so
        // both "| {1}" and "x {1} {2}" fail.
        if (alt.right.empty() || alt.right.back().code != -1 || !ParseIndex(Take().text, &code) || Take().text != "}") {
          return Fail(t.line, "{n} must follow a symbol");
        }
        alt.right.back().code = code;
      } else if (t.kind == Token::kWord && t.text == "%reduce") {
        if (!ParseIndex(Take().text, &alt.reduce_code)) return Fail(t.line, "%reduce wants a code index");
      } else if (t.kind == Token::kWord && t.text == "%empty") {
        // nothing on the right
      } else if (t.kind == Token::kWord || t.kind == Token::kQuoted) {
        // Also catches a rule whose ';' was forgotten before a directive, which would otherwise be
        // read as one more symbol.
        if (!t.text.empty() && t.text[0] == '%') return Fail(t.line, "unknown word " + t.text);
        alt.right.push_back(RawSymbol{t.text, -1, t.line});
      } else {
        return Fail(t.line, "unexpected " + t.text);
      }
    }
    rules_.push_back(std::move(rule));
    return true;
  }

  // Appends one production per alternative in text order, and this order is the production number:
  // if rule 0 is "root : f ;" and "f : x | y ;" follows, the latter gives productions 1 and 2.
  bool Resolve() {
    if (!DeclareSymbols()) return false;
    for (const RawRule& rule : rules_) {
      auto left = ids_.find(rule.left);
      if (left == ids_.end() || grammar_->IsTerminal(left->second)) {
        return Fail(rule.line, rule.left + " is not a declared non-terminal");
      }
      for (const RawAlternative& alt : rule.alternatives) {
        Production p;
        p.left = left->second;
        p.reduce_code = alt.reduce_code;
        p.line = alt.line;
        if (!CheckCode(alt.reduce_code, alt.line)) return false;
        for (const RawSymbol& raw : alt.right) {
          auto id = ids_.find(raw.name);
          if (id == ids_.end()) return Fail(raw.line, "undeclared symbol " + raw.name);
          if (!CheckCode(raw.code, raw.line)) return false;
          p.right.push_back(RightSymbol{id->second, raw.code});
        }
        grammar_->productions.push_back(std::move(p));
      }
    }
    return CheckStructure();
  }

  bool CheckCode(int code, int line) {
    // -1 stands for no code and passes. With three codes declared, 0 to 2 are valid and 3 is
    // refused.
    if (code < -1 || code >= static_cast<int>(grammar_->codes.size())) {
      return Fail(line, "code " + std::to_string(code) + " is not declared");
    }
    return true;
  }

  bool DeclareSymbols() {
    Grammar& g = *grammar_;
    // Terminals go in first so that IsTerminal can be a plain comparison with terminal_count:
    // three terminals and two non-terminals get ids 0 to 2 and 3 to 4.
    g.symbols = terminals_;
    g.terminal_count = static_cast<int>(terminals_.size());
    g.symbols.insert(g.symbols.end(), nonterminals_.begin(), nonterminals_.end());
    for (size_t i = 0; i < g.symbols.size(); ++i) {
      // Terminals and non-terminals share one name space. The quotes are part of a name, so 'x'
      // and x are two different symbols.
      if (!ids_.emplace(g.symbols[i].name, static_cast<int>(i)).second) {
        return Fail(1, "symbol " + g.symbols[i].name + " declared twice");
      }
      if (g.symbols[i].end_mark) {
        if (g.end_mark != -1) return Fail(1, "more than one end mark");
        g.end_mark = static_cast<int>(i);
      }
    }
    if (g.end_mark == -1) return Fail(1, "no %end symbol");
    auto start = ids_.find(start_name_);
    if (start == ids_.end() || g.IsTerminal(start->second)) return Fail(start_line_, "%start must name a non-terminal");
    g.start = start->second;
    g.symbols[g.start].start = true;
    return true;
  }

  bool CheckStructure() {
    Grammar& g = *grammar_;
    if (g.productions.empty() || g.productions[0].left != g.start || g.productions[0].right.size() != 1) {
      return Fail(1, "the first production must be the start symbol with one symbol on the right");
    }
    std::set<int> defined;
    for (size_t p = 0; p < g.productions.size(); ++p) {
      const Production& production = g.productions[p];
      // With the start symbol limited to production 0 and barred from right sides, completing that
      // production can only mean that the whole input was read.
      if (p > 0 && production.left == g.start) return Fail(production.line, "the start symbol has one production");
      for (const RightSymbol& r : production.right) {
        if (r.symbol == g.start) return Fail(production.line, "the start symbol cannot be used on the right");
        if (r.symbol == g.end_mark) return Fail(production.line, "the end mark cannot be used on the right");
      }
      defined.insert(production.left);
    }
    // Each declared non-terminal needs a production, even one that no rule uses.
    for (int s = g.terminal_count; s < static_cast<int>(g.symbols.size()); ++s) {
      if (!defined.count(s)) return Fail(1, "non-terminal " + g.symbols[s].name + " has no production");
    }
    return true;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  Grammar* grammar_;
  std::string* error_;
  std::vector<GrammarSymbol> terminals_, nonterminals_;
  std::string start_name_;
  int start_line_ = 1;
  std::vector<RawRule> rules_;
  std::map<std::string, int> ids_;
  std::set<std::string> code_names_;
};

}  // namespace

// The target is reset first because Reader appends to its codes and productions and takes an
// end_mark other than -1 for a second end mark.
bool ReadGrammar(const std::string& text, Grammar* grammar, std::string* error) {
  *grammar = Grammar();
  std::vector<Token> tokens;
  if (!Tokenize(text, &tokens, error)) return false;
  return Reader(std::move(tokens), grammar, error).Run();
}

}  // namespace lr_gen
