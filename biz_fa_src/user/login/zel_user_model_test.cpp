// A model of the bills checks the user object's whole handling of them, as
// LevelDB's randomized test checks its database against a plain map. One
// seed is one story of steps: sessions (additions, changes and deletions,
// the newest bill and every bill among them, and sessions that change
// nothing), sessions killed at a random file call of their changes or of
// their login's replay, sessions whose write fails there (a full or failing
// disk, once or from then on), copies of the set folder taken while the program is closed
// and put back in every way the README and the boxes give, and journals set
// aside and taken back with each answer. After every login the set's bills
// and the cash account's stored totals equal the model (the bills every
// acknowledged change leaves; a copy put back is the person's wish to go
// back to it), no id is given to a second bill, and no box shows where none
// is due.
//
// ZEL_MODEL_SEED=N runs story N alone and prints its steps. Otherwise the
// stories from ZEL_MODEL_FIRST_SEED (1) on run for ZEL_MODEL_SECONDS (60)
// seconds. ZEL_MODEL_STEPS sets the steps of a story (40). A failing story
// prints its seed, its step, what failed and its steps so far; the others
// go on, each failing one named in a line. ZEL_MODEL_LEAVE_OUT leaves kinds
// of steps out (biz_fa_src/testing/bill_story.h).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/bill_model.h"
#include "biz_fa_src/testing/bill_session_run.h"
#include "biz_fa_src/testing/bill_story.h"
#include "biz_fa_src/testing/file_call_faults.h"
#include "biz_fa_src/testing/login_boxes.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box.h"
#include "platform/message_box_recorder.h"
#include "tables/master/tb_accounting_account.h"
#include "tools/testing/test_support.h"

namespace {

namespace fs = std::filesystem;
using zel_test::BillChange;
using zel_test::BillModel;
using zel_test::BoxKind;
using zel_test::FileCallFaults;
using zel_test::PlannedChange;
using zel_test::StepKind;
using Bills = BillModel::Bills;

constexpr char kSetName[] = "S";
constexpr char kSet[] = "./acc_data/S";
constexpr char kHistory[] = "./acc_data/S/history";
constexpr char kBillFile[] = "./acc_data/S/bill_record.dat";
constexpr char kFresh[] = "./fresh_set";  // the set as made, for every story
constexpr char kCopies[] = "./copies";

int EnvNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

std::string Money(double money) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f", money);
  return text;
}

bool SameMoney(double a, double b) { return std::fabs(a - b) < 0.005; }

double Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void RunCommand(const std::vector<std::string>& argv) {
  std::string output;
  zel_test::RunProgram(argv, fs::current_path().string(), &output);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The names of the set folder's files that end in `end`, sorted.
std::vector<std::string> NamesEndingIn(const std::string& folder, const std::string& end) {
  std::vector<std::string> names;
  for (const std::string& name : zel_test::FolderNames(folder)) {
    if (EndsWith(name, end)) names.push_back(name);
  }
  return names;
}

// The journals waiting in the set folder.
std::set<std::string> Pending() {
  const std::vector<std::string> names = NamesEndingIn(kSet, ".act");
  return std::set<std::string>(names.begin(), names.end());
}

// The journals set aside in the set folder, either way ("<name>.set-aside-..."
// as the person chose, "<name>.replayed-..." as already in the file).
std::vector<std::string> SetAside() {
  std::vector<std::string> names;
  for (const std::string& name : zel_test::FolderNames(kSet)) {
    if (name.find(".act.set-aside-") != std::string::npos || name.find(".act.replayed-") != std::string::npos) {
      names.push_back(name);
    }
  }
  return names;
}

ino_t InodeOf(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 ? info.st_ino : 0;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator = ", ") {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

// What a session did, for the story's log: each change, or for a long
// session the first and last few and the count of the rest.
std::string Changes(const std::vector<std::string>& told) {
  if (told.size() <= 16) return Joined(told);
  std::vector<std::string> shown(told.begin(), told.begin() + 6);
  shown.push_back("... " + std::to_string(told.size() - 10) + " more ...");
  shown.insert(shown.end(), told.end() - 4, told.end());
  return Joined(shown);
}

// The name of the journal a file of the set or history folder holds:
// "<name>.act" from "<name>.act.set-aside-...", "<name>.act.replayed-..."
// and the history's "<name>-2.act".
std::string JournalKey(const std::string& file) {
  std::string name = file.substr(0, file.find(".act") + 4);
  const size_t dash = name.find('-');
  if (dash != std::string::npos) name = name.substr(0, dash) + ".act";
  return name;
}

// The first line of a box, for the story's log.
std::string Excerpt(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.size() > 160 ? line.substr(0, 160) + "..." : line;
}

// A copy of the set folder taken while the program was closed, with the
// model of that moment.
struct SetCopy {
  std::string folder;
  BillModel model;
  std::vector<size_t> ancestry;                             // the copies the set went through to it, itself last
  double taken = 0;                                         // when it was taken
  std::set<std::string> waiting;                            // the journals waiting in it
  std::map<std::string, std::vector<BillChange>> journals;  // as StoryState's, when it was taken
  std::map<std::string, std::vector<BillChange>> aside;
  std::set<std::string> lineage;
  int step = 0;
};

// A journal a login may ask about: one a merge restore left in the set
// folder (written after the copy), or one taken back.
struct Askable {
  std::vector<BillChange> changes;  // the journal's
  bool taken_back = false;
  bool asked = false;
  bool yes = false;
};

// What a login showed and left.
struct Seen {
  int32_t result = -1;
  std::vector<std::string> boxes;
  bool read = false;  // the bills and totals below were read
  Bills bills;
  double income = 0;
  double expense = 0;
  bool fired = false;  // its chosen write call failed
  std::string replay;  // "in place", "rebuilt" or "" (nothing waited)
};

// Which boxes a login may show.
struct Due {
  bool failed_write = false;        // a write failed: the login may stop and say so
  bool bill_file_put_back = false;  // alone: the totals differ from its bills
  bool interim = false;             // ... and its journals are not back yet: the bills are not checked
};

// The state of one story.
struct StoryState {
  explicit StoryState(uint32_t story_seed) : seed(story_seed), story(story_seed) {}
  uint32_t seed;
  zel_test::Story story;
  BillModel model;
  int64_t order = 0;  // of the last acknowledged change
  int step = 0;
  std::string step_name = "end";
  // The changes of each journal of the set and history folders, by file
  // name, and of each journal set aside, by its file name in the set folder.
  std::map<std::string, std::vector<BillChange>> journals;
  std::map<std::string, std::vector<BillChange>> aside;
  std::vector<std::string> aside_before;  // the set-aside files before the last login
  std::map<int32_t, int> first_given;     // an id to the step that first acknowledged it
  std::vector<SetCopy> copies;
  std::vector<size_t> ancestry;
  // The journals whose changes the model holds: those of the sessions that
  // led to the set as it is, and those taken in since.
  std::set<std::string> lineage;
  std::map<std::string, Askable> askable;
  std::optional<PlannedChange> doubt;  // a change a killed session made or not, its id resolved
  std::string doubt_journal;
  std::vector<std::string> log;
  std::string failure;  // "" while the story holds
  std::string failure_kind;
  bool took_in = false;  // the last login took in a journal set aside or left by a restore
  // What the last sessions' logins and changes cost, for choosing where to
  // kill or fail the next one.
  int64_t login_calls = 300;
  int64_t change_calls = 30;  // of a whole session's changes and log-out
  int64_t login_writes = 30;
  int64_t change_writes = 3;
};

// What the stories covered, over all of them.
struct Coverage {
  int seeds = 0;
  int steps = 0;
  int logins = 0;
  int in_place = 0;
  int rebuilt = 0;
  int killed_in_login = 0;
  int killed_in_changes = 0;
  int failed_in_login = 0;
  int failed_in_changes = 0;
  int restores = 0;
  int take_backs = 0;
  int questions = 0;
};

class BillModelTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
    RunCommand({"/bin/cp", "-a", kSet, kFresh});
    lock_dir_ = env_.dir() / "session_lock";
    fs::create_directories(lock_dir_);
  }

  // Runs story `seed` of `steps` steps; "" when it held, else what failed.
  std::string RunStory(uint32_t seed, int steps);
  const std::vector<std::string>& StoryLog() const { return state_->log; }
  const std::string& FailureKind() const { return state_->failure_kind; }
  const Coverage& Covered() const { return coverage_; }

 private:
  // The steps.
  bool Step(StepKind kind);
  bool Session(const std::vector<PlannedChange>& plan, int answer);
  bool KilledSession();
  bool FailingSession();
  bool TakeCopy();
  bool RestoreWhole();
  bool RestoreMerge();
  bool RestoreBillFile();
  bool TakeBack();
  bool NoCopyYet() {
    Note("no copy to put back; instead");
    return TakeCopy();
  }

  // The set as a run of the program uses it.
  bool OpenSet();
  void CloseSet();
  Seen LogIn(const platform::MessageBoxRecorder& boxes, int64_t fail_at = 0, int error = 0, bool stays = false);
  // A login of its own, answering `answer`, then closed: checked.
  bool LogInAndCheck(int answer, const Due& due = Due());
  bool RunChanges(const std::vector<PlannedChange>& plan, bool faulty, std::vector<BillChange>* made);
  void NoteJournal(const std::set<std::string>& before, const std::vector<BillChange>& made);
  bool Acknowledge(BillChange change, std::vector<BillChange>* made);

  // The checks.
  bool Check(const Seen& seen, const Due& due, int answer);
  bool CheckBoxes(const std::vector<std::string>& boxes, const Due& due, int answer, const char* when);
  std::string UndueBox(const std::vector<std::string>& boxes, const Due& due, int answer, const char* when,
                       std::string* kind);
  void SettleAskable();
  void ResolveDoubt(const Bills& shown);
  bool CheckBills(const Bills& shown, double income, double expense);
  bool Fail(const std::string& kind, const std::string& detail);
  void Note(const std::string& text);

  std::vector<int32_t> LiveIds() const;
  std::string Describe(const PlannedChange& change) const;
  const SetCopy* PickCopy(bool of_ancestry);
  void KeepIdsOfSetFolder();

  std::string lock_dir_;
  std::unique_ptr<StoryState> state_;
  Coverage coverage_;
};

// ---------------------------------------------------------------- the story

std::string BillModelTest::RunStory(uint32_t seed, int steps) {
  CloseSet();
  fs::remove_all(kSet);
  fs::remove_all(kCopies);
  RunCommand({"/bin/cp", "-a", kFresh, kSet});
  fs::create_directories(kCopies);
  state_ = std::make_unique<StoryState>(seed);
  ++coverage_.seeds;
  for (state_->step = 1; state_->step <= steps && state_->failure.empty(); ++state_->step) {
    const StepKind kind = state_->story.NextStep();
    state_->step_name = zel_test::StepName(kind);
    state_->log.push_back(std::to_string(state_->step) + " " + zel_test::StepName(kind) + ":");
    ++coverage_.steps;
    if (!Step(kind)) break;
  }
  CloseSet();
  if (state_->failure.empty()) {
    state_->step_name = "end";
    state_->log.push_back("end:");
    (void)LogInAndCheck(0);  // the story ends with a login like every other
  }
  return state_->failure;
}

bool BillModelTest::Step(StepKind kind) {
  StoryState& s = *state_;
  switch (kind) {
    case StepKind::kSession: return Session(s.story.PlanSession(LiveIds()), 0);
    case StepKind::kBulkSession: return Session(s.story.PlanBulk(LiveIds()), 0);
    case StepKind::kKilledSession: return KilledSession();
    case StepKind::kFailingSession: return FailingSession();
    case StepKind::kTakeCopy: return TakeCopy();
    case StepKind::kRestoreWhole: return RestoreWhole();
    case StepKind::kRestoreMerge: return RestoreMerge();
    case StepKind::kRestoreBillFile: return RestoreBillFile();
    case StepKind::kTakeBack: return TakeBack();
  }
  return false;
}

