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

// Bills reach bill_record.dat through the journals at the next login: only
// their journal line is written now.
const char* CZELUserImpl::TableFileOf(const MdClassDef* type, int32_t removed_kind) {
  if (type == MdClassOf<DelEntity>()) {
    switch (removed_kind) {
      case kEntityRole: return paths_.GetRoleFile();
      case kEntityDataProfile: return paths_.GetDataProfileFile();
      case kEntityUser: return paths_.GetUserFile();
      case kEntityPerson: return paths_.GetAccPersonFile();
      case kEntityAccount: return paths_.GetAccountingAccountFile();
      case kEntityBillType: return paths_.GetBillTypeFile();
      case kEntityBillBook: return paths_.GetBillBookFile();
      case kEntityProject: return paths_.GetProjectFile();
      case kEntityBRAutomation: return paths_.GetBrAutomationFile();
      case kEntityBRTemplate: return paths_.GetBrTemplateFile();
      default: return "";
    }
  }
  if (type == MdClassOf<TB_Role>()) return paths_.GetRoleFile();
  if (type == MdClassOf<TB_DataProfile>()) return paths_.GetDataProfileFile();
  if (type == MdClassOf<TB_Company>()) return paths_.GetCompanyFile();
  if (type == MdClassOf<TB_User>()) return paths_.GetUserFile();
  if (type == MdClassOf<TB_AccPerson>()) return paths_.GetAccPersonFile();
  if (type == MdClassOf<TB_AccountingAccount>()) return paths_.GetAccountingAccountFile();
  if (type == MdClassOf<TB_AccTransfer>()) return paths_.GetAccTransferFile();
  if (type == MdClassOf<TB_BillType>()) return paths_.GetBillTypeFile();
  if (type == MdClassOf<TB_BillBook>()) return paths_.GetBillBookFile();
  if (type == MdClassOf<TB_Project>()) return paths_.GetProjectFile();
  if (type == MdClassOf<TB_BRTemplate>()) return paths_.GetBrTemplateFile();
  if (type == MdClassOf<TB_BRAutomation>()) return paths_.GetBrAutomationFile();
  return "";
}

void CZELUserImpl::TellUnwrittenFile() {
  if (GetLastResult() != kTableFileError || !extend_err_.empty() || changed_type_ == nullptr) return;
  std::string file = journal_refused_ ? journal_.Path() : TableFileOf(changed_type_, changed_kind_);
  if (journal_refused_ && file.empty()) file = journal_.Place().folder;  // no journal could be named there
  if (!file.empty()) extend_err_ = FileNotWrittenText(file.c_str());
}
