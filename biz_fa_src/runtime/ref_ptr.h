#pragma once
// A counted reference to a business object: the holder keeps the object
// alive until it lets go (Release, another Assign, or its own end).

template <typename T>
class CRefPtr {
 public:
  CRefPtr() = default;
  explicit CRefPtr(T* object) { Assign(object); }
  ~CRefPtr() { Release(); }
  CRefPtr(const CRefPtr&) = delete;
  CRefPtr& operator=(const CRefPtr&) = delete;

  // Takes a reference to `object` (may be null), then lets the old one go;
  // assigning the object already held does nothing.
  void Assign(T* object) {
    if (object == object_) return;
    if (object != nullptr) object->AddRef();
    T* old = object_;
    object_ = object;
    if (old != nullptr) old->Release();
  }
  // Lets the held object go (the last reference destroys it).
  void Release() {
    T* old = object_;
    object_ = nullptr;
    if (old != nullptr) old->Release();
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};
