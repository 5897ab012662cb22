#pragma once
// For the tests of the record packages: the process's test root with every
// package of this folder registered, an XML engine on it, saving and loading
// through the engine, and records filled with random values of every kind
// their fields hold.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>

#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "md_model/md_walk.h"

namespace zel_test {

struct ReleaseEngine {
  void operator()(CVexoXML* engine) const { engine->Release(); }
};
using EnginePtr = std::unique_ptr<CVexoXML, ReleaseEngine>;

inline CMetaDataManager* Manager() { return TestRoot()->GetMetaDataManager(); }

// Registers each package that is not registered yet.
inline void EnsureRegistered(std::initializer_list<const MdPackageDef*> packages) {
  for (const MdPackageDef* package : packages) {
    if (Manager()->FindPackage(package->name) == nullptr) Manager()->RegisterPackage(package);
  }
}

// An engine on the test root whose error log writes to a folder of this process.
inline EnginePtr NewEngine() {
  UseOwnLogFolder(TestRoot());
  CVexoXML* engine = nullptr;
  __vexo_xml_create(TestRoot(), &engine);
  return EnginePtr(engine);
}

// The document of `record`, or empty.
inline std::string SaveText(CVexoXML* engine, const MdClassDef* type, const void* record, int form) {
  int length = 0;
  char* text = engine->SaveToBuffer(type, record, form, &length);
  if (text == nullptr) return std::string();
  std::string copy(text, static_cast<size_t>(length));
  engine->FreeBuffer(text);
  return copy;
}

// The record the engine holds after loading `text`, or null.
inline void* LoadText(CVexoXML* engine, std::string text) {
  if (!engine->LoadBuffer(text.data(), static_cast<int>(text.size()))) return nullptr;
  return engine->GetResult()->object;
}

// Fills records with random values of every kind their fields hold.
class RandomRecords {
 public:
  explicit RandomRecords(uint32_t seed) : random_(seed) {}

  void Fill(CMdClass* type, void* record, int depth) {
    int count = 0;
    const MdFieldDef* fields = type->GetFields(&count);
    for (int i = 0; i < count; ++i) FillField(fields[i], type, record, depth);
  }

 private:
  void FillField(const MdFieldDef& field, CMdClass* type, void* record, int depth) {
    void* storage = static_cast<char*>(record) + field.offset;
    if (MdIsText(field)) {
      const std::string text = Text(MdIsVector(field) ? 12 : field.count - 1);
      if (MdIsVector(field)) {
        ASSERT_TRUE(field.vec_resize(storage, static_cast<uint32_t>(text.size())));
        if (!text.empty()) std::memcpy(field.vec_at(storage, 0), text.data(), text.size());
      } else {
        std::memcpy(storage, text.c_str(), text.size() + 1);
      }
      return;
    }
    if (MdIsVector(field)) {
      ASSERT_TRUE(field.vec_resize(storage, depth > 2 ? 0 : Below(4)));
    }
    const int32_t n = MdElementCount(field, record);
    for (int32_t e = 0; e < n; ++e) FillElement(field, type, MdElementAt(field, record, e), depth);
  }

  void FillElement(const MdFieldDef& field, CMdClass* type, void* element, int depth) {
    switch (field.type) {
      case MD_CHAR: MdStore<int8_t>(element, static_cast<int8_t>(random_())); break;
      case MD_BOOL: MdStore<uint8_t>(element, static_cast<uint8_t>(Below(2))); break;
      case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(random_())); break;
      case MD_INT:
      case MD_LONG: MdStore<int32_t>(element, static_cast<int32_t>(random_())); break;
      case MD_FLOAT: MdStore<float>(element, static_cast<float>(Number())); break;
      case MD_DOUBLE: MdStore<double>(element, Number()); break;
      case MD_TIME: MdStore<int32_t>(element, Below(8) == 0 ? -static_cast<int32_t>(Below(1000)) : Time()); break;
      case MD_STRING: *static_cast<std::string*>(element) = Text(40); break;
      case MD_ENUM: MdStore<int32_t>(element, EnumValue(field.enum_def)); break;
      case MD_CLASS: {
        CMdClass* nested = Manager()->FindNestedClass(type, field, nullptr);
        ASSERT_NE(nested, nullptr) << field.type_name;
        Fill(nested, element, depth + 1);
        break;
      }
      default: break;
    }
  }

  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }

  double Number() {
    const double whole = static_cast<double>(static_cast<int32_t>(random_()));
    return Below(3) == 0 ? whole : whole / (1 << Below(24));
  }

  // A time of the first eight hours of 1970 reads back as 0 under UTC+8.
  int32_t Time() { return static_cast<int32_t>(28800 + random_() % (0x7FFFFFFFu - 28800u)); }

  int32_t EnumValue(const MdEnumDef* def) {
    if (def == nullptr || Below(5) == 0) return static_cast<int32_t>(random_());
    if (def->bit_flags == 0) return def->by_value[Below(static_cast<uint32_t>(def->count))].value;
    int32_t value = 0;
    for (int32_t k = 0; k < def->count; ++k) {
      if (Below(2) == 0) value |= def->by_value[k].value;
    }
    return value;
  }

  // Whole characters only, at most `room` bytes: letters, blanks and line
  // breaks, the characters that need escapes, control bytes and GBK text.
  std::string Text(int room) {
    static const char* const kPieces[] = {"a",    "Z9",   " ",  "\t",   "\r\n", "<",    ">", "&", "\"", "'",   "&amp;",
                                          "\x01", "\x7f", "记", "账本", "xml",  "type", "=", "?", "/",  "]]>", "\\"};
    std::string text;
    const uint32_t pieces = Below(12);
    for (uint32_t k = 0; k < pieces; ++k) {
      const std::string piece = kPieces[Below(sizeof(kPieces) / sizeof(kPieces[0]))];
      if (text.size() + piece.size() > static_cast<size_t>(room)) break;
      text += piece;
    }
    return text;
  }

  std::mt19937 random_;
};

// For every record type of `package` (registered), with random contents
// from four seeds: write, read and write again give the same text in both
// XML forms.
inline void ExpectEveryTypeRoundTrips(const MdPackageDef& package) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  CMdPackage* registered = Manager()->FindPackage(package.name);
  ASSERT_NE(registered, nullptr) << package.name;
  for (int32_t i = 0; i < package.class_count; ++i) {
    const MdClassDef* def = &package.classes[i];
    CMdClass* type = registered->FindClass(def->name);
    ASSERT_NE(type, nullptr) << def->name;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
        SCOPED_TRACE(std::string(def->name) + " seed " + std::to_string(seed) + " form " + std::to_string(form));
        void* record = def->create();
        RandomRecords(seed * 977 + static_cast<uint32_t>(i)).Fill(type, record, 0);
        const std::string first = SaveText(engine.get(), def, record, form);
        def->destroy(record);
        ASSERT_FALSE(first.empty());
        const void* read = LoadText(engine.get(), first);
        ASSERT_NE(read, nullptr) << first;
        EXPECT_EQ(engine->GetResult()->class_def, def);
        EXPECT_EQ(SaveText(engine.get(), def, read, form), first);
      }
    }
  }
}

}  // namespace zel_test
