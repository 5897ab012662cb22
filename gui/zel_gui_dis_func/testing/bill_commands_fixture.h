#pragma once
// Test-only: a fresh set whose logged-in user has five bills (amounts -1 to
// -5, a day apart) in the open book, publishing into a dispatched pool, and
// a page whose bill list (type 1) shows them through the pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/testing/cells_list_page.h"
#include "ui/testing/ui_test_driver.h"

namespace dis_func_test {

using Strings = std::vector<std::string>;

// Records the caption and buttons of every box.
class CBoxDriver : public ui::CUiTestDriver {
 public:
  int MessageBox(ui::CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override {
    captions.push_back(caption);
    styles.push_back(flags);
    return CUiTestDriver::MessageBox(owner, text, caption, flags);
  }
  Strings captions;
  std::vector<uint32_t> styles;
};

// The list's rows as the pages fill them (each knows its bill's id),
// counted in g_row_refills.
inline void FillCountedBillRows(GuiDataListener* listener, const MdClassDef* type, void* data) {
  ++g_row_refills;
  FillBillRecordList(listener, type, data);
}

class BillCommandsTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    std::vector<TB_BillRecord> bills;
    for (int i = 0; i < 5; ++i) bills.push_back(gui_data_test::TableBill(-(i + 1.0), 1300000000 + i * 86400));
    OpenBookWith(bills);
    page_ = std::make_unique<dis_func_test::CPoolListPage>(&pool());
    page_->Show(page_->DefaultLayout(1, list_disp_info_bill_record, act_col_click_bill_record));
    pool().Subscribe(page_->Owner(), &FillCountedBillRows, MdClassOf<VEC_BillRecord>(), page_->Key(), 1, 0);
    rows_ = static_cast<VEC_BillRecord*>(pool().GetData(MdClassOf<VEC_BillRecord>(), page_->Key()));
    driver_.SetTarget(&page_->page);
  }
  void TearDown() override {
    page_.reset();
    DispatcherTest::TearDown();
  }
  CDataListCtrl& list() { return page_->list(); }
  int32_t IdOfRow(int row) { return rows_->vec_bill_record[static_cast<size_t>(row)].id; }
  std::vector<int32_t> StoredIds() {
    std::vector<int32_t> ids;
    for (const BillRecord& bill : rows_->vec_bill_record) ids.push_back(bill.id);
    return ids;
  }
  CBoxDriver driver_;
  std::unique_ptr<dis_func_test::CPoolListPage> page_;
  VEC_BillRecord* rows_ = nullptr;
};

}  // namespace dis_func_test
