#pragma once
// Writes one table file behind its owner's back. The owner posts the
// file's new bytes and goes on; a worker thread replaces the file safely
// (base/files/file_replace.h) with the newest bytes posted, so a burst of changes
// costs one synced write per pass of the worker instead of one per change,
// and none on the caller's path. A crash leaves the old file or one of the
// posted versions, always whole. An owner that also writes the file itself
// calls Wait first, so that no older posted version lands after its write.
// Post and Wait come from one thread (the owner's).
//
// The process must not end with a write pending: every writer that has
// posted is known to WaitForAll, which the system's end runs before the
// process goes, and which a normal exit (std::exit, a return from main)
// runs by itself.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class CTableWriteBehind {
 public:
  CTableWriteBehind() = default;
  // Writes what is pending, then stops the worker.
  ~CTableWriteBehind();
  CTableWriteBehind(const CTableWriteBehind&) = delete;
  CTableWriteBehind& operator=(const CTableWriteBehind&) = delete;

  // Hands `bytes`, the new contents of the file at `path`, to the worker
  // (started on the first post); bytes posted before and not yet taken are
  // dropped, as these supersede them. A post for another path first waits
  // for the one before.
  void Post(const std::string& path, std::string bytes);
  // Waits until every posted version has been written; false when the last
  // write failed (the file then holds an older version, whole).
  bool Wait();
  // Waits until every writer of the process has written what it was
  // posted; false when a last write failed. Safe from any thread.
  static bool WaitForAll();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string path_;
  std::string pending_;
  bool has_pending_ = false;
  bool writing_ = false;
  bool stop_ = false;
  bool last_written_ = true;
  std::thread worker_;
};
