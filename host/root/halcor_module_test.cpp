/*
 * Checks how a root loads the modules named in its configuration, using small test libraries. Each
 * test writes its own configuration through RootWith and asks the root for modules. Covered are
 * reuse after a successful load, a message for each failed attempt, and the encryption factory.
 */
#include "host/api/halcor_module.h"

#include <gtest/gtest.h>

#include <string>

#include "host/api/vexo_enc_dec.h"
#include "host/root/halcor_root_impl.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

// Must match the layout of the object that net_srv_test.dll creates, because Create returns it as
// a plain void pointer.
struct NetSrvTestObject {
  CHalcorRoot* root;
  intptr_t a;
};

// A root made from the given configuration children. Roots keep what they
// load for the process's life, as the process-wide root does.
CHalcorRootImpl* RootWith(const std::string& children) {
  // The directory is needed only until LoadConfig returns, since the root keeps the module paths
  // itself.
  zel_test::TempDir dir;
  std::string path = dir / "halcor.xml";
  zel_test::WriteTextFile(path, "<halcor>" + children + "</halcor>");
  static auto* roots = new std::vector<CHalcorRootImpl*>();  // never freed
  roots->push_back(new CHalcorRootImpl());
  EXPECT_TRUE(roots->back()->LoadConfig(path.c_str()));
  return roots->back();
}

TEST(HalcorModules, LoadedOnceAndCreateGetsRootAndArguments) {
  CHalcorRootImpl* root = RootWith("<dll_net_srv>net_srv_test.dll</dll_net_srv>");
  CHalcorModule* module = root->GetNetSrvModule();
  ASSERT_NE(module, nullptr);
  // The second request must return the same wrapper and not load the library again.
  EXPECT_EQ(root->GetNetSrvModule(), module);
  EXPECT_STREQ(module->GetPath(), "net_srv_test.dll");
  EXPECT_EQ(module->GetRoot(), root);
  // Only the first argument is given; this kind of module is called with the root and that one
  // value.
  auto* object = static_cast<NetSrvTestObject*>(module->Create(42));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->root, root);
  EXPECT_EQ(object->a, 42);
}

// Five requests fail and five messages are expected, in the order of the requests.
TEST(HalcorModules, FailuresShowTheModulesTextEachTimeAndKeepNothing) {
  platform::MessageBoxRecorder boxes;
  CHalcorRootImpl* root = RootWith(
      "<dll_net_srv>net_srv_noversion_test.dll</dll_net_srv>"
      "<dll_vexo_xml>no such file.dll</dll_vexo_xml>");
  // This library is expected to fail for lack of an export, and the same message must appear for
  // both attempts.
  EXPECT_EQ(root->GetNetSrvModule(), nullptr);
  EXPECT_EQ(root->GetNetSrvModule(), nullptr);  // tried again
  EXPECT_EQ(root->GetHttpModule(), nullptr);    // not configured
  EXPECT_EQ(root->GetXmlModule(), nullptr);
  // No path is configured for this one either, so its message shows empty quotes.
  EXPECT_EQ(root->GetEncDecFactory(), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "fail to load net server module: 'net_srv_noversion_test.dll' !",
                               "fail to load net server module: 'net_srv_noversion_test.dll' !",
                               "fail to load http module: '' !",
                               "fail to load vexo xml module: 'no such file.dll' !",
                               "fail to load vexo enc_dec module: '' !",
                           }));
}

// Goes from the configured path to a working factory, which must know the root as its host, and
// then to an object made by name.
TEST(HalcorModules, EncDecFactoryIsMadeOnceWithTheRootAsHost) {
  CHalcorRootImpl* root = RootWith("<dll_vexo_enc_dec>identity_enc_dec_test.dll</dll_vexo_enc_dec>");
  CVexoEncDecFactory* factory = root->GetEncDecFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(root->GetEncDecFactory(), factory);
  EXPECT_EQ(factory->GetHost(), root);
  CVexoEncDec* none = factory->CreateEncDec("none");
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none->GetName(), "none");
  none->Release();
}

}  // namespace
