/*
 * Builds the Chinese sentences that explain a refused change or login, from names, kinds and
 * counts the caller passes in. Whether to refuse is already decided by then: the functions here
 * look up nothing and keep no state. For a record in use, Facts turns the counts of a RecordUses
 * into one clause, children first and users second, and the public functions put the subject
 * before it and the advice after it. Names go straight into std::string, so they must not be null,
 * except for the parent of TreeLoopText.
 */
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"

#include <vector>

#include "md/accounting_db_def.h"

namespace {

std::string Quoted(const char* name) { return std::string("“") + name + "”"; }

// A value other than BT_TYPE_INCOME reads as an expense, so no kind is left without a word.
const char* KindName(int32_t kind) { return kind == BT_TYPE_INCOME ? "收入" : "支出"; }

// "a", "a和b", "a、b和c": the parts joined as a list, `and` before the last.
std::string Listed(const std::vector<std::string>& parts, const char* and_word) {
  std::string listed;
  for (size_t at = 0; at < parts.size(); ++at) {
    // With two parts the second is already the last, so only `and_word` appears; "、" needs three
    // or more.
    if (at > 0) listed += at + 1 == parts.size() ? and_word : "、";
    listed += parts[at];
  }
  return listed;
}

// "被 3 条账单、2 条转账和 1 条自动记账规则使用", or "" when none of them
// names the record.
std::string UsedBy(const RecordUses& uses) {
  std::vector<std::string> by;
  if (uses.bills > 0) by.push_back(std::to_string(uses.bills) + " 条账单");
  if (uses.transfers > 0) by.push_back(std::to_string(uses.transfers) + " 条转账");
  if (uses.accounts > 0) by.push_back(std::to_string(uses.accounts) + " 个账户");
  if (uses.rules > 0) by.push_back(std::to_string(uses.rules) + " 条自动记账规则");
  // A count follows "和" after a blank, as it follows "被".
  return by.empty() ? std::string() : "被 " + Listed(by, "和 ") + "使用";
}

// "下面还有子类别“加班费”" or "下面还有 2 个子项目（如“厨房”）": the
// children of a record of kind `what` ("类别", "项目").
std::string HasChildren(const RecordUses& uses, const char* what) {
  // Facts calls this only for a count above 0; the plural branch would otherwise announce 0
  // children with an empty example.
  if (uses.children == 1) return std::string("下面还有子") + what + Quoted(uses.first_child.c_str());
  return "下面还有 " + std::to_string(uses.children) + " 个子" + what + "（如" + Quoted(uses.first_child.c_str()) +
         "）";
}

// What names the record of kind `what`, as one clause: "下面还有子类别“加班费”，被 3 条账单使用".
std::string Facts(const RecordUses& uses, const char* what) {
  // Both halves may be empty, which leaves no clause at all; the comma goes in only when both have
  // text.
  std::string facts = uses.children > 0 ? HasChildren(uses, what) : "";
  const std::string by = UsedBy(uses);
  if (!facts.empty() && !by.empty()) facts += "，";
  return facts + by;
}

// "这些账单、账户和规则" and the like: what the person can move to another
// record or delete.
std::string TheUsers(const RecordUses& uses) {
  // Transfers and children are left out: DeleteInUseText returns before this for transfers and
  // words the children itself. At least one count must be above 0, or "这些" stands alone.
  std::vector<std::string> users;
  if (uses.bills > 0) users.push_back("账单");
  if (uses.accounts > 0) users.push_back("账户");
  if (uses.rules > 0) users.push_back("规则");
  return "这些" + Listed(users, "和");
}

}  // namespace

std::string DeleteInUseText(const char* what, const char* name, const RecordUses& uses) {
  const std::string subject = std::string(what) + Quoted(name);
  // Transfers are never changed or deleted: nothing the person does frees
  // their account, whatever the bills.
  if (uses.transfers > 0)
    return subject + Facts(uses, what) + "，不能删除：转账记录会一直保留，它们转出、转入的账户也要保留。";
  // Tested after the transfers, since a transfer blocks the deletion whatever the bills hold.
  // Without the bills the uses are incomplete, so no counts are given.
  if (uses.bills_unknown) {
    return "账单文件读不出来，无法确定" + subject + "是否还被账单使用，所以没有删除。请检查账单文件后再试。";
  }
  // Must test the same counts as TheUsers, which supplies the noun for this advice.
  const bool moved = uses.bills > 0 || uses.accounts > 0 || uses.rules > 0;
  std::string text = subject + Facts(uses, what) + "，不能删除。请先";
  // One child and 3 bills under a 类别 give "请先删除这些子类别或把它们移到别的类别下，并把这些账单改用别的类别，或删除它们。"
  if (uses.children > 0) text += std::string("删除这些子") + what + "或把它们移到别的" + what + "下";
  if (uses.children > 0 && moved) text += "，并";
  if (moved) text += "把" + TheUsers(uses) + "改用别的" + what + "，或删除它们";
  return text + "。";
}

std::string KindChangeInUseText(const char* name, int32_t kind, const RecordUses& uses) {
  if (uses.bills_unknown) {
    return std::string("账单文件读不出来，无法确定类别") + Quoted(name) + "是否还被账单使用，所以没有改为" +
           KindName(kind) + "类别。请检查账单文件后再试。";
  }
  return "类别" + Quoted(name) + Facts(uses, "类别") + "，不能改为" + KindName(kind) + "类别。请另建一个" +
         KindName(kind) + "类别。";
}

