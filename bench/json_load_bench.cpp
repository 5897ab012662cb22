// The JSON codec against RapidJSON and nlohmann-json: reading a 10 MB
// VEC_BillRecord document (bill records and their display rows) into its
// record. The references parse into their trees and then fill the same
// record through the same descriptors and value helpers as the codec, so
// the difference is the JSON work; their tree-only parse is shown beside.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "base/time/time_parse.h"
#include "bench/bench_ratios.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/testing/test_root.h"
#include "md/accounting_dto.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/md_json_codec.h"

namespace {

// Builds a list of bills in memory, has the codec write it as JSON once, and times how fast that
// text is read back. Document() supplies the same text to every benchmark here. For the
// references, FillRecord and FillField call each other down the tree, while the overloads of Of,
// ForEachMember and ForEachElement hide which library the tree came from and StoreScalar writes
// each value by its field's type. Manager, codec and text are made on first use, which falls
// before the timed loops, and SetCounters closes each run.
constexpr int kBills = 16900;  // about 10 MB of text

// The package is registered together with the first use, so code that reaches the manager through
// this function finds the bill classes already known.
CMetaDataManager* Manager() {
  static CMetaDataManager* manager = [] {
    CMetaDataManager* made = zel_test::TestRoot()->GetMetaDataManager();
    made->RegisterPackage(&md_package_accounting_dto);
    return made;
  }();
  return manager;
}

// One codec both writes the document and reads it back. It is never deleted, so no destructor of
// it runs at exit.
CMdJsonCodec& Codec() {
  static CMdJsonCodec* codec = new CMdJsonCodec(Manager());
  return *codec;
}

CMdClass* ListClass() { return MdFindClassInPackages(Manager(), "VEC_BillRecord"); }

// Each value follows from k, so every call gives the same list. For k = 41: id 42, "person 1",
// "account 5", project "7" in quotes, money 51.25 and t_time 1300002460.
VEC_BillRecord MakeList() {
  VEC_BillRecord list;
  list.filter.t_from = 1300000000;
  list.filter.vec_project = {1, 2, 3};
  for (int k = 0; k < kBills; ++k) {
    BillRecord row;
    row.id = k + 1;
    std::snprintf(row.person, sizeof(row.person), "person %d", k % 40);
    std::snprintf(row.accounting_account, sizeof(row.accounting_account), "account %d", k % 9);
    // JSON requires the quotes here and the tab in the next text to be escaped, so the readers
    // have to unescape and cannot merely copy.
    std::snprintf(row.project, sizeof(row.project), "project \"%d\"", k % 17);
    std::snprintf(row.bill_type, sizeof(row.bill_type), "type\t%d", k % 50);
    row.money = k * 1.25;
    // The largest k, 16899 (0x4203), gives 0x00FFC203, so the sum never carries into the upper
    // bytes and each row has its own colour.
    row.color = 0x00FF8000 + k;
    row.t_time = 1300000000 + k * 60;
    std::snprintf(row.comment, sizeof(row.comment), "bill %d of the list", k);
    std::strcpy(row.creator, "admin");
    row.t_create = row.t_time;
    row.t_last_modify = row.t_time + 5;
    list.vec_bill_record.push_back(row);
    DisBillRecord shown;
    shown.id = k + 1;
    shown.cor_user = 0x00FFFFFF;
    list.vec_dis_br.push_back(shown);
  }
  return list;
}

// The bill list as the codec writes it (ASCII only: nlohmann-json checks UTF-8).
const std::string& Document() {
  static const std::string text = [] {
    const VEC_BillRecord list = MakeList();
    std::string json = "{\r\n";
    // WriteFields gives the members only; the braces around them are added here to make a whole
    // JSON document.
    Codec().WriteFields(&json, 1, ListClass(), &list);
    return json + "\r\n}\r\n";
  }();
  return text;
}

// One scalar of a reference tree.
struct Scalar {
  // kOther stays for null, arrays and objects. The value members then keep their defaults, so such
  // a node is stored as zero, false or empty text.
  enum Kind { kOther, kString, kInt, kDouble, kBool } kind = kOther;
  // Only a view into the tree's own string, so a Scalar must not outlive the document it came
  // from.
  std::string_view text;
  int64_t int_value = 0;
  double double_value = 0;
  bool flag = false;
};

Scalar Of(const rapidjson::Value& node) {
  Scalar s;
  if (node.IsString()) {
    s.kind = Scalar::kString;
    s.text = std::string_view(node.GetString(), node.GetStringLength());
  } else if (node.IsInt64()) {
    // Integers are tested before numbers in general, because IsNumber() is true for them too:
    // 1300000000 becomes kInt, 51.25 goes on to kDouble.
    s.kind = Scalar::kInt;
    s.int_value = node.GetInt64();
  } else if (node.IsNumber()) {
    s.kind = Scalar::kDouble;
    s.double_value = node.GetDouble();
  } else if (node.IsBool()) {
    s.kind = Scalar::kBool;
    s.flag = node.GetBool();
  }
  return s;
}

Scalar Of(const nlohmann::json& node) {
  Scalar s;
  if (node.is_string()) {
    s.kind = Scalar::kString;
    s.text = node.get_ref<const std::string&>();
  } else if (node.is_number_integer()) {
    // is_number_integer() is also true for unsigned values, the form in which nlohmann-json keeps
    // integers without a minus sign.
    s.kind = Scalar::kInt;
    s.int_value = node.get<int64_t>();
  } else if (node.is_number()) {
    s.kind = Scalar::kDouble;
    s.double_value = node.get<double>();
  } else if (node.is_boolean()) {
    s.kind = Scalar::kBool;
    s.flag = node.get<bool>();
  }
  return s;
}

template <class F>
void ForEachMember(const rapidjson::Value& node, F f) {
  for (const auto& member : node.GetObject()) f(member.name.GetString(), member.value);
}
// nlohmann::json keeps members sorted by name, so they arrive in another order than in the text.
// The filling does not mind, as it looks each field up by name.
template <class F>
void ForEachMember(const nlohmann::json& node, F f) {
  for (const auto& [name, value] : node.items()) f(name.c_str(), value);
}
// A value that is not an array is passed on once, as if it were an array of one: 5 is handled like
// [5].
template <class F>
void ForEachElement(const rapidjson::Value& node, F f) {
  if (node.IsArray()) {
    for (const auto& element : node.GetArray()) f(element);
  } else {
    f(node);
  }
}
template <class F>
void ForEachElement(const nlohmann::json& node, F f) {
  if (node.is_array()) {
    for (const auto& element : node) f(element);
  } else {
    f(node);
  }
}

// A scalar that is no number gives 0. Every 32-bit integer fits a double exactly, so the detour
// loses nothing for the integer fields.
double NumberOf(const Scalar& s) { return s.kind == Scalar::kInt ? static_cast<double>(s.int_value) : s.double_value; }

// Stores a scalar into an element as the codec does.
void StoreScalar(const MdFieldDef& field, char* element, const Scalar& s) {
  switch (field.type) {
    // Only a JSON true sets the flag; a number in a bool field is stored as 0.
    case MD_BOOL: MdStore<uint8_t>(element, s.flag ? 1 : 0); break;
    case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(NumberOf(s))); break;
    case MD_INT:
    case MD_LONG:
    case MD_ENUM: MdStore<int32_t>(element, static_cast<int32_t>(NumberOf(s))); break;
    case MD_FLOAT: MdStore<float>(element, static_cast<float>(NumberOf(s))); break;
    case MD_DOUBLE: MdStore<double>(element, NumberOf(s)); break;
    // The view need not end in a zero byte, which c_str() supplies, hence the temporary string.
    case MD_TIME: MdStore<int32_t>(element, base::ParseDateTime(std::string(s.text).c_str())); break;
    // Assigns to a string that already exists, so the element must have been constructed before
    // this call.
    case MD_STRING: static_cast<std::string*>(static_cast<void*>(element))->assign(s.text); break;
    default: break;
  }
}

