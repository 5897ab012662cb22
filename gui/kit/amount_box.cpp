/*
 * Turns typed text into an amount, or into a message box that says why it is none. ReadAmountField
 * parses the text and passes the result to AcceptAmountRead, which shows the words of
 * AmountFaultText when it refuses.
 */
#include "gui/kit/amount_box.h"

#include "base/text/fixed_field.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

// What a box quotes of a long text.
constexpr size_t kQuotedBytes = 40;

std::string Quoted(std::string_view typed) {
  // The dots appear only when the cut dropped bytes, so a short text is quoted whole.
  const std::string cut = base::CutGbk(typed, kQuotedBytes);
  return "“" + cut + (cut.size() < typed.size() ? "...”" : "”");
}

}  // namespace

std::string AmountFaultText(const char* field, std::string_view typed, base::AmountFault fault) {
  const std::string name = std::string("“") + field + "”";
  switch (fault) {
    case base::AmountFault::kNone: return "";
    case base::AmountFault::kEmpty: return name + "是空的：请填写金额，例如 12.50。";
    case base::AmountFault::kNegative: return name + "不能是负数：请填写大于 0 的金额，例如 12.50。";
    case base::AmountFault::kTooManyDecimals:
      return name + "中的" + Quoted(typed) + "超过两位小数：金额只记到分，请最多填写两位小数，例如 12.35。";
    case base::AmountFault::kTooLarge:
      return name + "中的" + Quoted(typed) + "太大：金额最多 " + std::to_string(base::kAmountIntegerDigits) +
             " 位整数，不能超过 " + base::kLargestAmountText + "。";
    // Leaves the switch for the closing message, which also serves a fault that no case names.
    case base::AmountFault::kNotANumber: break;
  }
  return name + "中的" + Quoted(typed) + "不是金额：金额只能由数字和一个小数点组成，最多两位小数，例如 12.50。";
}

bool AcceptAmountRead(ui::CUiWindow* owner, const char* field, std::string_view typed, const base::AmountText& read,
                      bool zero_ok) {
  if (!read.ok()) {
    ui::UiMessageBox(owner, AmountFaultText(field, typed, read.fault).c_str(), "", platform::MB_OK);
    return false;
  }
  // Tested after the fault, so a text that is no amount is not reported as zero.
  if (read.value == 0 && !zero_ok) {
    ui::UiMessageBox(owner, "金额不能为0", "", platform::MB_OK);
    return false;
  }
  return true;
}

std::optional<double> ReadAmountField(ui::CUiWindow* owner, const char* field, std::string_view typed,
                                      bool minus_allowed) {
  const base::AmountText read = base::ReadAmountText(typed, minus_allowed);
  // Zero is accepted here, so callers must test the optional itself and not its value.
  if (!AcceptAmountRead(owner, field, typed, read, true)) return std::nullopt;
  return read.value;
}
