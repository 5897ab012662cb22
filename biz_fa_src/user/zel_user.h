#pragma once
// The object of the one logged-in user of an open finance set: it owns the
// set's twelve tables, logs a user in and out, replays the change journals
// of earlier logins into bill_record.dat, opens and closes bill books,
// journals every table change and publishes the lists the windows show.
//
//   0 --biz_fa_start--> 6 (waiting for login)
//   6 --login--> 1 login_check -> 2 -> 3 has_data_action -> 5 -> 7
//     execute_pending_act -> 8 load_base_data -> 9 -> 10 filter_base_data
//     -> 11 -> 12 is_admin -> 13 (-> 14 start_admin) -> 15 is_net_user ->
//     16 (-> 17 start_net_user) -> 18 uu_login -> 19 uu_company -> 20
//     uu_user -> 21 uu_bill_book -> 22 (logged in); any failure -> 4
//     clean_base_data -> 6
//   22 --log_out--> 23 -> 28 save_user_cfg -> 4 -> 6
//   22 --open_bill_book--> 26 -> 31 load_cur_bb_data -> 33 -> 34 .. 42
//     (publishing) -> 43 (bill book open); a failure -> 22
//   43 --close_bill_book--> 49 -> 61 -> 22
//   22/43 --changes--> 24..27/44..55 -> publishing -> 22/43
//   6 --biz_fa_end--> 67 (final)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/user/bill_view_cache.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/br_automation.h"
#include "tables/br_template.h"
#include "tables/data_set_path.h"
#include "tables/finace_book_list.h"
#include "tables/tb_acc_person.h"
#include "tables/tb_accounting_account.h"
#include "tables/tb_bill_book.h"
#include "tables/tb_bill_record.h"
#include "tables/tb_bill_type.h"
#include "tables/tb_company.h"
#include "tables/tb_data_profile.h"
#include "tables/tb_project.h"
#include "tables/tb_role.h"
#include "tables/tb_user.h"
#include "tables/vexo_config.h"

class CGuiDataPool;
class CHalcorRoot;
class CMetaDataManager;
class CVexoActionSegment;
class CZELAdmin;
class CZELFinace;

// What the finance-set object gives the user object.
struct UserContext {
  std::string set_root;    // the folder holding the sets
  std::string set_folder;  // the set's folder name under it
  CFinaceBookList* books = nullptr;
  CMetaDataManager* metadata = nullptr;  // kept, not read
};

// The four tables the management pages hand to their display code.
struct UserTableHandles {
  CTBBillType* bill_types = nullptr;
  CTBProject* projects = nullptr;
  CTBAccountingAccount* accounts = nullptr;
  CTBAccPerson* persons = nullptr;
};

class CZELUser final : public CBizFAModule {
 public:
  // The user object of the set of `finace` (its parent, which must outlive
  // it; may be null in tests) with `context`, its tables' engine from
  // `root`; becomes the current user (g_curUser), releasing the one before.
  CZELUser(CHalcorRoot* root, const UserContext& context, CZELFinace* finace);

  CBizFARunner* GetRunner() override { return &runner_; }
  // The user object takes no posted events.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // Where the lists are published (the window side sets it at start-up;
  // null: nothing is published).
  static void SetDataPool(CGuiDataPool* pool);
  static CGuiDataPool* GetDataPool();

  // Logs in user `login_name` with `password` (`set` is not read): 0; 2 for
  // an unknown login name or a wrong password; 15 when a table file of the
  // set could not be loaded; 6 when the object does not wait for a login.
  // The user is the one whose login name is `login_name`, else the first
  // whose name is (get_personal_info then gives the login name).
  [[nodiscard]] int32_t login(const char* set, const char* login_name, const char* password);
  // The same login checked by a remembered login's stored hash of the
  // password: 0 when `password_hash` is the user's stored hash, 2 when not
  // (a user whose password is still in the older form answers 2).
  [[nodiscard]] int32_t login_by_hash(const char* set, const char* login_name, const char* password_hash);
  // Logs out and saves the user's settings: 0, or 6 with a bill book open.
  [[nodiscard]] int32_t log_out();
  // Opens bill book `name`: 0; 8 when there is none; 15 when its projects
  // or bills could not be loaded; 6 when a book is open already.
  [[nodiscard]] int32_t open_bill_book(const char* name);
  // Closes the open bill book (its bills are dropped): 0, or 6.
  [[nodiscard]] int32_t close_bill_book();
  // Creates a bill book with its first project and writes its id into
  // `book`: 0; 8 for an empty name; 9 when the name is taken; a table's code.
  [[nodiscard]] int32_t create_bill_book(BillBook* book);

