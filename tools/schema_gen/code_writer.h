#pragma once
// Writes the two generated files of a package: "<package>.h" with the
// enumerations, record declarations, descriptor declarations and type
// handles, and "<package>.cpp" with the descriptors, predicates and layout
// checks. Both are pure functions of the resolved package.

#include <string>

#include "tools/schema_gen/schema_resolver.h"

namespace schema_gen {

// The text of "<package>.h".
std::string WriteHeader(const ResolvedPackage& package);

// The text of "<package>.cpp".
std::string WriteSource(const ResolvedPackage& package);

}  // namespace schema_gen
