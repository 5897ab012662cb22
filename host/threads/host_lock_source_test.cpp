/*
 * Checks that a lock made deep inside the HTTP client reaches the host's registry through
 * CHostLockSource and leaves it when the client is destroyed.
 */
#include "host/api/host_lock_source.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/net/http_client.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/testing/test_root.h"

namespace {

// How many registered locks carry `name`.
int CountLocksNamed(CLockFactory* factory, const char* name) {
  int count = 0;
  LockInfo* locks = factory->GetLocks(&count);
  int named = 0;
  for (int i = 0; i < count; ++i) named += strcmp(locks[i].name, name) == 0 ? 1 : 0;
  factory->FreeBuffer(locks);
  return named;
}

TEST(HostLockSourceTest, TheHttpClientsUrlFactoryRegistersItsLockWithTheHost) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  CLockFactory* factory = root->GetLockFactory();
  // Counted relative to the start, since the shared test root may already hold locks of this name.
  const int before = CountLocksNamed(factory, "CHttpUrlFactory");
  {
    CHostLockSource locks(root);
    CHttpClient client(&locks);
    EXPECT_EQ(CountLocksNamed(factory, "CHttpUrlFactory"), before + 1);
    base::ByteBuffer out;
    EXPECT_FALSE(client.Get("http://h//a", &out));
  }
  // The inner scope has destroyed the client, so its entry must be gone.
  EXPECT_EQ(CountLocksNamed(factory, "CHttpUrlFactory"), before);
}

}  // namespace
