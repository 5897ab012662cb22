// The result-code texts: every code 0 to 18 has its text, in GBK; any other
// code gives the empty text.

#include "biz_fa_src/runtime/result_text_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResultTextTable, EveryCodeHasItsTextAndOthersAreEmpty) {
  // Written out a second time, so that a text moved or changed in the table fails here. The index
  // is the code, 0 to 18.
  const char* const expected[] = {"操作成功",
                                  "错误",
                                  "错误的账号",
                                  "错误的密码",
                                  "错误的用户",
                                  "错误的网络用户",
                                  "禁止操作",
                                  "关联数据错误",
                                  "错误的参数",
                                  "重复的数据，禁止接受",
                                  "不存在任何数据",
                                  "出现树形环路",
                                  "禁止追加子成员",
                                  "可执行文件错误",
                                  "配置文件错误",
                                  "文件I/O错误",
                                  "错误的服务器返回数据",
                                  "服务器未响应",
                                  "显示的数据已被修改"};
  const CResultTextTable& table = CResultTextTable::Get();
  // 19 is the length of expected; the array and this bound must grow together when a code is
  // added.
  for (int32_t code = 0; code < 19; ++code) EXPECT_STREQ(table.Lookup(code), expected[code]) << code;
  // -1 and 19 lie just outside the table, the others far away. EXPECT_STREQ tells a null pointer
  // from "", so this also checks that the answer is never null for them.
  for (int32_t code : {-1, 19, 1000, INT32_MIN}) EXPECT_STREQ(table.Lookup(code), "") << code;
  // GBK bytes in memory, not UTF-8.
  EXPECT_EQ(std::string(table.Lookup(6)), "\xBD\xFB\xD6\xB9\xB2\xD9\xD7\xF7");
  // The same address means that the second Get made no new table.
  EXPECT_EQ(&CResultTextTable::Get(), &table);
}

}  // namespace
