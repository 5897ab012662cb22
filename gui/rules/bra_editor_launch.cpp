/*
 * Makes the rule editor, runs it and deletes it on return.
 */
#include "gui/rules/bra_editor_launch.h"

#include <memory>

#include "gui/kit/dialog_factory.h"
#include "gui/rules/dlg_mgr_br_automation.h"

int RunRuleEditor(const BRAutomation* rule) {
  std::unique_ptr<CDlgBase> made(NewDialogById(kDlgPopBRAutomation));
  // Also null when the dialog made is no IRuleEditor.
  auto* editor = dynamic_cast<IRuleEditor*>(made.get());
  return editor != nullptr ? editor->RunForRule(rule) : ui::IDCANCEL;
}
