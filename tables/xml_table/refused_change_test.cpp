// A change of a table whose file could not be written answers 15 and is not
// made: it leaves its files byte for byte and its table as it was, so that
// no later save writes it and a retry succeeds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/fault_injection.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "tables/rules/br_template.h"
#include "tables/testing/blocked_folder.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

template <size_t N>
void Name(char (&field)[N], const char* name) {
  std::snprintf(field, N, "%s", name);
}

template <class Record>
Record Named(const char* name) {
  Record record;
  Name(record.name, name);
  return record;
}

// The files of a folder by name, hidden ones (a temporary file left behind)
// included.
using Files = std::map<std::string, std::string>;

Files ReadFolder(const std::string& folder) {
  Files files;
  for (const std::string& name : zel_test::FolderNames(folder)) {
    files[name] = zel_test::ReadTextFile(folder + "/" + name);
  }
  return files;
}

void WriteFolder(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) ASSERT_TRUE(zel_test::WriteTextFile(folder + "/" + name, bytes));
}

// A table opened over the files of a folder, with the change under test and
// a witness: another change, which saves the whole table.
class Subject {
 public:
  virtual ~Subject() = default;
  virtual int Change() = 0;
  virtual int Witness() = 0;
};

template <class Table>
class TableSubject : public Subject {
 public:
  using Step = std::function<int(Table&)>;
  TableSubject(Step change, Step witness) : change_(std::move(change)), witness_(std::move(witness)) {}
  int Change() override { return change_(table_); }
  int Witness() override { return witness_(table_); }
  Table& table() { return table_; }

 private:
  Table table_{TablesRoot(), nullptr};
  Step change_;
  Step witness_;
};

// One change of one table: `make` opens the table over the files of the
// folder given; with `seed` set, the folder is empty and the table is given
// its first records.
struct Case {
  const char* name;
  std::function<std::unique_ptr<Subject>(const std::string& folder, bool seed)> make;
};

// A case whose table `open` opens and `seed` fills (with the real calls).
template <class Table>
Case Over(const char* name, std::function<void(Table&, const std::string&)> open, std::function<void(Table&)> seed,
          typename TableSubject<Table>::Step change, typename TableSubject<Table>::Step witness) {
  return {name, [=](const std::string& folder, bool seeding) {
            auto subject = std::make_unique<TableSubject<Table>>(change, witness);
            open(subject->table(), folder);
            if (seeding) seed(subject->table());
            return std::unique_ptr<Subject>(std::move(subject));
          }};
}

void OpenPersons(CTBAccPerson& table, const std::string& folder) {
  (void)table.Open((folder + "/acc_person.xml").c_str());
}

void SeedPersons(CTBAccPerson& table) {
  for (const char* name : {"a", "b"}) {
    auto person = Named<TB_AccPerson>(name);
    EXPECT_EQ(table.Add(&person), 0);
  }
}

void OpenBillTypes(CTBBillType& table, const std::string& folder) {
  (void)table.Open((folder + "/bill_type.xml").c_str());
}

void SeedBillTypes(CTBBillType& table) {
  for (const char* name : {"a", "b"}) {
    auto category = Named<TB_BillType>(name);
    category.type = BT_TYPE_INCOME;
    EXPECT_EQ(table.Add(&category), 0);
  }
}

void OpenProjects(CTBProject& table, const std::string& folder) { (void)table.Open((folder + "/project.xml").c_str()); }

void SeedProjects(CTBProject& table) {
  for (const char* name : {"a", "b"}) {
    auto project = Named<TB_Project>(name);
    project.bill_book = 1;
    EXPECT_EQ(table.Add(&project), 0);
  }
}

AccTransInfo Move(double money) {
  AccTransInfo request;
  Name(request.acc_from, "cash");
  Name(request.acc_to, "card");
  request.money = money;
  return request;
}

void OpenAccounts(CTBAccountingAccount& table, const std::string& folder) {
  (void)table.Open((folder + "/accounting_account.xml").c_str(), (folder + "/acc_transfer.xml").c_str());
}

void SeedAccounts(CTBAccountingAccount& table) {
  for (const char* name : {"cash", "card"}) {
    auto account = Named<TB_AccountingAccount>(name);
    account.initial_money = account.balance = 10;
    EXPECT_EQ(table.Add(&account), 0);
  }
}

void OpenTemplates(CBRTemplate& table, const std::string& folder) {
  (void)table.Open((folder + "/br_template.xml").c_str());
}

void SeedTemplates(CBRTemplate& table) {
  auto item = Named<TB_BRTemplate>("a");
  item.user = 1;
  EXPECT_EQ(table.Add(&item), 0);
}

void OpenRules(CBRAutomation& table, const std::string& folder) {
  (void)table.Open((folder + "/br_automation.xml").c_str());
}

void SeedRules(CBRAutomation& table) {
  auto rule = Named<TB_BRAutomation>("a");
  EXPECT_EQ(table.Add(1, &rule), 0);
}

