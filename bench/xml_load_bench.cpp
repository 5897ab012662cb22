// The XML engine against TinyXML and pugixml on a table file: loading an
// attribute-form file of TB_AccPerson rows into records (100,000 rows make
// 25 MB; 400,000 rows show whether the time grows linearly), and saving
// those records (the fair TinyXML save, like the engine's, writes a
// temporary file, syncs it and renames it over the old one; the old
// reference only writes). The references convert values with the same
// helpers as the engine, so the difference is the XML work. Each load also
// reports the peak of heap bytes it held (counter "peak_MB"; the engine maps
// files over 4 MiB instead of reading them, and that view is not heap).

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <string>

#include "bench/bench_ratios.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_root.h"
#include "md/accounting_db_def.h"
#include "md_model/md_enum_text.h"
#include "md_model/xml_value_text.h"

// Heap accounting: every operator new of the process (TinyXML's included)
// and pugixml's allocations go through these counters.
namespace {

// Bytes requested and not yet freed, headers left out. Both counters are constant-initialized, so
// allocations made by static constructors before main already count correctly.
std::atomic<int64_t> g_heap_now{0};
std::atomic<int64_t> g_heap_peak{0};
// Room in front of each block for its size. A size_t needs less, but 16 keeps the returned pointer
// on the 16-byte boundary that malloc gives on 64-bit platforms; a smaller header could misalign
// what is stored there.
constexpr size_t kHeader = 16;

// Stores the requested size ahead of the block so that CountedFree can subtract it without being
// told. Answers null when malloc fails, leaving both counters as they were; the throwing operator
// new turns that into bad_alloc.
void* CountedAlloc(size_t size) {
  char* block = static_cast<char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof(size));
  // fetch_add answers the value before the addition, so the size is added once more to get the
  // total including this block.
  const int64_t now = g_heap_now.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
  int64_t peak = g_heap_peak.load();
  // A failed exchange reloads `peak`, so the loop ends once this total is stored or another thread
  // has recorded one at least as high. With now = 500 and peak = 300, a rival storing 450 causes a
  // retry, while one storing 600 ends the loop.
  while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block + kHeader;
}

// Takes only pointers that CountedAlloc answered, or null: it steps back over the header to find
// both the size and the address malloc gave.
void CountedFree(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof(size));
  g_heap_now.fetch_sub(static_cast<int64_t>(size));
  std::free(block);
}

}  // namespace

