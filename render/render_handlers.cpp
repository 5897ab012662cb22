// The opcode handlers of a render run and the style application.

#include <algorithm>
#include <cstdio>
#include <string>

#include "render/render_script_engine.h"

namespace {

// Longer texts are cut to 127 bytes, so the terminator always fits.
void CopyText(char (&to)[128], const std::string& text) { std::snprintf(to, sizeof(to), "%s", text.c_str()); }

// Table names are stored in 32-byte fields, so a 40-byte name is in the map under its first 31
// bytes and must be cut before the lookup. Style names get the same cut when registered and when
// applied, so the two agree.
std::string Cut31(const std::string& name) { return name.substr(0, 31); }

// This must be the order in which the geometry is sorted, or the binary search in GeometryOf
// misses cells.
bool GeometryBefore(const CellGeometry& a, const CellGeometry& b) {
  return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

const CRenderScriptEngine::Handler CRenderScriptEngine::kHandlers[] = {
    &CRenderScriptEngine::OpPop,        &CRenderScriptEngine::OpEntryTable,  &CRenderScriptEngine::OpSetRow,
    &CRenderScriptEngine::OpSetCol,     &CRenderScriptEngine::OpUpdateStyle, &CRenderScriptEngine::OpRegisterStyle,
    &CRenderScriptEngine::OpPrint,      &CRenderScriptEngine::OpRender,      &CRenderScriptEngine::OpApply,
    &CRenderScriptEngine::OpLeaveTable,
};

// On an empty stack `top` stays as it was. OpEntryTable and OpRegisterStyle then return false,
// while OpApply goes on.
bool CRenderScriptEngine::PopTop(RenderInstruction* top) {
  if (stack_.empty()) return false;
  *top = stack_.back();
  stack_.pop_back();
  return true;
}

// Follows an unnamed style statement, whose operand OpUpdateStyle leaves on the stack.
bool CRenderScriptEngine::OpPop() {
  if (!stack_.empty()) stack_.pop_back();
  return true;
}

RenderRect CRenderScriptEngine::GeometryOf(const RenderTableDef* table, int32_t row, int32_t col) const {
  if (table == nullptr) return RenderRect();
  CellGeometry key{row, col, {}};
  auto cell = std::lower_bound(table->geometry.begin(), table->geometry.end(), key, GeometryBefore);
  // The search gives the first cell not before the key, so it can land on another one: asking for
  // (1, 5) when row 1 ends at column 3 finds the first cell of a later row. Only an exact match
  // counts; the empty rectangle otherwise returned makes OpPrint skip the print.
  if (cell == table->geometry.end() || cell->row != row || cell->col != col) return RenderRect();
  return cell->rect;
}

bool CRenderScriptEngine::OpEntryTable() {
  RenderInstruction name;
  if (!PopTop(&name)) return false;
  // Saved before anything changes, since these are the enclosing table's values that OpLeaveTable
  // hands back.
  entered_.push_back({context_.current_table, context_.current_row, context_.current_col, context_.current_rect});
  auto found = tables_.find(Cut31(TextOf(name)));
  if (found == tables_.end()) {
    context_.current_table = nullptr;
    context_.current_rect = RenderRect();
    return false;
  }
  context_.current_table = &found->second;
  // The rectangle is the whole table until OpSetCol narrows it to a cell. The row and column
  // numbers still hold their former values until they are set.
  context_.current_rect = found->second.rect;
  return true;
}

// Runs at each OP_LEAVE_TABLE that the table pass wrote over an end flag. With table B inside A,
// entered_ holds two entries: leaving B restores A and its cell, and leaving A only drops the last
// entry.
bool CRenderScriptEngine::OpLeaveTable() {
  if (entered_.empty()) return true;
  EnteredTable outer = entered_.back();
  entered_.pop_back();
  // Only a nested table hands its enclosing table and cell back; after a
  // top-level table the state stays as its last cell left it.
  if (entered_.empty()) return true;
  context_.current_table = outer.table;
  context_.current_row = outer.row;
  context_.current_col = outer.col;
  context_.current_rect = outer.rect;
  return true;
}

// Stores the row without looking up a rectangle, and leaves the number on the stack. The cell is
// found in OpSetCol, so the row has to be set first.
bool CRenderScriptEngine::OpSetRow() {
  if (!stack_.empty() && stack_.back().kind == ins_Oper_Int) context_.current_row = stack_.back().value;
  return true;
}

bool CRenderScriptEngine::OpSetCol() {
  if (!stack_.empty() && stack_.back().kind == ins_Oper_Int) context_.current_col = stack_.back().value;
  // Row and column are both known now. A cell the table does not have gives an empty rectangle,
  // and prints into it are skipped.
  context_.current_rect = GeometryOf(context_.current_table, context_.current_row, context_.current_col);
  return true;
}

// The operand is read but not popped, because a named style is still needed by the OpRegisterStyle
// that follows.
bool CRenderScriptEngine::OpUpdateStyle() {
  if (stack_.empty()) return false;
  return ApplyStyle(stack_.back().kind, stack_.back());
}

bool CRenderScriptEngine::OpRegisterStyle() {
  RenderInstruction name, style;
  // The name was pushed after the style record, so it comes off first.
  if (!PopTop(&name) || !PopTop(&style)) return false;
  // Relies on the style kinds being numbered in one run from font to element.
  if (style.kind < ins_Oper_StyleFont || style.kind > ins_Oper_StyleElement) return false;
  // Registering a name again replaces its style, unlike a table name, where the first definition
  // stays.
  RegisteredStyle& entry = styles_[Cut31(TextOf(name))];
  entry.kind = style.kind;
  entry.payload = style;
  if (style.kind == ins_Oper_StyleTable) entry.payload.table.style = 0;
  return ApplyStyle(style.kind, style);
}

bool CRenderScriptEngine::OpRender() { return false; }

// An unknown name is no error and the run goes on. ApplyStyle changes only the fields a style
// gives, so several applied names add up and the later one wins where they overlap.
bool CRenderScriptEngine::OpApply() {
  RenderInstruction name;
  if (!PopTop(&name)) return true;
  auto found = styles_.find(Cut31(TextOf(name)));
  if (found != styles_.end()) ApplyStyle(found->second.kind, found->second.payload);
  return true;
}

// Takes its arguments from the nearest PRINT_FLAG_BEG upward: kind, data, then pairs of action
// flag and text. A text with a click action is PRINT_FLAG_BEG, PRINT_TEXT, data, PRINT_FLAG_CLICK,
// action; `args` then has four entries and the pair starts at index 2.
bool CRenderScriptEngine::OpPrint() {
  size_t marker = stack_.size();
  while (marker > 0) {
    const RenderInstruction& entry = stack_[--marker];
    if (entry.kind == ins_Oper_Int && entry.value == PRINT_FLAG_BEG) break;
  }
  // The loop can also stop at position 0 without a marker, so the entry is tested again. Without a
  // marker the stack is left alone.
  if (stack_.empty() || stack_[marker].kind != ins_Oper_Int || stack_[marker].value != PRINT_FLAG_BEG) return true;
  std::vector<RenderInstruction> args(stack_.begin() + static_cast<std::ptrdiff_t>(marker) + 1, stack_.end());
  // The marker and arguments go before the checks below, so a skipped print leaves nothing behind
  // on the stack.
  stack_.resize(marker);
  if (context_.current_rect.IsEmpty() || args.empty() || args[0].kind != ins_Oper_Int) return true;

  PrintedElement element{};
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    if (args[i].kind != ins_Oper_Int) continue;
    std::string action = TextOf(args[i + 1]);
    if (args[i].value == PRINT_FLAG_CLICK) CopyText(element.onclick, action);
    if (args[i].value == PRINT_FLAG_D_CLICK) CopyText(element.ondclick, action);
    if (args[i].value == PRINT_FLAG_R_CLICK) CopyText(element.onrclick, action);
  }
  // Draws before the element is filled in, because the bounds are read from the context after the
  // owner's call.
  DrawPrint(args[0].value, args.size() > 1 ? TextOf(args[1]) : std::string());
  // Numbers rise in print order; the hot index sorts by them to put the latest element on top.
  element.number = element_number_++;
  element.bounds = context_.last_drawn_bounds;
  element.element_style = context_.element_style;
  printed_.push_back(element);
  return true;
}

// Any other kind, PRINT_CRLF among them, calls no drawing method, yet OpPrint still records an
// element for it.
void CRenderScriptEngine::DrawPrint(int32_t kind, const std::string& data) {
  switch (kind) {
    case PRINT_TEXT: owner_->DrawRenderText(context_, data); break;
    case PRINT_IMAGE: owner_->DrawRenderImage(context_, data); break;
    case PRINT_RECT: owner_->DrawRenderRectangle(context_); break;
    case PRINT_LINE: owner_->DrawRenderLine(context_, data); break;
    default: break;
  }
}

// A field of -1, or an empty font name, means the statement did not give it, and the context keeps
// its value. A pen of width 3 and style -1 sets pen_width to 3 and leaves pen_style alone.
bool CRenderScriptEngine::ApplyStyle(int32_t kind, const RenderInstruction& operand) {
  RenderContext& c = context_;
  switch (kind) {
    case ins_Oper_StyleFont:
      if (operand.font.font[0] != '\0') std::snprintf(c.font, sizeof(c.font), "%.31s", operand.font.font);
      if (operand.font.size != -1) c.font_size = operand.font.size;
      if (operand.font.style != -1) c.text_style = operand.font.style;
      return true;
    case ins_Oper_StyleColor: {
      const Oper_StyleColor& color = instructions_.Color(operand);
      // Bindings are applied in order, so the last one of a type wins. The limit keeps the loop
      // inside the array.
      for (int i = 0; i < std::min(color.total, kMaxColorBinds); ++i) {
        const ColorBind& bind = color.color_bind[i];
        if (bind.type == ColorBind::TEXT) c.text_color = bind.color, c.text_alpha = bind.alpha;
        if (bind.type == ColorBind::PEN) c.pen_color = bind.color, c.pen_alpha = bind.alpha;
        if (bind.type == ColorBind::RECTANGLE) c.fill_color = bind.color, c.fill_alpha = bind.alpha;
        if (bind.type == ColorBind::RECT_BORDER) c.border_color = bind.color, c.border_alpha = bind.alpha;
      }
      return true;
    }
    case ins_Oper_StylePen:
      if (operand.pen.width != -1) c.pen_width = operand.pen.width;
      if (operand.pen.style != -1) c.pen_style = operand.pen.style;
      return true;
    case ins_Oper_StyleImage:
      if (operand.image.style != -1) c.image_style = operand.image.style;
      return true;
    case ins_Oper_StyleRect:
      if (operand.rect.style != -1) c.rect_style = operand.rect.style;
      if (operand.rect.boder_width != -1) c.border_width = operand.rect.boder_width;
      return true;
    case ins_Oper_StyleTable:
      if (operand.table.style != -1) c.table_style = operand.table.style;
      return true;
    case ins_Oper_StyleElement:
      if (operand.element.style != -1) c.element_style = operand.element.style;
      return true;
    default: return false;
  }
}
