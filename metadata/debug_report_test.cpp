// The debug report writes one Base64 line per report, each the XML text of a
// DebugRptItem that loads back through the XML engine.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_debug_report.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/logs/vexo_debug_report_impl.h"
#include "host/testing/test_root.h"
#include "md/debug_rpt.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;

// Each test gets its own report object, built on its own XML engine, and a second engine,
// `reader_`, that only parses lines back. What ReadBack returns therefore comes from the file
// alone, not from state left in the writing engine.
class DebugReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = zel_test::TestRoot();
    ASSERT_NE(root_, nullptr);
    CMetaDataManager* manager = root_->GetMetaDataManager();
    // The package is registered only when the manager does not have it yet, so SetUp also works on
    // a root that an earlier test has prepared.
    if (manager->FindPackage("debug_rpt") == nullptr) {
      ASSERT_TRUE(manager->RegisterPackage(&md_package_debug_rpt));
    }
    CVexoXML* engine = nullptr;
    __vexo_xml_create(root_, &engine);
    ASSERT_NE(engine, nullptr);
    report_ = new CVexoDebugReportImpl(root_, engine);
    __vexo_xml_create(root_, &reader_);
    ASSERT_NE(reader_, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so either pointer may still be
    // null here.
    if (report_ != nullptr) report_->Release();
    if (reader_ != nullptr) reader_->Release();
  }

  // The records of the report file's lines, in order.
  std::vector<DebugRptItem> ReadBack(const std::string& path) {
    std::vector<DebugRptItem> items;
    std::istringstream lines(ReadTextFile(path));
    std::string line;
    while (std::getline(lines, line)) {
      EXPECT_FALSE(line.empty());
      // Lines end in "\r\n": getline removes the '\n' and leaves the '\r', which must go before
      // the Base64 decoding.
      EXPECT_EQ(line.back(), '\r');
      line.pop_back();
      std::vector<uint8_t> xml;
      EXPECT_TRUE(CBase64().Base64Decode(line.data(), line.size(), xml));
      std::string text(xml.begin(), xml.end());
      EXPECT_NE(text.find("<DebugRptItem "), std::string::npos) << text;  // attribute form
      if (!reader_->LoadBuffer(text.data(), static_cast<int>(text.size()))) {
        ADD_FAILURE() << text;
        continue;
      }
      const auto* item = static_cast<const DebugRptItem*>(reader_->GetResult()->object);
      // The record is copied, so the returned items do not depend on what the reader holds after
      // its next load. A null object adds nothing and shows up as a short count in the caller.
      if (item != nullptr) items.push_back(*item);
    }
    return items;
  }

  CHalcorRoot* root_ = nullptr;
  CVexoDebugReport* report_ = nullptr;
  CVexoXML* reader_ = nullptr;
  zel_test::TempDir dir_;
};

// Reports are tried before the switch-on, during it and after the switch-off; the file must hold
// just the one made in between.
TEST_F(DebugReportTest, ReportsStoreNothingWhileOff) {
  EXPECT_FALSE(report_->ReportFormat("c", "%d", 1));
  EXPECT_FALSE(report_->Report("c", "abc", 3));
  std::string path = dir_ / "debug.rpt";
  ASSERT_TRUE(report_->SwitchOn(path.c_str()));
  EXPECT_TRUE(report_->ReportFormat("c", "%d", 1));
  report_->SwitchOff();
  EXPECT_FALSE(report_->ReportFormat("c", "%d", 2));
  EXPECT_EQ(ReadBack(path).size(), 1u);
  // The parent folders do not exist, and SwitchOn must fail rather than create them.
  EXPECT_FALSE(report_->SwitchOn((dir_ / "no/such/folder/debug.rpt").c_str()));
}

TEST_F(DebugReportTest, LinesLoadBackAsRecords) {
  std::string path = dir_ / "debug.rpt";
  ASSERT_TRUE(report_->SwitchOn(path.c_str()));
  report_->SetNote("note");
  EXPECT_TRUE(report_->Report("client-1", "abc", 3));
  std::string big(10000, 'x');  // grows the 4096-byte format buffer
  EXPECT_TRUE(report_->ReportFormat("client-2", "%s=%d", big.c_str(), 7));
  report_->ClearNote();
  report_->SwitchOff();

  std::vector<DebugRptItem> items = ReadBack(path);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].client_id, "client-1");
  // Report stores its bytes as Base64 inside the record, beneath the line's own encoding that
  // ReadBack removes, while ReportFormat stores plain text.
  EXPECT_EQ(items[0].content, "YWJj");  // 3 bytes, 4 Base64 characters
  EXPECT_FALSE(items[0].b_notified);
  EXPECT_GT(items[0].t_rpt, 0);
  EXPECT_EQ(items[1].client_id, "client-2");
  EXPECT_EQ(items[1].content, big + "=7");

  // A later switch-on continues the same file.
  ASSERT_TRUE(report_->SwitchOn(path.c_str()));
  // An empty report still writes a line: two earlier records plus this one give three.
  EXPECT_TRUE(report_->Report("client-3", "", 0));
  report_->SwitchOff();
  items = ReadBack(path);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].content, "");
}

TEST(DebugReport, RootHandsOutOneReport) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  CVexoDebugReport* report = root->GetDebugReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(root->GetDebugReport(), report);
  EXPECT_EQ(report->GetRoot(), root);
}

}  // namespace
