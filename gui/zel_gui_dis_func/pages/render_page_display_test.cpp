// The function navigation page's display function on a fresh set: the
// shipped format's actions, the values it passes, a changed format file,
// and a notification from another thread.

#include "gui/zel_gui_dis_func/pages/render_page_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "gui/zel_gui_dis_func/testing/render_pages_fixture.h"
#include "md/accounting_dto.h"

namespace {

using render_pages_test::CRecordingScriptWnd;
using render_pages_test::OneCellFormat;

const std::set<std::string> kNavActions = {"rs_publish_history", "rs_bug_and_suggest",    "rs_3_minute_tutorial",
                                           "rs_bax_blog",        "rs_act_record_br",      "rs_act_br_automation",
                                           "rs_act_statistic",   "rs_act_accounting_acc", "rs_act_person",
                                           "rs_act_project",     "rs_act_bill_type",      "rs_act_one_key_sync",
                                           "rs_act_exit"};

class FunctionNavPageTest : public render_pages_test::RenderPagesTest {
 protected:
  // `count` changes waiting for the server, none of them sent.
  void SetPendingChanges(size_t count) {
    ZelLocalActions* actions = finace_->get_local_action();
    ASSERT_NE(actions, nullptr);
    actions->vec_act_seg.assign(count, ZelActSegment());
    actions->srv_act_count = 0;
  }
  // The printed elements that carry `action`.
  int ElementsWith(const std::string& action) {
    int count = 0;
    for (const PrintedElement& element : window_.GetRenderEngine().printed_elements())
      count += action == element.onclick || action == element.ondclick;
    return count;
  }
  void TearDown() override {
    pool().UnsubscribeAll(&window_);
    RenderPagesTest::TearDown();
  }

  CRecordingScriptWnd window_;
};

TEST_F(FunctionNavPageTest, TheShippedPageOffersExactlyTheThirteenActions) {
  ShowWindow(&window_);
  SubscribeFunctionNavPage(&pool(), &window_);
  EXPECT_EQ(render_pages_test::Actions(window_), kNavActions);
  EXPECT_EQ(ElementsWith("rs_act_one_key_sync"), 1) << "nothing waits: only the text offers the sync";

  pool().UnsubscribeAll(&window_);
  SetPendingChanges(3);
  SubscribeFunctionNavPage(&pool(), &window_);
  EXPECT_EQ(render_pages_test::Actions(window_), kNavActions);
  EXPECT_EQ(ElementsWith("rs_act_one_key_sync"), 3) << "both sync pictures act too";
}

// Every link once showed only in part, or not at all, in the smallest main
// window (600 wide, less the 230 of the navigation bar and the tab strip's
// frame): rows of five links ran past the page's right edge.
TEST_F(FunctionNavPageTest, EveryTextShowsWholeInThePageOfTheSmallestMainWindow) {
  constexpr int kPageWidth = 360;
  ShowWindow(&window_, kPageWidth);
  SetPendingChanges(3);
  SubscribeFunctionNavPage(&pool(), &window_);
  ASSERT_EQ(render_pages_test::Actions(window_), kNavActions);
  ASSERT_FALSE(window_.texts.empty());
  for (const CRecordingScriptWnd::Drawn& drawn : window_.texts) {
    EXPECT_LE(drawn.bounds.right, kPageWidth) << drawn.text;
  }
  for (const PrintedElement& element : window_.GetRenderEngine().printed_elements()) {
    EXPECT_LE(element.bounds.right, kPageWidth) << element.onclick;
  }
}

TEST_F(FunctionNavPageTest, EachSyncTextIsPassedTwiceAndAnEditedFormatShowsAtTheNextNotification) {
  WriteFile("./rs/fmt/func_navigate.rs", OneCellFormat("%s,%s,%s,%s,%s,%s"));
  SetPendingChanges(3);
  ShowWindow(&window_);
  SubscribeFunctionNavPage(&pool(), &window_);
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__sync.png,rs_act_one_key_sync,rs_act_one_key_sync,"
                                                      "./pic/__sync_03.png,rs_act_one_key_sync,rs_act_one_key_sync"});

  WriteFile("./rs/fmt/func_navigate.rs", OneCellFormat("[%s|%s|%s|%s|%s|%s]"));
  window_.texts.clear();
  const int32_t batch = pool().BeginUpdate();
  auto* page = static_cast<FmtRsFunctionNav*>(
      pool().ModifyData(batch, MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav", nullptr));
  page->sync_action = page->sync_cnt_action = "";
  page->sync_cnt_pic = "./pic/__sync_ok.png";
  pool().EndUpdate(batch);
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"[./pic/__sync.png|||./pic/__sync_ok.png||]"});
}

// Ends a batch that changes "FmtRsFunctionNav" on a thread of its own.
void PublishFromAnotherThread(CGuiDataPool* pool, const char* picture) {
  std::thread([pool, picture] {
    const int32_t batch = pool->BeginUpdate();
    auto* page = static_cast<FmtRsFunctionNav*>(
        pool->ModifyData(batch, MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav", nullptr));
    page->sync_cnt_pic = picture;
    pool->EndUpdate(batch);
  }).join();
}

TEST_F(FunctionNavPageTest, ANotificationOnAnotherThreadDrawsOnTheUserInterfaceThreadWhileTheWindowLives) {
  WriteFile("./rs/fmt/func_navigate.rs", OneCellFormat("%s %s %s %s %s %s"));
  ShowWindow(&window_);
  SubscribeFunctionNavPage(&pool(), &window_);
  window_.texts.clear();
  PublishFromAnotherThread(&pool(), "./pic/__sync_n.png");
  EXPECT_TRUE(window_.texts.empty()) << "nothing drawn on the other thread";
  driver_.Flush();
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__sync.png   ./pic/__sync_n.png  "});

  // A window gone before the posted drawing runs is left alone.
  auto gone = std::make_unique<CRecordingScriptWnd>();
  ASSERT_TRUE(gone->Create(&parent_, 101, "", ui::UiRect{0, 0, 600, 200}));
  SubscribeFunctionNavPage(&pool(), gone.get());
  const size_t drawn = gone->texts.size();
  EXPECT_EQ(drawn, 1u);
  PublishFromAnotherThread(&pool(), "./pic/__sync_01.png");
  pool().UnsubscribeAll(gone.get());
  gone.reset();
  window_.texts.clear();
  driver_.Flush();
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__sync.png   ./pic/__sync_01.png  "});
}

}  // namespace
