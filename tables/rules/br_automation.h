#pragma once
// The automatic bill rules of a finance set ("br_automation.xml"): per rule
// the contents of a bill to record again and again, its schedules, the spans
// in which nothing is recorded, and its history (which bill was recorded
// for which occurrence point). The rules of every bill book share the file;
// a name is unique within its bill book. The table answers which points of a
// rule are due (not yet in its history), previews the points of a schedule
// being edited, and forgets a history entry when its bill is deleted (as a
// checker of the bill-record table), so that the next run records that
// point again. It runs nothing by itself: the owner asks for the due points,
// records the bills and hands them back through AddHistory.
//
// Rules stay ascending by id, each history ascending by t_record, and the
// excluded spans of stored rules merged. Every change rewrites the whole file
// and answers kTableFileError when it was not written. An add, modify or delete
// of a rule is then undone in memory (its journal line stays). A history is
// another matter: it follows the bills, which are journalled, so a history
// change stays in memory when its save fails (else the same point would be
// recorded twice) and the next successful save writes it. Not thread-safe: the
// owner serialises the calls. Pointers into the table stay valid until the next
// Open or change.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_document.h"
#include "tables/xml_table/table_result.h"

class CHalcorRoot;

class CBRAutomation {
 public:
  // An empty table whose XML engine comes from `root`; `callback` (may be
  // null) is told every add, modify and delete of a rule.
  CBRAutomation(CHalcorRoot* root, TableChangeCallback callback);
  CBRAutomation(const CBRAutomation&) = delete;
  CBRAutomation& operator=(const CBRAutomation&) = delete;

  // Loads the rules from `path`, kept for every later save even when the
  // load fails, and sorts them by id and each history by point. False for a
  // missing or unreadable file or one of another root type; the rules are
  // then as they were. The last-run counts are kept. A file that exists but
  // does not load is damaged (IsDamaged): every later save answers
  // kTableFileError and leaves it as it is.
  [[nodiscard]] bool Open(const char* path);
  // True when the last Open found the file damaged.
  bool IsDamaged() const { return document_.IsDamaged(); }
  // Writes every rule to the path: kTableOk, or kTableFileError when the file
  // was not written.
  [[nodiscard]] int Save();

  // Stores a copy of `rule` under a new id (the largest id + 1, written into
  // `rule`) with its excluded spans merged: kTableNameTaken when a rule of
  // `bill_book` has its name, kTableBadParam when no id is left, else the save
  // result (kTableOk or kTableFileError). The caller fills the rule's
  // bill_book.
  [[nodiscard]] int Add(int32_t bill_book, TB_BRAutomation* rule);
  // Replaces every field of the stored rule with `rule`'s id but its
  // history, with the excluded spans merged: kTableNotFound when there is none,
  // kTableNameTaken when another rule of the same bill book has the new name,
  // else the save result.
  [[nodiscard]] int Modify(const TB_BRAutomation& rule);
  // Removes the rule `id` and announces it as a DelEntity of kind 18:
  // kTableNotFound when there is none, else the save result.
  [[nodiscard]] int Delete(int32_t id);

  // The stored rule `id`, or null.
  const TB_BRAutomation* FindById(int32_t id) const;
  // The first stored rule of `bill_book` named `name`, or null.
  const TB_BRAutomation* FindByName(int32_t bill_book, const char* name) const;
  // Replaces `out` with copies of the rules of `bill_book` in stored order;
  // answers their number.
  int GetByBillBook(int32_t bill_book, std::vector<TB_BRAutomation>* out) const;
  // Every rule of every bill book (a deleted book's too), ascending by id.
  const std::vector<TB_BRAutomation>& AllRules() const { return root_.vec_bra_rule; }

  // Replaces `points` with the points of `rule`'s schedules in [from, to)
  // outside its excluded spans (see br_automation_points.h); their number.
  static int ComputePoints(const TB_BRAutomation& rule, int32_t from, int32_t to, std::set<int32_t>* points);
  // Sorts the rule's excluded spans and merges those that overlap or touch.
  static void MergeExcludeTimes(TB_BRAutomation* rule);
  // The smallest t_from of the rule's schedules; INT32_MAX when none.
  static int32_t EarliestWorkTime(const TB_BRAutomation& rule);
  // The end of the editor's preview window for `schedules` (the start is
  // 0): their latest t_to, or one year after `now` when there is none.
  static int32_t PreviewWindowEnd(const std::vector<BRAWorkTime>& schedules, int32_t now);

  // Replaces `out` with the rule's points from its earliest schedule start
  // up to `now` (excluded) that have no history entry, ascending; answers
  // their number (0 for an unknown rule).
  int GetDuePoints(int32_t id, int32_t now, std::vector<int32_t>* out) const;
  // Replaces `out` with the points in [from, to) of `schedules` outside
  // `excluded`, ascending, each with the bill the rule `id` recorded for it
  // (0 when none, or when there is no such rule); answers their number.
  int PreviewPoints(int32_t id, int32_t from, int32_t to, const std::vector<BRAWorkTime>& schedules,
                    const std::vector<BRAExcludeTime>& excluded, std::vector<BRAPoint>* out) const;

  // Adds (points[i], bill_ids[i]) to the rule's history for each pair,
  // makes the number of bill ids the rule's last-run count and saves:
  // kTableNotFound for an unknown rule, else the save result.
  [[nodiscard]] int AddHistory(int32_t id, const std::vector<int32_t>& bill_ids, const std::vector<int32_t>& points);
  // Removes the history entry of the rule `id` that records bill `bill_id`
  // for `point`, without saving: kTableNotFound for an unknown rule,
  // kTableBadParam when there is no such entry, else kTableOk.
  [[nodiscard]] int RemoveHistory(int32_t id, int32_t bill_id, int32_t point);
  // The number of bills of the rule's latest AddHistory since the table was
  // made; 0 when none.
  int GetLastRunCount(int32_t id) const;

  // A BillRecordChecker with this table as `context`: for a delete it
  // removes the history entry of every automatic bill in [a, b) and saves
  // once when there was one; adds and modifies change nothing. Never
  // refuses a change (false only for an unknown operation).
  static bool OnBillRecordChanged(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b);

 private:
  TB_BRAutomation* MutableById(int32_t id);
  // Tells the callback of a change; false when it was not recorded (the
  // change must not be made).
  bool Announce(int operation, const MdClassDef* type, const void* record) const;
  // Saves a change of a rule made since `before` was copied from the rules:
  // kTableOk, or kTableFileError with the rules and the file put back to
  // `before`.
  [[nodiscard]] int SaveOrRestore(BRASaveRoot before);

  std::string path_;
  BRASaveRoot root_;
  std::map<int32_t, int32_t> last_run_counts_;
  CTableDocument document_;
  TableChangeCallback callback_;
};
