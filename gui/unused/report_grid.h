#pragma once
// A report-style grid: a header on top, rows of cells below, each cell with
// its own text, colours, font, format, borders, an optional picture before
// the text and an optional callback for its mouse events. Rows are selected
// with the mouse (click, Ctrl+click, Shift+click); editor windows bound to
// cells, rows or columns are laid over the hot cell on a chosen event.
//
// A left click becomes RGN_CLICK only after the double-click wait (the
// smaller of the system's double-click time and 200 ms) and only when no
// double click came within it. The hot cell changes only on mouse moves;
// a hot cell without a callback is washed with a random colour, kept until
// another cell becomes hot, so repaints show it too.
// The grid owns its rows, cells and tables; pictures, fonts, editor windows
// and callbacks belong to others.

#include <cstdint>
#include <vector>

#include "gui/unused/report_grid_types.h"
#include "gui/unused/scroll_panel.h"
#include "ui/lists/ui_header_ctrl.h"

struct CGuiResources;
namespace ui {
class CUiPen;
}

class CReportGrid : public CScrollPanel {
 public:
  static constexpr int kHeaderId = 64815;
  static constexpr int kClickWaitMs = 200;

  // `resources` (not owned) gives the default font and the pens.
  CReportGrid(CGuiResources* resources, int header_height, int row_height, ReportGridCellFn callback);

  // Header.
  bool ShowHeader(bool show);
  bool SetHeaderHeight(int height);
  int GetHeaderWindowHeight() const;
  ui::CUiHeaderCtrl& GetHeaderCtrl() { return header_; }
  bool SetFlags(uint32_t flags);
  uint32_t GetFlags() const { return flags_; }

