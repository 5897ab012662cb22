#pragma once
// The compiled form of a render script: a list of operands and opcodes that
// the engine's stack machine runs, and the records the operands carry.

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/lr/lr_token.h"

// Kinds of instruction entries: operands 0 to 11, then the opcode kind.
enum RenderInstructionKind : int32_t {
  ins_Oper_Cell = 0,
  ins_Oper_Row = 1,
  ins_Oper_StyleFont = 2,
  ins_Oper_StyleColor = 3,
  ins_Oper_StylePen = 4,
  ins_Oper_StyleImage = 5,
  ins_Oper_StyleRect = 6,
  ins_Oper_StyleTable = 7,
  ins_Oper_StyleElement = 8,
  ins_Oper_String = 9,
  ins_Oper_Identity = 10,
  ins_Oper_Int = 11,
  ins_Opcode = 12,
};

// Opcodes. 10 to 15 only mark the structure for the table pass, which
// removes them; it turns each table end into OP_LEAVE_TABLE, so that a
// nested table hands the enclosing table back at run time.
enum RenderOpcode : int32_t {
  OP_POP = 0,
  OP_ENTRY_TABLE = 1,
  OP_SET_ROW = 2,
  OP_SET_COL = 3,
  OP_UPDATE_STYLE_NOT_POP = 4,
  OP_REGISTER_STYLE = 5,
  OP_FUNC_PRINT = 6,
  OP_FUNC_RENDER = 7,
  OP_FUNC_APPLY = 8,
  OP_LEAVE_TABLE = 9,
  OP_FLAG_TABLE_BEG = 10,
  OP_FLAG_TABLE_END = 11,
  OP_FLAG_ROW_BEG = 12,
  OP_FLAG_ROW_END = 13,
  OP_FLAG_CELLS_BEG = 14,
  OP_FLAG_CELLS_END = 15,
};

// Values of the Int operands of a PRINT.
enum RenderPrintKind : int32_t {
  PRINT_TEXT = 0,
  PRINT_IMAGE = 1,
  PRINT_RECT = 2,
  PRINT_LINE = 3,
  PRINT_CRLF = 4,
  PRINT_FLAG_BEG = 5,
  PRINT_FLAG_CLICK = 6,
  PRINT_FLAG_D_CLICK = 7,
  PRINT_FLAG_R_CLICK = 8,
};

// A table header without a style string fills its parent cell.
constexpr int32_t TABLE_STRETCH = 64;

// Sizes are 0 when not given.
struct Oper_Cell {
  int32_t row, col, width, min_width, max_width, grown_rate;
};
struct Oper_Row {
  int32_t height, min_height, max_height, grown_rate;
};
// Empty font and -1 mean "not given".
struct Oper_StyleFont {
  char font[32];
  int32_t size, style;
};

struct ColorBind {
  static constexpr int32_t TEXT = 64;
  static constexpr int32_t PEN = 65;
  static constexpr int32_t RECTANGLE = 66;
  static constexpr int32_t RECT_BORDER = 67;
  int32_t type;
  int32_t alpha;   // as written; drawing uses the low 8 bits, 255 opaque
  uint32_t color;  // COLORREF 0x00BBGGRR
};
constexpr int kMaxColorBinds = 12;

struct Oper_StyleColor {
  ColorBind color_bind[kMaxColorBinds];
  int32_t total;
};
// -1 means "not given" in the style records below.
struct Oper_StylePen {
  int32_t width, style;
};
struct Oper_StyleImage {
  int32_t style;
};
struct Oper_StyleRect {
  int32_t style, boder_width;
};
struct Oper_StyleTable {
  int32_t style;
};
struct Oper_StyleElement {
  int32_t style;
};

// One entry of the list: an operand of kind 0 to 11 or an opcode. Kept
// small (a page has hundreds of thousands): a StyleColor operand's twelve
// bindings and a StyleFont operand's name live beside the list.
struct RenderInstruction {
  int32_t kind = ins_Opcode;
  bool removed = false;    // set by the table pass on the entries it consumes
  bool has_token = false;  // String operands: false for "none"
  union {
    Oper_Cell cell;
    Oper_Row row;
    int32_t font_index;   // StyleFont: its place in the list's fonts
    int32_t color_index;  // StyleColor: its place in the list's colours
    Oper_StylePen pen;
    Oper_StyleImage image;
    Oper_StyleRect rect;
    Oper_StyleTable table;
    Oper_StyleElement element;
    LRTextView token;  // String and Identity: the token's text in the script
    int32_t value;     // Int operands and opcodes
  };
  RenderInstruction() : cell{} {}
};
static_assert(sizeof(RenderInstruction) == 32);

// The list a compilation appends to.
class RenderInstructionList {
 public:
  // Appends an operand of kind 0 to 8 (but 2 and 3) whose payload is copied
  // from `record`.
  template <typename Record>
  void Oper(const Record& record, int32_t kind) {
    RenderInstruction entry;
    static_assert(sizeof(Record) <= sizeof(Oper_Cell));
    std::memcpy(&entry.cell, &record, sizeof(Record));
    entry.kind = kind;
    entries_.push_back(entry);
  }
  // Appends a StyleColor operand; its bindings are copied beside the list.
  void Oper(const Oper_StyleColor& color, int32_t kind);
  // Appends a StyleFont operand; the font is copied beside the list.
  void Oper(const Oper_StyleFont& font, int32_t kind);
  // Appends a String or Identity operand; `token` null gives "none".
  void OperToken(const LRTextView* token, int32_t kind);
  // Appends an Int operand.
  void OperInt(int32_t value);
  // Appends an opcode.
  void Ins(int32_t opcode);

  // The bindings of a StyleColor operand of this list.
  const Oper_StyleColor& Color(const RenderInstruction& entry) const { return colors_[entry.color_index]; }
  // The font of a StyleFont operand of this list.
  const Oper_StyleFont& Font(const RenderInstruction& entry) const { return fonts_[entry.font_index]; }
  // Makes room for `entries` more entries, `colors` of them StyleColor and
  // `fonts` StyleFont.
  void Reserve(size_t entries, size_t colors, size_t fonts) {
    entries_.reserve(entries_.size() + entries);
    colors_.reserve(colors_.size() + colors);
    fonts_.reserve(fonts_.size() + fonts);
  }
  // Empties the list, its colours and its fonts.
  void Clear() {
    entries_.clear();
    colors_.clear();
    fonts_.clear();
  }

  std::vector<RenderInstruction>& entries() { return entries_; }
  const std::vector<RenderInstruction>& entries() const { return entries_; }

 private:
  std::vector<RenderInstruction> entries_;
  std::vector<Oper_StyleColor> colors_;
  std::vector<Oper_StyleFont> fonts_;
};
