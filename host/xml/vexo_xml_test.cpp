// The XML engine as a document object: file limits, safe saves, encryption,
// settings that loads reset, who owns the loaded record, and threads.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "host/api/vexo_enc_dec.h"
#include "host/testing/vexo_xml_test_util.h"
#include "platform/testing/fault_injection.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::CapturedStdout;
using zel_test::LoadText;
using zel_test::SaveText;

// An algorithm that flips bits of every byte, so encoded text is not XML.
class XorEncDec : public CVexoEncDec {
 public:
  ~XorEncDec() override = default;
  void Release() override {}
  CVexoEncDec* Clone() override { return nullptr; }
  CVexoEncDecFactory* GetFactory() override { return nullptr; }
  const char* GetName() override { return "xor"; }
  const char* GetName2() override { return "xor"; }
  EncDecResult* EncodeBuffer(EncDecResult* r, uint8_t* data, uint32_t length, uint8_t) override {
    for (uint32_t k = 0; k < length; ++k) data[k] ^= 0x5A;
    *r = {data, length, 0};
    return r;
  }
  EncDecResult* DecodeBuffer(EncDecResult* r, uint8_t* data, uint32_t length, uint8_t in_place) override {
    return EncodeBuffer(r, data, length, in_place);
  }
  bool EncodeFile(const char* source, const char* destination) override {
    if (fail_files) return false;
    std::string bytes = zel_test::ReadTextFile(source);
    for (char& c : bytes) c = static_cast<char>(c ^ 0x5A);
    return zel_test::WriteTextFile(destination, bytes);
  }
  bool DecodeFile(const char* source, const char* destination) override { return EncodeFile(source, destination); }

  bool fail_files = false;
};

// The names in a folder, without "." and "..".
// A file of `size` bytes that holds nothing on disk.
bool MakeSparseFile(const std::string& path, off_t size) {
  int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  if (fd < 0) return false;
  bool ok = ftruncate(fd, size) == 0;
  return close(fd) == 0 && ok;
}

Shapes SmallShapes(int32_t i) {
  Shapes r;
  r.i = i;
  r.d = 2.5;
  r.names = {"a", "b"};
  return r;
}

TEST(VexoXmlFile, LoadLimitsComeFromTheFileSize) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  EXPECT_FALSE(engine->LoadFile((dir / "missing.xml").c_str()));
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "empty.xml", ""));
  EXPECT_FALSE(engine->LoadFile((dir / "empty.xml").c_str()));

  // One byte over 1 GiB is refused before anything is read or parsed.
  ASSERT_TRUE(MakeSparseFile(dir / "over.xml", 1073741825));
  bool loaded = true;
  std::string printed = CapturedStdout([&] { loaded = engine->LoadFile((dir / "over.xml").c_str()); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(printed, "");
  // Exactly 1 GiB is attempted (it is all zeros, which do not parse).
  ASSERT_TRUE(MakeSparseFile(dir / "limit.xml", 1073741824));
  printed = CapturedStdout([&] { loaded = engine->LoadFile((dir / "limit.xml").c_str()); });
  EXPECT_FALSE(loaded);
  EXPECT_NE(printed.find("parse file failed\n"), std::string::npos) << printed;
}

TEST(VexoXmlFile, LargeFilesAreReadThroughAMappedView) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  Shapes big;
  big.s.assign(5 << 20, 'q');  // over 4 MiB
  big.i = 11;
  const std::string path = dir / "big.xml";
  ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<Shapes>(), &big, 1));
  ASSERT_TRUE(engine->LoadFile(path.c_str()));
  const Shapes* read = static_cast<const Shapes*>(engine->GetResult()->object);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->s.size(), big.s.size());
  EXPECT_EQ(read->i, 11);
}

