// The packages accounting_db_def and accounting_chart: their type tables,
// the raw layout of the bill record and the field descriptors that the
// serialisers walk.

#include "md/accounting_db_def.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/api/metadata_manager.h"
#include "host/registry/metadata_manager_impl.h"
#include "md/accounting_chart.h"
#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "tools/testing/test_support.h"

namespace {

// Shorthand for the lookups below. Most callers use the result without testing it, so names must
// be spelled exactly as declared, including "adress" and "period_assgin".
const MdFieldDef* Field(const MdClassDef* type, const char* name) { return MdFindFieldDef(type, name); }

TEST(AccountingDbDef, TypesTablesAndHandlesAreInDeclarationOrder) {
  // The position in this list is the position in the package's table, so inserting a type shifts
  // everything behind it, including the fixed indexes 10 and 37 checked further down.
  const char* const names[] = {"TB_Company",        "TB_Role",          "TB_DataProfile",
                               "TB_User",           "TB_AccPerson",     "TB_AccountingAccount",
                               "TB_AccTransfer",    "TB_BillType",      "TB_BillBook",
                               "TB_Project",        "TB_BillRecord",    "TB_BRTemplate",
                               "TB_InterestGroup",  "TB_GroupType",     "TB_UserAlerts",
                               "TB_UserCalendar",   "TB_UserContact",   "TB_UserDiary",
                               "TB_UserInGroup",    "TB_UserMessage",   "TB_UserFriend",
                               "rt_TB_Company",     "rt_TB_Role",       "rt_TB_DataProfile",
                               "rt_TB_User",        "rt_TB_AccPerson",  "rt_TB_AccountingAccount",
                               "rt_TB_AccTransfer", "rt_TB_BillType",   "rt_TB_BillBook",
                               "rt_TB_Project",     "rt_TB_BRTemplate", "BRAWorkTime",
                               "BRAExcludeTime",    "BRABill",          "TB_BRAutomation",
                               "BRASaveRoot",       "DelEntity"};
  // Runs parallel to the first 21 names. The null entry belongs to TB_BRTemplate, which is stored
  // in no table of its own.
  const char* const tables[] = {
      "company",        "role",         "data_profile", "user",          "acc_person",   "accounting_account",
      "acc_transfer",   "bill_type",    "bill_book",    "project",       "bill_record",  nullptr,
      "interest_group", "group_type",   "user_alerts",  "user_calendar", "user_contact", "user_diary",
      "user_in_group",  "user_message", "user_friend"};
  const MdPackageDef& package = md_package_accounting_db_def;
  EXPECT_STREQ(package.name, "accounting_db_def");
  EXPECT_EQ(package.version, 64);
  // Stops the test on a mismatch, because the loop runs up to the package's count and would read
  // past the 38 names.
  ASSERT_EQ(package.class_count, 38);
  int with_table = 0;
  for (int32_t i = 0; i < package.class_count; ++i) {
    const MdClassDef& type = package.classes[i];
    // Adds the type's name to a failure message inside the loop.
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(type.name, names[i]);
    EXPECT_EQ(md_classes_accounting_db_def[i], &type);
    // The list of tables ends at 21 entries; later types must have none, and the index test keeps
    // the read inside the array.
    const char* table = i < 21 ? tables[i] : nullptr;
    if (table == nullptr) {
      EXPECT_EQ(type.table, nullptr);
    } else {
      EXPECT_STREQ(type.table, table);
      ++with_table;
    }
    EXPECT_TRUE(type.create && type.destroy && type.assign);
  }
  // 21 entries less the null one.
  EXPECT_EQ(with_table, 20);
  EXPECT_EQ(MdClassOf<TB_BillRecord>(), &package.classes[10]);
  EXPECT_EQ(MdClassOf<DelEntity>(), &package.classes[37]);

  EXPECT_STREQ(md_package_accounting_chart.name, "accounting_chart");
  EXPECT_EQ(md_package_accounting_chart.version, 64);
  // Entry 0 is read next, so the count has to hold first.
  ASSERT_EQ(md_package_accounting_chart.class_count, 1);
  EXPECT_STREQ(md_classes_accounting_chart[0]->name, "ChartTest");
  EXPECT_EQ(md_classes_accounting_chart[0]->table, nullptr);
}

TEST(AccountingDbDef, BillRecordsAreStoredAsTheirRawBytes) {
  // 92 is no multiple of 8, so the record is packed more tightly than its double would normally
  // ask for.
  EXPECT_EQ(sizeof(TB_BillRecord), 92u);
  EXPECT_EQ(MdClassOf<TB_BillRecord>()->size, 92);
  std::vector<TB_BillRecord> records(1000);  // every second record's money is not 8-aligned
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].id = static_cast<int32_t>(i + 1);
    records[i].money = -12.5;
    std::strcpy(records[i].comment, "lunch");
    records[i].entity_flag = FLAG_BY_AUTOMATION;
  }
  // Looks at the second record, which starts at byte 92; its money at offset 24 then lies at byte
  // 116, which is not divisible by 8.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&records[1]);
  // -12.5 is -1.5625 times 2^3, whose top bytes are 0xC0 0x29; the low byte is stored first, so
  // they come last.
  const unsigned char money[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0xc0};
  EXPECT_EQ(std::memcmp(bytes + 24, money, 8), 0);
  // Six bytes, so the terminator is compared too.
  EXPECT_EQ(std::memcmp(bytes + 40, "lunch", 6), 0);
  EXPECT_EQ(bytes[0], 2);
  // The low byte of entity_flag; 32 is FLAG_BY_AUTOMATION.
  EXPECT_EQ(bytes[72], 32);
  // The OR is 0 only if both bytes are. Left unset, they would put arbitrary values into files
  // written from raw memory.
  EXPECT_EQ(bytes[6] | bytes[7], 0);  // the two bytes after day_idx

  zel_test::TempDir dir;
  std::string path = dir / "bill_record.dat";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fwrite(records.data(), sizeof(TB_BillRecord), records.size(), file), records.size());
  // Closing flushes the buffered data; before that, stat could report a smaller size.
  std::fclose(file);
  struct stat info = {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // 1000 records of 92 bytes, with no header and nothing between them.
  EXPECT_EQ(info.st_size, 92000);
  std::string content = zel_test::ReadTextFile(path);
  TB_BillRecord last;
  // The last record starts at byte 999 * 92 = 91908. It is copied into a real record because the
  // string's storage promises no such object or alignment.
  std::memcpy(&last, content.data() + 999 * 92, sizeof(last));
  EXPECT_EQ(last.id, 1000);
  EXPECT_EQ(last.money, -12.5);
  EXPECT_STREQ(last.comment, "lunch");
}

