// The bookkeeping records as XML: the stored form of a bill type, and every
// record type of accounting_db_def written, read and written again.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <bit>
#include <cstring>
#include <limits>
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
#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kFixtures = std::string(ZEL_SOURCE_DIR) + "/metadata/testdata/";

// The engine goes back through its own Release; a plain delete by unique_ptr would bypass that.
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
  // The test root is shared by the tests of this process, so an earlier test may have registered
  // the package already. The lookup keeps a second NewEngine from registering it again.
  if (manager->FindPackage("accounting_db_def") == nullptr) manager->RegisterPackage(&md_package_accounting_db_def);
  CVexoXML* engine = nullptr;
  __vexo_xml_create(zel_test::TestRoot(), &engine);
  return EnginePtr(engine);
}

// Copies the engine's buffer by the length it reports and gives the buffer back through
// FreeBuffer, so the caller holds an ordinary string. A failed save gives an empty string.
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
  // LoadBuffer gets the writable characters of `text`; the copy keeps the text as it was passed in
  // for the walk check below.
  const std::string copy = text;
  if (!engine->LoadBuffer(text.data(), static_cast<int>(text.size()))) return nullptr;
  zel_test::ExpectBothWalksAgree(copy);
  // The object stays in the engine's result and the tests do not free it; each one finishes with a
  // record before it loads the next. It is also null when the text parses but its root names no
  // known type.
  return engine->GetResult()->object;
}

// The record behind both fixture files. A changed value here needs the same change in
// bill_type_attribute.xml and bill_type_element.xml, since the save is compared with them byte for
// byte.
TB_BillType StoredBillType() {
  TB_BillType r;
  r.id = 12;
  r.parent_id = 3;
  r.position = 2;
  r.type = 64;
  std::strcpy(r.name, "工资收入");
  std::strcpy(r.image, "icons/salary.png");
  r.color = 0x00FF8000;
  // Holds angle brackets, an ampersand and both kinds of quote, so the fixtures cover escaping in
  // attribute values and in element text.
  std::strcpy(r.comment, "月薪 <税后> & \"奖金\"'s");
  // Saved as names, not as a number: 5 becomes "FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE", which
  // the test below looks for.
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
    // Save gives an empty string on failure, so an empty fixture would compare equal to a failed
    // save. This rules that out first.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Save(engine.get(), MdClassOf<TB_BillType>(), &record, f.form), expected);
    // The file path of the engine is checked against the same fixture, so SaveFile and
    // SaveToBuffer have to agree on every byte.
    const std::string path = dir / f.fixture;
    ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<TB_BillType>(), &record, f.form));
    EXPECT_EQ(zel_test::ReadTextFile(path), expected);

    const auto* read = static_cast<const TB_BillType*>(Load(engine.get(), expected));
    ASSERT_NE(read, nullptr);
    // Compares the whole storage and not just the values: the bytes after the terminator of each
    // text must match too.
    EXPECT_EQ(std::memcmp(read, &record, sizeof(record)), 0);

    // Another XML library reads the stored file as well.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((kFixtures + f.fixture).c_str()), tinyxml2::XML_SUCCESS) << document.ErrorStr();
    const tinyxml2::XMLElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name(), "TB_BillType");
    // The same field sits in a different place in each form: an attribute of the root in one, a
    // child element with text in the other.
    const char* flags = f.form == kVexoXmlAttributeForm ? root->Attribute("entity_flag")
                                                        : root->FirstChildElement("entity_flag")->GetText();
    EXPECT_STREQ(flags, "FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE");
  }
}

