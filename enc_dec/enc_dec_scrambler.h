#pragma once
// "enc_dec_1" and "enc_dec_2": the byte scrambler (enc_dec/scramble_bytes.h)
// with each algorithm's own key and substitution from the setting file.
// Obfuscation, not encryption. An object holds its factory (not owned) and
// a copy of its parameters, so a clone stays usable after its factory ends.

#include "enc_dec/scramble_key.h"
#include "host/api/vexo_enc_dec.h"

class CEncDecScrambler : public CVexoEncDec {
 public:
  CEncDecScrambler(const CEncDecScrambler&) = delete;
  CEncDecScrambler& operator=(const CEncDecScrambler&) = delete;

  void Release() override { delete this; }
  CVexoEncDecFactory* GetFactory() override { return factory_; }
  const char* GetName2() override { return GetName(); }
  // Transforms `length` bytes: the caller's where they are when `in_place`
  // is not 0, otherwise a malloc'd copy that the caller frees with free()
  // (a copy of 0 bytes is still a block). A copy that cannot be allocated
  // gives data null, length 0 and status 256, the input untouched.
  EncDecResult* EncodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) override;
  EncDecResult* DecodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) override;
  // Equal paths (byte for byte): the file is transformed in place; false
  // when it is missing or empty or a view fails part-way (bytes before that
  // point stay transformed). Different paths: the transformed copy of the
  // source replaces the destination whole; on any failure (a missing or
  // empty source among them) the answer is false, nothing is left behind
  // and the destination is as it was.
  bool EncodeFile(const char* source, const char* destination) override;
  bool DecodeFile(const char* source, const char* destination) override;

 protected:
  CEncDecScrambler(CVexoEncDecFactory* factory, const enc_dec::ScrambleKey& key) : factory_(factory), key_(key) {}
  ~CEncDecScrambler() override = default;

  CVexoEncDecFactory* factory() const { return factory_; }
  const enc_dec::ScrambleKey& key() const { return key_; }

 private:
  EncDecResult* TransformBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place, bool encode);
  bool TransformFile(const char* source, const char* destination, bool encode) const;

  CVexoEncDecFactory* factory_;
  enc_dec::ScrambleKey key_;
};

class CEncDec1 : public CEncDecScrambler {
 public:
  CEncDec1(CVexoEncDecFactory* factory, const enc_dec::ScrambleKey& key) : CEncDecScrambler(factory, key) {}
  CVexoEncDec* Clone() override;
  const char* GetName() override { return "enc_dec_1"; }
};

class CEncDec2 : public CEncDecScrambler {
 public:
  CEncDec2(CVexoEncDecFactory* factory, const enc_dec::ScrambleKey& key) : CEncDecScrambler(factory, key) {}
  CVexoEncDec* Clone() override;
  const char* GetName() override { return "enc_dec_2"; }
};
