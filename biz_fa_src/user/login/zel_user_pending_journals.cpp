// CZELUser: what a login does with the journals of the set folder before it
// replays them, as the bill file's memory judges each change
// (replayed_journals.h). A change the file lacks is taken, one it holds or
// holds later is passed over, silently. The person chooses only for
// journals written after the set's files (a copy of the set put back over
// newer files: by default the copy stays as it was put back), and where the
// record cannot tell for a bill the history deleted (by default it comes
// back); a journal brought back so, or renamed back, also brings its bills
// into the account totals where those lack only them; journals that change bills
// the file holds as other bills are set aside and told; additions whose id
// the file holds as another bill keep their bills under new ids; a file
// that holds no change under a name no journal takes (a person's
// notes.act) is no journal: it stays where it is, named once in the error
// log. Nothing is deleted.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/files/damaged_copy.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box.h"

namespace {

// The journals or ids one box names; the rest it counts.
constexpr size_t kNamedInABox = 5;

std::string QuotedNames(const std::vector<std::string>& names) {
  std::string listed;
  for (size_t at = 0; at < names.size() && at < kNamedInABox; ++at) listed += (at > 0 ? "、“" : "“") + names[at] + "”";
  if (names.size() > kNamedInABox) {
    char more[64];
    std::snprintf(more, sizeof(more), "等 %zu 个", names.size());
    listed += more;
  }
  return listed;
}

std::string IdList(const std::vector<int32_t>& ids) {
  std::string listed;
  for (size_t at = 0; at < ids.size() && at < kNamedInABox; ++at) {
    listed += (at > 0 ? "、" : "") + std::to_string(ids[at]);
  }
  if (ids.size() > kNamedInABox) listed += " 等";
  return listed;
}

void ShowInformation(const std::string& text) {
  platform::ShowMessageBox(text.c_str(), nullptr, platform::MB_OK | platform::MB_ICONINFORMATION);
}

}  // namespace

void CZELUserImpl::SortOutPendingJournals() {
  if (pending_journals_.empty()) return;
  const std::string bill_file = paths_.GetBillRecordFile();
  CPendingJudge judge(root_, journal_.JudgeInput(bill_file));
  judge.Judge(pending_journals_);
  for (const std::string& path : journal_.NotJournalsToName(judge.judged())) {
    LogUserError(root_, "no change could be read, not a journal, left where it is: %s", path.c_str());
  }
  if (!judge.damaged_rows().empty()) TellDamagedBillRows(judge);
  AskAboutJournalsAfterTheSet(&judge);
  AskAboutJournalsMaybeDeleted(&judge);
  replay_plan_ = judge.Plan();
  SetAsideJournalsOfOtherBills(&judge);
  // What this process changed of a journal set aside is shown no more.
  if (replay_plan_.journals.size() != pending_journals_.size()) bill_records_.ForgetKeptChanges();
  pending_journals_ = replay_plan_.journals;
}

std::string CZELUserImpl::SetAsideJournal(CPendingJudge* judge, size_t at, const char* why) {
  JournalJudgement& judged = judge->judged()[at];
  // Its bills were never in the file: a later judgement takes them back.
  if (!bill_memory_.NoteSetAside(judge->NeverHeldIds(at), judged.number)) {
    LogUserError(root_, "bill file record not written: %s", paths_.GetBillRecordFile());
  }
  const std::string kept_as = CChangeJournal::SetAside(judged.path, CChangeJournal::kSetAsideTag);
  LogUserError(root_, "journal %s, not replayed, %s: %s", why,
               kept_as.empty() ? "left where it is" : ("kept as " + kept_as).c_str(), judged.path.c_str());
  return kept_as;
}

// 否 sets every journal asked about aside; any other answer brings them
// back.
void CZELUserImpl::TakeAnswer(CPendingJudge* judge, JournalVerdict asked, int answer, const char* why) {
  std::vector<JournalJudgement>& judged = judge->judged();
  for (size_t at = 0; at < judged.size(); ++at) {
    if (judged[at].verdict != asked) continue;
    if (answer == platform::IDNO) {
      judged[at].verdict = JournalVerdict::kSetAside;
      SetAsideJournal(judge, at, why);
    } else {
      LogUserError(root_, "journal %s, replayed as the person chose: %s", why, judged[at].path.c_str());
      judged[at].verdict = JournalVerdict::kReplay;
      judged[at].brought_back = true;
    }
  }
}