// Declared ahead because FillField and FillRecord call each other for nested classes.
template <class Node>
void FillRecord(CMdClass* type, char* record, const Node& object);

template <class Node>
void FillField(CMdClass* owner, const MdFieldDef& field, char* record, const Node& value) {
  char* address = record + field.offset;
  if (field.type == MD_CLASS) {
    CMdClass* nested = Manager()->FindNestedClass(owner, field, nullptr);
    int index = 0;
    ForEachElement(value, [&](const Node& element) {
      if (MdIsVector(field)) {
        // The element is appended first and then filled in place. Its address is taken only after
        // the append, since growing a vector may move its elements.
        field.vec_append(address);
        FillRecord(nested, static_cast<char*>(field.vec_at(address, field.vec_size(address) - 1)), element);
      } else if (index < field.count) {
        FillRecord(nested, address + index++ * field.elem_size, element);
      }
    });
    return;
  }
  // A fixed character array is one value, not a row of elements, so it must be caught before the
  // loop below.
  if (MdIsText(field) && !MdIsVector(field)) {
    const Scalar s = Of(value);
    // One place is kept for the terminator: with a count of 8, a text of ten bytes keeps seven and
    // address[7] becomes zero.
    const size_t kept = std::min(s.text.size(), static_cast<size_t>(field.count - 1));
    std::memcpy(address, s.text.data(), kept);
    address[kept] = '\0';
    return;
  }
  int index = 0;
  // Plain fields take this path too: their lone value is passed once and goes to index 0.
  ForEachElement(value, [&](const Node& element) {
    if (MdIsVector(field)) {
      field.vec_append(address);
      StoreScalar(field, static_cast<char*>(field.vec_at(address, field.vec_size(address) - 1)), Of(element));
    } else if (index < field.count) {
      StoreScalar(field, address + index++ * field.elem_size, Of(element));
    }
  });
}

