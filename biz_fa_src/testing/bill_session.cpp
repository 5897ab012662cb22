// One session of a person recording bills, for the model test of the bills:
//   bill_session <set> <die at> <script>
//     in the current folder (a program folder the test made, holding set
//     <set> with user "admin", password "pw") logs in, opens "日常账本",
//     runs the changes of the file <script>, logs out and closes the set.
//     With <die at> N above 0 the process ends at once, exit code 9,
//     nothing flushed or closed, as if it were killed there: at the Nth file
//     call of its main thread from the start of the login on; for "N@<file>"
//     at its Nth write, sync or cut of a file whose path holds <file> from
//     the start of the login on; for "changes:N" at its Nth file call from
//     the first change on (the log-out included).
//
// The script holds one change a line:
//   add <amount>            a bill of <amount> on the default person,
//                           account, project and category of its kind
//   change <bill> <amount>  the bill's amount (and category kind) changed
//   delete <bill>
// where <bill> is an id, or "@<n>": the bill the script's change number n
// (from 0) added.
//
// Standard output, a line each, flushed at once (what is printed is what
// the process got to say before it ended):
//   box <type> <text>       each message box, answered with its default
//                           button (text with "\" and line ends escaped)
//   login <result> <calls>  the login's result and the file calls it made
//   bill <id> <amount>      after a login answering 0, each bill of the book
//   totals <income> <expense>  and the cash account's stored totals
//   added <n> <id> / changed <n> <id> / deleted <n> <id>
//                           change n acknowledged (its call answered 0)
//   refused <n> <result>    change n refused
//   done <calls>            logged out and closed, having made <calls> file
//                           calls (with "changes:", from the first change on)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/file_call_faults.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "platform/message_box.h"
#include "tables/master/tb_accounting_account.h"

namespace {

using zel_test::FileCallFaults;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int PrintBox(const char* text, const char* /*caption*/, uint32_t type) {
  std::string escaped;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at == '\\') {
      escaped += "\\\\";
    } else if (*at == '\n') {
      escaped += "\\n";
    } else {
      escaped += *at;
    }
  }
  Say("box " + std::to_string(type) + " " + escaped);
  return platform::DefaultAnswer(type);
}

std::string Money(double money) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f", money);
  return text;
}

void PrintBills(CZELUser* user) {
  std::vector<TB_BillRecord> all;
  user->get_ptr_bill_record()->GetAll(&all);
  for (const TB_BillRecord& bill : all) Say("bill " + std::to_string(bill.id) + " " + Money(bill.money));
  const TB_AccountingAccount* cash = user->get_ptr_accounting_ac()->FindById(1);
  const double income = cash != nullptr ? double{cash->total_income} : -1;  // a packed row: read out
  const double expense = cash != nullptr ? double{cash->total_expense} : -1;
  Say("totals " + Money(income) + " " + Money(expense));
}

// The id a script's <bill> names, or 0.
int32_t BillOf(const std::string& text, const std::vector<int32_t>& added_by_change) {
  if (text.empty()) return 0;
  if (text[0] != '@') return std::atoi(text.c_str());
  const size_t change = static_cast<size_t>(std::atoi(text.c_str() + 1));
  return change < added_by_change.size() ? added_by_change[change] : 0;
}

// Runs the script's changes, saying each answer.
void RunScript(CZELUser* user, const std::string& script) {
  std::ifstream lines(script);
  std::string line;
  std::vector<int32_t> added_by_change;
  for (size_t n = 0; std::getline(lines, line); ++n) {
    std::istringstream fields(line);
    std::string verb;
    std::string bill_text;
    double money = 0;
    fields >> verb;
    int32_t result = 0;
    int32_t id = 0;
    if (verb == "add") {
      fields >> money;
      BillRecord bill = zel_test::DefaultBill(money);
      result = user->add_bill_record(&bill);
      id = bill.id;
    } else if (verb == "change") {
      fields >> bill_text >> money;
      BillRecord bill = zel_test::DefaultBill(money);
      bill.id = id = BillOf(bill_text, added_by_change);
      result = user->update_bill_record(&bill);
    } else {
      fields >> bill_text;
      id = BillOf(bill_text, added_by_change);
      result = user->delete_bill_record(id);
    }
    added_by_change.push_back(verb == "add" && result == 0 ? id : 0);
    if (result != 0) {
      Say("refused " + std::to_string(n) + " " + std::to_string(result));
    } else {
      Say((verb == "add"      ? "added "
           : verb == "change" ? "changed "
                              : "deleted ") +
          std::to_string(n) + " " + std::to_string(id));
    }
  }
}

int Run(const char* set, const std::string& die_at, const std::string& script) {
  zel_test::PrepareSystemUnderTest();
  CBizFABase::SetBizFAFrame(new CBizFAFrameImpl(zel_test::TestRoot()));
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  SetZelSystemHooks(hooks);
  platform::SetMessageBoxHook(&PrintBox);
  CZELSystem* system = new CZELSystem(zel_test::TablesRoot());
  system->AddRef();
  if (!system->Start()) return 2;
  CZELFinace* finace = system->get_zel_finace();
  if (finace->open_finace(set) != 0) return 3;
  auto* user = static_cast<CZELUser*>(finace->get_zel_user());
  if (user == nullptr) return 4;
  const std::string kChanges = "changes:";
  const bool in_changes = die_at.rfind(kChanges, 0) == 0;
  const int64_t call = std::atoll(die_at.c_str() + (in_changes ? kChanges.size() : 0));
  const size_t at = die_at.find('@');
  static std::string file_part;
  file_part = at == std::string::npos ? std::string() : die_at.substr(at + 1);
  FileCallFaults::DieAt(in_changes ? 0 : call, file_part.c_str());
  const int32_t login = user->login(nullptr, "admin", "pw");
  Say("login " + std::to_string(login) + " " + std::to_string(FileCallFaults::Calls()));
  if (login != 0) return 5;
  if (user->open_bill_book("日常账本") != 0) return 6;
  PrintBills(user);
  if (in_changes) FileCallFaults::DieAt(call);
  RunScript(user, script);
  if (user->close_bill_book() != 0 || user->log_out() != 0 || finace->close_finace() != 0) return 7;
  Say("done " + std::to_string(FileCallFaults::Calls()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  const int code = Run(argv[1], argv[2], argv[3]);
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
