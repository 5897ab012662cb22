/*
 * Remembers the names of published records by id and reports those whose name differs in the next
 * list. Subscribe sets up four lists through Listen; the pool then calls OnList, which hands the
 * list to Take, and Take compares it with names_ before replacing them. RenameInBill serves the
 * receiving end, carrying a reported name into a bill.
 */
#include "gui/bills/renamed_records.h"

#include <utility>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "md/accounting_dto.h"

namespace {

constexpr const char* kPersons = "VEC_AccPerson";
constexpr const char* kAccounts = "VEC_AccountingAccount";
constexpr const char* kProjects = "VEC_ProjectInfo";
constexpr const char* kCategories = "VEC_BillType";

}  // namespace

template <class Items, auto records, BillNameKind kind>
void CRenamedRecords::Take(const Items& items, bool tell) {
  std::map<int32_t, std::string>& names = names_[static_cast<int>(kind)];
  std::map<int32_t, std::string> now;
  // With a repeated id the first record wins, as emplace leaves an existing entry alone.
  for (const auto& record : items.*records) now.emplace(record.id, base::FieldText(record.name));
  // Told after the names are taken: a listener may publish again.
  std::vector<std::pair<std::string, std::string>> renamed;
  if (tell) {
    for (const auto& [id, name] : now) {
      const auto before = names.find(id);
      // An id missing from the previous list is new, not renamed, so it is not reported.
      if (before != names.end() && before->second != name) renamed.emplace_back(before->second, name);
    }
  }
  names = std::move(now);
  for (const auto& [before, after] : renamed) renamed_(kind, before, after);
}

template <class Items, auto records, BillNameKind kind>
void CRenamedRecords::OnList(GuiDataListener* listener, const MdClassDef*, void* data) {
  // A null list leaves the remembered names alone, so the next real list is still compared with
  // them.
  if (data != nullptr)
    static_cast<CRenamedRecords*>(listener->owner)->Take<Items, records, kind>(*static_cast<const Items*>(data), true);
}

template <class Items, auto records, BillNameKind kind>
void CRenamedRecords::Listen(CGuiDataPool& pool, const char* name) {
  pool.Subscribe(this, &CRenamedRecords::OnList<Items, records, kind>, MdClassOf<Items>(), name, 1, 0);
  // A list already in the pool is the starting point: its names are taken without a report.
  if (const auto* items = static_cast<const Items*>(pool.GetData(MdClassOf<Items>(), name)))
    Take<Items, records, kind>(*items, false);
}

void CRenamedRecords::Subscribe(CGuiDataPool& pool) {
  Listen<VEC_AccPerson, &VEC_AccPerson::vec_acc_person, BillNameKind::kPerson>(pool, kPersons);
  Listen<VEC_AccountingAccount, &VEC_AccountingAccount::vec_acc, BillNameKind::kAccount>(pool, kAccounts);
  Listen<VEC_ProjectInfo, &VEC_ProjectInfo::vec_project, BillNameKind::kProject>(pool, kProjects);
  Listen<VEC_BillType, &VEC_BillType::vec_bill_type, BillNameKind::kCategory>(pool, kCategories);
}

void CRenamedRecords::Unsubscribe(CGuiDataPool& pool) { pool.UnsubscribeAll(this); }

// Matches by text, not by id: a field holding another name stays as it is. `bill` must not be
// null.
void RenameInBill(BillNameKind kind, const std::string& before, const std::string& after, BillRecord* bill) {
  switch (kind) {
    case BillNameKind::kPerson: RenameField(before, after, bill->person); break;
    case BillNameKind::kAccount: RenameField(before, after, bill->accounting_account); break;
    case BillNameKind::kProject: RenameField(before, after, bill->project); break;
    case BillNameKind::kCategory: RenameField(before, after, bill->bill_type); break;
  }
}
