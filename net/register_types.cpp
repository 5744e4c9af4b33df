#include "net/register_types.hpp"

#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "net/services/AnalyticsTest.hpp"
#include "net/link/CheckVersion.hpp"
#include "net/services/GPGManager.hpp"
#include "net/services/IAPTest.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/economy/ZRRankingManager.hpp"
#include "net/link/ZRSocket.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/ChattingWindow.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "net/users/ZRCollectUser.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "net/users/ZRUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/object/ZRObject.hpp"
#include "world/structures/ZRShowAirObject.hpp"

namespace net {

void registerTypes(engine::TypeRegistry& r) {
  r.component<ZRSocketManager>("ZRSocketManager").base<ZRBaseManager>().field("m_nPort", &ZRSocketManager::m_nPort);
  r.component<GPGManager>("GPGManager");
  r.component<ZRSocket>("ZRSocket").field("m_szIP", &ZRSocket::m_szIP).field("m_nPort", &ZRSocket::m_nPort);
  r.component<ZRCoinManager>("ZRCoinManager").base<ZRBaseManager>();
  r.component<ZRCashManager>("ZRCashManager").base<ZRBaseManager>();
  r.component<ZRInvenManager>("ZRInvenManager").base<ZRBaseManager>();
  r.component<ZRUdpManager>("ZRUdpManager")
      .base<ZRBaseManager>()
      .field("m_szUDPIP", &ZRUdpManager::m_szUDPIP)
      .field("m_nSendPort", &ZRUdpManager::m_nSendPort)
      .field("m_nReceivePort", &ZRUdpManager::m_nReceivePort);
  r.component<ZRUserManager>("ZRUserManager")
      .base<ZRBaseManager>()
      .field("m_gUserUIDir", &ZRUserManager::m_gUserUIDir)
      .field("m_gUserTemplate", &ZRUserManager::m_gUserTemplate)
      .field("m_gFakeUserTemplate", &ZRUserManager::m_gFakeUserTemplate)
      .field("m_gFightUserTemplate", &ZRUserManager::m_gFightUserTemplate);
  r.component<ZRUser>("ZRUser").base<ZRAirObject>().field("m_fMoveSpeed", &ZRUser::m_fMoveSpeed);
  // Bots, duel opponents and the collector.
  r.component<ZRFakeUser>("ZRFakeUser").base<ZRUser>().field("m_MinHeight", &ZRFakeUser::m_MinHeight);
  r.component<ZRFightUser>("ZRFightUser").base<ZRUser>().field("m_gTemplatePVPAI", &ZRFightUser::m_gTemplatePVPAI);
  r.component<ZRCollectUser>("ZRCollectUser").base<ZRUser>();
  r.component<ZRRankingManager>("ZRRankingManager").base<ZRBaseManager>();
  r.component<AnalyticsTest>("AnalyticsTest");
  r.component<CheckVersion>("CheckVersion")
      .field("m_gPopupParent", &CheckVersion::m_gPopupParent)
      .field("m_gPopupTemplate", &CheckVersion::m_gPopupTemplate)
      .field("url", &CheckVersion::url)
      .field("isTestMode", &CheckVersion::isTestMode);
  r.component<ZRADManager>("ZRADManager").base<ZRBaseManager>();
  r.component<IAPTest>("IAPTest")
      .field("m_kText", &IAPTest::m_kText)
      .field("m_kText2", &IAPTest::m_kText2)
      .message("Complete1", &IAPTest::Complete1)
      .message("Fail1", &IAPTest::Fail1)
      .message("Complete2", &IAPTest::Complete2)
      .message("Fail12", &IAPTest::Fail12);
  // The world chat and the multiplayer entry countdown.
  r.component<ZRChattingManager>("ZRChattingManager").base<ZRBaseManager>();
  r.component<ChattingWindow>("ChattingWindow")
      .field("m_Grid", &ChattingWindow::m_Grid)
      .message("OnSendChatt", &ChattingWindow::OnSendChatt);
  r.component<MultiCheckTimer>("MultiCheckTimer")
      .field("m_kTimer", &MultiCheckTimer::m_kTimer)
      .message("OnReset", &MultiCheckTimer::OnReset);
  // The ownership table tells the server through the connection, whenever one exists.
  ZRAIOwnerManager::g_kServices.SendRemoveOwner = [](std::int32_t nAiID) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendRemoveOwner(nAiID);
  };
  ZRAIEntity::g_kServices.SendAskOwner = [](std::int32_t nAiID) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendAskOwner(nAiID);
  };
  // The scripts' connection test and the owned units' positions go through the UDP manager,
  // whenever one exists.
  ZRAIEntity::g_kServices.IsUdpConnected = [] {
    const ZRUdpManager* udp = ZRUdpManager::Instance();
    return udp != nullptr && udp->m_bConnected;
  };
  ZRAIEntity::g_kServices.SendMoveData = [](std::int32_t nID, const engine::Vec3& vPos, float fYaw) {
    ZRUdpManager* udp = ZRUdpManager::Instance();
    if (udp == nullptr) return false;
    udp->SendMoveData(nID, vPos, fYaw);
    return true;
  };
  // The profile opens the position link once the login reply has filled it.
  ZRHeroManager::g_kServices.UdpConnect = [] {
    if (ZRUdpManager* udp = ZRUdpManager::Instance()) udp->Connect();
  };
  // The computer units' shots are announced to the other players, whenever a connection exists.
  ZRAIEntity::g_kServices.SendShoot = [](std::int32_t nShooter, std::int32_t nTarget, std::int32_t nWeapon) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendShoot(nShooter, nTarget, nWeapon);
  };
  ZRAIEntity::g_kServices.SendShootPOS = [](std::int32_t nShooter, const engine::Vec3& vPos, std::int32_t nWeapon) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendShootPOS(nShooter, vPos, nWeapon);
  };
  // Objects find players' ships by id through the registry, whenever one exists.
  ZRObject::g_kServices.GetUser = [](int nID) -> ZRObject* {
    const ZRUserManager* users = ZRUserManager::Instance();
    return users != nullptr ? users->GetUser(nID) : nullptr;
  };
  // The units' user search looks through the remote players, whenever a registry exists.
  ZRAIEntity::g_kServices.SearchUser = [](std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange) -> ZRObject* {
    const ZRUserManager* users = ZRUserManager::Instance();
    return users != nullptr ? users->Search(nTeam, vPos, fSightRange) : nullptr;
  };

  // The requests carry the profile's ship id as the player's user id.
  ZRSocketManager::g_GetMyID = [] {
    const ZRHeroManager* hero = ZRHeroManager::Instance();
    return hero != nullptr ? hero->GetIDX() : 0;
  };
  // The profile's requests and its inventory, whenever a connection and an inventory exist.
  auto& profile = ZRHeroManager::g_kServices;
  profile.AddInven = [](const engine::Json* ja) {
    if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->AddJObject(ja);
  };
  profile.SaveMapData = [](int stage, int total, int add, int res) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SaveMapData(stage, total, add, res);
  };
  profile.SendAddLike = [](int UserID, bool bFlag, const std::vector<int>& kList,
                           ZRHeroManager::RECEIVEFUCION fuc) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendAddLike(UserID, bFlag, kList, std::move(fuc));
  };
  profile.UpdateShape = [](int number, ZRHeroManager::RECEIVEFUCION fuc, const std::string& fucname) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdateShape(number, std::move(fuc), fucname);
  };
  profile.UpdatePrice = [] {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UpdatePrice();
  };
  profile.UserList = [](const std::string& find, const std::string& select, const std::string& sort,
                        const std::string& limit, const std::string& start, ZRHeroManager::RECEIVEFUCION fuc,
                        const std::string& fucname) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) {
      link->UserList(find, select, sort, limit, start, std::move(fuc), fucname);
    }
  };
  // The face's terrain edits of the multiplayer world, whenever a connection exists; without
  // one (or while not logged in, or once the ship has left the world) the face keeps them.
  ZRFaceMap::g_kServices.SendUserBlock = [](const std::vector<ZRStruct::MAPBLOCK>& kList) {
    ZRSocketManager* link = ZRSocketManager::Instance();
    return link != nullptr && link->SendUserBlock(kList);
  };
  // A hit in the multiplayer world becomes a damage report, whenever a connection exists.
  ZRObject::g_kServices.SendUserDamage = [](int nHitter, int nTargetId, int nDamage,
                                            ZRSocketManager::RECEIVEFUCION fuc) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendUserDamage(nHitter, nTargetId, nDamage, std::move(fuc));
  };
  // The ship's shot reports and its leave of the world, whenever a connection exists; the items
  // it and the bomb slots use come out of the inventory, whenever one exists.
  ZRHero::g_kServices.SendShootPOS = [](int nID, const engine::Vec3& vTarget, int nWeaponType) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendShootPOS(nID, vTarget, nWeaponType);
  };
  ZRHero::g_kServices.SendWorldClose = [] {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendWorldClose();
  };
  ZRHero::g_kServices.DelInvenItem = [](int nItem, int nCount) {
    if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->DelItem(nItem, nCount);
  };
  ZRHero::g_kServices.GetInvenItems = [] {
    std::vector<int> items;
    if (const ZRInvenManager* inven = ZRInvenManager::Instance()) {
      for (const auto& slot : inven->m_nInvenDB) items.push_back(slot ? slot->NItem() : 0);
    }
    return items;
  };
  BombSlot::g_kServices.GetItemTotalCount = [](int nItem) {
    const ZRInvenManager* inven = ZRInvenManager::Instance();
    return inven != nullptr ? static_cast<int>(inven->GetItemTotalCount(nItem)) : 0;
  };
  BombSlot::g_kServices.DelItem = [](int nItem, int nCount) {
    if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->DelItem(nItem, nCount);
  };
  // Items the world objects hand back go into the inventory, whenever one exists.
  ZRObject::g_kServices.AddInvenItem = [](int nItem, int nCount, int nType) {
    if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->AddItem(nItem, nCount, nType);
  };
  // A face that ends loading or closes takes the remote players with it.
  ZRFaceMap::g_kServices.ClearUsers = [] {
    if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
  };
  // The showcase's ship records, whenever a connection exists.
  ZRShowAirObject::g_kServices.AskUserData = [](int nID, ZRSocketManager::RECEIVEFUCION fuc, const std::string& fucname) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->AskUserData(nID, std::move(fuc), fucname);
  };
  ZRShowAirObject::g_kServices.AskUserGoodsData = [](int nID, ZRSocketManager::RECEIVEFUCION fuc, const std::string& fucname) {
    if (ZRSocketManager* link = ZRSocketManager::Instance()) link->AskUserGoodsData(nID, std::move(fuc), fucname);
  };
}

}  // namespace net
