#pragma once
// Ref<T>: a checked reference to a scene object or component.
// A Ref stores {slot, generation}. Generations come from one process-wide 64-bit counter, so a Ref
// kept in a static never matches an object of a later runtime. A Ref reads empty from the moment
// its target is destroyed; the memory behind it lasts until the end of that frame. Main thread only.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class Component;

// Thrown by dereferencing an empty Ref; the engine's call guard logs it like any other exception.
// A plain exception value.
class NullRef : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

// Identity of a live object in the process-wide slot table.
struct RefKey {
  std::uint32_t slot = 0;
  std::uint64_t generation = 0;  // 0 = none
};

// Slot table operations. The table is process-wide and main-thread only.
RefKey allocateSlot(void* target, bool isObject);
void clearSlot(std::uint32_t slot);  // the target reads as gone; the slot stays reserved
void releaseSlot(std::uint32_t slot);
SceneObject* objectAt(RefKey key);
Component* componentAt(RefKey key);
std::uint64_t nextGeneration();
const char* demangle(const char* mangledName, std::string& storage);

}  // namespace detail

// Untyped part of every Ref (a value); the reference visitor of instantiate rewrites it.
class RefBase {
 public:
  detail::RefKey key() const { return key_; }
  void setKey(detail::RefKey k) { key_ = k; }
  bool isObjectRef() const { return isObject_; }
  void reset() { key_ = {}; }

 protected:
  explicit RefBase(bool isObject) : isObject_(isObject) {}
  detail::RefKey key_;
  bool isObject_;
};

template <class T>
class Ref : public RefBase {
  static constexpr bool kIsObject = std::is_same_v<std::remove_cv_t<T>, SceneObject>;

 public:
  Ref() : RefBase(kIsObject) {}
  Ref(std::nullptr_t) : RefBase(kIsObject) {}
  Ref(T* target) : RefBase(kIsObject) {
    if (target) key_ = target->refKey();
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : RefBase(kIsObject) {
    key_ = other.key();
  }

  // Null once the target is destroyed (or was never set).
  T* get() const {
    if (key_.generation == 0) return nullptr;
    if constexpr (kIsObject) {
      return detail::objectAt(key_);
    } else {
      return dynamic_cast<T*>(detail::componentAt(key_));
    }
  }
  T* operator->() const {
    T* p = get();
    if (!p) throw NullRef(std::string("empty Ref<") + typeName() + ">");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Refs compare by identity; two empty Refs are equal, a Ref to a destroyed target equals none.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static const char* typeName() {
    static std::string storage;
    return detail::demangle(typeid(T).name(), storage);
  }
};

}  // namespace engine
