// The whole catalogue of the client's dialog classes: every dialog id the
// client knows makes its own class through the factory, on its own form.
// The id table itself is checked row by row in the kit's tests.

#include <gtest/gtest.h>

#include <memory>

#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_ids.h"
#include "gui/shell/client_globals.h"
#include "ui/controls/ui_date_time.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_window.h"

namespace {

constexpr int kAboutForm = 100;

TEST(DialogCatalogue, EveryIdMakesItsClassOnItsCataloguedForm) {
  ASSERT_TRUE(ClientGlobals::Init());
  EXPECT_EQ(kDlgIds.size(), 58u);
  ui::CUiWindow parent;
  ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 1000, 700}, 0));
  for (const DlgIdEntry& entry : kDlgIds) {
    SCOPED_TRACE(entry.class_name);
    if (!IsDialogRegistered(entry.dlg_id)) {
      ADD_FAILURE() << "no class registered for " << entry.dlg_id;
      continue;
    }
    // Looked up before any window is made: a class's own Add... call
    // catalogued it, not the factory's empty stand-in form.
    EXPECT_NE(ui::UiFormCatalog::Find(entry.form_id), nullptr);
    std::unique_ptr<CDlgBase> dialog(CreateDialogById(entry.dlg_id, &parent));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgId(), entry.dlg_id);
    EXPECT_STREQ(dialog->GetDlgClassName(), entry.class_name);
    EXPECT_EQ(dialog->GetFormId(), entry.form_id);
    // A date field shows its whole date at its form's size, once a page has
    // laid itself out (one whose form is too narrow for a date scrolls).
    dialog->RelayoutControls();
    for (const ui::UiFormItem& item : ui::UiFormCatalog::Find(entry.form_id)->items) {
      auto* picker = dynamic_cast<ui::CUiDateTime*>(dialog->GetDlgItem(item.id));
      if (picker != nullptr) {
        EXPECT_GE(picker->GetWindowRect().Width(), picker->GetWholeWidth()) << item.id;
      }
    }
    // Freed with its window, never through DestroyWindow: the tip frees
    // itself when its window is destroyed.
  }
  EXPECT_NE(ui::UiFormCatalog::Find(kAboutForm), nullptr);
}

}  // namespace
