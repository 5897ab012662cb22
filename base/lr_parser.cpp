/*
 * Runs a shift-reduce parse over prebuilt tables and records each shifted symbol in one list. The
 * loop takes a token from NextToken, looks up the action for the top state and the token's symbol,
 * and shifts, reduces or accepts. A reduction looks up no goto itself: it pushes back the
 * lookahead and then the left symbol, so the left symbol is fetched next and shifted like a token
 * from the lexer. During the loop the state stack holds one entry more than the token index stack,
 * the start state, and a reduction shortens both by the length of its phrase.
 */
#include "base/lr_parser.h"

#include <cstdio>
#include <cstring>
#include <new>

CLRParser::CLRParser(const LRTableImage* tables, LRLexer lexer, intptr_t user_value, bool error_skip)
    : tables_(tables), lexer_(lexer), user_value_(user_value), error_skip_(error_skip) {
  Reset();
}

CLRParser::~CLRParser() { Reset(); }

// Clearing current_ matters for reuse: an end mark left there would make LexToken answer null on
// an empty next text without delivering the end mark first.
void CLRParser::Reset() {
  print_tokens_ = false;
  cursor_ = nullptr;
  remaining_ = 0;
  push_back_count_ = 0;
  token_index_count_ = 0;
  state_count_ = 0;
  current_ = CLRToken{};
  tokens_.clear();
}

bool CLRParser::Parse(const char* text, int length, bool print_tokens) {
  return ParseWithReduce(text, length, nullptr, print_tokens);
}

