#pragma once
// ZRSlot: one entry of a Services table, the std::function through which a lower library asks
// for a service that a library above it owns. The entry's type names the entry and its owner,
// so the composed game can list every entry and tell which are still empty (ZRSlotBase::All).
// It reads and is assigned as the std::function it is: `if (s.Foo) s.Foo(...)`,
// `s.Foo = [..] {...}`, `s.Foo = nullptr`, `g_kServices = {}`.
//
//   ZRSlot<void(), "ZRHero::SendWorldClose", "ZRSocketManager"> SendWorldClose;
//
// Every live entry is listed, copies and temporaries included while they live. Made and
// destroyed on the main thread (static tables, test fixtures).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A string literal as a template argument.
template <std::size_t N>
struct ZRSlotName {
  constexpr ZRSlotName(const char (&s)[N]) { std::copy_n(s, N, m_sz); }  // NOLINT: implicit by design
  char m_sz[N] = {};
};

class ZRSlotBase {
 public:
  // "Holder::Entry" and the class that installs it.
  const char* Name() const { return m_szName; }
  const char* Owner() const { return m_szOwner; }
  virtual bool IsInstalled() const = 0;

  // Every live entry, in construction order.
  static std::vector<const ZRSlotBase*> All();

 protected:
  ZRSlotBase(const char* szName, const char* szOwner);
  ZRSlotBase(const ZRSlotBase& other);
  ZRSlotBase& operator=(const ZRSlotBase&) { return *this; }
  virtual ~ZRSlotBase();

 private:
  const char* m_szName;
  const char* m_szOwner;
};

template <class Sig, ZRSlotName kName, ZRSlotName kOwner>
class ZRSlot : public std::function<Sig>, public ZRSlotBase {
 public:
  // The entry's function type, the same for every entry of one signature.
  using Function = std::function<Sig>;

  ZRSlot() : ZRSlotBase(kName.m_sz, kOwner.m_sz) {}
  ZRSlot(const ZRSlot&) = default;
  ZRSlot(ZRSlot&&) = default;
  ZRSlot& operator=(const ZRSlot&) = default;
  ZRSlot& operator=(ZRSlot&&) = default;
  ~ZRSlot() override = default;

  // A callable, a std::function or nullptr; another entry is copied, never wrapped.
  template <class F>
    requires(!std::is_base_of_v<ZRSlotBase, std::remove_cvref_t<F>>)
  ZRSlot& operator=(F&& f) {
    static_cast<std::function<Sig>&>(*this) = std::forward<F>(f);
    return *this;
  }

  bool IsInstalled() const override { return static_cast<bool>(static_cast<const std::function<Sig>&>(*this)); }
};