bool BillModelTest::Session(const std::vector<PlannedChange>& plan, int answer) {
  const platform::MessageBoxRecorder boxes(answer);
  const Seen seen = LogIn(boxes);
  if (!Check(seen, Due(), answer)) return false;
  const std::set<std::string> before = Pending();
  std::vector<BillChange> made;
  const bool changed = RunChanges(plan, false, &made);
  CloseSet();
  NoteJournal(before, made);
  const std::vector<std::string> all = boxes.Texts();
  return changed && CheckBoxes(std::vector<std::string>(all.begin() + seen.boxes.size(), all.end()), Due(), answer,
                               "while recording");
}

// A session run by the session program, which ends at a chosen file call
// of its login (the replay) or of its changes; then the next run logs in.
bool BillModelTest::KilledSession() {
  StoryState& s = *state_;
  std::vector<PlannedChange> plan = s.story.OneIn(5) ? s.story.PlanBulk(LiveIds()) : s.story.PlanSession(LiveIds());
  if (plan.empty()) plan = s.story.PlanSession(LiveIds());
  // Killed in the login at any file call, or at a write of the bill file
  // (its replay), or in the changes (the log-out included).
  const int where_to = s.story.Below(6);
  const bool at_bill_file = where_to == 2;
  const bool in_changes = where_to > 2;
  // The replay writes each row it changes in place, then the rows it adds,
  // then syncs (or writes a new file whole).
  int bill_file_writes = 3;
  for (const std::string& name : Pending()) {
    for (const BillChange& change : s.journals[name]) bill_file_writes += change.kind == BillChange::kChange ? 1 : 0;
  }
  const int64_t call = where_to < 2   ? 1 + s.story.Below(static_cast<int>(s.login_calls))
                       : at_bill_file ? 1 + s.story.Below(bill_file_writes)
                                      : 1 + s.story.Below(static_cast<int>(s.change_calls));
  const std::string die_at =
      (in_changes ? "changes:" : "") + std::to_string(call) + (at_bill_file ? "@bill_record.dat" : "");
  CloseSet();
  const std::set<std::string> before = Pending();
  s.aside_before = SetAside();
  const zel_test::SessionOutput out = zel_test::RunSession(BILL_SESSION, kSetName, die_at, plan, lock_dir_);
  if (out.status != 9 && out.status != 0) {
    return Fail("session program failed", "exit " + std::to_string(out.status) + "\n" + out.errors);
  }
  if (out.logged_in && !at_bill_file) s.login_calls = std::max<int64_t>(out.login_calls, 20);
  if (out.done && in_changes) s.change_calls = std::max<int64_t>(out.calls, 5);
  std::string where = at_bill_file ? "died at write " + std::to_string(call) + " of the bill file"
                      : in_changes ? "died at file call " + std::to_string(call) + " of the changes"
                                   : "died at file call " + std::to_string(call);
  if (out.status == 0) {
    where = "ran to its end (" + std::to_string(out.calls) +
            (at_bill_file ? " writes of the bill file)"
             : in_changes ? " file calls in the changes)"
                          : " file calls)");
  }
  if (out.status == 9 && !out.logged_in) {
    where += " in the login";
    ++coverage_.killed_in_login;
  } else if (out.status == 9) {
    where += " after " + std::to_string(out.acknowledged.size()) + " of " + std::to_string(plan.size()) + " changes";
    ++coverage_.killed_in_changes;
  }
  Note(where);
  // The session's own login: checked as any other (its answers the default).
  if (out.logged_in)
    Note("its login" +
         std::string(out.login_boxes.empty() ? "" : " showed " + std::to_string(out.login_boxes.size()) + " boxes") +
         ";");
  std::string undue_kind;
  const std::string undue = UndueBox(out.login_boxes, Due(), 0, "in the killed session's login", &undue_kind);
  SettleAskable();
  if (out.logged_in && out.login_result != 0) {
    return Fail("login failed", "the session's login answered " + std::to_string(out.login_result));
  }
  if (out.bills_read && !CheckBills(out.bills, out.income, out.expense)) return false;
  if (!undue.empty()) return Fail(undue_kind, undue);
  // Its changes: those it said were acknowledged; the one under way when it
  // ended may be in the journal or not.
  std::vector<BillChange> made;
  std::map<int, int32_t> added;  // plan index to id
  std::vector<std::string> told;
  for (size_t n = 0; n < plan.size(); ++n) {
    PlannedChange change = plan[n];
    if (change.added_by >= 0) {
      if (added.count(change.added_by) == 0) break;
      change.id = added[change.added_by];
    }
    const auto acknowledged = out.acknowledged.find(n);
    if (acknowledged == out.acknowledged.end()) {
      if (out.refused.count(n) != 0) {
        return Fail("change refused", Describe(change) + " answered " + std::to_string(out.refused.at(n)));
      }
      if (out.status == 9 && out.logged_in) {
        s.doubt = change;
        told.push_back(Describe(change) + "?");
      }
      break;
    }
    if (change.kind == BillChange::kAdd) {
      change.id = acknowledged->second;
      added[static_cast<int>(n)] = change.id;
    }
    told.push_back(Describe(change));
    if (!Acknowledge(BillChange{change.kind, 0, change.id, change.amount}, &made)) return false;
  }
  if (!told.empty()) Note(Changes(told));
  if (!CheckBoxes(out.later_boxes, Due(), 0, "while recording")) return false;
  NoteJournal(before, made);
  if (s.doubt) {
    const std::set<std::string> now = Pending();
    for (const std::string& name : now) {
      if (before.count(name) == 0) s.doubt_journal = name;
    }
  }
  Note("then:");
  return LogInAndCheck(0);
}

