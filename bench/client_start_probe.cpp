// The client as its program runs it, watched from inside for
// client_start_bench, run in a copy of the program folder:
//   client_start_probe make <bills> <names file>
//       makes set "S" (user "admin", password "pw") through the system
//       object with <bills> bills, one every ten minutes up to now, written
//       as the login's replay writes the bill file; the names of the ids
//       the bills use go to <names file>, a line "<kind> <id> <name>"
//       each in UTF-8 (kind a account, p person, j project, c category).
//   client_start_probe start
//       runs the client until its main window and its login window have
//       painted.
//   client_start_probe login
//       runs the client, logs in once the login window has painted, opens
//       the bill entry page as the navigation tree does and runs until its
//       bill list has painted its rows.
// Each moment goes to standard output as "<what> <ns>", nanoseconds of
// CLOCK_MONOTONIC, which the parent compares with the moment it started
// the process. A moment is taken once the paint that marks it has ended.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_replace.h"
#include "bench/start_moments.h"
#include "bench/ten_minute_bill.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dlg_base.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/client_globals.h"
#include "gui/shell/zel_client_run.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/layout/ui_frame.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace {

constexpr int kLoginForm = 132, kLoginSet = 1045, kLoginUser = 1000, kLoginPassword = 1001, kLoginButton = 1013;
constexpr int kEntryPage = 1, kBillList = 1041;

void Moment(const char* what) { zel_bench::ReportMoment(what); }
[[noreturn]] void Fail(const char* what) { zel_bench::EndRun("client_start_probe", what); }

// Make: the set, its bills and the names file.
int MakeSet(int argc, char** argv, int bills, const char* names_file) {
  if (!ClientGlobals::Init()) return 1;
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kProgram);  // the drawing start needs it
  if (!g_system->Start()) Fail("start");
  CZELFinace* finace = g_system->get_zel_finace();
  if (finace->create_finace("S", "admin", "pw", "张三") != 0) Fail("set");
  auto* user = static_cast<CZELUser*>(finace->get_zel_user());
  if (user->login(nullptr, "admin", "pw") != 0 || user->open_bill_book("日常账本") != 0) Fail("login");
  const int32_t income = user->get_ptr_bill_type()->GetIdByName("工资");
  const int32_t expense = user->get_ptr_bill_type()->GetIdByName("餐饮");
  const auto last = static_cast<int32_t>(std::time(nullptr)) - 86400;
  std::vector<TB_BillRecord> rows;
  rows.reserve(static_cast<size_t>(bills));
  for (int32_t id = 1; id <= bills; ++id)
    rows.push_back(zel_bench::TenMinuteBill(id, last - bills * 600, income, expense));
  if (!base::ReplaceFileSafely("./acc_data/S/bill_record.dat", rows.data(), rows.size() * sizeof(TB_BillRecord)))
    Fail("bill file");
  FILE* names = std::fopen(names_file, "w");
  if (names == nullptr) Fail("names file");
  auto name = [&](char kind, int32_t id, const char* text) {
    std::fprintf(names, "%c %d %s\n", kind, id, ui::UiText::ToQt(text).toUtf8().constData());
  };
  name('a', 1, user->get_ptr_accounting_ac()->FindById(1)->name);
  name('p', 1, user->get_ptr_acc_person()->FindById(1)->name);
  name('j', 1, user->get_ptr_project()->FindById(1)->name);
  name('c', income, user->get_ptr_bill_type()->FindById(income)->name);
  name('c', expense, user->get_ptr_bill_type()->FindById(expense)->name);
  std::fclose(names);
  // The accounts' totals follow the bills, as the program's own repair
  // sets them; the next login opens the book again.
  if (bills > 0 && user->fix_acc_balance() != 0) Fail("balances");
  if (user->close_bill_book() != 0 || user->log_out() != 0) Fail("log out");
  // The system's configuration lists the new set for the login window.
  if (!g_system->save_cfg()) Fail("configuration");
  return 0;
}

// Session: one login of set "S" recording `adds` bills and changing
// `changes` of those it stored before, then logged out: the session's
// journal waits for the next login.
int RecordSession(int argc, char** argv, int adds, int changes) {
  if (!ClientGlobals::Init()) return 1;
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kProgram);
  if (!g_system->Start()) Fail("start");
  CZELFinace* finace = g_system->get_zel_finace();
  if (finace->open_finace("S") != 0) Fail("set");
  auto* user = static_cast<CZELUser*>(finace->get_zel_user());
  if (user->login(nullptr, "admin", "pw") != 0 || user->open_bill_book("日常账本") != 0) Fail("login");
  // An expense on the set's first person, account and project.
  auto expense = [user](double money, int32_t t_time) {
    BillRecord bill{};
    std::snprintf(bill.person, sizeof(bill.person), "%s", user->get_ptr_acc_person()->FindById(1)->name);
    std::snprintf(bill.accounting_account, sizeof(bill.accounting_account), "%s",
                  user->get_ptr_accounting_ac()->FindById(1)->name);
    std::snprintf(bill.project, sizeof(bill.project), "%s", user->get_ptr_project()->FindById(1)->name);
    std::snprintf(bill.bill_type, sizeof(bill.bill_type), "%s", "餐饮");
    bill.money = money;
    bill.t_time = t_time;
    return bill;
  };
  std::vector<TB_BillRecord> stored;
  user->get_ptr_bill_record()->GetAll(&stored);
  for (int i = 0; i < changes && !stored.empty(); ++i) {
    const TB_BillRecord& row = stored[static_cast<size_t>(i) * stored.size() / static_cast<size_t>(changes)];
    BillRecord bill = expense(-2.0 - i % 50, row.t_time);
    bill.id = row.id;
    if (user->update_bill_record(&bill) != 0) Fail("change");
  }
  for (int i = 0; i < adds; ++i) {
    BillRecord bill = expense(-1.0 - i % 50, static_cast<int32_t>(std::time(nullptr)));
    if (user->add_bill_record(&bill) != 0) Fail("add");
  }
  if (user->close_bill_book() != 0 || user->log_out() != 0) Fail("log out");
  return 0;
}

