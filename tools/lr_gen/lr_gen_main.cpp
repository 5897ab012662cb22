// lr_gen: the canonical LR(1) table generator of the build.
//
//   lr_gen [--stats] [--xml OUT.xml] [--cpp OUT.cpp --symbol NAME] [--codes OUT.h] GRAMMAR
//
// Reads GRAMMAR (see grammar_reader.h), builds its canonical LR(1)
// automaton and writes the lr_infos document (--xml), a C++ source
// embedding it and its compiled tables (--cpp) and a header naming its action codes and state count
// in a namespace named after the header's file name (--codes). --stats
// prints the counts of states, actions and states merged by core. Two actions on one (state, symbol) pair are an
// error: they are listed and nothing is written. Exit status 0 on success.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/lr/lr_image_bytes.h"
#include "base/lr/lr_infos.h"
#include "tools/lr_gen/grammar_reader.h"
#include "tools/lr_gen/lr1_automaton.h"
#include "tools/lr_gen/lr_document.h"

namespace {

struct Options {
  bool stats = false;
  std::string xml_path, cpp_path, symbol, codes_path, grammar_path;
};

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--stats") {
      o->stats = true;
    } else if (arg == "--xml" && has_value) {
      o->xml_path = argv[++i];
    } else if (arg == "--cpp" && has_value) {
      o->cpp_path = argv[++i];
    } else if (arg == "--codes" && has_value) {
      o->codes_path = argv[++i];
    } else if (arg == "--symbol" && has_value) {
      o->symbol = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && o->grammar_path.empty()) {
      o->grammar_path = arg;
    } else {
      return false;
    }
  }
  return !o->grammar_path.empty() && o->cpp_path.empty() == o->symbol.empty();
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

// Writes beside the target and renames over it, so a failed run never
// leaves a half-written output behind.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name without its last extension: "a/xml_grammar_codes.h" gives "xml_grammar_codes".
std::string Stem(const std::string& path) {
  std::string name = BaseName(path);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void PrintStats(const lr_gen::Automaton& a) {
  int shifts = 0, reduces = 0, accepts = 0;
  for (const lr_gen::Action& act : a.actions) {
    if (act.type == lr_gen::ActionType::kShift) ++shifts;
    if (act.type == lr_gen::ActionType::kReduce) ++reduces;
    if (act.type == lr_gen::ActionType::kAccept) ++accepts;
  }
  std::printf("states: %d\n", a.state_count);
  std::printf("actions: %zu (shift or goto: %d, reduce: %d, accept: %d)\n", a.actions.size(), shifts, reduces, accepts);
  std::printf("states merged by core: %d\n", a.core_count);
  std::printf("conflicts: %zu\n", a.conflicts.size());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options) || (!options.symbol.empty() && !IsIdentifier(options.symbol)) ||
      (!options.codes_path.empty() && !IsIdentifier(Stem(options.codes_path)))) {
    std::fprintf(stderr,
                 "usage: lr_gen [--stats] [--xml OUT.xml] [--cpp OUT.cpp --symbol NAME] [--codes OUT.h] GRAMMAR\n");
    return 2;
  }
  std::string text, error;
  if (!ReadFile(options.grammar_path, &text)) {
    std::fprintf(stderr, "lr_gen: cannot read %s\n", options.grammar_path.c_str());
    return 1;
  }
  lr_gen::Grammar grammar;
  if (!lr_gen::ReadGrammar(text, &grammar, &error)) {
    std::fprintf(stderr, "%s: %s\n", options.grammar_path.c_str(), error.c_str());
    return 1;
  }
  lr_gen::Automaton automaton = lr_gen::BuildAutomaton(grammar);
  if (options.stats) PrintStats(automaton);
  for (const std::string& conflict : automaton.conflicts) {
    std::fprintf(stderr, "%s: conflict in %s\n", options.grammar_path.c_str(), conflict.c_str());
  }
  if (!automaton.conflicts.empty()) return 1;

  std::string document = lr_gen::WriteLrInfos(grammar, automaton);
  if (!options.xml_path.empty() && !WriteFile(options.xml_path, document)) {
    std::fprintf(stderr, "lr_gen: cannot write %s\n", options.xml_path.c_str());
    return 1;
  }
  // The program loads the compiled tables; the document stays beside them
  // for whoever reads the grammar's tables as text.
  CLRInfos infos;
  const LRTableImage* image =
      options.cpp_path.empty() ? nullptr : infos.LoadFromBuffer(document.data(), static_cast<int>(document.size()));
  if (!options.cpp_path.empty() && image == nullptr) {
    std::fprintf(stderr, "lr_gen: the tables of %s do not compile\n", options.grammar_path.c_str());
    return 1;
  }
  if (!options.cpp_path.empty() &&
      !WriteFile(options.cpp_path, lr_gen::WriteEmbeddedSource(document, options.symbol, BaseName(options.grammar_path),
                                                               TableImageBytes(*image)))) {
    std::fprintf(stderr, "lr_gen: cannot write %s\n", options.cpp_path.c_str());
    return 1;
  }
  if (!options.codes_path.empty() &&
      !WriteFile(options.codes_path, lr_gen::WriteCodesHeader(grammar, automaton, Stem(options.codes_path),
                                                              BaseName(options.grammar_path)))) {
    std::fprintf(stderr, "lr_gen: cannot write %s\n", options.codes_path.c_str());
    return 1;
  }
  return 0;
}
