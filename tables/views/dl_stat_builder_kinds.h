#pragma once
// The statistics builders, one per kind of entity: each keeps a copy of the
// statistics record it was made from and builds the lines of that record.

#include "tables/views/dl_builder_cfg_kinds.h"
#include "tables/views/dl_stat_builder.h"

// A bill book ("dl_bill_book.xml").
class CDLBillBookStatBuilder : public CDLStatBuilder {
 public:
  explicit CDLBillBookStatBuilder(const DL_BillBook& record) : CDLStatBuilder(record.name), record_(record) {}
  bool Build() override;
  int32_t GetKind() const override { return DL_BILL_BOOK; }

 private:
  DL_BillBook record_;
};

// An account ("dl_acc.xml").
class CDLAccStatBuilder : public CDLStatBuilder {
 public:
  explicit CDLAccStatBuilder(const DL_Acc& record) : CDLStatBuilder(record.name), record_(record) {}
  bool Build() override;
  int32_t GetKind() const override { return DL_ACC; }

 private:
  DL_Acc record_;
};

// A person ("dl_person.xml").
class CDLUserStatBuilder : public CDLStatBuilder {
 public:
  explicit CDLUserStatBuilder(const DL_Person& record) : CDLStatBuilder(record.name), record_(record) {}
  bool Build() override;
  int32_t GetKind() const override { return DL_PERSON; }

 private:
  DL_Person record_;
};

// A project ("dl_project.xml").
class CDLProjectStatBuilder : public CDLStatBuilder {
 public:
  explicit CDLProjectStatBuilder(const DL_Project& record) : CDLStatBuilder(record.name), record_(record) {}
  bool Build() override;
  int32_t GetKind() const override { return DL_PROJECT; }

 private:
  DL_Project record_;
};

// A category ("dl_bill_type.xml").
class CDLBillTypeStatBuilder : public CDLStatBuilder {
 public:
  explicit CDLBillTypeStatBuilder(const DL_BillType& record) : CDLStatBuilder(record.name), record_(record) {}
  bool Build() override;
  int32_t GetKind() const override { return DL_BILL_TYPE; }

 private:
  DL_BillType record_;
};