TEST(AccountingDbDef, FieldDescriptorsMatchTheWorkedInstances) {
  const MdClassDef* bill = MdClassOf<TB_BillRecord>();
  // The fields are read by index up to 10 below, so a wrong count ends the test here.
  ASSERT_EQ(bill->field_count, 15);
  const MdFieldDef& project = bill->fields[2];
  EXPECT_STREQ(project.name, "project");
  // Declared as long yet four bytes wide, so serialisers have to go by elem_size and not by the
  // size of the host's long.
  EXPECT_EQ(project.type, MD_LONG);
  EXPECT_STREQ(project.type_name, "long");
  EXPECT_EQ(project.offset, 8);
  EXPECT_EQ(project.elem_size, 4);
  EXPECT_EQ(project.count, 1);
  // The number stored in this field is the id of a TB_Project record.
  EXPECT_STREQ(project.ref_type, "TB_Project");
  EXPECT_STREQ(project.ref_field, "id");
  // A fixed array: count is the total number of elements, and dims holds the length of each
  // dimension, here one of 32.
  const MdFieldDef& comment = bill->fields[9];
  EXPECT_STREQ(comment.name, "comment");
  EXPECT_EQ(comment.type, MD_CHAR);
  EXPECT_EQ(comment.offset, 40);
  EXPECT_EQ(comment.count, 32);
  EXPECT_EQ(comment.dim_count, 1);
  EXPECT_EQ(comment.dims[0], 32);
  // For an enumeration type_name gives the storage type, while the names come from enum_def.
  const MdFieldDef& flag = bill->fields[10];
  EXPECT_EQ(flag.type, MD_ENUM);
  EXPECT_STREQ(flag.type_name, "int");
  EXPECT_EQ(flag.offset, 72);
  EXPECT_EQ(flag.enum_def, &md_enum_EntityFlag);
  EXPECT_EQ(Field(bill, "money")->offset, 24);
  EXPECT_EQ(Field(bill, "create_by")->ref_type, nullptr);  // the rule's id for automatic bills

  const MdClassDef* del = MdClassOf<DelEntity>();
  ASSERT_EQ(del->field_count, 2);
  EXPECT_EQ(del->fields[0].offset, 0);
  // For a vector elem_size describes one element, and count is 0 because the number is known only
  // at run time.
  const MdFieldDef& ids = del->fields[1];
  EXPECT_EQ(ids.container, MD_VECTOR);
  EXPECT_EQ(ids.type, MD_INT);
  // Computed with offsetof, as the place of a vector member depends on the platform's alignment.
  EXPECT_EQ(ids.offset, static_cast<int32_t>(offsetof(DelEntity, vec_id)));
  EXPECT_EQ(ids.elem_size, 4);
  EXPECT_EQ(ids.count, 0);
  EXPECT_EQ(del->size, static_cast<int32_t>(sizeof(DelEntity)));

  EXPECT_EQ(Field(MdClassOf<TB_Company>(), "adress")->count, 128);
  EXPECT_EQ(MdClassOf<TB_Company>()->size, 376);
  EXPECT_EQ(Field(MdClassOf<TB_Project>(), "position")->flags, MD_FLAG_UNSIGNED);
  EXPECT_EQ(Field(MdClassOf<TB_User>(), "login_times")->flags, 0);
  // The same field name as in TB_BillRecord, but here a plain int without enumeration names.
  EXPECT_EQ(Field(MdClassOf<TB_AccTransfer>(), "entity_flag")->type, MD_INT);
  EXPECT_EQ(Field(MdClassOf<TB_DataProfile>(), "right_person")->enum_def, &md_enum_EntityRight);
  EXPECT_EQ(Field(MdClassOf<TB_BillType>(), "type")->enum_def, &md_enum_BillTypeKind);
  EXPECT_EQ(Field(MdClassOf<BRAWorkTime>(), "period")->enum_def, &md_enum_BraPeriod);
  EXPECT_NE(Field(MdClassOf<BRAWorkTime>(), "period_assgin"), nullptr);
}

