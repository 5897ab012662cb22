#pragma once
// The one-key-sync element of the function navigation page: its pictures
// and actions by the number of local journals the server does not hold yet.
// Shared by the page's fill and by the sync, which refreshes the page after
// each uploaded journal.

#include "md/accounting_cfg.h"
#include "md/accounting_dto.h"

// Writes the sync pictures and actions of `page` from `actions`.
void FillFunctionNavSync(const ZelLocalActions& actions, FmtRsFunctionNav* page);
