/*
 * Answers a dialog's form and class name from the id table; FormOf is static, so it can run before
 * the base is constructed.
 */
#include "gui/kit/dlg_blank_page.h"

#include "gui/kit/dlg_ids.h"

CDlgBlankPage::CDlgBlankPage(int dlg_id) : CDlgBase(FormOf(dlg_id), nullptr), dlg_id_(dlg_id) {}

const char* CDlgBlankPage::GetDlgClassName() const {
  const DlgIdEntry* entry = FindDlgId(dlg_id_);
  return entry != nullptr ? entry->class_name : "CDlgBase";
}

int CDlgBlankPage::FormOf(int dlg_id) {
  const DlgIdEntry* entry = FindDlgId(dlg_id);
  return entry != nullptr ? entry->form_id : 0;
}
