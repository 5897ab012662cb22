// CZELNetUser: the run report, the registration and one-key sync.

#include <chrono>
#include <thread>

#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/net_user/zel_net_user_ids.h"
#include "biz_fa_src/net_user/zel_net_user_report.h"
#include "biz_fa_src/runtime/result_text_table.h"

namespace {

// The reply record when it is of the type the request expects, else null.
template <class Reply>
Reply* ExpectedReply(const NetReply& reply) {
  // Class definitions are compared by address, so a reply of another known type gives null just as
  // an empty body does, and the cast runs only on a matching record. The pointer still belongs to
  // `reply`: copy or move what you need out of it before FreeReply.
  return reply.reply != nullptr && reply.reply_type == MdClassOf<Reply>() ? static_cast<Reply*>(reply.reply) : nullptr;
}

// The record is destroyed through its own class definition, since only that knows the type behind
// the untyped pointer. Resetting the struct makes a second call harmless.
void FreeReply(NetReply* reply) {
  if (reply->reply != nullptr && reply->reply_type != nullptr) reply->reply_type->destroy(reply->reply);
  *reply = NetReply();
}

const char* CodeText(int32_t code) { return CResultTextTable::Get().Lookup(code); }

// Marks a result record as failed for want of a usable reply.
template <class Result>
void MarkBadReply(Result* result) {
  result->err_code = kRpcBadReply;
  result->err_description = CodeText(kRpcBadReply);
}

// The record's address goes into `args->result` before any request is sent, so the caller gets a
// record with an error code in it even when the method later returns kNetOperFail.
template <class Record>
Record* NewResult(BizFAArgs* args) {
  auto* result = static_cast<Record*>(MdClassOf<Record>()->create());
  args->result = reinterpret_cast<intptr_t>(result);
  return result;
}

// The cast is unchecked: `Record` must be the type the public method wrapped into `args`.
template <class Record>
const Record& RequestOf(BizFAArgs* args) {
  return *static_cast<NetRecordArgs<Record>*>(args)->record;
}

}  // namespace

// Here `args->result` carries the core's code itself, not a record's address. The content of the
// reply is ignored, so an answer with an empty body still counts as 0.
int32_t CZELNetUser::prg_start_close_notify_act(BizFAArgs* args) {
  const auto* call = static_cast<NetReportArgs*>(args);
  const ZelPgrStartClose request = NewRunReport(call->finace, call->t_start, call->t_close, call->user_br_cnt);
  NetReply reply = Request(MdClassOf<ZelPgrStartClose>(), &request);
  const int32_t code = reply.code;
  FreeReply(&reply);  // only the exchange's outcome counts
  args->result = code;
  last_error_text_ = CodeText(code);
  return Conclude(code);
}

int32_t CZELNetUser::register_net_user_act(BizFAArgs* args) {
  auto* result = NewResult<NetUserRegResp>(args);
  if (result == nullptr) return kNetOperFail;
  const NetUserRegister request = RequestOf<NetUserRegister>(args);
  NetReply reply = Request(MdClassOf<NetUserRegister>(), &request);
  const auto* answer = ExpectedReply<NetUserRegResp>(reply);
  if (answer == nullptr) {
    MarkBadReply(result);
    FreeReply(&reply);
    return kNetOperFail;  // the last server error stays as it was
  }
  // The fields are copied one by one while the reply still lives, because FreeReply destroys
  // `answer`.
  result->login = answer->login;
  result->err_code = answer->err_code;
  result->err_description = answer->err_description;
  FreeReply(&reply);
  last_error_text_ = result->err_description;
  return Conclude(result->err_code);
}

// The indicator opened here is closed only when no usable reply came. Any real answer, even a
// refusal such as code 5, leaves it open for the caller.
int32_t CZELNetUser::one_key_sync_check_act(BizFAArgs* args) {
  Progress(false, "执行一键同步检查....");
  auto* result = NewResult<OKSChkResp>(args);
  if (result == nullptr) return kNetOperFail;
  const OKSCheck& request = RequestOf<OKSCheck>(args);
  NetReply reply = Request(MdClassOf<OKSCheck>(), &request);
  const auto* answer = ExpectedReply<OKSChkResp>(reply);
  if (answer == nullptr) {
    MarkBadReply(result);
    FreeReply(&reply);
    Progress(true, "同步检查结果是: ");
    return kNetOperFail;  // the last server error stays as it was
  }
  *result = *answer;
  FreeReply(&reply);
  last_error_text_ = result->err_description;
  return Conclude(result->err_code);
}

// Both outcomes meet at the end, so the closing message is always posted once the request was
// made. Unlike in the check, a bad reply also replaces the last error text.
int32_t CZELNetUser::one_key_sync_upload_act(BizFAArgs* args) {
  auto* result = NewResult<OKSUploadResp>(args);
  if (result == nullptr) return kNetOperFail;
  Progress(false, "同步上传......");
  const OKSUpload& request = RequestOf<OKSUpload>(args);
  NetReply reply = Request(MdClassOf<OKSUpload>(), &request);
  if (const auto* answer = ExpectedReply<OKSUploadResp>(reply)) {
    *result = *answer;
  } else {
    MarkBadReply(result);
  }
  FreeReply(&reply);
  Progress(true, "同步上传完成");
  last_error_text_ = result->err_description;
  return Conclude(result->err_code);
}

int32_t CZELNetUser::one_key_sync_full_download_act(BizFAArgs* args) {
  auto* result = NewResult<OKSFullDownloadResp>(args);
  if (result == nullptr) return kNetOperFail;
  const OKSFullDownload& request = RequestOf<OKSFullDownload>(args);
  NetReply reply = Request(MdClassOf<OKSFullDownload>(), &request);
  if (auto* answer = ExpectedReply<OKSFullDownloadResp>(reply)) {
    *result = std::move(*answer);
    // Journals are stored only when the server reported success. Storing may rewrite the file
    // names in the list, and a failure turns the whole result into a bad reply while the list
    // stays in it.
    if (result->err_code == 0 && !StoreServedJournals(&result->vec_seg_file)) MarkBadReply(result);
  } else {
    MarkBadReply(result);
  }
  FreeReply(&reply);
  last_error_text_ = result->err_description;
  return Conclude(result->err_code);
}

void CZELNetUser::Progress(bool destroy_window, const char* message) {
  View_OneKeySync view;
  view.b_destroy_wnd = destroy_window;
  view.msg_a = message;
  PostProgress(view);
  // The pause runs on the calling thread after the message is posted, so it lengthens each sync
  // step; zero or less skips it.
  const int32_t pause = GetNetUserPauses().progress_ms;
  if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
}