bool CLRParser::ParseWithReduce(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens) {
  Reset();
  print_tokens_ = print_tokens;
  cursor_ = text;
  remaining_ = (text != nullptr && length > 0) ? length : 0;
  scan_ = CLRScanState{cursor_, remaining_, 0, 0, user_value_};
  if (tables_ == nullptr || lexer_ == nullptr || tables_->end_mark == nullptr) return false;
  state_stack_[0] = 0;  // the start state
  state_count_ = 1;
  try {
    for (;;) {
      const CLRToken* token = NextToken();
      if (token == nullptr) return false;
      const LRTransEntry* action = FindAction(state_stack_[state_count_ - 1], token->tk_symbol);
      if (action == nullptr) {
        // The state stack is untouched, so the next token is tried in the same state. Dropping the
        // end mark still ends the loop, because LexToken then answers null.
        if (error_skip_) continue;
        return false;
      }
      switch (action->type) {
        case LR_ACTION_SHIFT:
          if (!Shift(action->state_to)) return false;
          tokens_.push_back(CLRToken{token->tk_symbol, nullptr, token->tk_begin, token->tk_end});
          break;
        case LR_ACTION_REDUCE:
          if (action->production == nullptr) return false;
          // The lookahead that triggered the reduction has already been read, so scan_cursor
          // stands behind it and not at the end of the phrase.
          if (on_reduce != nullptr && action->production->reduct_code_index != -1) {
            on_reduce(action->production->reduct_code_index, &scan_);
          }
          if (!Reduce(action->production)) return false;
          break;
        case LR_ACTION_ACCEPT:
          // Accepting reduces its production too, which binds the codes of the last phrase; the
          // start symbol is then appended directly, without a state of its own.
          if (action->production == nullptr || !Reduce(action->production)) return false;
          token = NextToken();  // the start symbol just pushed back
          if (token == nullptr) return false;
          tokens_.push_back(CLRToken{token->tk_symbol, nullptr, token->tk_begin, token->tk_end});
          return true;
        default: break;  // the token is dropped
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Pushes `state` and the list position of the token about to be appended.
bool CLRParser::Shift(int32_t state) {
  if (state_count_ >= kStackDepth || token_index_count_ >= kStackDepth) return false;
  state_stack_[state_count_++] = state;
  token_index_stack_[token_index_count_++] = static_cast<int32_t>(tokens_.size());
  return true;
}

bool CLRParser::Reduce(const LRProductionEntry* production) {
  int length = production->right_length;
  // The start state must survive, hence `<=`: with 4 states on the stack a phrase of 3 may go, one
  // of 4 may not. An empty phrase pops nothing.
  if (length < 0 || state_count_ <= length || token_index_count_ < length) return false;
  state_count_ -= length;
  if (!PushBack(current_.tk_symbol, current_.tk_begin, current_.tk_end)) return false;
  if (!PushBack(production->left, nullptr, nullptr)) return false;
  BindCodes(production);
  token_index_count_ -= length;
  return true;
}

// Must run before Reduce lowers token_index_count_, since the phrase's list positions are the top
// entries of that stack. They need not be adjacent: for three symbols at positions 3, 4 and 11, a
// code on the second goes to tokens_[4], while 5 to 10 lie inside the third symbol's phrase.
void CLRParser::BindCodes(const LRProductionEntry* production) {
  int length = production->right_length;
  int first = token_index_count_ - length;
  int i = 0;
  for (const LRRightEntry* right = production->right_begin; right != production->right_end && i < length;
       ++right, ++i) {
    if (right->code != nullptr) tokens_[token_index_stack_[first + i]].tk_code = right->code;
  }
}

bool CLRParser::PushBack(const LRSymbolEntry* symbol, const char* begin, const char* end) {
  if (push_back_count_ >= kPushBackSlots) return false;
  push_back_[push_back_count_++] = PushBackSlot{symbol, begin, end};
  return true;
}

const CLRToken* CLRParser::NextToken() {
  if (push_back_count_ > 0) {
    const PushBackSlot& slot = push_back_[--push_back_count_];
    current_ = CLRToken{slot.symbol, nullptr, slot.begin, slot.end};
    return &current_;
  }
  return LexToken();
}

const CLRToken* CLRParser::LexToken() {
  const int symbol_count = static_cast<int>(tables_->symbols_end - tables_->symbols_begin);
  while (remaining_ > 0) {
    scan_.token_length = 0;
    scan_.skip_token = 0;
    int id = lexer_(&scan_);
    if (id < 0) break;
    int length = scan_.token_length;
    // A lexer that breaks its contract fails the parse instead of running
    // past the text or in circles.
    if (id >= symbol_count || length < 0 || length > remaining_ || (scan_.skip_token == 1 && length == 0)) {
      return nullptr;
    }
    cursor_ += length;
    remaining_ -= length;
    scan_.scan_cursor = cursor_;
    scan_.scan_remaining = remaining_;
    if (scan_.skip_token == 1) continue;
    current_ = CLRToken{&tables_->symbols_begin[id], nullptr, cursor_ - length, cursor_};
    if (print_tokens_) PrintToken(current_.tk_begin, length);
    return &current_;
  }
  // The end mark is delivered exactly once; its text is left as it was.
  if (current_.tk_symbol == tables_->end_mark) return nullptr;
  current_.tk_symbol = tables_->end_mark;
  current_.tk_code = nullptr;
  return &current_;
}

const LRTransEntry* CLRParser::FindAction(int32_t state, const LRSymbolEntry* symbol) const {
  if (symbol == nullptr || state < 0 || state >= tables_->states_end - tables_->states_begin) return nullptr;
  const LRStateRange& range = tables_->states_begin[state];
  const LRTransEntry* lo = range.begin;
  const LRTransEntry* hi = range.end;
  if (lo == nullptr) return nullptr;
  while (lo < hi) {  // first action whose symbol id is not below the one sought
    const LRTransEntry* mid = lo + (hi - lo) / 2;
    if (mid->symbol->input_id < symbol->input_id) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == range.end || lo->symbol->input_id != symbol->input_id) return nullptr;
  // Equal ids are neighbours in the sorted range, so one look ahead finds a conflict. With ids 2,
  // 5, 5, 9 a search for 5 stops at the first 5, sees the second and answers null, as if there
  // were no action.
  if (lo + 1 != range.end && lo[1].symbol->input_id == symbol->input_id) return nullptr;
  return lo;
}

// 1023 bytes and the terminator fill the array; %s stops early at a zero byte inside the token.
void CLRParser::PrintToken(const char* begin, int length) const {
  char text[1024];
  size_t n = length < 1023 ? static_cast<size_t>(length) : 1023;
  std::memcpy(text, begin, n);
  text[n] = '\0';
  std::printf("%s\n", text);
}
