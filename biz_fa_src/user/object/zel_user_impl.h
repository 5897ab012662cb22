#pragma once
// The user object's implementation: the business objects' view of
// CZELUser (zel_user.h), with the set's twelve tables, the actions of its
// state machine and its state. It logs a user in and out, replays the
// change journals of earlier logins into bill_record.dat, opens and closes
// bill books, journals every table change and publishes the lists the
// windows show.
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
#include <map>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_result.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/user/journal/account_sums.h"
#include "biz_fa_src/user/journal/change_journal.h"
#include "biz_fa_src/user/object/bill_view_cache.h"
#include "biz_fa_src/user/object/record_uses.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/config/data_set_path.h"
#include "tables/config/finace_book_list.h"
#include "tables/config/vexo_config.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_company.h"
#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"
#include "tables/rules/br_automation.h"
#include "tables/rules/br_template.h"

class CBRDataProviderBase;
class CHalcorRoot;
class CMetaDataManager;

// What the finance-set object gives the user object.
struct UserContext {
  std::string set_root;    // the folder holding the sets
  std::string set_folder;  // the set's folder name under it
  CFinaceBookList* books = nullptr;
  CMetaDataManager* metadata = nullptr;  // kept, not read
};

class CZELUserImpl final : public CZELUser {
 public:
  // The user object of the set of `finace` (its parent, which must outlive
  // it; may be null in tests) with `context`, its tables' engine from
  // `root`; becomes the current user (g_curUser), releasing the one before.
  CZELUserImpl(CHalcorRoot* root, const UserContext& context, CZELFinace* finace);

  CBizFARunner* GetRunner() override { return &runner_; }
  // The user object takes no posted events.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // The calls of CZELUser that work on this object's state.
  bool IsKindHidden(int32_t kind) const;
  bool LastAddRefusalTold() const { return add_refusal_told_ && GetLastResult() == kTableBadParam; }
  void OnChangingCallStart() override;
  // A call that changed names or colours the bill lists show (a category
  // renamed, say) publishes the lists again, with the rules that show
  // those names, once its chain has rested with a book open.
  void OnChangingCallEnd() override;
  void RefreshBillRecordViews();
  void FillBillRecordLists(VEC_BillRecord* const* items, int32_t count);
  // The same with `provider` doing the conversions (it must answer from
  // this object's tables; tests count conversions through it), none kept
  // past the call.
  void FillBillRecordLists(VEC_BillRecord* const* items, int32_t count, const CBRDataProviderBase& provider);
  void RefreshSingleAccountPages();
  void RefreshSinglePersonPages();
  void RefreshSingleBillTypePages();
  void RefreshSingleProjectPages();
  // Appends one table change to the login's journal (opening it on the
  // first change); true when the whole line was written.
  bool AppendToJournal(int operation, const MdClassDef* type, const void* record);
  // The journal lines the last login's replay could not read.
  int32_t LostJournalLines() const { return lost_journal_lines_; }

