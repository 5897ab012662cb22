/*
 * Runs one finance set as a state machine: its settings, its list of local actions, its account
 * types and its open or closed state. A public call packs its arguments into a frame and raises an
 * event; the matching `_act` method does the work, leaves the caller's answer in args->result and
 * returns a separate number to the machine. One object at a time is the current one, held by a
 * counted global. Settings live in memory and are written by the actions that change them, so
 * after a failed write memory can be ahead of the file.
 */
#include "biz_fa_src/finace/zel_finace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/codecs/md5.h"
#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/finace/zel_finace_ids.h"
#include "biz_fa_src/pool/publish_acc_types.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/system_context.h"
#include "tables/xml_table/table_result.h"

namespace {

// Each event has one argument struct, and its action casts back to that type unchecked. Raising an
// event with another struct would make the action read the wrong fields.
struct TextArgs : BizFAArgs {
  const char* text = nullptr;
};
struct ListArgs : BizFAArgs {
  std::vector<std::string>* list = nullptr;
};
struct CountArgs : BizFAArgs {
  int32_t count = 0;
};

// The current finance-set object; it holds a reference.
CZELFinace* g_cur_finace = nullptr;

// The new object gains its reference before the old one loses its own, so setting the same object
// again cannot destroy it. The global is already switched when Release runs, so a destructor it
// triggers does not find the old pointer there.
void SetCurFinace(CZELFinace* finace) {
  if (finace != nullptr) finace->AddRef();
  CZELFinace* old = g_cur_finace;
  g_cur_finace = finace;
  if (old != nullptr) old->Release();
}

bool SortedByFile(const ZelActSegment& a, const ZelActSegment& b) { return a.file < b.file; }

}  // namespace

// Adds no reference: a caller who keeps the pointer needs one of its own. Null when no set object
// is current.
CZELFinace* GetCurFinace() { return g_cur_finace; }

// Shares the address of the settings record with the system context, so other code reads the live
// settings. BindRunner comes last, when all members exist.
CZELFinace::CZELFinace(CHalcorRoot* root, CFinaceBookList* books, CBizFABase* parent)
    : CBizFAModule(parent, &kZELFinaceDef),
      runner_(&kZELFinaceDef, kActions),
      root_(root),
      finace_cfg_(root, MdClassOf<ZelFinaceCfg>()),
      local_actions_(root, MdClassOf<ZelLocalActions>()),
      books_(books) {
  if (g_sysContext != nullptr) g_sysContext->finace_cfg = finace_cfg_.Record<ZelFinaceCfg>();
  BindRunner();
}

// The runner goes first, while the members its actions use are still there.
CZELFinace::~CZELFinace() {
  runner_.Reset();
  user_.Release();
  // Cleared only when it still points at this object's record: a later object may have put its own
  // there.
  if (g_sysContext != nullptr && g_sysContext->finace_cfg == finace_cfg_.Record<ZelFinaceCfg>()) {
    g_sysContext->finace_cfg = nullptr;
  }
}

// Only the set's name travels in the frame; login, password and user name wait in members, so they
// must be filled before the event is raised. Null texts become empty ones.
int32_t CZELFinace::create_finace(const char* set, const char* login, const char* password, const char* user_name) {
  extend_err_.clear();
  new_login_ = login != nullptr ? login : "";
  new_password_ = password != nullptr ? password : "";
  new_user_name_ = user_name != nullptr ? user_name : "";
  // A call the machine refuses (a set is open) must not read as success.
  const int32_t result = BizResultAs<int32_t>(
      CallEvent(kCreateFinace, BizFrame<TextArgs>(set != nullptr ? set : "").WithResult(kBizResultRefused)));
  // Overwritten before clear(), which by itself only sets the length and can leave the characters
  // in the buffer.
  new_password_.assign(new_password_.size(), '\0');
  new_password_.clear();
  return result;
}

// The frame starts out with the refusal as its result, so that is the answer when the machine runs
// no action for this event.
int32_t CZELFinace::open_finace(const char* set) {
  return BizResultAs<int32_t>(
      CallEvent(kOpenFinace, BizFrame<TextArgs>(set != nullptr ? set : "").WithResult(kBizResultRefused)));
}

int32_t CZELFinace::close_finace() {
  return BizResultAs<int32_t>(CallEvent(kCloseFinace, BizFrame<>().WithResult(kBizResultRefused)));
}

int32_t CZELFinace::add_acc_type(const char* name) {
  return BizResultAs<int32_t>(CallEvent(kAddAccType, BizFrame<TextArgs>(name)));
}

