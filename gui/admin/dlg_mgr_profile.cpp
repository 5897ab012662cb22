/*
 * Shows the data profiles from a copy held by the page and creates new ones through the
 * administration object. RefreshList reads the copy, puts it back in the chosen sort order and
 * gives the list its row count. The list holds no text: it asks for cells through OnNotify, which
 * answers row i from element i of profiles_. So a change in the number of profiles needs a new
 * item count, and a change of order needs a redraw.
 */
#include "gui/admin/dlg_mgr_profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/admin/admin_access.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "metadata/gui_src_list_defs.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 144;
constexpr int kEditName = 1004, kCheckTemplate = 1067, kComboTemplate = 1037, kButtonCreate = 1088, kListProfile = 1014;
constexpr int kListType = 19;

// The last two numbers of a control are shares of the extra width, first for moving and then for
// widening. With 100 more, the name field widens by 50, the check box moves by 50, the template
// list does both and the button moves by 100, so the gaps between them stay.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 100}};
LayoutControl g_controls[] = {{0, 1140, 0, 0},
                              {0, kEditName, 0, 50},
                              {0, kCheckTemplate, 50, 0},
                              {0, kComboTemplate, 50, 50},
                              {0, kButtonCreate, 100, 0},
                              {1, kListProfile, 0, 100}};

// The id and the two times sort as numbers, the rest by text.
bool Before(const DataProfile& a, const DataProfile& b, int column) {
  // Compared as text, id 10 would come before id 9. Each case is a strict "less than", which
  // std::stable_sort requires.
  switch (column) {
    case 0: return a.id < b.id;
    case 7: return a.t_create < b.t_create;
    case 9: return a.t_last_modify < b.t_last_modify;
    default: return ProfileCellText(a, column) < ProfileCellText(b, column);
  }
}

}  // namespace

CDlgMgrProfile::CDlgMgrProfile(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ListDataProfile("CDlgMgrProfile::m_ListDataProfile", 23, kListType) {}

void CDlgMgrProfile::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kListProfile, m_ListDataProfile);
  dx.Bind(kComboTemplate, m_ComboTemplate);
  dx.Bind(kCheckTemplate, m_CheckTemplate);
}

bool CDlgMgrProfile::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  ListCtrlInit layout;
  metadata::DefaultListCtrlInit(kListType, m_ListDataProfile.GetStateKey(), &layout);
  m_ListDataProfile.SetColumns(layout.vec_col.data(), static_cast<int>(layout.vec_col.size()));
  m_ListDataProfile.SetAutoRange(true);
  m_ListDataProfile.SetAutoSort(true);
  // The page sorts its own rows: the list only counts them.
  m_ListDataProfile.SetColumnClickCallback(&CDlgMgrProfile::OnColumnClick);
  // Set once, when the page opens; OnCreate asks for the administrator again.
  GetDlgItem(kButtonCreate)->EnableWindow(CurrentAdmin() != nullptr);
  // One byte of the field is kept for the terminating zero.
  CCtrlHelper::LimitTyping(*this, kEditName, sizeof(DataProfile::name) - 1);
  RefreshList();
  return true;
}

void CDlgMgrProfile::RefreshList() {
  profiles_ = ReadProfiles(CurrentAdmin());
  // -1 means no header has been clicked yet, and the rows keep the order they were read in.
  // Otherwise SortBy, seeing the same column again, would reverse the direction: a descending list
  // is flipped to ascending here and back to descending there.
  if (sorted_column_ >= 0) {
    sorted_down_ = !sorted_down_;  // SortBy turns it back
    SortBy(sorted_column_);
  }
  m_ListDataProfile.SetItemCount(static_cast<int>(profiles_.size()));
  m_ListDataProfile.Invalidate();
  FillProfileNames(m_ComboTemplate, CurrentAdmin());
}

void CDlgMgrProfile::SortBy(int column) {
  // Three clicks on one column give ascending, descending, ascending; a click on another column
  // starts ascending again.
  sorted_down_ = column == sorted_column_ ? !sorted_down_ : false;
  sorted_column_ = column;
  // Being stable, the sort keeps equal rows in their previous order: sorting by name and then by a
  // yes/no column leaves the names sorted within each group.
  std::stable_sort(profiles_.begin(), profiles_.end(), [&](const DataProfile& a, const DataProfile& b) {
    // Descending swaps the arguments instead of negating the result. A negated "less than" would
    // call two equal rows each smaller than the other, which the sort does not allow.
    return sorted_down_ ? Before(b, a, column) : Before(a, b, column);
  });
  m_ListDataProfile.Invalidate();
}

