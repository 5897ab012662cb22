/*
 * Keeps automation rules, each with a history of time points and the bills made for them, in
 * memory and in one XML file. Open sorts the rules by id and each history by point, and the binary
 * searches depend on both orders. Add, Modify and Delete announce the change first, then copy the
 * root, change it, and save or restore. A schedule point is due while the history has no entry for
 * it; AddHistory records points, and deleting the bills frees them again through
 * OnBillRecordChanged.
 */
#include "tables/rules/br_automation.h"

#include <algorithm>
#include <utility>

#include "host/api/vexo_xml.h"
#include "tables/rules/br_automation_points.h"
#include "tables/xml_table/next_id.h"
#include "tables/xml_table/table_of.h"
#include "tables/xml_table/table_result.h"

namespace {

// Compares the point alone, so several bills at one point count as equal and HistoryAt finds the
// first of them.
bool ByPoint(const BRABill& a, const BRABill& b) { return a.t_record < b.t_record; }

void SortHistory(TB_BRAutomation* rule) {
  std::stable_sort(rule->vec_history_br.begin(), rule->vec_history_br.end(), ByPoint);
}

// The first history entry recorded for `point`, or end.
std::vector<BRABill>::const_iterator HistoryAt(const std::vector<BRABill>& history, int32_t point) {
  BRABill key;
  key.t_record = point;
  auto it = std::lower_bound(history.begin(), history.end(), key, ByPoint);
  // The search may stop at a later point: with 10 and 30 recorded, looking for 20 lands on 30,
  // which must count as not found.
  return it != history.end() && it->t_record == point ? it : history.end();
}

}  // namespace

CBRAutomation::CBRAutomation(CHalcorRoot* root, TableChangeCallback callback)
    : document_(root, "CBRAutomation"), callback_(callback) {}

bool CBRAutomation::Open(const char* path) {
  // Kept even when loading fails, so that a later save knows where to write.
  path_ = path;
  // Loading into a local leaves the rules in memory untouched when the file cannot be read.
  BRASaveRoot loaded;
  if (!document_.Open(path, MdClassOf<BRASaveRoot>(), &loaded)) return false;
  root_ = std::move(loaded);
  std::vector<TB_BRAutomation>& rules = root_.vec_bra_rule;
  // FindById searches by id and Add takes the last rule's id as the highest, so the order in the
  // file cannot be relied on.
  std::stable_sort(rules.begin(), rules.end(),
                   [](const TB_BRAutomation& a, const TB_BRAutomation& b) { return a.id < b.id; });
  for (TB_BRAutomation& rule : rules) SortHistory(&rule);
  return true;
}

int CBRAutomation::Save() {
  return document_.Save(path_.c_str(), MdClassOf<BRASaveRoot>(), &root_, kVexoXmlAttributeForm) ? kTableOk
                                                                                                : kTableFileError;
}

// Takes the whole root as it was before the change and puts it back when the save fails. Pointers
// into the rules taken earlier are no longer valid then.
int CBRAutomation::SaveOrRestore(BRASaveRoot before) {
  if (document_.SaveChange(path_.c_str(), MdClassOf<BRASaveRoot>(), &root_, &before, kVexoXmlAttributeForm)) {
    return kTableOk;
  }
  root_ = std::move(before);
  return kTableFileError;
}

int CBRAutomation::Add(int32_t bill_book, TB_BRAutomation* rule) {
  if (FindByName(bill_book, rule->name) != nullptr) return kTableNameTaken;
  const std::vector<TB_BRAutomation>& rules = root_.vec_bra_rule;
  // The last rule has the highest id, so appending the new one behind it keeps the id order. An id
  // of 0 means none could be given.
  const int32_t id = tables::IdAfter(rules.empty() ? 0 : rules.back().id);
  if (id == 0) return kTableBadParam;
  // The id and the merged exclude times go into the caller's record before the announcement, so
  // they stay there even if the add then fails.
  rule->id = id;
  MergeExcludeTimes(rule);
  if (!Announce(kTableChangeAdd, MdClassOf<TB_BRAutomation>(), rule)) return kTableFileError;
  BRASaveRoot before = root_;
  root_.vec_bra_rule.push_back(*rule);
  return SaveOrRestore(std::move(before));
}

