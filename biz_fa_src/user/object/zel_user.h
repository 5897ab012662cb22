#pragma once
// The object of the one logged-in user of an open finance set, as the
// windows see it: logging in and out, opening and closing bill books,
// changing bills and master data, the user's settings, rules and templates,
// and the lists it publishes. The object behind it, with its tables, its
// actions and its state machine, is CZELUserImpl (zel_user_impl.h), for the
// business objects only.

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

class CBRAutomation;
class CBRDataProviderBase;
class CBRTemplate;
class CDataListCtrl;
class CGuiDataPool;
class CTBAccPerson;
class CTBAccountingAccount;
class CTBBillBook;
class CTBBillRecord;
class CTBBillType;
class CTBProject;
class CTBUser;
class CZELAdmin;
class CZELFinace;

// The four tables the management pages hand to their display code.
struct UserTableHandles {
  CTBBillType* bill_types = nullptr;
  CTBProject* projects = nullptr;
  CTBAccountingAccount* accounts = nullptr;
  CTBAccPerson* persons = nullptr;
};

// Made only as a CZELUserImpl (MakeZelUser); its calls cost what a call on
// the object itself does: no virtual call is added.
//
// Names: every add and rename of a named record (a bill book, person,
// account, category, project, template or rule) takes the name in the
// record given without the blanks around it (base/text/blank_trim.h),
// trimming it there in place, before it is looked up or stored: "银行卡 "
// is the name 银行卡, taken when an account has it, and a name of blanks is
// no name (kTableBadParam).
class CZELUser : public CBizFAModule {
 public:
  // Where the lists are published (the window side sets it at start-up;
  // null: nothing is published).
  static void SetDataPool(CGuiDataPool* pool);
  static CGuiDataPool* GetDataPool();

  // Logs in user `login_name` with `password` (`set` is not read):
  // kBizResultOk; kBizResultWrongAccount for an unknown login name or a wrong
  // password; kTableFileError when a table file of the set could not be loaded;
  // kBizResultRefused when the object does not wait for a login.
  // The user is the one whose login name is `login_name`, else the first
  // whose name is (get_personal_info then gives the login name).
  [[nodiscard]] int32_t login(const char* set, const char* login_name, const char* password);
  // The same login checked by a remembered login's stored hash of the
  // password: kBizResultOk when `password_hash` is the user's stored hash,
  // kBizResultWrongAccount when not (a user whose password is still in the
  // older form answers kBizResultWrongAccount).
  [[nodiscard]] int32_t login_by_hash(const char* set, const char* login_name, const char* password_hash);
  // Logs out and saves the user's settings: kBizResultOk, or kBizResultRefused
  // with a bill book open.
  [[nodiscard]] int32_t log_out();
  // Opens bill book `name`: kBizResultOk; kTableBadParam when there is none;
  // kTableFileError when its projects or bills could not be loaded;
  // kBizResultRefused when a book is open already.
  [[nodiscard]] int32_t open_bill_book(const char* name);
  // Closes the open bill book (its bills are dropped): kBizResultOk, or
  // kBizResultRefused.
  [[nodiscard]] int32_t close_bill_book();
  // Creates a bill book with its first project and writes its id into
  // `book`: kBizResultOk; kTableBadParam for an empty name; kTableNameTaken
  // when the name is taken; a table's code.
  [[nodiscard]] int32_t create_bill_book(BillBook* book);

