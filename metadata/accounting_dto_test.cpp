// The display records of accounting_dto: the type table, the members that
// live in memory only, the rule initialiser, the program log and the XML
// form of every record type.

#include "md/accounting_dto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"

namespace {

// Names both packages together because accounting_dto fields refer to types of accounting_db_def,
// for example the TB_BRTemplate elements of vec_br_template. Three tests call this before they
// touch the XML engine, in whatever order they run, so repeated registration has to be harmless.
void RegisterDto() { zel_test::EnsureRegistered({&md_package_accounting_db_def, &md_package_accounting_dto}); }

// The expected list is positional: inserting, removing or moving a type shifts the index of those
// behind it, so the names, the count of 75 and the two fixed indexes further down have to change
// together.
TEST(AccountingDto, PackageListsItsTypesInTableOrder) {
  const char* const names[] = {"CompanyInfo",
                               "FinaceInfo",
                               "RegisterInfo",
                               "ZELLoginInfo",
                               "PersonalInfo",
                               "LoginOut",
                               "UserInfo",
                               "AccountingAccount",
                               "AccPerson",
                               "BillRecord",
                               "BillType",
                               "UserUpdate",
                               "CompanyUpdate",
                               "RoleInfo",
                               "DataProfile",
                               "BillBook",
                               "ProjectInfo",
                               "DisBillRecord",
                               "BRRequestFilter",
                               "QuickSummaryFilter",
                               "DaySummaryBase",
                               "MonthSummaryBase",
                               "QuarterSummaryBase",
                               "HalfYearSummaryBase",
                               "YearSummaryBase",
                               "FindInfo",
                               "ActiveInfo",
                               "NetSnapShotInfo",
                               "SSUpdate",
                               "SimpleReport",
                               "ComplexReport",
                               "SnapShotInfo",
                               "ExportInfo",
                               "ImportInfo",
                               "BRAutomation",
                               "LogContext",
                               "VEC_RoleInfo",
                               "VEC_DataProfile",
                               "VEC_UserInfo",
                               "VEC_AccPerson",
                               "VEC_AccType",
                               "VEC_AccountingAccount",
                               "VEC_BillBook",
                               "VEC_BillType",
                               "VEC_ProjectInfo",
                               "VEC_BillRecord",
                               "VEC_BRTemplate",
                               "VEC_BRAutomation",
                               "View_MgrBillRecord",
                               "View_MgrAccountingAccount",
                               "View_MgrAccPerson",
                               "View_MgrBillType",
                               "View_MgrProject",
                               "VEC_DaySummaryBase",
                               "VEC_MonthSummaryBase",
                               "VEC_QuarterSummaryBase",
                               "VEC_HalfYearSummaryBase",
                               "VEC_YearSummaryBase",
                               "View_QuickSummary",
                               "BRAPoint",
                               "VEC_BRAPoint",
                               "View_PopBRAutomation",
                               "FindETType",
                               "FindCondition",
                               "View_ComplexFind",
                               "View_OneKeySync",
                               "ComboBillType",
                               "FmtRsSingleAcc",
                               "FmtRsSinglePerson",
                               "FmtRsSingleBillType",
                               "FmtRsSingleProject",
                               "FmtRsFunctionNav",
                               "AccTransInfo",
                               "PrgStartClose",
                               "ProgramLogs"};
  const MdPackageDef& package = md_package_accounting_dto;
  EXPECT_STREQ(package.name, "accounting_dto");
  EXPECT_EQ(package.version, 65);
  // Stops the test on a wrong count, since the loop would otherwise index past the end of a
  // shorter table.
  ASSERT_EQ(package.class_count, 75);
  for (int32_t i = 0; i < 75; ++i) {
    EXPECT_STREQ(package.classes[i].name, names[i]) << i;
    EXPECT_EQ(package.classes[i].table, nullptr);
    // Compares addresses, not contents: the pointer table must refer to the package's own
    // descriptors and not to equal copies of them.
    EXPECT_EQ(md_classes_accounting_dto[i], &package.classes[i]);
  }
  // MdClassOf must yield the very table entry too, so descriptors can be compared by pointer. The
  // indexes count from zero: BRAutomation is the 35th name in the list and ProgramLogs the last of
  // the 75.
  EXPECT_EQ(MdClassOf<BRAutomation>(), &package.classes[34]);
  EXPECT_EQ(MdClassOf<ProgramLogs>(), &package.classes[74]);

  // The fields that the descriptors describe, and how.
  EXPECT_EQ(MdClassOf<BRRequestFilter>()->field_count, 9);
  EXPECT_STREQ(MdClassOf<BRRequestFilter>()->fields[0].name, "t_from");
  EXPECT_EQ(MdClassOf<View_QuickSummary>()->field_count, 3);
  // Tests the whole flags value for equality, so an additional flag on this field fails here as
  // well.
  EXPECT_EQ(MdFindFieldDef(MdClassOf<BillType>(), "position")->flags, MD_FLAG_UNSIGNED);
  // The element type belongs to another package, which the descriptor must name. Its element size
  // is checked against sizeof, so a change to the layout of TB_BRTemplate that does not reach the
  // descriptor shows up here.
  const MdFieldDef* templates = MdFindFieldDef(MdClassOf<VEC_BRTemplate>(), "vec_br_template");
  EXPECT_STREQ(templates->type_package, "accounting_db_def");
  EXPECT_EQ(templates->elem_size, static_cast<int32_t>(sizeof(TB_BRTemplate)));
  const MdFieldDef* count = MdFindFieldDef(MdClassOf<DaySummaryBase>(), "count");
  // One dimension of two elements: `count` on the descriptor is the number of elements, dim_count
  // the number of dimensions, and the field itself merely happens to be called "count" too.
  EXPECT_EQ(count->count, 2);
  EXPECT_EQ(count->dim_count, 1);
  const MdFieldDef* range = MdFindFieldDef(MdClassOf<QuickSummaryFilter>(), "bt_range");
  EXPECT_EQ(range->enum_def, &md_enum_QsfRange);
  EXPECT_EQ(MdEnumValueToText(range->enum_def, 1), "QSF_RANGE_SELF_CHILD");
  EXPECT_EQ(MdEnumTextToValue(range->enum_def, "QSF_RANGE_SELF"), 2);
  // A value without an enumerator is turned into its decimal digits instead of an empty text, so 3
  // gives "3".
  EXPECT_EQ(MdEnumValueToText(range->enum_def, 3), "3");
}

// Fills a record, assigns it to a second one through the descriptor, destroys the first and then
// works with the copy alone. The copy is finally saved and loaded in both XML forms to show which
// members reach the text and which stay behind.
TEST(AccountingDto, SelectionFunctionsAreCopiedButNeverSaved) {
  RegisterDto();
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  const MdClassDef* type = MdClassOf<VEC_BillRecord>();
  auto* list = static_cast<VEC_BillRecord*>(type->create());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->filter.vec_order_fn.empty());
  EXPECT_FALSE(list->filter.select_fn);
  // The two orderings are made to disagree on the rows used later: the first puts the smaller
  // t_time ahead, the second the larger id. A copy that swapped or repeated them would be noticed.
  list->filter.vec_order_fn.push_back(
      [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; });
  list->filter.vec_order_fn.push_back([](const TB_BillRecord& a, const TB_BillRecord& b) { return a.id > b.id; });
  int selections = 0;
  // Captures the counter by reference, so a copied function still counts in this local variable,
  // which has to outlive every call.
  list->filter.select_fn = [&selections](const BRRequestFilter&, const std::vector<TB_BillRecord>& rows,
                                         std::vector<TB_BillRecord>* out) {
    ++selections;
    *out = rows;
  };
  list->filter.max_cnt = 30;
  list->filter.b_back_range = true;
  list->filter.vec_project = {3, 9};
  list->vec_bill_record.resize(2);
  std::strcpy(list->vec_bill_record[1].comment, "午饭");

