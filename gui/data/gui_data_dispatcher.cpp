/*
 * Maps each record type to the function that fills its pool item, and runs that function for a new
 * listener. The constructor builds the map; Fetch looks up the type, asks the pool for the item
 * the owner has subscribed, lets the handler write into it and then notifies that one listener.
 * The owner must therefore be subscribed before Fetch is called: when the pool returns no item,
 * nothing is filled or notified.
 */
#include "gui/data/gui_data_dispatcher.h"

#include "gui/data/gui_data_fetch.h"
#include "md/accounting_dto.h"
#include "md/accounting_gui.h"
#include "md/gui_src.h"

namespace {

// The handler of a type whose item the business objects publish
// themselves: the first notification shows what the item holds. Each type
// gets a function of its own, so one can later fill its item without
// touching the others.
template <class Record>
void FetchNone(CGuiDataDispatcher*, void*, const char*, void*, intptr_t) {}

// The type pointer is the key of the lookup, so callers must pass the pointer that MdClassOf gives
// for the record.
struct HandlerRow {
  const MdClassDef* type;
  GuiDataFetchFn handler;
};

// A row that fills nothing still matters: Fetch notifies the listener of such a type, while a type
// without a row gets no call at all.
template <class Record>
HandlerRow None() {
  return {MdClassOf<Record>(), &FetchNone<Record>};
}

// Handlers take the item as void* and cast it themselves, so the compiler cannot check the pair:
// Record must be the type the handler casts to.
template <class Record>
HandlerRow Row(GuiDataFetchFn handler) {
  return {MdClassOf<Record>(), handler};
}

}  // namespace

CGuiDataDispatcher::CGuiDataDispatcher(CGuiDataPool* pool, CZELSystem* system) : pool_(pool), system_(system) {
  const HandlerRow rows[] = {
      None<LogContext>(),
      None<VEC_RoleInfo>(),
      None<VEC_DataProfile>(),
      None<VEC_UserInfo>(),
      Row<VEC_AccPerson>(&FetchAccPersons),
      Row<VEC_AccType>(&FetchAccTypes),
      Row<VEC_AccountingAccount>(&FetchAccountingAccounts),
      None<VEC_BillBook>(),
      None<VEC_BillType>(),
      None<VEC_ProjectInfo>(),
      Row<VEC_BillRecord>(&FetchBillRecords),
      None<VEC_BRTemplate>(),
      Row<VEC_BRAutomation>(&FetchAutomations),
      None<VEC_BRAPoint>(),
      Row<ListCtrlInit>(&FetchListCtrlInit),
      Row<View_MgrBillRecord>(&FetchViewMgrBillRecord),
      Row<View_MgrAccountingAccount>(&FetchViewMgrAccountingAccount),
      Row<View_MgrAccPerson>(&FetchViewMgrAccPerson),
      Row<View_MgrBillType>(&FetchViewMgrBillType),
      Row<View_MgrProject>(&FetchViewMgrProject),
      Row<View_QuickSummary>(&FetchViewQuickSummary),
      Row<View_PopBRAutomation>(&FetchViewPopBRAutomation),
      Row<View_ComplexFind>(&FetchViewComplexFind),
      None<FindInfo>(),
      None<ActiveInfo>(),
      None<NetSnapShotInfo>(),
      None<SSUpdate>(),
      None<SimpleReport>(),
      None<ComplexReport>(),
      None<SnapShotInfo>(),
      None<ExportInfo>(),
      None<ImportInfo>(),
      None<VEC_DaySummaryBase>(),
      None<VEC_MonthSummaryBase>(),
      None<VEC_QuarterSummaryBase>(),
      None<VEC_HalfYearSummaryBase>(),
      None<VEC_YearSummaryBase>(),
      None<VEC_PanelGroup>(),
      Row<ComboBillType>(&FetchComboBillType),
      Row<FmtRsSingleAcc>(&FetchFmtRsSingleAcc),
      Row<FmtRsSinglePerson>(&FetchFmtRsSinglePerson),
      Row<FmtRsSingleBillType>(&FetchFmtRsSingleBillType),
      Row<FmtRsSingleProject>(&FetchFmtRsSingleProject),
      Row<FmtRsFunctionNav>(&FetchFmtRsFunctionNav),
  };
  for (const HandlerRow& row : rows) handlers_.emplace(row.type, row.handler);
}

CGuiDataDispatcher::~CGuiDataDispatcher() { handlers_.clear(); }

// Null means the type has no row, which Fetch takes as nothing to do.
GuiDataFetchFn CGuiDataDispatcher::HandlerOf(const MdClassDef* type) const {
  const auto found = handlers_.find(type);
  return found != handlers_.end() ? found->second : nullptr;
}

// The handler runs before the first notification, so the new listener's
// first call already shows the filled item.
void CGuiDataDispatcher::Fetch(void* owner, const MdClassDef* type, const char* name, intptr_t argument) {
  const GuiDataFetchFn handler = HandlerOf(type);
  if (handler == nullptr || pool_ == nullptr) return;
  // The handler writes straight into the pool's item, so other listeners of the same item see the
  // new values too, though only `owner` is notified below.
  void* data = pool_->GetSubscribedData(owner, type, name);
  if (data == nullptr) return;
  handler(this, owner, name, data, argument);
  // Runs even when the handler returned early, for instance without a logged-in user; the listener
  // then shows the item as it stood.
  pool_->NotifyListener(owner, type, name);
}