template <class Table, class Record>
int AddNamed(Table& table, const char* name) {
  auto record = Named<Record>(name);
  return table.Add(&record);
}

// The stored record `id` of `table` with `change` made to it.
template <class Record, class Table, class Change>
Record Changed(Table& table, int32_t id, Change change) {
  Record record = *table.FindById(id);
  change(&record);
  return record;
}

const Case kCases[] = {
    Over<CTBAccPerson>(
        "person added", OpenPersons, SeedPersons, [](auto& t) { return AddNamed<CTBAccPerson, TB_AccPerson>(t, "c"); },
        [](auto& t) { return AddNamed<CTBAccPerson, TB_AccPerson>(t, "w"); }),
    Over<CTBAccPerson>(
        "person changed", OpenPersons, SeedPersons,
        [](auto& t) { return t.Modify(Changed<TB_AccPerson>(t, 1, [](TB_AccPerson* p) { p->color = 7; })); },
        [](auto& t) { return AddNamed<CTBAccPerson, TB_AccPerson>(t, "w"); }),
    Over<CTBAccPerson>(
        "person deleted", OpenPersons, SeedPersons, [](auto& t) { return t.Delete(1); },
        [](auto& t) { return AddNamed<CTBAccPerson, TB_AccPerson>(t, "w"); }),
    Over<CTBBillType>(
        "category added", OpenBillTypes, SeedBillTypes,
        [](auto& t) {
          auto category = Named<TB_BillType>("c");
          category.type = BT_TYPE_INCOME;
          return t.Add(&category);
        },
        [](auto& t) { return AddNamed<CTBBillType, TB_BillType>(t, "w"); }),
    Over<CTBBillType>(
        "category changed", OpenBillTypes, SeedBillTypes,
        [](auto& t) { return t.Modify(Changed<TB_BillType>(t, 1, [](TB_BillType* c) { c->color = 7; })); },
        [](auto& t) { return AddNamed<CTBBillType, TB_BillType>(t, "w"); }),
    Over<CTBBillType>(
        "category deleted", OpenBillTypes, SeedBillTypes, [](auto& t) { return t.Delete("a"); },
        [](auto& t) { return AddNamed<CTBBillType, TB_BillType>(t, "w"); }),
    Over<CTBBillType>(
        "category moved", OpenBillTypes, SeedBillTypes, [](auto& t) { return t.Shift(1, 1); },
        [](auto& t) { return AddNamed<CTBBillType, TB_BillType>(t, "w"); }),
    Over<CTBProject>(
        "project added", OpenProjects, SeedProjects,
        [](auto& t) {
          auto project = Named<TB_Project>("c");
          project.bill_book = 1;
          return t.Add(&project);
        },
        [](auto& t) { return AddNamed<CTBProject, TB_Project>(t, "w"); }),
    Over<CTBProject>(
        "project changed", OpenProjects, SeedProjects,
        [](auto& t) { return t.Modify(Changed<TB_Project>(t, 1, [](TB_Project* p) { p->color = 7; })); },
        [](auto& t) { return AddNamed<CTBProject, TB_Project>(t, "w"); }),
    Over<CTBProject>(
        "project deleted", OpenProjects, SeedProjects, [](auto& t) { return t.Delete(1, 1); },
        [](auto& t) { return AddNamed<CTBProject, TB_Project>(t, "w"); }),
    Over<CTBProject>(
        "project moved", OpenProjects, SeedProjects, [](auto& t) { return t.Shift(1, 1); },
        [](auto& t) { return AddNamed<CTBProject, TB_Project>(t, "w"); }),
    Over<CTBAccountingAccount>(
        "account added", OpenAccounts, SeedAccounts,
        [](auto& t) { return AddNamed<CTBAccountingAccount, TB_AccountingAccount>(t, "other"); },
        [](auto& t) { return AddNamed<CTBAccountingAccount, TB_AccountingAccount>(t, "w"); }),
    Over<CTBAccountingAccount>(
        "account changed", OpenAccounts, SeedAccounts,
        [](auto& t) { return t.Modify(1, 0, "cash", "", "", 7, 20, "", 1); },
        [](auto& t) { return AddNamed<CTBAccountingAccount, TB_AccountingAccount>(t, "w"); }),
    Over<CTBAccountingAccount>(
        "account deleted", OpenAccounts, SeedAccounts, [](auto& t) { return t.Delete(2); },
        [](auto& t) { return AddNamed<CTBAccountingAccount, TB_AccountingAccount>(t, "w"); }),
    Over<CTBAccountingAccount>(
        "transfer", OpenAccounts, SeedAccounts, [](auto& t) { return t.Transfer(1, Move(2)); },
        [](auto& t) { return AddNamed<CTBAccountingAccount, TB_AccountingAccount>(t, "w"); }),
    Over<CBRTemplate>(
        "template added", OpenTemplates, SeedTemplates,
        [](auto& t) {
          auto item = Named<TB_BRTemplate>("b");
          item.user = 1;
          return t.Add(&item);
        },
        [](auto& t) {
          auto item = Named<TB_BRTemplate>("w");
          item.user = 1;
          return t.Add(&item);
        }),
    Over<CBRTemplate>(
        "template deleted", OpenTemplates, SeedTemplates, [](auto& t) { return t.Delete(1, "a"); },
        [](auto& t) {
          auto item = Named<TB_BRTemplate>("w");
          item.user = 1;
          return t.Add(&item);
        }),
    Over<CBRAutomation>(
        "rule added", OpenRules, SeedRules,
        [](auto& t) {
          auto rule = Named<TB_BRAutomation>("b");
          return t.Add(1, &rule);
        },
        [](auto& t) {
          auto rule = Named<TB_BRAutomation>("w");
          return t.Add(1, &rule);
        }),
    Over<CBRAutomation>(
        "rule changed", OpenRules, SeedRules,
        [](auto& t) {
          TB_BRAutomation rule = *t.FindById(1);
          rule.money = 7;
          return t.Modify(rule);
        },
        [](auto& t) {
          auto rule = Named<TB_BRAutomation>("w");
          return t.Add(1, &rule);
        }),
    Over<CBRAutomation>(
        "rule deleted", OpenRules, SeedRules, [](auto& t) { return t.Delete(1); },
        [](auto& t) {
          auto rule = Named<TB_BRAutomation>("w");
          return t.Add(1, &rule);
        }),
};