  auto* copy = static_cast<VEC_BillRecord*>(type->create());
  type->assign(copy, list);
  // Destroyed before the copy is looked at, so that a copy which merely shared the source's
  // vectors or functions could not pass unnoticed as an independent one.
  type->destroy(list);
  // Guards the indexing of both functions below.
  ASSERT_EQ(copy->filter.vec_order_fn.size(), 2u);
  TB_BillRecord early;
  TB_BillRecord late;
  early.t_time = 1;
  late.t_time = 2;
  EXPECT_TRUE(copy->filter.vec_order_fn[0](early, late));
  // The rows are given different times and no ids of their own. Equal ids are not greater than
  // each other, so the second ordering answers false where the first answers true.
  EXPECT_FALSE(copy->filter.vec_order_fn[1](early, late));
  ASSERT_TRUE(copy->filter.select_fn);
  std::vector<TB_BillRecord> selected;
  copy->filter.select_fn(copy->filter, {early, late}, &selected);
  // Exactly one call has been counted: copying the record must carry the function over without
  // running it.
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(selected.size(), 2u);

  for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
    const std::string text = zel_test::SaveText(engine.get(), type, copy, form);
    // Searching for the tail of the name also catches the full "vec_order_fn". The max_cnt check
    // after these two makes sure that the text really holds the filter, as both absences would be
    // trivially true of an empty text.
    EXPECT_EQ(text.find("order_fn"), std::string::npos) << text;
    EXPECT_EQ(text.find("select_fn"), std::string::npos) << text;
    EXPECT_NE(text.find("max_cnt"), std::string::npos) << text;
    // The loaded record is reached through a const pointer and, unlike the two obtained from
    // type->create(), is not destroyed by this test.
    const auto* read = static_cast<const VEC_BillRecord*>(zel_test::LoadText(engine.get(), text));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_TRUE(read->filter.vec_order_fn.empty());
    EXPECT_FALSE(read->filter.select_fn);
    EXPECT_EQ(read->filter.max_cnt, 30);
    EXPECT_EQ(read->filter.vec_project, copy->filter.vec_project);
    // The text sits in the second row on purpose: it is found at index 1 only if the untouched
    // first row was written as well and kept its place.
    EXPECT_STREQ(read->vec_bill_record[1].comment, "午饭");
  }
  type->destroy(copy);
}