// The replaced forms of new and delete belong together: a block from one of these allocated
// without the header, or freed without stepping back over it, would corrupt the heap. Memory taken
// by calling malloc or mmap directly does not pass through here and is not counted.
void* operator new(size_t size) {
  void* p = CountedAlloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
// The size the compiler passes is ignored, since the header already holds it.
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace {

// The row counts of the table files.
constexpr int kSmallRows = 100000;
// Four times kSmallRows, so a load that grows linearly takes about four times as long.
constexpr int kLargeRows = 400000;

// Heap bytes held at most since the last call of StartPeak, in MiB.
int64_t g_peak_base = 0;
// Lowers the peak to what is live now, so fixtures and earlier runs do not count. With 50 MiB live
// at the start and a later high of 80 MiB, PeakMiB answers 30.
void StartPeak() {
  g_peak_base = g_heap_now.load();
  g_heap_peak.store(g_peak_base);
}
double PeakMiB() { return static_cast<double>(g_heap_peak.load() - g_peak_base) / (1 << 20); }

// One engine serves every benchmark, made on the first call after the package describing the table
// types is registered. Its load result is shared state too: BM_LoadVexoXml frees it before the
// next load.
CVexoXML* Engine() {
  static CVexoXML* engine = [] {
    CHalcorRoot* root = zel_test::TestRoot();
    root->GetMetaDataManager()->RegisterPackage(&md_package_accounting_db_def);
    CVexoXML* made = nullptr;
    __vexo_xml_create(root, &made);
    return made;
  }();
  return engine;
}

// Fills the rows from their index alone, so each run works on the same data, and `total` agrees
// with the length of the vector.
rt_TB_AccPerson MakeTable(int rows) {
  rt_TB_AccPerson table;
  table.total = rows;
  table.vec_person.resize(static_cast<size_t>(rows));
  for (int k = 0; k < rows; ++k) {
    TB_AccPerson& row = table.vec_person[static_cast<size_t>(k)];
    row.id = k + 1;
    // The width is a minimum: k = 42 gives 00042, while rows from 100000 on get six digits.
    std::snprintf(row.name, sizeof(row.name), "成员%05d", k);
    row.color = 0x00FF8000 + k;
    // The ampersand and quotes must be escaped inside an attribute, so every row makes the writers
    // escape and the readers decode.
    std::snprintf(row.comment, sizeof(row.comment), "家庭账户 %d: & \"杂项\"", k);
    // Rows 0, 7, 14 and so on carry two flags, so the enum conversion also meets combined values.
    row.entity_flag = k % 7 == 0 ? FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE : FLAG_DEFAULT_ENTITY;
    row.t_create = 1300000000 + k;
    row.create_by = 1;
    // 86400 seconds, one day, after the row's creation time.
    row.t_last_modify = 1300086400 + k;
    row.last_modify_by = 2;
  }
  return table;
}

// The table of `rows` rows and its file, made once.
struct Fixture {
  rt_TB_AccPerson table;
  std::string path;
  int64_t bytes = 0;
  explicit Fixture(int rows) : table(MakeTable(rows)) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/zel_xml_bench_XXXXXX";
    if (mkdtemp(folder) != nullptr) path = std::string(folder) + "/persons.xml";
    // The engine writes the input that all three load benchmarks read, so they parse the same
    // bytes.
    Engine()->SaveFile(path.c_str(), MdClassOf<rt_TB_AccPerson>(), &table, kVexoXmlAttributeForm);
    struct stat st;
    if (stat(path.c_str(), &st) == 0) bytes = st.st_size;
  }
  ~Fixture() {
    // These are the input and the names the save benchmarks give to Sibling. A new output name has
    // to be added here, because rmdir removes only an empty folder.
    for (const char* name : {"/persons.xml", "/vexo.xml", "/tiny.xml", "/pugi.xml"}) {
      std::remove((path.substr(0, path.rfind('/')) + name).c_str());
    }
    rmdir(path.substr(0, path.rfind('/')).c_str());
  }
  std::string Sibling(const char* name) const { return path.substr(0, path.rfind('/')) + "/" + name; }
};

// The map entry starts as null and is filled on the first request for that row count. Benchmarks
// call this before their timing loop, so building the table and its file is not timed. The
// reference stays valid until exit, as the fixture lives behind a unique_ptr.
const Fixture& TheFixture(int rows) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture>& fixture = fixtures[rows];
  if (fixture == nullptr) fixture = std::make_unique<Fixture>(rows);
  return *fixture;
}

// Sets the field of `row` named by an attribute, as the engine converts it.
void SetPersonField(TB_AccPerson& row, const char* name, const char* value) {
  // Names are compared in the order the fields are written, and an attribute that matches none is
  // ignored. Texts longer than their field are cut by snprintf, which still terminates them.
  const MdEnumDef* flags = &md_enum_EntityFlag;
  if (std::strcmp(name, "id") == 0) {
    row.id = XmlParseInteger(value);
  } else if (std::strcmp(name, "name") == 0) {
    std::snprintf(row.name, sizeof(row.name), "%s", value);
  } else if (std::strcmp(name, "color") == 0) {
    row.color = XmlParseInteger(value);
  } else if (std::strcmp(name, "comment") == 0) {
    std::snprintf(row.comment, sizeof(row.comment), "%s", value);
  } else if (std::strcmp(name, "entity_flag") == 0) {
    row.entity_flag = MdEnumTextToValue(flags, value);
  } else if (std::strcmp(name, "t_create") == 0) {
    row.t_create = XmlParseDateTime(value);
  } else if (std::strcmp(name, "create_by") == 0) {
    row.create_by = XmlParseInteger(value);
  } else if (std::strcmp(name, "t_last_modify") == 0) {
    row.t_last_modify = XmlParseDateTime(value);
  } else if (std::strcmp(name, "last_modify_by") == 0) {
    row.last_modify_by = XmlParseInteger(value);
  }
}

