// ZRSocketManager's multiplayer world requests (server scripts "WorldManager" and
// "UserBlockDBManager") and the terrain pushes.

#include <utility>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "net/users/ZRUserManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using ZRVexalLib::ZRLib;

// The integer of a push key; 0 when it is missing or not a whole number.
std::int32_t IntOf(const engine::Json& jData, const char* key) {
  // find returns end() on a value that is not an object, so a push that is an array or null also
  // reads as 0 here instead of throwing.
  auto it = jData.find(key);
  return it != jData.end() ? ZRLib::ConvertIntbyJson(&*it) : 0;
}

// A world request's document: "File" first, then "IDX" when asked for.
engine::Json WorldDoc(bool bIDX) {
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  // With the hook unset the key is still written, with the value 0.
  if (bIDX) D["IDX"] = ZRSocketManager::g_GetMyID ? ZRSocketManager::g_GetMyID() : 0;
  return D;
}

// Reads as grade 0 while no grade hook is installed.
int MyGrade() { return ZRSocketManager::g_GetMyGrade ? ZRSocketManager::g_GetMyGrade() : 0; }

// Null when there is no profile or the profile has no hero; callers must test it before use.
ZRObject* MyShip() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetHero() : nullptr;
}

}  // namespace

// CT tells apart the requests that share one script, so each sender in the WorldManager group
// needs its own number. The unit travels as "AskID" here, but as "AiID" in SendRemoveOwner.
void ZRSocketManager::SendAskOwner(int nAiID) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  D["IDX"] = g_GetMyID ? g_GetMyID() : 0;
  D["AskID"] = nAiID;
  D["CT"] = 3;
  AddDatatList(PacketData(*this, std::move(D), "SendAskOwner", nullptr));
}

// The outgoing key is "AiID", while the AddOwner and DelOwner pushes are read under "AiId". JSON
// keys are case sensitive, so the spellings are not interchangeable.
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
  // The grade goes along only when the local player is the hitter. The test for 0 matters because
  // an unset id hook also gives 0, and a hit without a hitter would then match the player.
  if (nHitter != 0 && nHitter == myID) D["Grade"] = g_GetMyGrade ? g_GetMyGrade() : 0;
  D["TargetId"] = nTargetId;
  D["Damage"] = nDamage;
  D["CT"] = 6;
  AddDatatList(PacketData(*this, std::move(D), "SendUserDamage", std::move(fuc)));
}

void ZRSocketManager::SendShoot(int nShooter, int nTargetId, int nWeapon) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  D["CT"] = 8;
  D["Shooter"] = nShooter;
  // "Hitter" carries the target of the shot here, not the attacker as in SendUserDamage. ShootFunc
  // reads it back the same way, so both ends must change together.
  D["Hitter"] = nTargetId;
  D["SelectWeapon"] = nWeapon;
  AddDatatList(PacketData(*this, std::move(D), "SendShoot", nullptr));
}

void ZRSocketManager::SendShootPOS(int nShooter, const engine::Vec3& vPos, int nWeapon) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/WorldManager";
  D["CT"] = 9;
  D["Shooter"] = nShooter;
  D["X"] = static_cast<double>(vPos.x);
  D["Y"] = static_cast<double>(vPos.y);
  D["Z"] = static_cast<double>(vPos.z);
  D["SelectWeapon"] = nWeapon;
  AddDatatList(PacketData(*this, std::move(D), "SendShootPOS", nullptr));
}

// A false return means that nothing was queued and the caller still holds the blocks. CT 1 is also
// used by ConnectWorld, but under another script, so the number only has meaning together with
// "File".
bool ZRSocketManager::SendUserBlock(const std::vector<ZRStruct::MAPBLOCK>& kList) {
  // Out of the world the server refuses them: the face keeps them for the next entry.
  if (!m_bLogined || m_bWorldLeft) return false;
  engine::Json D = engine::Json::object();
  D["CT"] = 1;
  D["File"] = "./file/UserBlockDBManager";
  engine::Json blocks = engine::Json::array();
  for (const ZRStruct::MAPBLOCK& b : kList) {
    engine::Json e = engine::Json::object();
    e["x"] = b.x;
    e["y"] = b.y;
    e["z"] = b.z;
    e["block"] = b.nblock;
    blocks.push_back(std::move(e));
  }
  D["BlockArray"] = std::move(blocks);
  // The room is read when the packet is built, not when the blocks were changed.
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  AddDatatList(PacketData(*this, std::move(D), "SendUserBlock", nullptr));
  return true;
}

void ZRSocketManager::ReceveDelBlock(const engine::Json& jData) {
  if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->ReceveDelBlock(jData);
}