int CBRAutomation::Modify(const TB_BRAutomation& rule) {
  TB_BRAutomation* stored = MutableById(rule.id);
  if (stored == nullptr) return kTableNotFound;
  const TB_BRAutomation* named = FindByName(rule.bill_book, rule.name);
  // Finding the rule itself under its own name is no clash; only another rule of the same bill
  // book is.
  if (named != nullptr && named != stored) return kTableNameTaken;
  TB_BRAutomation changed = rule;
  // The history is not the caller's to change: whatever `rule` carries is replaced by the stored
  // entries.
  changed.vec_history_br = stored->vec_history_br;
  MergeExcludeTimes(&changed);
  if (!Announce(kTableChangeModify, MdClassOf<TB_BRAutomation>(), &changed)) return kTableFileError;
  // Copying leaves root_ in place, so `stored` still points at the live rule for the assignment
  // below.
  BRASaveRoot before = root_;
  *stored = std::move(changed);
  return SaveOrRestore(std::move(before));
}

int CBRAutomation::Delete(int32_t id) {
  const TB_BRAutomation* stored = FindById(id);
  if (stored == nullptr) return kTableNotFound;
  DelEntity removed;
  removed.et_type = kEntityBRAutomation;
  removed.vec_id.push_back(id);
  if (!Announce(kTableChangeDelete, MdClassOf<DelEntity>(), &removed)) return kTableFileError;
  BRASaveRoot before = root_;
  // The distance from the start of the array is the rule's index; erasing it leaves the others in
  // id order.
  root_.vec_bra_rule.erase(root_.vec_bra_rule.begin() + (stored - root_.vec_bra_rule.data()));
  return SaveOrRestore(std::move(before));
}

const TB_BRAutomation* CBRAutomation::FindById(int32_t id) const {
  const std::vector<TB_BRAutomation>& rules = root_.vec_bra_rule;
  auto it = std::lower_bound(rules.begin(), rules.end(), id,
                             [](const TB_BRAutomation& rule, int32_t key) { return rule.id < key; });
  return it != rules.end() && it->id == id ? &*it : nullptr;
}

TB_BRAutomation* CBRAutomation::MutableById(int32_t id) { return const_cast<TB_BRAutomation*>(FindById(id)); }

const TB_BRAutomation* CBRAutomation::FindByName(int32_t bill_book, const char* name) const {
  for (const TB_BRAutomation& rule : root_.vec_bra_rule) {
    if (rule.bill_book == bill_book && SameName(rule.name, name)) return &rule;
  }
  return nullptr;
}

int CBRAutomation::GetByBillBook(int32_t bill_book, std::vector<TB_BRAutomation>* out) const {
  out->clear();
  for (const TB_BRAutomation& rule : root_.vec_bra_rule) {
    if (rule.bill_book == bill_book) out->push_back(rule);
  }
  return static_cast<int>(out->size());
}

int CBRAutomation::ComputePoints(const TB_BRAutomation& rule, int32_t from, int32_t to, std::set<int32_t>* points) {
  return tables::ComputeSchedulePoints(rule.vec_time_work, rule.vec_time_exclude, from, to, points);
}

void CBRAutomation::MergeExcludeTimes(TB_BRAutomation* rule) { tables::MergeExcludeSpans(&rule->vec_time_exclude); }

int32_t CBRAutomation::EarliestWorkTime(const TB_BRAutomation& rule) {
  return tables::EarliestScheduleStart(rule.vec_time_work);
}

int32_t CBRAutomation::PreviewWindowEnd(const std::vector<BRAWorkTime>& schedules, int32_t now) {
  return tables::PreviewWindowEnd(schedules, now);
}

int CBRAutomation::GetDuePoints(int32_t id, int32_t now, std::vector<int32_t>* out) const {
  out->clear();
  const TB_BRAutomation* rule = FindById(id);
  if (rule == nullptr) return 0;
  std::set<int32_t> points;
  // The window starts at the rule's earliest work time, not at the last run, so points missed in
  // between are still found.
  ComputePoints(*rule, EarliestWorkTime(*rule), now, &points);
  for (int32_t point : points) {
    if (HistoryAt(rule->vec_history_br, point) == rule->vec_history_br.end()) out->push_back(point);
  }
  return static_cast<int>(out->size());
}

