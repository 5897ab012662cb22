#pragma once
// Held by every thread procedure of the host from its start to its end: when
// an exception leaves the procedure, it reports the thread's end to the
// thread factory. On a normal end the procedure reports its end itself.

#include <cstdint>
#include <exception>

class CHalcorRoot;

class CThreadExitGuard {
 public:
  explicit CThreadExitGuard(CHalcorRoot* root) : root_(root), exceptions_at_start_(std::uncaught_exceptions()) {}
  ~CThreadExitGuard();
  CThreadExitGuard(const CThreadExitGuard&) = delete;
  CThreadExitGuard& operator=(const CThreadExitGuard&) = delete;

 private:
  CHalcorRoot* root_;
  int exceptions_at_start_;
};

// Runs `body` as the whole work of a host thread: reports the start to the
// thread factory, holds a CThreadExitGuard around `body`, reports the end.
template <typename Body>
void RunAsReportedThread(CHalcorRoot* root, Body body);

// Reports of the calling thread to the root's thread factory.
void ReportThreadStarted(CHalcorRoot* root);
void ReportThreadExited(CHalcorRoot* root);

template <typename Body>
void RunAsReportedThread(CHalcorRoot* root, Body body) {
  ReportThreadStarted(root);
  {
    CThreadExitGuard guard(root);
    body();
  }
  ReportThreadExited(root);
}
