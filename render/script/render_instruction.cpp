/*
 * Appends operands and opcodes to the instruction list in call order, which is the order they are
 * later read in. Colour and font records go to side vectors and the entry keeps only an index, so
 * it stays at 32 bytes.
 */
#include "render/script/render_instruction.h"

void RenderInstructionList::OperToken(const LRTextView* token, int32_t kind) {
  RenderInstruction entry;
  entry.kind = kind;
  entry.has_token = token != nullptr;
  // The view is zeroed for a null token; has_token is what tells "none" from an empty text.
  entry.token = token != nullptr ? *token : LRTextView{0, 0};
  entries_.push_back(entry);
}

void RenderInstructionList::OperInt(int32_t value) {
  RenderInstruction entry;
  entry.kind = ins_Oper_Int;
  entry.value = value;
  entries_.push_back(entry);
}

void RenderInstructionList::Ins(int32_t opcode) {
  RenderInstruction entry;
  entry.kind = ins_Opcode;
  entry.value = opcode;
  entries_.push_back(entry);
}

void RenderInstructionList::Oper(const Oper_StyleColor& color, int32_t kind) {
  RenderInstruction entry;
  entry.kind = kind;
  // Taken before the push, so it is the index the new record will get.
  entry.color_index = static_cast<int32_t>(colors_.size());
  colors_.push_back(color);
  entries_.push_back(entry);
}

void RenderInstructionList::Oper(const Oper_StyleFont& font, int32_t kind) {
  RenderInstruction entry;
  entry.kind = kind;
  entry.font_index = static_cast<int32_t>(fonts_.size());
  fonts_.push_back(font);
  entries_.push_back(entry);
}
