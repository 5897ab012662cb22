#pragma once
// The root of the module host: one object per process through which every
// framework service and module library is reached. Callers outside the host
// see only these virtual operations; the root owns everything it hands out,
// and callers never release what a getter returns.

#include <atomic>
#include <cstdint>

#include "host/api/host_tm.h"

class CHalcorModule;
class CBizFAFrame;
class CLockFactory;
class CThreadFactory;
class CConstString;
class CLogFactory;
class CVexoEncDecFactory;
class CMetaDataManager;
class CVexoDebugReport;
class CVexoTimer;
class CTransObjectFactory;

class CHalcorRoot {
 public:
  // Module wrappers: loaded on the first successful call, null when the
  // library cannot be loaded (a message box tells the user).
  virtual CHalcorModule* GetNetSrvModule() = 0;
  virtual CBizFAFrame* GetBizFAFrame() = 0;
  virtual CHalcorModule* GetXmlModule() = 0;
  virtual CHalcorModule* GetCttfModule() = 0;  // always null
  virtual CHalcorModule* GetJsonModule() = 0;  // always null
  virtual CHalcorModule* GetZoraModule() = 0;  // always null
  virtual CHalcorModule* GetRpcSrvModule() = 0;
  virtual CHalcorModule* GetRpcClientModule() = 0;
  virtual CHalcorModule* GetHttpModule() = 0;

  // Services: created on the first request, cached for the process's life.
  virtual CLockFactory* GetLockFactory() = 0;
  virtual CThreadFactory* GetThreadFactory() = 0;
  virtual CConstString* GetConstString() = 0;
  virtual CLogFactory* GetLogFactory() = 0;
  virtual CVexoEncDecFactory* GetEncDecFactory() = 0;
  virtual CMetaDataManager* GetMetaDataManager() = 0;
  virtual CVexoDebugReport* GetDebugReport() = 0;
  virtual CVexoTimer* GetTimer() = 0;
  virtual CTransObjectFactory* GetTransObjectFactory() = 0;

  // Host clock. GetNowTime gives the address of the current UTC seconds; the
  // others give the address of a cell that always points to the newest value,
  // refreshed once a second. Null when the clock cannot run. A text cell is
  // handed out once: a second request for the same format and set is null.
  virtual const std::atomic<int32_t>* GetNowTime() = 0;
  virtual const std::atomic<const HostTm*>* GetNowTm() = 0;   // UTC
  virtual const std::atomic<const HostTm*>* GetNowTm2() = 0;  // local standard time
  virtual const std::atomic<const char*>* GetNowText(int format_id, uint8_t set) = 0;

  virtual ~CHalcorRoot() {}
};
