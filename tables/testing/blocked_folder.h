#pragma once
// For the tests of the tables: while a BlockedFolder lives, its folder is
// moved aside and a regular file stands in its place, so no file in it can
// be read or written (the tests run as root, whom permissions do not stop).
// The folder comes back when it goes away.

#include <cstdio>
#include <string>

#include "tools/testing/test_support.h"

namespace zel_test {

class BlockedFolder {
 public:
  explicit BlockedFolder(std::string folder) : folder_(std::move(folder)), aside_(folder_ + ".aside") {
    blocked_ = std::rename(folder_.c_str(), aside_.c_str()) == 0 && WriteTextFile(folder_, "x");
  }
  ~BlockedFolder() {
    std::remove(folder_.c_str());
    std::rename(aside_.c_str(), folder_.c_str());
  }
  BlockedFolder(const BlockedFolder&) = delete;
  BlockedFolder& operator=(const BlockedFolder&) = delete;

  // True when the folder was moved aside and the file put in its place.
  bool blocked() const { return blocked_; }

 private:
  std::string folder_;
  std::string aside_;
  bool blocked_ = false;
};

}  // namespace zel_test
