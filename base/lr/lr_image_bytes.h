#pragma once
// A grammar's compiled tables as bytes that can be built into the program:
// the image block with every link written as its offset from the block's
// start (0 for none). The table generator writes them beside the lr_infos
// document, so that a program loads its grammars by copying a block and
// fixing its links instead of reading the document at every start.
// The bytes hold pointer-sized fields: they fit the build that made them.

#include <cstddef>
#include <memory>
#include <string>

#include "base/lr/lr_table_image.h"

// The bytes of `image` (its total_size of them).
std::string TableImageBytes(const LRTableImage& image);

// A block made from `size` bytes of TableImageBytes, its links pointing into
// itself again; null when the bytes are not such a block (a size other
// than the one they record, a link outside the block).
std::unique_ptr<char[]> TableImageFromBytes(const void* bytes, size_t size);
