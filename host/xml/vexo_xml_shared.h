#pragma once
// What every XML engine of the process shares: the root, its metadata
// manager and error log, and the compiled tables of the XML grammar. Bound
// from the root by the first engine created; once the tables are built they
// live, unchanged, until the process ends.

#include "base/lr/lr_table_image.h"

class CHalcorRoot;
class CLogVexo;
class CMetaDataManager;

struct VexoXmlShared {
  CHalcorRoot* root = nullptr;
  CMetaDataManager* manager = nullptr;
  CLogVexo* error_log = nullptr;
  const LRTableImage* tables = nullptr;  // null while the grammar is not compiled
};

// Binds the shared state from `root` unless the grammar tables are built
// already (a failed binding is tried again at the next call), and answers a
// copy of it. A grammar that does not compile is reported to the error log
// as "generate engine meta data from buf, failed" (tag "xml_error"). Safe to
// call from several threads.
VexoXmlShared BindVexoXmlShared(CHalcorRoot* root);

// A copy of the shared state as it is now.
VexoXmlShared CurrentVexoXmlShared();
