#pragma once
// What the bill lists' hover tip needs of the statistics pop-up, which
// lives in an area folder above this one: the pop-up (CDlgPopTip)
// implements it, and the tip callback reaches it through the GUI manager.

class IStatPopupTip {
 public:
  virtual ~IStatPopupTip() = default;
  // Shows "未找到，类别：%s，关键字：%s" with the word of `category` (0 账本
  // to 9 按年统计; any other 未知类别) and `keyword` in place of the list.
  virtual void ShowNotFound(int category, const char* keyword) = 0;
};