void ZRSocketManager::RestoreBlockMap(const engine::Json& jData) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("맵이 복원 중입니다!");
  auto it = jData.find("BlockBuffer");
  // A push without a byte buffer restores nothing.
  const engine::Bytes empty;
  // Both arms are lvalues of the same type, so buffer refers to the bytes inside jData, or to
  // empty, without a copy. It must not outlive either of them.
  const engine::Bytes& buffer = it != jData.end() && it->is_binary() ? static_cast<const engine::Bytes&>(it->get_binary()) : empty;
  if (ZRFaceMap* face = ZRMapManager::SelectMap()) face->RestoreBlock(buffer);
}

// A missing id reads as 0, so 0 is refused for both. A push with "AiId" 1001 but no "id" gives the
// owner 0 and is dropped with a warning.
void ZRSocketManager::AddOwner(const engine::Json& jData) {
  const std::int32_t nAiID = IntOf(jData, "AiId"), nOwnerID = IntOf(jData, "id");
  if (nAiID == 0 || nOwnerID == 0) {
    engine::log::warn("ZRSocketManager: the push \"AddOwner\" names no unit or no owner; dropped");
    return;
  }
  if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) owners->AddOwnerList(nAiID, nOwnerID);
}

void ZRSocketManager::DelOwner(const engine::Json& jData) {
  if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) owners->RemoveOwner(IntOf(jData, "AiId"));
}

// The same user id goes to both managers: the departed user is closed first, then its entries
// among the unit owners are dealt with.
void ZRSocketManager::WorldOut(const engine::Json& jData) {
  if (ZRUserManager* users = ZRUserManager::Instance()) users->CloseUser(IntOf(jData, "id"));
  if (ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) owners->DeleteOWnerID(IntOf(jData, "id"));
}

void ZRSocketManager::ChattingMsg(const engine::Json& jData) {
  const auto name = jData.find("Name");
  const auto chatt = jData.find("Chatt");
  // The types are checked before get_ref below, which throws when the value is not a string. One
  // bad field drops the whole message.
  if (name == jData.end() || !name->is_string() || chatt == jData.end() || !chatt->is_string()) {
    engine::log::warn("ZRSocketManager: the push \"ChattingMsg\" carries no text \"Name\" and \"Chatt\"; dropped");
    return;
  }
  if (ZRChattingManager* chat = ZRChattingManager::Instance()) {
    chat->AddChatt(name->get_ref<const std::string&>(), chatt->get_ref<const std::string&>());
  }
}

// --- World requests ----------------------------------------------------------------------

engine::Vec3 ZRSocketManager::SpawnPoint(engine::Random& random) {
  // The start lies on one of two lines, both at height 60: z stays 10 while x varies, or x stays
  // 10 while z varies. A first draw of 0 and a second of 100 give (100, 60, 10); any other first
  // draw with the same second gives (10, 60, 100).
  if (random.range(0, 2) == 0) return {static_cast<float>(random.range(10, 246)), 60.0f, 10.0f};
  return {10.0f, 60.0f, static_cast<float>(random.range(10, 246))};
}

