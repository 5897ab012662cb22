#pragma once
// The root business object of the client: its start chain (single
// instance, packages, start data, updater, folders, configuration,
// pre-commands, finance-set object), the wait for the main window's
// show_main_gui and shutdown, the shut-down chain that ends the process
// after recording the run in the program log, and the system's services
// (configuration, remembered logins, start data, version, result texts).
//
//   0 --biz_fa_start--> 1 --is_need_console--> 2 --answer_no--> 4
//   4 --check_run_one_process--> 5 --oper_ok--> 6 (else 7 -> 9: exit)
//   6 sys_init -> 8 -> 10 load_sys_init_root -> 12 -> 14 start_updater
//   -> 16 -> 18 make_dir -> 19 -> 20 load_sys_cfg -> 21 -> 22
//   correct_sys_cfg -> 23 -> 24 has_pre_cmd -> 25 (-> 26 -> 28) -> 27
//   start_zel_finace -> 29 has_finace_file -> 30 -> 31 (sets) or 32 (none)
//   31/32 --show_main_gui--> 33/34 (login or demo window) -> 35 (running)
//   35 --shutdown--> 36 .. 45 -> 9 temp_stop -> 11 net_cleanup -> 13
//   sys_cleanup -> 15 sys_real_exit: the program log is written and the
//   process ends, with status 0. Every failing start step leads to 9 as
//   well, and the process then ends with status 1.

#include <cstdint>
#include <string>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/system/zel_program_log.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_cfg.h"
#include "md/accounting_dto.h"
#include "tables/config/finace_book_list.h"
#include "tables/config/vexo_config.h"
#include "tables/xml_table/table_document.h"

class CGuiManager;
class CHalcorRoot;
class CZELFinace;

// The fixed files of the program folder.
extern const char kZelInitRootFile[];  // "./static/zel_init_root.xml"
extern const char kZelSysCfgFile[];    // "./system/zel_sys_cfg.xml"
extern const char kZelPreCmdFile[];    // "./system/zel_pre_cmd.xml"
extern const char kZelInstanceName[];  // "__zel_client_process__"

class CZELSystem final : public CBizFAModule {
 public:
  // A system object over the module host's `root` (which must outlive it);
  // publishes the system context.
  explicit CZELSystem(CHalcorRoot* root);

  CBizFARunner* GetRunner() override { return &runner_; }
  // No posted event reaches this object yet.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // Opens the login window (sets known) or the demo window (none) and
  // returns when it closes; 0.
  [[nodiscard]] int32_t show_main_gui();
  // Runs the shut-down chain, which ends the process; 0 when refused.
  [[nodiscard]] int32_t shutdown();

  // The finance-set object, or null.
  CZELFinace* get_zel_finace();
  CFinaceBookList* get_finace_mgr();
  // Remembers the login of set `set` and makes the set the last one. With
  // `auto_password` the password is kept as its one-way hash (never in
  // clear), without it no password is kept (one kept before is dropped).
  // kBizResultOk when the configuration file was written, kTableFileError
  // when not.
  [[nodiscard]] int32_t rember_user(const char* set, const char* login, const char* password, bool auto_password);
  // The same with the password's stored hash form `password_hash` (a
  // remembered login entered again): kTableBadParam, nothing changed, when it
  // is not in that form.
  [[nodiscard]] int32_t rember_user_hash(const char* set, const char* login, const char* password_hash,
                                         bool auto_password);
  // Writes the system configuration; true when written.
  bool save_cfg();
  const ZelInitRoot* get_zel_init_root();
  const ZelVersion* get_zel_version();
  // The text of result `code`; "" for a code without one.
  const char* get_err_description(int32_t code);

  // The window side's GUI manager (not owned), null until the client
  // registers one and in a headless run.
  void set_gui_mgr(CGuiManager* gui_mgr) { gui_mgr_ = gui_mgr; }
  CGuiManager* get_gui_mgr();

