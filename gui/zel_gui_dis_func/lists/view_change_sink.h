#pragma once
// What a dialog implements to follow its view record (a View_ record of the
// data pool) through the view forwarders of list_display.h. The dialog
// subscribes to its view item with the sink's own address as the listener
// owner, static_cast<IViewChangeSink*>(this), and unsubscribes with the same
// address.

class IViewChangeSink {
 public:
  virtual ~IViewChangeSink() = default;
  // The view record has been republished (also when nothing in it changed);
  // `data` is the item's record, valid for the call, owned by the pool.
  virtual void OnViewChanged(const void* data) = 0;
};
