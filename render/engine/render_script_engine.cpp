/*
 * Turns a script into instructions and table definitions, lays the tables out for the owner's
 * window, and runs the instructions to draw the page. The Load methods check or build the text and
 * end in Compile; Relayout can then run the page repeatedly without compiling again. Operand
 * tokens are read against the engine's own copy of the script, so that copy must stay unchanged as
 * long as the instructions are in use.
 */
#include "render/engine/render_script_engine.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/files/file_path.h"
#include "render/script/render_compiler.h"
#include "render/script/render_grammar.h"
#include "render/script/render_string_text.h"

CRenderScriptEngine::CRenderScriptEngine() {
  if (RenderGrammarTables() == nullptr) BuildRenderGrammar();
}

CRenderScriptEngine::~CRenderScriptEngine() { Clear(); }

bool CRenderScriptEngine::Compile(const char* text, int length) {
  if (text == nullptr || length < 0) return false;
  if (debug_) {
    std::fwrite(text, 1, static_cast<size_t>(length), stdout);
    std::fputc('\n', stdout);
  }
  if (owner_ == nullptr) return false;
  if (RenderGrammarTables() == nullptr && !BuildRenderGrammar()) return false;
  // The parser is made once and used again by later compiles. It is given the address of
  // lex_result_, so it relies on the engine staying where it is in memory.
  if (parser_ == nullptr) {
    parser_ = std::make_unique<CLRParser>(RenderGrammarTables(), RenderScriptLex,
                                          reinterpret_cast<intptr_t>(&lex_result_), false);
  }
  Clear();
  script_.assign(text, static_cast<size_t>(length));
  // The order matters: the tables come from the compiled instructions, and FitToWindow can lay out
  // only tables already defined.
  if (CompileRenderScript(*parser_, &lex_result_, script_.data(), length, instructions_, false) && DefineTables() &&
      FitToWindow()) {
    return true;
  }
  Clear();
  return false;
}

namespace {

// False, saying so, for a script of 2 GiB or more: its length is an int.
bool FitsAScript(uint64_t bytes) {
  if (bytes <= kMaxRenderScriptBytes) return true;
  std::printf("render script too large: %llu bytes\n", static_cast<unsigned long long>(bytes));
  return false;
}

// The whole file at `path`, refused (before it is read) when empty, missing
// or too large for a script.
bool ReadScriptFile(const std::string& path, std::vector<char>* bytes) {
  CFilePath file(path);
  int64_t size = file.GetSize();
  if (size <= 0 || !FitsAScript(static_cast<uint64_t>(size))) return false;
  // The size is checked again after the read, because the file may change between the query and
  // the read.
  return file.ReadAll(*bytes) && !bytes->empty() && FitsAScript(bytes->size());
}

}  // namespace

bool CRenderScriptEngine::LoadText(const std::string& text) {
  if (text.empty() || !FitsAScript(text.size())) return false;
  return Compile(text.data(), static_cast<int>(text.size()));
}

bool CRenderScriptEngine::LoadFile(const std::string& path) {
  std::vector<char> bytes;
  if (!ReadScriptFile(path, &bytes)) return false;
  return Compile(bytes.data(), static_cast<int>(bytes.size()));
}

bool CRenderScriptEngine::LoadFormatted(const std::string& path, const std::vector<RenderFormatValue>& values) {
  std::vector<char> bytes;
  if (!ReadScriptFile(path, &bytes)) return false;
  return LoadFormattedText(std::string(bytes.data(), bytes.size()), values);
}

// With no NUL, find gives npos and the smaller value is the full size. A format that fails returns
// before Compile, so the page loaded earlier stays.
bool CRenderScriptEngine::LoadFormattedText(const std::string& format, const std::vector<RenderFormatValue>& values) {
  // A NUL ends the format, as it ends a C text.
  std::string_view used(format.data(), std::min(format.size(), format.find('\0')));
  std::string text;
  if (!FormatRenderScript(used, values, &text)) return false;
  return LoadText(text);
}

void CRenderScriptEngine::Clear() {
  instructions_.Clear();
  stack_.clear();
  tables_.clear();
  styles_.clear();
  context_ = RenderContext();
  script_.clear();
  printed_.clear();
  action_slots_.clear();
  action_texts_.clear();
  hot_index_.Clear();
  hot_index_pending_ = false;
  entered_.clear();
  geometry_hint_table_ = nullptr;
}

void CRenderScriptEngine::ResetStyles() {
  stack_.clear();
  styles_.clear();
  // The window rectangle is saved because replacing the context would lose it, and Relayout does
  // not compute it again.
  RenderRect window = context_.window_rect;
  context_ = RenderContext();
  context_.window_rect = window;
  context_.current_rect = window;
  printed_.clear();
  hot_index_.Clear();
  hot_index_pending_ = false;
  entered_.clear();
  geometry_hint_table_ = nullptr;
}

bool CRenderScriptEngine::Relayout() {
  if (instructions_.entries().empty() || owner_ == nullptr) return false;
  ResetStyles();
  owner_->CreateBackBuffer(context_.window_rect);
  if (!RunInstructions()) return false;
  owner_->OnRelayoutDone(context_.window_rect);
  hot_index_pending_ = true;
  owner_->InvalidateRender();
  return true;
}

// A finished run only marks the index as pending; it is built here from the printed elements on
// the first request, and later calls reuse it.
const RenderHotIndex& CRenderScriptEngine::IndexedElements() const {
  if (hot_index_pending_) {
    hot_index_.Build(printed_);
    hot_index_pending_ = false;
  }
  return hot_index_;
}

bool CRenderScriptEngine::RunInstructions() {
  for (const RenderInstruction& entry : instructions_.entries()) {
    if (entry.kind != ins_Opcode) {
      // The stack holds pointers into the instruction list, so a handler must not change the list
      // during a run.
      stack_.push_back(&entry);
      continue;
    }
    // Bounds the index into kHandlers; an opcode outside the range is skipped and does not stop
    // the run.
    if (entry.value < 0 || entry.value > OP_LEAVE_TABLE) continue;
    if (!(this->*kHandlers[entry.value])()) return false;
  }
  return true;
}

std::string CRenderScriptEngine::TextOf(const RenderInstruction& operand) const {
  if (operand.kind == ins_Oper_Identity) return std::string(LRViewText(script_.data(), operand.token));
  if (operand.kind != ins_Oper_String || !operand.has_token) return std::string();
  return RenderStringText(script_.data(), operand.token);
}
