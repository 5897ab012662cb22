#pragma once
// What the persons and the accounts pages share: a form for one record
// above the list of the set's records. The form follows a pool view item:
// a list selection publishes the chosen record as that view through the
// user object, and the view's change refills the form. 新增, 修改 and 删除
// send the form to the user object; a row's double click asks for the
// record's page. Made once as a tab page; Enter and Esc never close it.
//
// Kind names the record kind (PersonPageKind, AccountPageKind below); a page
// adds its own fields through the hooks.

#include <cstdint>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/controls/palette/color_palette_button.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "gui/zel_gui_dis_func/pages/edit_buttons_page.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_edit.h"
#include "ui/windows/ui_form.h"

class CGuiDataPool;

// The persons.
struct PersonPageKind {
  using View = View_MgrAccPerson;
  using Record = AccPerson;
  using Records = VEC_AccPerson;
  static constexpr size_t kNameBytes = 15;  // the name read, as ReadText takes it
};

// The accounts.
struct AccountPageKind {
  using View = View_MgrAccountingAccount;
  using Record = AccountingAccount;
  using Records = VEC_AccountingAccount;
  static constexpr size_t kNameBytes = 31;
};

template <class Kind>
class CRecordPage : public CEditButtonsPage, public IViewChangeSink {
 public:
  using View = typename Kind::View;
  using Record = typename Kind::Record;

  // Leaves the pool's items (the page lives as long as the main window).
  ~CRecordPage() override;

  // Refills the form from the published view record.
  void OnViewChanged(const void* data) override;
  // The form as a view record: the id of the view on show, the texts cut to
  // their buffers, the colour (-1 for white).
  void ReadForm(View* view);

  CDataListCtrl& List() { return m_List; }

  // Catalogues the page's form, 480 by 392, a child: `top` (the page's own
  // items, from the heading), then the colour's row, the memo's row, the
  // stamps and the list `list_id` under its caption.
  static void AddForm(int form_id, const char* title, int list_id, std::vector<ui::UiFormItem> top);

 protected:
  // `list_id` is the list's control id; `list_key` names its layout item.
  CRecordPage(int form_id, ui::CUiWindow* parent, int list_id, const char* list_key, int list_type);

  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;

  // The page's own fields: subscribing their pool items (before the view's,
  // so that they are filled when the view first shows), showing a view's
  // record in them, reading them into a view.
  virtual void SubscribeFields(CGuiDataPool& /*pool*/) {}
  virtual void ShowFields(const View& /*view*/) {}
  virtual void ReadFields(View* /*view*/) {}
  // Whether the page's own fields may be sent; otherwise a box has said what
  // to change.
  virtual bool FieldsAccepted() { return true; }

  void OnDelete() override;

 private:
  const View* ShownView();
  void UpdateButtons(const View& view);
  // Whether 新增 and 修改 may send the form: it has a name and the page's
  // fields are accepted. Otherwise a box has said what to change.
  bool FormAccepted();
  void OnAdd() override;
  // Selects and shows record `added`, as stored, after a successful 新增.
  void ShowAdded(const Record& added);
  void OnModify() override;
  void OnSelectionChanged();
  void OnDoubleClick();
  // The form follows the store (after any change published by anyone, a
  // 修改 on this page too): a record it shows that changed since is shown
  // as stored, one that is gone leaves the form empty. A form of a record
  // as stored keeps what the person typed.
  void FollowStore();
  // Told of every change of the set's records: runs FollowStore.
  static void OnRecordsPublished(GuiDataListener* listener, const MdClassDef* type, void* data);

  const int list_id_;
  ui::CUiEdit m_EditName;
  CColorPaletteButton m_BtnColor;
  CDataListCtrl m_List;

  std::vector<int32_t> last_selection_;  // the records of the last published selection
  // The owner of the page's listener of the set's records (OnRecordsPublished).
  struct StoreWatch {
    CRecordPage* page;
  } store_watch_{this};
};

extern template class CRecordPage<PersonPageKind>;
extern template class CRecordPage<AccountPageKind>;
