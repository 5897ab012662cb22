#pragma once
// The plug-in's factory: one prototype of each available algorithm, in the
// order "none", "enc_dec_1", "enc_dec_2", cloned by name. "none" is always
// there; a scrambler is there only when the setting gave it parameters.

#include "enc_dec/enc_dec_setting.h"
#include "host/api/vexo_enc_dec.h"

class CVexoEncDecFactoryImpl : public CVexoEncDecFactory {
 public:
  // A factory without prototypes that answers `host` (not owned) from
  // GetHost; Init gives it its prototypes.
  explicit CVexoEncDecFactoryImpl(void* host) : host_(host) {}
  CVexoEncDecFactoryImpl(const CVexoEncDecFactoryImpl&) = delete;
  CVexoEncDecFactoryImpl& operator=(const CVexoEncDecFactoryImpl&) = delete;

  // Makes the prototypes of "none" and of the scramblers that `setting`
  // holds; false when memory ran out (the factory must then be released).
  bool Init(const enc_dec::EncDecSetting& setting);

  void Release() override { delete this; }
  // A new object cloned from the prototype whose name equals `name` (whole
  // text, case-sensitive); null for any other name or when memory runs out.
  CVexoEncDec* CreateEncDec(const char* name) override;
  void* GetHost() override { return host_; }

 private:
  // Releases every prototype.
  ~CVexoEncDecFactoryImpl() override;

  static constexpr int kMaxPrototypes = 3;
  CVexoEncDec* prototypes_[kMaxPrototypes] = {};
  int count_ = 0;
  void* host_;
};