std::string ParentOfOtherKindText(const char* name, int32_t kind, const char* parent) {
  // Derived from `kind` alone, so the caller must already know that the parent's kind differs.
  const int32_t other = kind == BT_TYPE_INCOME ? BT_TYPE_EXPENSE : BT_TYPE_INCOME;
  return "父科目" + Quoted(parent) + "是" + KindName(other) + "类别，" + KindName(kind) + "类别" + Quoted(name) +
         "不能放在它下面。请选择一个" + KindName(kind) + "类别作父科目。";
}

std::string ParentInOtherBookText(const char* name, const char* book, const char* parent, const char* parent_book) {
  return "父项目" + Quoted(parent) + "在账本" + Quoted(parent_book) + "里，项目" + Quoted(name) + "要放在账本" +
         Quoted(book) + "里，不能放在它下面：请在“账本”中选择" + Quoted(parent_book) + "，或不选父项目。";
}

std::string ProjectMoveInUseText(const char* name, const char* book, const char* to, const RecordUses& uses) {
  if (uses.bills_unknown) {
    return "账单文件读不出来，无法确定项目" + Quoted(name) + "是否还被账单使用，所以没有移到账本" + Quoted(to) +
           "。请检查账单文件后再试。";
  }
  // "它们" refers back to the uses listed by Facts, so `uses` needs at least one entry.
  return "项目" + Quoted(name) + Facts(uses, "项目") + "，不能移到账本" + Quoted(to) + "：它们都在账本" + Quoted(book) +
         "里，项目要和它们在同一个账本。请在账本" + Quoted(to) + "里另建一个项目。";
}

std::string AmountOfOtherKindText(const char* name, int32_t kind, double money) {
  // The sign decides: 100 under an expense category gives "不能记收入", then offers an income category
  // or recording it as 支出. Zero counts as an expense.
  const char* asked = money > 0 ? "收入" : "支出";
  const char* fits = kind == BT_TYPE_INCOME ? "收入" : "支出";
  return "类别" + Quoted(name) + "是" + KindName(kind) + "类别，不能记" + asked + "。请选择一个" + asked +
         "类别，或改记为" + fits + "。";
}

std::string NameTakenText(const char* what, const char* name) {
  return std::string("已经有名为") + Quoted(name) + "的" + what + "，两个" + what + "不能同名：请换一个名字。";
}

std::string TreeLoopText(const char* what, const char* name, const char* parent, const char* field) {
  const std::string way = std::string("：请在") + Quoted(field) + "中选择别的" + what + "，或不选" + field + "。";
  // Must come before `parent` is quoted, as building a string from null is undefined.
  if (parent == nullptr) return what + Quoted(name) + "不能作它自己的" + field + way;
  return what + Quoted(parent) + "在" + what + Quoted(name) + "下面，不能作它的" + field + way;
}

std::string NoRecordText(const char* field, const char* name) {
  // An empty name means nothing was chosen; a filled one that found no record gets the
  // renamed-or-deleted wording.
  if (name[0] == '\0') {
    return std::string("还没有选择") + field + "：请在" + Quoted(field) + "中选择一个" + field + "。";
  }
  return field + Quoted(name) + "已经没有了（可能已改名或删除）：请在" + Quoted(field) + "中重新选择。";
}

std::string NoProjectInBookText(const char* name, const char* book) {
  if (name[0] == '\0') return "还没有选择项目：请在“项目”中选择当前账本" + Quoted(book) + "的项目。";
  return "项目" + Quoted(name) + "不在当前的账本" + Quoted(book) + "里：请在“项目”中选择当前账本的项目。";
}

std::string ProjectOfOtherBookText(const char* name, const char* book, const char* open) {
  return "项目" + Quoted(name) + "属于账本" + Quoted(book) + "，不在当前的账本" + Quoted(open) +
         "里：请在“项目”中选择当前账本的项目。";
}

// Differs from ProjectOfOtherBookText in its advice: here the project itself is to be edited, so
// the person switches books instead of picking another project.
std::string ProjectNotOfOpenBookText(const char* name, const char* book, const char* open) {
  return "项目" + Quoted(name) + "属于账本" + Quoted(book) + "，不在当前的账本" + Quoted(open) +
         "里，没有修改：请先切换到账本" + Quoted(book) + "再修改它。";
}

// InvalidRuleText falls back to this once name, book and all four records pass, so an infinite or
// NaN amount gets these words too.
std::string AmountTooSmallText() { return "金额至少是 0.01：请在“金额”中填写要记的金额。"; }

// Takes no argument, so the answer cannot vary with the check that failed.
std::string WrongLoginText() {
  return "用户名或密码不对，没有登录：请检查用户名和密码（密码区分大小写，请留意大写锁定和输入法），"
         "并确认选择的账务是对的。";
}

// `file` may also be a folder: TellUnwrittenFile passes the journal's folder when no journal file
// could be named.
std::string FileNotWrittenText(const char* file) {
  return "文件" + Quoted(file) +
         "写不进去，这次更改没有保存：请检查磁盘是否已满、这个文件和它的文件夹能否写入，然后再试。";
}

// `cannot` follows "修复它之前" directly, so it has to be a whole predicate, not just a noun.
std::string DamagedFileText(const char* what, const char* file, const char* cannot) {
  return std::string(what) + "文件" + Quoted(file) + "读不出来（它原样保留着），修复它之前" + cannot +
         "：请修复或移走这个文件，再重新登录。";
}
