// CZELUser: what a login does with the journals of the set folder before it
// replays them, as the bill file judges them (replayed_journals.h). A
// journal the file already holds, some of its changes changed further
// since, is set aside under a name no login replays, and said in one box; a
// journal the file cannot tell of is the person's to replay or set aside; a
// file that holds no change under a name no journal takes (a person's
// notes.act) is no journal: it stays where it is, named once in the error
// log. Nothing is deleted.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"

namespace {

// The ending a journal set aside as one the bill file holds takes.
constexpr char kAlreadyInTag[] = "replayed";
// The ending a journal the person chose not to replay takes.
constexpr char kDeclinedTag[] = "set-aside";
// The journals one box names; the rest it counts.
constexpr size_t kJournalsNamed = 5;

}  // namespace

void CZELUserImpl::SortOutPendingJournals() {
  if (pending_journals_.empty()) return;
  const std::string bill_file = paths_.GetBillRecordFile();
  const std::vector<JournalJudgement> judged = journal_.Judge(bill_file, pending_journals_);
  for (const std::string& path : journal_.NotJournalsToName(bill_file, judged)) {
    LogUserError(root_, "no change could be read, not a journal, left where it is: %s", path.c_str());
  }
  std::vector<std::string> to_replay;
  std::vector<std::pair<std::string, std::string>> already_in;
  for (const JournalJudgement& journal : judged) {
    switch (journal.verdict) {
      case JournalVerdict::kReplay: to_replay.push_back(journal.path); break;
      case JournalVerdict::kNoJournal: break;
      case JournalVerdict::kAlreadyIn:
        already_in.emplace_back(journal.path, CChangeJournal::SetAside(journal.path, kAlreadyInTag));
        break;
      case JournalVerdict::kAsk:
        if (AskToReplayJournal(journal)) {
          LogUserError(root_, "journal the bill file cannot tell of, replayed as the person chose: %s",
                       journal.path.c_str());
          to_replay.push_back(journal.path);
        } else {
          const std::string kept_as = CChangeJournal::SetAside(journal.path, kDeclinedTag);
          LogUserError(root_, "journal the bill file cannot tell of, not replayed as the person chose, %s: %s",
                       kept_as.empty() ? "left where it is" : ("kept as " + kept_as).c_str(), journal.path.c_str());
        }
        break;
    }
  }
  if (!already_in.empty()) TellJournalsAlreadyIn(already_in);
  pending_journals_ = std::move(to_replay);
}

void CZELUserImpl::TellJournalsAlreadyIn(const std::vector<std::pair<std::string, std::string>>& aside) {
  std::string listed;
  for (size_t at = 0; at < aside.size(); ++at) {
    const auto& [journal, kept_as] = aside[at];
    LogUserError(root_, "journal already in the bill file, not replayed, %s: %s",
                 kept_as.empty() ? "left where it is" : ("kept as " + kept_as).c_str(), journal.c_str());
    if (at >= kJournalsNamed) continue;
    listed += kept_as.empty() ? "“" + journal + "”（无法改名，仍留在原处，以后登录也不会记入）\n"
                              : "“" + journal + "”，已原样改名为“" + kept_as + "”\n";
  }
  if (aside.size() > kJournalsNamed) {
    char more[96];
    std::snprintf(more, sizeof(more), "另有 %zu 个。\n", aside.size() - kJournalsNamed);
    listed += more;
  }
  char text[4096];
  std::snprintf(text, sizeof(text),
                "下列变更日志中的每一条变更，账单文件“%s”中都已经有了，其中有的账单之后又改过或删除了；"
                "再记入一次会把这些账单改回当时的样子，所以没有记入：\n%s\n"
                "它们已原样保留，以后登录也不会记入；不需要时可以删除。",
                paths_.GetBillRecordFile(), listed.c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONINFORMATION);
}

bool CZELUserImpl::AskToReplayJournal(const JournalJudgement& judged) {
  char why[1024];
  switch (judged.reason) {
    case AskReason::kAfterTheSet: {
      const ZelFinaceCfg* cfg = finace_ != nullptr ? finace_->get_finace_cfg() : nullptr;
      std::snprintf(why, sizeof(why),
                    "的编号 %lld 大于账套记下的最后一个编号 %d：它是在账套现有的这些文件之后记下的"
                    "（例如把账套较早的副本恢复到账套文件夹之后，留下了较新的变更日志）。",
                    static_cast<long long>(judged.number), cfg != nullptr ? cfg->n_last_action_id : 0);
      break;
    }
    case AskReason::kUnknownBills:
      std::snprintf(why, sizeof(why),
                    "改动了账单文件中从未有过的 %zu 条账单：它是在账单文件没有的变更之后记下的"
                    "（例如恢复了较早的副本之后留下的较新的变更日志）。",
                    judged.unknown);
      break;
    case AskReason::kPartlyIn:
      std::snprintf(why, sizeof(why), "中有 %zu 条变更账单文件中已经有了（或者之后又改过、删除了），另外 %zu 条没有。",
                    judged.later + judged.held, judged.missing + judged.maybe_deleted);
      break;
    case AskReason::kMaybeDeleted:
    case AskReason::kNone:
      std::snprintf(why, sizeof(why),
                    "只新增了 %zu 条账单，账单文件中都没有；历史文件夹中有它的一份副本，"
                    "它可能已经记入过，这些账单之后又被删除了。",
                    judged.maybe_deleted);
      break;
  }
  char text[4096];
  std::snprintf(text, sizeof(text),
                "变更日志“%s”%s\n\n账单文件“%s”无法判断它是否应当记入。\n\n"
                "要记入它，请点“是”：它的每一条变更都会记入账单文件，已有的账单会改成它记下的样子。\n\n"
                "不记入，请点“否”：账单不变，它原样改名（文件名后加上“.%s-日期-时间”）留在原处；"
                "以后要记入，把它改回原来的文件名后重新登录。",
                judged.path.c_str(), why, paths_.GetBillRecordFile(), kDeclinedTag);
  const int answer =
      platform::ShowMessageBox(text, nullptr, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  return answer == platform::IDYES;
}
