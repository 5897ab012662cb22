#pragma once
// Dialog data exchange: a dialog's DoDataExchange names its member controls
// and values by item id. While the dialog is built it only binds members;
// afterwards UpdateData moves values in (save) or out.

#include <cstddef>
#include <string>

namespace ui {

class CUiDialog;
class CUiWindow;

class CUiDdx {
 public:
  enum class Mode { kBind, kLoad, kSave };  // kLoad: values to controls
  CUiDdx(CUiDialog& dialog, Mode mode) : dialog_(dialog), mode_(mode) {}

  Mode GetMode() const { return mode_; }
  // Makes `member` the control of item `id` (only while the dialog is built).
  void Bind(int id, CUiWindow& member);
  // Moves the item's text to or from `value` (GBK).
  void Text(int id, std::string& value);
  // The same with a fixed array of `cap` bytes (at most cap-1 kept).
  void Text(int id, char* value, size_t cap);
  // The item's text as a whole number; an unreadable text saves 0.
  void Int(int id, int& value);
  // The check state of a check box or radio button.
  void Check(int id, int& value);

 private:
  CUiWindow* Item(int id) const;

  CUiDialog& dialog_;
  Mode mode_;
};

}  // namespace ui
