// The real Kerno program on update scripts in a temporary program folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/codecs/md5.h"
#include "base/files/replacement_file.h"
#include "kerno/staging_file.h"
#include "kerno/testing/update_fixture.h"
#include "platform/process.h"

namespace {

using kerno_test::ChildProcess;
using kerno_test::SaveIns;

// Adds nothing to the fixture; it only gives these tests their suite name.
class Kerno : public kerno_test::UpdateFixture {};

// One complete successful run: the client still runs when Kerno starts, so waiting, replacing,
// listing, deleting the script and restarting all take part.
TEST_F(Kerno, WritesRecordsAndDeletesTheScriptThenRestartsTheClient) {
  ASSERT_EQ(mkdir(Path("pic").c_str(), 0755), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(Path("pic/logo.png"), "old logo"));
  ChildProcess client({client_, "--linger", "1500"});
  ASSERT_GT(client.pid(), 0);
  Vec_UpdateIns script = Script();
  script.parent_process_id = client.pid();
  // Without ACT_TERMINATE_PARENT_IF_NEED Kerno may only wait, so the client has to end by itself
  // within the polls.
  script.act_to_parent = ACT_WAIT_PARENT_EXIT | ACT_RESTART_PARENT;
  const std::string tool_md5 = CMd5().Md5String("new tool", 8);
  std::string lower_md5 = tool_md5;
  // The content check must accept lower-case digits, and the list is later expected to hold the
  // digest exactly as the script spells it.
  for (char& c : lower_md5) c = static_cast<char>(tolower(c));
  script.vec_update_ins = {SaveIns("pic/logo.png", "new logo"), SaveIns("bin/new_tool.dat", "new tool", lower_md5)};
  SaveScript(script);

  // Kerno takes the last token that holds ".xml", so the client's path in front of the script does
  // not disturb the choice.
  EXPECT_EQ(RunKerno({client_, Path(kScriptName)}), 0);
  EXPECT_FALSE(platform::IsProcessAlive(client.pid()));
  EXPECT_EQ(zel_test::ReadTextFile(Path("pic/logo.png")), "new logo");
  EXPECT_EQ(zel_test::ReadTextFile(Path("bin/new_tool.dat")), "new tool");
  EXPECT_NE(access(Path(kScriptName).c_str(), F_OK), 0);
  EXPECT_EQ(RestartedWith(), "restarted by kerno");

  // Only the resources changed: the replaced one in its place, the new one appended.
  const Vec_ZelResource list = ResourceList();
  EXPECT_EQ(list.url_self, "http://update.example/list.xml");
  EXPECT_EQ(list.sleep_for_fail, 11);
  EXPECT_EQ(list.sleep_for_loop, 22);
  // Two entries were there before and one path is new, which makes three. Asserted, because the
  // indexing below would run past the end of a shorter list.
  ASSERT_EQ(list.vec_resouce.size(), 3u);
  EXPECT_EQ(list.vec_resouce[0].local_path, "pic/logo.png");
  EXPECT_STREQ(list.vec_resouce[0].md5, CMd5().Md5String("new logo", 8));
  EXPECT_EQ(list.vec_resouce[1].local_path, "zel_client");
  EXPECT_EQ(list.vec_resouce[2].local_path, "bin/new_tool.dat");
  EXPECT_STREQ(list.vec_resouce[2].md5, lower_md5.c_str());

  EXPECT_TRUE(Logged("wait parent process: " + std::to_string(client.pid()))) << Log();
  EXPECT_TRUE(Logged("update success: bin/new_tool.dat")) << Log();
  EXPECT_TRUE(Logged("execute ins of 'bin/new_tool.dat' success")) << Log();
  EXPECT_TRUE(Logged("run update script success " + Path(kScriptName))) << Log();
  EXPECT_TRUE(Logged("create process ok")) << Log();
  EXPECT_FALSE(Logged("wait parent process failed")) << Log();
}

// Both instructions are carried out in order on one path. The list has to end with one entry for
// it, carrying the digest of the last content, so its size stays at two.
TEST_F(Kerno, ALaterInstructionForTheSamePathReplacesItsEntry) {
  Vec_UpdateIns script = Script();
  script.vec_update_ins = {SaveIns("pic/logo.png", "first"), SaveIns("pic/logo.png", "second")};
  SaveScript(script);

  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(zel_test::ReadTextFile(Path("pic/logo.png")), "second");
  const Vec_ZelResource list = ResourceList();
  ASSERT_EQ(list.vec_resouce.size(), 2u);
  EXPECT_EQ(list.vec_resouce[0].local_path, "pic/logo.png");
  EXPECT_STREQ(list.vec_resouce[0].md5, CMd5().Md5String("second", 6));
}

// Any instruction that fails its check stops the update before a file is
// written: the old files, the list and the script stay, and the client is
// started again as it was.
TEST_F(Kerno, AFailedCheckReplacesNothingKeepsTheScriptAndRestartsTheClient) {
  struct Case {
    const char* name;
    UpdateIns bad;
    std::string logged;
    // The first three cases leave this out and use the fixture's list; the last one names a list
    // that does not exist.
    const char* list = kListName;
  };
  UpdateIns make_dir = SaveIns("new_dir", "x");
  // The rest of the instruction is an ordinary save, so the command is what makes it fail.
  make_dir.cmd = CMD_MAKE_DIR;
  UpdateIns empty = SaveIns("empty.dat", "");
  const Case cases[] = {
      {"digest", SaveIns("zel_client", "new client", "0123456789ABCDEF0123456789ABCDEF"),
       "md5 mismatch for file: zel_client"},
      {"command", make_dir, "execute ins of 'new_dir' failed"},
      {"empty", empty, "fail to decode file: empty.dat"},
      {"no list", SaveIns("fine.dat", "fine"), "fail to load resource list: " + Path("static/missing.xml"),
       "static/missing.xml"},
  };
  ASSERT_TRUE(zel_test::WriteTextFile(Path("zel_client"), "old client"));
  const std::string list_before = zel_test::ReadTextFile(Path(kListName));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker left by the previous case would let the restart check below pass without a restart.
    unlink(Path("client_restarted.txt").c_str());
    Vec_UpdateIns script = Script();
    script.act_to_parent = ACT_RESTART_PARENT;
    script.zel_res_xml = c.list;
    // The good instruction comes first: a runner that wrote files while still checking would
    // already have created bin/new_tool.dat when it met the bad one.
    script.vec_update_ins = {SaveIns("bin/new_tool.dat", "new tool"), c.bad};
    SaveScript(script);

    // The exit code is 0 for a failed update too, so only the files and the log show the outcome.
    EXPECT_EQ(RunKernoOnScript(), 0);
    // Not even the folder for the new file may have been made.
    EXPECT_NE(access(Path("bin").c_str(), F_OK), 0);
    // Matters for the missing list, where this instruction is itself valid and the list alone
    // stops the run.
    EXPECT_NE(access(Path("fine.dat").c_str(), F_OK), 0);
    EXPECT_EQ(zel_test::ReadTextFile(Path("zel_client")), "old client");
    EXPECT_EQ(zel_test::ReadTextFile(Path(kListName)), list_before);
    EXPECT_EQ(access(Path(kScriptName).c_str(), F_OK), 0);
    EXPECT_EQ(RestartedWith(), "restarted by kerno");
    EXPECT_TRUE(Logged(c.logged)) << Log();
    EXPECT_TRUE(Logged("run update script failed " + Path(kScriptName))) << Log();
    EXPECT_TRUE(Logged("update script kept for the next try: " + Path(kScriptName))) << Log();
  }
}

