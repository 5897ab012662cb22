#pragma once
// A record page with the buttons 增加, 修改 and 删除 (master_page::kBtnAdd,
// kBtnModify, kBtnDelete): their clicks go to OnAdd, OnModify and OnDelete;
// every other command goes on to the dialog. A page with commands of its
// own takes them first and hands the rest to this class's OnCommand.

#include "gui/kit/dlg_base.h"

class CEditButtonsPage : public CDlgBase {
 public:
  using CDlgBase::CDlgBase;

 protected:
  bool OnCommand(int id, int code) override;

  virtual void OnAdd() = 0;
  virtual void OnModify() = 0;
  virtual void OnDelete() = 0;

  // True for the ids of the three buttons.
  static bool IsEditButton(int id);
};
