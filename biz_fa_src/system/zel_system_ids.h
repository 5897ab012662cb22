#pragma once
// The method ids and resting states of CZELSystem, shared by the files that
// implement it (inside the object only):
//   zel_system.h            the object, its public calls
//   zel_system.cpp          construction, the public calls, the direct methods
//   zel_system_start.cpp    the start chain and the windows it opens
//   zel_system_shutdown.cpp the shut-down chain and the end of the process
//   zel_system_def.cpp      the method, state and transition tables
//   zel_program_log.cpp     the program log the chains write
//   halcor_lib.cpp          the module-host library

#include <cstdint>

// Method ids, as the definition tables number them.
enum : int32_t {
  kGetGuiMgr = 3,
  kGetZelFinace = 7,
  kGetFinaceMgr = 8,
  kRemberUser = 9,
  kSaveCfg = 10,
  kGetZelInitRoot = 11,
  kGetZelVersion = 12,
  kGetErrDescription = 14,
  kSysCleanup = 20,
  kCheckRunOneProcess = 21,
  kSaveSysCfg = 26,
  kHasFinaceFile = 29,
  kShowMainGui = 30,
  kPopTryDemoWnd = 31,
  kPopLoginWnd = 32,
  kShutdown = 35,
  kStopChildBiz = 36,
  kHasUncompleteProcedure = 37,
  kDestroyGui = 43,
  kNetCleanup = 44,
  kSysRealExit = 45,
  kOperOk = 46,
  kOperFail = 47,
  kAnswerYes = 48,
  kAnswerNo = 49,
  kTempStop = 50,
};

// The states the start and shut-down chains rest in.
constexpr int32_t kSysEnded = 17;               // the run ended; waits only for its end
constexpr int32_t kSysWaitingToShowLogin = 31;  // a set exists: show_main_gui opens the login
constexpr int32_t kSysWaitingToShowDemo = 32;   // no set: show_main_gui opens the demo
constexpr int32_t kSysRunning = 35;             // the windows are up; waits for shutdown
constexpr int32_t kSysFinal = 49;
