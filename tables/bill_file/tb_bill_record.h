#pragma once
// The bills of the open bill book, held in memory in ascending id order,
// over the set's bill_record.dat (a plain array of 92-byte TB_BillRecord
// rows). Open loads the live bills of the book's projects and leaves the
// file sorted by id; after that every change stays in memory and reaches
// the file only through the change callback (the owner's change journal,
// replayed into the file at the next login). The table never writes a
// record into the file, so it keeps the changes made since it was made,
// across Close, and lays them over what a later Open of the same file
// loads: a bill book opened again shows the bills of this login. Not
// thread-safe: the owner serialises the calls.
//
// States: empty (constructed, or after Close) and loaded (after Open
// appended bills). Open appends to what is loaded; the owner calls Close
// before it opens another bill book.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/bill_file/bill_file_memory.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_result.h"

// Told of each change once the callback recorded it, with the operation (kTableChangeAdd: a the
// new record, b null; kTableChangeModify: a the stored record, b the new one;
// kTableChangeDelete: [a, b) the records being deleted) and the context given
// to AddChecker. False stops the later checkers, never the change.
using BillRecordChecker = bool (*)(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b);

// Decides whether `record` may be stored as it stands, with the context given
// to SetGate: kTableOk, or the code Add or Modify then answers with nothing
// else done (no callback, no checker, memory as it was).
using BillRecordGate = int32_t (*)(void* context, const TB_BillRecord& record);

class CTBBillRecord {
 public:
  // An empty table telling its changes to `callback` (may be null).
  explicit CTBBillRecord(TableChangeCallback callback);
  ~CTBBillRecord();
  CTBBillRecord(const CTBBillRecord&) = delete;
  CTBBillRecord& operator=(const CTBBillRecord&) = delete;

  // Appends `checker` with its `context` to the checkers, run in registration
  // order; answers kTableOk.
  int32_t AddChecker(BillRecordChecker checker, void* context);
  // Makes `gate` (null: none) with its `context` the test every Add and
  // Modify passes first, whoever calls them. Loading a file passes no gate:
  // the table holds what the file holds.
  void SetGate(BillRecordGate gate, void* context) { gate_ = {gate, context}; }

  // Sorts `projects` ascending (the caller's vector), then loads from the
  // file at `path` every record that is not FLAG_IS_DELETED and whose
  // project is in the set, in id order, after what is loaded already. An
  // unsorted file is first replaced, through a temporary file, by its
  // records in ascending id order (equal ids keep their order). False, with
  // memory and file unchanged, for a missing file, a file that cannot be
  // mapped as one view or a sorted copy that cannot be written; an empty
  // file answers true and loads nothing. The changes made through this
  // table since it was made (or since an Open of another file) are then
  // laid over what was loaded: the file holds them only after the journal
  // is replayed, and laying them over again is harmless.
  [[nodiscard]] bool Open(const std::string& path, std::vector<int32_t>* projects);
  // Empties the records and the last day table; answers true. New ids
  // stay above every id the table has seen.
  bool Close();
  // Drops the kept changes: the owner calls it once the bill file holds
  // them (its journal was replayed into the file).
  void ForgetKeptChanges() { kept_changes_.clear(); }
  // Makes `memory` (kept by the caller; null: none) the one that gives new
  // ids (CBillFileMemory::NextBillId) and learns the largest id of every
  // file opened. Without one the table gives ids above every id it saw.
  void SetIdMemory(tables::CBillFileMemory* memory) { memory_ = memory; }
  // Makes `bills` (ascending by id, none deleted) the kept changes of the
  // file at `path`, in place of those kept so far: bills whose journals
  // stay because the file cannot take them yet, shown by every Open of it
  // as changes made through this table are.
  void KeepUnwrittenBills(const std::string& path, const std::vector<TB_BillRecord>& bills);