  // Columns. Inserting or deleting one inserts or removes its cell in
  // every row.
  int InsertColumn(int index, const ReportGridColumn& column);
  int AddColumn(int index, const char* name, const char* caption, int width, int align, int extra);
  bool DeleteColumn(int index);
  bool DeleteColumnByName(const char* name);
  ReportGridColumn* FindColumn(const char* name);
  int FindColumnIndex(const char* name) const;
  bool ShowColumn(int index, bool show);
  bool SetColumn(int index, const ReportGridColumn& column);
  bool SetColumnWidth(int index, int width);
  int GetColumnWidth(int index) const;
  bool SetColumnMinWidth(const char* name, int width);
  bool SetColumnMaxWidth(const char* name, int width);
  bool SetColumnWidthPercent(const char* name, int percent);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }

  // Rows. Deleting rows renumbers the selected rows after them.
  void CreateRow(int index);
  bool InsertRow(int index);
  bool DeleteRows(int start, int end);
  bool DeleteRow(int index) { return DeleteRows(index, index + 1); }
  bool DeleteAllRows() { return DeleteRows(0, GetRowCount()); }
  bool SetRowCount(int count);
  bool SetRowHeight(int index, int height);
  int GetRowHeight(int index) const;
  void SetDefaultRowHeight(int height) { row_height_ = height; }
  int GetDefaultRowHeight() const { return row_height_; }
  bool SetRowData(int index, intptr_t data0, intptr_t data1);
  intptr_t GetRowData(int index, int slot) const;
  ReportGridRow* GetRow(int index);
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetCellCount(int row) const;
  bool SetRowKind(int index, int kind);

  // Cells; the forms by name give false for an unknown name.
  bool SetCell(int row, int column, const ReportGridCell& cell);
  bool SetCellText(int row, int column, const char* text);
  bool SetCellText(int row, const char* name, const char* text);
  bool SetCellInt(int row, int column, int value);
  bool SetCellInt(int row, const char* name, int value);
  bool SetCellDouble(int row, int column, double value, int precision);
  bool SetCellDouble(int row, const char* name, double value, int precision);
  bool SetCellTime(int row, int column, int32_t value);
  bool SetCellTime(int row, const char* name, int32_t value);
  bool SetCellImage(int row, int column, const ui::CUiImage* image);
  bool SetCellCallback(int row, const char* name, ReportGridCellFn callback);
  bool SetCellData(int row, int column, intptr_t data0, intptr_t data1);
  ReportGridCell* GetCell(int row, int column);
  const char* GetCellText(int row, int column);
  void SetDefaultCallback(ReportGridCellFn callback) { callback_ = callback; }
  ReportGridCellFn GetDefaultCallback() const { return callback_; }

  // Cell attributes: all cells (and the value for new cells), one row
  // (row >= 0, column -1) or one cell.
  bool SetBkColor(ui::COLORREF color, int row = -1, int column = -1);
  ui::COLORREF GetBkColor() const { return bk_color_; }
  bool SetCellBorders(bool on, int row = -1, int column = -1);
  bool SetFont(const char* face, int size, int row = -1, int column = -1);
  bool SetTextFormat(uint32_t format, int row = -1, int column = -1);
  bool SetTextColor(ui::COLORREF color, int row = -1, int column = -1);
  bool SetTextBkColor(ui::COLORREF color, int row = -1, int column = -1);

  // Editors: false when an equal binding exists.
  bool AttachEditor(const ReportGridEditor& editor);
  const std::vector<ReportGridEditor>& GetEditorTable() const { return editors_; }
  ui::CUiWindow* GetActiveEditor() const { return active_editor_; }

  // Selection, ascending row indices.
  const std::vector<int>& GetSelectedRows() const { return selected_; }
  // (column, row) at a content point; -1 where there is none.
  void HitTest(ui::UiPoint p, int* column, int* row) const;
  int GetHotRow() const { return hot_row_; }
  int GetHotColumn() const { return hot_column_; }
  // True with the wash's colour in *color while the hot cell is washed.
  bool GetHoverFill(ui::COLORREF* color) const;

  void RelayoutColumns(int first);
  void RelayoutRows(int first);

 protected:
  void OnCreate() override;
  void OnSize(int cx, int cy) override;
  void OnPaint(ui::CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, ui::UiPoint p) override;
  void OnRButtonUp(uint32_t flags, ui::UiPoint p) override;
  void OnRButtonDblClk(uint32_t flags, ui::UiPoint p) override;
  void OnTimer(uintptr_t id) override;
  bool OnPreTranslate(const ui::UiMsg& msg) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;

 private:
  struct RowSpan {
    int index, top, height;
  };
  struct ColumnSpan {
    int index, left, width;
  };
  template <typename Fn>
  bool ForCells(int row, int column, Fn fn);
  ReportGridCell NewCell() const;
  void UpdateHeaderItem(int index);
  bool OnHeaderNotify(ui::UiNmHeader& header);
  void DrawRow(ui::CUiDC& dc, int row);
  void DrawCell(ui::CUiDC& dc, int row, int column);
  void RedrawRow(int row);
  void RedrawCell(int row, int column);
  void InvalidateHotCell();
  ui::UiRect ViewRect(const ReportGridCell& cell) const;
  void FireCellEvent(int row, int column, int event);
  void ShowEditors(int event);
  void UpdateSelection(uint32_t flags, ui::UiPoint p);
  void ApplyLimits(ReportGridColumn& column, int client_width) const;

  CGuiResources* resources_;
  ui::CUiFont* font_ = nullptr;
  ui::CUiPen* border_pen_ = nullptr;
  ui::CUiPen* frame_pen_ = nullptr;
  ui::COLORREF bk_color_;
  ui::COLORREF text_color_;
  ui::COLORREF text_bk_color_;
  uint32_t format_;
  int header_height_;
  int row_height_;
  ReportGridCellFn callback_;
  ui::CUiHeaderCtrl header_;
  std::vector<ReportGridRow> rows_;
  std::vector<RowSpan> row_index_;
  std::vector<ColumnSpan> column_index_;
  std::vector<ReportGridColumn> columns_;
  int hot_column_ = -1;
  int hot_row_ = -1;
  bool hover_fill_ = false;  // the hot cell is washed with hover_color_
  ui::COLORREF hover_color_ = 0;
  uint32_t flags_ = 15;
  std::vector<ReportGridEditor> editors_;
  ui::CUiWindow* active_editor_ = nullptr;
  bool double_click_seen_ = false;
  int anchor_ = -1;
  std::vector<int> selected_;
};
