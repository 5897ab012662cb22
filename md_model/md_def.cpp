/*
 * Defines one shared zero-filled array; the header's extern gives this const external linkage.
 */
#include "md_model/md_def.h"

const char md_enum_reserved[20] = {};