// check is called with the address of the field's value, not of the record, and answers an int
// that is tested here against 0.
TEST(AccountingDbDef, PredicatesAreGeneratedButPassNoCompanyIdOrModifyTime) {
  TB_Company company;
  const MdClassDef* type = MdClassOf<TB_Company>();
  // Zero, both signs and the largest value all get the answer 0 from the two predicates.
  for (int32_t value : {0, 1, -1, 2147483647}) {
    EXPECT_EQ(Field(type, "id")->check(&value), 0);
    EXPECT_EQ(Field(type, "t_last_modify")->check(&value), 0);
  }
  // The answer for a new company's email is not 0 and turns to 0 once the five characters are
  // copied in.
  EXPECT_NE(Field(type, "email")->check(company.email), 0);
  std::strcpy(company.email, "a@b.c");
  EXPECT_EQ(Field(type, "email")->check(company.email), 0);
  // The answer for city changes between four and five characters, so both sides of that border are
  // tested.
  std::strcpy(company.city, "abcd");
  EXPECT_EQ(Field(type, "city")->check(company.city), 0);
  std::strcpy(company.city, "abcde");
  EXPECT_NE(Field(type, "city")->check(company.city), 0);
  int32_t negative = -1;
  EXPECT_EQ(Field(MdClassOf<TB_BRAutomation>(), "t_create")->check(&negative), 0);
  EXPECT_EQ(Field(MdClassOf<TB_User>(), "t_last_access")->check(&negative), 0);
  // Fields without a predicate have a null pointer, so callers must test check before calling it.
  EXPECT_EQ(Field(MdClassOf<TB_Project>(), "t_valid_from")->check, nullptr);
  EXPECT_EQ(Field(MdClassOf<TB_Role>(), "name")->check, nullptr);
}