TEST(XmlRecords, ValueEdgesOfTheBookkeepingRecords) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  TB_BillType zero;
  // A new record has no flag set, so there is no name to write and the value appears as the digit
  // 0. Form 1 writes it as an attribute with blanks around the equals sign.
  EXPECT_NE(Save(engine.get(), MdClassOf<TB_BillType>(), &zero, 1).find(" entity_flag = \"0\" "), std::string::npos);

  const std::string seventy(70, 'm');
  const auto* read = static_cast<const TB_BillType*>(Load(engine.get(), "<TB_BillType comment=\"" + seventy + "\" />"));
  ASSERT_NE(read, nullptr);
  // Of the 70 characters, the first 63 are kept and the text stays terminated. A text that is too
  // long is cut and does not make the load fail.
  EXPECT_EQ(std::string(read->comment), seventy.substr(0, 63));

  // Names joined by a bar are combined bit by bit, so the first text gives 17, the same as the
  // plain number in the second. An unknown name adds nothing: the record still loads, with 0.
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

  // The items mix both forms: the first and third give their id as an attribute, the second as a
  // child element. They must land in the vector in document order, with ids 1, 2 and 3.
  const auto* roles = static_cast<const rt_TB_Role*>(
      Load(engine.get(),
           "<rt_TB_Role total=\"3\"><vec_role id=\"1\"/><vec_role><id>2</id></vec_role><vec_role id=\"3\"/>"
           "</rt_TB_Role>"));
  ASSERT_NE(roles, nullptr);
  ASSERT_EQ(roles->vec_role.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(roles->vec_role[static_cast<size_t>(k)].id, k + 1);
}

// The money fields of an account keep every finite value exactly through a
// save and a load, in both forms. Before, 1.7976931348623157e254 came back
// as ...e308 and -1.0e253 as another value.
uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }  // a packed field, by value

TEST(XmlRecords, AccountMoneyLoadsBackAsTheSameBits) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  const double kMax = std::numeric_limits<double>::max();
  // Takes in both ends of the double range, exponents around 253 and 254 with both signs, a
  // fraction with no exact binary form, and negative zero.
  const double values[] = {kMax,
                           -kMax,
                           1.7976931348623157e254,
                           -1.7976931348623157e254,
                           1e254,
                           -1e254,
                           1e253,
                           -1e253,
                           0.01,
                           -0.0,
                           std::numeric_limits<double>::denorm_min()};
  for (int form : {0, 1}) {
    for (double value : values) {
      TB_AccountingAccount account;
      account.initial_money = value;
      // The negated value sends each number through with the other sign in the same pass.
      account.balance = -value;
      account.transfer_out = value;
      const std::string text = Save(engine.get(), MdClassOf<TB_AccountingAccount>(), &account, form);
      const auto* read = static_cast<const TB_AccountingAccount*>(Load(engine.get(), text));
      ASSERT_NE(read, nullptr) << text;
      // Compared as bits because -0.0 == 0.0 is true for doubles, so a lost sign would go
      // unnoticed.
      EXPECT_EQ(Bits(read->initial_money), Bits(value)) << value << " in form " << form;
      EXPECT_EQ(Bits(read->balance), Bits(-value)) << value << " in form " << form;
      EXPECT_EQ(Bits(read->transfer_out), Bits(value)) << value << " in form " << form;
    }
  }
}

TEST(XmlRecords, UnknownRootLogsAndMakesNoRecord) {
  EnginePtr engine = NewEngine();
  ASSERT_NE(engine, nullptr);
  std::string text = "<TB_Nothing id=\"1\" />";
  // The capture starts just before the load and ends right after it, so `logged` holds what this
  // one call printed.
  testing::internal::CaptureStdout();
  const bool parsed = engine->LoadBuffer(text.data(), static_cast<int>(text.size()));
  const std::string logged = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(parsed);  // the text parsed; there is just no record of it
  EXPECT_EQ(engine->GetResult()->object, nullptr);
  EXPECT_EQ(engine->GetResult()->class_def, nullptr);
  // The root's name is still reported although no type matched, so a caller can tell which element
  // was not recognised.
  EXPECT_STREQ(engine->GetResult()->root_name, "TB_Nothing");
  EXPECT_NE(logged.find("can't find root element TB_Nothing"), std::string::npos) << logged;
}

TEST(XmlRecords, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  // The round-trip helper looks the package up and fails when it is absent; it does not register
  // it. With four seeds and two forms, each record type then makes eight round trips.
  zel_test::EnsureRegistered({&md_package_accounting_db_def});
  zel_test::ExpectEveryTypeRoundTrips(md_package_accounting_db_def);
}

}  // namespace