  // Each change first tells the callback, which journals it: when that answers
  // false the change answers kTableFileError and nothing else happens. Then the
  // checkers run and memory changes.
  //
  // Gives `record` a new id (the id memory's next; without one, one above
  // the largest id of the whole bill file and of every bill added since),
  // tells the callback, runs the checkers and appends a copy; answers
  // kTableOk, the gate's code when it refuses, or kTableBadParam (nothing
  // runs) when no id is left below INT32_MAX.
  [[nodiscard]] int32_t Add(TB_BillRecord* record);
  // Replaces the stored record with the same id: kTableNotFound when there is
  // none, kTableForbidden when it carries FLAG_FORBID_UPDATE, the gate's code
  // when it refuses the new record (nothing runs then), else kTableOk after
  // the callback and the checkers ran.
  [[nodiscard]] int32_t Modify(const TB_BillRecord& record);
  // Removes the record with `id`: kTableNotFound when there is none,
  // kTableForbidden when it carries FLAG_FORBID_DELETE, else kTableOk after the
  // callback and the checkers ran.
  [[nodiscard]] int32_t Delete(int32_t id);
  // Tells the callback the ids of every listed record that exists and allows
  // deletion (repeated ids once), runs the checkers over copies of them and
  // removes them, all also when there are none; answers kTableOk when at least
  // one was removed, else kTableNotFound.
  [[nodiscard]] int32_t DeleteMany(const std::vector<int32_t>& ids);

  // The stored record with `id` (the first, should the file hold the id
  // twice), or null; valid until the next change, Open or Close.
  const TB_BillRecord* FindById(int32_t id) const;
  // Replaces `out` with copies of all records; answers their number.
  int32_t GetAll(std::vector<TB_BillRecord>* out) const;
  // The first record (null when none), with their number in *count.
  const TB_BillRecord* GetRecords(int32_t* count) const;
  int32_t Count() const { return static_cast<int32_t>(records_.size()); }

  // What VisitAllBills hands on: `count` bills from `bills` on, valid only
  // during the call.
  using BillsVisit = std::function<void(const TB_BillRecord* bills, size_t count)>;
  // Hands `visit` every live bill of the bill file at `path`, each as an
  // Open of any bill book would show it: the rows of the file that are not
  // FLAG_IS_DELETED and whose bill this table keeps no change of, a run of
  // rows at a time straight from one read-only mapping (in file order, none
  // copied), then the changed bills it keeps for that file that are not
  // deleted (in id order). A pass over the whole set's bills so costs about
  // one read of the mapped file, whatever this table holds in memory. A
  // missing file holds no rows. False when the file exists and cannot be
  // mapped: only the kept bills were handed on.
  bool VisitAllBills(const std::string& path, const BillsVisit& visit) const;

  // Numbers of records whose person, account or project is `id`.
  int32_t CountByPerson(int32_t id) const;
  int32_t CountByAccount(int32_t id) const;
  int32_t CountByProject(int32_t id) const;
  // Sorts `projects` ascending; the number of records whose project is in it.
  int32_t CountInProjects(std::vector<int32_t>* projects) const;
  // Sorts `projects` ascending; the record with the largest id whose
  // project is in it, or null.
  const TB_BillRecord* FindLastInProjects(std::vector<int32_t>* projects) const;

