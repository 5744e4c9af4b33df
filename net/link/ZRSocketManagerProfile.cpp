// ZRSocketManager's profile requests: map progress, likes, shapes, the ship price, the player
// list.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/framework/ZREnum.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using zrlink::MyID;

// Grade 0 stands for no profile, so the requests below can still be sent without one.
int MyGrade() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr ? hero->m_nGrade : 0;
}

}  // namespace

// The numbers go out unchanged. No handler is attached, so true tells the caller that the save was
// queued and nothing reports whether the server stored it.
bool ZRSocketManager::SaveMapData(int stage, int total, int add, int res) {
  if (!m_bLogined) return false;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/SaveMapData";
  D["IDX"] = MyID();
  D["stage"] = stage;
  D["total"] = total;
  D["add"] = add;
  D["res"] = res;
  AddDatatList(PacketData(*this, std::move(D), "SaveMapData", nullptr));
  return true;
}

// One request both gives and takes back a like: bFlag false sends 1 and bFlag true sends -1.
void ZRSocketManager::SendAddLike(int UserID, bool bFlag, const std::vector<int>& kList, RECEIVEFUCION fuc) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/AddLike";
  D["IDX"] = MyID();
  D["LikeUser"] = UserID;
  D["Grade"] = MyGrade();
  D["Value"] = bFlag ? -1 : 1;
  // The vector becomes a JSON array, so {12, 40} is sent as [12,40] and an empty list as [].
  D["LikeList"] = kList;
  AddDatatList(PacketData(*this, std::move(D), "SendAddLike", std::move(fuc)));
  // Daily progress is counted when the like is queued, without waiting for the reply. Taking a
  // like back adds nothing and subtracts nothing.
  if (!bFlag && g_kServices.CheckUpdate) g_kServices.CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::LIKE), 1);
}

void ZRSocketManager::UpdateShape(int number, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ShapeUpdate";
  D["IDX"] = MyID();
  D["Number"] = number;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

// Price and grade are taken from the profile at the time of the call, so it has to be up to date
// first. Without a profile both go out as 0.
void ZRSocketManager::UpdatePrice() {
  if (!m_bLogined) return;
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  engine::Json D = engine::Json::object();
  D["File"] = "./file/UpdatePrice";
  D["IDX"] = MyID();
  D["Grade"] = MyGrade();
  // m_nPrice is a method, although its name reads like a field.
  D["Price"] = hero != nullptr ? hero->m_nPrice() : 0;
  AddDatatList(PacketData(*this, std::move(D), "UpdatePrice", nullptr));
}

// "find" is sent even when empty, while the other filters are left out when empty. With only limit
// "20" and start "40" given, the document holds File, find, limit and start. Both numbers travel
// as JSON strings.
void ZRSocketManager::UserList(const std::string& find, const std::string& select, const std::string& sort,
                               const std::string& limit, const std::string& start, RECEIVEFUCION fuc,
                               const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/UserList";
  D["find"] = find;
  if (!select.empty()) D["select"] = select;
  if (!sort.empty()) D["sort"] = sort;
  if (!limit.empty()) D["limit"] = limit;
  if (!start.empty()) D["start"] = start;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

// Names the user being asked about and sends no "IDX" of the player. The data is delivered through
// fuc.
void ZRSocketManager::AskUserData(int nID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ReceiveUserData";
  D["UserID"] = nID;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::AskUserGoodsData(int nID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ReceiveUserGoods";
  // The key is "GoodId", without an s; other requests in this class spell their goods key
  // differently.
  D["GoodId"] = nID;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}
