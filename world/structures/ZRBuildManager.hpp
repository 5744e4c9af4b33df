#pragma once
// ZRBuildManager: a respawn timer keyed by map position. An entry registered with a lifetime
// disappears once it is older than that. A manager owned by its scene object; main thread only.

#include <cstdint>
#include <map>

#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRBuildManager : public ZRManager<ZRBuildManager> {
 public:
  struct DATA {
    float m_fTime = 0.0f;      // engine time of registration
    float m_fResentime = 0.0f;  // seconds until it expires
  };
  static constexpr int MAXWIDTH = 10000;
  std::map<std::int64_t, DATA> m_mkData;

  // Created, then the expiry check starts.
  void Create() override;
  // z x 100,000,000 + x x 10,000 + nMapID, computed in 32 bits as the stored numbers are.
  static std::int64_t GetNumber(int x, int z, int nMapID);
  // Nothing for 0 or a registered number.
  void RegData(std::int64_t num, float fResentime);
  bool IsLife(int x, int z, int nMapID) const { return m_mkData.find(GetNumber(x, z, nMapID)) == m_mkData.end(); }
  // Every second, entries older than their lifetime are removed.
  engine::Routine Run();
};
