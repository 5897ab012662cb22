// The frame's dump: one BizAlive per registered business object, written
// through the root's XML module as a BizFADump that loads back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api/halcor_module.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "host/root/halcor_root_impl.h"
#include "host/testing/test_biz.h"
#include "host/testing/test_root.h"
#include "md/biz_fa_frame.h"
#include "platform/message_box_recorder.h"
#include "platform/shell_open.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TestBiz;

// The hook is a plain function pointer with no context argument, so what it records has to sit at
// namespace scope; SetUp empties it, so one test's paths don't show up in the next.
std::vector<std::string> g_opened;
// Answers true as if the target had been opened, so no viewer starts during a test run.
bool RecordOpen(const char* target, const char* /*work_dir*/) {
  g_opened.push_back(target);
  return true;
}

class BizFAFrameDump : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = zel_test::TestRoot();
    ASSERT_NE(root_, nullptr);
    CMetaDataManager* manager = root_->GetMetaDataManager();
    // SetUp runs before every test, so the package is registered only when the manager doesn't
    // have it yet.
    if (manager->FindPackage("biz_fa_frame") == nullptr) {
      ASSERT_TRUE(manager->RegisterPackage(&md_package_biz_fa_frame));
    }
    CHalcorModule* xml = root_->GetXmlModule();
    ASSERT_NE(xml, nullptr);
    reader_ = static_cast<CVexoXML*>(xml->Create());
    ASSERT_NE(reader_, nullptr);
    frame_ = new CBizFAFrameImpl(root_);
    g_opened.clear();
    old_open_ = platform::SetShellOpenHook(&RecordOpen);
  }
  void TearDown() override {
    platform::SetShellOpenHook(old_open_);
    // googletest runs TearDown even after an ASSERT in SetUp has failed, so either pointer may
    // still be null here.
    if (frame_ != nullptr) frame_->Release();
    if (reader_ != nullptr) reader_->Release();
  }

  // The dump at `path` as loaded back; null when it does not load.
  const BizFADump* Load(const std::string& path) {
    // The static_cast below checks nothing, so the loaded root's type is compared first; a file
    // holding another type gives null.
    if (!reader_->LoadFile(path.c_str()) || reader_->GetResult()->class_def != MdClassOf<BizFADump>()) return nullptr;
    return static_cast<const BizFADump*>(reader_->GetResult()->object);
  }

  // Borrowed, and so not released in TearDown, unlike the reader and the frame.
  CHalcorRoot* root_ = nullptr;
  CVexoXML* reader_ = nullptr;
  CBizFAFrame* frame_ = nullptr;
  platform::ShellOpenHook old_open_ = nullptr;
  zel_test::TempDir dir_;
};

TEST_F(BizFAFrameDump, WithoutObjectsBothVectorsAreEmpty) {
  const std::string path = dir_ / "biz_frame_dump.xml";
  ASSERT_TRUE(frame_->Dump(path.c_str(), 0));
  const BizFADump* dump = Load(path);
  ASSERT_NE(dump, nullptr);
  EXPECT_TRUE(dump->vec_biz_alive.empty());
  EXPECT_TRUE(dump->vec_biz_history.empty());
  EXPECT_TRUE(g_opened.empty());
}

