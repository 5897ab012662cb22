// The text pool: one address per distinct text, also across threads.

#include "host/api/const_string.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/api/halcor_root.h"
#include "host/registry/const_string_impl.h"
#include "host/testing/test_root.h"

namespace {

TEST(ConstString, EqualTextsShareOneAddress) {
  CConstStringImpl pool(nullptr);
  std::string abc = "abc";
  const char* first = pool.Intern("abc");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "abc");
  EXPECT_EQ(pool.Intern(abc.c_str()), first);
  // The pool answers with its own copy, so the caller's string may go away afterwards.
  EXPECT_NE(first, abc.c_str());
  const char* upper = pool.Intern("ABC");
  EXPECT_NE(upper, first);
  EXPECT_STREQ(upper, "ABC");
  const char* empty = pool.Intern("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(pool.Intern(""), empty);
  EXPECT_EQ(pool.Intern(nullptr), nullptr);
  // Bytes above 0x7F (GBK) are ordinary text.
  EXPECT_EQ(pool.Intern("\xB0\xA1"), pool.Intern("\xB0\xA1"));
  // The four are "abc", "ABC", the empty text and the two-byte text; the repeats and the null
  // added nothing.
  EXPECT_EQ(pool.GetCount(), 4u);
}

TEST(ConstString, ThreadsInterningTheSameNewTextGetOneAddress) {
  CConstStringImpl pool(nullptr);
  // Sized before the threads start, so each thread writes its own element and the vector does not
  // move under them.
  std::vector<const char*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&pool, &seen, i] {
      // All threads race to add the same 200 numbers, which makes concurrent first insertions of
      // one text likely.
      for (int n = 0; n < 200; ++n) pool.Intern(std::to_string(n).c_str());
      seen[i] = pool.Intern("shared");
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const char* address : seen) EXPECT_EQ(address, seen[0]);
  // 200 numbers and "shared"; a text pooled twice would raise the count.
  EXPECT_EQ(pool.GetCount(), 201u);
}

TEST(ConstString, RootHandsOutOnePool) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  CConstString* pool = root->GetConstString();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(root->GetConstString(), pool);
  EXPECT_EQ(pool->Intern("root"), pool->Intern("root"));
}

}  // namespace
