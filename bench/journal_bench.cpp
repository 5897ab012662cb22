// The change journal against plain stdio, pugixml and TinyXML: 100,000
// bill-record changes appended through the journal against the same lines
// written with fwrite + fflush, and the replay of that file against getline
// + Base64 decoding + an XML parser. The fair references parse each line,
// then its inner record's XML, and fill the record as the journal does:
// with pugixml (the fastest of the two) and with TinyXML; the old reference
// parses only the line, with TinyXML.

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "bench/bench_ratios.h"
#include "md_model/md_enum_text.h"
#include "md_model/xml_value_text.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "tools/testing/test_support.h"

namespace {

// Works on one prepared journal file and two scratch files in the same temporary directory.
// JournalPath() builds the prepared file on its first call, which comes before the timed loops,
// and both the fwrite reference and the replays read from it. The reference replays share
// CountDecodedLines and differ in the callable they give it; the two that fill records pass
// through FillRecord, which hands a bill's attributes to SetBillField. Each benchmark reports
// kChanges items per pass, so their rates compare directly, and the pairs registered at the end
// name which runs are set against each other.
constexpr int kChanges = 100000;

// Removed at exit with the journals made in it.
const zel_test::TempDir& Dir() {
  static const zel_test::TempDir dir;
  return dir;
}

// The journal of the 100,000 changes, written once.
const std::string& JournalPath() {
  // The lambda runs on the first call alone. The journal object is local to it and is destroyed
  // before the path reaches a caller, so no reader opens the file while this writer still holds
  // it.
  static const std::string path = [] {
    // BM_JournalReplay does no registration of its own: it relies on this call, made when it asks
    // for the path.
    zel_test::RegisterJournalPackages();
    const std::string file = Dir() / "replay.act";
    CVexoActionSegment journal(zel_test::TestRoot(), file.c_str());
    for (int i = 0; i < kChanges; ++i) {
      const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
      journal.Append(change.ins_code, change.type, change.record());
    }
    return file;
  }();
  return path;
}

// The changes are made before the loop, so the time covers appending and not the building of
// records.
void BM_JournalAppend(benchmark::State& state) {
  zel_test::RegisterJournalPackages();
  std::vector<zel_test::JournalChange> changes;
  for (int i = 0; i < kChanges; ++i) changes.push_back(zel_test::MakeJournalChange(i));
  const std::string path = Dir() / "append.act";
  for (auto _ : state) {
    // Each pass starts without the lines of the pass before; otherwise the journal would find a
    // file already there. On the first pass there may be nothing to remove, and the result is
    // ignored.
    std::remove(path.c_str());
    // Declared inside the loop, so opening and closing the journal are part of the measured time.
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    for (const zel_test::JournalChange& change : changes) journal.Append(change.ins_code, change.type, change.record());
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMillisecond);

void BM_FwriteAppend(benchmark::State& state) {
  std::vector<std::string> lines;
  std::ifstream in(JournalPath(), std::ios::binary);
  // getline takes off only the "\n", which is put back here. The stream is binary, so a "\r"
  // before it stays in the line: "abc\r\n" is read as "abc\r" and stored as "abc\r\n" again.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  const std::string path = Dir() / "fwrite.act";
  for (auto _ : state) {
    // Mode "wb" empties the file, so this loop needs no remove between passes.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) {
      std::fwrite(line.data(), 1, line.size(), file);
      // Hands each line to the system by itself. Without it stdio would gather many lines in its
      // buffer and write them together, which is less work than one write per change.
      std::fflush(file);
    }
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_FwriteAppend)->Unit(benchmark::kMillisecond);

// The callback for Replay: `context` must point to an int, here the local count of
// BM_JournalReplay, and the record itself is not looked at.
bool Count(int, const MdClassDef*, void*, void* context) {
  ++*static_cast<int*>(context);
  return true;
}

void BM_JournalReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  for (auto _ : state) {
    int count = 0;
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    journal.Replay(Count, &count);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_JournalReplay)->Unit(benchmark::kMillisecond);

// Sets the field of `bill` named by an attribute, as the engine converts it.
void SetBillField(TB_BillRecord& bill, const char* name, const char* value) {
  struct IntegerField {
    const char* name;
    // A pointer to an int32_t member lets one loop serve the whole table. day_idx is narrowed to
    // int16_t and so is handled on its own below.
    int32_t TB_BillRecord::*field;
  };
  static const IntegerField kIntegers[] = {{"id", &TB_BillRecord::id},
                                           {"project", &TB_BillRecord::project},
                                           {"person", &TB_BillRecord::person},
                                           {"accounting_account", &TB_BillRecord::accounting_account},
                                           {"bill_type", &TB_BillRecord::bill_type},
                                           {"color", &TB_BillRecord::color},
                                           {"create_by", &TB_BillRecord::create_by},
                                           {"last_modify_by", &TB_BillRecord::last_modify_by}};
  // These are stored as int32_t too, but their text is a date and time, so they need another
  // parser and a table of their own.
  static const IntegerField kTimes[] = {{"t_time", &TB_BillRecord::t_time},
                                        {"t_create", &TB_BillRecord::t_create},
                                        {"t_last_modify", &TB_BillRecord::t_last_modify}};
  for (const IntegerField& integer : kIntegers) {
    if (std::strcmp(name, integer.name) == 0) {
      bill.*integer.field = XmlParseInteger(value);
      return;
    }
  }
  for (const IntegerField& time : kTimes) {
    if (std::strcmp(name, time.name) == 0) {
      bill.*time.field = XmlParseDateTime(value);
      return;
    }
  }
  // What neither table holds is compared here name by name. A name that matches nothing leaves the
  // bill as it was, without an error.
  if (std::strcmp(name, "day_idx") == 0) {
    bill.day_idx = static_cast<int16_t>(XmlParseInteger(value));
  } else if (std::strcmp(name, "money") == 0) {
    bill.money = XmlParseDouble(value);
  } else if (std::strcmp(name, "comment") == 0) {
    // Cuts a long comment to the buffer's size less one and always terminates it. The "%s" keeps
    // percent signs in the text from being read as a format.
    std::snprintf(bill.comment, sizeof(bill.comment), "%s", value);
  } else if (std::strcmp(name, "entity_flag") == 0) {
    bill.entity_flag = MdEnumTextToValue(&md_enum_EntityFlag, value);
  }
}

// Fills a bill or a deletion notice from the inner record's root element;
// true when it was one of them.
bool FillRecord(const TiXmlElement& root, TB_BillRecord* bill, DelEntity* deleted) {
  // The bill is reset before its attributes are read because callers reuse one object for all
  // lines: an attribute missing here would otherwise keep the value of an earlier line.
  if (std::strcmp(root.Value(), "TB_BillRecord") == 0) {
    *bill = TB_BillRecord{};
    for (const TiXmlAttribute* a = root.FirstAttribute(); a != nullptr; a = a->Next()) {
      SetBillField(*bill, a->Name(), a->Value());
    }
    return true;
  }
  if (std::strcmp(root.Value(), "DelEntity") != 0) return false;
  // The ids are appended below, so those of the previous notice have to go first.
  deleted->vec_id.clear();
  const char* type = root.Attribute("et_type");
  deleted->et_type = type != nullptr ? XmlParseInteger(type) : 0;
  // The children's names are not checked, so each child element counts as an id. One without text
  // is passed over: children holding 7, nothing and 9 give {7, 9}.
  for (const TiXmlElement* id = root.FirstChildElement(); id != nullptr; id = id->NextSiblingElement()) {
    const char* text = id->GetText();
    if (text != nullptr) deleted->vec_id.push_back(XmlParseInteger(text));
  }
  return true;
}

// The same fill from a pugixml element.
bool FillRecord(const pugi::xml_node& root, TB_BillRecord* bill, DelEntity* deleted) {
  if (std::strcmp(root.name(), "TB_BillRecord") == 0) {
    *bill = TB_BillRecord{};
    for (const pugi::xml_attribute& a : root.attributes()) SetBillField(*bill, a.name(), a.value());
    return true;
  }
  if (std::strcmp(root.name(), "DelEntity") != 0) return false;
  deleted->vec_id.clear();
  const pugi::xml_attribute type = root.attribute("et_type");
  deleted->et_type = type ? XmlParseInteger(type.value()) : 0;
  for (const pugi::xml_node& id : root.children()) {
    // children() also yields nodes that are not elements, such as text, which the TinyXML loop
    // never sees.
    if (id.type() != pugi::node_element) continue;
    const char* text = id.child_value();
    // child_value() answers an empty string, not null, when there is no text, so the test differs
    // from the TinyXML one.
    if (*text != '\0') deleted->vec_id.push_back(XmlParseInteger(text));
  }
  return true;
}

// A reference that skipped lines would look faster than it is, so a single missing record, 99,999
// instead of 100,000, ends the whole program.
void AbortUnlessAllFilled(int count) {
  if (count != kChanges) {
    std::fprintf(stderr, "the reference filled %d of %d records\n", count, kChanges);
    std::abort();
  }
}

// Reads the journal at `path` line by line as a plain reader would, decodes
// each line's Base64 and hands the bytes to `count_line`; the sum of its
// answers.
template <typename CountLine>
int CountDecodedLines(const std::string& path, CountLine count_line) {
  int count = 0;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> decoded;
  for (std::string line; std::getline(in, line);) {
    // The stream is binary, so the "\r" of a "\r\n" ending is still there and must not reach the
    // decoder. The empty test comes first because back() needs a character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CBase64().Base64Decode(line.data(), line.size(), decoded);
    // The callable gets the buffer itself, not a copy, and may change it: one reference parses in
    // place, the others append a terminator.
    count += count_line(decoded);
  }
  return count;
}

void BM_GetlinePugixmlFillReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  TB_BillRecord bill{};
  DelEntity deleted;
  for (auto _ : state) {
    AbortUnlessAllFilled(CountDecodedLines(path, [&](std::vector<uint8_t>& decoded) -> int {
      pugi::xml_document document;
      // Parses inside `decoded` and leaves the document pointing into it, so the buffer must
      // outlive the document; it does, as the document ends with this call.
      if (!document.load_buffer_inplace(decoded.data(), decoded.size())) return 0;
      const pugi::xml_attribute operand = document.document_element().attribute("operand");
      if (!operand) return 0;
      pugi::xml_document inner;
      // The attribute's value is already unescaped, so it is XML text again and can be parsed as a
      // document. load_string works on its own copy.
      if (!inner.load_string(operand.value())) return 0;
      return FillRecord(inner.document_element(), &bill, &deleted);
    }));
    benchmark::DoNotOptimize(bill);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_GetlinePugixmlFillReplay)->Unit(benchmark::kMillisecond);

void BM_GetlineTinyXmlFillReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  TB_BillRecord bill{};
  DelEntity deleted;
  for (auto _ : state) {
    AbortUnlessAllFilled(CountDecodedLines(path, [&](std::vector<uint8_t>& decoded) -> int {
      // TinyXML's Parse takes no length and reads up to a zero byte, so one is added.
      decoded.push_back(0);
      TiXmlDocument document;
      document.Parse(reinterpret_cast<const char*>(decoded.data()));
      const TiXmlElement* action = document.RootElement();
      const char* operand = action != nullptr ? action->Attribute("operand") : nullptr;
      if (operand == nullptr) return 0;
      TiXmlDocument inner;
      inner.Parse(operand);
      // The root is tested before it is dereferenced; the bool becomes 1 or 0 in the sum.
      return inner.RootElement() != nullptr && FillRecord(*inner.RootElement(), &bill, &deleted);
    }));
    benchmark::DoNotOptimize(bill);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_GetlineTinyXmlFillReplay)->Unit(benchmark::kMillisecond);

// A line counts as soon as it has a root element. The operand attribute is not read, so the inner
// XML stays unparsed and no record is filled.
void BM_OldRefGetlineTinyXmlReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  for (auto _ : state) {
    const int count = CountDecodedLines(path, [](std::vector<uint8_t>& decoded) -> int {
      decoded.push_back(0);
      TiXmlDocument document;
      document.Parse(reinterpret_cast<const char*>(decoded.data()));
      return document.RootElement() != nullptr;
    });
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_OldRefGetlineTinyXmlReplay)->Unit(benchmark::kMillisecond);

// These strings repeat the function names that BENCHMARK registers, so renaming a benchmark means
// changing its pairs as well.
ZEL_BENCH_RATIO("BM_JournalAppend", "BM_FwriteAppend");
ZEL_BENCH_RATIO("BM_JournalReplay", "BM_GetlinePugixmlFillReplay");
ZEL_BENCH_RATIO("BM_JournalReplay", "BM_GetlineTinyXmlFillReplay");
ZEL_BENCH_RATIO("BM_JournalReplay", "BM_OldRefGetlineTinyXmlReplay");

}  // namespace

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
