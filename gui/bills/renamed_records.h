#pragma once
// The names a bill form keeps beside its pickers (the entry page's view
// item, the pop-up's bill, the category each kind showed last) follow the
// renames of the records they name. The pickers follow by themselves (a
// refill keeps the pick on its record); what a form keeps is told here: the
// watch holds the names of the persons, accounts, projects and categories
// as last published and tells of each record whose name changed since.
// User-interface thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool_key.h"

class CGuiDataPool;
struct BillRecord;

// The kinds of record a bill names.
enum class BillNameKind { kPerson, kAccount, kProject, kCategory };

class CRenamedRecords {
 public:
  // `before` is the record's name as last published, `after` its name now.
  using Renamed = std::function<void(BillNameKind kind, const std::string& before, const std::string& after)>;

  explicit CRenamedRecords(Renamed renamed) : renamed_(std::move(renamed)) {}
  CRenamedRecords(const CRenamedRecords&) = delete;
  CRenamedRecords& operator=(const CRenamedRecords&) = delete;

  // Listens to the lists of names (fetched, where the pool fetches them)
  // and takes their names as they are now.
  void Subscribe(CGuiDataPool& pool);
  void Unsubscribe(CGuiDataPool& pool);

 private:
  // Listens to the list (Items, `name`) and takes its names.
  template <class Items, auto records, BillNameKind kind>
  void Listen(CGuiDataPool& pool, const char* name);
  template <class Items, auto records, BillNameKind kind>
  static void OnList(GuiDataListener* listener, const MdClassDef* type, void* data);
  // Takes the names of `items`; with `tell`, first tells of each renamed one.
  template <class Items, auto records, BillNameKind kind>
  void Take(const Items& items, bool tell);

  Renamed renamed_;
  std::map<int32_t, std::string> names_[4];  // by kind, by record id
};

// Gives `name` (a fixed text field) the name `after` when it holds `before`.
template <size_t N>
void RenameField(const std::string& before, const std::string& after, char (&name)[N]) {
  if (base::FieldText(name) == before) base::CopyToField(name, after);
}

// Gives `bill` the name `after` where it names the record of `kind` by its
// old name `before`.
void RenameInBill(BillNameKind kind, const std::string& before, const std::string& after, BillRecord* bill);
