/*
 * Holds timed entries by number and sweeps out the expired ones with a routine started in Create.
 * IsLife is true for a position while no entry is held for it.
 */
#include "world/structures/ZRBuildManager.hpp"

#include <cstdint>

#include "engine/runtime/time.hpp"

void ZRBuildManager::Create() {
  ZRBaseManager::Create();
  stopRoutine("Run");
  startRoutine(Run(), "Run");
}

std::int64_t ZRBuildManager::GetNumber(int x, int z, int nMapID) {
  // The stored numbers were computed in 32 bits; the same wrap is kept so that they match.
  const std::uint32_t n = static_cast<std::uint32_t>(z) * 100000000u + static_cast<std::uint32_t>(x) * 10000u +
                          static_cast<std::uint32_t>(nMapID);
  // For example, x 2, z 1, map 3 gives 100020003, while x 0, z 30, map 0 gives 3000000000, which
  // wraps to -1294967296.
  return static_cast<std::int32_t>(n);
}

void ZRBuildManager::RegData(std::int64_t num, float fResentime) {
  // Registering a held number again does not extend its time.
  if (num == 0 || m_mkData.count(num) != 0) return;
  m_mkData[num] = {engine::Time::now(), fResentime};
}

engine::Routine ZRBuildManager::Run() {
  for (;;) {
    const float now = engine::Time::now();
    for (auto it = m_mkData.begin(); it != m_mkData.end();) {
      // Checked once a second, so an entry can outlast its lifetime by about that long.
      if (now - it->second.m_fTime > it->second.m_fResentime) {
        it = m_mkData.erase(it);
      } else {
        ++it;
      }
    }
    co_await engine::seconds(1.0f);
  }
}