  // Bill-record and master-data operations.
  // Each answers 0 or a result code (6: refused, by the machine's state or
  // by the data profile's rights; 7: still in use; 8: bad parameter; 9:
  // name taken; 10: unknown; 11: tree loop; 12: parent takes no child;
  // 15: file error). An adding call writes the new id into its record.
  // Bills of the open bill book; `bill` names its project, person, account
  // and category.
  [[nodiscard]] int32_t add_bill_record(BillRecord* bill);
  [[nodiscard]] int32_t update_bill_record(BillRecord* bill);
  [[nodiscard]] int32_t delete_bill_record(int32_t id);
  [[nodiscard]] int32_t delete_bill_record_mul(const std::vector<int32_t>& ids);
  // Persons, accounts and transfers between accounts.
  [[nodiscard]] int32_t add_acc_person(AccPerson* person);
  [[nodiscard]] int32_t update_acc_person(AccPerson* person);
  [[nodiscard]] int32_t delete_acc_person(int32_t id);
  [[nodiscard]] int32_t add_accounting_ac(AccountingAccount* account);
  [[nodiscard]] int32_t update_accounting_ac(AccountingAccount* account);
  [[nodiscard]] int32_t delete_accounting_ac(int32_t id);
  [[nodiscard]] int32_t transfer_accounting_ac(const AccTransInfo* request);
  // Recomputes every account's totals from bill_record.dat and the
  // transfers: 0; 6 while changes wait in a journal (the extended error
  // text says why) or without the right; 10 for a missing or empty bill
  // file; 15 when it cannot be read or the account file not written. The
  // last result code stays as it was.
  [[nodiscard]] int32_t fix_acc_balance();
  // Categories and their order among siblings.
  [[nodiscard]] int32_t add_bill_type(BillType* category);
  [[nodiscard]] int32_t update_bill_type(BillType* category);
  [[nodiscard]] int32_t delete_bill_type(int32_t id);
  [[nodiscard]] int32_t shift_bill_type(int32_t id, int16_t offset);
  // Bill books (also with no bill book open).
  [[nodiscard]] int32_t update_bill_book(BillBook* book);
  [[nodiscard]] int32_t delete_bill_book(int32_t id);
  // Projects of the open bill book and their order among siblings.
  [[nodiscard]] int32_t add_project(ProjectInfo* project);
  [[nodiscard]] int32_t update_project(ProjectInfo* project);
  [[nodiscard]] int32_t delete_project(int32_t id);
  [[nodiscard]] int32_t shift_project(int32_t id, int16_t offset);
  // Whether the logged-in user's data profile hides the data of `kind` (a
  // UserRightKind, zel_user_rights.h): its view right is off.
  bool IsKindHidden(int32_t kind) const;

  // Rules, templates, settings, list layouts and statistics.