// A session whose write call number N fails with ENOSPC or EIO, once or
// with every later one (a disk that stays full): in its login (the replay)
// or in its changes. A login that stopped is followed by another.
bool BillModelTest::FailingSession() {
  StoryState& s = *state_;
  const bool in_login = s.story.OneIn(2);
  const int error = s.story.OneIn(2) ? ENOSPC : EIO;
  const char* error_name = error == ENOSPC ? "ENOSPC" : "EIO";
  std::vector<PlannedChange> plan = s.story.PlanSession(LiveIds());
  const platform::MessageBoxRecorder boxes(0);
  if (in_login) {
    const int64_t fail_at = 1 + s.story.Below(static_cast<int>(s.login_writes));
    const bool stays = s.story.OneIn(2);
    Note(std::string("write call ") + std::to_string(fail_at) + " of the login fails with " + error_name +
         (stays ? ", and every later one of the login" : ""));
    const Seen seen = LogIn(boxes, fail_at, error, stays);
    ++coverage_.failed_in_login;
    Due due;
    due.failed_write = seen.fired;
    if (!Check(seen, due, 0)) return false;
    if (seen.result != 0) {
      CloseSet();
      Note("again:");
      const Seen again = LogIn(boxes);
      if (!Check(again, Due(), 0)) return false;
    }
    const size_t shown = boxes.Texts().size();
    const std::set<std::string> before = Pending();
    std::vector<BillChange> made;
    const bool changed = RunChanges(plan, false, &made);
    CloseSet();
    NoteJournal(before, made);
    const std::vector<std::string> all = boxes.Texts();
    return changed && CheckBoxes(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()),
                                 Due(), 0, "while recording");
  }
  const Seen seen = LogIn(boxes);
  if (!Check(seen, Due(), 0)) return false;
  const int64_t fail_at = 1 + s.story.Below(static_cast<int>(s.change_writes * static_cast<int64_t>(plan.size() + 2)));
  const bool stays = s.story.OneIn(2);
  Note(std::string("write call ") + std::to_string(fail_at) + " of the changes fails with " + error_name +
       (stays ? ", and every later one of the session" : ""));
  ++coverage_.failed_in_changes;
  const std::set<std::string> before = Pending();
  std::vector<BillChange> made;
  FileCallFaults::FailWrite(fail_at, error, stays);
  const bool changed = RunChanges(plan, true, &made);
  CloseSet();
  const bool fired = FileCallFaults::Fired();
  FileCallFaults::Remove();
  NoteJournal(before, made);
  if (!fired) Note("(no such call)");
  Due due;
  due.failed_write = fired;
  const std::vector<std::string> all = boxes.Texts();
  return changed &&
         CheckBoxes(std::vector<std::string>(all.begin() + seen.boxes.size(), all.end()), due, 0, "while recording");
}

bool BillModelTest::TakeCopy() {
  StoryState& s = *state_;
  CloseSet();
  SetCopy copy;
  copy.folder = std::string(kCopies) + "/c" + std::to_string(s.copies.size());
  copy.model = s.model;
  copy.taken = Now();
  copy.step = s.step;
  RunCommand({"/bin/cp", "-a", kSet, copy.folder});
  copy.waiting = Pending();
  copy.journals = s.journals;
  copy.aside = s.aside;
  copy.ancestry = s.ancestry;
  copy.ancestry.push_back(s.copies.size());
  copy.lineage = s.lineage;
  s.ancestry = copy.ancestry;
  Note("copy " + std::to_string(s.copies.size()) + " (" + std::to_string(s.model.Live().size()) + " bills" +
       (copy.waiting.empty() ? "" : ", journals waiting: " + Joined({copy.waiting.begin(), copy.waiting.end()})) + ")");
  s.copies.push_back(copy);
  return true;
}

// A copy taken earlier; with `of_ancestry` only one the set went through
// to where it is now. Null when there is none.
const SetCopy* BillModelTest::PickCopy(bool of_ancestry) {
  StoryState& s = *state_;
  if (of_ancestry) return s.ancestry.empty() ? nullptr : &s.copies[s.story.Pick(s.ancestry)];
  return s.copies.empty() ? nullptr : &s.copies[static_cast<size_t>(s.story.Below(static_cast<int>(s.copies.size())))];
}

// rm -r S && cp -a copy S: the set as the copy holds it.
bool BillModelTest::RestoreWhole() {
  StoryState& s = *state_;
  const SetCopy* copy = PickCopy(false);
  if (copy == nullptr) return NoCopyYet();
  CloseSet();
  fs::remove_all(kSet);
  RunCommand({"/bin/cp", "-a", copy->folder, kSet});
  s.model = copy->model;
  s.ancestry = copy->ancestry;
  s.lineage = copy->lineage;
  s.journals = copy->journals;
  s.aside = copy->aside;
  s.askable.clear();
  s.doubt.reset();
  ++coverage_.restores;
  Note("copy " + std::to_string(copy->ancestry.back()) + " put back whole; then:");
  return LogInAndCheck(0);
}

// cp -a copy/. S/ or cp copy/* S/: the copy's files over the folder's, the
// rest staying. A journal waiting in the folder that the copy lacks was
// written after it: the login may ask about it.
bool BillModelTest::RestoreMerge() {
  StoryState& s = *state_;
  const SetCopy* copy = PickCopy(true);
  if (copy == nullptr) return NoCopyYet();
  CloseSet();
  const std::set<std::string> before = Pending();
  const bool with_history = s.story.OneIn(2);
  if (with_history) {
    RunCommand({"/bin/cp", "-a", copy->folder + "/.", std::string(kSet) + "/"});
  } else {
    std::vector<std::string> command = {"/bin/cp"};
    for (const auto& entry : fs::directory_iterator(copy->folder)) {
      if (entry.is_regular_file()) command.push_back(entry.path().string());
    }
    command.push_back(std::string(kSet) + "/");
    RunCommand(command);
  }
  s.model = copy->model;
  s.ancestry = copy->ancestry;
  s.lineage = copy->lineage;
  s.askable.clear();
  s.doubt.reset();
  // The files of the folder the copy lacks stay: the journals left, and
  // those set aside.
  std::map<std::string, std::vector<BillChange>> journals = copy->journals;
  std::map<std::string, std::vector<BillChange>> aside = copy->aside;
  std::vector<std::string> left;
  for (const std::string& name : before) {
    if (copy->waiting.count(name) != 0) continue;
    s.askable[name].changes = journals[name] = s.journals[name];
    left.push_back(name);
  }
  for (const std::string& name : SetAside()) {
    if (aside.count(name) == 0 && s.aside.count(name) != 0) aside[name] = s.aside[name];
  }
  s.journals = std::move(journals);
  s.aside = std::move(aside);
  KeepIdsOfSetFolder();
  ++coverage_.restores;
  const int answer = s.story.Pick(std::vector<int>{0, 0, platform::IDYES, platform::IDNO});
  Note("copy " + std::to_string(copy->ancestry.back()) +
       (with_history ? " merged (cp -a copy/. S/)" : " merged (cp copy/* S/)") +
       (left.empty() ? "" : ", left written after it: " + Joined(left)) + "; then, answering " +
       (answer == 0                 ? "the default"
        : answer == platform::IDYES ? "是"
                                    : "否") +
       ":");
  return LogInAndCheck(answer);
}

