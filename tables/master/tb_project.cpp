/*
 * Keeps the projects of all bill books in one vector, which lookups and selections scan from the
 * front, so the first match wins. Open and Add sort before they renumber, since renumbering needs
 * sorted groups. Add, Modify and Shift copy the whole root before changing records and pass the
 * copy to SaveOrRestore. Modify replaces a record where it stands, so a changed parent or position
 * affects the order only at a later sort, such as the one in the next Add.
 */
#include "tables/master/tb_project.h"

#include "tables/master/tree_links.h"
#include "tables/master/tree_order.h"
#include "tables/xml_table/next_id.h"

CTBProject::CTBProject(CHalcorRoot* root, TableChangeCallback callback)
    : CTableOf(root, "CTBProject", callback, kEntityProject) {}

bool CTBProject::Open(const char* path) {
  if (!CTableOf::Open(path)) return false;
  // Must come before the sort: it sets parent_id to 0 on some projects, and the parent is the
  // first sort key.
  RaiseUnreachable();
  tables::SortTree(Records());
  RenumberPositions(Records());
  return true;
}

int CTBProject::Add(TB_Project* project, int32_t largest_named) {
  if (IndexInBook(project->bill_book, project->name) >= 0) return kTableNameTaken;
  // Passing the largest id still named elsewhere keeps a new project from taking over a deleted
  // one's bills: with 6 stored and 9 named, the new id is above 9. An id of 0 means none is left.
  const int32_t id = NextId(largest_named);
  if (id == 0) return kTableBadParam;
  // Id and position are set before the announcement so that the callback sees them; the caller's
  // record keeps them even if a later step fails.
  project->id = id;
  project->position = static_cast<int16_t>(tables::kLastPosition);
  if (!Announce(kTableChangeAdd, MdClassOf<TB_Project>(), project)) return kTableFileError;
  rt_TB_Project before = root_;
  Records().push_back(*project);
  // Stable: the new record stays after every sibling, even one at 0xFFFF.
  tables::SortTree(Records());
  RenumberPositions(Records());
  return SaveOrRestore(std::move(before));
}

int CTBProject::Modify(const TB_Project& project) {
  const ptrdiff_t index = IndexById(project.id);
  if (index < 0) return kTableNotFound;
  TB_Project& stored = Records()[static_cast<size_t>(index)];
  // A project that moves to another book takes its name there too.
  const bool new_in_book = !SameName(stored.name, project.name) || stored.bill_book != project.bill_book;
  // Checked only when the name or book changes, as the lookup would otherwise find the record
  // itself.
  if (new_in_book && IndexInBook(project.bill_book, project.name) >= 0) return kTableNameTaken;
  if ((stored.entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
  if (!Announce(kTableChangeModify, MdClassOf<TB_Project>(), &project)) return kTableFileError;
  rt_TB_Project before = root_;
  stored = project;
  return SaveOrRestore(std::move(before));
}

int CTBProject::Delete(int32_t bill_book, int32_t id) {
  for (size_t i = 0; i < Records().size(); ++i) {
    // The id alone is not enough: asking book 2 for a project of book 1 gives kTableNotFound.
    if (Records()[i].bill_book == bill_book && Records()[i].id == id) return DeleteAt(static_cast<ptrdiff_t>(i));
  }
  return kTableNotFound;
}

int CTBProject::Shift(int32_t id, int16_t offset) {
  if (IndexById(id) < 0) return kTableNotFound;
  // Copied first because the shift works directly on the records; a refused shift saves nothing.
  rt_TB_Project before = root_;
  const int result = tables::ShiftInTree(Records(), id, offset);
  return result != kTableOk ? result : SaveOrRestore(std::move(before));
}

const TB_Project* CTBProject::FindByName(int32_t bill_book, const char* name) const {
  return At(IndexInBook(bill_book, name));
}

int32_t CTBProject::GetIdByName(const char* name) const { return CTableOf::GetIdByName(name); }

int CTBProject::GetByBillBook(int32_t bill_book, std::vector<TB_Project>& out) const {
  out.clear();
  for (const TB_Project& project : Records()) {
    if (project.bill_book == bill_book) out.push_back(project);
  }
  return static_cast<int>(out.size());
}

int CTBProject::GetIdsOfBillBook(int32_t bill_book, std::vector<int32_t>& out) const {
  out.clear();
  for (const TB_Project& project : Records()) {
    if (project.bill_book == bill_book) out.push_back(project.id);
  }
  return static_cast<int>(out.size());
}

int CTBProject::GetChildren(int32_t bill_book, const char* name, std::vector<TB_Project>& out) const {
  out.clear();
  const TB_Project* parent = FindByName(bill_book, name);
  if (parent == nullptr) return 0;
  for (const TB_Project& project : Records()) {
    if (project.parent_id == parent->id) out.push_back(project);
  }
  return static_cast<int>(out.size());
}

void CTBProject::RenumberPositions(std::vector<TB_Project>& projects) { tables::RenumberTree(projects); }

ptrdiff_t CTBProject::IndexInBook(int32_t bill_book, const char* name) const {
  for (size_t i = 0; i < Records().size(); ++i) {
    if (Records()[i].bill_book == bill_book && SameName(Records()[i].name, name)) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

// A project stands under a project of its own bill book only: the tree of
// each book holds that book's projects.
void CTBProject::RaiseUnreachable() {
  // These pointers lead into the table's own vector, so parent_id changes in place; the vector
  // must not grow while they are in use.
  std::vector<TB_Project*> all;
  for (TB_Project& project : Records()) all.push_back(&project);
  tables::RaiseUnreachable(
      all, [](const TB_Project& project, const TB_Project& parent) { return project.bill_book == parent.bill_book; });
}