  // The shown-record limit stored for list `ui_name` of class `class_name`
  // (compared on their first 31 and 63 bytes); the start data's max_br_cnt
  // when none is stored.
  int32_t find_br_max_cnt(const char* class_name, const char* ui_name);
  // Stores a copy of `layout` under its name, replacing the one stored
  // there, and writes the settings when their file is known; true.
  bool update_list_ctrl_ui(const ListCtrlInit* layout);
  // The layout stored for list `name` (first 63 bytes), or null; valid
  // until the next layout change.
  ListCtrlUI* find_list_ctrl_ui(const char* name);
  // Limits pool item (`type`, `name`), a View_MgrBillRecord or a
  // VEC_BillRecord, to `max` bills, refreshes it and stores the limit;
  // other types change nothing.
  void set_max_show(const MdClassDef* type, const char* name, int32_t max);
  // Publish a copy of a management page's view record as its pool item
  // (the category page's under `name`).
  void set_view_mgr_bill_book(const View_MgrBillRecord* view);
  void set_view_mgr_accounting(const View_MgrAccountingAccount* view);
  void set_view_mgr_person(const View_MgrAccPerson* view);
  void set_view_mgr_bill_type(const char* name, const View_MgrBillType* view);
  void set_view_mgr_project(const View_MgrProject* view);
  // Fills the statistics list named by `request`'s list control (a bill
  // list for list type 1, period sums for 8 to 12) and publishes the
  // request as View_QuickSummary; sorts the request's two id sets.
  void set_view_quick_sum(View_QuickSummary* request);
  // Rewrites every pool item as a file of the folder "./gui_xml" (emptied
  // first) and, when `open_folder` is 1, opens the folder for the user.
  void save_gui_xml(int32_t open_folder);
  // Writes the settings when their file is known; failures are silent.
  void save_user_cfg_global();
  // Sets whether bills show their colours, saves and refreshes the bill
  // lists; nothing happens when the flag is unchanged.
  void set_br_show_color(bool flag);

  // Adds the template to the current user's (its user and id written into
  // `item`): 0, 9 for a name the user has, 15; 6 without an open book.
  [[nodiscard]] int32_t add_br_template(TB_BRTemplate* item);
  // Deletes the current user's template `name`: 0, 10, 15; 6.
  [[nodiscard]] int32_t delete_br_template(const char* name);
  // Adds the rule to the open bill book and writes its id into `rule`: 0;
  // 8 for a rule without name, work time, known person, account, project
  // or category, or with an amount below 0.01; 9 for a taken name; 15; 6.
  [[nodiscard]] int32_t add_br_automation(BRAutomation* rule);
  // Changes the rule `rule->id` (its history kept): 0, 8, 9, 10, 15; 6.
  [[nodiscard]] int32_t update_br_automation(BRAutomation* rule);
  // Deletes rule `id`: 0, 10, 15; 6.
  [[nodiscard]] int32_t delete_br_automation(int32_t id);
  // Records a bill for each due point of rule `id` that has none yet: 0;
  // 8 when the rule's data are gone or its amount is below 0.01 (nothing
  // recorded); 10 for an unknown rule; 6.
  [[nodiscard]] int32_t execute_bra_rule(int32_t id);

  // Reports, backups, snapshots, export and import are not provided: each
  // answers 1 (or null, leaving 1 as the last result) and changes nothing.
  [[nodiscard]] int32_t run_simple_report(intptr_t value);
  [[nodiscard]] int32_t run_complex_report(intptr_t value);
  [[nodiscard]] int32_t save_simple_report(intptr_t value);
  [[nodiscard]] int32_t save_complex_report(intptr_t value);
  [[nodiscard]] int32_t delete_simple_report(intptr_t value);
  [[nodiscard]] int32_t delete_complex_report(intptr_t value);
  [[nodiscard]] int32_t update_simple_report(intptr_t value);
  [[nodiscard]] int32_t update_complex_report(intptr_t value);
  void* get_all_simple_report(intptr_t value);
  void* get_all_complex_report(intptr_t value);
  void* find_simple_report_by_name(intptr_t value);
  void* find_complex_report_by_name(intptr_t value);
  [[nodiscard]] int32_t make_back_up(intptr_t value);
  [[nodiscard]] int32_t create_snapshot(intptr_t value);
  [[nodiscard]] int32_t delete_snapshot(intptr_t value);
  [[nodiscard]] int32_t roll_back_from_backup(intptr_t value);
  [[nodiscard]] int32_t roll_back_from_snapshot(intptr_t value);
  [[nodiscard]] int32_t export_to_file(intptr_t value);
  [[nodiscard]] int32_t import_from_file(intptr_t value);