  // Bill-record and master-data operations.
  // Each answers kBizResultOk or a result code: kBizResultRefused (by the
  // machine's state or by the data profile's rights), or one of the tables'
  // (tables/xml_table/table_result.h): kTableForbidden (by the record's flags),
  // kTableInUse, kTableBadParam, kTableNameTaken, kTableNotFound,
  // kTableTreeLoop, kTableNoChild or kTableFileError. An adding call writes the
  // new id into its record.
  // Bills of the open bill book; `bill` names its project, person, account
  // and category. A bill whose category is of the other kind than its amount
  // (an expense category above 0, an income one below) is refused with
  // kBizResultBadRelation and nothing is stored; so is every bill a rule
  // would record so (the bill table asks this object before every add and
  // modify). get_extend_err_description then names the category's kind.
  // A project that is not the open book's is refused with kTableBadParam;
  // when it is another book's, get_extend_err_description says so.
  // Deleting a person, account or category that bills or rules still name
  // (or a category with sub-categories) answers kTableInUse, and the
  // extended error text says what names it and what to do.
  [[nodiscard]] int32_t add_bill_record(BillRecord* bill);
  // `bill.id` names the bill to change; a `bill.t_last_modify` that is not 0
  // names the version the caller showed: when the stored bill's differs
  // (it changed since), kBizResultChangedSince, the extended error text
  // says so, and nothing is stored. Every change stores a t_last_modify
  // later than the one before.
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
  // Moves money between two accounts named by `request`: kBizResultOk;
  // kTableNotFound for an unknown account; kTableBadParam for the same
  // account twice, an amount below 0.01, or one that would leave the source
  // below 0.01 (then get_extend_err_description says how much it holds).
  [[nodiscard]] int32_t transfer_accounting_ac(const AccTransInfo* request);
  // Recomputes every account's totals from bill_record.dat and the
  // transfers: kBizResultOk; kBizResultRefused while changes wait in a journal
  // (the extended error text says why) or without the right; kTableNotFound for
  // a missing or empty bill file; kTableFileError when it cannot be read or the
  // account file not written. The last result code stays as it was.
  [[nodiscard]] int32_t fix_acc_balance();
  // Categories and their order among siblings. A category's parent is of
  // its kind, and a category in use (by bills, rules or sub-categories)
  // keeps its kind: both are refused with kBizResultBadRelation, the
  // extended error text saying why.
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
  // Whether the last add_bill_record was refused for a reason this object
  // already told the person in a box of its own (no bill id is left), so
  // the caller shows no result text for it.
  bool LastAddRefusalTold() const;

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
  // request as View_QuickSummary; sorts the request's two id sets. The
  // request's t_to is the last second it counts (the end day + 86399).
  void set_view_quick_sum(View_QuickSummary* request);
  // The end bound the bill tables stop before (they count t_time < end)
  // for a quick statistics condition whose last counted second is
  // `last_second`; 0 (no end) stays 0.
  static int32_t QuickSumEndBound(int32_t last_second);
  // Rewrites every pool item as a file of the folder "./gui_xml" (emptied
  // first) and, when `open_folder` is 1, opens the folder for the user.
  void save_gui_xml(int32_t open_folder);
  // Writes the settings when their file is known; failures are silent.
  void save_user_cfg_global();
  // Sets whether bills show their colours, saves and refreshes the bill
  // lists; nothing happens when the flag is unchanged.
  void set_br_show_color(bool flag);

  // Adds the template to the current user's (its user and id written into
  // `item`): kBizResultOk, kTableNameTaken for a name the user has,
  // kTableBadParam for no name (get_extend_err_description says so),
  // kTableFileError; kBizResultRefused without an open book.
  [[nodiscard]] int32_t add_br_template(TB_BRTemplate* item);
  // Deletes the current user's template `name`: kBizResultOk, kTableNotFound,
  // kTableFileError; kBizResultRefused.
  [[nodiscard]] int32_t delete_br_template(const char* name);
  // Adds the rule to the open bill book and writes its id into `rule`:
  // kBizResultOk; kTableBadParam for a rule without name, work time, known
  // person, account, project or category, or with an amount below 0.01;
  // kBizResultBadRelation when the amount's sign and the category's kind
  // disagree (the extended error text says so); kTableNameTaken for a taken
  // name; kTableFileError; kBizResultRefused.
  [[nodiscard]] int32_t add_br_automation(BRAutomation* rule);
  // Changes the rule `rule->id` (its history kept): kBizResultOk,
  // kTableBadParam (also for an id no rule has), kBizResultBadRelation,
  // kTableNameTaken, kTableFileError; kBizResultRefused.
  [[nodiscard]] int32_t update_br_automation(BRAutomation* rule);
  // Deletes rule `id`: kBizResultOk, kTableNotFound, kTableFileError;
  // kBizResultRefused.
  [[nodiscard]] int32_t delete_br_automation(int32_t id);
  // Records a bill for each due point of rule `id` that has none yet:
  // kBizResultOk; kTableBadParam when the rule's data are gone or its amount is
  // below 0.01 (nothing recorded); kBizResultBadRelation when its category is
  // of the other kind (a rule stored before that was refused; nothing
  // recorded); kTableNotFound for an unknown rule; kBizResultRefused.
  [[nodiscard]] int32_t execute_bra_rule(int32_t id);

  // Reports, backups, snapshots, export and import are not provided: each
  // answers kBizResultError (or null, leaving kBizResultError as the last
  // result) and changes nothing.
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
  // Why the last changing call (or fix_acc_balance) was refused, when the
  // refusing action said more than its result code's text; "" otherwise.
  // Valid until the next call.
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

 protected:
  // The object of the set of `finace` (its parent; may be null in tests).
  explicit CZELUser(CZELFinace* finace);
  ~CZELUser() override = default;
};

// The current user object (one reference), or null.
extern CZELUser* g_curUser;
