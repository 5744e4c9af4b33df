#include "net/register_types.hpp"

#include <utility>

#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "net/ZRADManager.hpp"
#include "net/ZRCashManager.hpp"
#include "net/ZRCoinManager.hpp"
#include "net/ZRSocketManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "world/ZRObject.hpp"

namespace net {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRSocketManager>("ZRSocketManager").base<ZRBaseManager>();
  r.component<ZRCoinManager>("ZRCoinManager").base<ZRBaseManager>();
  r.component<ZRCashManager>("ZRCashManager").base<ZRBaseManager>();
  r.component<ZRADManager>("ZRADManager")
      .base<ZRBaseManager>()
      .field("m_szGameId", &ZRADManager::m_szGameId)
      .field("m_bTestMode", &ZRADManager::m_bTestMode);
  // The ownership table tells the server through the connection, whenever one exists.
  ZRAIOwnerManager::g_kServices.SendRemoveOwner = [](std::int32_t nAiID) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendRemoveOwner(nAiID);
  };
  // A hit in the multiplayer world becomes a damage report, whenever a connection exists.
  ZRObject::g_kServices.SendUserDamage = [](int nHitter, int nTargetId, int nDamage,
                                            ZRSocketManager::RECEIVEFUCION fuc) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendUserDamage(nHitter, nTargetId, nDamage, std::move(fuc));
  };
}

}  // namespace net