 private:
  ~CZELUserImpl() override;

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
  // Sets every account's totals from bill_record.dat (missing: no bills),
  // the bills kept from an incomplete one, and the transfers: kBizResultOk,
  // or kTableFileError when the file cannot be read or the account file not
  // written.
  int32_t RecountAccountTotals();
  // Adds the set's transfers to `sums`.
  void AddTransfersTo(CAccountSums* sums) const;
  // Sets every account's totals to `sums` (bills and transfers; all 0 for
  // an account they do not name): kBizResultOk, or kTableFileError when the
  // account file was not written.
  int32_t SetAccountTotals(const CAccountSums& sums);
  // The login's check of the account totals against the bills
  // (zel_user_totals_check.cpp): after an unclean end whose totals agreed
  // with the bills they are recounted; while they differ the person is told
  // and the error log says so.
  void CheckAccountTotals();
  // Tells the person that the accounts `differing` hold totals the bills
  // and transfers (login_sums_) do not give, and the two ways on.
  void TellAccountTotalsDiffer(const std::vector<TB_AccountingAccount>& differing);
  // The same where only the transfer totals differ: the accounts and their
  // figures `listed`, and the one way on, the recount.
  void TellTransferTotalsDiffer(const std::string& listed);
  // The account totals agree with the bills (found so, or recounted): the
  // person owes no acceptance, and the run marker says so
  // (zel_user_unclean_end.h).
  void SettleAccountTotals();
  // Whether the stored totals lack only what `unbooked` adds to each
  // account, the sums being login_sums_.
  bool TotalsLackOnly(const std::map<int32_t, AccountSums>& unbooked);
  // Whether they lack only what some of the journals the login replayed
  // add (replayed_sums_): journals whose changes were never booked on them.
  bool TotalsLackOnlySomeReplayed();
  // Tells the user that the login's replay could not rebuild the bill
  // file: the set and the file `unreadable` it could not read, or, when
  // that is empty (a write failed), the disk the set lies on.
  void TellBillFileNotRebuilt(const std::string& unreadable);
  // What a login does with a bill file that does not hold what the set says
  // it held (zel_user_damaged_bill_file.cpp): the replay's finding is told in a box;
  // an empty or missing file is kept incomplete.
  void TakeBillFileFinding(BillFileFinding* finding);
  // Whether the bill file needs the replay even without journals: it has
  // bytes after its last whole row, or none while the account totals count
  // bills.
  bool BillFileNeedsReplay();
  // Whether the bill file has bytes after its last whole row.
  bool BillFileEndsInsideARow();
  // How to put a bill file back from a backup without losing a bill: the
  // advice the damaged file's and the totals' boxes give.
  std::string RestoreFromBackupAdvice() const;
  void TellBillFileCutShort(const BillFileFinding& finding);
  void KeepBillFileIncomplete(BillFileFinding* finding);
  // Whether the account totals count bills that `bills` lack.
  bool AccountsCountMoreBills(const std::vector<TB_BillRecord>& bills);
  // Tells the user that `count` journals the bill file holds could not be
  // moved into `history`: they stay and replay again, nothing is lost.
  void TellJournalsNotRetired(size_t count, const std::string& history);
  // Reads the run marker a run that did not end cleanly left, and writes
  // this run's where none waits to be acted on (zel_user_login.cpp).
  void TakeUncleanEndMarker(const std::string& folder);
  // Judges the pending journals against the bill file and plans their
  // replay (zel_user_pending_journals.cpp): each change is taken where the
  // file lacks it; the person chooses for journals written after the set's
  // files; journals that change other bills
  // of the same ids are set aside and told; a file that is no journal
  // stays where it is, named once in the error log. pending_journals_ and
  // replay_plan_ then hold what is to be replayed.
  void SortOutPendingJournals();
  // Asks once about the journals `judge` found written after the set's
  // files; by default they are set aside, those the person takes replay.
  void AskAboutJournalsAfterTheSet(CPendingJudge* judge);
  // Asks once about the journals `judge` found adding bills the history
  // deleted, where the file's record cannot tell; by default they replay.
  void AskAboutJournalsMaybeDeleted(CPendingJudge* judge);
  // Sets aside the journals `judge` found changing other bills of the same
  // ids, and tells which, with the ones whose additions took new ids.
  void SetAsideJournalsOfOtherBills(CPendingJudge* judge);
  // Tells of the bill file's rows whose id the set never gave.
  void TellDamagedBillRows(const CPendingJudge& judge);
  // Sets aside the journal `at` of `judge`; the name it was kept as, "".
  std::string SetAsideJournal(CPendingJudge* judge, size_t at, const char* why);
  // Takes the person's `answer` for every journal of `judge` asked about
  // as `asked`; `why` names them in the error log.
  void TakeAnswer(CPendingJudge* judge, JournalVerdict asked, int answer, const char* why);
  // Adds `bill` to the bill-record table. When no bill id is left
  // (kTableBadParam) the error log says so, and a box too, unless it did since
  // bill_ids_used_up_told_ was cleared.
  int32_t AddBill(TB_BillRecord* bill);
  // Sets the kinds the logged-in user's data profile hides.
  void HideKindsWithoutViewRight();
  // How many bills of the set and automatic rules name `id` in the field
  // `field` selects (the bills not known when the bill file cannot be
  // read); for an account also its transfers, for a person its accounts,
  // for a category or project the ones below it.
  RecordUses CountUses(int32_t field, int32_t id);
  // Adds to `uses` what names `id` of `field` besides bills and rules.
  void CountOtherUses(int32_t field, int32_t id, RecordUses* uses) const;
  // The largest id of a record of `field` (a UserRefField) that bills,
  // rules, accounts (their person) or projects (their bill book) of the set
  // name, deleted records' ids included; a new record's id lies above it.
  int32_t LargestIdNamed(int32_t field);

