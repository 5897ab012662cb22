/*
 * Maps result codes to their texts. The place of a text in the array is its code; the constructor
 * copies the array into a map, and lookups read the one shared map.
 */
#include "biz_fa_src/runtime/result_text_table.h"

namespace {

// clang-format off
const char* const kTexts[] = {
    "操作成功",              // 0
    "错误",                  // 1
    "错误的账号",            // 2
    "错误的密码",            // 3
    "错误的用户",            // 4
    "错误的网络用户",        // 5
    "禁止操作",              // 6
    "关联数据错误",          // 7
    "错误的参数",            // 8
    "重复的数据，禁止接受",  // 9
    "不存在任何数据",        // 10
    "出现树形环路",          // 11
    "禁止追加子成员",        // 12
    "可执行文件错误",        // 13
    "配置文件错误",          // 14
    "文件I/O错误",           // 15
    "错误的服务器返回数据",  // 16
    "服务器未响应",          // 17
    "显示的数据已被修改",    // 18
};
// clang-format on

}  // namespace

CResultTextTable::CResultTextTable() {
  int32_t code = 0;
  // Codes follow the array order, so a text put in the middle would shift the code of every later
  // one.
  for (const char* text : kTexts) texts_.emplace(code++, text);
}

const CResultTextTable& CResultTextTable::Get() {
  static const CResultTextTable table;
  return table;
}

const char* CResultTextTable::Lookup(int32_t code) const {
  auto it = texts_.find(code);
  // The pointer stays good as long as the table does, since the map is not changed after
  // construction.
  return it != texts_.end() ? it->second.c_str() : "";
}
