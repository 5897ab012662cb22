/*
 * Holds one prototype per algorithm and answers CreateEncDec by cloning the one whose own GetName
 * matches. Init fills the array, so until it has run no name is found. The destructor releases the
 * prototypes alone; objects already cloned from them are not touched.
 */
#include "enc_dec/vexo_enc_dec_factory.h"

#include <cstring>
#include <new>

#include "enc_dec/enc_dec_none.h"
#include "enc_dec/enc_dec_scrambler.h"

CVexoEncDecFactoryImpl::~CVexoEncDecFactoryImpl() {
  for (int i = 0; i < count_; ++i) prototypes_[i]->Release();
}

bool CVexoEncDecFactoryImpl::Init(const enc_dec::EncDecSetting& setting) {
  CVexoEncDec* made[kMaxPrototypes] = {};
  int wanted = 0;
  made[wanted++] = new (std::nothrow) CEncDecNone(this);
  if (setting.enc_dec_1) made[wanted++] = new (std::nothrow) CEncDec1(this, *setting.enc_dec_1);
  if (setting.enc_dec_2) made[wanted++] = new (std::nothrow) CEncDec2(this, *setting.enc_dec_2);
  for (int i = 0; i < wanted; ++i) {
    // A failed allocation is skipped, so the first count_ entries are never null and the
    // destructor can release a partial set.
    if (made[i] != nullptr) prototypes_[count_++] = made[i];
  }
  return count_ == wanted;
}

CVexoEncDec* CVexoEncDecFactoryImpl::CreateEncDec(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < count_; ++i) {
    if (std::strcmp(prototypes_[i]->GetName(), name) == 0) return prototypes_[i]->Clone();
  }
  return nullptr;
}
