// The dispatcher's table and its fetch: which types are filled, and that the
// new listener alone is called, once, with the filled item.

#include "gui/data/gui_data_dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "md/accounting_dto.h"
#include "md/accounting_gui.h"
#include "md/gui_src.h"

namespace {

using gui_data_test::CountCall;
using gui_data_test::DispatcherTest;
using gui_data_test::TestList;

// The list type a View_QuickSummary showed its listener on the first call.
int32_t g_seen_list_type = -1;
// Reads the item during the call itself. Looking in the pool after Subscribe returned could not
// tell an item filled before the call from one filled after it.
void SeeListType(GuiDataListener*, const MdClassDef*, void* data) {
  g_seen_list_type = static_cast<View_QuickSummary*>(data)->list_type;
}

// Three checks together pin the table down: its size equals the list's, no lookup gives null, and
// no two types share a function. A handler added to the dispatcher without a row here fails the
// size check.
TEST_F(DispatcherTest, EveryTypeOfTheTableHasAHandlerOfItsOwnAndIsShownOnce) {
  // Handlers that read the logged-in user leave their item alone without one, so the login lets
  // them do their work here.
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  const MdClassDef* const types[] = {MdClassOf<LogContext>(),
                                     MdClassOf<VEC_RoleInfo>(),
                                     MdClassOf<VEC_DataProfile>(),
                                     MdClassOf<VEC_UserInfo>(),
                                     MdClassOf<VEC_AccPerson>(),
                                     MdClassOf<VEC_AccType>(),
                                     MdClassOf<VEC_AccountingAccount>(),
                                     MdClassOf<VEC_BillBook>(),
                                     MdClassOf<VEC_BillType>(),
                                     MdClassOf<VEC_ProjectInfo>(),
                                     MdClassOf<VEC_BillRecord>(),
                                     MdClassOf<VEC_BRTemplate>(),
                                     MdClassOf<VEC_BRAutomation>(),
                                     MdClassOf<VEC_BRAPoint>(),
                                     MdClassOf<ListCtrlInit>(),
                                     MdClassOf<View_MgrBillRecord>(),
                                     MdClassOf<View_MgrAccountingAccount>(),
                                     MdClassOf<View_MgrAccPerson>(),
                                     MdClassOf<View_MgrBillType>(),
                                     MdClassOf<View_MgrProject>(),
                                     MdClassOf<View_QuickSummary>(),
                                     MdClassOf<View_PopBRAutomation>(),
                                     MdClassOf<View_ComplexFind>(),
                                     MdClassOf<FindInfo>(),
                                     MdClassOf<ActiveInfo>(),
                                     MdClassOf<NetSnapShotInfo>(),
                                     MdClassOf<SSUpdate>(),
                                     MdClassOf<SimpleReport>(),
                                     MdClassOf<ComplexReport>(),
                                     MdClassOf<SnapShotInfo>(),
                                     MdClassOf<ExportInfo>(),
                                     MdClassOf<ImportInfo>(),
                                     MdClassOf<VEC_DaySummaryBase>(),
                                     MdClassOf<VEC_MonthSummaryBase>(),
                                     MdClassOf<VEC_QuarterSummaryBase>(),
                                     MdClassOf<VEC_HalfYearSummaryBase>(),
                                     MdClassOf<VEC_YearSummaryBase>(),
                                     MdClassOf<VEC_PanelGroup>(),
                                     MdClassOf<ComboBillType>(),
                                     MdClassOf<FmtRsSingleAcc>(),
                                     MdClassOf<FmtRsSinglePerson>(),
                                     MdClassOf<FmtRsSingleBillType>(),
                                     MdClassOf<FmtRsSingleProject>(),
                                     MdClassOf<FmtRsFunctionNav>()};
  EXPECT_EQ(data_->dispatcher.HandlerCount(), std::size(types));
  std::set<GuiDataFetchFn> handlers;
  for (const MdClassDef* type : types) {
    SCOPED_TRACE(type->name);
    // A set keeps one copy of each address, so two types sharing a handler would leave 43 entries
    // for the 44 types, and a missing handler would go in as a null entry.
    handlers.insert(data_->dispatcher.HandlerOf(type));
    TestList list(1);  // read as a bill list by the list items
    // The 1 is the fetch flag. The fetch runs inside Subscribe, so the count can be checked as
    // soon as it returns. The name "item" serves every type because the pool looks items up by
    // type and name together.
    pool().Subscribe(list.owner(), &CountCall, type, "item", 1, 0);
    EXPECT_EQ(list.calls, 1);
    // The listener must be handed the pool's own item, not a copy.
    EXPECT_EQ(list.last_data, pool().GetData(type, "item"));
    // The list ends with this pass while the pool lives on, so its owner address must not stay
    // subscribed.
    pool().UnsubscribeAll(list.owner());
  }
  EXPECT_EQ(handlers.count(nullptr), 0u);
  EXPECT_EQ(handlers.size(), std::size(types));  // each row a function of its own
}

// Two listeners share one item, the first subscribed without the fetch flag and the second with
// it, which separates creating the item from filling it.
TEST_F(DispatcherTest, TheFirstCallShowsTheFilledItemAndOnlyAFetchFillsIt) {
  TestList idle;
  pool().Subscribe(idle.owner(), &CountCall, MdClassOf<View_QuickSummary>(), "View_QuickSummary", 0, 0);
  const auto* view =
      static_cast<View_QuickSummary*>(pool().GetData(MdClassOf<View_QuickSummary>(), "View_QuickSummary"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->list_type, 0);  // without the fetch flag the dispatcher is not asked
  EXPECT_EQ(idle.calls, 0);

  TestList fetching;
  pool().Subscribe(fetching.owner(), &SeeListType, MdClassOf<View_QuickSummary>(), "View_QuickSummary", 1, 0);
  // Of the possible values, -1 would mean no call, 0 a call made before the fill, and 8 is what
  // the handler writes.
  EXPECT_EQ(g_seen_list_type, 8);
  EXPECT_EQ(idle.calls, 0);  // only the new listener is called
}

// No user is logged in here, so the person handler runs but leaves the item as it is. The listener
// is still called once, because having a handler decides that, not whether it wrote anything.
TEST_F(DispatcherTest, AnUnfilledTypeDeliversTheItemAsItWas) {
  TestList writer;
  // The item does not exist until somebody subscribes to it; the same lookup succeeds after the
  // next Subscribe.
  auto* persons = static_cast<VEC_AccPerson*>(pool().GetData(MdClassOf<VEC_AccPerson>(), "VEC_AccPerson"));
  EXPECT_EQ(persons, nullptr);
  pool().Subscribe(writer.owner(), &CountCall, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 0, 0);
  persons = static_cast<VEC_AccPerson*>(pool().GetData(MdClassOf<VEC_AccPerson>(), "VEC_AccPerson"));
  ASSERT_NE(persons, nullptr);
  // Two records, the second one named, are content that a reset or a refill would visibly destroy.
  persons->vec_acc_person.resize(2);
  zel_test::SetText(persons->vec_acc_person[1].name, "李四");

  TestList reader;
  // The same address shows that the second subscriber joined the existing item instead of getting
  // a new one.
  EXPECT_EQ(Fetch<VEC_AccPerson>(&reader, "VEC_AccPerson"), persons);
  EXPECT_EQ(reader.calls, 1);
  ASSERT_EQ(persons->vec_acc_person.size(), 2u);
  EXPECT_STREQ(persons->vec_acc_person[1].name, "李四");
}

// Unlike a handler that fills nothing, a missing handler also means no notification, even with the
// fetch flag set.
TEST_F(DispatcherTest, ATypeWithoutAnEntryCallsNothing) {
  for (const MdClassDef* type : {MdClassOf<View_OneKeySync>(), MdClassOf<CompanyInfo>()}) {
    SCOPED_TRACE(type->name);
    TestList list;
    pool().Subscribe(list.owner(), &CountCall, type, "item", 1, 0);
    EXPECT_EQ(list.calls, 0);
  }
}

}  // namespace
