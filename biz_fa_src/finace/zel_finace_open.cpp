// Opening and closing a finance set.

#include <algorithm>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/finace/zel_finace_ids.h"
#include "biz_fa_src/runtime/one_text_format.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "tables/config/finace_book_name.h"
#include "tables/xml_table/table_result.h"

namespace {

struct TextArgs : BizFAArgs {
  const char* text = nullptr;
};

bool SortedByFile(const ZelActSegment& a, const ZelActSegment& b) { return a.file < b.file; }

}  // namespace

int32_t CZELFinace::open_finace_act(BizFAArgs* args) {
  const char* set = static_cast<TextArgs*>(args)->text;
  // A listed name that is no plain folder name would lead outside the data root.
  if (!IsSafeFinaceBookName(set)) {
    open_ = false;
    args->result = kTableBadParam;
    return kOperFail;
  }
  if (books_->Find(set) == nullptr && books_->HasMarker(set)) {
    (void)books_->CreateBook(set);  // the name is safe, checked above
    books_->ClearCurrent();
  }
  if (books_->Find(set) == nullptr || !books_->SelectCurrent(set)) {
    open_ = false;
    args->result = kTableBadParam;
    return kOperFail;
  }
  SetCurrent(*books_->GetCurrent());
  paths_.Set(books_->GetRoot(), current_.name);
  open_ = true;
  args->result = kBizResultOk;
  return kOperOk;
}

int32_t CZELFinace::load_finace_cfg(BizFAArgs* /*args*/) {
  int32_t next = kOperOk;
  ZelFinaceCfg* cfg = finace_cfg_.Record<ZelFinaceCfg>();
  *cfg = ZelFinaceCfg();
  finace_cfg_.SetPath("");
  const char* cfg_file = paths_.GetFinaceCfgFile();
  // A settings file that cannot be read is kept beside itself and the set
  // goes on with a cleared record (see LoadKeepingDamaged).
  if (CFileSysUtil::FileExists(cfg_file) && !finace_cfg_.LoadKeepingDamaged(cfg_file)) next = kOperFail;
  ZelLocalActions* actions = local_actions_.Record<ZelLocalActions>();
  *actions = ZelLocalActions();
  const std::string& format = g_sysContext != nullptr && g_sysContext->init_root != nullptr
                                  ? g_sysContext->init_root->fmt_act_seg_xml.format
                                  : std::string();
  std::string path;
  if (!format.empty() && FormatOneText(format, current_.dir, 255, &path)) {
    local_actions_.SetPath(path.c_str());
    local_actions_.LoadKeepingDamaged(path.c_str());
  }
  std::stable_sort(actions->vec_act_seg.begin(), actions->vec_act_seg.end(), SortedByFile);
  return next;
}

int32_t CZELFinace::correct_finace_cfg(BizFAArgs* /*args*/) { return kCreateZelUser; }

int32_t CZELFinace::close_finace_act(BizFAArgs* args) {
  // The user object stops only once its session has ended.
  const ZelSystemHooks& hooks = GetZelSystemHooks();
  if (user_ && hooks.end_user_session != nullptr) hooks.end_user_session(user_.Get());
  books_->ClearCurrent();
  if (user_) user_->Stop();
  user_.Release();
  current_ = FinaceFile();
  open_ = false;
  args->result = kBizResultOk;
  return kOperOk;
}
