// CZELUser: the reasons it gives with a refused change beyond the texts of
// zel_user_refusal_texts.h: names a bill or rule finds no record for, a
// name another record has, and a file a change could not write.

#include "biz_fa_src/user/records/zel_user_refusals.h"

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_project.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_result.h"

namespace {

// Why a bill naming project `name` finds no project in the open bill book
// `open`, when the name is a project of another book (a form kept it from
// the book open before): the words for the person, else "".
std::string OtherBookOfProjectText(const CTBProject& projects, const CTBBillBook& books, const TB_BillBook& open,
                                   const char* name) {
  const TB_Project* project = projects.FindById(projects.GetIdByName(name));
  const TB_BillBook* book = project != nullptr ? books.FindById(project->bill_book) : nullptr;
  if (book == nullptr || book->id == open.id) return "";
  return ProjectOfOtherBookText(name, base::FieldText(book->name).c_str(), base::FieldText(open.name).c_str());
}

}  // namespace

std::string UnresolvedNameText(const ResolvedNames& names, const CTBProject& projects, const CTBBillBook& books,
                               const TB_BillBook& open) {
  if (names.person_id == 0) return NoRecordText("人员", names.person);
  if (names.account_id == 0) return NoRecordText("账户", names.account);
  if (names.project_id == 0) {
    const std::string other = OtherBookOfProjectText(projects, books, open, names.project);
    return other.empty() ? NoProjectInBookText(names.project, base::FieldText(open.name).c_str()) : other;
  }
  if (names.category_id == 0) return NoRecordText("科目", names.category);
  return "";
}

int32_t CZELUserImpl::ConcludeNamed(int32_t code, const char* what, const char* name) {
  if (code == kTableNameTaken) return ConcludeWithReason(code, NameTakenText(what, name));
  return Conclude(code);
}

namespace {

// Where the records of one table are written: their type, the kind a
// DelEntity names them by (kNoEntityKind: none is ever deleted) and their
// file's getter.
struct TableFile {
  const MdClassDef* type;
  int32_t removed_kind;
  const char* (CDataSetPath::*file)();
};

constexpr int32_t kNoEntityKind = 0;

}  // namespace

// Bills reach bill_record.dat through the journals at the next login: only
// their journal line is written now.
const char* CZELUserImpl::TableFileOf(const MdClassDef* type, int32_t removed_kind) {
  static const TableFile kFiles[] = {
      {MdClassOf<TB_Role>(), kEntityRole, &CDataSetPath::GetRoleFile},
      {MdClassOf<TB_DataProfile>(), kEntityDataProfile, &CDataSetPath::GetDataProfileFile},
      {MdClassOf<TB_Company>(), kNoEntityKind, &CDataSetPath::GetCompanyFile},
      {MdClassOf<TB_User>(), kEntityUser, &CDataSetPath::GetUserFile},
      {MdClassOf<TB_AccPerson>(), kEntityPerson, &CDataSetPath::GetAccPersonFile},
      {MdClassOf<TB_AccountingAccount>(), kEntityAccount, &CDataSetPath::GetAccountingAccountFile},
      {MdClassOf<TB_AccTransfer>(), kNoEntityKind, &CDataSetPath::GetAccTransferFile},
      {MdClassOf<TB_BillType>(), kEntityBillType, &CDataSetPath::GetBillTypeFile},
      {MdClassOf<TB_BillBook>(), kEntityBillBook, &CDataSetPath::GetBillBookFile},
      {MdClassOf<TB_Project>(), kEntityProject, &CDataSetPath::GetProjectFile},
      {MdClassOf<TB_BRTemplate>(), kEntityBRTemplate, &CDataSetPath::GetBrTemplateFile},
      {MdClassOf<TB_BRAutomation>(), kEntityBRAutomation, &CDataSetPath::GetBrAutomationFile},
  };
  const bool removed = type == MdClassOf<DelEntity>();
  for (const TableFile& table : kFiles) {
    const bool found =
        removed ? table.removed_kind != kNoEntityKind && table.removed_kind == removed_kind : table.type == type;
    if (found) return (paths_.*table.file)();
  }
  return "";
}

void CZELUserImpl::TellUnwrittenFile() {
  if (GetLastResult() != kTableFileError || !extend_err_.empty() || changed_type_ == nullptr) return;
  std::string file = journal_refused_ ? journal_.Unwritten() : TableFileOf(changed_type_, changed_kind_);
  if (journal_refused_ && file.empty()) file = journal_.Place().folder;  // no journal could be named there
  if (!file.empty()) extend_err_ = FileNotWrittenText(file.c_str());
}
