#pragma once
// The live updater: on a thread of its own it compares the server's
// resource list with the local one, downloads what changed and checks each
// file's MD5 digest. Plain files are written at once; files that need a
// restart stay in memory until the user agrees, then go into the update
// script for Kerno, the main window is asked to close and Kerno starts.
// The whole run holds the object lock.
//
//   0 --biz_fa_start--> 1 is_allow_update: "zel_client.dsw" -> 19 (rests)
//   -> 21 has_buffered_dl: none -> 5 data_clean -> 7 load_res_cfg -> 10
//   -> 13 get_res_url_xml -> 18 (fail: 23 sleep_for_fail -> 13)
//   -> 22 make_update_file_lst -> 25 -> 27 beg_download_file
//   -> 28 has_update_file -> 29 -> 30 download_file -> 32 (fail: 34
//   sleep_for_fail -> 30) -> 33 process_dl_file -> 35 -> 28 ... -> 31
//   end_download_file -> 4 has_restart_file: none -> 9; some -> 6 -> 8
//   msg_box_update_now: No -> 9 is_continue_update -> 12 -> 16
//   sleep_for_loop -> 21 (the next pass); Yes -> 11 -> 15 save_update_ins
//   -> 20 -> 24 post_shut_down_msg -> 26 start_kerno -> 14 (rests there
//   once Kerno runs). Every other failure -> 14 temp_stop -> 19 (rests).
//   Files buffered by an earlier pass: 21 -> 3 -> 4 has_restart_file.

#include <cstdint>
#include <string>
#include <vector>

#include "base/system/byte_buffer.h"
#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "md/accounting_cfg.h"
#include "tables/xml_table/table_document.h"

class CHostLockSource;
class CHttpClient;
class CZELSystem;

// The file whose presence in the working folder marks a development tree,
// where nothing is updated.
extern const char kZelDevMarker[];  // "zel_client.dsw"

// One downloaded file: its server entry and its checked bytes.
struct DownloadedFile {
  ZelResource res;
  base::ByteBuffer data;
};

class CZELUpdater final : public CBizFAModule {
 public:
  // An updater over the local resource list at `resource_file` (relative to
  // the working folder) that reads the start data and the running version
  // from `system` (which must outlive it).
  CZELUpdater(const char* resource_file, CZELSystem* system);

  CBizFARunner* GetRunner() override { return &runner_; }
  // No posted event reaches this object.
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // True once the updater stopped for good.
  bool is_update_stopped();

  // The files that wait for the next restart (under the object lock).
  const std::vector<DownloadedFile>& GetDownloadedFiles() const { return downloaded_; }

 private:
  ~CZELUpdater() override;

  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t is_update_stopped_act(BizFAArgs* args);
  int32_t is_allow_update(BizFAArgs* args);
  int32_t load_res_cfg(BizFAArgs* args);
  int32_t get_res_url_xml(BizFAArgs* args);
  int32_t make_update_file_lst(BizFAArgs* args);
  int32_t beg_download_file(BizFAArgs* args);
  int32_t has_update_file(BizFAArgs* args);
  int32_t download_file(BizFAArgs* args);
  int32_t process_dl_file(BizFAArgs* args);
  int32_t end_download_file(BizFAArgs* args);
  int32_t has_restart_file(BizFAArgs* args);
  int32_t save_update_ins(BizFAArgs* args);
  int32_t msg_box_update_now(BizFAArgs* args);
  int32_t post_shut_down_msg(BizFAArgs* args);
  int32_t start_kerno(BizFAArgs* args);
  int32_t has_buffered_dl(BizFAArgs* args);
  int32_t is_continue_update(BizFAArgs* args);
  int32_t sleep_for_fail(BizFAArgs* args);
  int32_t sleep_for_loop(BizFAArgs* args);
  int32_t set_update_stopped(BizFAArgs* args);
  int32_t data_clean(BizFAArgs* args);
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);
  int32_t answer_yes(BizFAArgs* args);
  int32_t answer_no(BizFAArgs* args);
  int32_t temp_stop(BizFAArgs* args);

  // The full path of `local_path` inside the working folder; false (and a
  // log line) when it lies outside.
  bool ResolveLocal(const std::string& local_path, std::string* full);
  // Logs which limit of the HTTP client cut the last download of `url`
  // short, when one did.
  void LogLimitCut(const std::string& url);
  // Writes `file` in place and records it in the local list; false on failure.
  bool WriteInPlace(const DownloadedFile& file);
  // Asks whether to update now; true for yes.
  bool AskUpdateNow();
  // Builds the update script of the buffered files.
  Vec_UpdateIns MakeScript() const;

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  CZELSystem* const system_;
  bool stopped_ = false;
  std::string resource_file_;
  Vec_ZelResource local_list_;
  // The HTTP client, whose URL factory's lock the host's lock factory makes.
  CHostLockSource* const locks_;
  CHttpClient* const http_;
  base::ByteBuffer list_buffer_;
  std::vector<ZelResource> update_files_;
  int32_t download_index_ = 0;
  std::vector<DownloadedFile> downloaded_;
  // The pause after the last failed try, 0 after a success.
  int32_t fail_pause_ = 0;
  CTableDocument document_;
};

// Makes the updater of the system object `parent` (a CZELSystem) over the
// resource list `resource_file`: the system's updater-maker hook.
CBizFABase* MakeZelUpdater(const char* resource_file, CBizFABase* parent);

// The definition tables of CZELUpdater (for the table checks of its tests).
extern const BizFADef kZELUpdaterDef;
extern const BizFAResultMethod kZELUpdaterResults[];
extern const int32_t kZELUpdaterResultCount;
