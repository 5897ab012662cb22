#include "base/lr/lr_parser.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/system/huge_pages.h"

CLRParser::CLRParser(const LRTableImage* tables, LRLexer lexer, intptr_t user_value, bool error_skip)
    : tables_(tables), lexer_(lexer), user_value_(user_value), error_skip_(error_skip) {
  Reset();
}

CLRParser::~CLRParser() { Reset(); }

void CLRParser::Reset() {
  print_tokens_ = false;
  text_ = nullptr;
  cursor_ = nullptr;
  remaining_ = 0;
  push_back_count_ = 0;
  token_index_count_ = 0;
  state_count_ = 0;
  current_ = Pending{-1, {0, 0}};
  tokens_.clear();
  sink_ = nullptr;
  piece_sink_ = nullptr;
  reductions_since_shift_ = 0;
}

bool CLRParser::Parse(const char* text, int length, bool print_tokens) {
  return ParseWithReduce(text, length, nullptr, print_tokens);
}

bool CLRParser::ParseWithReduce(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens) {
  Reset();
  try {
    // Room for one token per byte, more than a typical document needs (an
    // action-dense script makes about 0.7): the list then never grows by
    // copying, and the pages it does not use are never touched. When that
    // much cannot be had up front, the list grows as it goes.
    if (text != nullptr && length > 0) base::ReserveWithHugePages(&tokens_, static_cast<size_t>(length) + 16);
  } catch (const std::bad_alloc&) {
  }
  try {
    return Run(text, length, on_reduce, print_tokens);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CLRParser::ParseStreaming(const char* text, int length, LRReduceCallback on_reduce, CLRCodeSink* sink,
                               bool print_tokens) {
  Reset();
  if (sink == nullptr) return false;
  sink_ = sink;
  bool ok = false;
  try {
    ok = Run(text, length, on_reduce, print_tokens);
  } catch (const std::bad_alloc&) {
    ok = false;  // thrown by the sink
  }
  sink_ = nullptr;
  return ok;
}

bool CLRParser::ParseInPieces(const char* text, int length, LRReduceCallback on_reduce, CLRTokenSink* sink,
                              bool print_tokens) {
  Reset();
  if (sink == nullptr) return false;
  piece_sink_ = sink;
  bool ok = false;
  try {
    tokens_.reserve(2 * kPieceTokens);
    ok = Run(text, length, on_reduce, print_tokens);
    if (ok) sink->OnTokens(tokens_.data(), tokens_.data() + tokens_.size());
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  piece_sink_ = nullptr;
  return ok;
}

void CLRParser::HandOverPiece() {
  const CLRToken kept = tokens_.back();
  piece_sink_->OnTokens(tokens_.data(), tokens_.data() + tokens_.size() - 1);
  tokens_.clear();
  tokens_.push_back(kept);
  token_index_stack_[0] = 0;
}

const LRTransEntry* CLRParser::FindAction(int32_t state, int32_t symbol) const {
  if (symbol < 0 || state < 0 || state >= state_limit_) return nullptr;
  if (dense_actions_ == nullptr) return FindActionInRange(state, symbol);
  if (symbol >= dense_symbols_) return nullptr;
  const int32_t index = dense_actions_[static_cast<ptrdiff_t>(state) * dense_symbols_ + symbol];
  return index < 0 ? nullptr : tables_->trans_begin + index;
}

const LRTransEntry* CLRParser::FindActionInRange(int32_t state, int32_t symbol) const {
  const LRStateRange& range = tables_->states_begin[state];
  const LRTransEntry* lo = range.begin;
  const LRTransEntry* hi = range.end;
  if (lo == nullptr) return nullptr;
  while (lo < hi) {  // first action whose symbol id is not below the one sought
    const LRTransEntry* mid = lo + (hi - lo) / 2;
    if (mid->symbol->input_id < symbol) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == range.end || lo->symbol->input_id != symbol) return nullptr;
  if (lo + 1 != range.end && lo[1].symbol->input_id == symbol) return nullptr;
  return lo;
}

bool CLRParser::Run(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens) {
  print_tokens_ = print_tokens;
  text_ = text;
  cursor_ = text;
  remaining_ = (text != nullptr && length > 0) ? length : 0;
  scan_ = CLRScanState{cursor_, remaining_, 0, 0, user_value_};
  if (tables_ == nullptr || lexer_ == nullptr || tables_->end_mark == nullptr) return false;
  state_limit_ = static_cast<int32_t>(tables_->states_end - tables_->states_begin);
  symbol_count_ = static_cast<int>(tables_->symbols_end - tables_->symbols_begin);
  dense_actions_ = tables_->dense_actions;
  dense_symbols_ = tables_->dense_symbols;
  // Between two terminals a sound table reduces at most a few times per
  // stacked state; a table that reduces without end (a cycle of unit
  // productions) fails here instead of running forever.
  const int64_t productions = tables_->productions_end - tables_->productions_begin;
  reduction_limit_ = static_cast<int>(std::min<int64_t>(int64_t{3} * kStackDepth * (productions + 1), INT32_MAX));
  state_stack_[0] = 0;  // the start state
  state_count_ = 1;
  const Pending* token = NextToken();
  for (;;) {
    if (token == nullptr) return false;
    const LRTransEntry* action = FindAction(state_stack_[state_count_ - 1], token->symbol);
    if (action == nullptr) {
      // Only a terminal can be skipped: a non-terminal without its goto is a
      // broken table, and skipping it would reduce again in circles.
      const bool terminal = tables_->symbols_begin[token->symbol].flags & LR_TYPE_TERMINATE;
      if (!error_skip_ || !terminal) return false;
      token = NextToken();
      continue;
    }
    if (action->type == LR_ACTION_ACCEPT) {
      if (action->production == nullptr || !Reduce(action->production)) return false;
      token = NextToken();  // the start symbol just pushed back
      if (token == nullptr) return false;
      if (sink_ == nullptr) tokens_.push_back(CLRToken{token->text, static_cast<int16_t>(token->symbol), -1});
      return true;
    }
    bool keep_token = false;
    if (!Step(action, *token, on_reduce, &keep_token)) return false;
    token = keep_token ? &current_ : NextToken();
  }
}

// Carries out a shift or a reduce; any other action drops the token. Sets
// `keep_token` when the token is still to be handled.
bool CLRParser::Step(const LRTransEntry* action, const Pending& token, LRReduceCallback on_reduce, bool* keep_token) {
  switch (action->type) {
    case LR_ACTION_SHIFT: return Shift(action->state_to, token);
    case LR_ACTION_REDUCE:
      if (action->production == nullptr) return false;
      if (on_reduce != nullptr && action->production->reduct_code_index != -1) {
        on_reduce(action->production->reduct_code_index, &scan_);
      }
      return ReduceAndGo(action->production, keep_token);
    default: return true;
  }
}

// Pushes `state` and the token that leads to it.
bool CLRParser::Shift(int32_t state, const Pending& token) {
  if (state_count_ >= kStackDepth || token_index_count_ >= kStackDepth) return false;
  state_stack_[state_count_++] = state;
  if (sink_ != nullptr) {
    text_stack_[token_index_count_++] = token.text;
  } else {
    token_index_stack_[token_index_count_++] = static_cast<int32_t>(tokens_.size());
    base::PushBackWithHugePages(&tokens_, CLRToken{token.text, static_cast<int16_t>(token.symbol), -1});
    // With one token stacked, every other token's codes are bound.
    if (piece_sink_ != nullptr && token_index_count_ == 1 && tokens_.size() >= kPieceTokens) HandOverPiece();
  }
  return true;
}

bool CLRParser::Reduce(const LRProductionEntry* production) {
  int length = production->right_length;
  if (length < 0 || state_count_ <= length || token_index_count_ < length) return false;
  if (++reductions_since_shift_ > reduction_limit_) return false;
  state_count_ -= length;
  if (!PushBack(current_.symbol, current_.text)) return false;
  if (!PushBack(production->left->input_id, LRTextView{0, 0})) return false;
  BindCodes(production);
  token_index_count_ -= length;
  return true;
}

// Reduce, and where the goto of the left symbol is a plain shift, that
// shift at once: the same as pushing back the current token and the left
// symbol and taking them again, without the round trip.
bool CLRParser::ReduceAndGo(const LRProductionEntry* production, bool* keep_token) {
  int length = production->right_length;
  if (length < 0 || state_count_ <= length || token_index_count_ < length) return false;
  const LRTransEntry* go = FindAction(state_stack_[state_count_ - length - 1], production->left->input_id);
  if (go == nullptr || go->type != LR_ACTION_SHIFT) return Reduce(production);
  if (++reductions_since_shift_ > reduction_limit_) return false;
  state_count_ -= length;
  BindCodes(production);
  token_index_count_ -= length;
  *keep_token = true;
  return Shift(go->state_to, Pending{production->left->input_id, LRTextView{0, 0}});
}

void CLRParser::BindCodes(const LRProductionEntry* production) {
  int length = production->right_length;
  int first = token_index_count_ - length;
  int i = 0;
  for (const LRRightEntry* right = production->right_begin; right != production->right_end && i < length;
       ++right, ++i) {
    if (right->code == nullptr) continue;
    if (sink_ != nullptr) {
      sink_->OnCode(right->code->index, text_stack_[first + i]);
    } else {
      tokens_[static_cast<size_t>(token_index_stack_[first + i])].tk_code = static_cast<int16_t>(right->code->index);
    }
  }
}

bool CLRParser::PushBack(int32_t symbol, LRTextView text) {
  if (push_back_count_ >= kPushBackSlots) return false;
  push_back_[push_back_count_++] = Pending{symbol, text};
  return true;
}

const CLRParser::Pending* CLRParser::NextToken() {
  if (push_back_count_ > 0) {
    current_ = push_back_[--push_back_count_];
    return &current_;
  }
  return LexToken();
}

const CLRParser::Pending* CLRParser::LexToken() {
  reductions_since_shift_ = 0;
  while (remaining_ > 0) {
    scan_.token_length = 0;
    scan_.skip_token = 0;
    int id = lexer_(&scan_);
    if (id < 0) break;
    int length = scan_.token_length;
    // A lexer that breaks its contract fails the parse instead of running
    // past the text or in circles.
    if (id >= symbol_count_ || length < 0 || length > remaining_ || (scan_.skip_token == 1 && length == 0)) {
      return nullptr;
    }
    cursor_ += length;
    remaining_ -= length;
    scan_.scan_cursor = cursor_;
    scan_.scan_remaining = remaining_;
    if (scan_.skip_token == 1) continue;
    current_ = Pending{id, LRTextView{static_cast<int32_t>(cursor_ - length - text_), length}};
    if (print_tokens_) PrintToken(cursor_ - length, length);
    return &current_;
  }
  // The end mark is delivered exactly once; its text is left as it was.
  const int32_t end_mark = tables_->end_mark->input_id;
  if (current_.symbol == end_mark) return nullptr;
  current_.symbol = end_mark;
  return &current_;
}

void CLRParser::PrintToken(const char* begin, int length) const {
  char text[1024];
  size_t n = length < 1023 ? static_cast<size_t>(length) : 1023;
  std::memcpy(text, begin, n);
  text[n] = '\0';
  std::printf("%s\n", text);
}
