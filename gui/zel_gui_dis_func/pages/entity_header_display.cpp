#include "gui/zel_gui_dis_func/pages/entity_header_display.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/zel_gui_dis_func/pages/render_page_draw.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

namespace {

// Account, person and project headers share their values.
template <class Record>
void DrawIncomeExpense(CRenderWndScript* window, EncFile ZelInitRoot::*format_key, const Record& head) {
  render_pages::DrawFormatted(window, format_key,
                              {head.icon_path, base::FieldText(head.name), head.d_income, head.d_expense});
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
