#pragma once
// The field selector (dialog 30, CDlgPopFieldSel of gui/bills) as the
// bill-list commands see it: they make it through the dialog factory by id
// and run it through this interface, which the dialog implements.

#include <string>
#include <vector>

namespace ui {
class CUiWindow;
}

// The dialog id of the field selector.
constexpr int kDlgFieldSel = 30;

// The caption lists the caller hands to the field selector.
struct FieldSelLists {
  std::vector<std::string> all;     // every column caption, in display order
  std::vector<std::string> shown;   // the captions of the shown columns
  std::vector<std::string> chosen;  // on OK: the ticked captions are appended, top down
};

class IFieldSelDialog {
 public:
  virtual ~IFieldSelDialog() = default;
  // Runs the selector modally over `lists` with `parent` as its parent;
  // answers IDOK after 完成 (`chosen` filled) or IDCANCEL (`chosen`
  // untouched). `lists` must outlive the call.
  virtual int RunFieldSel(FieldSelLists* lists, ui::CUiWindow* parent) = 0;
};
