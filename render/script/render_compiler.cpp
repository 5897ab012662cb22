/*
 * Turns a render script into the instruction list the engine runs. CompileRenderScript parses the
 * text, then walks the tokens twice with the same template: once into a counter to size the list,
 * once into the list itself. Each token goes down a chain of switches from RunStyle to RunFunction
 * until one knows its code. Some tokens only fill a working record; a later token appends that
 * record and resets it for the next statement. Both walks must append the same entries for the
 * same tokens, or the reserved sizes are wrong.
 */
#include "render/script/render_compiler.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/text/fixed_field.h"
#include "render/script/render_grammar.h"
#include "render/script/render_string_text.h"
#include "render/script/render_style_words.h"

namespace {

using namespace render_script_codes;

// Stands in for the list in a walk that only counts the entries the real
// walk will append, so that the list is sized once and never regrown (a
// regrowth holds the old and the new list at once and copies every entry).
class EntryCounter {
 public:
  // Takes the records that need only an entry. For colours and fonts the plain overloads below are
  // preferred to the template, and they also count the stores that Reserve sizes separately.
  template <typename Record>
  void Oper(const Record&, int32_t) {
    ++entries_;
  }
  void Oper(const Oper_StyleColor&, int32_t) {
    ++entries_;
    ++colors_;
  }
  void Oper(const Oper_StyleFont&, int32_t) {
    ++entries_;
    ++fonts_;
  }
  void OperToken(const LRTextView*, int32_t) { ++entries_; }
  void OperInt(int32_t) { ++entries_; }
  void Ins(int32_t) { ++entries_; }
  size_t entries() const { return entries_; }
  size_t colors() const { return colors_; }
  size_t fonts() const { return fonts_; }

 private:
  size_t entries_ = 0;
  size_t colors_ = 0;
  size_t fonts_ = 0;
};

// The compiler's working records, set to their reset values per compile.
// `List` is RenderInstructionList, or EntryCounter to count ahead.
template <typename List>
class RenderCodeWalk {
  static constexpr bool kCounting = std::is_same_v<List, EntryCounter>;

 public:
  // A style field of -1 means not given, and ApplyStyle then leaves the context's value alone. The
  // records must therefore start at -1, not at 0.
  RenderCodeWalk(const char* text, List& out) : text_(text), out_(out) {
    ResetFont();
    osp_ = {-1, -1};
    osi_ = {-1};
    ose_ = {-1};
    osr_ = {-1, -1};
    ost_ = {-1};
  }

  void Run(const CLRToken& tk);

 private:
  // The name is emptied as well, since an empty name is the font's sign for not given.
  void ResetFont() {
    osf_ = {};
    osf_.size = -1;
    osf_.style = -1;
  }
  int32_t Int(const CLRToken& tk) const { return RenderIntValue(text_, tk.tk_text); }
  std::string Str(const CLRToken& tk) const { return RenderStringText(text_, tk.tk_text); }
  // The bits a style-word token names. Counting reads no text: the words
  // then warn of an unknown word once, in the walk that appends.
  int32_t Words(int32_t (*to_bits)(const char*), const CLRToken& tk) const {
    // A result of 0 is enough, because the counter ignores what the records contain.
    if constexpr (kCounting) return 0;
    return to_bits(Str(tk).c_str());
  }
  void SetFontName(const CLRToken& tk) {
    if constexpr (kCounting) return;
    std::string name = Str(tk);
    base::CopyToField(osf_.font, name);
  }
  // The binding being written, or null when the statement's 12 are used.
  ColorBind* CurrentBind() { return osc_.total < kMaxColorBinds ? &osc_.color_bind[osc_.total] : nullptr; }
  // Writes into the slot at osc_.total, which is not part of the statement until NextBind counts
  // it.
  void BindType(int32_t type) {
    if (ColorBind* bind = CurrentBind()) bind->type = type;
  }
  // When the array is full, total stays at its limit and CurrentBind returns null, so the type and
  // colour of further bindings are dropped.
  void NextBind() {
    if (osc_.total < kMaxColorBinds) ++osc_.total;
  }
  void SetColor();
  void RunStyle(const CLRToken& tk);
  void RunColor(const CLRToken& tk);
  void RunTable(const CLRToken& tk);
  void RunCell(const CLRToken& tk);
  void RunFunction(const CLRToken& tk);