TEST_F(BizFAFrameDump, OneBizAlivePerObjectWithItsParentAndRunningMethod) {
  TestBiz system, user, finace;
  system.name = "CZELSystem";
  user.name = "CZELUser";
  user.class_id = 2;
  user.parent = &system;
  // The first number comes back as the state (5); the second and the name are joined as "30 -
  // login". With 0 as the second number, event_running is empty, whatever the name.
  user.runner = {5, 30, "login"};
  // Longer than the dump keeps: 70 characters go in and 63 are expected back.
  finace.name = std::string(70, 'F');
  finace.class_id = 1;
  finace.parent = &system;
  finace.runner = {3, 0, "biz_fa_start"};  // idle: no method shown
  for (TestBiz* biz : {&system, &user, &finace}) {
    // Ids follow the order of registration, from 1, so system becomes 1 and the two objects under
    // it show parent_id 1; system, with no parent, shows 0.
    biz->id = frame_->RegisterBiz(biz);
    biz->AddRef();
  }
  // A second reference for user alone, so the expected counts are 1, 2 and 1 and a mixed-up row
  // would show.
  user.AddRef();

  const std::string path = dir_ / "biz_frame_dump.xml";
  ASSERT_TRUE(frame_->Dump(path.c_str(), 1));
  EXPECT_EQ(g_opened, std::vector<std::string>{path});
  const std::string text = zel_test::ReadTextFile(path);
  EXPECT_NE(text.find("<vec_biz_alive biz_id = \"1\" parent_id = \"0\" "), std::string::npos) << text;
  const BizFADump* dump = Load(path);
  ASSERT_NE(dump, nullptr);
  ASSERT_EQ(dump->vec_biz_alive.size(), 3u);
  EXPECT_TRUE(dump->vec_biz_history.empty());
  struct Expected {
    int32_t biz_id, parent_id, type, ref_cnt, state;
    std::string class_name, event_running;
    const TestBiz* object;
  };
  const Expected expected[] = {
      {1, 0, 0, 1, 0, "CZELSystem", "", &system},
      {2, 1, 2, 2, 5, "CZELUser", "30 - login", &user},
      {3, 1, 1, 1, 3, std::string(63, 'F'), "", &finace},
  };
  for (size_t i = 0; i < 3; ++i) {
    const BizAlive& alive = dump->vec_biz_alive[i];
    const Expected& want = expected[i];
    EXPECT_EQ(alive.biz_id, want.biz_id) << i;
    EXPECT_EQ(alive.parent_id, want.parent_id) << i;
    EXPECT_EQ(alive.type, want.type) << i;
    EXPECT_EQ(alive.ref_cnt, want.ref_cnt) << i;
    EXPECT_EQ(alive.state, want.state) << i;
    EXPECT_EQ(alive.biz_st, BIZ_STARTED) << i;
    EXPECT_EQ(alive.class_name, want.class_name) << i;
    EXPECT_EQ(alive.event_running, want.event_running) << i;
    // Only the low 32 bits are compared, so the check doesn't depend on p_ptr holding a full
    // 64-bit address.
    EXPECT_EQ(static_cast<uint32_t>(alive.p_ptr), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(want.object)));
    EXPECT_GT(alive.t_start, 0) << i;
    EXPECT_EQ(alive.t_stop, 0) << i;
  }
  // The objects are locals of this test, while the frame lives until TearDown, so they are taken
  // out of it before they go.
  for (TestBiz* biz : {&system, &user, &finace}) frame_->UnregisterBiz(biz);
}

TEST_F(BizFAFrameDump, AFileThatCannotBeWrittenAnswersFalseAndIsStillOpened) {
  zel_test::WriteTextFile(dir_ / "plain", "x");
  const std::string path = dir_ / "plain/biz_frame_dump.xml";  // its folder is a file
  EXPECT_FALSE(frame_->Dump(path.c_str(), 1));
  EXPECT_EQ(g_opened, std::vector<std::string>{path});
}

// Stands outside the fixture, so no open hook is set; Dump gets 0 and asks for no opening.
TEST(BizFAFrameDumpWithoutXml, NothingToWriteWithAnswersFalse) {
  platform::MessageBoxRecorder boxes;                          // the root tells the user the module is missing
  static CHalcorRootImpl* const bare = new CHalcorRootImpl();  // names no XML module; kept, as roots are
  CBizFAFrame* frame = new CBizFAFrameImpl(bare);
  zel_test::TempDir dir;
  EXPECT_FALSE(frame->Dump((dir / "biz_frame_dump.xml").c_str(), 0));
  frame->Release();
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

}  // namespace
