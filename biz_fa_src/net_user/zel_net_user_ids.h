#pragma once
// The method ids and resting states of CZELNetUser and the argument frames
// of its public calls, shared by the files that implement it (inside the
// object only):
//   zel_net_user.h            the object, its public calls
//   zel_net_user.cpp          construction, the public calls, the request core,
//                             the network-user file, the result methods
//   zel_net_user_requests.cpp the run report, the registration, one-key sync
//   zel_net_user_download.cpp the journals a full download brings
//   zel_net_user_report.cpp   the run reports' upload thread
//   net_scramble.cpp          the scramble of the network password
//   zel_net_user_def.cpp      the method, state and transition tables

#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_def.h"
#include "md_model/md_def.h"

// The states the object rests in.
constexpr int32_t kNetUserReady = 2;  // takes every call
constexpr int32_t kNetUserFinal = 4;

enum : int32_t {
  kNetBizFaStart = 1,
  kNetBizFaEnd = 2,
  kNetLoadCfg = 3,
  kNetPrgStartCloseNotify = 4,
  kNetRegisterNetUser = 5,
  kNetSetLoginInfo = 6,
  kNetSendComputerInfo = 7,
  kNetGetBackupInfo = 25,
  kNetOneKeySyncCheck = 26,
  kNetOneKeySyncUpload = 27,
  kNetOneKeySyncFullDownload = 28,
  kNetMemFree = 29,
  kNetGetLastError = 30,
  kNetGetErrorDescription = 31,
  kNetHasNetUsre = 32,
  kNetGetNetCfg = 33,
  kNetOperOk = 34,
  kNetOperFail = 35,
  kNetMethodCount = 38,
};

struct NetReportArgs : BizFAArgs {
  const char* finace = nullptr;
  int32_t t_start = 0;
  int32_t t_close = 0;
  int32_t user_br_cnt = 0;
};

template <class Record>
struct NetRecordArgs : BizFAArgs {
  const Record* record = nullptr;
};

struct NetLoginArgs : BizFAArgs {
  const char* login = nullptr;
  const char* password = nullptr;
  bool auto_login = false;
};

struct NetFreeArgs : BizFAArgs {
  const MdClassDef* type = nullptr;
  void* record = nullptr;
};
