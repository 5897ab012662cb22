#pragma once
// For the model test of the bills: runs the session program (bill_session.cpp)
// in the current folder over a planned session, and reads what it said.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "biz_fa_src/testing/bill_story.h"
#include "biz_fa_src/testing/child_environment.h"
#include "tools/testing/test_support.h"

namespace zel_test {

// What a session program said before it ended.
struct SessionOutput {
  int status = -1;                       // its exit code (9: ended at the chosen file call), or 128 + signal
  std::vector<std::string> login_boxes;  // the texts of the boxes of its login
  bool logged_in = false;                // it got to say its login's result
  int32_t login_result = -1;
  int64_t login_calls = 0;
  bool bills_read = false;          // it said the bills and totals below, all of them
  std::map<int32_t, double> bills;  // after a login answering 0
  double income = 0;
  double expense = 0;
  std::map<size_t, int32_t> acknowledged;  // planned change to the bill's id
  std::map<size_t, int32_t> refused;       // planned change to the result
  std::vector<std::string> later_boxes;    // boxes after the login
  bool done = false;                       // logged out and closed
  int64_t calls = 0;                       // file calls, once done
  std::string errors;                      // its standard error
};

namespace session_run {

inline std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size()) {
      out += text[at + 1] == 'n' ? '\n' : text[at + 1];
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

inline std::string Script(const std::vector<PlannedChange>& plan) {
  std::ostringstream script;
  script.precision(2);
  script << std::fixed;
  for (const PlannedChange& change : plan) {
    const std::string bill = change.added_by >= 0 ? "@" + std::to_string(change.added_by) : std::to_string(change.id);
    if (change.kind == BillChange::kAdd) script << "add " << change.amount << "\n";
    if (change.kind == BillChange::kChange) script << "change " << bill << " " << change.amount << "\n";
    if (change.kind == BillChange::kDelete) script << "delete " << bill << "\n";
  }
  return script.str();
}

inline void Read(const std::string& text, SessionOutput* out) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string verb;
    fields >> verb;
    if (verb == "box") {
      int type = 0;
      fields >> type;
      std::string rest;
      std::getline(fields, rest);
      (out->logged_in ? out->later_boxes : out->login_boxes).push_back(Unescape(rest.empty() ? rest : rest.substr(1)));
    } else if (verb == "login") {
      out->logged_in = static_cast<bool>(fields >> out->login_result >> out->login_calls);
    } else if (verb == "bill") {
      int32_t id = 0;
      double money = 0;
      if (fields >> id >> money) out->bills[id] = money;
    } else if (verb == "totals") {
      out->bills_read = static_cast<bool>(fields >> out->income >> out->expense);
    } else if (verb == "added" || verb == "changed" || verb == "deleted") {
      size_t change = 0;
      int32_t id = 0;
      if (fields >> change >> id) out->acknowledged[change] = id;
    } else if (verb == "refused") {
      size_t change = 0;
      int32_t result = 0;
      if (fields >> change >> result) out->refused[change] = result;
    } else if (verb == "done") {
      out->done = static_cast<bool>(fields >> out->calls);
    }
  }
}

}  // namespace session_run

// Runs `program` over set `set` of the current folder with the changes of
// `plan`, ending it at its `die_at`th file call (0: never; "N@<file>": its
// Nth write of that file). `lock_dir` is the single-instance lock folder
// it gets (the test process holds its own).
inline SessionOutput RunSession(const std::string& program, const std::string& set, const std::string& die_at,
                                const std::vector<PlannedChange>& plan, const std::string& lock_dir) {
  SessionOutput out;
  const std::string script = "./session_script.txt";
  const std::string said = "./session_out.txt";
  const std::string errors = "./session_err.txt";
  if (!WriteTextFile(script, session_run::Script(plan))) return out;
  ChildEnvironment environment(lock_dir);
  std::vector<std::string> args = {program, set, die_at, script};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.envp());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return out;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return out;
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  session_run::Read(ReadTextFile(said), &out);
  out.errors = ReadTextFile(errors);
  return out;
}

}  // namespace zel_test
