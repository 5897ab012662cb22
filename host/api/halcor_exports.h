#pragma once
// The exports of the module host library "halcor 0.00.dll".

#include "host/api/halcor_root.h"

extern "C" {
// Stores the address of the text "halcor 0.00" where `text` points.
bool __halcor_version(const char** text);
// Stores the process-wide root where `root` points, creating it on the first
// call. Answers false (storing null) only when the root could not be made.
bool __halcor_create(CHalcorRoot** root);
}

using HalcorVersionFn = bool (*)(const char**);
using HalcorCreateFn = bool (*)(CHalcorRoot**);