// The bill file alone put back from a copy; a login shows what is wrong
// (at times recording bills then), and the person copies back the journals
// of history/: all of them, or those the boxes name.
bool BillModelTest::RestoreBillFile() {
  StoryState& s = *state_;
  const SetCopy* copy = PickCopy(true);
  if (copy == nullptr) return NoCopyYet();
  // After a merge restore of an older copy history/ holds the journals of
  // the changes the set went back from, whose ids the set has given again
  // since: copied back, they would name other bills. That is a story of
  // its own, left out here.
  for (const std::string& name : NamesEndingIn(kHistory, ".act")) {
    if (s.lineage.count(JournalKey(name)) == 0) {
      Note("history/ holds " + name + ", of changes gone back from; instead");
      return TakeCopy();
    }
  }
  CloseSet();
  const bool named = s.story.OneIn(2);
  const bool interim = named || s.story.OneIn(2);
  RunCommand({"/bin/cp", copy->folder + "/bill_record.dat", kBillFile});
  ++coverage_.restores;
  Note("bill file of copy " + std::to_string(copy->ancestry.back()) + " put back alone");
  std::vector<std::string> boxes_seen;
  if (interim) {
    const std::vector<PlannedChange> plan =
        s.story.OneIn(2) ? std::vector<PlannedChange>() : s.story.PlanSession(std::vector<int32_t>(), 3);
    const platform::MessageBoxRecorder boxes(0);
    const Seen seen = LogIn(boxes);
    Due due;
    due.bill_file_put_back = true;
    due.interim = true;
    if (!Check(seen, due, 0)) return false;
    boxes_seen = seen.boxes;
    const std::set<std::string> before = Pending();
    std::vector<BillChange> made;
    if (!RunChanges(plan, false, &made)) return false;
    CloseSet();
    NoteJournal(before, made);
  }
  const std::vector<std::string> journals =
      named ? zel_test::JournalsTheBoxesName(boxes_seen, kHistory, copy->taken) : NamesEndingIn(kHistory, ".act");
  std::vector<std::string> copied;
  for (const std::string& name : journals) {
    const std::string to = std::string(kSet) + "/" + name;
    if (fs::exists(to) || !fs::exists(std::string(kHistory) + "/" + name)) continue;
    RunCommand({"/bin/cp", std::string(kHistory) + "/" + name, to});
    copied.push_back(name);
  }
  Note(std::string(named ? "the journals the boxes name" : "every journal of history/") +
       " copied back: " + (copied.empty() ? std::string("none") : Joined(copied)) + "; then:");
  return LogInAndCheck(0);
}

// A set-aside journal renamed to its name; the next login answers 是, 否 or
// the default.
bool BillModelTest::TakeBack() {
  StoryState& s = *state_;
  CloseSet();
  std::vector<std::string> aside;
  for (const std::string& name : SetAside()) {
    if (name.find(".set-aside-") != std::string::npos) aside.push_back(name);
  }
  if (aside.empty()) {
    Note("nothing set aside; a session:");
    return Session(s.story.PlanSession(LiveIds()), 0);
  }
  const std::string name = s.story.Pick(aside);
  const std::string journal = name.substr(0, name.find(".set-aside-"));
  if (fs::exists(std::string(kSet) + "/" + journal)) {
    Note(journal + " waits already; a session:");
    return Session(s.story.PlanSession(LiveIds()), 0);
  }
  const auto known = s.aside.find(name);
  if (known == s.aside.end()) {
    Note(name + " is no journal of the story's; a session:");
    return Session(s.story.PlanSession(LiveIds()), 0);
  }
  fs::rename(std::string(kSet) + "/" + name, std::string(kSet) + "/" + journal);
  Askable back;
  back.changes = known->second;
  back.taken_back = true;
  s.askable[journal] = back;
  s.journals[journal] = known->second;
  s.aside.erase(known);
  ++coverage_.take_backs;
  const int answer = s.story.Pick(std::vector<int>{0, platform::IDYES, platform::IDNO});
  Note(name + " renamed back; then, answering " +
       (answer == 0                 ? "the default"
        : answer == platform::IDYES ? "是"
                                    : "否") +
       ":");
  return LogInAndCheck(answer);
}

// ---------------------------------------------------------------- the set

bool BillModelTest::OpenSet() {
  if (finace_->is_finace_open()) return true;
  if (finace_->open_finace(kSetName) != 0) return false;
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  return user_ != nullptr;
}

void BillModelTest::CloseSet() {
  if (user_ != nullptr) {
    if (user_->is_bill_book_openned()) (void)user_->close_bill_book();
    if (user_->is_login()) (void)user_->log_out();
  }
  if (finace_->is_finace_open()) (void)finace_->close_finace();
  user_ = nullptr;
}

