#pragma once
// The bill templates of a finance set ("br_template.xml"): named bill
// contents per user, from which the bill entry page fills its form. A
// template is known by (user, name). Every operation but FindByUserName
// holds the table's own lock "CBRTemplate" (recursive, registered with the
// root's lock factory), since the bill entry page and the template pop-up
// read the table without the user object's lock.

#include <cstdint>
#include <string>
#include <vector>

#include "host/api/service_lock.h"
#include "md/accounting_db_def.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_document.h"
#include "tables/xml_table/table_result.h"

class CHalcorRoot;

class CBRTemplate {
 public:
  // An empty table whose lock and engine come from `root`; `callback` may
  // be null.
  CBRTemplate(CHalcorRoot* root, TableChangeCallback callback);
  CBRTemplate(const CBRTemplate&) = delete;
  CBRTemplate& operator=(const CBRTemplate&) = delete;

  // Loads the templates from `path`, kept for every later save even when
  // the load fails. False for a missing or unreadable file or one of another
  // root type; the templates are then as they were. A file that exists but
  // does not load is damaged (IsDamaged): every later save answers
  // kTableFileError and leaves it as it is.
  [[nodiscard]] bool Open(const char* path);
  // True when the last Open found the file damaged.
  bool IsDamaged() const { return document_.IsDamaged(); }
  // Appends the template under a new id (written into `item`): kTableOk,
  // kTableNameTaken when its user owns a template of that name, kTableBadParam
  // when no id is left, or kTableFileError when the change was not journalled
  // or the file not written (the templates are then as they were, in memory and
  // in the file).
  [[nodiscard]] int Add(TB_BRTemplate* item);
  // Removes the template of `user` named `name`: kTableOk, kTableNotFound, or
  // kTableFileError as for Add (the template then stays).
  [[nodiscard]] int Delete(int32_t user, const char* name);
  // Copies the template of `user` named `name` into `out`; false when none.
  bool Get(int32_t user, const char* name, TB_BRTemplate* out);
  // Appends copies of the templates of `user`, in stored order, to `out`
  // (which is not emptied first); answers the size of `out`.
  int GetByUser(int32_t user, std::vector<TB_BRTemplate>& out);
  // The stored template of `user` named `name`, or null; takes no lock, and
  // the pointer is valid until the next Open or change.
  const TB_BRTemplate* FindByUserName(int32_t user, const char* name) const;

 private:
  // Writes the templates after a change made since `before` was copied
  // from them: kTableOk, or kTableFileError with the templates and the file put
  // back to `before`.
  [[nodiscard]] int SaveOrRestore(rt_TB_BRTemplate before);

  CServiceLock lock_;
  rt_TB_BRTemplate root_;
  CTableDocument document_;
  std::string path_;
  TableChangeCallback callback_;
};
