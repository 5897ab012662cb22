// The configuration and update records of accounting_cfg: the type table,
// nested types of other packages, the update script's XML form (also as a
// second program linking the package reads and writes it) and the XML form
// of every record type.

#include "md/accounting_cfg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/api/metadata_manager.h"
#include "md_model/md_walk.h"
#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"

namespace {

// Registers accounting_cfg together with the packages whose types its records nest. The tests that
// look types up by name or use an engine call this first; the test of created records works on the
// static descriptors alone and does without.
void RegisterCfg() {
  zel_test::EnsureRegistered(
      {&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg, &md_package_gui_src});
}

// One script with a single instruction, filled so that the saved text shows flag sets, a plain
// enumeration, a character vector and a path that is not ASCII. The update test compares against
// these literals, so a change here needs one there.
Vec_UpdateIns SampleScript() {
  Vec_UpdateIns script;
  script.work_dir = "/opt/zel";
  script.parent_module = "/opt/zel/zel_client";
  script.zel_res_xml = "/opt/zel/static/zel_sync_resource.xml";
  script.parent_process_id = 4321;
  // Three flags whose combined value is 7, as the test expects after loading.
  script.act_to_parent = ACT_WAIT_PARENT_EXIT | ACT_TERMINATE_PARENT_IF_NEED | ACT_RESTART_PARENT;
  script.wait_parent_seconds = 5;
  script.restart_argument = "this is test argument from kerno module";
  script.backup_dir = "/opt/zel/./update_backup";
  UpdateIns ins;
  ins.cmd = CMD_SAVE_FILE;
  ins.zel_res.local_path = "./pic/新图标.png";
  ins.zel_res.url = "http://update.example/pic.png";
  ins.zel_res.t_update = 1300000000;
  // The 32 digits and their terminator must fit the fixed array.
  std::strcpy(ins.zel_res.md5, "8b1a9953c4611296a827abf8c47804d7");
  ins.zel_res.type = RES_JUST_REWRITE | RES_PATH_RELATIVE;
  const std::string base64 = "SGVsbG8=";
  // The characters are stored as they stand, without decoding and without a terminator, because
  // the field is a vector of char.
  ins.vec_base64.assign(base64.begin(), base64.end());
  script.vec_update_ins.push_back(ins);
  return script;
}

TEST(AccountingCfg, PackageListsItsTypesAndNestsTypesOfOtherPackages) {
  const char* const names[] = {"DefEntity",      "AppPosition",     "EncFile",        "FmtString",     "ZelInitRoot",
                               "VerUpdate",      "ZelVersion",      "FinaceFile",     "RemberedUser",  "ZelSystemCfg",
                               "ZelFinaceCfg",   "BRMaxCnt",        "ListCtrlUI",     "ZelUserCfg",    "ZelNetCfg",
                               "ZelResource",    "Vec_ZelResource", "UpdateIns",      "Vec_UpdateIns", "ZelUrlCall",
                               "Vec_ZelUrlCall", "ZelActSegment",   "ZelLocalActions"};
  const MdPackageDef& package = md_package_accounting_cfg;
  EXPECT_STREQ(package.name, "accounting_cfg");
  EXPECT_EQ(package.version, 64);
  // Must stop the test on a mismatch, since the loop below reads 23 entries of both arrays.
  ASSERT_EQ(package.class_count, 23);
  for (int32_t i = 0; i < 23; ++i) {
    EXPECT_STREQ(package.classes[i].name, names[i]);
    EXPECT_EQ(package.classes[i].table, nullptr);
    // Compares addresses: the handle array has to point at the table's own elements, not at equal
    // copies.
    EXPECT_EQ(md_classes_accounting_cfg[i], &package.classes[i]);
  }

  // Position 0 is taken by index to fix the declaration order; the other fields are looked up by
  // name.
  const MdFieldDef& company = MdClassOf<DefEntity>()->fields[0];
  EXPECT_STREQ(company.name, "def_company");
  EXPECT_EQ(company.type, MD_CLASS);
  EXPECT_STREQ(company.type_package, "accounting_db_def");
  EXPECT_STREQ(company.type_name, "TB_Company");
  EXPECT_EQ(company.offset, 0);
  // The size of a whole nested TB_Company, since the record is embedded and not pointed to.
  EXPECT_EQ(company.elem_size, 376);
  EXPECT_STREQ(MdFindFieldDef(MdClassOf<DefEntity>(), "vec_demo_br")->type_package, "accounting_dto");
  EXPECT_STREQ(MdFindFieldDef(MdClassOf<ListCtrlUI>(), "list_ctr")->type_package, "gui_src");
  // A field that borrows no type from another package leaves type_package null, so readers must
  // test it before using it as a name.
  EXPECT_EQ(MdFindFieldDef(MdClassOf<ZelResource>(), "type")->type_package, nullptr);
  EXPECT_EQ(MdFindFieldDef(MdClassOf<Vec_UpdateIns>(), "parent_process_id")->flags, MD_FLAG_UNSIGNED);
  const MdFieldDef* bytes = MdFindFieldDef(MdClassOf<UpdateIns>(), "vec_base64");
  // Container and element type are described separately, so a vector of char is MD_VECTOR with
  // MD_CHAR.
  EXPECT_EQ(bytes->container, MD_VECTOR);
  EXPECT_EQ(bytes->type, MD_CHAR);

  RegisterCfg();
  CMdPackage* cfg = zel_test::Manager()->FindPackage("accounting_cfg");
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->FindClass("TB_Company"), nullptr);  // found only through type_package
  // Resolving a nested type takes two steps, the package by type_package and then the class by
  // type_name; the containing package alone does not know it.
  EXPECT_NE(zel_test::Manager()->FindPackage(company.type_package)->FindClass(company.type_name), nullptr);
}

