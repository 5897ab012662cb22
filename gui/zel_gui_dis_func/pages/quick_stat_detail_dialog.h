#pragma once
// The condition pop-up of the quick statistics page (dialog 64,
// CDlgPopQuickStatDetail of gui/find_stats) as the page sees it: the page
// makes it through the dialog factory by id and runs it through this
// interface, which the dialog implements.

#include "md/accounting_dto.h"

namespace ui {
class CUiWindow;
}

// The dialog id of the condition pop-up.
constexpr int kDlgQuickStatDetail = 64;

class IQuickStatDetailDialog {
 public:
  virtual ~IQuickStatDetailDialog() = default;
  // Lists `filter` (the condition the page last sent), the page's list type
  // and its chart flag, modally with `parent` as its parent; answers IDOK or
  // IDCANCEL. `filter` must outlive the call.
  virtual int RunQuickStatDetail(const QuickSummaryFilter& filter, int list_type, bool show_chart,
                                 ui::CUiWindow* parent) = 0;
};
