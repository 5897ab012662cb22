// The XML engine when memory runs out: each allocation of a load or a save
// fails in turn. The engine answers its failure value, keeps no half-made
// record, leaves a saved file old or new and whole, and leaks nothing (the
// leak checker runs at exit).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing/countdown_new.h"
#include "host/testing/vexo_xml_test_util.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::SaveText;

Shapes SampleShapes() {
  Shapes r;
  r.i = 42;
  r.d = -1.25;
  r.s = "text & more";
  r.names = {"first", "second", "a rather longer third name that needs the heap"};
  return r;
}

TEST(VexoXmlAllocation, LoadThatRunsOutOfMemoryKeepsNoRecord) {
  // Every run loads through a fresh engine: an engine keeps its reader's
  // room, which would spare later runs the reader's allocations.
  std::vector<decltype(zel_test::NewShapesEngine())> engines;
  for (int i = 0; i < 400; ++i) {
    engines.push_back(zel_test::NewShapesEngine());
    ASSERT_NE(engines.back(), nullptr);
  }
  size_t runs = 0;
  CVexoXML* engine = engines[0].get();
  const std::string text = SaveText(engine, SampleShapes(), 1);
  ASSERT_FALSE(text.empty());
  std::vector<char> copy(text.size());
  const int64_t covered = zel_test::SweepAllocationFailures(
      [&] {
        if (runs == engines.size()) {
          ADD_FAILURE() << "more runs than engines";
          return false;
        }
        engine = engines[runs++].get();
        std::memcpy(copy.data(), text.data(), text.size());  // allocates nothing
        return engine->LoadBuffer(copy.data(), static_cast<int>(copy.size()));
      },
      [&](int64_t allocation, bool answer) {
        const VexoXmlResult* result = engine->GetResult();
        if (!answer) {
          EXPECT_EQ(result->object, nullptr) << "allocation " << allocation;
          return;
        }
        // Only a failed log line may be swallowed: the record is then whole.
        ASSERT_EQ(result->class_def, MdClassOf<Shapes>()) << "allocation " << allocation;
        EXPECT_EQ(SaveText(engine, *static_cast<const Shapes*>(result->object), 1), text)
            << "allocation " << allocation;
      });
  EXPECT_GT(covered, 5);
  std::printf("XML load: %lld allocation failure points covered\n", static_cast<long long>(covered));
}

TEST(VexoXmlAllocation, SaveThatRunsOutOfMemoryAnswersFailure) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const Shapes record = SampleShapes();
  const std::string text = SaveText(engine.get(), record, 1);
  zel_test::TempDir dir;
  const std::string path = dir / "shapes.xml";
  // The operations allocate nothing of their own: every failure point is the engine's.
  bool whole = true;
  const int64_t to_buffer = zel_test::SweepAllocationFailures(
      [&] {
        int length = 0;
        char* saved = engine->SaveToBuffer(MdClassOf<Shapes>(), &record, 1, &length);
        whole = saved == nullptr ||
                (static_cast<size_t>(length) == text.size() && std::memcmp(saved, text.data(), text.size()) == 0);
        engine->FreeBuffer(saved);
        return saved != nullptr;
      },
      [&](int64_t allocation, bool answer) {
        EXPECT_FALSE(answer) << "allocation " << allocation;
        EXPECT_TRUE(whole) << "allocation " << allocation;
      });
  ASSERT_TRUE(zel_test::WriteTextFile(path, "old"));
  const int64_t to_file = zel_test::SweepAllocationFailures(
      [&] { return engine->SaveFileByName(path.c_str(), "Shapes", &record, 1); },
      [&](int64_t allocation, bool answer) {
        const std::string now = zel_test::ReadTextFile(path);
        if (answer) {
          EXPECT_EQ(now, text) << "allocation " << allocation;
        }
        EXPECT_TRUE(now == "old" || now == text) << "allocation " << allocation << ": " << now.size() << " bytes";
        ASSERT_TRUE(zel_test::WriteTextFile(path, "old"));
      });
  EXPECT_GT(to_buffer, 5);
  EXPECT_GT(to_file, 5);
  std::printf("XML save: %lld allocation failure points to a buffer, %lld to a file\n",
              static_cast<long long>(to_buffer), static_cast<long long>(to_file));
}

}  // namespace
