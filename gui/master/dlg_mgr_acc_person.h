#pragma once
// The persons page (dialog 11, form 170): a form for one person (name,
// colour, comment) above the list of the set's persons, following the pool
// item "View_MgrAccPerson" (see record_page.h).

#include "gui/master/record_page.h"

class CDlgMgrAccPerson : public CRecordPage<PersonPageKind> {
 public:
  explicit CDlgMgrAccPerson(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrAccPerson"; }
  int GetDlgId() const override { return 11; }

 protected:
  bool OnInitDialog() override;
};

// Catalogues form 170 and registers the class with the dialog factory.
void AddDlgMgrAccPerson();
