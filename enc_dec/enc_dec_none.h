#pragma once
// "none": buffers stay as they are (no copy is made even when one is asked
// for) and files are only copied.

#include "host/api/vexo_enc_dec.h"

class CEncDecNone : public CVexoEncDec {
 public:
  // An object bound to `factory` (not owned).
  explicit CEncDecNone(CVexoEncDecFactory* factory) : factory_(factory) {}
  CEncDecNone(const CEncDecNone&) = delete;
  CEncDecNone& operator=(const CEncDecNone&) = delete;

  void Release() override { delete this; }
  CVexoEncDec* Clone() override;
  CVexoEncDecFactory* GetFactory() override { return factory_; }
  const char* GetName() override { return "none"; }
  const char* GetName2() override { return "none"; }
  // Both answer the caller's own bytes and length with status 0.
  EncDecResult* EncodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) override;
  EncDecResult* DecodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) override;
  // True at once for equal paths; otherwise the source's copy replaces the
  // destination whole, or the destination stays as it was and the answer
  // is false.
  bool EncodeFile(const char* source, const char* destination) override;
  bool DecodeFile(const char* source, const char* destination) override;

 private:
  ~CEncDecNone() override = default;

  CVexoEncDecFactory* factory_;
};
