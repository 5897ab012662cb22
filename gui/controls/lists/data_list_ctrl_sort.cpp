// Sorting the stored rows by one column's texts.

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/text/literal_classifier.h"
#include "gui/controls/lists/data_list_ctrl.h"

namespace {

// One key per row, indexed by the row's number before the sort. The vectors stay put while the
// list moves its rows, so those numbers stay valid through every comparison.
struct SortKeys {
  bool numeric = false;
  bool descending = false;
  std::vector<double> numbers;
  std::vector<std::string> texts;  // ASCII letters upper-cased
};

// The first two arguments are the items' data, which SortByColumn has set to the old row numbers
// before it calls SortItems. Reversing negates the result, so equal keys compare as 0 in both
// directions.
int CompareRows(intptr_t first, intptr_t second, intptr_t context) {
  const auto& keys = *reinterpret_cast<const SortKeys*>(context);
  int order = 0;
  if (keys.numeric) {
    const double a = keys.numbers[static_cast<size_t>(first)];
    const double b = keys.numbers[static_cast<size_t>(second)];
    order = a < b ? -1 : b < a ? 1 : 0;
  } else {
    // std::string compares its bytes as unsigned char.
    order = keys.texts[static_cast<size_t>(first)].compare(keys.texts[static_cast<size_t>(second)]);
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  return keys.descending ? -order : order;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// A column click callback takes precedence over automatic sorting: once it has run, the click
// counts as handled and no row moves.
bool CDataListCtrl::OnColumnClick(ui::UiNmListView& click) {
  if (click_fn_ != nullptr) {
    click_fn_(this, click.item, click.sub_item, &click);
    return true;
  }
  if (!auto_sort_) return false;
  sort_down_.resize(static_cast<size_t>(GetColumnCount()), false);
  SortByColumn(click.sub_item);
  return true;
}

void CDataListCtrl::SortByColumn(int column) {
  const int rows = GetItemCount();
  if (rows < 2 || column < 0 || column >= GetColumnCount() || (GetListStyle() & ui::LVS_OWNERDATA)) return;
  if (sort_down_.size() < static_cast<size_t>(GetColumnCount()))
    sort_down_.resize(static_cast<size_t>(GetColumnCount()), false);
  SortKeys keys;
  keys.descending = sort_down_[static_cast<size_t>(column)];
  keys.numeric = true;
  // One non-empty cell that is no number turns the whole column into text. Empty cells do not
  // decide it; in a numeric column strtod reads them as 0, so "5", "" and "-1" sort up as "-1",
  // "", "5".
  for (int row = 0; row < rows; ++row) {
    std::string text = CellText255(row, column);
    if (!text.empty() && (base::ClassifyLiteral(text.data(), text.size()) & base::kLiteralNumberMask) == 0)
      keys.numeric = false;
    keys.texts.push_back(std::move(text));
  }
  if (keys.numeric) {
    // Numbers of the classifier's form: digits, one dot, a leading minus;
    // strtod reads them alike in every locale.
    for (const std::string& text : keys.texts) keys.numbers.push_back(std::strtod(text.c_str(), nullptr));
  } else {
    for (std::string& text : keys.texts) text = Upper(std::move(text));
  }
  // The item data is borrowed to carry the old row numbers through the sort; the callers' values
  // wait here, by old row.
  std::vector<intptr_t> data(static_cast<size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    data[static_cast<size_t>(row)] = GetItemData(row);
    SetItemData(row, row);
  }
  SortItems(&CompareRows, reinterpret_cast<intptr_t>(&keys));
  // Each row keeps its item data and its record's id.
  std::vector<int32_t> ids(row_ids_.empty() ? 0 : static_cast<size_t>(rows), 0);
  // The borrowed number tells where each row came from: if row 0 now holds 2, it takes back
  // data[2] and the id of old row 2. GetRowId still reads row_ids_ in the old order, so that
  // vector may be replaced only after the loop.
  for (int row = 0; row < rows; ++row) {
    const auto old_row = static_cast<size_t>(GetItemData(row));
    SetItemData(row, data[old_row]);
    if (static_cast<size_t>(row) < ids.size()) ids[static_cast<size_t>(row)] = GetRowId(static_cast<int>(old_row));
  }
  row_ids_ = std::move(ids);
  // The next sort of this column runs the other way. The early return above skips this, so a click
  // that sorts nothing leaves the direction alone.
  sort_down_[static_cast<size_t>(column)] = !sort_down_[static_cast<size_t>(column)];
}
