#include "gui/zel_gui_dis_func/pages/entity_header_display.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/pages/render_page_draw.h"
#include "gui/zel_gui_dis_func/pages/render_page_post.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/rules/br_automation.h"

namespace {

constexpr const char* kPageIcon = "./pic/__single_head.png";

// Account, person, project and rule headers share their values. The
// expense is kept 0 or below; it shows as the lists show it, unsigned.
template <class Record>
void DrawIncomeExpense(CRenderWndScript* window, EncFile ZelInitRoot::*format_key, const Record& head) {
  render_pages::DrawFormatted(window, format_key,
                              {head.icon_path, base::FieldText(head.name), head.d_income, std::fabs(head.d_expense)});
}

void DrawAccount(CRenderWndScript* window, const FmtRsSingleAcc& head) {
  DrawIncomeExpense(window, &ZelInitRoot::rs_fmt_single_acc, head);
}

void DrawPerson(CRenderWndScript* window, const FmtRsSinglePerson& head) {
  DrawIncomeExpense(window, &ZelInitRoot::rs_fmt_single_person, head);
}

void DrawProject(CRenderWndScript* window, const FmtRsSingleProject& head) {
  DrawIncomeExpense(window, &ZelInitRoot::rs_fmt_single_project, head);
}

void DrawRule(CRenderWndScript* window, const FmtRsSingleAcc& head) {
  DrawIncomeExpense(window, &ZelInitRoot::rs_fmt_single_acc, head);
}

// The head of rule `id`: its name (empty when it is gone) and the sums of
// the bills it recorded, income above 0.001 and expense the rest, as the
// other heads count them.
FmtRsSingleAcc RuleHead(int32_t id) {
  FmtRsSingleAcc head;
  head.id = id;
  head.icon_path = kPageIcon;
  CZELUser* user = g_curUser;
  if (user == nullptr) return head;
  const CBRAutomation* rules = user->get_ptr_br_automation();
  const TB_BRAutomation* rule = rules != nullptr ? rules->FindById(id) : nullptr;
  if (rule != nullptr) base::CopyToField(head.name, rule->name);
  const CTBBillRecord* table = user->get_ptr_bill_record();
  int32_t count = 0;
  const TB_BillRecord* bills = table != nullptr ? table->GetRecords(&count) : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if ((bills[i].entity_flag & FLAG_BY_AUTOMATION) == 0 || bills[i].create_by != id) continue;
    (bills[i].money > 0.001 ? head.d_income : head.d_expense) += bills[i].money;
  }
  return head;
}

void DrawBillType(CRenderWndScript* window, const FmtRsSingleBillType& head) {
  const char* kind = head.bt_type == BT_TYPE_INCOME ? "收入" : "支出";
  render_pages::DrawFormatted(window, &ZelInitRoot::rs_fmt_single_bill_type,
                              {head.icon_path, kind, base::FieldText(head.name), std::fabs(head.d_total)});
}

template <class Record>
void Bind(CGuiDataPool* pool, CRenderWndScript* window, GuiDisplayFn render, const char* format, int32_t id) {
  char item[64];
  std::snprintf(item, sizeof(item), format, id);
  pool->Subscribe(window, render, MdClassOf<Record>(), item, 1, id);
}

}  // namespace

void RenderSingleAccPage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  render_pages::Show<FmtRsSingleAcc>(listener, data, &DrawAccount);
}

void RenderSinglePersonPage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  render_pages::Show<FmtRsSinglePerson>(listener, data, &DrawPerson);
}

void RenderSingleProjectPage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  render_pages::Show<FmtRsSingleProject>(listener, data, &DrawProject);
}

void RenderSingleRulePage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  auto* window = static_cast<CRenderWndScript*>(listener->owner);
  if (window == nullptr || data == nullptr) return;
  const auto rule = static_cast<int32_t>(static_cast<const VEC_BillRecord*>(data)->filter.br_automation);
  if (rule == 0) return;  // not a rule's list
  // The user object publishes the bills from inside its own call, and takes
  // no other call until that one ends: the head asks for the rule and its
  // bills afterwards, on the user-interface thread.
  render_pages::PostToPageWindow(window, [rule](CRenderWndScript* target) { DrawRule(target, RuleHead(rule)); });
}

void SubscribeRuleHeader(CGuiDataPool* pool, CRenderWndScript* window, const char* bills_item) {
  if (pool == nullptr || window == nullptr || bills_item == nullptr) return;
  render_pages::KeepPageWindow(window);
  // The list's own item, filled already: no fetch of its own.
  pool->Subscribe(window, &RenderSingleRulePage, MdClassOf<VEC_BillRecord>(), bills_item, 0, 0);
  pool->NotifyListener(window, MdClassOf<VEC_BillRecord>(), bills_item);
}

void RenderSingleBillTypePage(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  render_pages::Show<FmtRsSingleBillType>(listener, data, &DrawBillType);
}

void SubscribeEntityHeader(CGuiDataPool* pool, CRenderWndScript* window, EntityHeader kind, int32_t id) {
  if (pool == nullptr || window == nullptr) return;
  switch (kind) {
    case EntityHeader::kAccount: Bind<FmtRsSingleAcc>(pool, window, &RenderSingleAccPage, "账户-%d", id); break;
    case EntityHeader::kPerson: Bind<FmtRsSinglePerson>(pool, window, &RenderSinglePersonPage, "人员-%d", id); break;
    case EntityHeader::kBillType:
      Bind<FmtRsSingleBillType>(pool, window, &RenderSingleBillTypePage, "科目-%d", id);
      break;
    case EntityHeader::kProject: Bind<FmtRsSingleProject>(pool, window, &RenderSingleProjectPage, "项目-%d", id); break;
  }
}
