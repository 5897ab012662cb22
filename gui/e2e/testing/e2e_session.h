#pragma once
// One run of the client inside the child process of gui_e2e: the window
// layer's test driver, the checks (reported on standard error as they
// fail, so the parent sees them even though the client ends the process
// itself), the pictures of the steps and helpers over the main frame.

#include <string>
#include <vector>

#include "ui/testing/ui_test_driver.h"

class CDlgBase;
class CMainFrame;

struct TB_BillRecord;

namespace gui_e2e {

// The line the child writes for every failed check; the parent looks for it.
inline constexpr char kFailureMark[] = "gui_e2e check failed";
// The line the child writes when its steps are done, before it closes the
// main window.
inline constexpr char kStepsDoneMark[] = "gui_e2e steps done";

// How a list cell must hold the text looked for.
enum class CellMatch { kPart, kWhole };
// The rows of list `list` of the first 12 columns, up to the first row whose
// first cell is empty, with a cell that holds `text` (kPart) or is `text`
// (kWhole).
int RowsWith(ui::CUiTestDriver& driver, int list, const std::string& text, CellMatch match);
// The first row of list `list` with a cell reading `text` whole; -1 when none.
int FirstRowWith(ui::CUiTestDriver& driver, int list, const std::string& text);
// The texts control `id` of the driver's window paints.
std::vector<std::string> PaintedTextsOf(ui::CUiTestDriver& driver, int id);
// The demo bill the edit steps change (memo kEditMemo), as the bill-record
// table holds it; null when it is gone.
const TB_BillRecord* TheEditedDemoBill();

// Every amount ("1234.50") in a shown row of list `list` that is not
// scrolled away was painted whole (e2e_painted_amounts.cpp); `where` names
// the list in the messages.
void ExpectAmountsWhole(ui::CUiTestDriver& driver, int list, const char* where);
// The texts painted in `column` of the shown rows of list `list`, one per
// row whose cell is not scrolled away; each must be its cell's whole text.
std::vector<std::string> PaintedColumn(ui::CUiTestDriver& driver, int list, int column, const char* where);

// Runs the client once as run `run` ("first", "second", "register",
// "registered" or "nohost", a folder without the module host) with the pictures going to
// `artefacts` and the `extra` arguments after the program's name on its
// command line; answers the process's exit code.
int RunClientChild(const std::string& run, const std::string& artefacts, char* program, int extra_count, char** extra);

class Session {
 public:
  explicit Session(std::string artefacts) : artefacts_(std::move(artefacts)) {}

  ui::CUiTestDriver& driver() { return driver_; }
  // Writes "<name>.png" of `window` into the artefact folder.
  void Snap(const char* name, ui::CUiWindow& window);

  // The main frame; set once the message loop runs.
  CMainFrame* frame = nullptr;

  // Clicks (or double-clicks) the accounting navigation tree's item of
  // (kind, argument) and runs the loop until the page has opened.
  bool ClickNav(int kind, int argument = 0, bool twice = false);
  // Clicks the tab captioned `caption` of the page group shown and runs the
  // loop until its page shows.
  bool ClickPageTab(const char* caption);
  // The page of dialog id `dlg_id` in the client view whose control `id`
  // is shown; null when none.
  CDlgBase* PageWith(int dlg_id, int id);
  // Fills the form of the bill entry page the driver points at as 记支出
  // leaves it: the first account and person, category kCategory, `amount`
  // and `memo`.
  void FillExpense(const char* amount, const char* memo);
  // Opens the bill entry page and writes the rows of its bill list, a line
  // per row with its cells between tabs, into `file` of the working folder;
  // the parent compares the two runs' files.
  void WriteBillList(const char* file);
  // Closes the main window by its close box: the client shuts down and
  // ends the process.
  void CloseMainWindow();

 private:
  ui::CUiTestDriver driver_;
  std::string artefacts_;
};

// On 记支出: three bills recorded, the middle one deleted, 删除 pressed
// again (e2e_delete_bill.cpp).
void DeleteTheMiddleBill(Session& session);

// On 记支出: a demo bill's amount changed and 修改 pressed; 记支出 and
// 记收入 in the tree then start new bills and leave it as stored, and
// chosen again it shows and stores its new amount (e2e_edit_bill.cpp).
void EditABillThroughTheTree(Session& session);
// The changed bill is stored with its new amount and its category.
void ExpectTheEditStored();

// On 记支出 (e2e_store_follow.cpp), each with the changed demo bill chosen:
// a 新增 from its row, then 修改 and 删除, which act on the new bill; the
// bill changed in the quick statistics' drill-down pop-up, then 修改 on
// 记账; its category renamed on the category page and back, then 修改.
void AddThenModify(Session& session);
void EditThroughTheDrillDown(Session& session);
void RenameTheBillsCategory(Session& session);

// On 账户管理 (e2e_master_pages.cpp): a new account added over a chosen
// one, then renamed with 修改 and deleted with 删除; the chosen one stays.
void AddThenModifyAnAccount(Session& session);

// On 记支出: a bill of 2024 added, its time typed over the whole 时间 field
// (e2e_typed_year.cpp); then and in the next run it is stored at that time.
void AddABillOfAnEarlierYear(Session& session);
void ExpectTheTypedYearStored();

// The runs' steps, from the message loop after the start.
void FirstRunSteps(Session& session);
void SecondRunSteps(Session& session);
void RegisterRunSteps(Session& session);
void RegisteredRunSteps(Session& session);
// The start window each run expects and drives.
void ExpectFirstRunStart(Session& session);
void ExpectSecondRunStart(Session& session);
void ExpectRegisterRunStart(Session& session);
void ExpectRegisteredRunStart(Session& session);

}  // namespace gui_e2e