TEST(VexoXmlFile, EncodedSavesAndLoadsNeverChangeTheLoadedFile) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  XorEncDec algorithm;
  EXPECT_TRUE(engine->SetEncDec(&algorithm));
  zel_test::TempDir dir;
  Shapes small = SmallShapes(5);
  Shapes big = SmallShapes(6);
  big.s.assign(5 << 20, 'z');  // loaded through a read-only view
  for (const Shapes* record : {&small, &big}) {
    const std::string path = dir / "data.xml";
    ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<Shapes>(), record, 1));
    const std::string stored = zel_test::ReadTextFile(path);
    EXPECT_NE(stored.substr(0, 5), "<?xml");
    ASSERT_TRUE(engine->LoadFile(path.c_str()));
    const Shapes* read = static_cast<const Shapes*>(engine->GetResult()->object);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->i, record->i);
    EXPECT_EQ(read->s.size(), record->s.size());
    EXPECT_EQ(zel_test::ReadTextFile(path), stored);
  }
  // Buffers are encoded on save and decoded in place on load.
  int length = 0;
  char* text = engine->SaveToBuffer(MdClassOf<Shapes>(), &small, 0, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[length], '\0');
  EXPECT_NE(std::string(text, 5), "<?xml");
  EXPECT_TRUE(engine->LoadBuffer(text, length));
  EXPECT_EQ(std::string(text, 5), "<?xml");
  engine->FreeBuffer(text);
  ASSERT_NE(engine->GetResult()->object, nullptr);
  EXPECT_EQ(static_cast<const Shapes*>(engine->GetResult()->object)->i, 5);
}

TEST(VexoXmlFile, FailedSavesLeaveTheOldFileWhole) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  const std::string path = dir / "keep.xml";
  ASSERT_TRUE(zel_test::WriteTextFile(path, "old contents"));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  Shapes record = SmallShapes(1);

  // The encoding of the written file fails: the old file stays.
  XorEncDec failing;
  failing.fail_files = true;
  engine->SetEncDec(&failing);
  EXPECT_FALSE(engine->SaveFile(path.c_str(), MdClassOf<Shapes>(), &record, 1));
  engine->SetEncDec(nullptr);
  // A type that no package knows is refused before anything is written.
  EXPECT_FALSE(engine->SaveFileByName(path.c_str(), "NotRegistered", &record, 1));
  EXPECT_EQ(zel_test::ReadTextFile(path), "old contents");
  EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"keep.xml"});

  // A folder that is a regular file cannot take the new file.
  EXPECT_FALSE(engine->SaveFile((path + "/inner.xml").c_str(), MdClassOf<Shapes>(), &record, 1));
  EXPECT_EQ(zel_test::ReadTextFile(path), "old contents");

  // A save that completes replaces the file and keeps its permissions.
  ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<Shapes>(), &record, 1));
  EXPECT_EQ(zel_test::ReadTextFile(path), SaveText(engine.get(), record, 1));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"keep.xml"});
}

// Each system call of a save fails in turn: the save answers false and the
// file is the old one or (only the final folder sync failed) the new one,
// whole, with no temporary file left beside it. Calls of the engine's own
// log count too; a save whose failing call was one of those succeeds, and
// then the file is the new one.
TEST(VexoXmlFile, EveryFailingSystemCallOfASaveLeavesOldOrNewWhole) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  const std::string path = dir / "keep.xml";
  Shapes record = SmallShapes(3);
  record.names.assign(20000, "name");  // a document of several windows
  const std::string new_text = SaveText(engine.get(), record, 1);
  const std::string old_text = "old contents";
  ASSERT_GT(new_text.size(), 200000u);
  int64_t failed_saves = 0;
  const int64_t covered = zel_test::SweepFailures(
      EIO,
      [&] {
        return zel_test::WriteTextFile(path, old_text) && engine->SaveFileByName(path.c_str(), "Shapes", &record, 1);
      },
      [&](int64_t call, bool answer) {
        const std::string now = zel_test::ReadTextFile(path);
        failed_saves += answer ? 0 : 1;
        if (answer) {
          EXPECT_TRUE(now == new_text) << "call " << call;
        }
        EXPECT_TRUE(now == old_text || now == new_text) << "call " << call << ": " << now.size() << " bytes";
        EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"keep.xml"}) << "call " << call;
      });
  EXPECT_GT(failed_saves, 10);
  std::printf("CVexoXML::SaveFileByName: %lld failure points covered\n", static_cast<long long>(covered));
}