  // The state key of a statistics list control (the name of its pool
  // items), which the window side answers; registered at start-up.
  using ListStateKeyFn = const char* (*)(const CDataListCtrl* list);
  // Registers `fn` (null: statistics lists are not filled, the request is
  // still published).
  static void SetListStateKeyFn(ListStateKeyFn fn);

  // Published views.
  // Refills every bill list of the pool (VEC_BillRecord items) and the
  // quick statistics in one pool batch; nothing without a pool.
  void RefreshBillRecordViews();
  // Refills `count` bill lists in place from their filters: each list is
  // cleared and rebuilt, each bill converted at most once per call however
  // many lists show it, and not at all when an earlier fill converted it
  // as it is (names and colours unchanged since). Null entries are passed
  // over. Callers that publish take the items for writing inside their
  // pool batch.
  void FillBillRecordLists(VEC_BillRecord* const* items, int32_t count);
  // The same with `provider` doing the conversions (it must answer from
  // this object's tables; tests count conversions through it), none kept
  // past the call.
  void FillBillRecordLists(VEC_BillRecord* const* items, int32_t count, const class CBRDataProviderBase& provider);
  // Refill every page head of one account, person, category or project
  // (the item's id chosen by the window) with its name and bill sums, each
  // in a pool batch of its own; nothing without a pool.
  void RefreshSingleAccountPages();
  void RefreshSinglePersonPages();
  void RefreshSingleBillTypePages();
  void RefreshSingleProjectPages();

  // The administration object (administrators only) and the network user;
  // null when there is none.
  CZELAdmin* get_admin();
  CBizFABase* get_net_user();
  // Frees a block (malloc) the caller received from this object.
  void mem_free(void* block);
  // The last result code of the changing operations.
  int32_t get_last_err();
  // The process-wide table handle block, filled from this object.
  UserTableHandles* get_provide_handle();
  // "/", "" and "".
  const char* get_label_separator();
  const char* get_project_label();
  const char* get_bill_type_label();
  // True while a user is logged in (a bill book is open).
  bool is_login();
  bool is_bill_book_openned();
  // The open bill book, or null.
  const TB_BillBook* get_openned_bill_book();
  bool get_br_show_color();
  BillRecord* get_last_br_of_bill_book();
  const char* get_extend_err_description();

  // The getters of a logged-in user; null when the object refuses them.
  const TB_Company* get_my_company();
  const TB_DataProfile* get_my_data_profile();
  const TB_Role* get_my_role();
  const TB_User* get_personal_info();
  CTBUser* get_ptr_user();
  ZelUserCfg* get_ptr_user_cfg();
  CTBAccPerson* get_ptr_acc_person();
  CTBAccountingAccount* get_ptr_accounting_ac();
  CTBBillType* get_ptr_bill_type();
  CTBBillBook* get_ptr_bill_book();
  CTBBillRecord* get_ptr_bill_record();
  CTBProject* get_ptr_project();
  CBRTemplate* get_ptr_br_template();
  CBRAutomation* get_ptr_br_automation();

  // Appends one table change to the login's journal (opening it on the
  // first change); true when the whole line was written.
  bool AppendToJournal(int operation, const MdClassDef* type, const void* record);
  // The journal lines the last login's replay could not read.
  int32_t LostJournalLines() const { return lost_journal_lines_; }

 private:
  ~CZELUser() override;

