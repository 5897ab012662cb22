#pragma once
// The bill entry page (dialog 1, form 138): an entry form over the pool
// item "View_MgrBillRecord" above the list of the open book's latest bills.
// The user adds, changes and deletes bills, picks or saves templates and
// sets how many bills the list shows. Made once as a tab page; it never
// unsubscribes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/bills/bill_form_controls.h"
#include "gui/bills/renamed_records.h"
#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_static.h"

class CDlgAddBillRecordSingle : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgAddBillRecordSingle(ui::CUiWindow* parent);
  // Leaves the pool's items (the page lives as long as the main window).
  ~CDlgAddBillRecordSingle() override;

  const char* GetDlgClassName() const override { return "CDlgAddBillRecordSingle"; }
  int GetDlgId() const override { return 1; }

  // Fills the form from the published "View_MgrBillRecord".
  void OnViewChanged(const void* data) override;

  CDataListCtrl& List() { return m_ListBillRecord; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  // Enter and Esc never close the page.
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnSize(int cx, int cy) override;
  void OnTimer(uintptr_t id) override;

 private:
  // Keeps the controls of a row from covering each other on a narrow page.
  void KeepRowsApart();
  bool PlacedRect(int id, ui::UiRect* rect);
  // The form as a view record; false (and a box saying why) when
  // `need_amount` and the amount is no amount or 0.
  bool CollectForm(View_MgrBillRecord* view, bool need_amount);
  // Turns the form to `income` or expense; `wanted` is the category to
  // show when it is of that kind (null: the one shown), or whatever its
  // kind with `wanted_of_any_kind`.
  void SwitchKind(bool income, const char* wanted, bool wanted_of_any_kind = false);
  void AddBill();
  void ModifyBill();
  // How a refill of the form takes the view item. The page's own
  // publications say which; any other (the navigation's 记收入 and 记支出)
  // refills the form whole, unless the form shows a new bill: then the
  // person's typing stays and only the kind follows the item.
  enum class Refill {
    kWhole,
    kKeepTime,   // all but the time, which the person set (a template)
    kKindOnly,   // the kind, and a category of it; the rest as typed
    kCountOnly,  // the count and the buttons; the form as typed
  };
  // Publishes `view` as the form's record, refilled as `refill` says.
  void Publish(const View_MgrBillRecord& view, Refill refill);
  // Fills the form from `bill`; its time stays with `keep_time`.
  void ShowBill(const BillRecord& bill, bool keep_time);
  // Turns the form to the kind of `income`; the rest stays as typed.
  void ShowKind(bool income);
  // Publishes `view` with stored bill `id`, whole, as the form's record, so
  // the form and every later refill show the bill as it is stored.
  void ShowStoredBill(View_MgrBillRecord view, int32_t id);
  // Publishes `view` with its record cleared to a new bill at the time now;
  // the kind, category, person, account and project stay.
  void ShowNewBill(View_MgrBillRecord view);
  // The form follows the store (after any change published by anyone):
  // a bill it shows that changed since is shown as stored, one that is
  // gone leaves the form to a new bill. A form of a new bill, or of a bill
  // as stored, keeps what the person typed.
  void FollowStore();
  // Told of every refill of the page's bill list: runs FollowStore.
  static void OnListPublished(GuiDataListener* listener, const MdClassDef* type, void* data);
  // After a switch to another bill book, a form whose project is none of
  // `projects` (the open book's) takes the project the book started with
  // (its oldest), in its picker and in the view item.
  void OfferBookProject(const std::vector<ProjectInfo>& projects);
  // Told of the open book (LogContext): shows its name, whole.
  static void OnBookNamed(GuiDataListener* listener, const MdClassDef* type, void* data);
  // Told of every refill of the open book's projects: runs OfferBookProject.
  static void OnProjectsPublished(GuiDataListener* listener, const MdClassDef* type, void* data);
  // The names the view item keeps (the bill's, each kind's last category)
  // follow a rename of the record of `kind` from `before` to `after`, as
  // the pickers do, so a later refill of the form (the navigation's 记支出)
  // shows the record under its new name.
  void FollowRename(BillNameKind kind, const std::string& before, const std::string& after);
  // Puts the list's selection (and focus) on bill `id` alone, none when
  // the list does not show it, without refilling the form.
  void SelectOnly(int32_t id);
  void OnSelectionChanged();
  void AskShowCount();
  void OnTemplatePicked();
  void SaveTemplate();
  const View_MgrBillRecord* CurrentView();

  CBillFormControls form_;
  CStyleComboBox m_ComboTemplate;
  CGdipButton m_BtnAdd;
  CGdipButton m_BtnModify;
  CGdipButton m_BtnDelete;
  CHyperLink m_LinkCount;
  ui::CUiStatic m_TextLeft;
  CDataListCtrl m_ListBillRecord;

  std::vector<int32_t> last_selection_;  // the bills of the last selection change
  std::optional<Refill> refill_;         // while the page publishes: how the form takes it
  bool shows_new_bill_ = false;          // the form was last filled with a bill without id
  // The owner of the page's listener of its bill list (OnListPublished).
  struct StoreWatch {
    CDlgAddBillRecordSingle* page;
  } store_watch_{this};
  // The owner of the page's listeners of the open book and of its
  // projects, and the book whose projects the form offered last.
  struct BookWatch {
    CDlgAddBillRecordSingle* page;
    int32_t book;
  } book_watch_{this, 0};
  CRenamedRecords renamed_{[this](BillNameKind kind, const std::string& before, const std::string& after) {
    FollowRename(kind, before, after);
  }};
};

// Catalogues form 138 and registers the class with the dialog factory.
void AddDlgAddBillRecordSingle();
