// The bookkeeping records as XML: the stored form of a bill type, and every
// record type of accounting_db_def written, read and written again.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "host/testing/xml_walk_check.h"
#include "md/accounting_db_def.h"
#include "md_model/md_walk.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kFixtures = std::string(ZEL_SOURCE_DIR) + "/metadata/testdata/";

struct Release {
  void operator()(CVexoXML* engine) const { engine->Release(); }
};
using EnginePtr = std::unique_ptr<CVexoXML, Release>;

CMetaDataManager* Manager() { return zel_test::TestRoot()->GetMetaDataManager(); }

// An engine whose error log writes to a folder of this process (the tests
// read its lines on standard output).
EnginePtr NewEngine() {
  zel_test::UseOwnLogFolder(zel_test::TestRoot());
  CMetaDataManager* manager = Manager();
  if (manager->FindPackage("accounting_db_def") == nullptr) manager->RegisterPackage(&md_package_accounting_db_def);
  CVexoXML* engine = nullptr;
  __vexo_xml_create(zel_test::TestRoot(), &engine);
  return EnginePtr(engine);
}

std::string Save(CVexoXML* engine, const MdClassDef* type, const void* record, int form) {
  int length = 0;
  char* text = engine->SaveToBuffer(type, record, form, &length);
  if (text == nullptr) return std::string();
  std::string copy(text, static_cast<size_t>(length));
  engine->FreeBuffer(text);
  return copy;
}

// The record the engine holds after loading `text`, or null. Checks on the
// way that both walks of the XML grammar agree on a text that loads.
void* Load(CVexoXML* engine, std::string text) {
  const std::string copy = text;
  if (!engine->LoadBuffer(text.data(), static_cast<int>(text.size()))) return nullptr;
  zel_test::ExpectBothWalksAgree(copy);
  return engine->GetResult()->object;
}

TB_BillType StoredBillType() {
  TB_BillType r;
  r.id = 12;
  r.parent_id = 3;
  r.position = 2;
  r.type = 64;
  std::strcpy(r.name, "工资收入");
  std::strcpy(r.image, "icons/salary.png");
  r.color = 0x00FF8000;
  std::strcpy(r.comment, "月薪 <税后> & \"奖金\"'s");
  r.entity_flag = 5;
  r.t_create = 1300000000;
  r.create_by = 1;
  r.t_last_modify = 1300086400;
  r.last_modify_by = 2;
  return r;
}

TEST(XmlRecords, BillTypeSavesAsTheStoredFileInBothForms) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  const TB_BillType record = StoredBillType();
  const struct {
    int form;
    const char* fixture;
  } forms[] = {{kVexoXmlAttributeForm, "bill_type_attribute.xml"}, {kVexoXmlElementForm, "bill_type_element.xml"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.fixture);
    const std::string expected = zel_test::ReadTextFile(kFixtures + f.fixture);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Save(engine.get(), MdClassOf<TB_BillType>(), &record, f.form), expected);
    const std::string path = dir / f.fixture;
    ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<TB_BillType>(), &record, f.form));
    EXPECT_EQ(zel_test::ReadTextFile(path), expected);

    const auto* read = static_cast<const TB_BillType*>(Load(engine.get(), expected));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read, &record, sizeof(record)), 0);

    // Another XML library reads the stored file as well.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((kFixtures + f.fixture).c_str()), tinyxml2::XML_SUCCESS) << document.ErrorStr();
    const tinyxml2::XMLElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), "TB_BillType");
    const char* flags = f.form == kVexoXmlAttributeForm ? root->Attribute("entity_flag")
                                                        : root->FirstChildElement("entity_flag")->GetText();
    EXPECT_STREQ(flags, "FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE");
  }
}

TEST(XmlRecords, ValueEdgesOfTheBookkeepingRecords) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  TB_BillType zero;
  EXPECT_NE(Save(engine.get(), MdClassOf<TB_BillType>(), &zero, 1).find(" entity_flag = \"0\" "), std::string::npos);

  const std::string seventy(70, 'm');
  const auto* read = static_cast<const TB_BillType*>(Load(engine.get(), "<TB_BillType comment=\"" + seventy + "\" />"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(read->comment), seventy.substr(0, 63));

  const struct {
    const char* text;
    int32_t value;
  } flags[] = {{"FLAG_DEFAULT_ENTITY | FLAG_IS_DELETED", 17}, {"17", 17}, {"FLAG_NO_SUCH_NAME", 0}};
  for (const auto& f : flags) {
    read = static_cast<const TB_BillType*>(
        Load(engine.get(), std::string("<TB_BillType><entity_flag>") + f.text + "</entity_flag></TB_BillType>"));
    ASSERT_NE(read, nullptr) << f.text;
    EXPECT_EQ(read->entity_flag, f.value) << f.text;
  }

  const auto* roles = static_cast<const rt_TB_Role*>(
      Load(engine.get(),
           "<rt_TB_Role total=\"3\"><vec_role id=\"1\"/><vec_role><id>2</id></vec_role><vec_role id=\"3\"/>"
           "</rt_TB_Role>"));
  ASSERT_NE(roles, nullptr);
  ASSERT_EQ(roles->vec_role.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(roles->vec_role[static_cast<size_t>(k)].id, k + 1);
}

TEST(XmlRecords, UnknownRootLogsAndMakesNoRecord) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  std::string text = "<TB_Nothing id=\"1\" />";
  testing::internal::CaptureStdout();
  const bool parsed = engine->LoadBuffer(text.data(), static_cast<int>(text.size()));
  const std::string logged = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(parsed);  // the text parsed; there is just no record of it
  EXPECT_EQ(engine->GetResult()->object, nullptr);
  EXPECT_EQ(engine->GetResult()->class_def, nullptr);
  EXPECT_STREQ(engine->GetResult()->root_name, "TB_Nothing");
  EXPECT_NE(logged.find("can't find root element TB_Nothing"), std::string::npos) << logged;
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

TEST(XmlRecords, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  for (int32_t i = 0; i < md_package_accounting_db_def.class_count; ++i) {
    const MdClassDef* def = &md_package_accounting_db_def.classes[i];
    CMdClass* type = Manager()->FindPackage("accounting_db_def")->FindClass(def->name);
    ASSERT_NE(type, nullptr) << def->name;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
        SCOPED_TRACE(std::string(def->name) + " seed " + std::to_string(seed) + " form " + std::to_string(form));
        void* record = def->create();
        RandomRecords(seed * 977 + static_cast<uint32_t>(i)).Fill(type, record, 0);
        const std::string first = Save(engine.get(), def, record, form);
        def->destroy(record);
        ASSERT_FALSE(first.empty());
        const void* read = Load(engine.get(), first);
        ASSERT_NE(read, nullptr) << first;
        EXPECT_EQ(engine->GetResult()->class_def, def);
        EXPECT_EQ(Save(engine.get(), def, read, form), first);
      }
    }
  }
}

}  // namespace