  // The step whose failure ended the start, or null.
  const char* GetFailedStep() const { return failed_step_; }

 private:
  ~CZELSystem() override;

  // Start chain.
  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t is_need_console(BizFAArgs* args);
  int32_t create_console(BizFAArgs* args);
  int32_t check_run_one_process(BizFAArgs* args);
  int32_t show_other_running(BizFAArgs* args);
  int32_t sys_init(BizFAArgs* args);
  int32_t load_sys_init_root(BizFAArgs* args);
  int32_t start_updater(BizFAArgs* args);
  int32_t make_dir(BizFAArgs* args);
  int32_t load_sys_cfg(BizFAArgs* args);
  int32_t correct_sys_cfg(BizFAArgs* args);
  int32_t has_pre_cmd(BizFAArgs* args);
  int32_t exc_pre_cmd_then_clean(BizFAArgs* args);
  int32_t start_zel_finace(BizFAArgs* args);
  int32_t has_finace_file(BizFAArgs* args);
  int32_t show_main_gui_act(BizFAArgs* args);
  int32_t pop_try_demo_wnd(BizFAArgs* args);
  int32_t pop_login_wnd(BizFAArgs* args);
  int32_t pop_live_update_wnd(BizFAArgs* args);
  // Shut-down chain.
  int32_t shutdown_act(BizFAArgs* args);
  int32_t has_uncomplete_procedure(BizFAArgs* args);
  int32_t wish_to_wait(BizFAArgs* args);
  int32_t set_cloes_flag(BizFAArgs* args);
  int32_t stop_child_biz(BizFAArgs* args);
  int32_t destroy_gui(BizFAArgs* args);
  int32_t save_sys_cfg(BizFAArgs* args);
  int32_t is_data_changed(BizFAArgs* args);
  int32_t ask_need_backup(BizFAArgs* args);
  int32_t do_backup(BizFAArgs* args);
  int32_t temp_stop(BizFAArgs* args);
  int32_t net_cleanup(BizFAArgs* args);
  int32_t sys_cleanup(BizFAArgs* args);
  int32_t sys_real_exit(BizFAArgs* args);
  // Direct methods.
  int32_t get_nothing(BizFAArgs* args);
  int32_t get_gui_mgr_act(BizFAArgs* args);
  int32_t get_zel_finace_act(BizFAArgs* args);
  int32_t get_finace_mgr_act(BizFAArgs* args);
  int32_t rember_user_act(BizFAArgs* args);
  int32_t save_cfg_act(BizFAArgs* args);
  int32_t get_zel_init_root_act(BizFAArgs* args);
  int32_t get_zel_version_act(BizFAArgs* args);
  int32_t get_err_description_act(BizFAArgs* args);
  // Result methods.
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);
  int32_t answer_yes(BizFAArgs* args);
  int32_t answer_no(BizFAArgs* args);

  // Remembers the step that failed (the method whose action ran last).
  void NoteFailedStep();
  bool RegisterPackages();

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  CHalcorRoot* root_;
  // The "CZELSystem" document; made by sys_init.
  CTableDocument* document_ = nullptr;
  int32_t t_start_ = 0;
  CZELDrawingStart drawing_;
  SystemContext context_;
  CRefPtr<CZELFinace> finace_;
  CRefPtr<CBizFABase> updater_;
  CVexoConfig sys_cfg_;
  CFinaceBookList books_;
  ZelInitRoot init_root_;
  ZelVersion version_;
  std::string cur_finace_name_;
  // This run's entry of the program log: prepared by the start, written
  // once the main window shows (show_main_gui) or at the exit.
  CProgramLogStart log_start_;
  const char* failed_step_ = nullptr;
  CGuiManager* gui_mgr_ = nullptr;
};

// The definition tables of CZELSystem (for the table checks of its tests).
extern const BizFADef kZELSystemDef;
extern const BizFAResultMethod kZELSystemResults[];
extern const int32_t kZELSystemResultCount;
