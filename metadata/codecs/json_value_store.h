#pragma once
// Stores the values a JSON text gave for one field into the field's storage.

#include <vector>

#include "md_model/md_def.h"
#include "metadata/codecs/md_json_codec.h"

namespace metadata {

// Stores `values` (in text order) into `field` at `address` (the field's
// storage): a char vector or fixed text takes the first value's unescaped
// string (a fixed text cut to its width minus one and terminated), a single
// char the first byte of the first string; another vector gets every value
// that converts appended; any other field takes value i into element i for
// i below its count. Values of a kind the field's type cannot take are
// passed over; records are not stored here.
void StoreJsonValues(const MdFieldDef& field, char* address, const std::vector<JsonValue>& values);

}  // namespace metadata