  const char* text_;
  List& out_;
  Oper_StyleFont osf_;
  Oper_StyleColor osc_{};
  Oper_StylePen osp_;
  Oper_StyleImage osi_;
  Oper_StyleElement ose_;
  Oper_StyleRect osr_;
  Oper_StyleTable ost_;
  Oper_Row row_{};
  Oper_Cell col_{};
  // Alpha, red, green and blue of the colour being read, in that order.
  int32_t cor_val_[4] = {0, 0, 0, 0};
  bool b_rev_cor_ = false;
};

template <typename List>
void RenderCodeWalk<List>::SetColor() {
  ColorBind* bind = CurrentBind();
  if (bind == nullptr) return;
  // Red goes into the low byte, and only the low 8 bits of each part are kept. Red 255, green 128,
  // blue 0 give 0x0080FF.
  uint32_t color = (static_cast<uint32_t>(cor_val_[1]) & 0xFF) | ((static_cast<uint32_t>(cor_val_[2]) & 0xFF) << 8) |
                   ((static_cast<uint32_t>(cor_val_[3]) & 0xFF) << 16);
  // Inverts the three colour bytes and leaves the top byte zero, so 0x0080FF becomes 0xFF7F00. The
  // flag is read here, so it has to be set before the colour is done.
  if (b_rev_cor_) color = ~color & 0xFFFFFF;
  bind->color = color;
  bind->alpha = cor_val_[0];
}

template <typename List>
void RenderCodeWalk<List>::RunStyle(const CLRToken& tk) {
  switch (tk.tk_code) {
    case STYLE_USE:
      // Applying a style leaves its record on the stack, so an unnamed one is popped right after.
      out_.Ins(OP_UPDATE_STYLE_NOT_POP);
      out_.Ins(OP_POP);
      break;
    // No pop here: the record stays under the name that STYLE_NAME pushes, and OP_REGISTER_STYLE
    // takes both.
    case STYLE_NAMED_USE: out_.Ins(OP_UPDATE_STYLE_NOT_POP); break;
    case STYLE_NAME: out_.OperToken(&tk.tk_text, ins_Oper_Identity); break;
    case STYLE_REGISTER: out_.Ins(OP_REGISTER_STYLE); break;
    case EMIT_FONT:
      out_.Oper(osf_, ins_Oper_StyleFont);
      // Without the reset, a later font statement that gives no size or style would inherit this
      // one's.
      ResetFont();
      break;
    case EMIT_COLOR:
      out_.Oper(osc_, ins_Oper_StyleColor);
      osc_ = {};
      break;
    case EMIT_PEN:
      out_.Oper(osp_, ins_Oper_StylePen);
      osp_ = {-1, -1};
      break;
    case EMIT_IMAGE:
      out_.Oper(osi_, ins_Oper_StyleImage);
      osi_ = {-1};
      break;
    case EMIT_RECT:
      out_.Oper(osr_, ins_Oper_StyleRect);
      osr_ = {-1, -1};
      break;
    case EMIT_ELEMENT:
      out_.Oper(ose_, ins_Oper_StyleElement);
      ose_ = {-1};
      break;
    case FONT_NAME_ONLY:
    case FONT_NAME_SIZED:
    case FONT_NAME_STYLED: SetFontName(tk); break;
    case FONT_SIZE:
    case FONT_SIZE_STYLED: osf_.size = Int(tk); break;
    case FONT_STYLE: osf_.style = Words(to_font_style, tk); break;
    case PEN_WIDTH_ONLY:
    case PEN_WIDTH: osp_.width = Int(tk); break;
    case PEN_STYLE_ONLY:
    case PEN_STYLE: osp_.style = Words(to_pen_style, tk); break;
    case IMAGE_STYLE: osi_.style = Words(to_image_style, tk); break;
    case RECT_STYLE_ONLY:
    case RECT_STYLE: osr_.style = Words(to_rect_style, tk); break;
    case RECT_BORDER_WIDTH: osr_.boder_width = Int(tk); break;
    case ELEMENT_STYLE: ose_.style = Words(to_element_style, tk); break;
    // Codes not listed are handed on, so a new token code can be handled in any one switch of the
    // chain; a code listed twice acts only in the earlier switch.
    default: RunColor(tk); break;
  }
}

template <typename List>
void RenderCodeWalk<List>::RunColor(const CLRToken& tk) {
  switch (tk.tk_code) {
    case COLOR_FIRST:
    case COLOR_NEXT: NextBind(); break;
    case BIND_TEXT: BindType(ColorBind::TEXT); break;
    case BIND_PEN: BindType(ColorBind::PEN); break;
    case BIND_RECT: BindType(ColorBind::RECTANGLE); break;
    case BIND_RECT_BORDER: BindType(ColorBind::RECT_BORDER); break;
    case RGB3_RED:
      // The three-number form carries no alpha, so 100 is set here; otherwise the alpha of an
      // earlier four-number colour would still be in place.
      cor_val_[0] = 100;
      cor_val_[1] = Int(tk);
      break;
    case RGB4_ALPHA: cor_val_[0] = Int(tk); break;
    case RGB4_RED: cor_val_[1] = Int(tk); break;
    case RGB3_GREEN:
    case RGB4_GREEN: cor_val_[2] = Int(tk); break;
    case RGB3_BLUE:
    case RGB4_BLUE: cor_val_[3] = Int(tk); break;
    case RGB3_DONE:
    case RGB4_DONE: SetColor(); break;
    case COLOR_PLAIN: b_rev_cor_ = false; break;
    case COLOR_REVERSED: b_rev_cor_ = true; break;
    default: RunTable(tk); break;
  }
}

template <typename List>
void RenderCodeWalk<List>::RunTable(const CLRToken& tk) {
  switch (tk.tk_code) {
    case TABLE_STYLE:
    case TABLE_STYLE_F:
      // Emitted by both table forms, so the table pass finds a record after OP_ENTRY_TABLE even
      // when no style words were given.
      out_.Oper(ost_, ins_Oper_StyleTable);
      ost_.style = -1;
      break;
    case CELLS_BEGIN:
    case CELLS_BEGIN_F: out_.Ins(OP_FLAG_CELLS_BEG); break;
    case CELLS_END:
    case CELLS_END_F: out_.Ins(OP_FLAG_CELLS_END); break;
    case TABLE_END:
    case TABLE_END_F: out_.Ins(OP_FLAG_TABLE_END); break;
    case TABLE_BEGIN:
    // The name must be the next entry after this flag, since the table pass reads it at offset 1,
    // both for the table itself and when it looks for a parent.
    case TABLE_BEGIN_STYLED: out_.Ins(OP_FLAG_TABLE_BEG); break;
    case TABLE_NAME_STRETCH:
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      out_.Ins(OP_ENTRY_TABLE);
      // A table without style words stretches. The value waits in ost_ until the table style token
      // appends it.
      ost_.style = TABLE_STRETCH;
      break;
    case TABLE_NAME:
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      out_.Ins(OP_ENTRY_TABLE);
      break;
    case TABLE_STYLE_WORDS: ost_.style = Words(to_table_style, tk); break;
    case ROWS_BEGIN: out_.Ins(OP_FLAG_ROW_BEG); break;
    case ROWS_END: out_.Ins(OP_FLAG_ROW_END); break;
    case ROW_FIRST:
    case ROW_NEXT:
      // The reset to zero gives a row that names only its height a grown rate, minimum and maximum
      // of 0, not those of the row before.
      out_.Oper(row_, ins_Oper_Row);
      row_ = {};
      break;
    // The digit in the code tells how many numbers the row has. A row of 20, 1, 10, 40 sets height
    // 20, grown rate 1, minimum 10 and maximum 40 through the four ROW4 codes.
    case ROW1_HEIGHT:
    case ROW2_HEIGHT:
    case ROW3_HEIGHT:
    case ROW4_HEIGHT: row_.height = Int(tk); break;
    case ROW2_GROWN:
    case ROW3_GROWN:
    case ROW4_GROWN: row_.grown_rate = Int(tk); break;
    case ROW3_MIN:
    case ROW4_MIN: row_.min_height = Int(tk); break;
    case ROW4_MAX: row_.max_height = Int(tk); break;
    default: RunCell(tk); break;
  }
}

template <typename List>
void RenderCodeWalk<List>::RunCell(const CLRToken& tk) {
  switch (tk.tk_code) {
    case CELL_EMPTY:
    case CELL_WITH_BODY:
      // This record is for the table pass, which takes it out of the list before the run.
      out_.Oper(col_, ins_Oper_Cell);
      col_ = {};
      break;
    case CELL_ROW:
      // The row is kept twice: in the record for the layout, and as an operand with OP_SET_ROW,
      // which stays in the list and selects the cell during the run.
      col_.row = Int(tk);
      out_.OperInt(col_.row);
      out_.Ins(OP_SET_ROW);
      break;
    case CELL_COL:
      col_.col = Int(tk);
      // OP_SET_COL looks up the cell's rectangle, so it needs the row already set by the entries
      // before it.
      out_.OperInt(col_.col);
      out_.Ins(OP_SET_COL);
      break;
    case CELL1_WIDTH:
    case CELL2_WIDTH:
    case CELL3_WIDTH:
    case CELL4_WIDTH: col_.width = Int(tk); break;
    case CELL2_GROWN:
    case CELL3_GROWN:
    case CELL4_GROWN: col_.grown_rate = Int(tk); break;
    case CELL3_MIN:
    case CELL4_MIN: col_.min_width = Int(tk); break;
    case CELL4_MAX: col_.max_width = Int(tk); break;
    default: RunFunction(tk); break;
  }
}

template <typename List>
void RenderCodeWalk<List>::RunFunction(const CLRToken& tk) {
  switch (tk.tk_code) {
    case FUNC_PRINT: out_.Ins(OP_FUNC_PRINT); break;
    case FUNC_RENDER: out_.Ins(OP_FUNC_RENDER); break;
    // An empty string holds the place of the data, so that the action pairs still start at the
    // third argument in OpPrint.
    case PRINT_NO_DATA: out_.OperToken(nullptr, ins_Oper_String); break;
    case PRINT_TEXT_DATA:
      // A print given only a text names no kind, so PRINT_TEXT is put in front of it as the first
      // argument.
      out_.OperInt(PRINT_TEXT);
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      break;
    case PRINT_DATA: out_.OperToken(&tk.tk_text, ins_Oper_String); break;
    // The marker from which OpPrint collects its arguments; everything the statement pushes must
    // come after it.
    case PRINT_BEGIN: out_.OperInt(PRINT_FLAG_BEG); break;
    case KIND_TEXT: out_.OperInt(PRINT_TEXT); break;
    case KIND_IMAGE: out_.OperInt(PRINT_IMAGE); break;
    case KIND_RECT: out_.OperInt(PRINT_RECT); break;
    case KIND_LINE: out_.OperInt(PRINT_LINE); break;
    case KIND_CRLF: out_.OperInt(PRINT_CRLF); break;
    case ON_CLICK:
      // The flag goes before its text, because OpPrint reads the actions as pairs in this order.
      out_.OperInt(PRINT_FLAG_CLICK);
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      break;
    case ON_D_CLICK:
      out_.OperInt(PRINT_FLAG_D_CLICK);
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      break;
    case ON_R_CLICK:
      out_.OperInt(PRINT_FLAG_R_CLICK);
      out_.OperToken(&tk.tk_text, ins_Oper_String);
      break;
    case APPLY_FIRST:
    case APPLY_NEXT:
      // Each name gets its own OP_FUNC_APPLY, so a list of names is applied one by one from left
      // to right.
      out_.OperToken(&tk.tk_text, ins_Oper_Identity);
      out_.Ins(OP_FUNC_APPLY);
      break;
    // The end of the chain: a code no switch knows adds nothing to the list.
    default: break;
  }
}

template <typename List>
void RenderCodeWalk<List>::Run(const CLRToken& tk) {
  RunStyle(tk);
}

template <typename List>
void WalkTokens(const CLRParser& parser, const char* text, List& out) {
  // Each walk starts with fresh records, so the second sees the same state as the first at every
  // token.
  RenderCodeWalk<List> walk(text, out);
  for (const CLRToken& tk : parser.GetTokens()) {
    // A token with a negative code has no action attached and is passed over.
    if (tk.tk_code >= 0) walk.Run(tk);
  }
}

}  // namespace

bool CompileRenderScript(CLRParser& parser, RenderLexResult* lex_result, const char* text, int length,
                         RenderInstructionList& out, bool print_tokens) {
  // Reset before parsing, because lexical_error is read right after it and must not come from an
  // earlier script.
  lex_result->Reset();
  bool parsed = parser.Parse(text, length, print_tokens);
  // Either failure rejects the script: the lexical flag counts even when the parser itself reports
  // success. Nothing has been added to `out` at this point.
  if (!parsed || lex_result->lexical_error) {
    std::printf("parse error\n");
    return false;
  }
  EntryCounter counter;
  WalkTokens(parser, text, counter);
  // Has to come between the walks: it needs the counts of the first and must be done before the
  // second appends.
  out.Reserve(counter.entries(), counter.colors(), counter.fonts());
  WalkTokens(parser, text, out);
  return true;
}
