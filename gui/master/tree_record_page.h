#pragma once
// What the category and the project pages share: a form for one record
// above the tree of the set's records, with a parent picked in a drop-down
// tree. The form follows a pool view item: a tree selection publishes the
// chosen record as that view, and the view's change refills the form.
// 增加, 修改, 删除 and the arrows send the form to the user object; a double
// click asks for the record's bill page. A record that leaves the list (the
// projects of the bill book switched from) leaves the form empty. Made once
// as a tab page; Enter and Esc never close it.
//
// Kind names the record kind (CategoryPageKind, ProjectPageKind below); a
// page adds its own fields through the hooks.

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/controls/palette/color_palette_button.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "gui/zel_gui_dis_func/pages/edit_buttons_page.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit.h"
#include "ui/windows/ui_form.h"

class CGuiDataPool;

// The categories.
struct CategoryPageKind {
  using View = View_MgrBillType;
  using Record = BillType;
};

// The projects.
struct ProjectPageKind {
  using View = View_MgrProject;
  using Record = ProjectInfo;
};

template <class Kind>
class CTreeRecordPage : public CEditButtonsPage, public IViewChangeSink {
 public:
  using View = typename Kind::View;
  using Record = typename Kind::Record;

  // Leaves the pool's items (the page lives as long as the main window).
  ~CTreeRecordPage() override;

  // Refills the form from the published view record.
  void OnViewChanged(const void* data) override;
  // The form into a zeroed view: the id of the stored view, the texts cut
  // to their buffers, the parent when its check is ticked, the colour.
  void ReadForm(View* view);

  // The pool item of the page's view.
  const std::string& view_name() const { return view_name_; }
  CStyledTreeCtrl& tree() { return m_Tree; }
  CCheckComboBox& parent_picker() { return m_ComboParent; }

 protected:
  // `check_parent_id` and `tree_id` are the ids of the page's parent check
  // and tree; the other shared controls have the same ids on both forms.
  CTreeRecordPage(int form_id, ui::CUiWindow* parent, int check_parent_id, int tree_id, std::string view_name);

  void DoDataExchange(ui::CUiDdx& dx) override;
  // Sets the arrows' images and subscribes the tree, the picker and the view.
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnOK() override {}
  void OnCancel() override {}

  // The display function that fills the tree.
  virtual GuiDisplayFn TreeFiller() const = 0;
  // Shows a view's record in the page's own fields before the shared ones;
  // false leaves the shared ones as they are.
  virtual bool ShowFields(const View& /*view*/) { return true; }
  virtual void ReadFields(View* /*view*/) {}
  // A command of the page's own controls; true when it was one.
  virtual bool OnFieldCommand(int /*id*/, int /*code*/) { return false; }

  // The page's view item in the pool; null before it exists.
  const View* StoredView() const;
  void Publish(const View& view);

  std::string view_name_;
  CGuiDataPool* pool_ = nullptr;  // the pool the page subscribed to
  ui::CUiEdit m_EditName;
  CColorPaletteButton m_BtnColor;
  ui::CUiButton m_CheckParent;
  CCheckComboBox m_ComboParent;
  CGdipButton m_BtnUp;
  CGdipButton m_BtnDown;
  CStyledTreeCtrl m_Tree;

 private:
  bool NameGiven();
  void OnAdd() override;
  // Selects and shows record `added` after a successful 增加.
  void ShowAdded(const Record& added);
  void OnModify() override;
  void OnDelete() override;
  void OnShift(int16_t offset);
  void OnSelChanged(const ui::UiNmTreeView& change);
  // A record the form shows that the published list no longer holds (the
  // projects of another bill book, once the book is switched) leaves the
  // form empty, 修改 and 删除 off, so no button sends it again.
  void FollowStore();
  // Told of every publication of the list: runs FollowStore.
  static void OnRecordsPublished(GuiDataListener* listener, const MdClassDef* type, void* data);

  const int check_parent_id_;
  const int tree_id_;
  // The owner of the page's listener of the list (OnRecordsPublished).
  struct StoreWatch {
    CTreeRecordPage* page;
  } store_watch_{this};
};

extern template class CTreeRecordPage<CategoryPageKind>;
extern template class CTreeRecordPage<ProjectPageKind>;

namespace tree_page {

// The styles of the tree pages' form items.
constexpr uint32_t kShown = ui::WS_VISIBLE | ui::WS_TABSTOP;
constexpr uint32_t kCheck = kShown | ui::BS_AUTOCHECKBOX;
constexpr uint32_t kMemo = kShown | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL;

// Catalogues a tree page's form, 372 by 392, a child: `top` (the heading to
// the colour), 增加, the parent row (check `check_parent_id` titled
// `parent_text` beside the picker), `middle`, 删除, 上移 and 下移 down the
// right edge, then `caption` over the tree `tree_id`.
void AddForm(int form_id, const char* title, std::vector<ui::UiFormItem> top, int check_parent_id,
             const char* parent_text, std::vector<ui::UiFormItem> middle, ui::UiFormItem caption, int tree_id);

}  // namespace tree_page