// Takes a moment once the first paint of a window it watches has ended:
// the main frame, the login window, the entry page's bill list with rows.
// In a login run, logs in after the login window's moment, as a user's
// click comes.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(bool login) : login_(login) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    QWidget* window = widget->window();
    ui::CUiFrame* frame = GetClientMainFrame();
    if (!frame_done_ && frame != nullptr && window == frame->Impl()->widget) {
      frame_done_ = true;
      QTimer::singleShot(0, [this] {
        Moment("main_window");
        frame_taken_ = true;
        MaybeEnd();
      });
    } else if (ui::CUiDialog* dialog = LoginWindow(window); !login_done_ && dialog != nullptr) {
      login_done_ = true;
      QTimer::singleShot(0, [this, dialog] {
        Moment("login_window");
        login_taken_ = true;
        MaybeEnd();
        if (login_) QTimer::singleShot(0, [dialog] { LogIn(*dialog); });
      });
    } else if (login_ && !list_done_ && IsEntryListWithRows(widget)) {
      list_done_ = true;
      QTimer::singleShot(0, [] {
        Moment("entry_list");
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  static ui::CUiDialog* LoginWindow(QWidget* window) {
    auto* dialog = dynamic_cast<ui::CUiDialog*>(ui::UiWindowImpl::FromWidget(window));
    return dialog != nullptr && dialog->GetFormId() == kLoginForm ? dialog : nullptr;
  }
  static void LogIn(ui::CUiDialog& dialog) {
    dialog.GetDlgItem(kLoginSet)->SetWindowText("S");
    dialog.GetDlgItem(kLoginUser)->SetWindowText("admin");
    dialog.GetDlgItem(kLoginPassword)->SetWindowText("pw");
    Moment("login_click");
    dialog.GetDlgItem(kLoginButton)->NotifyParent(ui::BN_CLICKED);
  }
  static bool IsEntryListWithRows(QWidget* widget) {
    auto* list = dynamic_cast<CDataListCtrl*>(ui::UiWindowImpl::FromWidget(widget));
    if (list == nullptr || list->GetDlgCtrlID() != kBillList || list->GetItemCount() == 0) return false;
    auto* page = dynamic_cast<CDlgBase*>(list->GetParent());
    return page != nullptr && page->GetDlgId() == kEntryPage;
  }
  void MaybeEnd() {
    if (frame_taken_ && login_taken_ && !login_) std::_Exit(0);
  }

  bool login_;
  // A paint seen (its moment queued), a moment taken.
  bool frame_done_ = false;
  bool login_done_ = false;
  bool list_done_ = false;
  bool frame_taken_ = false;
  bool login_taken_ = false;
};

// Runs the client's modal windows as the toolkit does, with the watch on
// the application from the first one on; any other window or message box
// ends the run as failed.
class ProbeHook : public ui::IUiModalHook {
 public:
  explicit ProbeHook(bool login) : watch_(login) {}
  int MessageBox(ui::CUiWindow*, const char* text, const char*, uint32_t) override {
    std::fprintf(stderr, "client_start_probe: message box: %s\n", text != nullptr ? text : "");
    std::_Exit(3);
  }
  int RunModal(ui::CUiDialog& dialog) override {
    if (dialog.GetFormId() != kLoginForm) {
      std::fprintf(stderr, "client_start_probe: window %d in place of the login window\n", dialog.GetFormId());
      std::_Exit(2);
    }
    if (!installed_) {
      QCoreApplication::instance()->installEventFilter(&watch_);
      installed_ = true;
    }
    return dialog.RunModalLoop({});
  }
  bool ChooseColor(ui::CUiWindow*, ui::COLORREF*) override { return false; }
  bool ReadScreenPixel(int, int, ui::COLORREF*) override { return false; }

 private:
  bool installed_ = false;
  PaintWatch watch_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) {
    int one = 1;
    char* args[] = {argv[0], nullptr};
    return MakeSet(one, args, std::atoi(argv[2]), argv[3]);
  }
  if (argc == 4 && std::strcmp(argv[1], "session") == 0) {
    int one = 1;
    char* args[] = {argv[0], nullptr};
    return RecordSession(one, args, std::atoi(argv[2]), std::atoi(argv[3]));
  }
  if (argc != 2 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "login") != 0)) {
    std::fprintf(stderr,
                 "usage: client_start_probe make <bills> <names file> | session <adds> <changes> | start | login\n");
    return 2;
  }
  const bool login = std::strcmp(argv[1], "login") == 0;
  static ProbeHook hook(login);
  ui::UiSetModalHook(&hook);
  int one = 1;
  char* args[] = {argv[0], nullptr};
  // A run that never reaches its last moment ends as failed.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::minutes(2));
    Fail("no last moment within two minutes");
  }).detach();
  return RunZelClient(one, args, [login](CZel_clientApp&) {
    if (login) PostNavAction(kNavExpense, 0);
  });
}