TEST(VexoXmlObject, LoadsResetTheEncodingAndTheStylesheet) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const std::string plain = SaveText(engine.get(), Point{1, 2}, 1);
  engine->SetEncoding("UTF-8");
  engine->SetStyleSheet("x.xsl");
  ASSERT_NE(LoadText<Point>(engine.get(), plain), nullptr);
  EXPECT_EQ(SaveText(engine.get(), Point{1, 2}, 1), plain);
}

TEST(VexoXmlObject, DetachedRecordsBelongToTheCaller) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(LoadText<Shapes>(engine.get(), SaveText(engine.get(), SmallShapes(8), 1)), nullptr);
  VexoXmlResult taken;
  EXPECT_TRUE(engine->DetachResult(&taken));
  EXPECT_EQ(engine->GetResult()->object, nullptr);
  EXPECT_FALSE(engine->FreeResult());
  engine.reset();  // Release must not touch the detached record
  ASSERT_NE(taken.object, nullptr);
  EXPECT_EQ(static_cast<Shapes*>(taken.object)->names, (std::vector<std::string>{"a", "b"}));
  taken.class_def->destroy(taken.object);
}

TEST(VexoXmlObject, HeldRecordsAreFreedByFreeResultNextLoadOrRelease) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const std::string text = SaveText(engine.get(), SmallShapes(3), 1);
  ASSERT_NE(LoadText<Shapes>(engine.get(), text), nullptr);
  EXPECT_TRUE(engine->FreeResult());
  EXPECT_FALSE(engine->FreeResult());
  EXPECT_EQ(engine->GetResult()->class_def, nullptr);
  // A failed load after a good one leaves no record (the first is freed).
  ASSERT_NE(LoadText<Shapes>(engine.get(), text), nullptr);
  std::string broken = "<Shapes>";
  CapturedStdout([&] { EXPECT_FALSE(engine->LoadBuffer(broken.data(), static_cast<int>(broken.size()))); });
  EXPECT_EQ(engine->GetResult()->object, nullptr);
  EXPECT_STREQ(engine->GetResult()->root_name, "");
  // An empty buffer is refused at once and keeps what the engine holds.
  ASSERT_NE(LoadText<Shapes>(engine.get(), text), nullptr);
  EXPECT_FALSE(engine->LoadBuffer(broken.data(), 0));
  EXPECT_FALSE(engine->LoadBuffer(nullptr, 5));
  EXPECT_NE(engine->GetResult()->object, nullptr);
  engine.reset();  // frees the record still held (the leak checker watches)
}

// An engine keeps its reader's room between loads, except after a large text:
// nothing of one load may show in the next.
TEST(VexoXmlObject, LoadsInTurnOfSmallAndLargeTextsGiveEachItsOwnRecord) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  Shapes large = SmallShapes(2);
  large.s.assign(100 << 10, 'q');
  large.names.assign(5000, "name & more");
  Shapes wide = SmallShapes(3);
  wide.names = {"c", "d", "e", "f"};
  for (const Shapes& record : {SmallShapes(1), large, SmallShapes(4), wide, SmallShapes(5)}) {
    const std::string text = SaveText(engine.get(), record, 1);
    const Shapes* loaded = LoadText<Shapes>(engine.get(), text);
    ASSERT_NE(loaded, nullptr) << record.i;
    EXPECT_EQ(SaveText(engine.get(), *loaded, 1), text) << record.i;
  }
}

TEST(VexoXmlObject, CloneCarriesTheAlgorithmOnly) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  XorEncDec algorithm;
  engine->SetEncDec(&algorithm);
  engine->SetEncoding("UTF-8");
  engine->SetStyleSheet("x.xsl");
  zel_test::VexoXmlPtr clone(engine->Clone());
  ASSERT_NE(clone, nullptr);
  std::string text = SaveText(clone.get(), Point{1, 2}, 1);
  for (char& c : text) c = static_cast<char>(c ^ 0x5A);
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Point x = \"1\" y = \"2\" />\r\n");
  EXPECT_EQ(clone->GetReservedValue(), 0);
  EXPECT_STREQ(clone->GetReservedText(0), "");
  EXPECT_TRUE(clone->Ping());
}

