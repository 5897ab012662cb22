#pragma once
// Texts describing this machine for the network user's reports. Stateless:
// make one on the stack around a call.

#include <cstdint>
#include <string>

class CSysInfo {
 public:
  CSysInfo() = default;

  // The system's name: PRETTY_NAME of /etc/os-release (as GBK text), else
  // "未知操作系统".
  std::string GetOsName();
  // The system's version: VERSION_ID of /etc/os-release, else the kernel
  // release; empty when neither is known.
  std::string GetOsEdition();
  // This system keeps no installation date: 0.
  int32_t GetOsInstallDate();
  // The host name; empty when it cannot be read.
  std::string GetComputerNameString();
};
