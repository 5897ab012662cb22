// The lookups, counts, selections and period sums of CTBBillRecord.
#include <algorithm>
#include <cerrno>

#include "tables/bill_file/bill_record_file.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/views/bill_record_select.h"
#include "tables/views/bill_record_summary.h"

namespace {

template <typename Pred>
int32_t CountIf(const std::vector<TB_BillRecord>& records, Pred pred) {
  return static_cast<int32_t>(std::count_if(records.begin(), records.end(), pred));
}

// Scans all records and keeps their order, so the answer is ascending by id like the table. What
// the caller had in the vector is lost even when nothing matches.
template <typename Pred>
int32_t CopyIf(const std::vector<TB_BillRecord>& records, Pred pred, std::vector<TB_BillRecord>* out) {
  out->clear();
  std::copy_if(records.begin(), records.end(), std::back_inserter(*out), pred);
  return static_cast<int32_t>(out->size());
}

// Bisection: the set has to be ascending, otherwise ids that are in it can be missed.
bool InSet(const std::vector<int32_t>& set, int32_t id) { return std::binary_search(set.begin(), set.end(), id); }

}  // namespace

const TB_BillRecord* CTBBillRecord::FindById(int32_t id) const {
  const int64_t at = IndexOf(id);
  return at < 0 ? nullptr : &records_[static_cast<size_t>(at)];
}

int32_t CTBBillRecord::GetAll(std::vector<TB_BillRecord>* out) const {
  *out = records_;
  return Count();
}

const TB_BillRecord* CTBBillRecord::GetRecords(int32_t* count) const {
  *count = Count();
  // An empty vector's data pointer need not be null, so null is answered explicitly.
  return records_.empty() ? nullptr : records_.data();
}

namespace {

using KeptChanges = std::map<int32_t, TB_BillRecord>;

// Whether `changes` holds a bill of the ids asked in turn, mostly
// ascending (a file's rows are in id order once a bill book was opened):
// the cursor moves on through the changes, and searches them again only
// for an id below the one before or past the change it stands at.
class KeptCursor {
 public:
  explicit KeptCursor(const KeptChanges& changes) : changes_(changes), next_(changes.begin()) {}
  bool Holds(int32_t id) {
    // With changes for 5 and 9 and rows 3, 5, 6, 9, the cursor stands at 5 for the first two rows,
    // searches once at 6 and lands on 9, which also answers the last row. Once past the final
    // change, ascending ids need no search at all.
    if (id < last_ || (next_ != changes_.end() && next_->first < id)) next_ = changes_.lower_bound(id);
    last_ = id;
    return next_ != changes_.end() && next_->first == id;
  }

 private:
  // Held by reference: the map has to outlive the cursor and keep the entry it stands at.
  const KeptChanges& changes_;
  KeptChanges::const_iterator next_;
  // No id is below this, so the first question never counts as a step back.
  int32_t last_ = INT32_MIN;
};

// Rows handed on at most at a time (23 KiB): the visitor reads them again
// while they are still in the processor's first-level cache, so the file
// is read from memory once.
constexpr size_t kRunRows = 256;

// Hands the rows of `file` that are not deleted and not in `changes` to
// `visit`, each run of them (up to kRunRows) in one call.
void VisitUnchangedRows(const tables::BillFileView& file, const KeptChanges& changes,
                        const CTBBillRecord::BillsVisit& visit) {
  // Rows are gathered into runs that end at a skipped row, at the size limit or at the end of the
  // file. 600 rows with none skipped go out as 256, 256 and 88.
  KeptCursor cursor(changes);
  const size_t count = file.count();
  size_t run = 0;  // the first row of the current run
  for (size_t at = 0; at < count; ++at) {
    const TB_BillRecord& row = file.row(at);
    const bool skip = (row.entity_flag & FLAG_IS_DELETED) != 0 || (!changes.empty() && cursor.Holds(row.id));
    if (skip) {
      // Two skipped rows in a row, or one right after a full run, leave an empty run, which is not
      // handed on.
      if (at > run) visit(&file.row(run), at - run);
      run = at + 1;
    } else if (at + 1 - run == kRunRows) {
      visit(&file.row(run), kRunRows);
      run = at + 1;
    }
  }
  // The last run has neither a skipped row nor the limit to end it.
  if (count > run) visit(&file.row(run), count - run);
}

}  // namespace