// Logs in (the set opened first), with write call `fail_at` of the login
// failing with `error` (0: none); then opens the book and reads the bills
// and the cash account's totals. `boxes` records the boxes.
Seen BillModelTest::LogIn(const platform::MessageBoxRecorder& boxes, int64_t fail_at, int error, bool stays) {
  StoryState& s = *state_;
  Seen seen;
  if (!OpenSet()) return seen;
  const size_t shown = boxes.Texts().size();
  const bool waiting = !Pending().empty();
  s.aside_before = SetAside();
  const ino_t before = InodeOf(kBillFile);
  ::testing::internal::CaptureStdout();
  FileCallFaults::FailWrite(fail_at, error, stays);
  seen.result = user_->login(nullptr, "admin", "pw");
  const int64_t writes = FileCallFaults::Calls();
  seen.fired = FileCallFaults::Fired();
  FileCallFaults::Remove();
  ::testing::internal::GetCapturedStdout();  // the error log's echo
  const std::vector<std::string> all = boxes.Texts();
  seen.boxes.assign(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
  ++coverage_.logins;
  if (waiting && fail_at == 0 && seen.result == 0) {
    s.login_writes = std::max<int64_t>(writes, 5);
    seen.replay = InodeOf(kBillFile) == before ? "in place" : "rebuilt";
    ++(seen.replay == "in place" ? coverage_.in_place : coverage_.rebuilt);
  }
  if (seen.result != 0 || user_->open_bill_book("日常账本") != 0) return seen;
  std::vector<TB_BillRecord> all_bills;
  user_->get_ptr_bill_record()->GetAll(&all_bills);
  for (const TB_BillRecord& bill : all_bills) seen.bills[bill.id] = bill.money;
  const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindById(1);
  if (cash != nullptr) {
    seen.income = cash->total_income;  // a packed row: read out, not bound
    seen.expense = cash->total_expense;
  }
  seen.read = cash != nullptr;
  return seen;
}

bool BillModelTest::LogInAndCheck(int answer, const Due& due) {
  CloseSet();
  bool held = false;
  {
    const platform::MessageBoxRecorder boxes(answer);
    held = Check(LogIn(boxes), due, answer);
  }
  CloseSet();
  return held;
}

// Makes the planned changes in the open book. An acknowledged change goes
// into the model; a refused one is a failure unless the session is
// `faulty` (a write fails in it).
bool BillModelTest::RunChanges(const std::vector<PlannedChange>& plan, bool faulty, std::vector<BillChange>* made) {
  StoryState& s = *state_;
  std::map<int, int32_t> added;  // plan index to id; 0: refused
  std::vector<std::string> told;
  bool held = true;
  ::testing::internal::CaptureStdout();
  // Counted only, where the caller put no failure in force.
  if (!faulty) FileCallFaults::FailWrite(0, EIO);
  for (size_t n = 0; n < plan.size() && held; ++n) {
    PlannedChange change = plan[n];
    if (change.added_by >= 0) {
      change.id = added[change.added_by];
      if (change.id == 0) continue;  // its addition was refused
    }
    int32_t result = 0;
    if (change.kind == BillChange::kAdd) {
      BillRecord bill = zel_test::DefaultBill(change.amount);
      result = user_->add_bill_record(&bill);
      change.id = result == 0 ? bill.id : 0;
      added[static_cast<int>(n)] = change.id;
    } else if (change.kind == BillChange::kChange) {
      BillRecord bill = zel_test::DefaultBill(change.amount);
      bill.id = change.id;
      result = user_->update_bill_record(&bill);
    } else {
      result = user_->delete_bill_record(change.id);
    }
    if (result != 0) {
      told.push_back(Describe(change) + " refused (" + std::to_string(result) + ")");
      if (!faulty) held = Fail("change refused", told.back());
      continue;
    }
    told.push_back(Describe(change));
    held = Acknowledge(BillChange{change.kind, 0, change.id, change.amount}, made);
  }
  ::testing::internal::GetCapturedStdout();
  if (!plan.empty()) {
    Note(Changes(told));
    if (!faulty) s.change_writes = std::max<int64_t>(1, FileCallFaults::Calls() / static_cast<int64_t>(plan.size()));
  } else {
    Note("no change");
  }
  if (!faulty) FileCallFaults::Remove();
  return held;
}

// An acknowledged change: into the model and the session's list. An
// addition must take an id never given before.
bool BillModelTest::Acknowledge(BillChange change, std::vector<BillChange>* made) {
  StoryState& s = *state_;
  change.order = ++s.order;
  if (change.kind == BillChange::kAdd) {
    const BillModel::Taken taken = s.model.IdTaken(change.id);
    if (taken != BillModel::Taken::kNo) {
      const auto first = s.first_given.find(change.id);
      return Fail(taken == BillModel::Taken::kNamedByJournal ? "id given twice (named by a journal of the set folder)"
                  : s.model.IsLive(change.id)                ? "id given twice (its bill live)"
                                                             : "id given twice (its bill deleted)",
                  "bill " + Money(change.amount) + " took id " + std::to_string(change.id) +
                      ", given before (first at step " +
                      (first != s.first_given.end() ? std::to_string(first->second) : "?") + ")");
    }
    s.first_given.emplace(change.id, s.step);
  }
  s.model.Apply(change);
  made->push_back(change);
  return true;
}

// The journal the session wrote: the one waiting now that did not before.
void BillModelTest::NoteJournal(const std::set<std::string>& before, const std::vector<BillChange>& made) {
  for (const std::string& name : Pending()) {
    if (before.count(name) != 0) continue;
    state_->journals[name] = made;
    state_->lineage.insert(name);
  }
}

// ---------------------------------------------------------------- the checks

bool BillModelTest::Check(const Seen& seen, const Due& due, int answer) {
  StoryState& s = *state_;
  for (auto& [name, asked] : s.askable) asked.asked = false;
  s.took_in = false;
  std::string said = "login";
  if (!seen.replay.empty()) said += " (replayed " + seen.replay + ")";
  if (seen.result != 0) said += " answered " + std::to_string(seen.result);
  std::vector<std::string> kinds;
  for (const std::string& box : seen.boxes) kinds.push_back(zel_test::BoxKindName(zel_test::KindOfBox(box)));
  if (!kinds.empty()) said += ", showed: " + Joined(kinds);
  Note(said);
  // The bills first: a box not due is told once they hold.
  std::string undue_kind;
  const std::string undue = UndueBox(seen.boxes, due, answer, "at the login", &undue_kind);
  SettleAskable();
  if (seen.result != 0 && !due.failed_write) {
    return Fail("login failed", "the login answered " + std::to_string(seen.result));
  }
  if (seen.result == 0 && !seen.read) return Fail("login failed", "the book did not open after the login");
  if (seen.result == 0 && !due.interim) {
    ResolveDoubt(seen.bills);
    if (!CheckBills(seen.bills, seen.income, seen.expense)) {
      for (const std::string& box : seen.boxes) s.failure += "\n  the login showed: " + Excerpt(box);
      return false;
    }
  }
  return undue.empty() || Fail(undue_kind, undue);
}

// Every box must be due: a question only about a journal the login may ask
// about, the others only as `due` says.
bool BillModelTest::CheckBoxes(const std::vector<std::string>& boxes, const Due& due, int answer, const char* when) {
  std::string kind;
  const std::string undue = UndueBox(boxes, due, answer, when, &kind);
  return undue.empty() || Fail(kind, undue);
}

// What is wrong with the first box of `boxes` that is not due ("" when all
// are), its kind in *kind; a question about a journal the login may ask
// about is noted with its answer.
std::string BillModelTest::UndueBox(const std::vector<std::string>& boxes, const Due& due, int answer, const char* when,
                                    std::string* kind_name) {
  StoryState& s = *state_;
  std::string undue;
  for (const std::string& box : boxes) {
    const BoxKind kind = zel_test::KindOfBox(box);
    bool is_due = false;
    switch (kind) {
      case BoxKind::kQuestion: {
        ++coverage_.questions;
        for (const std::string& name : zel_test::JournalsAskedAbout(box)) {
          const auto found = s.askable.find(name);
          if (found == s.askable.end()) continue;
          is_due = true;
          found->second.asked = true;
          found->second.yes = answer == platform::IDYES;
        }
        break;
      }
      case BoxKind::kTotals:
      case BoxKind::kBillFileEmpty: is_due = due.bill_file_put_back; break;
      case BoxKind::kNotWritten:
      case BoxKind::kNotRead:
      case BoxKind::kNotRetired: is_due = due.failed_write; break;
      case BoxKind::kAlreadyIn:
      case BoxKind::kOther: break;
    }
    if (!is_due && undue.empty()) {
      *kind_name = std::string(zel_test::BoxKindName(kind)) + " not due";
      undue = std::string("shown ") + when + ": " + Excerpt(box) + "\n" + box;
    }
  }
  return undue;
}

// A journal the login could ask about that no longer waits was replayed or
// set aside: the model takes it where the person took it back (and was not
// asked) or answered 是.
void BillModelTest::SettleAskable() {
  StoryState& s = *state_;
  const std::set<std::string> pending = Pending();
  for (auto it = s.askable.begin(); it != s.askable.end();) {
    const auto& [name, asked] = *it;
    if (pending.count(name) != 0) {
      ++it;
      continue;
    }
    const bool wanted = asked.asked ? asked.yes : asked.taken_back;
    std::string set_aside_as;
    for (const std::string& file : SetAside()) {
      const bool new_file = std::find(s.aside_before.begin(), s.aside_before.end(), file) == s.aside_before.end();
      if (new_file && file.rfind(name + ".", 0) == 0) set_aside_as = file;
    }
    Note(name + (set_aside_as.empty() ? " replayed" : " set aside") + (asked.asked ? " after a question" : " unasked") +
         (wanted ? ", wanted in" : ", not wanted in"));
    if (!set_aside_as.empty()) s.aside[set_aside_as] = asked.changes;
    s.took_in = s.took_in || wanted;
    if (wanted) {
      s.model.TakeBack(asked.changes);
      s.lineage.insert(JournalKey(name));
    }
    it = s.askable.erase(it);
  }
}

// The change a killed session had under way is taken where the bills show it.
void BillModelTest::ResolveDoubt(const Bills& shown) {
  StoryState& s = *state_;
  if (!s.doubt) return;
  PlannedChange change = *s.doubt;
  s.doubt.reset();
  const Bills live = s.model.Live();
  bool made = false;
  if (change.kind == BillChange::kAdd) {
    for (const auto& [id, money] : shown) {
      if (live.count(id) == 0 && SameMoney(money, change.amount)) {
        change.id = id;
        made = true;
      }
    }
  } else if (change.kind == BillChange::kChange) {
    const auto found = shown.find(change.id);
    made = found != shown.end() && SameMoney(found->second, change.amount);
  } else {
    made = live.count(change.id) != 0 && shown.count(change.id) == 0;
  }
  Note(std::string("the change under way ") + (made ? "was made" : "was not made"));
  if (!made) return;
  std::vector<BillChange>& journal = s.journals[s.doubt_journal];
  (void)Acknowledge(BillChange{change.kind, 0, change.id, change.amount}, &journal);
}

bool BillModelTest::CheckBills(const Bills& shown, double income, double expense) {
  StoryState& s = *state_;
  const Bills want = s.model.Live();
  if (shown != want) {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    std::vector<std::string> differ;
    for (const auto& [id, money] : want) {
      const auto found = shown.find(id);
      if (found == shown.end()) {
        missing.push_back("#" + std::to_string(id) + "=" + Money(money));
      } else if (!SameMoney(found->second, money)) {
        differ.push_back("#" + std::to_string(id) + " shows " + Money(found->second) + ", acknowledged " +
                         Money(money));
      }
    }
    for (const auto& [id, money] : shown) {
      if (want.count(id) == 0) extra.push_back("#" + std::to_string(id) + "=" + Money(money));
    }
    if (!missing.empty() || !extra.empty() || !differ.empty()) {
      const auto cut = [](std::vector<std::string> list) {
        if (list.size() > 12) {
          const size_t more = list.size() - 12;
          list.resize(12);
          list.push_back("and " + std::to_string(more) + " more");
        }
        return Joined(list);
      };
      std::string detail =
          std::to_string(shown.size()) + " bills shown, " + std::to_string(want.size()) + " acknowledged.";
      if (!missing.empty()) detail += "\n  missing: " + cut(missing);
      if (!extra.empty()) detail += "\n  not acknowledged: " + cut(extra);
      if (!differ.empty()) detail += "\n  amounts: " + cut(differ);
      return Fail(missing.empty() ? extra.empty() ? "amounts differ" : "bills not acknowledged" : "bills lost", detail);
    }
  }
  double want_income = 0;
  double want_expense = 0;
  s.model.Totals(&want_income, &want_expense);
  if (!SameMoney(income, want_income) || !SameMoney(expense, want_expense)) {
    return Fail(s.took_in ? "totals differ after a journal was taken in" : "totals differ",
                "the cash account totals income " + Money(income) + " and expense " + Money(expense) + ", its bills " +
                    Money(want_income) + " and " + Money(want_expense));
  }
  return true;
}

bool BillModelTest::Fail(const std::string& kind, const std::string& detail) {
  StoryState& s = *state_;
  if (s.failure.empty()) {
    s.failure_kind = kind + " (" + s.step_name + ")";
    s.failure = "seed " + std::to_string(s.seed) + ", step " + std::to_string(s.step) + ": " + kind + ": " + detail;
  }
  return false;
}

void BillModelTest::Note(const std::string& text) {
  std::string& line = state_->log.back();
  line += " " + text;
}

// ---------------------------------------------------------------- helpers

std::vector<int32_t> BillModelTest::LiveIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, money] : state_->model.Live()) ids.push_back(id);
  return ids;
}