template <class Node>
void FillRecord(CMdClass* type, char* record, const Node& object) {
  ForEachMember(object, [&](const char* name, const Node& value) {
    // A name without a field is skipped with everything under it, and a field the text does not
    // name keeps its constructed value.
    if (const MdFieldDef* field = type->FindField(name)) FillField(type, *field, record, value);
  });
}

void SetCounters(benchmark::State& state, size_t bills) {
  // A reader that lost bills would have done less work, so its run is marked as failed and not
  // shown as a fast one.
  if (bills != static_cast<size_t>(kBills)) state.SkipWithError("the bills did not all read");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
  state.counters["MB"] = static_cast<double>(Document().size()) / (1 << 20);
}

void BM_JsonCodec(benchmark::State& state) {
  const std::string& text = Document();
  size_t bills = 0;
  for (auto _ : state) {
    // Gives the class to read into but no text; the text follows through Parse.
    Codec().LoadBuffer(nullptr, 0, "VEC_BillRecord");
    Codec().Parse(text.data(), static_cast<int>(text.size()));
    const auto* list = static_cast<const VEC_BillRecord*>(Codec().GetResult().object);
    // The count is taken before FreeResult, which ends the use of the list. A null result counts
    // as 0 bills and fails the check in SetCounters.
    bills = list != nullptr ? list->vec_bill_record.size() : 0;
    Codec().FreeResult();
  }
  SetCounters(state, bills);
}

void BM_RapidJsonIntoRecord(benchmark::State& state) {
  const std::string& text = Document();
  size_t bills = 0;
  for (auto _ : state) {
    // Tree and record are both local to the pass, so building and destroying them is timed.
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    VEC_BillRecord list;
    // After a parse error the list stays empty, which SetCounters reports. The cast makes Node the
    // plain Value type, which the helper overloads are written for, and not Document.
    if (!document.HasParseError())
      FillRecord(ListClass(), reinterpret_cast<char*>(&list), static_cast<const rapidjson::Value&>(document));
    bills = list.vec_bill_record.size();
  }
  SetCounters(state, bills);
}

void BM_RapidJsonTreeOnly(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.HasParseError());
  }
  // No record is filled here, so the expected number is passed and the check has nothing to
  // compare.
  SetCounters(state, kBills);
}

void BM_NlohmannJsonIntoRecord(benchmark::State& state) {
  const std::string& text = Document();
  size_t bills = 0;
  for (auto _ : state) {
    // With no callback and exceptions turned off, bad text gives a discarded value, which is
    // tested before the fill.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    VEC_BillRecord list;
    if (!document.is_discarded()) FillRecord(ListClass(), reinterpret_cast<char*>(&list), document);
    bills = list.vec_bill_record.size();
  }
  SetCounters(state, bills);
}

void BM_NlohmannJsonTreeOnly(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(document.is_discarded());
  }
  SetCounters(state, kBills);
}

BENCHMARK(BM_JsonCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonIntoRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonTreeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannJsonIntoRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannJsonTreeOnly)->Unit(benchmark::kMillisecond);

// Only the runs that fill the record are paired, as the codec's time includes filling too; the
// tree-only runs get no ratio.
ZEL_BENCH_RATIO("BM_JsonCodec", "BM_NlohmannJsonIntoRecord");
ZEL_BENCH_RATIO("BM_JsonCodec", "BM_RapidJsonIntoRecord");

}  // namespace

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
