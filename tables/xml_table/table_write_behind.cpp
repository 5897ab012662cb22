/*
 * Each writer has one slot for pending bytes: Post fills it, the worker in Run empties it and
 * replaces the file with the lock released, and one condition variable wakes both sides. A
 * process-wide set of started writers lets WaitForAll drain them, also at exit. The set's lock is
 * taken before a writer's own mutex, so no code here may ask for it while holding mutex_.
 */
#include "tables/xml_table/table_write_behind.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "base/files/file_replace.h"

namespace {

// The writers whose worker runs, for WaitForAll. Never destroyed: the
// exit handler and writers that outlive main still reach them.
std::mutex& WritersLock() {
  static auto* const lock = new std::mutex;
  return *lock;
}
std::set<CTableWriteBehind*>& Writers() {
  static auto* const writers = new std::set<CTableWriteBehind*>;
  return *writers;
}

void WaitForAllAtExit() { CTableWriteBehind::WaitForAll(); }

void Enroll(CTableWriteBehind* writer) {
  static const bool at_exit = std::atexit(&WaitForAllAtExit) == 0;
  (void)at_exit;
  std::lock_guard<std::mutex> hold(WritersLock());
  Writers().insert(writer);
}

}  // namespace

bool CTableWriteBehind::WaitForAll() {
  std::lock_guard<std::mutex> hold(WritersLock());
  bool written = true;
  // Wait stands left of &&, so a failed writer does not keep the later ones from being waited for.
  for (CTableWriteBehind* writer : Writers()) written = writer->Wait() && written;
  return written;
}

CTableWriteBehind::~CTableWriteBehind() {
  {
    // WaitForAll holds this lock during its waits, so once the erase is done it no longer uses
    // this writer.
    std::lock_guard<std::mutex> hold(WritersLock());
    Writers().erase(this);
  }
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void CTableWriteBehind::Post(const std::string& path, std::string bytes) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (path != path_) {
    // There is only one slot, so new bytes for another path would otherwise drop the old file's
    // last version.
    changed_.wait(hold, [this] { return !has_pending_ && !writing_; });
    path_ = path;
  }
  pending_ = std::move(bytes);
  has_pending_ = true;
  const bool first = !worker_.joinable();
  if (first) worker_ = std::thread(&CTableWriteBehind::Run, this);
  hold.unlock();
  if (first) Enroll(this);
  changed_.notify_all();
}

bool CTableWriteBehind::Wait() {
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return !has_pending_ && !writing_; });
  return last_written_;
}

// Stops only with nothing pending, so the destructor writes the last post.
void CTableWriteBehind::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    changed_.wait(hold, [this] { return has_pending_ || stop_; });
    if (!has_pending_) return;
    std::string bytes = std::move(pending_);
    const std::string path = path_;
    has_pending_ = false;
    // Set before the lock is released; otherwise Wait would see an empty slot and return during
    // the write.
    writing_ = true;
    hold.unlock();
    const bool written = base::ReplaceFileSafely(path, bytes.data(), bytes.size());
    hold.lock();
    writing_ = false;
    last_written_ = written;
    changed_.notify_all();
  }
}
