// A stand-in for the client in the live updater's end-to-end test.
//   updater_client --update    in the current folder (a program folder the
//                              test made): starts the system object
//                              headless, runs one live update with every
//                              question answered yes, and ends (Kerno
//                              waits for that); exit code 0 when Kerno
//                              was started.
//   updater_client <argument>  (the client Kerno starts again) writes
//                              "client_restarted.txt" holding the argument.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/updater/zel_updater.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "platform/message_box.h"

namespace {

int WriteMarker(const char* argument) {
  std::FILE* marker = std::fopen("client_restarted.tmp", "wb");
  if (marker == nullptr) return 1;
  std::fwrite(argument, 1, std::strlen(argument), marker);
  if (std::fclose(marker) != 0) return 1;
  return std::rename("client_restarted.tmp", "client_restarted.txt") == 0 ? 0 : 1;
}

int RunUpdate() {
  zel_test::UseRecordingHooks();
  SetNetScrambleMask(zel_test::kTestScrambleMask);
  CBizFABase::SetBizFAFrame(new CBizFAFrameImpl(zel_test::TestRoot()));
  platform::SetMessageBoxHook([](const char*, const char*, uint32_t) { return static_cast<int>(platform::IDYES); });
  ZelUpdaterHooks hooks;
  hooks.pause = [](int32_t) { return false; };
  SetZelUpdaterHooks(hooks);
  CZELSystem* system = new CZELSystem(zel_test::TablesRoot());
  system->AddRef();
  if (!system->Start()) return 2;
  CZELUpdater* updater = new CZELUpdater(system->get_zel_init_root()->sta_sync_resource.file.c_str(), system);
  updater->AddRef();
  updater->Start();
  // Kerno runs: rest in state 14, as the client does while it closes.
  return updater->GetRunner()->GetState() == 14 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--update") != 0) return WriteMarker(argv[1]);
  const int code = RunUpdate();
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
