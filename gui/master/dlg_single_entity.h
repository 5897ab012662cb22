#pragma once
// The five pages that list the bills of one entity: an account, a person,
// a category with every category below it, a project with every project
// below it (in the open bill book), or an automatic rule. Each is a header
// window (the entity's name and the figures of its bills) above a
// bill-record list; the members differ only in their row
// of kSingleEntityKinds. The page factory makes one for a panel tab and
// binds it to its entity once with SetEntity; it then follows the bills
// until the main window closes.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/pages/entity_header_display.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "render/windows/render_wnd_script.h"

class CGuiDataPool;
struct GuiDataListener;
struct MdClassDef;

// What one member of the family is.
struct SingleEntityKind {
  int dlg_id;
  int form_id;
  const char* class_name;
  const char* list_key;      // the list's key until the entity is set
  int32_t list_type;         // 2 account, 3 person, 4 categories, 5 projects, 6 rule
  const char* title_format;  // the list's key once the entity is set, with its name
  bool has_header;           // an entity header item; the rule page draws its head from its bills
  EntityHeader header;
};

// Account, person, category, project, rule.
extern const SingleEntityKind kSingleEntityKinds[5];

class CDlgSingleEntity : public CDlgBase, public IPanelPage {
 public:
  explicit CDlgSingleEntity(const SingleEntityKind& kind, ui::CUiWindow* parent = nullptr);
  ~CDlgSingleEntity() override;

  const char* GetDlgClassName() const override { return kind_.class_name; }
  int GetDlgId() const override { return kind_.dlg_id; }

  // Binds the page to its entity (the record's id and name; the rule page
  // finds its rule by name in the open bill book). Once, after Create.
  void SetEntity(int32_t id, const char* name) override;

  // The list's key: the member's list key, then the title.
  const std::string& title() const { return title_; }
  CDataListCtrl& list() { return m_ListBillRecord; }
  CRenderWndScript& header() { return m_Header; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  bool OnCommand(int id, int code) override;
  // Enter and Escape leave a page open (ending it would empty its tab).
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // Step 1 of SetEntity: subscribes the bill list with the member's
  // argument; false when the page lists nothing (a rule not found).
  bool SubscribeBills(int32_t id, const char* name);
  // The category and project pages list a sub-tree: they listen to their
  // tree and list the bills of a record added below the entity too.
  void FollowTree();
  static void OnTreeChanged(GuiDataListener* listener, const MdClassDef* type, void* data);
  // Takes `ids`, the entity's sub-tree as it is now, into the list's
  // filter and refills the list when it changed.
  void RefillWithTree(std::vector<int32_t> ids);

  const SingleEntityKind& kind_;
  std::string title_;
  CRenderWndScript m_Header;
  CDataListCtrl m_ListBillRecord;
  CGuiDataPool* pool_ = nullptr;  // the pool the page subscribed to
  int32_t entity_ = 0;            // the id SetEntity bound
};

class CDlgSingleAccountingAccount final : public CDlgSingleEntity {
 public:
  CDlgSingleAccountingAccount() : CDlgSingleEntity(kSingleEntityKinds[0]) {}
};
class CDlgSingleAccPerson final : public CDlgSingleEntity {
 public:
  CDlgSingleAccPerson() : CDlgSingleEntity(kSingleEntityKinds[1]) {}
};
class CDlgSingleBillType final : public CDlgSingleEntity {
 public:
  CDlgSingleBillType() : CDlgSingleEntity(kSingleEntityKinds[2]) {}
};
class CDlgSingleProject final : public CDlgSingleEntity {
 public:
  CDlgSingleProject() : CDlgSingleEntity(kSingleEntityKinds[3]) {}
};
class CDlgSingleBRAutomation final : public CDlgSingleEntity {
 public:
  CDlgSingleBRAutomation() : CDlgSingleEntity(kSingleEntityKinds[4]) {}
};

// Catalogues forms 148, 508, 149, 147 and 509 and registers the five
// classes with the dialog factory under 35 to 39.
void AddDlgSingleEntityPages();