TEST(AccountingDbDef, EnumerationTextsFollowTheDescriptors) {
  const MdEnumDef* flags = Field(MdClassOf<TB_BillRecord>(), "entity_flag")->enum_def;
  // 48 is 16 + 32, and the names are written from the lower bit to the higher.
  EXPECT_EQ(MdEnumValueToText(flags, 48), "FLAG_IS_DELETED | FLAG_BY_AUTOMATION");
  // With no bit set there is no name to write, so the number itself is the text.
  EXPECT_EQ(MdEnumValueToText(flags, 0), "0");
  EXPECT_EQ(MdEnumTextToValue(flags, "FLAG_IS_DELETED | FLAG_BY_AUTOMATION"), 48);
  // An unknown name reads as 0 and raises no error, so it cannot be told from a text that means 0.
  EXPECT_EQ(MdEnumTextToValue(flags, "FLAG_NOT_THERE"), 0);
  // Decimal digits are accepted in place of names, which lets numbers written for unnamed values
  // be read again.
  EXPECT_EQ(MdEnumTextToValue(flags, "12"), 12);
  // No member has the value 3, and for this enumeration it is not taken apart into flags.
  EXPECT_EQ(MdEnumValueToText(&md_enum_BillTypeKind, 3), "3");
  EXPECT_EQ(MdEnumValueToText(&md_enum_BillTypeKind, 65), "BT_TYPE_EXPENSE");
  EXPECT_EQ(MdEnumValueToText(&md_enum_EntityRight, 15), "RIGHT_VEIW | RIGHT_ADD | RIGHT_MODIFY | RIGHT_DELETE");
  EXPECT_EQ(MdEnumTextToValue(&md_enum_BraPeriod, "BRA_PERIOD_YEAR"), 5);
  EXPECT_EQ(md_enum_ZelInstruction.count, 3);  // declared, typed to no field
}

TEST(AccountingDbDef, ClientPackagesRegisterAndResolveNestedTypes) {
  // A manager of the test's own starts without the two packages, which the registrations below
  // depend on.
  CMetaDataManagerImpl manager(nullptr);
  ASSERT_TRUE(manager.RegisterPackage(&md_package_accounting_db_def));
  ASSERT_TRUE(manager.RegisterPackage(&md_package_accounting_chart));
  // Capturing begins just before the refused call, so the text compared below is that one message
  // and nothing else.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(manager.RegisterPackage(&md_package_accounting_db_def));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "CMetaDataManager::RegisterPackage - duplicate package register 'accounting_db_def'\n");
  // Finds a class by its bare name without being told which package holds it.
  CMdClass* root = MdFindClassInPackages(&manager, "BRASaveRoot");
  ASSERT_NE(root, nullptr);
  const MdFieldDef* rules = root->FindField("vec_bra_rule");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->type_package, nullptr);  // same package as the containing type
  // As type_package is null, the name is looked up in the package of the class that holds the
  // field.
  CMdClass* rule = root->GetPackage()->FindClass(rules->type_name);
  ASSERT_NE(rule, nullptr);
  // The class found must wrap the very descriptor of the compiled type, not an equal one.
  EXPECT_EQ(rule->GetDef(), MdClassOf<TB_BRAutomation>());
  EXPECT_EQ(rule->FindField("vec_history_br")->type, MD_CLASS);
  // The same search also reaches the second package, and the class leads back to the package it
  // came from.
  EXPECT_STREQ(MdFindClassInPackages(&manager, "ChartTest")->GetPackage()->GetDef()->name, "accounting_chart");
}

}  // namespace