bool CTBBillRecord::VisitAllBills(const std::string& path, const BillsVisit& visit) const {
  static const KeptChanges kNone;
  // Changes kept for another file say nothing about this one, so an empty map stands in; it is
  // static so that the reference stays valid.
  const KeptChanges& changes = path == kept_path_ ? kept_changes_ : kNone;
  tables::BillFileView file;
  // errno has to be read right after the failed open, before another call can overwrite it. A
  // missing file counts as read, with no rows.
  const bool read = file.Open(path) || errno == ENOENT;
  if (read) VisitUnchangedRows(file, changes, visit);
  // The visitor takes a contiguous array, which map nodes are not, so the kept bills are copied
  // together first.
  std::vector<TB_BillRecord> live;
  for (const auto& [id, bill] : changes) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0) live.push_back(bill);
  }
  if (!live.empty()) visit(live.data(), live.size());
  return read;
}

int32_t CTBBillRecord::CountByPerson(int32_t id) const {
  return CountIf(records_, [id](const TB_BillRecord& r) { return r.person == id; });
}

int32_t CTBBillRecord::CountByAccount(int32_t id) const {
  return CountIf(records_, [id](const TB_BillRecord& r) { return r.accounting_account == id; });
}

int32_t CTBBillRecord::CountByProject(int32_t id) const {
  return CountIf(records_, [id](const TB_BillRecord& r) { return r.project == id; });
}

int32_t CTBBillRecord::CountInProjects(std::vector<int32_t>* projects) const {
  // InSet below needs the ascending order.
  std::sort(projects->begin(), projects->end());
  return CountIf(records_, [projects](const TB_BillRecord& r) { return InSet(*projects, r.project); });
}

const TB_BillRecord* CTBBillRecord::FindLastInProjects(std::vector<int32_t>* projects) const {
  std::sort(projects->begin(), projects->end());
  // Walks from the back: in ascending id order the first match found there has the largest id.
  auto last = std::find_if(records_.rbegin(), records_.rend(),
                           [projects](const TB_BillRecord& r) { return InSet(*projects, r.project); });
  // Dereferencing the reverse iterator gives the matched element itself, while its base would
  // point one past it.
  return last == records_.rend() ? nullptr : &*last;
}

int32_t CTBBillRecord::SelectByPerson(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.person == id; }, out);
}

int32_t CTBBillRecord::SelectByAccount(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.accounting_account == id; }, out);
}

int32_t CTBBillRecord::SelectByProject(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.project == id; }, out);
}

int32_t CTBBillRecord::SelectByBillType(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.bill_type == id; }, out);
}

int32_t CTBBillRecord::SelectByCreator(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.create_by == id; }, out);
}

int32_t CTBBillRecord::SelectByModifier(int32_t id, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [id](const TB_BillRecord& r) { return r.last_modify_by == id; }, out);
}

int32_t CTBBillRecord::SelectByProjects(const std::vector<int32_t>& ids, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [&ids](const TB_BillRecord& r) { return InSet(ids, r.project); }, out);
}

int32_t CTBBillRecord::SelectByBillTypes(const std::vector<int32_t>& ids, std::vector<TB_BillRecord>* out) const {
  return CopyIf(
      records_, [&ids](const TB_BillRecord& r) { return InSet(ids, r.bill_type); }, out);
}

namespace {

// Kept answers: a few filters (the lists a window shows at once), each
// answer at most this many rows.
constexpr size_t kKeptSelections = 8;
constexpr size_t kKeptRows = 10000;

}  // namespace