std::string BillModelTest::Describe(const PlannedChange& change) const {
  const std::string bill = "#" + (change.id != 0 ? std::to_string(change.id) : "?");
  const std::string why = *change.why != '\0' ? std::string(" (") + change.why + ")" : "";
  if (change.kind == BillChange::kAdd) return "add " + Money(change.amount) + "=" + bill;
  if (change.kind == BillChange::kChange) return "change " + bill + "=" + Money(change.amount) + why;
  return "delete " + bill + why;
}

// The ids the journals of the set folder (waiting or set aside) name are
// given to no other bill.
void BillModelTest::KeepIdsOfSetFolder() {
  StoryState& s = *state_;
  std::vector<std::string> names = SetAside();
  for (const std::string& name : Pending()) names.push_back(name);
  for (const std::string& name : names) {
    const auto& known = name.find(".act.") != std::string::npos ? s.aside : s.journals;
    const auto journal = known.find(name);
    if (journal != known.end()) s.model.KeepIdsOf(journal->second);
  }
}

// Stories of 40 steps that once failed, run first at every run whatever
// the time allowed: a journal brought back by 是 over an empty bill file
// (600053); a journal set aside, a copy put back over its record, then the
// journal renamed back, its bills missing from the totals (400009, 500081,
// 600089); a journal left after a copy whose counter was older than its
// record, or numbered as a journal set aside before, replayed without a
// question (400005, 400106); a bill deleted by a journal taken back and
// changed by a later one (500038); a bill file put back alone that took
// the bills of a journal set aside when it was copied for deleted (600031);
// the check of an emptied bill file that took what journals brought back
// for missing bills where the totals held them (700040).
constexpr int kStoriesThatOnceFailed[] = {600053, 400009, 500081, 600089, 400005, 400106, 500038, 600031, 700040};

