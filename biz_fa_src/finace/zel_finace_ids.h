#pragma once
// The method ids and resting states of CZELFinace, shared by the files that
// implement it (inside the object only):
//   zel_finace.h          the object, its public calls
//   zel_finace.cpp        construction, the public calls, the direct methods
//   zel_finace_create.cpp creating a set: its folder, default data, first user
//   zel_finace_open.cpp   opening and closing a set
//   zel_finace_def.cpp    the method, state and transition tables

#include <cstdint>

// Method ids, as the definition tables number them.
enum : int32_t {
  kCreateFinace = 4,
  kCreateZelUser = 6,
  kDeleteFinace = 7,
  kOpenFinace = 8,
  kCloseFinace = 10,
  kSaveFinaceCfg = 12,
  kAddAccType = 13,
  kDeleteAccType = 14,
  kGetAccType = 15,
  kIsFinaceOpen = 16,
  kIncrementActId = 17,
  kAddHistoryActSeg = 18,
  kGetCurFinace = 19,
  kGetZelUser = 20,
  kGetFileNameGen = 21,
  kGetFinaceCfg = 22,
  kDoSaveCfg = 23,
  kGetLocalAction = 24,
  kSetSrvActionInfo = 25,
  kOperOk = 26,
  kOperFail = 27,
};

// The states the object rests in.
constexpr int32_t kFinaceNoSetOpen = 2;  // waits to create, delete or open a set
constexpr int32_t kFinaceSetOpen = 13;   // a set is open
constexpr int32_t kFinaceFinal = 19;
