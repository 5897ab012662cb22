// The data-link records of accounting_dl: the type table, the packed layout
// around nested display records, and the XML form of every type (the
// package is registered here only for the test: the client never does).

#include "md/accounting_dl.h"

#include <gtest/gtest.h>

#include <string>

#include "host/registry/metadata_manager_impl.h"
#include "md/accounting_cfg.h"
#include "md/accounting_chart.h"
#include "md/accounting_gui.h"
#include "md/render_data_def.h"
#include "md_model/md_walk.h"
#include "metadata/testing/package_xml.h"

namespace {

TEST(AccountingDl, PackageListsItsTypesAndIsNotAmongTheClientsPackages) {
  const char* const names[] = {"TopPerson",   "MonthMoney",      "DL_BillBook",   "Vec_DL_BillBook", "DL_Acc",
                               "Vec_DL_Acc",  "DL_Person",       "Vec_DL_Person", "DL_Project",      "Vec_DL_Project",
                               "DL_BillType", "Vec_DL_BillType", "DLItem",        "DLButton"};
  EXPECT_STREQ(md_package_accounting_dl.name, "accounting_dl");
  EXPECT_EQ(md_package_accounting_dl.version, 64);
  ASSERT_EQ(md_package_accounting_dl.class_count, 14);
  for (int i = 0; i < 14; ++i) EXPECT_STREQ(md_classes_accounting_dl[i]->name, names[i]);

  // The packages the client registers, in its order, as far as they exist here.
  CMetaDataManagerImpl manager(nullptr);
  for (const MdPackageDef* package :
       {&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg,
        &md_package_accounting_chart, &md_package_accounting_gui, &md_package_gui_src, &md_package_render_data_def}) {
    ASSERT_TRUE(manager.RegisterPackage(package)) << package->name;
  }
  EXPECT_EQ(manager.FindPackage("accounting_dl"), nullptr);
  EXPECT_EQ(MdFindClassInPackages(&manager, "Vec_DL_Acc"), nullptr);
  int count = 0;
  CMdPackage* const* packages = manager.GetPackages(&count);
  EXPECT_EQ(count, 7);
  // Type names are unique across the packages: each resolves to its own type.
  for (int p = 0; p < count; ++p) {
    const MdPackageDef* def = packages[p]->GetDef();
    for (int32_t i = 0; i < def->class_count; ++i) {
      CMdClass* found = MdFindClassInPackages(&manager, def->classes[i].name);
      ASSERT_NE(found, nullptr) << def->classes[i].name;
      EXPECT_EQ(found->GetDef(), &def->classes[i]) << def->classes[i].name;
    }
  }
}

TEST(AccountingDl, RecordsArePackedOnFourBytesAroundNestedBills) {
  EXPECT_EQ(MdFindFieldDef(MdClassOf<DL_BillType>(), "money")->offset, 68);
  EXPECT_EQ(MdFindFieldDef(MdClassOf<TopPerson>(), "money")->offset, 32);
  EXPECT_EQ(MdClassOf<TopPerson>()->size, 40);
  const MdFieldDef* bills = MdFindFieldDef(MdClassOf<DL_Person>(), "top_income_br");
  EXPECT_EQ(bills->type, MD_CLASS);
  EXPECT_STREQ(bills->type_package, "accounting_dto");
  EXPECT_EQ(bills->count, 3);
  EXPECT_EQ(bills->elem_size, static_cast<int32_t>(sizeof(BillRecord)));
  EXPECT_EQ(bills->offset % 4, 0);
  EXPECT_EQ(MdFindFieldDef(MdClassOf<DL_BillType>(), "month_money")->count, 12);
}

TEST(AccountingDl, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  zel_test::EnsureRegistered({&md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_dl});
  zel_test::ExpectEveryTypeRoundTrips(md_package_accounting_dl);
}

}  // namespace
