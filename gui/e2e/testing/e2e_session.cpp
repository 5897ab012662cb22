/*
 * Runs the client once in this process under the window layer's test driver and prints every
 * failed check as it happens. RunClientChild prepares the environment, registers the start window
 * the run expects, and hands RunZelClient a callback that fills in the frame, runs the steps and
 * closes the main window. The Session helpers share the driver's current target: ClickNav and
 * ClickPageTab leave it on the main frame after clicking, and PageWith moves it to a page, so a
 * page's controls are addressed after PageWith. The frame is null until the callback runs, so the
 * helpers that use it belong in the steps.
 */
#include "gui/e2e/testing/e2e_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/buttons/skin_tab_ctrl.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_bar_nav.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/zel_client_app.h"
#include "gui/shell/zel_client_run.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "md/accounting_gui.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tools/testing/test_support.h"
#include "ui/lists/ui_list_view.h"

namespace gui_e2e {

namespace {

constexpr int kNavTree = 1069;

// Writes every failed check at once: the client ends the process with
// _Exit, so nothing may wait for the end.
class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::fprintf(stderr, "%s: %s:%d: %s\n", kFailureMark, result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.message());
    std::fflush(stderr);
  }
};

}  // namespace

// Counts rows, not cells: the break leaves a row at its first match. With "8.50", a cell "18.50"
// counts for kPart but not for kWhole.
int RowsWith(ui::CUiTestDriver& driver, int list, const std::string& text, CellMatch match) {
  constexpr int kColumns = 12;
  int count = 0;
  for (int row = 0; !driver.ListCell(list, row, 0).empty(); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string cell = driver.ListCell(list, row, column);
      if (match == CellMatch::kWhole ? cell == text : cell.find(text) != std::string::npos) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// Bounded by the view's own row and column counts, so unlike in RowsWith a row with an empty first
// cell does not end the search. A control that is missing or not a list view also gives -1.
int FirstRowWith(ui::CUiTestDriver& driver, int list, const std::string& text) {
  const auto* view = dynamic_cast<ui::CUiListView*>(driver.Find(list));
  for (int row = 0; view != nullptr && row < view->GetItemCount(); ++row) {
    for (int column = 0; column < view->GetColumnCount(); ++column)
      if (driver.ListCell(list, row, column) == text) return row;
  }
  return -1;
}

std::vector<std::string> PaintedTextsOf(ui::CUiTestDriver& driver, int id) {
  std::vector<std::string> texts;
  ui::CUiWindow* control = driver.Find(id);
  if (control == nullptr) return texts;
  for (const auto& painted : ui::CUiTestDriver::PaintedTexts(*control)) texts.push_back(painted.text);
  return texts;
}

const TB_BillRecord* TheEditedDemoBill() {
  std::vector<TB_BillRecord> bills;
  g_curUser->get_ptr_bill_record()->GetAll(&bills);
  for (const TB_BillRecord& bill : bills) {
    // The vector dies with this function, so the id found in it is looked up again and the table's
    // pointer is returned instead of one into the vector.
    if (std::string(bill.comment) == kEditMemo) return g_curUser->get_ptr_bill_record()->FindById(bill.id);
  }
  return nullptr;
}

void Session::Snap(const char* name, ui::CUiWindow& window) {
  const std::string path = artefacts_ + "/" + name + ".png";
  EXPECT_TRUE(ui::CUiTestDriver::SavePng(ui::CUiTestDriver::Grab(window), path)) << path;
}

bool Session::ClickNav(int kind, int argument, bool twice) {
  auto* bar = dynamic_cast<CDlgBarNav*>(frame->GetNavBar().GetPanel());
  if (bar == nullptr || bar->accounting() == nullptr) return false;
  const TreeItemKey* key = g_NavAccountingTreeKeys->FindItem(kind, argument);
  if (key == nullptr) {
    ADD_FAILURE() << "no navigation item " << kind << " " << argument;
    return false;
  }
  driver_.SetTarget(bar->accounting());
  // The tree is looked up under the accounting panel, hence the switch of target above; the frame
  // is made the target again even when the click fails.
  const bool clicked = twice ? driver_.DoubleClickTreeItem(kNavTree, key->item)
                             : driver_.ClickTreeItem(kNavTree, key->item, ui::TVHT_ONITEMLABEL);
  driver_.SetTarget(frame);
  return clicked && driver_.Flush();
}

// Looks only at the group whose name equals the pool's hot_pane, and takes the caption's position
// in vec_tab as the index of the tab to click.
bool Session::ClickPageTab(const char* caption) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  const auto* groups =
      pool != nullptr ? static_cast<const VEC_PanelGroup*>(pool->GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"))
                      : nullptr;
  // The conditional yields a temporary vector, a copy of the groups or an empty one, which lives
  // as long as the loop; without groups the body never runs and the failure below is reported.
  for (const PanelGroup& group : groups != nullptr ? groups->vec_pane_group : std::vector<PanelGroup>{}) {
    if (std::string(group.name) != groups->hot_pane || group.tab_ctrl == nullptr) continue;
    for (size_t i = 0; i < group.vec_tab.size(); ++i) {
      if (std::string(group.vec_tab[i].caption) != caption) continue;
      driver_.SetTarget(&frame->GetView());
      const bool clicked = driver_.ClickTab(group.tab_ctrl->GetDlgCtrlID(), static_cast<int>(i));
      driver_.SetTarget(frame);
      return clicked && driver_.Flush();
    }
  }
  ADD_FAILURE() << "no page tab " << caption;
  return false;
}

// The control's direct parent must be the page itself. On success the driver stays pointed at the
// page, ready for its controls; on failure it stays on the client view.
CDlgBase* Session::PageWith(int dlg_id, int id) {
  driver_.SetTarget(&frame->GetView());
  ui::CUiWindow* control = driver_.FindShown(id);
  auto* page = control != nullptr ? dynamic_cast<CDlgBase*>(control->GetParent()) : nullptr;
  if (page == nullptr || page->GetDlgId() != dlg_id) {
    ADD_FAILURE() << "no page " << dlg_id << " showing control " << id;
    return nullptr;
  }
  driver_.SetTarget(page);
  return page;
}

void Session::FillExpense(const char* amount, const char* memo) {
  constexpr int kComboPerson = 1033, kComboAccount = 1034, kComboBillType = 1035, kEditMoney = 1038;
  constexpr int kEditComment = 1005;
  EXPECT_TRUE(driver_.ChooseItem(kComboAccount, 0));
  EXPECT_TRUE(driver_.ChooseItem(kComboPerson, 0));
  driver_.Find(kComboBillType)->SetWindowText(kCategory);
  driver_.Find(kEditMoney)->SetWindowText(amount);
  driver_.Find(kEditComment)->SetWindowText(memo);
}

// A failed ASSERT returns before anything is written. Every cell, the last included, is followed
// by a tab, and the first row with an empty first cell ends the list.
void Session::WriteBillList(const char* file) {
  constexpr int kEditMoney = 1038, kBillList = 1041, kColumns = 8;
  ASSERT_TRUE(ClickNav(kNavExpense));
  ASSERT_NE(PageWith(1, kEditMoney), nullptr);
  std::string text;
  for (int row = 0; !driver_.ListCell(kBillList, row, 0).empty(); ++row) {
    for (int column = 0; column < kColumns; ++column) text += driver_.ListCell(kBillList, row, column) + "\t";
    text += "\n";
  }
  EXPECT_TRUE(zel_test::WriteTextFile(file, text)) << file;
}

// The mark says that the steps returned, not that they passed: a step function left early by a
// failed ASSERT still gets here.
void Session::CloseMainWindow() {
  std::fprintf(stderr, "%s\n", kStepsDoneMark);
  std::fflush(stderr);
  frame->PostClose();
}

int RunClientChild(const std::string& run, const std::string& artefacts, char* program, int extra_count, char** extra) {
  // The program reads its own fonts.conf, as the client does.
  unsetenv("FONTCONFIG_FILE");
  // The single-instance locks (the per-user and the machine-wide one) in
  // this run's program folder: runs side by side do not meet.
  const std::string here = std::filesystem::current_path().string();
  setenv("XDG_RUNTIME_DIR", here.c_str(), 1);
  setenv("ZEL_INSTANCE_LOCK_DIR", here.c_str(), 1);
  // The listener list takes ownership of the printer.
  testing::UnitTest::GetInstance()->listeners().Append(new FailurePrinter);
  Session session(artefacts);
  std::vector<char*> args = {program};
  args.insert(args.end(), extra, extra + extra_count);
  args.push_back(nullptr);
  // The closing null is not counted: the program and two extra arguments make four entries and an
  // argc of 3.
  int argc = static_cast<int>(args.size()) - 1;
  if (run == "nohost") {
    // The client stops before its main window, saying why in a box.
    session.driver().ExpectMessageBox("faile to load '", ui::IDOK);
    const int code = RunZelClient(argc, args.data());
    EXPECT_EQ(session.driver().BoxTexts().size(), 1u);
    return code;
  }
  // The second run is the default, so a run name not matched below is treated as "second".
  void (*steps)(Session&) = &SecondRunSteps;
  if (run == "first") {
    ExpectFirstRunStart(session);
    steps = &FirstRunSteps;
  } else if (run == "register") {
    ExpectRegisterRunStart(session);
    steps = &RegisterRunSteps;
  } else if (run == "registered") {
    ExpectRegisteredRunStart(session);
    steps = &RegisteredRunSteps;
  } else {
    ExpectSecondRunStart(session);
  }
  // The start expectations are registered before this call because the start windows come up
  // before the callback runs. The callback holds the session by reference, so the session must
  // outlive the client's run.
  return RunZelClient(argc, args.data(), [&session, steps](CZel_clientApp& client) {
    session.frame = client.GetMainFrame();
    session.driver().SetTarget(session.frame);
    session.driver().Flush();
    steps(session);
    session.CloseMainWindow();
  });
}

}  // namespace gui_e2e
