#pragma once
// ZRRankingManager: the ranking list, fetched from the game server 5 s after the create step
// and then every 100 s of game time while logged in. Users by id and ids by rank (1 to 1,099;
// later ranks are not kept). A manager on the main game object; main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRRankingManager : public ZRManager<ZRRankingManager> {
 public:
  struct _USERDATA_ {
    std::int32_t nID = 0;
    std::string szName;
    std::int32_t nScore = 0;
  };
  static constexpr int MAXRANK = 1100;

  std::map<std::int32_t, _USERDATA_> m_kData;     // the listed users by id
  std::array<std::int32_t, MAXRANK> m_kUser{};    // user id by rank; entry 0 stays 0

  // Starts IRun, then the base create step.
  void Create() override;
  engine::Routine IRun();
  // Asks for the list, only when logged in.
  void AskRank();
  // Replaces the cache with the reply's "List" of {"_id", "Score", "Name"} in rank order. An
  // id listed twice keeps its first rank and takes the later entry's name and score.
  void ReceiveData(const engine::Json& jData);
  // The listed name; "" for an unlisted id.
  std::string GetUserName(int nID) const;
  // The user id at that rank; 0 when none.
  std::int32_t GetRankUser(int nRank) const;
};
