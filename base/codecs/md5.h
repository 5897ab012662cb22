#pragma once
// MD5 digests (RFC 1321) of buffers and files as 32 upper-case hexadecimal
// characters. Make one on the stack around a call; the operations that
// answer a text write it into the object, valid until the object dies or
// the next such call.

#include <cstdint>

class CMd5 {
 public:
  // An object with an empty text.
  CMd5();

  // Writes the digest of `count` bytes and a terminator into `out`, which
  // must hold 33 bytes; false, `out` untouched, when `bytes` or `out` is
  // null or `count` < 1.
  bool Md5Buffer(const void* bytes, int64_t count, char* out);
  // The digest text of `count` bytes (0 digests the empty input); null when
  // `bytes` is null or `count` < 0.
  const char* Md5String(const void* bytes, int64_t count);
  // Writes the digest of the whole file at `path` into `out` (33 bytes);
  // false when either is null or the file is missing, empty, held by
  // another mapped-file object or cannot be mapped whole in one view.
  bool Md5File(const char* path, char* out);
  // The digest text of the file at `path`; null on the failures of Md5File.
  const char* Md5FileText(const char* path);
  // True when the digest text of the bytes equals `expected` exactly (case
  // included); false on any failure of Md5Buffer or a null `expected`.
  bool Md5VerifyBuffer(const void* bytes, int64_t count, const char* expected);
  // The same for the file at `path`.
  bool Md5VerifyFile(const char* path, const char* expected);

 private:
  char text_[64];
};