int CBRAutomation::PreviewPoints(int32_t id, int32_t from, int32_t to, const std::vector<BRAWorkTime>& schedules,
                                 const std::vector<BRAExcludeTime>& excluded, std::vector<BRAPoint>* out) const {
  out->clear();
  std::set<int32_t> points;
  // The schedules come from the caller and not from the stored rule, so changed settings can be
  // previewed before they are stored.
  tables::ComputeSchedulePoints(schedules, excluded, from, to, &points);
  // An unknown id is no error here: the points are still listed, but without bill ids.
  const TB_BRAutomation* rule = FindById(id);
  for (int32_t point : points) {
    BRAPoint line;
    line.t_point = point;
    if (rule != nullptr) {
      auto entry = HistoryAt(rule->vec_history_br, point);
      if (entry != rule->vec_history_br.end()) line.br_id = entry->br_id;
    }
    out->push_back(line);
  }
  return static_cast<int>(out->size());
}

int CBRAutomation::AddHistory(int32_t id, const std::vector<int32_t>& bill_ids, const std::vector<int32_t>& points) {
  TB_BRAutomation* rule = MutableById(id);
  if (rule == nullptr) return kTableNotFound;
  // An id or point without a partner is left out: three bills and two points give two entries.
  const size_t pairs = std::min(bill_ids.size(), points.size());
  for (size_t i = 0; i < pairs; ++i) {
    BRABill entry;
    entry.t_record = points[i];
    entry.br_id = bill_ids[i];
    rule->vec_history_br.push_back(entry);
  }
  // Counts all the bills passed in, so 3 in that example. The count is not part of the saved root
  // and is gone when the table object is.
  last_run_counts_[id] = static_cast<int32_t>(bill_ids.size());
  SortHistory(rule);
  // Saves without a copy to go back to: if it fails, the entries stay in memory and GetDuePoints
  // goes on leaving their points out.
  return Save();
}

// Changes memory only; the caller has to save, which lets OnBillRecordChanged write once for a
// whole batch.
int CBRAutomation::RemoveHistory(int32_t id, int32_t bill_id, int32_t point) {
  TB_BRAutomation* rule = MutableById(id);
  if (rule == nullptr) return kTableNotFound;
  std::vector<BRABill>& history = rule->vec_history_br;
  // Only the entry of this very bill: a bill moved onto another point of
  // its rule must not free that point, whose own bill still exists.
  for (auto it = HistoryAt(history, point); it != history.end() && it->t_record == point; ++it) {
    if (it->br_id == bill_id) {
      // Erasing makes the iterator invalid, so the search must end here.
      history.erase(it);
      return kTableOk;
    }
  }
  return kTableBadParam;
}

int CBRAutomation::GetLastRunCount(int32_t id) const {
  auto it = last_run_counts_.find(id);
  return it != last_run_counts_.end() ? it->second : 0;
}

// The bills run from `a` up to but not including `b`, and `context` must point to a CBRAutomation,
// as the cast is unchecked. Adds and modifications leave the history alone; an operation of no
// known kind is answered with false.
bool CBRAutomation::OnBillRecordChanged(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b) {
  if (operation == kTableChangeAdd || operation == kTableChangeModify) return true;
  if (operation != kTableChangeDelete) return false;
  auto* table = static_cast<CBRAutomation*>(context);
  int removed = 0;
  for (const TB_BillRecord* bill = a; bill != b; ++bill) {
    // create_by is used as a rule id only for bills that carry the automation flag.
    if ((bill->entity_flag & FLAG_BY_AUTOMATION) == 0) continue;
    // A bill whose rule is gone, or whose time no longer matches its entry, removes nothing and is
    // not counted.
    if (table->RemoveHistory(bill->create_by, bill->id, bill->t_time) == kTableOk) ++removed;
  }
  // The bills go either way: a failed save leaves the rule file as it was,
  // and the next save of the rules writes the shorter history.
  if (removed > 0) (void)table->Save();
  return true;
}

// Without a callback every change is accepted. A callback that answers false stops Add, Modify or
// Delete before the stored rules are touched.
bool CBRAutomation::Announce(int operation, const MdClassDef* type, const void* record) const {
  return callback_ == nullptr || callback_(operation, type, record);
}
