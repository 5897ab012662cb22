#pragma once
// The business object through which a logged-in network user talks to the
// server: the network-user file (login and scrambled password), the request
// core every exchange goes through, the run report, the registration and
// the three steps of one-key sync. Made and started by the user object
// after a network user's login; reached through CZELUser::get_net_user.
//
//   0 --biz_fa_start--> 1 --load_cfg--> 3 --oper_ok/oper_fail--> 2 (idle)
//   2 --any public request (ids 4 to 33)--> 3 --oper_ok/oper_fail--> 2
//   2 --biz_fa_end--> 4 (final)
//
// Every public call runs 2 -> 3 -> 2 under the object lock on the caller's
// thread and blocks it for the whole HTTP exchange. A call the machine
// refuses (another call of this thread is running, or the object ended)
// answers the empty result (0, false or null); prg_start_close_notify then
// answers -1. The requests that are not part of this client answer the
// empty result and leave the object idle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "md/accounting_cfg.h"
#include "md/accounting_dto.h"
#include "md/accounting_rpc.h"
#include "metadata/codecs/rpc_exchange.h"
#include "tables/config/vexo_config.h"

class CHalcorRoot;
class CHostLockSource;
class CHttpClient;
class CVexoXML;
struct NetReportLink;

// The result of one request: the reply record and its type (both null when
// there is none; the caller owns the record), and kRpcOk the exchange worked,
// kRpcNoRoute no route for the request type, kRpcBadReply the reply does not
// parse, kRpcNoResponse the server did not answer
// (metadata/codecs/rpc_exchange.h).
struct NetReply {
  const MdClassDef* reply_type = nullptr;
  void* reply = nullptr;
  int32_t code = 0;
};

// The pauses of the network user: after each progress message of one-key
// sync (1000 ms) and between two tries of a run report (5000 ms). Tests
// shorten them; the values hold for the whole process.
struct NetUserPauses {
  int32_t progress_ms = 1000;
  int32_t report_retry_ms = 5000;
};
void SetNetUserPauses(const NetUserPauses& pauses);
NetUserPauses GetNetUserPauses();

class CZELNetUser final : public CBizFAModule {
 public:
  // The network user of `owner` (the user object; may be null in tests)
  // for the set in folder `set_dir`, sending to the routes of `routes`
  // (copied and sorted by cmd); engines from `root`. Start it to load the
  // network-user file.
  CZELNetUser(CHalcorRoot* root, const Vec_ZelUrlCall& routes, CBizFABase* owner, const std::string& set_dir);

  CBizFARunner* GetRunner() override { return &runner_; }
  // The network user takes no posted events.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // Reports one run of the program (the entry's set, start, end and bill
  // count, with this machine's description): the request core's code (kRpcOk
  // sent, kRpcNoRoute, kRpcBadReply or kRpcNoResponse); -1 when refused.
  [[nodiscard]] int32_t prg_start_close_notify(const char* finace, int32_t t_start, int32_t t_close,
                                               int32_t user_br_cnt);
  // Registers a network account; the password travels as typed. A new
  // reply record (free it with mem_free); err_code kRpcBadReply when the server
  // gave none; null when refused.
  NetUserRegResp* register_net_user(const NetUserRegister& request);
  // Stores the login, the scrambled password and the auto-login flag in
  // the network-user file (readable by its owner only): true when written.
  bool set_login_info(const char* login, const char* password, bool auto_login);
  // The three steps of one-key sync; each a new reply record as for
  // register_net_user. The check and the upload publish their progress in
  // the pool item "View_OneKeySync" and pause after each message. The full
  // download also writes the served journals into the set's history
  // folder, each under its own file name, only when every one matches its
  // MD5 digest (else nothing is written and err_code is kRpcBadReply).
  OKSChkResp* one_key_sync_check(const OKSCheck& request);
  OKSUploadResp* one_key_sync_upload(const OKSUpload& request);
  OKSFullDownloadResp* one_key_sync_full_download(const OKSFullDownload& request);
  // Destroys a record this object handed out, of type `type`.
  void mem_free(const MdClassDef* type, void* record);
  // True when a network account is known (a login is stored).
  bool has_net_usre();
  // The object's own network-user record (live, not a copy); null when refused.
  ZelNetCfg* get_net_cfg();

