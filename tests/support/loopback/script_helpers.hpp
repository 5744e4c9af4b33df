#pragma once
// Small reads the player-record scripts share: the request's logged-in account, a whole number
// of the request within bounds and an account's player column.

#include <cstddef>
#include <optional>

#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

// The account of the request's logged-in user; null before a login.
inline Account* LoggedIn(ScriptContext& ctx) {
  const int id = ctx.request().user;
  return id != 0 ? ctx.accounts().byId(id) : nullptr;
}

// The request's whole number `key` when it lies in lo..hi.
inline std::optional<std::size_t> WholeIn(const Doc& doc, const char* key, long long lo, long long hi) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it->get<long long>());
}

// The account's whole number `key` as the profile's changes left it, else its player record's,
// else 0.
inline long long RecordNumber(const Account& a, const char* key) {
  for (const Doc* d : {&a.profile, &a.shipRecord}) {
    const auto it = d->find(key);
    if (it != d->end() && it->is_number_integer()) return it->get<long long>();
  }
  return 0;
}

// The largest ship document taken (a 32-wide block is 128 KiB before deflating).
inline constexpr std::size_t kMaxShipBytes = std::size_t{4} << 20;
// The hangar's slots.
inline constexpr long long kHangarSlots = 10;

}  // namespace testsupport::loopback
