/*
 * Takes the server's count from the number of local segments and lets that one difference choose
 * both the count picture and the action.
 */
#include "gui/data/function_nav_sync.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSyncAction = "rs_act_one_key_sync";
constexpr int kMostNumberedSyncPictures = 5;

// The picture for `pending` changes the server does not hold yet.
std::string SyncCountPicture(int64_t pending) {
  if (pending <= 0) return "./pic/__sync_ok.png";
  // 3 gives __sync_03.png and 5 gives __sync_05.png; from 6 on one picture serves all.
  if (pending > kMostNumberedSyncPictures) return "./pic/__sync_n.png";
  char picture[128];
  std::snprintf(picture, sizeof(picture), "./pic/__sync_%02d.png", static_cast<int>(pending));
  return picture;
}

}  // namespace

void FillFunctionNavSync(const ZelLocalActions& actions, FmtRsFunctionNav* page) {
  // A server count above the local one gives a negative number, treated like 0.
  const int64_t pending = static_cast<int64_t>(actions.vec_act_seg.size()) - actions.srv_act_count;
  page->sync_pic = "./pic/__sync.png";
  page->sync_cnt_pic = SyncCountPicture(pending);
  page->sync_action = page->sync_cnt_action = pending > 0 ? kSyncAction : "";
}
