#pragma once
// The column header of the report grid: one item per column with its
// caption, width (0 for a hidden column) and alignment format, drawn as
// buttons left to right.

#include <string>
#include <vector>

#include "ui/ui_window.h"

namespace ui {
class CUiFont;
}

// Header item formats.
enum : int { HDF_LEFT = 0, HDF_RIGHT = 1, HDF_CENTER = 2, HDF_STRING = 0x4000 };

struct ReportGridHeaderItem {
  std::string caption;
  int width = 0;
  int format = 0;
};

class CReportGridHeader : public ui::CUiWindow {
 public:
  void InsertItem(size_t index, const ReportGridHeaderItem& item);
  void DeleteItem(size_t index);
  void SetItem(size_t index, const ReportGridHeaderItem& item);
  const std::vector<ReportGridHeaderItem>& Items() const { return items_; }
  void SetFont(ui::CUiFont* font) { font_ = font; }

 protected:
  void OnPaint(ui::CUiDC& dc) override;

 private:
  std::vector<ReportGridHeaderItem> items_;
  ui::CUiFont* font_ = nullptr;
};
