#pragma once
// The projects of a finance set (kept in project.xml): one tree per bill book,
// all in one vector kept in tree order (parent, then hand-made position;
// see tree_order.h). The top-level projects of every bill book share
// parent 0 and so form one sibling group. Names are unique within a bill
// book; deleted by bill book and id. Changes check, change memory, call back
// and save as the other tables do (a failed save answers kTableFileError).

#include <cstdint>
#include <vector>

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

// Flags of CTBProject::GetSubTreeIds.
constexpr int PRJ_SUBTREE_SELF = 0x01;      // keep the start node
constexpr int PRJ_SUBTREE_CHILDREN = 0x02;  // one level below the start node
constexpr int PRJ_SUBTREE_ALL = 0x04;       // every level below the start node

class CTBProject : private CTableOf<TB_Project, rt_TB_Project, &rt_TB_Project::vec_project> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBProject(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::Count;
  using CTableOf::FindById;
  // Every project of every bill book, in tree order.
  using CTableOf::GetAll;

  // Loads the projects from `path` (kept for every later save, even when
  // the load fails), makes a project a top-level one of its bill book when
  // its parent is gone, of another bill book or itself, or when its parents
  // run round a loop (tree_links.h; the file keeps the link until the next
  // save), sorts and renumbers them. False for a missing or
  // unreadable file or another root type; the projects are then as they were.
  [[nodiscard]] bool Open(const char* path);

  // Appends the project after its siblings under a new id above
  // `largest_named` (the largest project id other records, such as bills,
  // still name); writes the id and the position 0xFFFF into `project` and
  // renumbers the group: kTableOk, kTableNameTaken (the name is taken in its
  // bill book), kTableBadParam (no id left) or kTableFileError.
  [[nodiscard]] int Add(TB_Project* project, int32_t largest_named = 0);
  // Replaces the stored project with the same id where it stands (a new parent,
  // bill book or position moves nothing): kTableOk, kTableNotFound,
  // kTableNameTaken (the name is taken in its bill book, the new one for a
  // project that changes books), kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_Project& project);
  // Removes the first project of `bill_book` with `id`; its children stay:
  // kTableOk, kTableNotFound, kTableForbidden or kTableFileError.
  [[nodiscard]] int Delete(int32_t bill_book, int32_t id);
  // Exchanges the project `id` with the sibling `offset` places away (clamped
  // to the group) and renumbers the group; no change callback: kTableOk,
  // kTableNotFound, kTableBadParam (two siblings share its position) or
  // kTableFileError.
  [[nodiscard]] int Shift(int32_t id, int16_t offset);

  // The first project of `bill_book` named `name`, or null.
  const TB_Project* FindByName(int32_t bill_book, const char* name) const;
  // The id of the first project named `name` in any bill book, in tree
  // order; 0 when none.
  int32_t GetIdByName(const char* name) const;
  // Replaces `out` with copies of the projects of `bill_book` in tree
  // order; their number.
  int GetByBillBook(int32_t bill_book, std::vector<TB_Project>& out) const;
  // Replaces `out` with the ids of the projects of `bill_book` in tree
  // order; their number.
  int GetIdsOfBillBook(int32_t bill_book, std::vector<int32_t>& out) const;
  // Replaces `out` with copies of the children of the project of
  // `bill_book` named `name`, in tree order; their number (0 when the name
  // is unknown).
  int GetChildren(int32_t bill_book, const char* name, std::vector<TB_Project>& out) const;

  // Replaces `out` with the ascending ids of the sub-tree of `start` (0:
  // above the top level) within `bill_book` that `flags` select
  // (PRJ_SUBTREE_*); their number, 0 with `out` empty when `start` is not
  // 0 and unknown.
  int GetSubTreeIds(int flags, int32_t start, int32_t bill_book, std::vector<int32_t>& out) const;
  // Replaces `out` with the ascending ids below the project of `bill_book`
  // named `name` (its children, or with `all_levels` every descendant),
  // and the project itself with `include_node`; their number (0 with
  // `out` empty when the name is unknown).
  int GetSubTreeIdsByName(int32_t bill_book, const char* name, std::vector<int32_t>& out, bool all_levels,
                          bool include_node) const;

  // Renumbers every sibling group of the sorted `projects`.
  static void RenumberPositions(std::vector<TB_Project>& projects);

 private:
  ptrdiff_t IndexInBook(int32_t bill_book, const char* name) const;
  // Gives parent_id 0 to every project no walk from the top of its book
  // reaches.
  void RaiseUnreachable();
};