void CZELUserImpl::AskAboutJournalsAfterTheSet(CPendingJudge* judge) {
  std::vector<JournalJudgement>& judged = judge->judged();
  std::vector<std::string> after;
  std::vector<std::string> lacking;
  for (const JournalJudgement& journal : judged) {
    if (journal.verdict != JournalVerdict::kAfterTheSet) continue;
    after.push_back(journal.path);
    for (const std::string& name : journal.lacking) {
      if (std::find(lacking.begin(), lacking.end(), name) == lacking.end()) lacking.push_back(name);
    }
  }
  if (after.empty()) return;
  const std::string history = journal_.Place().history;
  const std::string why =
      lacking.empty() ? std::string(
                            "的编号大于账套记下的最后一个编号：它们是在账套现有的这些文件之后记下的"
                            "（例如把账套的副本复制到了账套文件夹中，而它们当时留在文件夹里）。")
                      : "是在历史文件夹“" + history + "”中的变更日志" + QuotedNames(lacking) +
                            "之后记下的，而账单文件“" + paths_.GetBillRecordFile() +
                            "”中没有后者的变更：账套的文件是从较早的副本恢复的（例如把副本复制到了账套文件夹中）。";
  const std::string text =
      "变更日志" + QuotedNames(after) + why + "\n\n要记入它们，请点“是”：它们的变更中账单文件没有的都会记入" +
      (lacking.empty() ? std::string("。") : std::string("（历史文件夹中的那些不会记入）。")) +
      "\n\n要保持恢复后的样子，请点“否”：账单不变，这些变更日志原样改名（文件名后加上“.set-aside-日期-时间”）"
      "留在原处；以后要记入，" +
      (lacking.empty() ? std::string("") : std::string("把历史文件夹中上面的那些变更日志复制回账套文件夹，再")) +
      "把它们改回原来的文件名，然后重新登录。";
  const int answer = platform::ShowMessageBox(text.c_str(), nullptr,
                                              platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  TakeAnswer(judge, JournalVerdict::kAfterTheSet, answer, "written after the set's files");
}

void CZELUserImpl::AskAboutJournalsMaybeDeleted(CPendingJudge* judge) {
  std::vector<JournalJudgement>& judged = judge->judged();
  std::vector<std::string> journals;
  std::vector<std::string> deleted_in;
  std::vector<int32_t> ids;
  for (const JournalJudgement& journal : judged) {
    if (journal.verdict != JournalVerdict::kMaybeDeleted) continue;
    journals.push_back(journal.path);
    ids.insert(ids.end(), journal.maybe_deleted.begin(), journal.maybe_deleted.end());
    for (const std::string& name : journal.deleted_in) {
      if (std::find(deleted_in.begin(), deleted_in.end(), name) == deleted_in.end()) deleted_in.push_back(name);
    }
  }
  if (journals.empty()) return;
  const std::string text =
      "变更日志" + QuotedNames(journals) + "新增的账单（编号 " + IdList(ids) + "）账单文件“" +
      paths_.GetBillRecordFile() + "”中没有，而历史文件夹“" + journal_.Place().history + "”中的变更日志" +
      QuotedNames(deleted_in) +
      "删除过它们。账单文件旁记下它的情况的文件“bill_record.taken”不在了或者不是这个账单文件的，"
      "无法判断这些账单是之后删除了，还是从备份恢复的账单文件还缺少它们。\n\n"
      "要记入它们，请点“是”：账单文件没有的变更都会记入；如果它们本该是删除了的，之后再删除即可。\n\n"
      "不记入，请点“否”：账单不变，这些变更日志原样改名（文件名后加上“.set-aside-日期-时间”）留在原处；"
      "以后要记入，把它们改回原来的文件名后重新登录。";
  const int answer = platform::ShowMessageBox(text.c_str(), nullptr, platform::MB_YESNO | platform::MB_ICONQUESTION);
  TakeAnswer(judge, JournalVerdict::kMaybeDeleted, answer, "adding bills the history deleted");
}

void CZELUserImpl::SetAsideJournalsOfOtherBills(CPendingJudge* judge) {
  std::vector<JournalJudgement>& judged = judge->judged();
  const std::string bill_file = paths_.GetBillRecordFile();
  const std::string where = bill_memory_.Unchanged() ? "账单文件自程序上次写入之后没有改动过，它多半来自另一个账套"
                                                     : "账单文件在程序上次写入之后被改动过（例如从备份中恢复过），"
                                                       "可能是账单文件的这些行已损坏，也可能它来自另一个账套";
  for (size_t at = 0; at < judged.size(); ++at) {
    const JournalJudgement& journal = judged[at];
    if (journal.verdict == JournalVerdict::kReplay && journal.renumbered > 0) {
      LogUserError(root_, "journal adds %zu bills under ids the bill file holds as other bills, given new ids: %s",
                   journal.renumbered, journal.path.c_str());
      ShowInformation("变更日志“" + journal.path + "”新增的 " + std::to_string(journal.renumbered) +
                      " 条账单，编号在账单文件“" + bill_file +
                      "”中已是别的账单的（较早的版本曾把同一个编号给过两条账单，或者它来自另一个账套）："
                      "这些账单已换用新的编号记入，别的账单都没有改动。");
    }
    if (journal.verdict != JournalVerdict::kNotThisSets) continue;
    const std::string kept_as = SetAsideJournal(judge, at, "changes bills the bill file holds as other bills");
    ShowInformation("变更日志“" + journal.path + "”改动的账单（编号 " + IdList(journal.other_bills) + "）在账单文件“" +
                    bill_file + "”中是别的账单（创建时间不同）：" + where + "。\n\n它没有记入，账单文件没有改动；" +
                    (kept_as.empty() ? std::string("它无法改名，仍留在原处，以后登录也不会记入。")
                                     : "它已原样改名为“" + kept_as + "”。") +
                    "确认它属于本账套（账单文件从备份恢复之后）再把它改回原来的文件名，重新登录即可记入。");
  }
}

void CZELUserImpl::TellDamagedBillRows(const CPendingJudge& judge) {
  const std::string bill_file = paths_.GetBillRecordFile();
  const std::string copy = base::KeepDamagedCopy(bill_file);
  const size_t first = judge.damaged_rows().front();
  LogUserError(root_, "bill file holds %zu rows with ids never given, first row %zu, kept as %s: %s",
               judge.damaged_rows().size(), first + 1, copy.empty() ? "(no copy)" : copy.c_str(), bill_file.c_str());
  char text[4096];
  std::snprintf(text, sizeof(text),
                "账单文件“%s”已损坏：有 %zu 行的账单编号是本账套从未给出过的（第一处在第 %zu 行）。%s"
                "这些行照原样保留，本次登录的其余变更照常记入。\n\n"
                "如要从备份中恢复该文件，请退出程序，%s然后重新登录。",
                bill_file.c_str(), judge.damaged_rows().size(), first + 1,
                copy.empty() ? "" : ("原文件已原样保存为“" + copy + "”。").c_str(), RestoreFromBackupAdvice().c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}
