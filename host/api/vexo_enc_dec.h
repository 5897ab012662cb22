#pragma once
// The encryption module's interfaces: a factory of named, reversible byte
// transformations over buffers and files. The slot order of both classes is
// the contract between the host and the plug-in "vexo_enc_dec.dll".
//
// "none" leaves bytes as they are; "enc_dec_1" and "enc_dec_2" scramble them
// with a key and a byte substitution from the plug-in's setting file. That is
// obfuscation, not encryption: it keeps text from a casual look and protects
// nothing against anyone who has the plug-in and its setting file.

#include <cstdint>

class CVexoEncDecFactory;

// The outcome of a buffer transformation.
struct EncDecResult {
  uint8_t* data;    // the transformed bytes
  uint32_t length;  // in bytes
  uint32_t status;  // 0 success; 256 the copy could not be allocated
};

class CVexoEncDec {
 public:
  virtual void Release() = 0;
  // A new object of the same algorithm and factory, or null.
  virtual CVexoEncDec* Clone() = 0;
  virtual CVexoEncDecFactory* GetFactory() = 0;
  virtual const char* GetName() = 0;
  virtual const char* GetName2() = 0;
  // Transforms `length` bytes: in place when `in_place` is not 0, otherwise
  // into a new copy that the caller owns (and frees with free()).
  virtual EncDecResult* EncodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) = 0;
  // The exact inverse of EncodeBuffer.
  virtual EncDecResult* DecodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) = 0;
  // Equal paths (byte for byte): transforms the file in place; false when it
  // is missing or empty or fails part-way ("none" answers true untouched).
  // Different paths: the transformed copy of `source` replaces `destination`
  // whole, or on any failure (a missing source, or an empty one for a
  // scrambler) nothing is left behind, `destination` is as it was and the
  // answer is false.
  virtual bool EncodeFile(const char* source, const char* destination) = 0;
  // As EncodeFile, with the inverse transformation.
  virtual bool DecodeFile(const char* source, const char* destination) = 0;

 protected:
  virtual ~CVexoEncDec() {}
};

class CVexoEncDecFactory {
 public:
  virtual void Release() = 0;
  // A new algorithm object of the given name ("none", "enc_dec_1",
  // "enc_dec_2"), or null; the caller ends it with Release.
  virtual CVexoEncDec* CreateEncDec(const char* name) = 0;
  // The host value kept by the library (the module host's root).
  virtual void* GetHost() = 0;

 protected:
  virtual ~CVexoEncDecFactory() {}
};

extern "C" {
using VexoEncDecVersionFn = bool (*)(const char** text);
using VexoEncDecCreateFn = bool (*)(void* host, const char* interface_name, CVexoEncDecFactory** factory);
}