// The value texts of one row, in field order, as the engine writes them.
struct PersonTexts {
  std::string values[9];
  explicit PersonTexts(const TB_AccPerson& row) {
    // One buffer serves all the numbers, so each lambda copies its text into a string before the
    // next call overwrites it. The length comes from the formatter's return value.
    char number[kXmlNumberRoom];
    auto integer = [&](int32_t v) { return std::string(number, static_cast<size_t>(XmlFormatInteger(v, number))); };
    auto time = [&](int32_t v) { return std::string(number, static_cast<size_t>(XmlFormatDateTime(v, number))); };
    values[0] = integer(row.id);
    values[1] = row.name;
    values[2] = integer(row.color);
    values[3] = row.comment;
    values[4] = MdEnumValueToText(&md_enum_EntityFlag, row.entity_flag);
    values[5] = time(row.t_create);
    values[6] = integer(row.create_by);
    values[7] = time(row.t_last_modify);
    values[8] = integer(row.last_modify_by);
  }
};
// Index f here names the text at PersonTexts::values[f]; the two orders, and the 9 in the saving
// loops, must change together.
const char* const kPersonFields[9] = {"id",       "name",      "color",         "comment",       "entity_flag",
                                      "t_create", "create_by", "t_last_modify", "last_modify_by"};

// `rows` and `peak` come from the last iteration. The peak is turned back into bytes for
// peak_per_file: 50 MiB held for a 25 MiB file gives 2.
void ReportLoad(benchmark::State& state, const Fixture& fixture, size_t rows, double peak) {
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = static_cast<double>(fixture.bytes) / (1 << 20);
  state.counters["peak_per_file"] = peak * (1 << 20) / static_cast<double>(fixture.bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fixture.bytes);
}

void BM_LoadVexoXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  CVexoXML* engine = Engine();
  size_t rows = 0;
  double peak = 0;
  for (auto _ : state) {
    StartPeak();
    engine->LoadFile(fixture.path.c_str());
    // The records belong to the engine until FreeResult, so the row count is taken before that
    // call. Freeing is timed, as the references also destroy their table inside the loop.
    const auto* table = static_cast<const rt_TB_AccPerson*>(engine->GetResult()->object);
    rows = table != nullptr ? table->vec_person.size() : 0;
    peak = PeakMiB();
    engine->FreeResult();
  }
  ReportLoad(state, fixture, rows, peak);
}
BENCHMARK(BM_LoadVexoXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

void BM_LoadTinyXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  size_t rows = 0;
  double peak = 0;
  for (auto _ : state) {
    StartPeak();
    rt_TB_AccPerson table;
    {
      // The inner scope destroys the document before the table, within the timed part. The peak
      // therefore covers the parsed tree and the records together.
      TiXmlDocument document;
      document.LoadFile(fixture.path.c_str());
      const TiXmlElement* root = document.RootElement();
      if (root != nullptr) root->QueryIntAttribute("total", &table.total);
      for (const TiXmlElement* e = root ? root->FirstChildElement("vec_person") : nullptr; e != nullptr;
           e = e->NextSiblingElement("vec_person")) {
        // The vector grows without a reserve, so while it reallocates, the old and the new block
        // both count toward the peak.
        table.vec_person.emplace_back();
        for (const TiXmlAttribute* a = e->FirstAttribute(); a != nullptr; a = a->Next())
          SetPersonField(table.vec_person.back(), a->Name(), a->Value());
      }
      peak = PeakMiB();
    }
    rows = table.vec_person.size();
  }
  ReportLoad(state, fixture, rows, peak);
}
BENCHMARK(BM_LoadTinyXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

void BM_LoadPugiXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  size_t rows = 0;
  double peak = 0;
  for (auto _ : state) {
    StartPeak();
    rt_TB_AccPerson table;
    {
      pugi::xml_document document;
      document.load_file(fixture.path.c_str());
      // A missing element gives an empty pugixml handle whose children and attributes are empty
      // too, so no null check is needed here.
      pugi::xml_node root = document.document_element();
      table.total = root.attribute("total").as_int();
      for (pugi::xml_node e = root.child("vec_person"); e; e = e.next_sibling("vec_person")) {
        table.vec_person.emplace_back();
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
          SetPersonField(table.vec_person.back(), a.name(), a.value());
      }
      peak = PeakMiB();
    }
    rows = table.vec_person.size();
  }
  ReportLoad(state, fixture, rows, peak);
}
BENCHMARK(BM_LoadPugiXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

void BM_SaveVexoXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  // Written beside the input, never over it; from the second iteration on, each save replaces the
  // previous output.
  const std::string path = fixture.Sibling("vexo.xml");
  for (auto _ : state) {
    Engine()->SaveFile(path.c_str(), MdClassOf<rt_TB_AccPerson>(), &fixture.table, kVexoXmlAttributeForm);
  }
}
BENCHMARK(BM_SaveVexoXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

// Saves the rows with TinyXML to `path`; with `safely`, through a synced
// temporary file renamed over it.
void SaveTinyXml(const Fixture& fixture, const std::string& path, bool safely) {
  // The document owns every node linked into it and deletes them on return, so building and
  // tearing down the tree are part of the time.
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "GB2312", ""));
  auto* root = new TiXmlElement("rt_TB_AccPerson");
  document.LinkEndChild(root);
  root->SetAttribute("total", fixture.table.total);
  for (const TB_AccPerson& row : fixture.table.vec_person) {
    const PersonTexts texts(row);
    auto* e = new TiXmlElement("vec_person");
    for (int f = 0; f < 9; ++f) e->SetAttribute(kPersonFields[f], texts.values[f]);
    root->LinkEndChild(e);
  }
  if (!safely) {
    document.SaveFile(path.c_str());
    return;
  }
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  // fflush has to come before fsync: fsync covers only what has reached the kernel, not bytes
  // still in the stdio buffer.
  if (file == nullptr || !document.SaveFile(file) || std::fflush(file) != 0 || fsync(fileno(file)) != 0) std::abort();
  std::fclose(file);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
}