TEST_F(BillModelTest, EveryLoginShowsTheAcknowledgedBills) {
  const int steps = EnvNumber("ZEL_MODEL_STEPS", 40);
  const int seed_alone = EnvNumber("ZEL_MODEL_SEED", 0);
  const int budget = EnvNumber("ZEL_MODEL_SECONDS", 60);
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  int failed = 0;
  std::map<std::string, std::vector<int>> seeds_by_kind;  // what failed first, in which stories
  const auto run = [&](int seed) {
    const std::string failure = RunStory(static_cast<uint32_t>(seed), steps);
    if (!failure.empty()) seeds_by_kind[FailureKind()].push_back(seed);
    if (!failure.empty() && failed++ == 0) {
      ADD_FAILURE() << failure << "\nZEL_MODEL_SEED=" << seed << " runs it alone. The story:\n"
                    << Joined(StoryLog(), "\n");
    } else if (!failure.empty()) {
      ADD_FAILURE() << failure.substr(0, failure.find('\n'));
    } else if (seed_alone > 0) {
      std::printf("seed %d held; the story:\n%s\n", seed, Joined(StoryLog(), "\n").c_str());
    }
  };
  if (seed_alone > 0) {
    run(seed_alone);
  } else {
    for (const int seed : kStoriesThatOnceFailed) run(seed);
    int seed = EnvNumber("ZEL_MODEL_FIRST_SEED", 1);
    do run(seed++);
    while (elapsed() < budget);
  }
  const Coverage& c = Covered();
  std::printf(
      "%d stories (%d failed) of %d steps in %.0f s: %d logins (%d replayed in place, %d rebuilt), kills in %d logins "
      "and %d sessions' changes, failing writes in %d logins and %d sessions' changes, %d restores, %d take-backs, %d "
      "questions\n",
      c.seeds, failed, steps, elapsed(), c.logins, c.in_place, c.rebuilt, c.killed_in_login, c.killed_in_changes,
      c.failed_in_login, c.failed_in_changes, c.restores, c.take_backs, c.questions);
  for (const auto& [kind, seeds] : seeds_by_kind) {
    std::vector<std::string> names;
    for (size_t at = 0; at < seeds.size() && at < 10; ++at) names.push_back(std::to_string(seeds[at]));
    std::printf("  %zu stories failed first with %s: seeds %s%s\n", seeds.size(), kind.c_str(), Joined(names).c_str(),
                seeds.size() > names.size() ? ", ..." : "");
  }
}

}  // namespace
