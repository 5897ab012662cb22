/*
 * Answers rights questions from the profile alone, with no state kept between calls. One function
 * tests a single right on a single kind; the other runs that test for the view right of each kind
 * and sets a bit per refusal.
 */
#include "biz_fa_src/user/object/zel_user_rights.h"

namespace {

int32_t RightsOf(const TB_DataProfile& profile, int32_t kind) {
  switch (kind) {
    case kRightKindAccount: return profile.right_acc;
    case kRightKindBillType: return profile.right_bill_type;
    case kRightKindBillBook: return profile.right_bill_book;
    case kRightKindProject: return profile.right_project;
    case kRightKindBillRecord: return profile.right_bill_record;
    default: return 0;
  }
}

}  // namespace

bool ProfileAllows(const TB_DataProfile* profile, int32_t kind, int32_t right) {
  // This comes before the null check, so persons stay visible without a profile: the hidden mask
  // is then 61, every kind but bit 1.
  if (kind == kRightKindPerson) return true;
  if (profile == nullptr) return false;
  return profile->b_is_admin || (RightsOf(*profile, kind) & right) != 0;
}

uint32_t HiddenKindsOf(const TB_DataProfile* profile) {
  uint32_t hidden = 0;
  for (int32_t kind = 0; kind < kRightKindCount; ++kind) {
    if (!ProfileAllows(profile, kind, RIGHT_VEIW)) hidden |= 1u << kind;
  }
  return hidden;
}
