// A module library for tests: exports the net-server pair (or, built with
// WITHOUT_VERSION, only the create function). Its objects record the
// arguments they were made with.
#include <cstdint>

class CHalcorRoot;

struct NetSrvTestObject {
  CHalcorRoot* root;
  intptr_t a;
};

extern "C" {
#ifndef WITHOUT_VERSION
__attribute__((visibility("default"))) bool __net_srv_version(const char** text) {
  *text = "net srv test module";
  return true;
}
#endif

__attribute__((visibility("default"))) bool __net_srv_create(CHalcorRoot* root, intptr_t a, void** out) {
  static NetSrvTestObject objects[8];
  static int used = 0;
  NetSrvTestObject* object = &objects[used++ % 8];
  object->root = root;
  object->a = a;
  *out = object;
  return true;
}
}
