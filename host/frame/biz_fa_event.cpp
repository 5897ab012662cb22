/*
 * Carries one event from its posting to its receiver. Each copy takes its own references through
 * Hold and gives them back through Clear. An owned parameter block is handled apart from them:
 * Clear leaves it alone, so an event dropped undelivered needs FreeOwned.
 */
#include "host/frame/biz_fa_event.h"

#include <cstdlib>

CBizFAEvent::CBizFAEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id,
                         const BizEventParam& param, uint64_t post_tick)
    : sender_(sender), receiver_(receiver), event_id_(event_id), param_(param), post_tick_(post_tick) {
  Hold();
}

CBizFAEvent::CBizFAEvent(const CBizFAEvent& other)
    : sender_(other.sender_),
      receiver_(other.receiver_),
      event_id_(other.event_id_),
      param_(other.param_),
      post_tick_(other.post_tick_) {
  Hold();
}

CBizFAEvent& CBizFAEvent::operator=(const CBizFAEvent& other) {
  // Without this test, Clear would null the very pointers that are copied next.
  if (this == &other) return *this;
  Clear();
  sender_ = other.sender_;
  receiver_ = other.receiver_;
  event_id_ = other.event_id_;
  param_ = other.param_;
  post_tick_ = other.post_tick_;
  Hold();
  return *this;
}

CBizFAEvent::~CBizFAEvent() { Clear(); }

void CBizFAEvent::Hold() {
  if (sender_ != nullptr) sender_->AddRef();
  if (receiver_ != nullptr) receiver_->AddRef();
}

void CBizFAEvent::Clear() {
  if (sender_ != nullptr) sender_->Release();
  if (receiver_ != nullptr) receiver_->Release();
  sender_ = nullptr;
  receiver_ = nullptr;
}

void CBizFAEvent::Deliver() {
  if (receiver_ != nullptr) receiver_->OnBizMsg(sender_, event_id_, param_.p1, param_.p2);
  FreeOwned();
}

void CBizFAEvent::FreeOwned() {
  // The block must come from malloc. Resetting owned makes a second call do nothing, so it is not
  // freed twice through this event.
  if (param_.owned != 1) return;
  std::free(reinterpret_cast<void*>(param_.p1));
  param_.p1 = 0;
  param_.owned = 0;
}
