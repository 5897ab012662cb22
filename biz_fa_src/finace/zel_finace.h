#pragma once
// The business object of the finance set that is open, or about to be
// created or opened: creates a set on disk with its default data, opens
// one (its configuration and local actions), makes and starts the set's
// user object, closes the set, and keeps the set's account types and the
// counter and history of its change journal.
//
//   0 --biz_fa_start--> 1 --finace_init--> 2 (no set open)
//   2 --create_finace--> 3 --oper_ok--> 6 --create_def_finace_data--> 9
//     --oper_ok--> 11 --create_zel_user--> 13 (open)
//   2 --open_finace--> 5 --oper_ok--> 8 --load_finace_cfg--> 10 -> 12
//     --correct_finace_cfg--> 11 -> 13
//   13 --close_finace--> 14 -> 17 --save_finace_cfg--> 18 -> 7 -> 2
//   any failure of create or open: -> 7 --temp_stop--> 2
//   2 --biz_fa_end--> 19 (final)

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_cfg.h"
#include "tables/config/data_set_path.h"
#include "tables/config/finace_book_list.h"
#include "tables/config/vexo_config.h"

class CHalcorRoot;
class CTableDocument;

class CZELFinace final : public CBizFAModule {
 public:
  // The finance-set object over the system's list `books` (which must
  // outlive it), a child of `parent`; once started it is the process's
  // current finance-set object (GetCurFinace) until it ends.
  CZELFinace(CHalcorRoot* root, CFinaceBookList* books, CBizFABase* parent);

  CBizFARunner* GetRunner() override { return &runner_; }
  // No posted event reaches this object yet.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // Creates set `set` with its default data and the user `login` (whose
  // password is stored as its one-way hash) named `user_name`, and opens it:
  // kBizResultOk; kTableBadParam for a missing or unusable argument (also a set
  // name, login name or user name longer than the field that keeps it: the set
  // list keeps 31 bytes of a name, the user table 31 of a login name and 15 of
  // a user's name); kTableNameTaken when the set is listed, or anything lies
  // under its name in the data root (a set, or a folder or file that is no
  // set, which get_extend_err_description then names; nothing is touched);
  // kTableFileError when a file of the set could not be written (nothing of
  // it is left); kBizResultRefused when a set is open. The set is made whole
  // in a folder of its own and only then takes its name, so a creation cut
  // short (the process killed) leaves nothing under the name; the next
  // creation removes what it left. Nothing of the set open before is carried
  // over.
  [[nodiscard]] int32_t create_finace(const char* set, const char* login, const char* password, const char* user_name);
  // Why the last create_finace refused, in the user's words, where more is
  // known than its result code says; "" otherwise.
  const char* get_extend_err_description() const { return extend_err_.c_str(); }
  // Opens set `set`: kBizResultOk, or kTableBadParam when it is not known or
  // not a plain folder name (kBizResultRefused when a set is open).
  [[nodiscard]] int32_t open_finace(const char* set);
  // Ends the user's session (its bill book closed, logged out, through the
  // end_user_session hook), closes the open set and writes its
  // configuration; kBizResultOk, or kBizResultRefused when no set is open.
  [[nodiscard]] int32_t close_finace();
  // Adds an account type and publishes the list in the data pool
  // (VEC_AccType); 1 when the configuration file was written, else 0. The
  // type is `name` without the blanks around it (base/text/blank_trim.h):
  // a name of blanks, or one the list holds, adds nothing.
  [[nodiscard]] int32_t add_acc_type(const char* name);
  // Removes the first account type `name`.
  void delete_acc_type(const char* name);
  // Copies the account types into `out`.
  void get_acc_type(std::vector<std::string>* out);
  bool is_finace_open();
  // Counts one more journal action; true when the configuration was written.
  bool increment_act_id();
  // Records a journal file moved to history with its MD5; true when the
  // local actions file was written.
  bool add_history_act_seg(const char* path);
  // The open set (all zero when none), its user object, its paths and
  // configurations; valid while this object lives.
  const FinaceFile* get_cur_finace();
  CBizFABase* get_zel_user();
  CDataSetPath* get_file_name_gen();
  ZelFinaceCfg* get_finace_cfg();
  // Writes the set's configuration.
  void do_save_cfg();
  ZelLocalActions* get_local_action();
  // Stores the server's count of the set's actions; kBizResultOk, or
  // kBizResultRefused when no set is open.
  [[nodiscard]] int32_t set_srv_action_info(int32_t count);

