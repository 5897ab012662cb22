#pragma once
// The one-line description of a record that logs write:
// "<type> = { <field> = <value>; ... }; ".

#include <string>

class CMetaDataManager;

// Describes `record` of the type named `class_name` (found in the registered
// packages, in registration order) into *text. False when no package knows
// the type.
bool DumpRecordText(CMetaDataManager* manager, const char* class_name, const void* record, std::string* text);
