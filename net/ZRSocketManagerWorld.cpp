// ZRSocketManager's multiplayer world requests (server script "WorldManager").

#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/framework/ZRGlobal.hpp"
#include "net/ZRSocketManager.hpp"

// The null handler leaves "Func" out of the request, so no reply can be matched to it.
void ZRSocketManager::SendRemoveOwner(int nAiID) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  D["IDX"] = g_GetMyID ? g_GetMyID() : 0;
  D["AiID"] = nAiID;
  D["CT"] = 4;
  AddDatatList(PacketData(*this, std::move(D), "SendRemoveOwner", nullptr));
}

void ZRSocketManager::SendUserDamage(int nHitter, int nTargetId, int nDamage, RECEIVEFUCION fuc) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  D["Hitter"] = nHitter;
  const int myID = g_GetMyID ? g_GetMyID() : 0;
  // Without an id hook myID is 0, the same value as an unknown hitter; the test for 0 keeps such a
  // hit from carrying this player's grade.
  if (nHitter != 0 && nHitter == myID) D["Grade"] = g_GetMyGrade ? g_GetMyGrade() : 0;
  D["TargetId"] = nTargetId;
  D["Damage"] = nDamage;
  D["CT"] = 6;
  // An empty fuc makes this a request without a reply.
  AddDatatList(PacketData(*this, std::move(D), "SendUserDamage", std::move(fuc)));
}