void CDlgMgrProfile::OnColumnClick(CDataListCtrl* list, int, int column, void*) {
  // The callback is static and finds its page through the list's parent, so the list has to stay a
  // direct child of this page.
  auto* page = static_cast<CDlgMgrProfile*>(list->GetParent());
  // The click reports a header position, while SortBy and Before work with field numbers.
  page->SortBy(list->GetColumnField(column));
}

bool CDlgMgrProfile::OnCommand(int id, int code) {
  if (id == kCheckTemplate && code == ui::BN_CLICKED) {
    // An auto check box has already changed its state when the click is reported, so GetCheck
    // gives the new one.
    m_ComboTemplate.EnableWindow(m_CheckTemplate.GetCheck() != 0);
    return true;
  }
  if (id == kButtonCreate && code == ui::BN_CLICKED) {
    OnCreate();
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

void CDlgMgrProfile::OnCreate() {
  CZELAdmin* admin = CurrentAdmin();
  // A posted command gets here even while the button is disabled, so the check is repeated.
  if (admin == nullptr) return;
  DataProfile profile;
  if (m_CheckTemplate.GetCheck() != 0) {
    const int chosen = m_ComboTemplate.GetCurSel();
    const std::string name = base::CutGbk(chosen >= 0 ? m_ComboTemplate.GetLBText(chosen) : std::string(), 126);
    CTBDataProfile* table = admin->get_data_profile_ptr();
    const TB_DataProfile* source = table != nullptr ? table->FindByName(name.c_str()) : nullptr;
    // A template name the table does not hold leaves the profile as constructed, and creation goes
    // on without a template.
    if (source != nullptr) CAdminDataProvider(admin).FillDataProfile(*source, &profile);
  }
  // The name and the id are set after the template copy, so that they win over whatever it filled
  // in.
  base::CopyToField(profile.name, master_page::ReadText(*this, kEditName, sizeof profile.name));
  // A new profile: no id and none of the template's protection.
  profile.id = 0;
  // profiles_ does not follow the table by itself; the new row appears through the RefreshList in
  // this callback.
  master_page::Conclude(this, admin->add_data_profile(&profile), [this] { RefreshList(); });
}

bool CDlgMgrProfile::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kListProfile || notify.code != ui::LVN_GETDISPINFO) return CDlgBase::OnNotify(id, notify);
  ui::UiLvItem& cell = static_cast<ui::UiNmLvDispInfo&>(notify).item;
  if ((cell.mask & ui::LVIF_TEXT) == 0 || cell.text == nullptr || cell.text_max <= 0) return true;
  // Emptied first, so that a row beyond the profiles shows blank and not what the buffer held
  // before.
  cell.text[0] = '\0';
  // RefreshList replaces profiles_ before it sets the new count, so the list may briefly know more
  // rows than there are elements.
  if (cell.item < 0 || static_cast<size_t>(cell.item) >= profiles_.size()) return true;
  const std::string text = ProfileCellText(profiles_[static_cast<size_t>(cell.item)], cell.sub_item);
  base::CopyToField(cell.text, static_cast<size_t>(cell.text_max), text);
  return true;
}

void AddDlgMgrProfile() {
  ui::UiForm form{kFormId, "数据属性", 368, 388, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  // The template list starts disabled to match the unticked check box. LVS_OWNERDATA is what makes
  // the list ask the page for its cells.
  form.items = {
      {1140, ui::UiItemKind::kStatic, "名称:", {8, 12, 44, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {48, 8, 136, 32}, shown},
      {kCheckTemplate, ui::UiItemKind::kButton, "选择模板", {140, 10, 212, 30}, shown | ui::BS_AUTOCHECKBOX},
      {kComboTemplate,
       ui::UiItemKind::kComboBox,
       "",
       {216, 8, 296, 32},
       shown | ui::WS_DISABLED | ui::CBS_DROPDOWNLIST},
      {kButtonCreate, ui::UiItemKind::kButton, "创建", {300, 8, 360, 32}, shown},
      {kListProfile,
       ui::UiItemKind::kListView,
       "",
       {8, 40, 360, 380},
       shown | ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS | ui::LVS_OWNERDATA},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(15, [] { return new CDlgMgrProfile(nullptr); });
}