// A replaced file keeps its permission bits; a new file is executable when
// it is a program (an ELF image or a "#!" script), as a program it replaces
// would have been.
TEST_F(Kerno, NewProgramsAreExecutableAndReplacedFilesKeepTheirMode) {
  // The mask can be read only by setting it, so it is cleared for a moment and put back. Kerno
  // inherits it, and the modes expected of new files depend on it.
  const mode_t mask = umask(0);
  umask(mask);
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape. The length is 1 + 3 + 3 = 7 bytes.
  const std::string elf(
      "\x7f"
      "ELF\x02\x01\x01",
      7);
  ASSERT_EQ(mkdir(Path("pic").c_str(), 0755), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(Path("zel_client"), "old client"));
  ASSERT_TRUE(zel_test::WriteTextFile(Path("pic/logo.png"), "old logo"));
  // Set by chmod, which the umask does not affect, and to bits that differ from those a newly
  // created file would normally get, so a lost mode shows.
  ASSERT_EQ(chmod(Path("zel_client").c_str(), 0750), 0);
  ASSERT_EQ(chmod(Path("pic/logo.png").c_str(), 0600), 0);
  struct Case {
    const char* path;
    std::string content;
    mode_t mode;
  };
  // With a umask of 022 the new programs are expected at 0755 and the new picture at 0644. The
  // client is a program as well, but it replaces a file and so stays at 0750.
  const Case cases[] = {
      {"zel_client", elf + "new client", 0750},     {"pic/logo.png", "new logo", 0600},
      {"bin/tool", elf + "tool", 0777 & ~mask},     {"bin/run.sh", "#!/bin/sh\nexit 0\n", 0777 & ~mask},
      {"pic/new.png", "new picture", 0666 & ~mask},
  };
  Vec_UpdateIns script = Script();
  for (const Case& c : cases) script.vec_update_ins.push_back(SaveIns(c.path, c.content));
  SaveScript(script);

  EXPECT_EQ(RunKernoOnScript(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Compared inside EXPECT_TRUE so that a failure does not print the binary content.
    EXPECT_TRUE(zel_test::ReadTextFile(Path(c.path)) == c.content);
    struct stat st;
    ASSERT_EQ(stat(Path(c.path).c_str(), &st), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so one of those appearing
    // would fail the test too.
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

// Tries a parent path, two absolute paths and a folder link leading out, with one acceptable
// instruction among them.
TEST_F(Kerno, WritesNothingOutsideTheProgramFolder) {
  zel_test::TempDir outside;
  // The path through this link looks as if it lay in the folder; only resolving the link shows
  // that it leaves.
  ASSERT_EQ(symlink(outside.path().c_str(), Path("out_link").c_str()), 0);
  Vec_UpdateIns script = Script();
  const std::string absolute = outside / "evil";
  script.vec_update_ins = {SaveIns("../evil", "evil"), SaveIns(absolute, "evil"), SaveIns("/tmp/evil", "evil"),
                           SaveIns("out_link/evil", "evil"), SaveIns("fine.dat", "fine")};
  SaveScript(script);

  EXPECT_EQ(RunKernoOnScript(), 0);
  // The program folder lies directly in dir_, so this is where "../evil" would land.
  EXPECT_NE(access((dir_ / "evil").c_str(), F_OK), 0);
  EXPECT_TRUE(zel_test::FolderNames(outside.path()).empty());
  // Acceptable by itself, but one refused instruction holds back the whole script.
  EXPECT_NE(access(Path("fine.dat").c_str(), F_OK), 0);
  EXPECT_EQ(access(Path(kScriptName).c_str(), F_OK), 0);
  // Each refused path must have its own line, so the checking has to go on after the first
  // refusal.
  for (const std::string& path :
       {std::string("../evil"), absolute, std::string("/tmp/evil"), std::string("out_link/evil")})
    EXPECT_TRUE(Logged("refuse file outside the program folder: " + path)) << Log();
}

// A script naming a resource list outside the program folder once had that
// file rewritten and the run logged as a success.
TEST_F(Kerno, RefusesAResourceListOutsideTheProgramFolder) {
  zel_test::TempDir outside;
  const std::string outside_list = outside / "list.xml";
  ASSERT_TRUE(zel_test::CopyFileTo(Path(kListName), outside_list));
  // Real lists stand at the places the names lead to, so a refusal cannot be confused with a list
  // that fails to load.
  ASSERT_TRUE(zel_test::CopyFileTo(Path(kListName), dir_ / "list.xml"));
  ASSERT_EQ(symlink(outside.path().c_str(), Path("out_link").c_str()), 0);
  // Here the file itself is the link, while its folder is a real one inside the program folder.
  ASSERT_EQ(symlink(outside_list.c_str(), Path("static/list_link.xml").c_str()), 0);
  const std::string list_before = zel_test::ReadTextFile(outside_list);
  // The last name begins with the program folder's own path and then leaves it by "..", so a
  // comparison of the unprocessed text alone would accept it.
  const std::string names[] = {"../list.xml", outside_list, "out_link/list.xml", "static/list_link.xml",
                               Path("../list.xml")};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Vec_UpdateIns script = Script();
    script.zel_res_xml = name;
    script.vec_update_ins = {SaveIns("fine.dat", "fine")};
    SaveScript(script);
    EXPECT_EQ(RunKernoOnScript(), 0);
    EXPECT_EQ(zel_test::ReadTextFile(outside_list), list_before);
    EXPECT_EQ(zel_test::ReadTextFile(dir_ / "list.xml"), list_before);
    // The list is refused before any file is written, even though this instruction is valid.
    EXPECT_NE(access(Path("fine.dat").c_str(), F_OK), 0);
    EXPECT_EQ(access(Path(kScriptName).c_str(), F_OK), 0);
    EXPECT_TRUE(Logged("refuse resource list outside the program folder: " + name)) << Log();
    EXPECT_TRUE(Logged("update script kept for the next try: " + Path(kScriptName))) << Log();
  }

  // The client names its list by its absolute path in the program folder.
  Vec_UpdateIns script = Script();
  // The same list as in the other tests, but in absolute form: the folder's prefix is removed and
  // the rest is checked as a relative path.
  script.zel_res_xml = Path(kListName);
  script.vec_update_ins = {SaveIns("fine.dat", "fine")};
  SaveScript(script);
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(zel_test::ReadTextFile(Path("fine.dat")), "fine");
  // A path new to the list is appended, so it is looked for at the end.
  EXPECT_EQ(ResourceList().vec_resouce.back().local_path, "fine.dat");
}

// Runs the same script twice and changes only the process id: first an unrelated program, then the
// client.
TEST_F(Kerno, EndsTheClientOnlyWhenTheIdRunsTheClientProgram) {
  // Stands for a program that has been given the id the client once had.
  ChildProcess other({"/bin/sleep", "60"});
  ChildProcess client({client_, "--linger", "60000"});
  ASSERT_GT(other.pid(), 0);
  ASSERT_GT(client.pid(), 0);
  // Both must run their own programs before Kerno looks at them.
  for (int i = 0; i < 250 && !(platform::ProcessRunsProgram(other.pid(), "/bin/sleep") &&
                               platform::ProcessRunsProgram(client.pid(), client_));
       ++i)
    platform::SleepMs(20);

  Vec_UpdateIns script = Script();
  script.act_to_parent = ACT_WAIT_PARENT_EXIT | ACT_TERMINATE_PARENT_IF_NEED;
  // A single one-second poll; both processes are started to last far longer, so the wait runs out
  // and the decision to terminate is reached.
  script.wait_parent_seconds = 1;
  script.parent_process_id = other.pid();
  SaveScript(script);
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_TRUE(platform::IsProcessAlive(other.pid()));
  EXPECT_TRUE(Logged("parent process " + std::to_string(other.pid()) + " does not run " + client_ + ", not terminated"))
      << Log();

  // With nothing else changed, the program behind the id is what decides whether it is ended.
  script.parent_process_id = client.pid();
  SaveScript(script);
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_TRUE(Logged("terminate parent process!")) << Log();
  EXPECT_FALSE(platform::IsProcessAlive(client.pid()));
}

// Kerno once worked in whatever folder the script named and started or
// ended whatever program it named as the client.
TEST_F(Kerno, RefusesAndKeepsAScriptThatLeavesItsOwnFolder) {
  zel_test::TempDir outside;
  ASSERT_TRUE(zel_test::WriteTextFile(outside / "f.dat", "old outside"));
  // The link lies in the program folder but resolves to a file in another one, and the resolved
  // folder is what counts.
  ASSERT_EQ(symlink("/bin/sleep", Path("sleep_link").c_str()), 0);
  // In the last case both the id and the module match this process, so the id check would let it
  // be ended; the folder check has to spare it.
  ChildProcess outside_client({FAKE_CLIENT, "--linger", "60000"});
  ASSERT_GT(outside_client.pid(), 0);
  // Until the child has started its program it would not match the module and could survive for
  // the wrong reason. The wait is at most 250 * 20 ms, about five seconds.
  for (int i = 0; i < 250 && !platform::ProcessRunsProgram(outside_client.pid(), FAKE_CLIENT); ++i)
    platform::SleepMs(20);
  struct Case {
    const char* name;
    std::string work_dir;  // the program folder when empty
    std::string parent_module;
    int32_t act_to_parent;
    // Only the beginning of the reason, since the rest contains paths; it is matched right after
    // the opening bracket in the log line.
    const char* reason;
  };
  const Case cases[] = {
      {"another work folder", outside.path(), client_, ACT_RESTART_PARENT, "work dir "},
      {"a client elsewhere to restart", "", "/bin/sleep", ACT_RESTART_PARENT, "parent module "},
      {"a link in the folder to a program elsewhere", "", "sleep_link", ACT_RESTART_PARENT, "parent module "},
      {"a client elsewhere to end", "", FAKE_CLIENT,
       ACT_WAIT_PARENT_EXIT | ACT_TERMINATE_PARENT_IF_NEED | ACT_RESTART_PARENT, "parent module "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec_UpdateIns script = Script();
    if (!c.work_dir.empty()) script.work_dir = c.work_dir;
    script.parent_module = c.parent_module;
    script.act_to_parent = c.act_to_parent;
    script.parent_process_id = outside_client.pid();
    script.wait_parent_seconds = 1;
    script.vec_update_ins = {SaveIns("f.dat", "new")};
    SaveScript(script);
    EXPECT_EQ(RunKernoOnScript(), 0);
    EXPECT_EQ(zel_test::ReadTextFile(outside / "f.dat"), "old outside");
    // The refusal must not fall back to writing in the program folder instead.
    EXPECT_NE(access(Path("f.dat").c_str(), F_OK), 0);
    EXPECT_EQ(access(Path(kScriptName).c_str(), F_OK), 0);
    EXPECT_TRUE(platform::IsProcessAlive(outside_client.pid()));
    EXPECT_FALSE(Logged("create process ok")) << Log();
    EXPECT_NE(Log().find("refuse update script, kept: " + Path(kScriptName) + " (" + c.reason), std::string::npos)
        << Log();
    // Three cases expect the same refusal text, so a line left from an earlier case would satisfy
    // a later one.
    ASSERT_EQ(unlink(Path("Kerno.log").c_str()), 0);
  }

  // A client named relative to the program folder is one of its programs.
  Vec_UpdateIns script = Script();
  // A relative module is joined to the program folder before it is resolved, so the plain file
  // name is enough.
  script.parent_module = "kerno_fake_client";
  script.act_to_parent = ACT_RESTART_PARENT;
  SaveScript(script);
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(RestartedWith(), "restarted by kerno");
}

TEST_F(Kerno, WithoutAScriptOnTheCommandLineEndsWithMinusOne) {
  struct Case {
    std::vector<std::string> arguments;
    // Kerno's main puts each argument in double quotes and escapes nothing: a b and c become "a b"
    // "c", and an argument ending in a backslash puts that backslash right before its closing
    // quote.
    const char* logged_line;
  };
  const Case cases[] = {
      {{}, "cmd line is: null"},
      {{"a b", "c"}, "cmd line is: \"a b\" \"c\""},
      {{"C:\\zel\\", "x.xml"}, "cmd line is: \"C:\\zel\\\" \"x.xml\""},  // no token: the split fails at once
  };
  for (const Case& c : cases) {
    // An exit status keeps only the low eight bits, so -1 arrives as 255.
    EXPECT_EQ(RunKerno(c.arguments), 255);
    EXPECT_TRUE(Logged(c.logged_line)) << Log();
  }
  EXPECT_TRUE(Logged("no valid update scirpt file")) << Log();
}

TEST_F(Kerno, KeepsAScriptThatDoesNotLoadAndStartsNothing) {
  // The file exists but is no valid XML, which leads past the not-found answer to the failed load.
  ASSERT_TRUE(zel_test::WriteTextFile(Path(kScriptName), "<not an update script"));
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(access(Path(kScriptName).c_str(), F_OK), 0);
  EXPECT_TRUE(Logged("invalid update script, kept: " + Path(kScriptName))) << Log();
  // No client is known without a loaded script, so there is nothing to restart.
  EXPECT_FALSE(Logged("create process ok")) << Log();
}

// A script path that named no file was logged as an invalid script "kept",
// though there was nothing to keep.
TEST_F(Kerno, AScriptPathThatNamesNoFileIsLoggedAsNotFound) {
  EXPECT_EQ(RunKerno({client_, Path("nope.xml")}), 0);
  EXPECT_TRUE(Logged("update script not found: " + Path("nope.xml"))) << Log();
  // Searches the whole log, so no line may claim that a script was kept.
  EXPECT_EQ(Log().find("kept"), std::string::npos) << Log();
  EXPECT_FALSE(Logged("create process ok")) << Log();
}

}  // namespace

namespace {

// The files of the program folder but the log, each with the digest of its
// bytes: the folder holds whole programs, and a failed comparison prints
// what it compares.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  // Ordered by path, so two snapshots compare equal whatever order the folder is read in.
  std::map<std::string, std::string> files;
  CMd5 md5;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "Kerno.log") {
      const char* digest = md5.Md5FileText(entry.path().c_str());  // null for an empty file
      // An empty file becomes "- 0"; the size stands beside the digest for the others as well.
      files[entry.path().string()] =
          std::string(digest != nullptr ? digest : "-") + " " + std::to_string(entry.file_size());
    }
  }
  return files;
}

// A failure part-way once left the first four files new and the rest old.
TEST_F(Kerno, AScriptWhoseFifthTargetCannotBeWrittenChangesNothing) {
  // Ten instructions, of which the first four could be written: the failure comes in the middle,
  // with good targets before and after it.
  Vec_UpdateIns script = Script();
  for (int i = 0; i < 10; ++i) {
    const std::string name = "f" + std::to_string(i) + ".dat";
    // The fifth goes into a "folder" that is a file.
    const std::string path = i == 4 ? "blocker/" + name : name;
    // For the fifth, the plain file "blocker" is created where the target path needs a folder, so
    // "blocker/f4.dat" cannot be made.
    ASSERT_TRUE(zel_test::WriteTextFile(Path(i == 4 ? "blocker" : path), "old " + name));
    script.vec_update_ins.push_back(SaveIns(path, "new " + name));
  }
  SaveScript(script);
  // Taken after the script is saved, so the comparison also covers the script itself and the
  // resource list.
  const std::map<std::string, std::string> before = FolderFiles(Path(""));
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(FolderFiles(Path("")), before);  // old files, old list, the script, no temporary file
  EXPECT_TRUE(Logged("update script kept for the next try: " + Path(kScriptName))) << Log();
}

// The cleanup once removed any hidden file shaped like the start of a
// target's name and six characters: a user's own files beside the target
// went with the leftovers.
TEST_F(Kerno, ARunRemovesOnlyTheTemporaryFilesAKilledRunLeft) {
  ASSERT_EQ(mkdir(Path("pic").c_str(), 0755), 0);
  // All three end in a dot and six characters (backup, config, a1B2c3), and the last has the
  // target's complete name before them. The shape of a name is therefore not enough to recognise a
  // leftover.
  const std::map<std::string, std::string> user_files = {
      {"pic/.logo.backup", "backup"}, {"pic/.l.config", "config"}, {"pic/.logo.png.a1B2c3", "mine too"}};
  for (const auto& [path, bytes] : user_files) ASSERT_TRUE(zel_test::WriteTextFile(Path(path), bytes));
  // A run killed while its file was staged, before the rename.
  fflush(nullptr);
  // A child plays the killed run, so that its temporary file outlives the process that made it.
  const pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    CReplacementFile staged;
    // Made by Kerno's own staging function, so the leftover carries whatever Kerno later
    // recognises it by.
    const bool made = kerno::CreateStagingFile(&staged, Path("pic/logo.png")) &&
                      zel_test::WriteTextFile(staged.TempPath(), std::string(4096, 'x'));
    // _exit runs no destructors, so the staged file stays on disk as after a kill, and the test
    // framework's own exit work is not repeated in the child.
    _exit(made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_EQ(status, 0);
  // Three user files and one leftover make four; without the leftover the test would prove
  // nothing.
  ASSERT_EQ(zel_test::FolderNames(Path("pic")).size(), user_files.size() + 1);

  Vec_UpdateIns script = Script();
  script.vec_update_ins = {SaveIns("pic/logo.png", "new logo")};
  SaveScript(script);
  EXPECT_EQ(RunKernoOnScript(), 0);
  EXPECT_EQ(zel_test::ReadTextFile(Path("pic/logo.png")), "new logo");
  for (const auto& [path, bytes] : user_files) EXPECT_EQ(zel_test::ReadTextFile(Path(path)), bytes) << path;
  // Four again, but now the fourth is logo.png, which did not exist before the run.
  EXPECT_EQ(zel_test::FolderNames(Path("pic")).size(), user_files.size() + 1);  // the leftover is gone
}

// Killed at any point, a run leaves each file old or new and a list that
// names no file newer than the one on disk; the next run removes what the
// killed one left and installs everything.
TEST_F(Kerno, AKillAtAnyPointLeavesEachFileOldOrNewAndTheNextRunFinishes) {
  // A fixed seed repeats the same delays; where a kill lands still depends on the machine's
  // timing.
  std::mt19937 random(20261215);
  const std::string list_before = zel_test::ReadTextFile(Path(kListName));
  std::vector<std::string> names;
  Vec_UpdateIns script = Script();
  for (int i = 0; i < 10; ++i) {
    names.push_back("f" + std::to_string(i) + ".dat");
    // Large contents give a kill more time to land during the writing. A letter of its own for
    // each file, from 'a' for f0 to 'j' for f9, would reveal contents that were swapped.
    script.vec_update_ins.push_back(SaveIns(names.back(), std::string(200000, static_cast<char>('a' + i))));
  }
  const auto old_content = [](const std::string& name) { return "old " + name; };
  const auto new_content = [&](size_t i) { return std::string(200000, static_cast<char>('a' + i)); };
  const auto temporary_files = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
      const std::string name = entry.path().filename().string();
      // Counts names such as ".f3.dat.xyz": a leading dot, then a target's name and a suffix. The
      // bool adds 0 or 1.
      count += name[0] == '.' && name.find(".dat.") != std::string::npos;
    }
    return count;
  };
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    // Each round begins again with old files, the old list and the script, whatever the round
    // before installed.
    for (const std::string& name : names) ASSERT_TRUE(zel_test::WriteTextFile(Path(name), old_content(name)));
    ASSERT_TRUE(zel_test::WriteTextFile(Path(kListName), list_before));
    SaveScript(script);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Kerno opens its log in the current folder, so the child moves into the program folder
      // first.
      if (chdir(Path("").c_str()) == 0) {
        execl(kerno_.c_str(), kerno_.c_str(), client_.c_str(), Path(kScriptName).c_str(), static_cast<char*>(nullptr));
      }
      // Reached only when chdir or execl fails; the child must not go on running the test.
      _exit(127);
    }
    // Between 0 and 0.6 seconds, so that the kills are spread over different stages of a run; the
    // script may already be finished by then.
    usleep(std::uniform_int_distribution<useconds_t>(0, 600000)(random));
    // SIGKILL cannot be caught, so Kerno gets no chance to clean up. If it has already ended, its
    // id stays reserved until waitpid below.
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    const Vec_ZelResource list = ResourceList();
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string content = zel_test::ReadTextFile(Path(names[i]));
      // The whole content is compared, so a half-written file counts neither as new nor as old.
      const bool is_new = content == new_content(i);
      EXPECT_TRUE(is_new || content == old_content(names[i])) << names[i];
      for (const ZelResource& entry : list.vec_resouce) {
        // A new file with an old list entry is allowed. The reverse is not: the list would then
        // claim a version that is not on disk.
        if (entry.local_path != names[i] || is_new) continue;
        EXPECT_NE(std::string(entry.md5), script.vec_update_ins[i].zel_res.md5) << "listed new, old on disk";
      }
    }
    // A finished run deletes its script, so it is saved again to give the next run something to
    // do; after an earlier kill the kept one is used.
    if (access(Path(kScriptName).c_str(), F_OK) != 0) SaveScript(script);  // it had finished
    EXPECT_EQ(RunKernoOnScript(), 0);
    EXPECT_EQ(temporary_files(), 0);
    const Vec_ZelResource after = ResourceList();
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(zel_test::ReadTextFile(Path(names[i])), new_content(i));
      bool listed = false;
      for (const ZelResource& entry : after.vec_resouce) {
        // Path and digest must match in the same entry, so one still holding an old digest does
        // not count.
        listed =
            listed || (entry.local_path == names[i] && std::string(entry.md5) == script.vec_update_ins[i].zel_res.md5);
      }
      EXPECT_TRUE(listed) << names[i];
    }
  }
}

}  // namespace
