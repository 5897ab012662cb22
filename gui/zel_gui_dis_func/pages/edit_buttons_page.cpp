/*
 * Routes clicks on the three edit buttons to the derived page's handlers and reports them handled;
 * other ids, and notifications other than a click, fall through to CDlgBase.
 */
#include "gui/zel_gui_dis_func/pages/edit_buttons_page.h"

#include "gui/zel_gui_dis_func/pages/master_page_parts.h"

bool CEditButtonsPage::IsEditButton(int id) {
  return id == master_page::kBtnAdd || id == master_page::kBtnModify || id == master_page::kBtnDelete;
}

bool CEditButtonsPage::OnCommand(int id, int code) {
  if (code != ui::BN_CLICKED) return CDlgBase::OnCommand(id, code);
  switch (id) {
    case master_page::kBtnAdd: OnAdd(); return true;
    case master_page::kBtnModify: OnModify(); return true;
    case master_page::kBtnDelete: OnDelete(); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}
