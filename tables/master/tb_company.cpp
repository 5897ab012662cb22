/*
 * Keeps at most one company record: Add refuses once one is stored, and Modify announces the
 * change before touching memory, then gives SaveOrRestore a copy of the old root.
 */
#include "tables/master/tb_company.h"

CTBCompany::CTBCompany(CHalcorRoot* root, TableChangeCallback callback) : CTableOf(root, "CTBCompany", callback, 0) {}

int CTBCompany::Add(TB_Company* company) {
  if (!Records().empty()) return kTableNameTaken;
  return Append(company);
}

int CTBCompany::Modify(const TB_Company& company) {
  if (Records().empty() || Records().front().id != company.id) return kTableBadParam;
  TB_Company& stored = Records().front();
  // The stored flag decides, not the caller's, so Modify cannot clear it.
  if ((stored.entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
  if (!Announce(kTableChangeModify, MdClassOf<TB_Company>(), &company)) return kTableFileError;
  rt_TB_Company before = root_;
  stored = company;
  return SaveOrRestore(std::move(before));
}

const TB_Company* CTBCompany::Get() const { return Records().empty() ? nullptr : &Records().front(); }
