// An encryption plug-in for tests: one algorithm, "none", that leaves every
// byte as it is and copies files.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/api/vexo_enc_dec.h"

namespace {

// Overwrites an existing destination. The result is true only if every write and the final close
// succeeded.
bool CopyFile(const char* from, const char* to) {
  FILE* in = std::fopen(from, "rb");
  if (in == nullptr) return false;
  FILE* out = std::fopen(to, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  char buf[4096];
  size_t n;
  // After a short write this stays false, and the rest of the input is read but no longer written.
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof(buf), in)) > 0) ok = ok && std::fwrite(buf, 1, n, out) == n;
  std::fclose(in);
  // Closing comes first in the condition so that the file is closed even after a failed write;
  // buffered bytes may also fail to reach the disk only here.
  return std::fclose(out) == 0 && ok;
}

// Objects live on the heap and delete themselves in Release. The factory pointer is only borrowed.
class IdentityEncDec : public CVexoEncDec {
 public:
  explicit IdentityEncDec(CVexoEncDecFactory* factory) : factory_(factory) {}
  void Release() override { delete this; }
  CVexoEncDec* Clone() override { return new IdentityEncDec(factory_); }
  CVexoEncDecFactory* GetFactory() override { return factory_; }
  const char* GetName() override { return "none"; }
  const char* GetName2() override { return "none"; }
  EncDecResult* EncodeBuffer(EncDecResult* r, uint8_t* data, uint32_t length, uint8_t in_place) override {
    return Transform(r, data, length, in_place);
  }
  EncDecResult* DecodeBuffer(EncDecResult* r, uint8_t* data, uint32_t length, uint8_t in_place) override {
    return Transform(r, data, length, in_place);
  }
  bool EncodeFile(const char* source, const char* destination) override { return Copy(source, destination); }
  bool DecodeFile(const char* source, const char* destination) override { return Copy(source, destination); }

 private:
  static EncDecResult* Transform(EncDecResult* r, uint8_t* data, uint32_t length, uint8_t in_place) {
    r->data = data;
    r->length = length;
    r->status = 0;
    // In place, the result points at the caller's own buffer; otherwise it holds a malloc copy. A
    // zero length still asks for one byte, so null can only mean failure, reported as status 256
    // with length 0.
    if (in_place == 0) {
      r->data = static_cast<uint8_t*>(std::malloc(length ? length : 1));
      if (r->data == nullptr) {
        r->length = 0;
        r->status = 256;
        return r;
      }
      std::memcpy(r->data, data, length);
    }
    return r;
  }
  static bool Copy(const char* source, const char* destination) {
    // Opening the destination for writing empties it, so copying a file onto itself would lose its
    // content. Equal paths succeed without touching the disk.
    return std::strcmp(source, destination) == 0 || CopyFile(source, destination);
  }
  CVexoEncDecFactory* factory_;
};

class IdentityFactory : public CVexoEncDecFactory {
 public:
  explicit IdentityFactory(void* host) : host_(host) {}
  void Release() override { delete this; }
  // Any name other than "none" gives null; otherwise the caller gets a new object to end with
  // Release.
  CVexoEncDec* CreateEncDec(const char* name) override {
    return std::strcmp(name, "none") == 0 ? new IdentityEncDec(this) : nullptr;
  }
  void* GetHost() override { return host_; }

 private:
  void* host_;
};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) bool __vexo_enc_dec_version(const char** text) {
  *text = "identity enc_dec for tests";
  return true;
}

// Each call makes a new factory that keeps the host pointer for GetHost; the caller ends it with
// Release. The second argument is ignored.
__attribute__((visibility("default"))) bool __vexo_enc_dec_create(void* host, const char*,
                                                                  CVexoEncDecFactory** factory) {
  *factory = new IdentityFactory(host);
  return true;
}
}