  // Replace `out` with copies of the records whose field equals `id`, in id
  // order; answer their number.
  int32_t SelectByPerson(int32_t id, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByAccount(int32_t id, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByProject(int32_t id, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByBillType(int32_t id, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByCreator(int32_t id, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByModifier(int32_t id, std::vector<TB_BillRecord>* out) const;
  // The same for a project or category in `ids`, which must be ascending.
  int32_t SelectByProjects(const std::vector<int32_t>& ids, std::vector<TB_BillRecord>* out) const;
  int32_t SelectByBillTypes(const std::vector<int32_t>& ids, std::vector<TB_BillRecord>* out) const;
  // Replaces `out` with the records `filter` selects (see
  // bill_record_select.h); answers their number. The answers of the last
  // few filters that can be compared are kept: while only Add changed the
  // table, the same filter again walks only the rows added since.
  int32_t Select(const BRRequestFilter& filter, std::vector<TB_BillRecord>* out) const;

  // Replace `out` with the sums per day, month, quarter, half-year or year
  // of the records `filter` counts (its two id sets ascending; an empty set
  // counts nothing), ascending by period; answer the number of periods.
  // Each call brings the day table up to date and keeps it as the last day
  // table: when the filter is the last one's and the records only grew by
  // Add since, the added records are summed into it (as a rebuild would
  // sum them); otherwise it is built anew.
  int32_t SumByDay(std::vector<DaySummaryBase>* out, const QuickSummaryFilter& filter);
  int32_t SumByMonth(std::vector<MonthSummaryBase>* out, const QuickSummaryFilter& filter);
  int32_t SumByQuarter(std::vector<QuarterSummaryBase>* out, const QuickSummaryFilter& filter);
  int32_t SumByHalfYear(std::vector<HalfYearSummaryBase>* out, const QuickSummaryFilter& filter);
  int32_t SumByYear(std::vector<YearSummaryBase>* out, const QuickSummaryFilter& filter);

 private:
  struct Checker {
    BillRecordChecker fn;
    void* context;
  };
  struct Gate {
    BillRecordGate fn = nullptr;
    void* context = nullptr;
  };

  // The gate's answer for `record`; kTableOk without a gate.
  int32_t PassGate(const TB_BillRecord& record) const;
  // The id of a new bill; 0 when none is left.
  int32_t NewId();

  void RunCheckers(int operation, const TB_BillRecord* a, const TB_BillRecord* b) const;
  // Tell the callback of a change (the removal of `ids`); true when there
  // is none or it answered true.
  bool Tell(int operation, const MdClassDef* type, const void* record) const;
  bool TellDeleted(const std::vector<int32_t>& ids) const;
  // Index of the first record with `id`, or -1.
  int64_t IndexOf(int32_t id) const;
  const std::vector<DaySummaryBase>& RebuildDayTable(const QuickSummaryFilter& filter);
  // Drops what was derived from the records (the day table, the kept
  // answers): every change but Add calls it.
  void ForgetDerived();

  std::string path_;
  std::vector<TB_BillRecord> records_;
  QuickSummaryFilter last_day_filter_;
  std::vector<DaySummaryBase> last_day_table_;
  // The records the last day table sums: the first day_table_rows_, while
  // day_table_current_ (no change but Add since it was made).
  size_t day_table_rows_ = 0;
  bool day_table_current_ = false;
  // Kept answers of Select, the newest last, each over the first `rows`
  // records; dropped at every change but Add.
  struct KeptSelection {
    BRRequestFilter filter;
    size_t rows = 0;
    std::vector<TB_BillRecord> answer;
  };
  mutable std::vector<KeptSelection> kept_selections_;
  std::vector<Checker> checkers_;
  Gate gate_;
  TableChangeCallback callback_;
  // Lays the kept changes over the loaded records of `projects`.
  void LayKeptChangesOver(const std::vector<int32_t>& projects);
  // Keeps `record` as the newest state of its bill (FLAG_IS_DELETED when it
  // was deleted).
  void KeepChange(const TB_BillRecord& record);

  // Every change made through this table to the file at kept_path_, the
  // newest state of each bill by id.
  std::string kept_path_;
  std::map<int32_t, TB_BillRecord> kept_changes_;
  // The largest id of the bill file at the last Open and of every bill
  // added since: new ids go above it, so they are unique in the whole file
  // and not only in the open bill book. With an id memory, that gives ids.
  int32_t largest_id_ = 0;
  tables::CBillFileMemory* memory_ = nullptr;
};