void ZRSocketManager::ConnectWorld(int nRoom, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  // Clears the mark left by SendWorldClose; while it is set, SendUserBlock refuses all blocks. It
  // is cleared when the request is made, not when the reply arrives.
  m_bWorldLeft = false;
  ZRObject* ship = MyShip();
  const engine::Vec3 spawn = SpawnPoint(engine::globalRandom());
  engine::Json D = WorldDoc(true);
  D["CT"] = 1;
  D["roomnumber"] = nRoom;
  // Without a ship the request still goes out, with 0 for both HP values and an empty name. The
  // cast on the current HP drops any fraction, so 99.7 would be sent as 99.
  D["HP"] = ship != nullptr ? ship->GetMaxHP() : 0;
  D["NHP"] = ship != nullptr ? static_cast<int>(ship->GetHP()) : 0;
  D["Grade"] = MyGrade();
  D["Name"] = ship != nullptr ? ship->GetName() : std::string();
  D["X"] = static_cast<int>(spawn.x);
  D["Y"] = static_cast<int>(spawn.y);
  D["Z"] = static_cast<int>(spawn.z);
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::SendWorldClose() {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  // From here on SendUserBlock returns false until ConnectWorld or ConnectWoarldbyTuto is called.
  // Single play returns above, so it leaves the mark as it was.
  m_bWorldLeft = true;
  engine::Json D = WorldDoc(true);
  D["CT"] = 2;
  AddDatatList(PacketData(*this, std::move(D), "SendWorldClose", nullptr));
}

// Sent without "IDX", since "Hitter" already names the attacker, who need not be the local player.
void ZRSocketManager::SendUserAttackStart(int nHitter, int nTargetId, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = WorldDoc(false);
  D["Hitter"] = nHitter;
  D["TargetId"] = nTargetId;
  D["CT"] = 5;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::SendEmoticon(ZREnum::Emoticon kind) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = WorldDoc(true);
  D["CT"] = 7;
  // The enum travels as its integer value, and SetEmoticon casts it back, so renumbering the enum
  // changes what other clients show.
  D["Etype"] = static_cast<std::int32_t>(kind);
  AddDatatList(PacketData(*this, std::move(D), "SendEmoticon", nullptr));
}

void ZRSocketManager::CheckRoom(int nRoom, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = WorldDoc(true);
  D["CT"] = 10;
  D["roomnumber"] = nRoom;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::SendCreateNpc(int nParent, int nLevel, const engine::Vec3& vPos) {
  if (!m_bLogined) return;
  // Tested apart from the login check so that single play leaves a log line instead of returning
  // silently.
  if (ZRGlobal::g_bSingleGame) {
    // The document names no unit id, template or kind a local unit could take.
    engine::log::info("ZRSocketManager: SendCreateNpc in single play creates no unit");
    return;
  }
  engine::Json D = WorldDoc(false);
  D["CT"] = 11;
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  D["level"] = nLevel;
  D["Parent"] = nParent;
  // Widening float to double is exact, so the position leaves with the value it had.
  D["X"] = static_cast<double>(vPos.x);
  D["Y"] = static_cast<double>(vPos.y);
  D["Z"] = static_cast<double>(vPos.z);
  AddDatatList(PacketData(*this, std::move(D), "SendCreateNpc", nullptr));
}

void ZRSocketManager::SendTempinven(int nTargetId) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = engine::Json::object();
  D["CT"] = 12;
  D["File"] = "./file/WorldManager";
  D["IDX"] = g_GetMyID ? g_GetMyID() : 0;
  D["TargetId"] = nTargetId;
  engine::Json items = g_kWorldServices.ExportTempInven ? g_kWorldServices.ExportTempInven() : engine::Json::array();
  // "Tempinven" is an array whatever the hook returns; a missing hook or a result of another type
  // becomes an empty one. RvTempInven drops pushes where this key is not an array.
  D["Tempinven"] = items.is_array() ? std::move(items) : engine::Json::array();
  AddDatatList(PacketData(*this, std::move(D), "SendTempinven", nullptr));
}

// Not stopped by the single play flag, unlike CheckRoom, so a room can be asked for while that
// flag is still set.
void ZRSocketManager::AskRoomNumberWorld(int nStep, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = WorldDoc(true);
  D["Grade"] = MyGrade();
  D["Step"] = nStep;
  D["CT"] = 13;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::ConnectWoarldbyTuto(RECEIVEFUCION fuc) {
  if (!m_bLogined) return;
  // Entering this way must lift the block on SendUserBlock too, just as ConnectWorld does.
  m_bWorldLeft = false;
  engine::Json D = WorldDoc(true);
  D["CT"] = 14;
  AddDatatList(PacketData(*this, std::move(D), "ConnectWoarldbyTuto", std::move(fuc)));
}

void ZRSocketManager::SendMusuk(bool bFlag) {
  if (!m_bLogined || ZRGlobal::g_bSingleGame) return;
  engine::Json D = WorldDoc(true);
  D["Musuk"] = bFlag;
  D["CT"] = 15;
  AddDatatList(PacketData(*this, std::move(D), "SendMusuk", nullptr));
}

// The local hero is healed first, even when offline. The report then uses hitter 0 and damage 0,
// so it carries no "Grade"; in single play SendUserDamage returns early and only the local heal
// remains.
void ZRSocketManager::SendResetHP() {
  ZRObject* ship = MyShip();
  if (auto* hero = dynamic_cast<ZRHero*>(ship)) hero->SetFullHP();
  SendUserDamage(0, g_GetMyID ? g_GetMyID() : 0, 0, nullptr);
}

// Uses the block script's CT 2, and is sent even after the world was left, as m_bWorldLeft is not
// consulted.
void ZRSocketManager::SendRestoreUserBlock() {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["CT"] = 2;
  D["File"] = "./file/UserBlockDBManager";
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  AddDatatList(PacketData(*this, std::move(D), "SendRestoreUserBlock", nullptr));
}

// Users are searched before computer units, so a user would hide a unit with the same id. Id 0
// never reaches the unit look-up, which keeps a missing push key from naming a unit.
ZRObject* ZRSocketManager::GetUser(int nID) const {
  if (const ZRUserManager* users = ZRUserManager::Instance()) {
    if (ZRObject* user = users->GetUser(nID)) return user;
  }
  ZRTurretManager* units = ZRTurretManager::Instance();
  return units != nullptr && nID != 0 ? units->GetObject(nID) : nullptr;
}
