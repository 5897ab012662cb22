#pragma once
// The categories of a finance set (kept in bill_type.xml): an income tree and an
// expense tree, each kept in tree order (parent, then hand-made position;
// see tree_order.h). Ids and names are unique over both trees. The file's
// mixed list `vec_bill_type` is read for older files, its records moved to
// their tree, and always written empty. Deleted by name.
//
// A change runs in this order: check (kTableNameTaken, kTableNotFound,
// kTableForbidden leave everything as it was), change callback, change memory,
// save; a failed save answers kTableFileError and puts the trees back as they
// were before the change (its journal line stays). Lookup pointers stay valid
// until the next Open or change.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_document.h"

class CHalcorRoot;

// Flags of CTBBillType::GetSubTree.
constexpr int SUBTREE_INCOME = 0x01;    // walk income categories
constexpr int SUBTREE_EXPENSE = 0x02;   // walk expense categories
constexpr int SUBTREE_SELF = 0x04;      // keep the start node
constexpr int SUBTREE_CHILDREN = 0x08;  // one level below the start node
constexpr int SUBTREE_ALL = 0x10;       // every level below the start node

class CTBBillType {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBBillType(CHalcorRoot* root, TableChangeCallback callback);
  CTBBillType(const CTBBillType&) = delete;
  CTBBillType& operator=(const CTBBillType&) = delete;

  // Loads the trees from `path` (kept for every later save, even when the
  // load fails), moves the mixed list into the trees, makes a category a
  // top-level one of its own tree when its parent is gone, of the other
  // kind or itself, or when its parents run round a loop (tree_links.h;
  // the file keeps the link until the next save), sorts and renumbers
  // them. False for a missing or unreadable file or another root type; the
  // trees are then as they were. A file that exists but does not load is
  // never written over: every later save answers kTableFileError.
  [[nodiscard]] bool Open(const char* path);

  // Appends the category to its tree (income for BT_TYPE_INCOME, else expense)
  // after its siblings, under a new id above `largest_named` (the largest
  // category id other records, such as bills, still name); writes the id
  // and the position 0xFFFF into `category` and renumbers the group:
  // kTableOk, kTableNameTaken, kTableBadParam (no id left) or kTableFileError.
  [[nodiscard]] int Add(TB_BillType* category, int32_t largest_named = 0);
  // Replaces the stored category with the same id where it stands (a new
  // parent, type or position moves nothing): kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_BillType& category);
  // Removes the first category named `name` (income tree first); its children
  // stay (the caller refuses to delete a parent): kTableOk, kTableNotFound, kTableForbidden or kTableFileError.
  [[nodiscard]] int Delete(const char* name);
  // Exchanges the category `id` with the sibling `offset` places away (clamped
  // to the group) and renumbers the group; no change callback: kTableOk,
  // kTableNotFound, kTableBadParam (two siblings share its position) or
  // kTableFileError.
  [[nodiscard]] int Shift(int32_t id, int16_t offset);

  // The category with `id` / the first named `name` (income tree first), or null.
  const TB_BillType* FindById(int32_t id) const;
  const TB_BillType* FindByName(const char* name) const;
  // The id of the first category named `name`, 0 when none.
  int32_t GetIdByName(const char* name) const;
  // Replaces `out` with the income tree, then the expense tree, each in
  // tree order; their number.
  int GetAll(std::vector<TB_BillType>& out) const;
  // The number of categories in both trees.
  int Count() const;

  // Replaces `out` with the ascending ids of the sub-tree of `start` (0: above
  // the top level) that `flags` select (SUBTREE_*); answers their number, or
  // kTableNotFound with `out` empty when `start` is not 0 and unknown.
  int GetSubTree(int flags, int32_t start, std::vector<int32_t>& out) const;
  // Replaces `out` with the ascending ids below the category named `name`
  // within its own tree (its children, or with `all_levels` every descendant),
  // and the category itself with `include_node`: kTableOk, or kTableNotFound
  // when the name is unknown.
  [[nodiscard]] int GetSubTreeIdsByName(const char* name, std::vector<int32_t>& out, bool all_levels,
                                        bool include_node) const;

  // Renumbers every sibling group of the sorted `tree`.
  static void RenumberPositions(std::vector<TB_BillType>& tree);

 private:
  // Gives parent_id 0 to every category no walk from the top reaches.
  void RaiseUnreachable();
  // Tells the callback of a change; false when it was not recorded (the
  // change must not be made).
  bool Tell(int operation, const MdClassDef* type, const void* record) const;
  // The tree of categories of `type`: income for BT_TYPE_INCOME, else expense.
  std::vector<TB_BillType>& TreeOf(int32_t type);
  // The trees in search order: income, then expense.
  std::vector<TB_BillType>* Trees(size_t which) { return which == 0 ? &root_.vec_income : &root_.vec_expense; }
  const std::vector<TB_BillType>* Trees(size_t which) const {
    return which == 0 ? &root_.vec_income : &root_.vec_expense;
  }
  // The tree holding the first category with `id` / named `name` (income
  // tree first), with the category's index in *index; null when none.
  std::vector<TB_BillType>* LocateId(int32_t id, size_t* index);
  std::vector<TB_BillType>* LocateName(const char* name, size_t* index);
  int32_t NextId(int32_t largest_named) const;
  // Writes the whole file: kTableOk, or kTableFileError when it was not
  // written.
  [[nodiscard]] int Save();
  // Saves a change made since `before` was copied from the trees: kTableOk, or
  // kTableFileError with the trees and the file put back to `before`.
  [[nodiscard]] int SaveOrRestore(rt_TB_BillType before);

  std::string path_;
  CTableDocument document_;
  rt_TB_BillType root_;
  TableChangeCallback callback_;
};