void CZELFinace::delete_acc_type(const char* name) { CallEvent(kDeleteAccType, BizFrame<TextArgs>(name)); }

void CZELFinace::get_acc_type(std::vector<std::string>* out) { CallEvent(kGetAccType, BizFrame<ListArgs>(out)); }

bool CZELFinace::is_finace_open() { return BizResultAs<bool>(CallDirect(kIsFinaceOpen, BizFrame<>())); }

bool CZELFinace::increment_act_id() { return BizResultAs<bool>(CallEvent(kIncrementActId, BizFrame<>())); }

bool CZELFinace::add_history_act_seg(const char* path) {
  return BizResultAs<bool>(CallEvent(kAddHistoryActSeg, BizFrame<TextArgs>(path)));
}

// Answers the address of a member, so it is never null, and its contents change when another set
// becomes current.
const FinaceFile* CZELFinace::get_cur_finace() {
  CallEvent(kGetCurFinace, BizFrame<>());
  return &current_;
}

// A plain pointer without a reference of its own; it can be null while there is no user object.
CBizFABase* CZELFinace::get_zel_user() { return BizResultAs<CBizFABase*>(CallEvent(kGetZelUser, BizFrame<>())); }

CDataSetPath* CZELFinace::get_file_name_gen() {
  CallEvent(kGetFileNameGen, BizFrame<>());
  return &paths_;
}

// The caller gets the live record, not a copy: what it changes counts at once in memory, and
// do_save_cfg puts it on disk.
ZelFinaceCfg* CZELFinace::get_finace_cfg() {
  CallEvent(kGetFinaceCfg, BizFrame<>());
  return finace_cfg_.Record<ZelFinaceCfg>();
}

void CZELFinace::do_save_cfg() { CallEvent(kDoSaveCfg, BizFrame<>()); }

ZelLocalActions* CZELFinace::get_local_action() {
  CallEvent(kGetLocalAction, BizFrame<>());
  return local_actions_.Record<ZelLocalActions>();
}

int32_t CZELFinace::set_srv_action_info(int32_t count) {
  return BizResultAs<int32_t>(CallEvent(kSetSrvActionInfo, BizFrame<CountArgs>(count).WithResult(kBizResultRefused)));
}

int32_t CZELFinace::biz_fa_start(BizFAArgs* /*args*/) { return 3; }

// Gives up the current place only if this object holds it, so ending an older object does not push
// out a newer one.
int32_t CZELFinace::biz_fa_end(BizFAArgs* /*args*/) {
  if (g_cur_finace == this) SetCurFinace(nullptr);
  return 0;
}

// From here the global holds a reference, which keeps this object alive until biz_fa_end or
// another object's finace_init.
int32_t CZELFinace::finace_init(BizFAArgs* /*args*/) {
  SetCurFinace(this);
  return 0;
}

// Deletes nothing: no part of the program deletes a set this way.
int32_t CZELFinace::delete_finace(BizFAArgs* /*args*/) { return kOperOk; }

// The path is set anew at each save, so the file follows the set paths_ stands for now. The result
// is written only on failure; on success the caller's earlier result stays.
int32_t CZELFinace::save_finace_cfg(BizFAArgs* args) {
  finace_cfg_.SetPath(paths_.GetFinaceCfgFile());
  if (finace_cfg_.Save(kVexoXmlAttributeForm)) return kOperOk;
  args->result = kTableFileError;
  return kOperFail;
}

// A blank name or one already listed ends early with kBizResultOk and no write. A new name answers
// 1 or 0 for the save, but stays in the list and is published even when the save fails. For
// example, "Cash " is stored as "Cash", and a second "Cash" adds nothing.
int32_t CZELFinace::add_acc_type_act(BizFAArgs* args) {
  args->result = kBizResultOk;
  const char* given = static_cast<TextArgs*>(args)->text;
  const std::string name(base::TrimBlanks(given != nullptr ? given : ""));
  if (name.empty()) return 0;
  std::vector<std::string>& types = finace_cfg_.Record<ZelFinaceCfg>()->vec_acc_type;
  if (std::find(types.begin(), types.end(), name) != types.end()) return 0;
  types.push_back(name);
  PublishAccTypes(types);
  args->result = finace_cfg_.Save(kVexoXmlAttributeForm) ? 1 : 0;
  return 0;
}