// Dirties numbers, character fields and vectors, then compares them after Init() with the defaults
// of a newly constructed rule.
TEST(AccountingDto, RuleInitialiserRestoresTheDefault) {
  BRAutomation rule;
  rule.id = 4;
  std::strcpy(rule.name, "房租");
  std::strcpy(rule.modifier, "管理员");
  rule.money = -1500.0;
  rule.t_last_execute = 1300000000;
  rule.vec_time_work.resize(2);
  rule.vec_time_exclude.resize(1);
  rule.Init();
  const BRAutomation fresh;
  EXPECT_EQ(rule.id, 0);
  EXPECT_EQ(rule.money, 0.0);
  EXPECT_EQ(rule.t_last_execute, 0);
  // Compares the complete field with memcmp, not just the string: resetting only the first byte
  // would make the name empty for strcmp but leave the rest of the old text behind the terminator.
  EXPECT_EQ(std::memcmp(rule.name, fresh.name, sizeof(rule.name)), 0);
  EXPECT_EQ(std::memcmp(rule.modifier, fresh.modifier, sizeof(rule.modifier)), 0);
  EXPECT_TRUE(rule.vec_time_work.empty());
  EXPECT_TRUE(rule.vec_time_exclude.empty());
}

// Saves 51 runs to a file and reads them back, with the last run deliberately unlike the others so
// that special values are covered along with the ordinary ones.
TEST(AccountingDto, ProgramLogOfFiftyOneRunsRoundTrips) {
  RegisterDto();
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  zel_test::TempDir dir;
  ProgramLogs log;
  for (int i = 0; i < 51; ++i) {
    PrgStartClose run;
    // The last run carries the four letters "null" as an ordinary string, which must come back as
    // that text and not as an empty or absent value.
    run.finace = i == 50 ? "null" : "家庭账本";
    // Runs start an hour apart: run 0 at 1300000000 and run 50 at 1300000000 + 50 * 3600 =
    // 1300180000.
    run.t_start = 1300000000 + i * 3600;
    // Every run closes 600 seconds after its start except run 50, whose zero must survive the trip
    // unchanged.
    run.t_close = i == 50 ? 0 : run.t_start + 600;
    run.user_br_cnt = i;
    // True for runs 0 to 9 and false for the other 41, so both values of the flag are written.
    run.b_notified = i < 10;
    log.vec_prg_sc.push_back(run);
  }
  const std::string path = dir / "program_log.xml";
  ASSERT_TRUE(engine->SaveFile(path.c_str(), MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm));
  ASSERT_TRUE(engine->LoadFile(path.c_str()));
  // Points at the object held by the engine's result instead of copying it, so the engine has to
  // stay alive during the comparisons.
  const auto* read = static_cast<const ProgramLogs*>(engine->GetResult()->object);
  ASSERT_NE(read, nullptr);
  // The size must match before the loop indexes both vectors in step.
  ASSERT_EQ(read->vec_prg_sc.size(), 51u);
  for (size_t i = 0; i < 51; ++i) {
    EXPECT_EQ(read->vec_prg_sc[i].finace, log.vec_prg_sc[i].finace);
    EXPECT_EQ(read->vec_prg_sc[i].t_start, log.vec_prg_sc[i].t_start);
    EXPECT_EQ(read->vec_prg_sc[i].t_close, log.vec_prg_sc[i].t_close);
    EXPECT_EQ(read->vec_prg_sc[i].user_br_cnt, log.vec_prg_sc[i].user_br_cnt);
    EXPECT_EQ(read->vec_prg_sc[i].b_notified, log.vec_prg_sc[i].b_notified);
  }
}

TEST(AccountingDto, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  // The helper receives only the package to walk, so the types its fields borrow from
  // accounting_db_def must be registered beforehand.
  RegisterDto();
  zel_test::ExpectEveryTypeRoundTrips(md_package_accounting_dto);
}

}  // namespace
