/*
 * Writes an instruction list as readable text by walking its entries and letting Entry choose a
 * form by kind. Font and colour operands are fetched through the list, the other operands are read
 * from the entry itself. String and Identity entries hold only token views, so the script passed
 * in must be the text those views refer to.
 */
#include "render/testing/instruction_printer.h"

#include <string>

#include "render/script/render_string_text.h"

namespace {

// Indexed by opcode value in Entry: the order must follow the opcode values, with a name for each
// one up to OP_FLAG_CELLS_END.
const char* const kOpcodeNames[] = {
    "POP",          "ENTRY_TABLE",  "SET_ROW",        "SET_COL",       "UPDATE_STYLE_NOT_POP", "REGISTER_STYLE",
    "FUNC_PRINT",   "FUNC_RENDER",  "FUNC_APPLY",     "LEAVE_TABLE",   "FLAG_TABLE_BEG",       "FLAG_TABLE_END",
    "FLAG_ROW_BEG", "FLAG_ROW_END", "FLAG_CELLS_BEG", "FLAG_CELLS_END"};

std::string N(int32_t value) { return std::to_string(value); }

// Pads to at least six digits, so 255 gives "0000FF"; a value above 24 bits prints up to eight.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%06X", value);
  return text;
}

// The total is printed as stored, while the loop stops at kMaxColorBinds, so a larger total stands
// before fewer binds. One bind of type 2, colour 255 and alpha 128 gives "[StyleColor 1
// 2:0000FF/128]".
std::string Color(const Oper_StyleColor& color) {
  std::string text = "[StyleColor " + N(color.total);
  for (int i = 0; i < color.total && i < kMaxColorBinds; ++i) {
    const ColorBind& b = color.color_bind[i];
    text += " " + N(b.type) + ":" + Hex(b.color) + "/" + N(b.alpha);
  }
  return text + "]";
}

std::string Entry(const RenderInstructionList& list, const RenderInstruction& e, const char* script) {
  switch (e.kind) {
    case ins_Oper_Cell:
      return "[Cell " + N(e.cell.row) + "," + N(e.cell.col) + "," + N(e.cell.width) + "," + N(e.cell.min_width) + "," +
             N(e.cell.max_width) + "," + N(e.cell.grown_rate) + "]";
    case ins_Oper_Row:
      return "[Row " + N(e.row.height) + "," + N(e.row.min_height) + "," + N(e.row.max_height) + "," +
             N(e.row.grown_rate) + "]";
    case ins_Oper_StyleFont: {
      const Oper_StyleFont& font = list.Font(e);
      return "[StyleFont " + std::string(font.font) + "," + N(font.size) + "," + N(font.style) + "]";
    }
    case ins_Oper_StyleColor: return Color(list.Color(e));
    case ins_Oper_StylePen: return "[StylePen " + N(e.pen.width) + "," + N(e.pen.style) + "]";
    case ins_Oper_StyleImage: return "[StyleImage " + N(e.image.style) + "]";
    case ins_Oper_StyleRect: return "[StyleRect " + N(e.rect.style) + "," + N(e.rect.boder_width) + "]";
    case ins_Oper_StyleTable: return "[StyleTable " + N(e.table.style) + "]";
    case ins_Oper_StyleElement: return "[StyleElement " + N(e.element.style) + "]";
    case ins_Oper_String:
      // An entry without a token prints none unquoted, which keeps it apart from an empty string,
      // printed as "".
      return e.has_token ? "[String \"" + RenderStringText(script, e.token) + "\"]" : "[String none]";
    case ins_Oper_Identity: return "[Identity " + std::string(LRViewText(script, e.token)) + "]";
    case ins_Oper_Int: return "[Int " + N(e.value) + "]";
    // Kinds without a case above are printed as opcodes. The range check guards the array index; a
    // value outside it prints its number, such as "OP?-1".
    default: return e.value >= 0 && e.value <= OP_FLAG_CELLS_END ? kOpcodeNames[e.value] : "OP?" + N(e.value);
  }
}

}  // namespace

std::string PrintInstructions(const RenderInstructionList& list, const char* script) {
  std::string text;
  for (const RenderInstruction& entry : list.entries()) {
    if (!text.empty()) text += ' ';
    text += Entry(list, entry, script);
  }
  return text;
}