// Although const, this changes the kept answers, so even two simultaneous calls need the owner's
// serialising.
int32_t CTBBillRecord::Select(const BRRequestFilter& filter, std::vector<TB_BillRecord>* out) const {
  // A filter that cannot be compared could never be recognised again, so its answer is neither
  // looked up nor kept.
  if (!tables::ComparableRequest(filter)) return tables::SelectBillRecords(records_, filter, out);
  for (KeptSelection& kept : kept_selections_) {
    if (kept.rows > records_.size() || !tables::SameRequest(kept.filter, filter)) continue;
    // Only Add can have run since the answer was made, so its old rows still hold. An answer made
    // over 100 records, asked again after three additions, is extended from index 100.
    if (kept.rows < records_.size()) {
      tables::ExtendSelection(records_, kept.rows, filter, &kept.answer);
      kept.rows = records_.size();
    }
    *out = kept.answer;
    return static_cast<int32_t>(out->size());
  }
  const int32_t count = tables::SelectBillRecords(records_, filter, out);
  // A larger answer still goes to the caller, but the same filter then scans the whole table again
  // next time.
  if (out->size() <= kKeptRows) {
    // The front is the answer stored earliest. A hit does not move an entry, so even one in
    // frequent use is dropped when its turn comes.
    if (kept_selections_.size() == kKeptSelections) kept_selections_.erase(kept_selections_.begin());
    kept_selections_.push_back({filter, records_.size(), *out});
  }
  return count;
}

// Extending a cached result assumes that the rows it covers are unchanged. A modified or removed
// row breaks that, so such changes have to come through here. The day table keeps its contents,
// but the cleared flag forces a rebuild.
void CTBBillRecord::ForgetDerived() {
  day_table_current_ = false;
  kept_selections_.clear();
}

// Answers a reference to the member table, which the next sum or Close changes. With a table made
// over 40 records and two added since, the same filter sums from index 40; another filter starts
// from the first record and replaces the table.
const std::vector<DaySummaryBase>& CTBBillRecord::RebuildDayTable(const QuickSummaryFilter& filter) {
  if (day_table_current_ && day_table_rows_ <= records_.size() && tables::SameSummaryFilter(filter, last_day_filter_)) {
    tables::ExtendDayTable(records_, day_table_rows_, filter, &last_day_table_);
  } else {
    tables::BuildDayTable(records_, filter, &last_day_table_);
    last_day_filter_ = filter;
  }
  // Both branches have now covered all the records, so the next extension starts after them.
  day_table_rows_ = records_.size();
  day_table_current_ = true;
  return last_day_table_;
}

int32_t CTBBillRecord::SumByDay(std::vector<DaySummaryBase>* out, const QuickSummaryFilter& filter) {
  *out = RebuildDayTable(filter);
  return static_cast<int32_t>(out->size());
}

int32_t CTBBillRecord::SumByMonth(std::vector<MonthSummaryBase>* out, const QuickSummaryFilter& filter) {
  // Months are folded from days, not summed from the bills. The other periods share the same day
  // table, so asking for months and then years with one filter does not rebuild it in between.
  tables::FoldDaysByMonth(RebuildDayTable(filter), out);
  return static_cast<int32_t>(out->size());
}

int32_t CTBBillRecord::SumByQuarter(std::vector<QuarterSummaryBase>* out, const QuickSummaryFilter& filter) {
  tables::FoldDaysByQuarter(RebuildDayTable(filter), out);
  return static_cast<int32_t>(out->size());
}

int32_t CTBBillRecord::SumByHalfYear(std::vector<HalfYearSummaryBase>* out, const QuickSummaryFilter& filter) {
  tables::FoldDaysByHalfYear(RebuildDayTable(filter), out);
  return static_cast<int32_t>(out->size());
}

int32_t CTBBillRecord::SumByYear(std::vector<YearSummaryBase>* out, const QuickSummaryFilter& filter) {
  tables::FoldDaysByYear(RebuildDayTable(filter), out);
  return static_cast<int32_t>(out->size());
}