// The files of the case's folder once seeded.
Files Seeded(const Case& c) {
  zel_test::TempDir dir;
  c.make(dir.path(), true);
  return ReadFolder(dir.path());
}

// The files after the witness ran on the seeded table, with no call failing.
Files Witnessed(const Case& c, const Files& seeded) {
  zel_test::TempDir dir;
  WriteFolder(dir.path(), seeded);
  EXPECT_EQ(c.make(dir.path(), false)->Witness(), 0);
  return ReadFolder(dir.path());
}

// A change whose save failed: its answer is 15 and the files are as they
// were; once space returns, the next save writes no trace of the change
// (it is not in memory), and the change itself goes through.
void ExpectRefusedAndGone(Subject* subject, int answer, const std::string& folder, const Files& seeded,
                          const Files& witnessed) {
  ASSERT_EQ(answer, 15);
  EXPECT_EQ(ReadFolder(folder), seeded);
  ASSERT_EQ(subject->Witness(), 0);
  EXPECT_EQ(ReadFolder(folder), witnessed);
  EXPECT_EQ(subject->Change(), 0);
}

// On a full disk a template or rule save answered 15, yet the refused
// change stayed in memory: the next successful save wrote it, and a retry
// of the same name was refused as taken.
TEST(RefusedTableChange, LeavesTheFilesAndTheTableAsTheyWere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Files seeded = Seeded(c);
    const Files witnessed = Witnessed(c, seeded);
    zel_test::TempDir dir;
    WriteFolder(dir.path(), seeded);
    std::unique_ptr<Subject> subject = c.make(dir.path(), false);
    int answer = -1;
    {
      zel_test::BlockedFolder blocked(dir.path());
      ASSERT_TRUE(blocked.blocked());
      answer = subject->Change();
    }
    ExpectRefusedAndGone(subject.get(), answer, dir.path(), seeded, witnessed);
  }
}

// Each file-layer call of a save failing in turn, the one after the new
// file took the old one's place included: the change is made, files and
// all, or refused with everything as it was.
TEST(RefusedTableChange, EveryFailingCallOfASaveGivesTheOldFilesOrTheNew) {
  for (const Case& c : kCases) {
    const std::string name = c.name;
    if (name != "template added" && name != "transfer") continue;  // the other cases save the same way
    SCOPED_TRACE(name);
    const Files seeded = Seeded(c);
    const Files witnessed = Witnessed(c, seeded);
    int64_t refused = 0;
    for (int64_t call = 1;; ++call) {
      SCOPED_TRACE("failing call " + std::to_string(call));
      zel_test::TempDir dir;
      WriteFolder(dir.path(), seeded);
      std::unique_ptr<Subject> subject = c.make(dir.path(), false);
      int answer = -1;
      bool fired = false;
      {
        zel_test::FaultInjector fault(call, ENOSPC);
        answer = subject->Change();
        fired = fault.fired();
      }
      if (!fired) {
        EXPECT_EQ(answer, 0);
        break;
      }
      if (answer == 0) {
        EXPECT_NE(ReadFolder(dir.path()), seeded);
        continue;
      }
      ++refused;
      ExpectRefusedAndGone(subject.get(), answer, dir.path(), seeded, witnessed);
    }
    EXPECT_GT(refused, 10);
  }
}

}  // namespace
