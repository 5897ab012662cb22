// Binding the module host library.

#include "biz_fa_src/system/halcor_lib.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_box_recorder.h"

namespace {

TEST(HalcorLib, AMissingLibraryIsReportedAndLeavesNothingBound) {
  // Made before Load, so that the box shown by the failing load is recorded in Texts().
  platform::MessageBoxRecorder boxes;
  CHalcorLib lib;
  EXPECT_FALSE(lib.Load("/nonexistent/halcor 0.00.dll"));
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_EQ(lib.create, nullptr);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  // rfind with position 0 can only match at the start, so this compares the prefix and leaves the
  // error number open.
  EXPECT_EQ(boxes.Texts()[0].rfind("faile to load '/nonexistent/halcor 0.00.dll', error code = ", 0), 0u)
      << boxes.Texts()[0];
}

TEST(HalcorLib, TheModuleHostBindsBothExports) {
  CHalcorLib lib;
  ASSERT_TRUE(lib.Load((std::string(ZEL_BIN_DIR) + "/halcor 0.00.dll").c_str()));
  EXPECT_NE(lib.version, nullptr);
  EXPECT_NE(lib.create, nullptr);
  const char* text = nullptr;
  // Load casts the symbols without a check, so the export is called once to see that the bound
  // pointer works.
  ASSERT_TRUE(lib.version(&text));
  EXPECT_STREQ(text, "halcor 0.00");
  lib.Unload();
  EXPECT_FALSE(lib.IsLoaded());
}

}  // namespace
