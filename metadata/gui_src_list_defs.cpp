/*
 * Builds the default definition of a list control from constant tables and reconciles a stored
 * definition with it. A list kind selects a column table, flags, extra styles and callback names;
 * these are then copied into a ListCtrlInit, one column and one visible caption per table row. The
 * merge starts from the stored definition, falls back to the default columns when the two column
 * sets differ by name, and takes the callbacks from the defaults. The functions share no mutable
 * state, so the caller builds the defaults first and passes them to the merge.
 */
#include "metadata/gui_src_list_defs.h"

#include <cstring>
#include <utility>

#include "base/text/fixed_field.h"

namespace metadata {
namespace {

struct ColumnDef {
  // Separate from the row's place in the table, which gives the display order: "person" has index
  // 6 but stands third among the bill record columns.
  int32_t index;
  const char* name;
  const char* caption;
  int32_t format;
  // The rates of a table do not always add up to 100: the tip columns give 36 + 64 = 100, the bill
  // record columns 7 * 10 + 20 = 90.
  int32_t width_rate;
  int32_t width;
};

// The columns of each family of lists, in default display order.
// clang-format off
const ColumnDef kBillRecordColumns[] = {
    {0, "time", "时间", 1, 10, 80},       {1, "acc", "账户", 1, 10, 80},    {6, "person", "人员", 1, 10, 80},
    {2, "project", "项目", 1, 10, 80},    {3, "bill_type", "科目", 1, 10, 80}, {4, "income", "收入", 1, 10, 80},
    {5, "money", "支出", 1, 10, 80},      {7, "comment", "备注", 1, 20, 80}};
// Shared by kinds 8 to 12, which differ only in the callback that supplies the cell texts.
const ColumnDef kSummaryColumns[] = {
    {0, "time", "时间", 0, 10, 80},       {1, "income", "收入", 0, 10, 80}, {2, "expense", "支出", 0, 10, 80},
    {3, "balance", "当期差额", 0, 10, 80}, {4, "expense_cnt", "收入/支出 次数", 0, 10, 80}};
const ColumnDef kTipColumns[] = {{0, "caption", "", 0, 36, 80}, {1, "data", "", 1, 64, 80}};
const ColumnDef kRebuildColumns[] = {{0, "dl", "类别", 1, 10, 80}};
const ColumnDef kFieldColumns[] = {{0, "field", "字段", 1, 100, 250}};
const ColumnDef kWorkTimeColumns[] = {
    {0, "period", "主期", 0, 10, 80},     {1, "period_ass", "指定为", 0, 10, 80},
    {2, "work_from", "起效时间", 0, 10, 80}, {3, "work_to", "终止时间", 0, 10, 80}};
const ColumnDef kExcludeColumns[] = {{0, "exclude_from", "排除从", 0, 10, 80}, {1, "exclude_to", "排除至", 0, 10, 80}};
const ColumnDef kPointColumns[] = {
    {0, "point_time", "执行点", 0, 10, 80}, {1, "point_excuted", "是否执行", 0, 10, 80},
    {2, "bill_record_id", "账单号", 0, 10, 80}};
const ColumnDef kProfileColumns[] = {
    {0, "id", "ID", 1, 10, 80},           {1, "name", "名字", 1, 10, 80},        {2, "comment", "备注", 1, 10, 80},
    {3, "is_admin", "管理员", 1, 10, 80}, {4, "is_net_user", "网络用户", 1, 10, 80},
    {5, "right", "权限列表", 1, 10, 80},  {6, "creator", "创建者", 1, 10, 80},   {7, "t_create", "创建时间", 1, 20, 80},
    {8, "modifier", "修改者", 1, 20, 80}, {9, "t_modify", "修改时间", 1, 20, 80}};
const ColumnDef kPersonColumns[] = {
    {0, "name", "名字", 0, 10, 80},       {1, "comment", "备注", 0, 10, 80},     {2, "creator", "创建者", 0, 10, 80},
    {3, "t_create", "创建时间", 0, 10, 80}, {4, "last_modify", "最后修改", 0, 10, 80},
    {5, "t_last_modify", "修改时间", 0, 10, 80}};
const ColumnDef kAccountColumns[] = {
    {0, "person", "人员", 0, 10, 80},     {1, "name", "名字", 0, 10, 80},        {2, "image", "图标", 0, 10, 80},
    {3, "init_money", "初始金额", 0, 10, 80}, {4, "balance", "现时资金", 0, 10, 80}, {5, "income", "总收入", 0, 10, 80},
    {6, "expense", "总支出", 0, 10, 80},  {7, "transfer", "转账（入/出", 0, 10, 80}, {8, "comment", "备注", 0, 10, 80}};
const ColumnDef kRuleColumns[] = {
    {0, "name", "名字", 0, 10, 80},       {1, "billbook", "账本", 0, 10, 80},    {2, "person", "人员", 0, 10, 80},
    {3, "accounting_acc", "账户", 0, 10, 80}, {4, "project", "项目", 0, 10, 80}, {5, "bill_type", "类别", 0, 10, 80},
    {6, "money", "金额", 0, 20, 80},      {7, "comment", "备注", 0, 20, 80}};
const ColumnDef kFindTypeColumns[] = {{0, "type", "类型", 0, 10, 80}};
const ColumnDef kConditionColumns[] = {
    {0, "object", "对象", 0, 10, 80}, {1, "field", "字段", 0, 10, 80}, {2, "compare", "比较函数", 0, 10, 80},
    {3, "value", "值", 0, 10, 80}};
// clang-format on

struct ColumnSet {
  const ColumnDef* columns = nullptr;
  size_t count = 0;
};

// Taking the array by reference lets the compiler deduce the row count, so a row added to a table
// needs no other change. The result only points at the table, which must outlive it; the tables
// here are constants with static storage.
template <size_t N>
ColumnSet Set(const ColumnDef (&columns)[N]) {
  return {columns, N};
}

// What a kind of list sets beyond the common defaults.
struct ListKindDef {
  ColumnSet columns;
  bool auto_range = false;
  const char* pop_tip = nullptr;
  const char* disp_info = nullptr;
  const char* column_click = nullptr;
  int32_t style_add = 0;
  int32_t ex_style_add = 0;
};

// Maps a kind to its definition. The braced assignments replace the whole of `def`, and members
// left out of the braces return to their declared defaults.
ListKindDef KindDef(int list_kind) {
  static const char* const kSummaryCallbacks[] = {"list_disp_info_sum_day", "list_disp_info_sum_month",
                                                  "list_disp_info_sum_quarter", "list_disp_info_sum_half_year",
                                                  "list_disp_info_sum_year"};
  ListKindDef def;
  if (list_kind >= 1 && list_kind <= 7) {
    def = {Set(kBillRecordColumns), true, "on_br_list_pop_tip", "list_disp_info_bill_record",
           "act_col_click_bill_record"};
  } else if (list_kind >= 8 && list_kind <= 12) {
    // The range check keeps the subscript within the five names: kind 8 takes entry 0, the daily
    // one, and kind 12 entry 4, the yearly one.
    def = {Set(kSummaryColumns), true, nullptr, kSummaryCallbacks[list_kind - 8]};
  } else {
    switch (list_kind) {
      case 13: def.columns = Set(kTipColumns); break;
      case 14: def.columns = Set(kRebuildColumns); break;
      case 15: def.columns = Set(kFieldColumns); break;
      case 16: def = {Set(kWorkTimeColumns), true}; break;
      case 17: def = {Set(kExcludeColumns), true}; break;
      case 18: def = {Set(kPointColumns), true, nullptr, "list_disp_info_bra_point"}; break;
      case 19: def.columns = Set(kProfileColumns); break;
      case 21: def = {Set(kPersonColumns), true}; break;
      case 22: def = {Set(kAccountColumns), true}; break;
      case 23:
        def = {Set(kRuleColumns), true, nullptr, "list_disp_info_br_automation"};
        // Must follow the braced assignment above, which would reset it to 0.
        def.style_add = kListStyleSingleSelection;
        break;
      case 24:
        def = {Set(kFindTypeColumns), true};
        def.style_add = kListStyleSingleSelection;
        def.ex_style_add = kListExStyleCheckBoxes;
        break;
      case 25: def = {Set(kConditionColumns), true}; break;
      default: break;  // 0, 20 and unknown kinds: no columns
    }
  }
  return def;
}

ListColumn_Ex MakeColumn(const ColumnDef& def) {
  ListColumn_Ex column;
  column.lc.index = def.index;
  base::CopyToField(column.lc.name, def.name);
  base::CopyToField(column.lc.caption, def.caption);
  column.lc.format = def.format;
  column.lc.width = def.width;
  column.lc.width_rate = def.width_rate;
  // The width limits and sort direction are the same for every column and so are not in the
  // tables.
  column.lc.min_width = 80;
  column.lc.max_width = 0;
  column.lc.b_sort_up = false;
  return column;
}

bool HasColumnNamed(const ListCtrlInit& layout, const char* name) {
  // The comparison is exact and case-sensitive, and looks at the internal name, not the caption.
  for (const ListColumn_Ex& column : layout.vec_col) {
    if (std::strcmp(column.lc.name, name) == 0) return true;
  }
  return false;
}

// As many columns as the defaults, each a default one and every default one
// there: a column stored twice means another is missing.
bool StoredColumnsFit(const ListCtrlInit& defaults, const ListCtrlInit& stored) {
  if (stored.vec_col.size() != defaults.vec_col.size()) return false;
  for (const ListColumn_Ex& column : stored.vec_col) {
    if (!HasColumnNamed(defaults, column.lc.name)) return false;
  }
  // Needed beside the equal count: for defaults a, b, c and stored a, a, b the first loop passes,
  // and only this one finds c missing. Order is not compared, so columns the user has rearranged
  // still fit.
  for (const ListColumn_Ex& column : defaults.vec_col) {
    if (!HasColumnNamed(stored, column.lc.name)) return false;
  }
  return true;
}

}  // namespace

void DefaultListCtrlInit(int list_kind, const char* name, ListCtrlInit* out) {
  *out = ListCtrlInit();
  // `name` must not point into *out, whose old contents are already gone at this point.
  base::CopyToField(out->name, name);
  const ListKindDef def = KindDef(list_kind);
  // Adding works like setting a bit because 33 is 32 + 1 and does not contain 4: a list with check
  // boxes gets 37.
  out->ex_style = kListExStyleDefault + def.ex_style_add;
  out->style_add = def.style_add;
  out->b_auto_range = def.auto_range;
  if (def.pop_tip != nullptr) base::CopyToField(out->sz_func_pop_tip, def.pop_tip);
  if (def.disp_info != nullptr) base::CopyToField(out->sz_func_disp_info, def.disp_info);
  if (def.column_click != nullptr) base::CopyToField(out->sz_func_colum_click, def.column_click);
  for (size_t i = 0; i < def.columns.count; ++i) {
    out->vec_col.push_back(MakeColumn(def.columns.columns[i]));
    // Read back from the column just added, so the visible caption matches the stored field
    // exactly; the column has to be pushed first.
    out->vec_visible_col.push_back(out->vec_col.back().lc.caption);
  }
}

bool MergeStoredListCtrlInit(const ListCtrlInit& defaults, const ListCtrlInit& stored, ListCtrlInit* out) {
  // Decided before anything is written, since *out may be one of the two definitions compared
  // here.
  const bool replace_columns = !StoredColumnsFit(defaults, stored);
  ListCtrlInit merged = stored;  // `out` may be either argument
  // Only the columns are replaced; the name, styles, flags and visible captions remain the stored
  // ones.
  if (replace_columns) merged.vec_col = defaults.vec_col;
  // Pointers and names are taken together, whether or not the columns fit, so they stay paired and
  // a stored definition cannot change which callbacks a list uses.
  merged.func_pop_tip = defaults.func_pop_tip;
  merged.func_disp_info = defaults.func_disp_info;
  merged.func_colum_click = defaults.func_colum_click;
  base::CopyToField(merged.sz_func_pop_tip, defaults.sz_func_pop_tip);
  base::CopyToField(merged.sz_func_disp_info, defaults.sz_func_disp_info);
  base::CopyToField(merged.sz_func_colum_click, defaults.sz_func_colum_click);
  *out = std::move(merged);
  return replace_columns;
}

}  // namespace metadata
