#pragma once
// Test-only: a fresh set whose start data takes the shipped start data's
// page scripts (the rs_fmt_ keys) and test texts for the web pages and the
// tutorial, in a program folder that holds the shipped "rs" and "pic"
// folders; and a script window that remembers the texts it drew.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/client_system.h"
#include "gui/kit/gui_resources.h"
#include "render/windows/render_wnd_script.h"
#include "tables/xml_table/table_document.h"
#include "ui/testing/ui_test_driver.h"

namespace render_pages_test {

// The web and tutorial texts the fixture's start data names.
constexpr char kHistoryUrl[] = "http://127.0.0.1/history";
constexpr char kBugUrl[] = "http://127.0.0.1/bug?a=1&b=2";
constexpr char kBlogUrl[] = "http://127.0.0.1/blog";
constexpr char kTutorial[] = "./doc/三分钟教程.pdf";

// A script window that keeps each text it drew with the bounds it covered.
class CRecordingScriptWnd : public CRenderWndScript {
 public:
  struct Drawn {
    std::string text;
    RenderRect bounds;
  };
  CRecordingScriptWnd() : CRenderWndScript(g_GuiResourcesPtr->images) {}

  void DrawRenderText(RenderContext& context, const std::string& text) override {
    CRenderWndScript::DrawRenderText(context, text);
    texts.push_back({text, context.last_drawn_bounds});
  }
  // The texts of the last run, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> all;
    for (const Drawn& drawn : texts) all.push_back(drawn.text);
    return all;
  }

  std::vector<Drawn> texts;
};

// The action texts of the page's printed elements (empty ones left out).
inline std::set<std::string> Actions(CRenderWndScript& window) {
  std::set<std::string> actions;
  for (const PrintedElement& element : window.GetRenderEngine().printed_elements()) {
    for (const char* action : {element.onclick, element.ondclick, element.onrclick}) {
      if (action[0] != '\0') actions.insert(action);
    }
  }
  return actions;
}

class RenderPagesTest : public gui_data_test::DispatcherTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override {
    DispatcherTest::AdjustStartData(init);
    ZelInitRoot shipped;
    CTableDocument document(zel_test::TablesRoot(), "test");
    ASSERT_TRUE(document.Load(ShippedFile("static/zel_init_root.xml").c_str(), MdClassOf<ZelInitRoot>(), &shipped));
    init->rs_fmt_func_navigate = shipped.rs_fmt_func_navigate;
    init->rs_fmt_single_acc = shipped.rs_fmt_single_acc;
    init->rs_fmt_single_bill_type = shipped.rs_fmt_single_bill_type;
    init->rs_fmt_single_person = shipped.rs_fmt_single_person;
    init->rs_fmt_single_project = shipped.rs_fmt_single_project;
    init->url_publish_history = kHistoryUrl;
    init->url_bug_and_suggest = kBugUrl;
    init->url_blog = kBlogUrl;
    init->doc_3_minute_tutorial = kTutorial;
  }
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    g_system = system_.Get();
    namespace fs = std::filesystem;
    for (const char* folder : {"rs", "pic"}) {
      fs::copy(ShippedFile(folder), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  void TearDown() override {
    g_system = nullptr;
    DispatcherTest::TearDown();
  }

  static std::string ShippedFile(const std::string& name) {
    return std::string(ZEL_SOURCE_DIR) + "/runtime/files/" + name;
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // Shows `window` in a parent of `width` x 300 (600 unless asked: room
  // for any page).
  void ShowWindow(CRenderWndScript* window, int width = 600) {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, width, 300}));
    ASSERT_TRUE(window->Create(&parent_, 100, "", ui::UiRect{0, 0, width, 300}));
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow parent_;
};

// A format of one table whose one cell prints `text` (a printf format).
inline std::string OneCellFormat(const std::string& text) {
  return "layer = \"t\" : table = \"t\" : { row [0] = {100}; cell [0][0] = {600}, { print(\"" + text + "\"); }; };";
}

}  // namespace render_pages_test