void BM_SaveTinyXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  for (auto _ : state) SaveTinyXml(fixture, fixture.Sibling("tiny.xml"), true);
}
BENCHMARK(BM_SaveTinyXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

void BM_OldRefSaveTinyXmlNoSync(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  for (auto _ : state) SaveTinyXml(fixture, fixture.Sibling("tiny.xml"), false);
}
BENCHMARK(BM_OldRefSaveTinyXmlNoSync)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

void BM_SavePugiXml(benchmark::State& state) {
  const Fixture& fixture = TheFixture(static_cast<int>(state.range(0)));
  const std::string path = fixture.Sibling("pugi.xml");
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "GB2312";
    pugi::xml_node root = document.append_child("rt_TB_AccPerson");
    root.append_attribute("total") = fixture.table.total;
    for (const TB_AccPerson& row : fixture.table.vec_person) {
      const PersonTexts texts(row);
      pugi::xml_node e = root.append_child("vec_person");
      // Assigning copies the text into the document, so `texts` may end with each row.
      for (int f = 0; f < 9; ++f) e.append_attribute(kPersonFields[f]) = texts.values[f].c_str();
    }
    // Writes straight to the path with no temporary file or sync, which makes this comparable to
    // the TinyXML save without sync.
    document.save_file(path.c_str(), "\t");
  }
}
BENCHMARK(BM_SavePugiXml)->Arg(kSmallRows)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

// The names must match the registered ones, where Arg adds "/100000"; changing kSmallRows means
// changing these strings.
ZEL_BENCH_RATIO("BM_LoadVexoXml/100000", "BM_LoadPugiXml/100000");
ZEL_BENCH_RATIO("BM_LoadVexoXml/100000", "BM_LoadTinyXml/100000");
ZEL_BENCH_RATIO("BM_SaveVexoXml/100000", "BM_SaveTinyXml/100000");
ZEL_BENCH_RATIO("BM_SaveVexoXml/100000", "BM_OldRefSaveTinyXmlNoSync/100000");
ZEL_BENCH_RATIO("BM_SaveVexoXml/100000", "BM_SavePugiXml/100000");

}  // namespace

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }

// pugixml allocates through the same counters.
static const bool g_pugi_counted = [] {
  // Runs during static initialization, before main can create a pugixml document, so no block from
  // the default allocator ever reaches CountedFree. pugixml expects null on failure, hence
  // CountedAlloc and not operator new.
  pugi::set_memory_management_functions(&CountedAlloc, &CountedFree);
  return true;
}();