TEST(AccountingCfg, CreatedScriptsHoldTheDefaultValue) {
  // create hands over an untyped pointer, so the cast has to name the class whose descriptor was
  // asked. The caller owns the record and gives it back through destroy of the same descriptor.
  auto* script = static_cast<Vec_UpdateIns*>(MdClassOf<Vec_UpdateIns>()->create());
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->act_to_parent, 0);
  EXPECT_TRUE(script->restart_argument.empty());
  EXPECT_TRUE(script->vec_update_ins.empty());
  MdClassOf<Vec_UpdateIns>()->destroy(script);
  auto* ins = static_cast<UpdateIns*>(MdClassOf<UpdateIns>()->create());
  ASSERT_NE(ins, nullptr);
  // The default command is this member, while the resource type starts as 0 with no flag set.
  EXPECT_EQ(ins->cmd, CMD_SAVE_FILE);
  EXPECT_EQ(ins->zel_res.type, 0);
  EXPECT_TRUE(ins->zel_res.local_path.empty());
  EXPECT_EQ(ins->zel_res.md5[0], '\0');
  // vec_size takes the address of the vector member, not of the record around it.
  EXPECT_EQ(MdFindFieldDef(MdClassOf<UpdateIns>(), "vec_base64")->vec_size(&ins->vec_base64), 0);
  MdClassOf<UpdateIns>()->destroy(ins);
}

TEST(AccountingCfg, UpdateScriptSavesItsEnumerationsAsNamesAndAnotherProgramResavesIt) {
  RegisterCfg();
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  const Vec_UpdateIns script = SampleScript();
  const std::string text = zel_test::SaveText(engine.get(), MdClassOf<Vec_UpdateIns>(), &script, kVexoXmlAttributeForm);
  // Checks the text itself, because a round trip would also succeed if the flags were saved as a
  // number.
  EXPECT_NE(text.find("act_to_parent = \"ACT_WAIT_PARENT_EXIT | ACT_TERMINATE_PARENT_IF_NEED | ACT_RESTART_PARENT\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("cmd = \"CMD_SAVE_FILE\""), std::string::npos) << text;
  EXPECT_NE(text.find("type = \"RES_JUST_REWRITE | RES_PATH_RELATIVE\""), std::string::npos) << text;
  EXPECT_NE(text.find("SGVsbG8="), std::string::npos) << text;

  const auto* read = static_cast<const Vec_UpdateIns*>(zel_test::LoadText(engine.get(), text));
  ASSERT_NE(read, nullptr);
  // The three names joined by " | " must read back as the combined value.
  EXPECT_EQ(read->act_to_parent, 7);
  EXPECT_EQ(read->wait_parent_seconds, 5);
  EXPECT_EQ(read->parent_process_id, 4321);
  ASSERT_EQ(read->vec_update_ins.size(), 1u);
  EXPECT_EQ(read->vec_update_ins[0].zel_res.type, 5);
  // The vector has no terminator, so a string is built from its range for the comparison.
  EXPECT_EQ(std::string(read->vec_update_ins[0].vec_base64.begin(), read->vec_update_ins[0].vec_base64.end()),
            "SGVsbG8=");
  EXPECT_EQ(read->vec_update_ins[0].zel_res.local_path, "./pic/新图标.png");

  zel_test::TempDir dir;
  const std::string first = dir / "update_ins.xml";
  const std::string second = dir / "update_ins_again.xml";
  // Saves the same script to a file, because the second program is given paths and not memory.
  ASSERT_TRUE(engine->SaveFile(first.c_str(), MdClassOf<Vec_UpdateIns>(), &script, kVexoXmlAttributeForm));
  std::string output;
  // The program reads the first path and writes the second. Whatever it printed is shown if its
  // exit code is not 0.
  EXPECT_EQ(zel_test::RunProgram({CFG_RESAVE_PROBE, first, second}, dir.path(), &output), 0) << output;
  const std::string written = zel_test::ReadTextFile(first);
  // Without this, two empty files would count as equal below.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(zel_test::ReadTextFile(second), written);
}

TEST(AccountingCfg, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  RegisterCfg();
  // Goes through the package's own type table, so a record type added there needs no new test
  // here. Registration comes first because nested types are found by name.
  zel_test::ExpectEveryTypeRoundTrips(md_package_accounting_cfg);
}

}  // namespace
