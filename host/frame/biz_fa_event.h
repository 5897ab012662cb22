#pragma once
// A queued event of the frame: counted references to its sender and its
// receiver, held while the event is queued or about to be delivered.

#include <cstdint>

#include "host/api/biz_fa_frame.h"

class CBizFAEvent {
 public:
  CBizFAEvent() = default;
  // An event posted at `post_tick`; takes references to sender and receiver.
  CBizFAEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id, const BizEventParam& param,
              uint64_t post_tick);
  CBizFAEvent(const CBizFAEvent& other);
  CBizFAEvent& operator=(const CBizFAEvent& other);
  // Releases the references.
  ~CBizFAEvent();

  uint64_t DueTick() const { return post_tick_ + param_.delay; }
  // Moves the post tick (and so the due tick) on by `ms`.
  void Advance(uint32_t ms) { post_tick_ += ms; }
  CBizFABaseInterface* Sender() const { return sender_; }
  CBizFABaseInterface* Receiver() const { return receiver_; }
  // Delivers the event to its receiver, then frees an owned block.
  void Deliver();
  // Frees an owned block without delivering (for events dropped unsent).
  void FreeOwned();
  // Drops the references; the event is then empty.
  void Clear();

 private:
  void Hold();

  CBizFABaseInterface* sender_ = nullptr;
  CBizFABaseInterface* receiver_ = nullptr;
  int32_t event_id_ = 0;
  BizEventParam param_;
  uint64_t post_tick_ = 0;
};
