#pragma once
// The items of a compiled table script: instructions, markers and operands
// in the instruction list, and the values on the engine's operand stack.

#include <cstdint>

// Item kinds.
constexpr int32_t VAL_INS = 0;         // payload: opcode
constexpr int32_t VAL_FLAG = 1;        // payload: marker
constexpr int32_t VAL_IDENTITY = 2;    // payload: index into the text table
constexpr int32_t VAL_FIELD_TYPE = 3;  // payload: ZORA_BOOL ... ZORA_MEMORY
constexpr int32_t VAL_TABLE = 4;       // payload: a table reference
constexpr int32_t VAL_STRING = 5;      // payload: index into the text table
constexpr int32_t VAL_BOOL = 6;        // payload: low byte 0 or 1
constexpr int32_t VAL_TIME = 7;
constexpr int32_t VAL_INT = 8;
constexpr int32_t VAL_DOUBLE = 9;

// Markers.
constexpr int32_t FLAG_BEG_UPDATE_ENTITY = 0;
constexpr int32_t FLAG_BEG_CONDITION = 1;
constexpr int32_t FLAG_BEG_DEL_ENTITY = 2;

// Opcodes.
enum ZORAOpcode : int32_t {
  OP_JUMP,
  OP_JUMP_IF_FALSE,
  OP_DIRECT_TO_TABLE,
  OP_MD_CREATE_TABLE,
  OP_MD_DESTROY_TABLE,
  OP_MD_BACKUP_TABLE,
  OP_MD_APPEND_FIELD,
  OP_MD_INSERT_FIELD,
  OP_MD_DEL_FIELD,
  OP_MD_SET_FIELD_NAME,
  OP_MD_DEF_FIXED_FIELD,
  OP_MD_DEF_DYNAMIC_FIELD,
  OP_FIRST_ENTITY,
  OP_NEXT_ENTITY,
  OP_HAS_ENTITY,
  OP_ASS_FIELD,
  OP_GET_FIELD_VAL,
  OP_ADD_ENTITY,
  OP_UPDATE_ET_AT,
  OP_UPDATE_ET_ALL,
  OP_UPDATE_ET_CUR,
  OP_DEL_ET_AT,
  OP_DEL_ET_ALL,
  OP_DEL_ET_WHERE,
  OP_CLEAN_BUFFER,
  OP_SAVE_QUERY_RESULT,
  OP_OR,
  OP_AND,
  OP_EQUAL,
  OP_NOT_EQUAL,
  OP_LESS,
  OP_GREATER,
  OP_LESS_EQUAL,
  OP_GREATER_EQUAL,
  OP_NOT,
  OP_CONTAIN,
  OP_NOT_CONTAIN,
  OP_BEGIN_WITH,
  OP_END_WITH,
  OP_LENGTH
};

// One item: a payload and its kind.
struct ZORAScriptItem {
  union {
    int32_t i;
    double d;
    void* p;
  } value;
  int32_t kind;
};