  // The kind every bill keeps (zel_user_bill_kind.cpp).
  // A BillRecordGate with this object as `context`: kBizResultBadRelation,
  // with the reason in extend_err_, when the bill's category is missing or
  // not of its amount's kind (an income category above 0, an expense one
  // otherwise); else kTableOk.
  static int32_t AdmitBill(void* context, const TB_BillRecord& bill);
  // Whether an amount of `money` may be recorded under category
  // `category`; when not, extend_err_ says why.
  bool AmountFitsCategory(int32_t category, double money);
  // Ends a refused call with `code`, `reason` being what the person is told.
  int32_t ConcludeWithReason(int32_t code, std::string reason);
  // Ends a change of the record named `name` of kind `what` ("人员" ...)
  // with the table's `code`; kTableNameTaken says which name is taken.
  int32_t ConcludeNamed(int32_t code, const char* what, const char* name);
  // The file of the table a change of records of `type` writes
  // (`removed_kind`, a DelEntity's et_type, for a delete); "" for bills,
  // which only their journal line holds until the next login.
  const char* TableFileOf(const MdClassDef* type, int32_t removed_kind);
  // A changing call that ended with kTableFileError and no reason names
  // the file it could not write: its journal, or its table's file.
  void TellUnwrittenFile();
  // Refuses `category` under `parent`, a category of the other kind.
  int32_t RefuseParentOfOtherKind(const TB_BillType& parent, const TB_BillType& category);
  // Whether `project` (as it would be stored; of bill book `from_book`
  // before, 0 for a new one) may be of its bill book under `parent` (may be
  // null): kBizResultOk; kBizResultBadRelation for a parent of another
  // book; kTableInUse for a move to another book of a project with
  // sub-projects or named by bills or rules. *reason says why.
  int32_t CheckProjectBook(const TB_Project& project, const TB_Project* parent, int32_t from_book, std::string* reason);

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
  // The report and backup calls: fail with kBizResultError; a getter answers
  // null.
  int32_t not_provided_change(BizFAArgs* args);
  int32_t not_provided_value(BizFAArgs* args);
  // Records the due bills of `rule`: kBizResultOk; kTableBadParam (nothing
  // recorded); kTableFileError when a bill could not be journalled (the points
  // before it are recorded) or the rules file is damaged (nothing recorded).
  int32_t ExecuteRule(const TB_BRAutomation& rule);
  // The stored form of `view` in the open bill book (ids resolved from the
  // names); false when it is invalid (kTableBadParam).
  bool BuildRule(const BRAutomation& view, TB_BRAutomation* rule);
  // Open the templates / the rules (at login, and the rules again with
  // every bill book). A file that exists but cannot be read is kept as it
  // is and the user is told so in a message box naming it (for the rules
  // once until a login or an open finds the file readable again).
  void OpenTemplates();
  void OpenRules(bool login);
  // Opens the tables a login needs, in this order: roles, data profiles,
  // company, users, persons, accounts with their transfers, categories, bill
  // books. The path of the first file that did not load, "" when all did.
  std::string OpenLoginTables();
  // Tells the person in a box, and the error log, that the table file at
  // `path` did not load (missing, empty or damaged: it is left as it is)
  // and that this stopped what `stopped` says (`stopped_log` in the log).
  void TellTableNotLoaded(const std::string& path, const char* stopped, const char* stopped_log);
  // A template or rule change while its file is damaged: logs the file and
  // ends the call with kTableFileError.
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
  // alter a name or colour they show, and marks the lists as showing them
  // no longer (bill_lists_stale_).
  void ForgetShownBillsOnChange(int operation, const MdClassDef* type, const void* record);
  // Every bill list and page head / every account list refilled, each in
  // a batch of its own.
  void PublishBillRecordViews();
  void PublishAccountViews();
  // Every rule list refilled in one batch.
  void PublishRuleViews();
  // The page heads of `Page` refilled in one batch: the name from
  // the record `record_of` (id) finds, the sums over the bills `in_page`
  // (id) accepts.
  template <class Page, class RecordOf, class InPage>
  void RefreshPages(RecordOf record_of, InPage in_page);