  // Actions (zel_user_def.cpp lists them in method-id order).
  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t get_admin_act(BizFAArgs* args);
  int32_t get_last_err_act(BizFAArgs* args);
  int32_t mem_free_act(BizFAArgs* args);
  int32_t get_provide_handle_act(BizFAArgs* args);
  int32_t get_label_separator_act(BizFAArgs* args);
  int32_t get_empty_label_act(BizFAArgs* args);
  int32_t get_net_user_act(BizFAArgs* args);
  int32_t is_login_act(BizFAArgs* args);
  int32_t get_openned_bill_book_act(BizFAArgs* args);
  int32_t is_bill_book_openned_act(BizFAArgs* args);
  int32_t get_br_show_color_act(BizFAArgs* args);
  int32_t get_last_br_of_bill_book_act(BizFAArgs* args);
  int32_t get_extend_err_description_act(BizFAArgs* args);
  int32_t login_act(BizFAArgs* args);
  int32_t login_check(BizFAArgs* args);
  int32_t log_out_act(BizFAArgs* args);
  int32_t save_user_cfg(BizFAArgs* args);
  int32_t load_base_data(BizFAArgs* args);
  int32_t filter_base_data(BizFAArgs* args);
  int32_t clean_base_data(BizFAArgs* args);
  int32_t has_data_action(BizFAArgs* args);
  int32_t execute_pending_act(BizFAArgs* args);
  int32_t execute_bra_of_bill_book(BizFAArgs* args);
  int32_t is_admin(BizFAArgs* args);
  int32_t is_net_user(BizFAArgs* args);
  int32_t start_admin(BizFAArgs* args);
  int32_t start_net_user(BizFAArgs* args);
  int32_t uu_login(BizFAArgs* args);
  int32_t uu_logout(BizFAArgs* args);
  int32_t uu_open_bill_book(BizFAArgs* args);
  int32_t uu_close_bill_book(BizFAArgs* args);
  int32_t uu_company(BizFAArgs* args);
  int32_t uu_user(BizFAArgs* args);
  int32_t uu_acc_person(BizFAArgs* args);
  int32_t uu_accounting_acc(BizFAArgs* args);
  int32_t uu_bill_book(BizFAArgs* args);
  int32_t uu_bill_type(BizFAArgs* args);
  int32_t uu_project(BizFAArgs* args);
  int32_t uu_bill_record(BizFAArgs* args);
  int32_t uu_br_template(BizFAArgs* args);
  int32_t uu_br_automation(BizFAArgs* args);
  int32_t get_my_company_act(BizFAArgs* args);
  int32_t get_my_data_profile_act(BizFAArgs* args);
  int32_t get_my_role_act(BizFAArgs* args);
  int32_t get_personal_info_act(BizFAArgs* args);
  int32_t update_personal_info_act(BizFAArgs* args);
  int32_t get_table_act(BizFAArgs* args);
  int32_t create_bill_book_act(BizFAArgs* args);
  int32_t open_bill_book_act(BizFAArgs* args);
  int32_t close_bill_book_act(BizFAArgs* args);
  int32_t load_cur_bb_data(BizFAArgs* args);
  int32_t clean_cur_bb_data(BizFAArgs* args);
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);
  int32_t answer_yes(BizFAArgs* args);
  int32_t answer_no(BizFAArgs* args);

  // Bill-record and master-data actions.
  int32_t add_bill_record_act(BizFAArgs* args);
  int32_t update_bill_record_act(BizFAArgs* args);
  int32_t delete_bill_record_act(BizFAArgs* args);
  int32_t delete_bill_record_mul_act(BizFAArgs* args);
  int32_t add_acc_person_act(BizFAArgs* args);
  int32_t update_acc_person_act(BizFAArgs* args);
  int32_t delete_acc_person_act(BizFAArgs* args);
  int32_t add_accounting_ac_act(BizFAArgs* args);
  int32_t update_accounting_ac_act(BizFAArgs* args);
  int32_t delete_accounting_ac_act(BizFAArgs* args);
  int32_t transfer_accounting_ac_act(BizFAArgs* args);
  int32_t fix_acc_balance_act(BizFAArgs* args);
  int32_t add_bill_type_act(BizFAArgs* args);
  int32_t update_bill_type_act(BizFAArgs* args);
  int32_t delete_bill_type_act(BizFAArgs* args);
  int32_t shift_bill_type_act(BizFAArgs* args);
  int32_t update_bill_book_act(BizFAArgs* args);
  int32_t delete_bill_book_act(BizFAArgs* args);
  int32_t add_project_act(BizFAArgs* args);
  int32_t update_project_act(BizFAArgs* args);
  int32_t delete_project_act(BizFAArgs* args);
  int32_t shift_project_act(BizFAArgs* args);
  // The get_ptr_* getters of the master data and bills: null for a kind
  // the data profile does not let the user view.
  int32_t get_visible_table_act(BizFAArgs* args);
  // The stored form of bill `view`: its names resolved to ids (0 when
  // unknown; the project within the open bill book), amount, colour, time
  // and memo; every other field 0.
  TB_BillRecord ResolveBill(const BillRecord& view) const;
  // Whether the data profile lets the user change `kind` (a UserRightKind)
  // with `right` (RIGHT_ADD, RIGHT_MODIFY or RIGHT_DELETE).
  bool MayChange(int32_t kind, int32_t right) const;
  // The project of the open bill book named `name`; null for no name.
  const TB_Project* ParentProject(const char (&name)[32]) const;
  // Whether bill book `book` has projects (in memory or in project.xml).
  bool BookHasProjects(int32_t book);
  // The work of fix_acc_balance; answers its result code.
  int32_t FixAccountTotals();
  // Sets every account's totals from bill_record.dat (missing: no bills)
  // and the transfers: 0, or 15 when the file cannot be read or the
  // account file not written.
  int32_t RecountAccountTotals();
  // Tells the user that the login's replay could not write the bill file:
  // the set and the disk it lies on.
  void TellBillFileNotRebuilt();
  // Sets the kinds the logged-in user's data profile hides.
  void HideKindsWithoutViewRight();
  // Starts the login's record of changed bills (registering its checker
  // with the bill-record table once).
  void StartSessionBills();
  // A BillRecordChecker with this object as `context`: keeps the last
  // state of every bill changed in this login, deleted ones flagged
  // FLAG_IS_DELETED, as bills of closed books leave memory.
  static bool RecordSessionBill(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b);
  // Whether any bill of the set (bill_record.dat as this login changed it,
  // and the open bill book's bills) or any automatic rule names `id` in
  // the field `field` selects (a UserRefField).
  bool IsReferenced(int32_t field, int32_t id);
  // The journals in the set folder not yet replayed into bill_record.dat.
  std::vector<std::string> ListPendingJournals() const;

  // Rule, template and settings actions.
  int32_t find_br_max_cnt_act(BizFAArgs* args);
  int32_t update_list_ctrl_ui_act(BizFAArgs* args);
  int32_t find_list_ctrl_ui_act(BizFAArgs* args);
  int32_t set_max_show_act(BizFAArgs* args);
  int32_t set_view_mgr_act(BizFAArgs* args);
  int32_t set_view_quick_sum_act(BizFAArgs* args);
  int32_t save_gui_xml_act(BizFAArgs* args);
  int32_t save_user_cfg_global_act(BizFAArgs* args);
  int32_t set_br_show_color_act(BizFAArgs* args);
  int32_t add_br_template_act(BizFAArgs* args);
  int32_t delete_br_template_act(BizFAArgs* args);
  int32_t add_br_automation_act(BizFAArgs* args);
  int32_t update_br_automation_act(BizFAArgs* args);
  int32_t delete_br_automation_act(BizFAArgs* args);
  int32_t execute_bra_rule_act(BizFAArgs* args);
  // The report and backup calls: fail with 1; a getter answers null.
  int32_t not_provided_change(BizFAArgs* args);
  int32_t not_provided_value(BizFAArgs* args);
  // Records the due bills of `rule`: 0; 8 (nothing recorded); 15 when a
  // bill could not be journalled (the points before it are recorded) or
  // the rules file is damaged (nothing recorded).
  int32_t ExecuteRule(const TB_BRAutomation& rule);
  // The stored form of `view` in the open bill book (ids resolved from the
  // names); false when it is invalid (8).
  bool BuildRule(const BRAutomation& view, TB_BRAutomation* rule);
  // Open the templates / the rules (at login, and the rules again with
  // every bill book). A file that exists but cannot be read is kept as it
  // is and the user is told so in a message box naming it (for the rules
  // once until a login or an open finds the file readable again).
  void OpenTemplates();
  void OpenRules(bool login);
  // A template or rule change while its file is damaged: logs the file and
  // ends the call with 15.
  int32_t RefuseDamagedTemplates();
  int32_t RefuseDamagedRules();

  // Published views.
  // Makes this object's tables those the bill-record data provider answers
  // from / withdraws them when they are this object's.
  void PublishDataTables();
  void WithdrawDataTables();
  // The fill of `count` lists converting through `cache` (a whole fill
  // when the lists are every list of the pool).
  void FillBillRecordListsWith(VEC_BillRecord* const* items, int32_t count, const CBRDataProviderBase& provider,
                               CBillViewCache* cache, bool whole);
  // Clears the shown bills' conversions when the change of `type` may
  // alter a name or colour they show.
  void ForgetShownBillsOnChange(int operation, const MdClassDef* type, const void* record);
  // Every bill list and page head / every account list refilled, each in
  // a batch of its own.
  void PublishBillRecordViews();
  void PublishAccountViews();
  // The page heads of `Page` refilled in one batch: the name from
  // the record `record_of` (id) finds, the sums over the bills `in_page`
  // (id) accepts.
  template <class Page, class RecordOf, class InPage>
  void RefreshPages(RecordOf record_of, InPage in_page);

  // The next method of a publishing action `method` entering the current
  // transition's target state.
  int32_t NextOfPublishing(int32_t method);
  // The journal file of this login, named from the current UTC time and
  // the set's next action id; "" when the start data or the set are missing.
  std::string NewJournalPath();
  // The set's folder ("<root>/<set>").
  std::string SetFolder() const;
  // The folder replayed journals move to; "" when the start data gives none.
  std::string HistoryFolder() const;
  // The table a get_ptr_* method answers, or null.
  void* TableOfMethod(int32_t method);
  CZELFinace* Finace() const { return finace_; }

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  std::string extend_err_;
  TB_User cur_user_;
  TB_BillBook open_book_;
  CTBRole roles_;
  CTBDataProfile profiles_;
  CTBCompany companies_;
  CTBAccountingAccount accounts_;
  CTBBillType bill_types_;
  CTBUser users_;
  CTBAccPerson persons_;
  CTBBillBook bill_books_;
  CBRTemplate templates_;
  CTBProject projects_;
  CTBBillRecord bill_records_;
  CBRAutomation rules_;
  CBillViewCache shown_bills_;
  std::vector<std::string> pending_journals_;
  std::unique_ptr<CVexoActionSegment> journal_;
  CVexoConfig user_cfg_;
  CHalcorRoot* root_;
  CZELFinace* finace_;
  CRefPtr<CZELAdmin> admin_;
  CRefPtr<CBizFABase> net_user_;
  UserContext context_;
  CDataSetPath paths_;
  int32_t lost_journal_lines_ = 0;
  // Set when a login found the marker of a run that did not end cleanly,
  // until the account totals were recounted.
  bool recount_totals_ = false;
  // False when the login's replay could not rebuild bill_record.dat: the
  // login then fails.
  bool bills_file_current_ = true;

  // State of the bill-record and master-data operations.
  // The kinds (bit 1 << UserRightKind) whose data the profile hides.
  uint32_t hidden_kinds_ = 0;
  // The bills changed in this login, ascending by id (see RecordSessionBill).
  std::vector<TB_BillRecord> session_bills_;
  bool session_checker_added_ = false;

  // State of the rules, templates and settings.
  // Whether the user has been told that the rules file is damaged.
  bool rules_damage_shown_ = false;

  // State of the published views.
};

// The current user object (one reference), or null.
extern CZELUser* g_curUser;

// The change callback of every table of the user and administration
// objects: appends the change to the current user's journal; false when
// there is no current user or the line was not written.
bool JournalDataChange(int operation, const MdClassDef* type, const void* record);

// The user-object maker the system hooks take: the user object of the set
// just opened by `finace`.
CBizFABase* MakeZelUser(CZELFinace* finace);

extern const BizFADef kZELUserDef;
extern const BizFAResultMethod kZELUserResults[];
extern const int32_t kZELUserResultCount;