  CHalcorRoot* GetRoot() const { return root_; }
  CFinaceBookList* GetBookList() const { return books_; }

 private:
  ~CZELFinace() override;

  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t finace_init(BizFAArgs* args);
  int32_t create_finace_act(BizFAArgs* args);
  int32_t create_def_finace_data(BizFAArgs* args);
  int32_t create_zel_user(BizFAArgs* args);
  int32_t delete_finace(BizFAArgs* args);
  int32_t open_finace_act(BizFAArgs* args);
  int32_t load_finace_cfg(BizFAArgs* args);
  int32_t close_finace_act(BizFAArgs* args);
  int32_t correct_finace_cfg(BizFAArgs* args);
  int32_t save_finace_cfg(BizFAArgs* args);
  int32_t add_acc_type_act(BizFAArgs* args);
  int32_t delete_acc_type_act(BizFAArgs* args);
  int32_t get_acc_type_act(BizFAArgs* args);
  int32_t is_finace_open_act(BizFAArgs* args);
  int32_t increment_act_id_act(BizFAArgs* args);
  int32_t add_history_act_seg_act(BizFAArgs* args);
  int32_t get_cur_finace_act(BizFAArgs* args);
  int32_t get_zel_user_act(BizFAArgs* args);
  int32_t get_file_name_gen_act(BizFAArgs* args);
  int32_t get_finace_cfg_act(BizFAArgs* args);
  int32_t do_save_cfg_act(BizFAArgs* args);
  int32_t get_local_action_act(BizFAArgs* args);
  int32_t set_srv_action_info_act(BizFAArgs* args);
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);
  int32_t answer(BizFAArgs* args);

  // Writes the default files of the new set; kBizResultOk or kTableFileError.
  int32_t WriteDefaultData();
  // Writes one file of the new set, noting it when this call made it.
  template <class Root>
  bool WriteNewFile(CTableDocument* document, const char* path, const Root& root);
  bool CreateEmptyFile(const char* path);
  // Marks the complete set in the folder `made` and gives it its name;
  // kBizResultOk, kTableNameTaken when something took the name meanwhile,
  // or kTableFileError.
  int32_t TakeTheSetsName(const std::string& made);
  // Keeps the reason why the folder or file `dir` refuses a new set.
  void TellNameTakenByNoSet(const std::string& dir);
  // True when the set's name, the new login name and user name fit the
  // fields that keep them.
  bool FitsItsFields(const char* set) const;
  // Forgets the configuration and local actions of the set open before.
  void ForgetPreviousSet();
  void SetCurrent(const FinaceFile& set);

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  CHalcorRoot* root_;
  CVexoConfig finace_cfg_;
  CVexoConfig local_actions_;
  CDataSetPath paths_;
  FinaceFile current_;
  CRefPtr<CBizFABase> user_;
  CFinaceBookList* books_;
  bool open_ = false;
  // The folder (under the data root) the running create_finace makes the
  // set in; "" outside it.
  std::string making_;
  // Why the last create_finace refused (get_extend_err_description).
  std::string extend_err_;
  // The creation's login, password and user name while create_finace runs.
  std::string new_login_;
  std::string new_password_;
  std::string new_user_name_;
};

// The process's current finance-set object, or null.
CZELFinace* GetCurFinace();

extern const BizFADef kZELFinaceDef;
extern const BizFAResultMethod kZELFinaceResults[];
extern const int32_t kZELFinaceResultCount;