  // Not part of this client: each answers 0 and contacts no server.
  intptr_t send_computer_info();
  intptr_t send_user_statistic();
  intptr_t send_crash_report();
  intptr_t send_bug_report();
  intptr_t send_suggestion();
  intptr_t upload_personal_cfg();
  intptr_t download_personal_cfg();
  intptr_t upload_system_cfg();
  intptr_t download_system_cfg();
  intptr_t create_snap_shot();
  intptr_t delete_snap_shot();
  intptr_t upload_snap_shot();
  intptr_t clear_snap_shot();
  intptr_t download_snap_shot();
  intptr_t get_snap_shot_info();
  intptr_t apply_backup_service();
  intptr_t upload_backup();
  intptr_t download_backup();
  intptr_t get_backup_info();
  intptr_t get_last_error();
  intptr_t get_error_description();

  // The request core: sends `request` (of `type`) to the route of its type
  // name and answers the reply (see NetReply). Called under the object lock.
  NetReply Request(const MdClassDef* type, const void* request);
  // Publishes `view` in the pool item "View_OneKeySync" (nothing without a
  // pool); its listeners run on this thread before it returns.
  void PostProgress(const View_OneKeySync& view);

  // Hands the upload of the program log at `log_path` to a thread of the
  // frame's proxy invoker: every unsent run report but the newest is sent,
  // each retried after a pause until the server takes it (a 2xx status
  // with a reply record), the program closes or this object ends, and
  // marked sent in the log once taken. A report without a route stops the
  // uploads of this run. The thread has its own HTTP client and never
  // takes this object's lock. False when no thread took it.
  bool StartReportUpload(const std::string& log_path);

 private:
  ~CZELNetUser() override;

  // Actions (zel_net_user_def.cpp lists them in method-id order).
  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t load_cfg(BizFAArgs* args);
  int32_t prg_start_close_notify_act(BizFAArgs* args);
  int32_t register_net_user_act(BizFAArgs* args);
  int32_t set_login_info_act(BizFAArgs* args);
  int32_t one_key_sync_check_act(BizFAArgs* args);
  int32_t one_key_sync_upload_act(BizFAArgs* args);
  int32_t one_key_sync_full_download_act(BizFAArgs* args);
  int32_t mem_free_act(BizFAArgs* args);
  int32_t has_net_usre_act(BizFAArgs* args);
  int32_t get_net_cfg_act(BizFAArgs* args);
  int32_t not_built(BizFAArgs* args);
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);
  int32_t answer_yes(BizFAArgs* args);
  int32_t answer_no(BizFAArgs* args);
  int32_t temp_stop(BizFAArgs* args);

  // Publishes a progress message, then pauses.
  void Progress(bool destroy_window, const char* message);
  // Writes the served journals of `segments` into the history folder and
  // sets each one's `file` to the path that holds its bytes there: a file
  // of the same name is never replaced (equal bytes are not written again;
  // other bytes go under a free name, "name_1.act" and on). False, nothing
  // written, when one does not match its digest or has no usable file name.
  bool StoreServedJournals(std::vector<OKSSegFile>* segments);

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  CHalcorRoot* root_;
  std::vector<RpcRoute> routes_;
  CHostLockSource* locks_;
  CHttpClient* http_;
  CVexoXML* request_xml_ = nullptr;
  CVexoConfig cfg_;
  std::string set_dir_;
  // The text of the last server error; its code is the last result.
  std::string last_error_text_;
  std::shared_ptr<NetReportLink> report_link_;
};

extern const BizFADef kZELNetUserDef;
