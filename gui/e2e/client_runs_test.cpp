// The client run twice over one fresh copy of the program folder, and twice
// over another where the user registers a set, each run in a child process
// that drives the real windows from the real start (the steps are in
// testing/e2e_first_run.cpp, e2e_second_run.cpp and e2e_register_run.cpp). The pictures of
// the steps go to the artefact folder (ZEL_E2E_ARTEFACTS); they are for
// people to look at and never compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "platform/disk_path.h"
#include "tools/testing/test_support.h"

namespace {

namespace fs = std::filesystem;

// The program folder as the build makes it: the runtime files, the module
// host and the platform library, with this program in place of the client.
void CopyProgramFolder(const fs::path& to) {
  const fs::path bin = ZEL_BIN_DIR;
  for (const auto& entry : fs::directory_iterator(fs::path(ZEL_SOURCE_DIR) / "runtime/files")) {
    fs::copy(bin / entry.path().filename(), to / entry.path().filename(), fs::copy_options::recursive);
  }
  for (const char* name : {"halcor 0.00.dll", "libzel_platform.so"}) fs::copy_file(bin / name, to / name);
  std::error_code linked;
  fs::create_hard_link(bin / "gui_e2e", to / "gui_e2e", linked);
  if (linked) fs::copy_file(bin / "gui_e2e", to / "gui_e2e");
}

// The journal files (".act") of `folder`.
std::vector<std::string> Journals(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : zel_test::FolderNames(folder.string())) {
    if (fs::path(name).extension() == ".act") names.push_back(name);
  }
  return names;
}

// The ids of the bills in a bill file (each record begins with its id);
// empty when its size is no whole number of records.
std::vector<int32_t> BillIds(const fs::path& file) {
  const std::string bytes = zel_test::ReadTextFile(file.string());
  std::vector<int32_t> ids;
  if (bytes.size() % gui_e2e::kBillRecordBytes != 0) return ids;
  for (size_t at = 0; at < bytes.size(); at += gui_e2e::kBillRecordBytes) {
    int32_t id = 0;
    std::memcpy(&id, bytes.data() + at, sizeof(id));
    ids.push_back(id);
  }
  return ids;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct ChildRun {
  int status = -1;
  std::string output;
};

// Runs the client as `run` with `extra` arguments after the program's name.
ChildRun RunClient(const std::string& folder, const char* run, const std::vector<std::string>& extra = {}) {
  fs::create_directories(ZEL_E2E_ARTEFACTS);
  std::vector<std::string> command = {folder + "/gui_e2e", "--client-run", run, ZEL_E2E_ARTEFACTS};
  command.insert(command.end(), extra.begin(), extra.end());
  ChildRun result;
  result.status = zel_test::RunProgram(command, folder, &result.output);
  return result;
}

void ExpectCleanRun(const ChildRun& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(gui_e2e::kStepsDoneMark), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(gui_e2e::kFailureMark), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

TEST(ClientEndToEnd, TheDemoSetIsRecordedIntoThenReplayedAtTheNextStart) {
  zel_test::TempDir dir;
  CopyProgramFolder(dir.path());

  const ChildRun first = RunClient(dir.path(), "first");
  ExpectCleanRun(first);
  const std::string log = zel_test::ReadTextFile(dir / "system/zel_program_log.xml");
  EXPECT_NE(log.find(gui_e2e::kDemoSet), std::string::npos) << log;

  const fs::path set = fs::path(dir.path()) / "acc_data" / gui_e2e::kDemoSet;
  EXPECT_FALSE(Journals(set).empty());

  const ChildRun second = RunClient(dir.path(), "second");
  ExpectCleanRun(second);
  // The login replayed the journals into the bill file and moved them to
  // the history.
  EXPECT_EQ(Journals(set), std::vector<std::string>{});
  EXPECT_FALSE(Journals(set / "history").empty());
  const std::vector<int32_t> ids = BillIds(set / "bill_record.dat");
  EXPECT_EQ(ids.size(), static_cast<size_t>(gui_e2e::kFirstRunBills));
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && std::adjacent_find(ids.begin(), ids.end()) == ids.end());
  // The second run lists the bills the first listed at its end: by hand,
  // by template and the rule's three.
  const std::string first_list = zel_test::ReadTextFile(dir / gui_e2e::kFirstRunList);
  const std::string second_list = zel_test::ReadTextFile(dir / gui_e2e::kSecondRunList);
  EXPECT_EQ(second_list, first_list);
  EXPECT_EQ(Count(first_list, "\t1000.00\t"), 3) << first_list;
}

// A user who registers a set of their own, under the longest name the
// form takes, records its first bill as the entry page offers it, and
// enters the set again at the next start. The client reads no command
// line: a toolkit option that names no platform neither stops nor changes
// the run.
TEST(ClientEndToEnd, ARegisteredSetRecordsItsFirstBillWithoutChoosingAPerson) {
  zel_test::TempDir dir;
  CopyProgramFolder(dir.path());
  const ChildRun run = RunClient(dir.path(), "register", {"-platform", "nosuch"});
  ExpectCleanRun(run);
  // The set's folder carries its name in the system's encoding.
  EXPECT_FALSE(Journals(fs::path(dir.path()) / "acc_data" / platform::ToDiskPath(gui_e2e::kRegisterSetName)).empty());
  ExpectCleanRun(RunClient(dir.path(), "registered"));
}

// Without the module host the client stops before any window: its line on
// standard error, and a box for a person who started it from a desktop.
TEST(ClientEndToEnd, WithoutTheHostLibraryTheClientSaysSoAndEndsWithStatusOne) {
  zel_test::TempDir dir;
  CopyProgramFolder(dir.path());
  fs::remove(fs::path(dir.path()) / "halcor 0.00.dll");
  const ChildRun run = RunClient(dir.path(), "nohost");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("faile to load '"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("halcor 0.00.dll', error code = "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("start-up stopped"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(gui_e2e::kFailureMark), std::string::npos) << run.output;
}

}  // namespace