  // The next method of a publishing action `method` entering the current
  // transition's target state.
  int32_t NextOfPublishing(int32_t method);
  // The set's folder ("<root>/<set>").
  std::string SetFolder() const;
  // The set's journal places: the journal name format as the start data
  // give it now and the set's history folder (both "" without start data),
  // and the set's action counter.
  JournalPlace JournalPlaceNow() const;
  ActionCounter SetActionCounter();
  // The table a get_ptr_* method answers, or null.
  void* TableOfMethod(int32_t method);
  CZELFinace* Finace() const { return finace_; }

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  // Why the last changing call was refused, in words a person can act on
  // ("" when it gave no reason): set by the action that refuses, right
  // before it answers its code; forgotten as the next changing call starts.
  std::string extend_err_;
  // The last table change the current changing call journalled (its record
  // type; for a delete the kind removed) and whether its journal line was
  // refused: what TellUnwrittenFile names.
  const MdClassDef* changed_type_ = nullptr;
  int32_t changed_kind_ = 0;
  bool journal_refused_ = false;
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
  // What the bill file held and the ids the set gave: the bill table, the
  // journal and the login's judgement all ask it.
  tables::CBillFileMemory bill_memory_;
  CTBBillRecord bill_records_;
  CBRAutomation rules_;
  CBillViewCache shown_bills_;
  std::vector<std::string> pending_journals_;
  // What the login's replay does with each change of pending_journals_.
  ReplayPlan replay_plan_;
  // What the journals the login brought back add to each account
  // (ReplayPlan::brought_back), until the totals were held against the bills.
  std::map<int32_t, AccountSums> brought_back_;
  // What each journal the login replayed adds (ReplayPlan::journal_sums),
  // as long as brought_back_.
  std::vector<std::map<int32_t, AccountSums>> replayed_sums_;
  CChangeJournal journal_;
  CVexoConfig user_cfg_;
  CHalcorRoot* root_;
  CZELFinace* finace_;
  CRefPtr<CZELAdmin> admin_;
  CRefPtr<CBizFABase> net_user_;
  UserContext context_;
  CDataSetPath paths_;
  int32_t lost_journal_lines_ = 0;
  // Set when a login found the marker of a run that did not end cleanly
  // after its totals agreed with its bills, until the account totals were
  // recounted; cleared when they differ for another reason.
  bool recount_totals_ = false;
  // The bill file at the login's start was the one its record describes, or
  // journals waited to complete it: not one put back from a backup, whose
  // bills a recount must not take for the killed run's.
  bool bill_file_as_left_ = true;
  // What the login's bills and transfers give each account, from the
  // replay's walk over the bills (login_sums_ready_) or read after it.
  CAccountSums login_sums_;
  bool login_sums_ready_ = false;
  // Set when the login found account totals that the bills and transfers
  // do not give, until they were recounted.
  bool account_totals_differ_ = false;
  // False when the login's replay could not rebuild bill_record.dat: the
  // login then fails.
  bool bills_file_current_ = true;
  // Set when the login found bill_record.dat damaged (see BillFileFault):
  // the account totals are not recounted after an unclean end, and the
  // journals it kept for the file (journals_kept_for_bill_file_) do not
  // hold up fix_acc_balance, nor does a file left without bills.
  bool bill_file_damaged_ = false;
  std::vector<std::string> journals_kept_for_bill_file_;
  // Set when bill_record.dat is empty or missing where the account totals
  // count bills: the journals stay, and their bills (unwritten_bills_) are
  // shown from memory and counted by a recount of the totals.
  bool bill_file_incomplete_ = false;
  std::vector<TB_BillRecord> unwritten_bills_;
  // Whether the user has been told that no bill id is left (cleared for
  // every bill or rule run by hand; the rules a book runs tell it once).
  bool bill_ids_used_up_told_ = false;
  // Whether the refusal of the last add_bill_record was told in a box of
  // its own (no bill id left).
  bool add_refusal_told_ = false;

  // State of the bill-record and master-data operations.
  // The kinds (bit 1 << UserRightKind) whose data the profile hides.
  uint32_t hidden_kinds_ = 0;

  // State of the rules, templates and settings.
  // Whether the user has been told that the rules file is damaged.
  bool rules_damage_shown_ = false;

  // State of the published views.
  // Set when a change may have altered a name or colour the bill lists
  // show, until the lists are refilled (RefreshBillRecordViews).
  bool bill_lists_stale_ = false;
};

// The change callback of every table of the user and administration
// objects: appends the change to the current user's journal; false when
// there is no current user or the line was not written.
bool JournalDataChange(int operation, const MdClassDef* type, const void* record);

extern const BizFADef kZELUserDef;
extern const BizFAResultMethod kZELUserResults[];
extern const int32_t kZELUserResultCount;
