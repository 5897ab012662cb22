#pragma once
// The method ids and resting states of CZELUpdater, shared by the files that
// implement it (inside the object only):
//   zel_updater.h          the object, its public calls
//   zel_updater.cpp        the object, its start, its pauses, its result methods
//   zel_updater_pass.cpp   one pass: the resource lists, the downloads and
//                          their checks, the files written in place
//   zel_updater_script.cpp the files that need a restart: the question, the
//                          update script, the close and the start of Kerno
//   zel_updater_def.cpp    the method, state and transition tables
//   zel_update_list.cpp    the resource lists and the pauses between tries
//   zel_updater_hooks.cpp  what the updater needs of the window side

#include <cstdint>

// Method ids, as the definition tables number them.
enum : int32_t {
  kIsUpdateStopped = 3,
  kIsAllowUpdate = 4,
  kLoadResCfg = 5,
  kGetResUrlXml = 6,
  kHasUpdateFile = 9,
  kDownloadFile = 10,
  kHasRestartFile = 13,
  kStartKerno = 17,
  kOperOk = 24,
  kOperFail = 25,
  kAnswerYes = 26,
  kAnswerNo = 27,
  kTempStop = 28,
};

// The states a run rests in.
constexpr int32_t kUpdaterHalted = 14;          // stopped or handed to Kerno; temp_stop ends it
constexpr int32_t kUpdaterStopped = 19;         // nothing more to do; waits only for its end
constexpr int32_t kUpdaterBeforeDownload = 30;  // before the (next) try of the next file
constexpr int32_t kUpdaterFinal = 36;
