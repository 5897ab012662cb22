#pragma once
// The compiled parse tables of one grammar: one contiguous block, owned by
// the CLRInfos that built it, in which every link points into the same block.
// It is built in memory once per grammar and process and never stored, so
// its links are pointer-sized while its integers stay 32-bit.
//
// Layout: the LRTableImage header, then the symbol, code, right-hand,
// production, action, state-range and dense action tables, then the string
// pool, each directly after the previous one, in that order.

#include <cstdint>

// Symbol flags, one per word of the document's `input_type`.
enum : int32_t {
  LR_TYPE_TERMINATE = 1,
  LR_TYPE_VARIABLE = 2,
  LR_TYPE_END_MARK = 4,
  LR_TYPE_START_SYMBOL = 8,
};

// Action types of an LRTransEntry; any other `type` text compiles to none.
enum : int32_t {
  LR_ACTION_NONE = 0,
  LR_ACTION_SHIFT = 64,
  LR_ACTION_REDUCE = 65,
  LR_ACTION_ACCEPT = 66,
};

// One grammar symbol; entry i of the symbol table is symbol i.
struct LRSymbolEntry {
  int32_t input_id;
  int32_t flags;
  const char* name;
  const char* enum_def;
  const char* first_set;
  const char* follow_set;
};

// One action code; users switch on `index`.
struct LRCodeEntry {
  int32_t index;
  const char* text;
};

// One right-hand position of a production.
struct LRRightEntry {
  int32_t index;
  const LRSymbolEntry* symbol;
  const LRCodeEntry* code;  // null: no code bound to this position
};

struct LRProductionEntry {
  int32_t index;
  const LRSymbolEntry* left;
  int32_t right_length;
  const char* expression;
  int32_t reduct_code_index;  // -1: none
  const LRRightEntry* right_begin;
  const LRRightEntry* right_end;
};

// One action; a shift on a non-terminal is the goto after a reduction.
struct LRTransEntry {
  int32_t state_from;
  int32_t state_to;  // shifts only
  const LRSymbolEntry* symbol;
  int32_t type;                         // LR_ACTION_*
  const LRProductionEntry* production;  // reduce and accept; null for shifts
};

// The actions of one state, sorted by the symbol's input_id (both null when
// the state has none).
struct LRStateRange {
  int32_t state;
  const LRTransEntry* begin;
  const LRTransEntry* end;
};

struct LRTableImage {
  int32_t total_size;  // bytes of the whole block
  const LRSymbolEntry* end_mark;
  const LRSymbolEntry* symbols_begin;
  const LRSymbolEntry* symbols_end;
  const LRCodeEntry* codes_begin;
  const LRCodeEntry* codes_end;
  const LRRightEntry* rights_begin;
  const LRRightEntry* rights_end;
  const LRProductionEntry* productions_begin;
  const LRProductionEntry* productions_end;
  const LRTransEntry* trans_begin;
  const LRTransEntry* trans_end;
  const LRStateRange* states_begin;
  const LRStateRange* states_end;
  const char* pool_begin;
  const char* pool_end;
  // The action of every (state, symbol) pair, one row of dense_symbols
  // entries per state: entry state * dense_symbols + input_id is the index
  // in the action table of the pair's single action, or -1 when the pair
  // has none or several. Null (dense_symbols 0) when the table would be too
  // large; the state ranges answer then.
  const int32_t* dense_actions;
  int32_t dense_symbols;
};
