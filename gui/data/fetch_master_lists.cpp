// The persons and accounts of the logged-in user, for a window that
// subscribes after the login: the user object publishes them only at the
// login and after each change, and a list item made later would stay empty
// until then.

#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "gui/data/gui_data_fetch.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"

namespace {

// The views of every record of `table` (none when the user's profile hides
// `kind`), made by `fill`, as the user object publishes them.
template <class View, class Record, class Table, class Fill>
bool ViewsOf(Table* table, int32_t kind, Fill fill, std::vector<View>* views) {
  CZELUser* user = g_curUser;
  if (user == nullptr || table == nullptr || !user->is_login()) return false;
  std::vector<Record> all;
  if (!user->IsKindHidden(kind)) table->GetAll(all);
  const CBRDataProvider provider;
  views->assign(all.size(), View());
  for (size_t i = 0; i < all.size(); ++i) (provider.*fill)(all[i], &(*views)[i]);
  return true;
}

}  // namespace

void FetchAccPersons(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  if (g_curUser == nullptr) return;
  std::vector<AccPerson> views;
  if (ViewsOf<AccPerson, TB_AccPerson>(g_curUser->get_ptr_acc_person(), kRightKindPerson,
                                       &CBRDataProvider::FillAccPerson, &views)) {
    static_cast<VEC_AccPerson*>(data)->vec_acc_person = std::move(views);
  }
}

void FetchAccountingAccounts(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  if (g_curUser == nullptr) return;
  std::vector<AccountingAccount> views;
  if (ViewsOf<AccountingAccount, TB_AccountingAccount>(g_curUser->get_ptr_accounting_ac(), kRightKindAccount,
                                                       &CBRDataProvider::FillAccountingAccount, &views)) {
    static_cast<VEC_AccountingAccount*>(data)->vec_acc = std::move(views);
  }
}