TEST(VexoXmlObject, EnginesOnTwoThreadsLoadAtOnce) {
  auto first = zel_test::NewShapesEngine();
  auto second = zel_test::NewShapesEngine();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int good[2] = {0, 0};
  auto run = [&](CVexoXML* engine, int which) {
    Shapes record = SmallShapes(which);
    record.names.assign(50, std::string(300, static_cast<char>('a' + which)));
    const std::string text = SaveText(engine, record, which);
    for (int round = 0; round < 20; ++round) {
      const Shapes* read = LoadText<Shapes>(engine, text);
      if (read != nullptr && read->i == which && read->names == record.names) ++good[which];
    }
  };
  std::thread a(run, first.get(), 0);
  std::thread b(run, second.get(), 1);
  a.join();
  b.join();
  EXPECT_EQ(good[0], 20);
  EXPECT_EQ(good[1], 20);
}

TEST(VexoXmlObject, NumbersIgnoreADecimalCommaLocale) {
  zel_test::TempDir dir;
  std::string output;
  if (zel_test::RunProgram({"/usr/bin/localedef", "-i", "de_DE", "-f", "UTF-8", dir / "de_DE.UTF-8"}, dir.path(),
                           &output) != 0) {
    GTEST_SKIP() << "no locale sources: " << output;
  }
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  Shapes record;
  record.d = 1.5;
  record.f = -0.25f;
  const std::string before = SaveText(engine.get(), record, 1);

  setenv("LOCPATH", dir.path().c_str(), 1);
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  char probe[16];
  std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
  const std::string during = SaveText(engine.get(), record, 1);
  const Shapes* read = LoadText<Shapes>(engine.get(), during);
  const double d = read != nullptr ? read->d : 0;
  const float f = read != nullptr ? read->f : 0;
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");

  ASSERT_TRUE(comma);
  ASSERT_STREQ(probe, "1,5");  // the locale is really in force
  EXPECT_EQ(during, before);
  EXPECT_NE(during.find("d = \"1.500000\""), std::string::npos) << during;
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(f, -0.25f);
}

// Every double the engine saves loads back as the same bits, in both forms;
// infinity keeps its sign and NaN stays a NaN of its sign. Before, long
// fixed-point texts read back as other values (1.7976931348623157e254 as
// ...e308) and values below 5e-7 lost their digits.
TEST(VexoXmlObject, DoublesLoadBackAsTheSameBits) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const double kMax = std::numeric_limits<double>::max();
  const double kInf = std::numeric_limits<double>::infinity();
  // clang-format off
  const double values[] = {kMax, -kMax, 1.7976931348623157e254, -1.7976931348623157e254, 1e254, -1e254, 1e253, -1.0e253,
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                           0.0, -0.0, 1e-7, 0.1 + 0.2, 2.5, -1234567.89, kInf, -kInf,
                           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  // clang-format on
  zel_test::TempDir dir;
  const std::string file = dir / "shapes.xml";
  for (int form : {0, 1}) {
    for (double value : values) {
      Shapes record;
      record.d = value;
      const std::string text = SaveText(engine.get(), record, form);
      const Shapes* read = LoadText<Shapes>(engine.get(), text);
      ASSERT_NE(read, nullptr) << text;
      EXPECT_EQ(std::bit_cast<uint64_t>(read->d), std::bit_cast<uint64_t>(value)) << value << " in form " << form;
      ASSERT_TRUE(engine->SaveFile(file.c_str(), MdClassOf<Shapes>(), &record, form));
      ASSERT_TRUE(engine->LoadFile(file.c_str()));
      read = static_cast<const Shapes*>(engine->GetResult()->object);
      EXPECT_EQ(std::bit_cast<uint64_t>(read->d), std::bit_cast<uint64_t>(value)) << value << " from a file";
    }
  }
  Shapes money;
  money.d = 2.5;
  EXPECT_NE(SaveText(engine.get(), money, 1).find("d = \"2.500000\""), std::string::npos);  // "%f" where it is exact
}

}  // namespace