// The name has to match exactly, since it is not trimmed here as it is when added. An unknown or
// null name removes nothing.
int32_t CZELFinace::delete_acc_type_act(BizFAArgs* args) {
  const char* name = static_cast<TextArgs*>(args)->text;
  std::vector<std::string>& types = finace_cfg_.Record<ZelFinaceCfg>()->vec_acc_type;
  auto found = name != nullptr ? std::find(types.begin(), types.end(), name) : types.end();
  if (found != types.end()) types.erase(found);
  // The type is gone from memory either way; the call answers no result.
  (void)finace_cfg_.Save(kVexoXmlElementForm);
  return 0;
}

// The caller's list is replaced by a copy, so changing it later does not touch the settings.
int32_t CZELFinace::get_acc_type_act(BizFAArgs* args) {
  std::vector<std::string>* out = static_cast<ListArgs*>(args)->list;
  if (out != nullptr) *out = finace_cfg_.Record<ZelFinaceCfg>()->vec_acc_type;
  return 0;
}

int32_t CZELFinace::is_finace_open_act(BizFAArgs* args) {
  args->result = open_ ? 1 : 0;
  return 0;
}

// The number goes up before the write and is not taken back: if saving 8 after 7 fails, the answer
// is 0, memory keeps 8, and the next call tries 9.
int32_t CZELFinace::increment_act_id_act(BizFAArgs* args) {
  finace_cfg_.Record<ZelFinaceCfg>()->n_last_action_id += 1;
  const bool written = finace_cfg_.Save(kVexoXmlAttributeForm);
  args->result = written ? 1 : 0;
  return written ? kOperOk : kOperFail;
}

// Records one history file with its MD5. A file whose digest cannot be made is still added, with
// the md5 field as ZelActSegment starts it.
int32_t CZELFinace::add_history_act_seg_act(BizFAArgs* args) {
  const char* path = static_cast<TextArgs*>(args)->text;
  ZelActSegment segment;
  segment.file = path != nullptr ? path : "";
  CMd5 digest;  // holds the text it answers
  const char* md5 = path != nullptr ? digest.Md5FileText(path) : nullptr;
  if (md5 != nullptr) segment.md5 = md5;
  ZelLocalActions* actions = local_actions_.Record<ZelLocalActions>();
  actions->vec_act_seg.push_back(segment);
  // Stable, so segments with the same file name keep the order they were added in; duplicates are
  // not removed.
  std::stable_sort(actions->vec_act_seg.begin(), actions->vec_act_seg.end(), SortedByFile);
  const bool written = local_actions_.Save(kVexoXmlAttributeForm);
  args->result = written ? 1 : 0;
  return written ? kOperOk : kOperFail;
}

// Pointers travel through args->result as integers of pointer size, here and in the getters below.
int32_t CZELFinace::get_cur_finace_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&current_);
  return 0;
}

int32_t CZELFinace::get_zel_user_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(user_.Get());
  return 0;
}

int32_t CZELFinace::get_file_name_gen_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&paths_);
  return 0;
}

int32_t CZELFinace::get_finace_cfg_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(finace_cfg_.Record<ZelFinaceCfg>());
  return 0;
}

// Writes nothing itself but passes on kSaveFinaceCfg, leaving the one place that sets the path and
// saves to do the work.
int32_t CZELFinace::do_save_cfg_act(BizFAArgs* /*args*/) { return kSaveFinaceCfg; }

int32_t CZELFinace::get_local_action_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(local_actions_.Record<ZelLocalActions>());
  return 0;
}

// Replaces the count rather than adding to it. Writing kBizResultOk also overrides the refusal the
// caller's frame started with, so a refusal means this action did not run.
int32_t CZELFinace::set_srv_action_info_act(BizFAArgs* args) {
  local_actions_.Record<ZelLocalActions>()->srv_act_count = static_cast<CountArgs*>(args)->count;
  // The count is kept in memory either way; the call answers no result.
  (void)local_actions_.Save(kVexoXmlAttributeForm);
  args->result = kBizResultOk;
  return 0;
}

// Pairs the success row of the results table with the state the runner moves to next; oper_fail
// does so with the failure row. The indexes 0 and 1 tie both to the table's order.
int32_t CZELFinace::oper_ok(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELFinaceResults[0], runner_.GetNextState());
}

int32_t CZELFinace::oper_fail(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELFinaceResults[1], runner_.GetNextState());
}

int32_t CZELFinace::answer(BizFAArgs* /*args*/) { return 0; }

// Copies into the existing fields instead of replacing the object, so pointers given out by
// get_cur_finace stay valid and show the new set.
void CZELFinace::SetCurrent(const FinaceFile& set) {
  base::CopyToField(current_.name, set.name);
  base::CopyToField(current_.dir, set.dir);
}
