#pragma once
// Whole-file transformations of the plug-in: in place through writable
// mapped views of at most 2 MiB (so memory stays small whatever the file's
// size), or into a copy that replaces another file only once it is whole.

#include <cstddef>
#include <cstdint>

namespace enc_dec {

// Transforms `length` bytes in place; `context` is the caller's. The bytes
// are the file's from a multiple of 2 MiB on.
using BlockProc = void (*)(const void* context, uint8_t* bytes, size_t length);

// Runs `proc` over every byte of the file at `path` ('\' taken as '/'), in
// file order, one view of at most 2 MiB at a time, writing the result back
// in place. False at once when the file is missing, empty or not a regular
// file (a FIFO, a device, a folder); false when it is held by another mapped
// file or a view cannot be mapped, bytes before that point then staying
// transformed.
bool TransformFileInPlace(const char* path, BlockProc proc, const void* context);

// Copies `source` to a temporary file in the folder of `destination`, runs
// `proc` over the copy as TransformFileInPlace does (unless `proc` is null),
// syncs it and renames it over `destination`. False on any failure (the
// source missing or not a regular file, found without waiting on it, an
// empty source when `proc` is set,
// the folder unwritable): the temporary file is then removed and
// `destination` is as it was. The source is never changed.
bool TransformFileToPath(const char* source, const char* destination, BlockProc proc, const void* context);

}  // namespace enc_dec
