// ZRSocketManager's requests that no part of the game sends: mail, friends, clans and map
// owners, station units, planets, slot upgrades, timers and reports. They keep the server
// protocol whole.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;

using zrlink::MyID;

// Null without a profile or without a ship. The three helpers below turn that into 0 or an empty
// string, so requests can use them without a test.
ZRObject* Ship() {
  ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr ? hero->GetHero() : nullptr;
}

int ShipLevel() {
  const ZRObject* ship = Ship();
  return ship != nullptr ? ship->NLevel() : 0;
}

std::string ShipName() {
  ZRObject* ship = Ship();
  return ship != nullptr ? ship->GetName() : std::string();
}

std::string ShipFace() {
  const ZRObject* ship = Ship();
  return ship != nullptr ? ship->m_szFace : std::string();
}

// Clan 0 is what the requests send when there is no profile; they do not stop for it.
int ClanID() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr ? hero->m_nClanID : 0;
}

// Takes the bare script name and adds the folder: "SendMail" gives "./file/SendMail".
Json Doc(const std::string& script) {
  Json D = Json::object();
  D["File"] = "./file/" + script;
  return D;
}

// "CT" first: these scripts read the command code before the script name.
Json DocCT(const std::string& script, int CT) {
  Json D = Json::object();
  D["CT"] = CT;
  D["File"] = "./file/" + script;
  return D;
}

// For scripts that expect the player's ID as "IDX". Some requests below send that ID as "SendId",
// "UserId" or "UserID" instead and so start from Doc or DocCT.
Json DocIDX(const std::string& script) {
  Json D = Doc(script);
  D["IDX"] = MyID();
  return D;
}

}  // namespace

// --- Mail and messages ----------------------------------------------------------------------

bool ZRSocketManager::SendMail(int nType, int nSendId, int nReceiveId, int nSubject, int nMaintext, int nCash,
                               int nItem, int nCount) {
  if (!m_bLogined) return false;
  Json D = Doc("SendMail");
  // The sender is whatever ID the caller gives, but the level, name and icon below are taken from
  // the local ship. They belong together only when nSendId is the local player.
  D["SendId"] = nSendId;
  D["ReceiveId"] = nReceiveId;
  // Subject and main text are integers here, not strings, and the same holds in SendSystemMail.
  D["Subject"] = nSubject;
  D["Maintext"] = nMaintext;
  D["Type"] = nType;
  D["Cash"] = nCash;
  D["Level"] = ShipLevel();
  D["Username"] = ShipName();
  D["Icon"] = ShipFace();
  D["Item"] = nItem;
  D["Count"] = nCount;
  AddDatatList(PacketData(*this, std::move(D), "SendMail", nullptr));
  return true;
}

// Uses the same script and packet name as SendMail, but fixes the type to 1 and leaves out the
// sender's ID, level, name and icon.
bool ZRSocketManager::SendSystemMail(int nReceiveId, int nSubject, int nMaintext, int nCash, int nItem, int nCount) {
  if (!m_bLogined) return false;
  Json D = Doc("SendMail");
  D["ReceiveId"] = nReceiveId;
  D["Subject"] = nSubject;
  D["Maintext"] = nMaintext;
  D["Type"] = 1;
  D["Cash"] = nCash;
  D["Item"] = nItem;
  D["Count"] = nCount;
  AddDatatList(PacketData(*this, std::move(D), "SendMail", nullptr));
  return true;
}

// The displayed name is the ship's name and is empty without a ship; the text goes out as given,
// even when empty.
bool ZRSocketManager::SendChatting(const std::string& szText) {
  if (!m_bLogined) return false;
  Json D = DocIDX("Chatting");
  D["Name"] = ShipName();
  D["Chatt"] = szText;
  // Differs from the script name "Chatting", whereas Sendkill uses one word for its script, packet
  // and "Msg".
  D["Msg"] = "ChattingMsg";
  AddDatatList(PacketData(*this, std::move(D), "Chatting", nullptr));
  return true;
}

// Both players come from the caller and no "IDX" is added. Level1 and Level2 are passed on in the
// order given, so the caller must keep them matched to the killer and the one hit.
bool ZRSocketManager::Sendkill(int nKillerID, int nHitID, int ptype, int nLevel1, int nLevel2) {
  if (!m_bLogined) return false;
  Json D = Doc("ReceiveKill");
  D["KillerID"] = nKillerID;
  D["HitID"] = nHitID;
  D["ptype"] = ptype;
  D["Level1"] = nLevel1;
  D["Level2"] = nLevel2;
  D["Msg"] = "ReceiveKill";
  AddDatatList(PacketData(*this, std::move(D), "ReceiveKill", nullptr));
  return true;
}

// Name and face are supplied by the caller, where SendMail reads them from the ship. The sender's
// ID is taken from the local player.
bool ZRSocketManager::FriendRewardMail(const std::string& szName, const std::string& szFace, int nFriendID,
                                       RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Doc("FriendReward");
  D["SendId"] = MyID();
  D["ReceiveId"] = nFriendID;
  D["Face"] = szFace;
  D["Name"] = szName;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Has no parameters beyond the player's ID; what the server answers is seen by fuc alone.
bool ZRSocketManager::RequestAlarm(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, DocIDX("RequestAlarm"), fucname, std::move(fuc)));
  return true;
}

// --- Friends and likes ----------------------------------------------------------------------

bool ZRSocketManager::SendFriendAsk(int nAskID, int nFlag, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("FriendAsk");
  // "IDX" is the player who asks and "AskID" the other party. The key "flag" is in lower case,
  // unlike its neighbours.
  D["AskID"] = nAskID;
  D["flag"] = nFlag;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Accepting and refusing share this request, and nRefuse tells the server which is meant. It is an
// int sent unchanged, so callers must use the values the script knows.
bool ZRSocketManager::SendFriendAccept(int nAskID, int nRefuse, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("FriendAdd");
  D["AskID"] = nAskID;
  D["Refuse"] = nRefuse;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Two IDs travel together: "IDX" is the local player and "UserID" the friend to be removed.
// Swapping them would name the wrong side.
bool ZRSocketManager::SendFriendCancel(int nUserID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("FriendDel");
  D["UserID"] = nUserID;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Returns whether the question was queued; the like data itself comes through fuc.
bool ZRSocketManager::SendTakeLikeDB(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, DocIDX("ReceiveLikeDB"), fucname, std::move(fuc)));
  return true;
}

// --- Map owners and clans -------------------------------------------------------------------

bool ZRSocketManager::SendRegMapOwner(const std::string& szTitle, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  // Registering, continuing and renaming share the "MapOwner" script and differ by the command: 1,
  // 2 and 3.
  Json D = DocCT("MapOwner", 1);
  D["IDX"] = MyID();
  // The room is read from the global while the request is built, so the call must be made while
  // m_nMultiRoomNumber still names the intended map.
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  D["Title"] = szTitle;
  D["Level"] = ShipLevel();
  D["Name"] = ShipName();
  D["Face"] = ShipFace();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Sends the clan in place of the title and ship details that registration needs. The clan comes
// from the profile, not from the caller.
bool ZRSocketManager::SendContinueMapOwner(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("MapOwner", 2);
  D["IDX"] = MyID();
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  D["ClanId"] = ClanID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Sends only the new title with the player and room; level, name and face are not repeated as they
// are in SendRegMapOwner.
bool ZRSocketManager::SendChangeNameMapOwner(const std::string& szTitle, RECEIVEFUCION fuc,
                                             const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("MapOwner", 3);
  D["IDX"] = MyID();
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  D["Title"] = szTitle;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The clan requests share the "ClanManager" script, with commands 1 to 6 choosing the action. This
// one asks about the player's own clan together with the current room.
bool ZRSocketManager::SendClanInfo(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 1);
  D["ClanId"] = ClanID();
  D["roomnumber"] = ZRGlobal::m_nMultiRoomNumber;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The clan is addressed through its leader's ID; no "ClanId" is sent, since the player's own would
// not identify the clan being asked.
bool ZRSocketManager::SendClanAsk(int nLeaderId, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 2);
  D["IDX"] = MyID();
  D["LeaderId"] = nLeaderId;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Builds the same document as SendClanAskAccept apart from the command, 3 here and 4 there.
// Changing that number would turn a refusal into an acceptance.
bool ZRSocketManager::SendClanAskRefuse(int nAskID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 3);
  D["AskID"] = nAskID;
  D["ClanId"] = ClanID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::SendClanAskAccept(int nAskID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 4);
  D["AskID"] = nAskID;
  D["ClanId"] = ClanID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// "UserId" is the member to be removed, and the clan is the local player's.
bool ZRSocketManager::SendClanKickUser(int nUserId, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 5);
  D["UserId"] = nUserId;
  D["ClanId"] = ClanID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Has the same keys as SendClanKickUser, but "UserId" is the local player and the command is 6
// instead of 5.
bool ZRSocketManager::SendClanOut(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocCT("ClanManager", 6);
  D["UserId"] = MyID();
  D["ClanId"] = ClanID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// --- Station units, planets and upgrades ----------------------------------------------------

bool ZRSocketManager::SendChargeStage(int nUnitId) {
  if (!m_bLogined) return false;
  // Commands 6, 7 and 8 of "UnitManager" are used by this request and the two after it. Each names
  // a unit and no player, and no handler is attached to the reply.
  Json D = DocCT("UnitManager", 6);
  D["UnitId"] = nUnitId;
  AddDatatList(PacketData(*this, std::move(D), "UnitManager", nullptr));
  return true;
}

// The bool reports queueing only. Since the reply has no handler, the mineral amount taken is not
// learned through this call.
bool ZRSocketManager::SendTakeMineral(int nUnitId) {
  if (!m_bLogined) return false;
  Json D = DocCT("UnitManager", 7);
  D["UnitId"] = nUnitId;
  AddDatatList(PacketData(*this, std::move(D), "UnitManager", nullptr));
  return true;
}

bool ZRSocketManager::SendRepairStage(int nUnitId) {
  if (!m_bLogined) return false;
  Json D = DocCT("UnitManager", 8);
  D["UnitId"] = nUnitId;
  AddDatatList(PacketData(*this, std::move(D), "UnitManager", nullptr));
  return true;
}

// Here the command follows File and IDX, because the document starts from DocIDX rather than
// DocCT.
bool ZRSocketManager::SendCoreLevel(int nCoreLevel) {
  if (!m_bLogined) return false;
  Json D = DocIDX("UnitUpdate");
  D["CT"] = 2;
  D["CoreLevel"] = nCoreLevel;
  AddDatatList(PacketData(*this, std::move(D), "UnitUpdate", nullptr));
  return true;
}

// Asks by galaxy number alone and sends no player ID; the planets come back through fuc.
bool ZRSocketManager::SendUserPlanetInfo(int nGalaxy, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Doc("UserPlanetInfo");
  D["Galaxy"] = nGalaxy;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The player's ID goes under "UserID", not "IDX", and the planet is named by the pair of galaxy
// and planet numbers.
bool ZRSocketManager::SendUpdatePlanet(int nGalaxyNumber, int nPlanetNumber) {
  if (!m_bLogined) return false;
  Json D = Doc("UpdatePlanet");
  D["GalaxyNumber"] = nGalaxyNumber;
  D["PlanetNumber"] = nPlanetNumber;
  D["UserID"] = MyID();
  AddDatatList(PacketData(*this, std::move(D), "UpdatePlanet", nullptr));
  return true;
}

bool ZRSocketManager::SendWeaponSlotUpgrade(int nType, int nSlot, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  // Built by hand rather than with DocIDX so that "type" is inserted ahead of the script name. The
  // key is in lower case, unlike the "Type" used by SendMail.
  Json D = Json::object();
  D["type"] = nType;
  D["File"] = "./file/WeaponSlotUpgrade";
  D["IDX"] = MyID();
  D["Slot"] = nSlot;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::SendBusterSlotUpgrade(int nSlot, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("BusterSlotUpgrade");
  D["Slot"] = nSlot;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Sends the same document as SendBusterSlotUpgrade; the script name alone decides which upgrade is
// made.
bool ZRSocketManager::SendBusterSlotRLUpgrade(int nSlot, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("BusterSlotRLUpgrade");
  D["Slot"] = nSlot;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The gem amount is sent as the caller gives it. Nothing is deducted from the wallet here, so the
// local balance has to follow from the reply.
bool ZRSocketManager::SendUpgrade(int nNum, int nGem, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("Upgrade");
  D["Num"] = nNum;
  D["Gem"] = nGem;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Cooltime and Term are forwarded without conversion, so they must already be in the units the
// "TimerData" script works with.
bool ZRSocketManager::SendTimerUpgrade(int nCooltime, int nTerm, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = DocIDX("TimerData");
  D["Cooltime"] = nCooltime;
  D["Term"] = nTerm;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::BattleSuccess(int nGold, int nReward, int nExp, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  // The script name is spelt this way on purpose of matching the server path; correcting the
  // spelling here alone would request a different file.
  Json D = DocIDX("battlesucess");
  D["Gold"] = nGold;
  D["Reward"] = nReward;
  D["Exp"] = nExp;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::AutoBattleRestTime(int nRestTime) {
  if (!m_bLogined) return false;
  // Built by hand so that "IDX" is inserted before "File", the reverse of what DocIDX does.
  Json D = Json::object();
  D["IDX"] = MyID();
  D["File"] = "./file/AutoBattle";
  D["AutoBattleRestTime"] = nRestTime;
  AddDatatList(PacketData(*this, std::move(D), "AutoBattle", nullptr));
  return true;
}

// --- Generic and empty ----------------------------------------------------------------------

bool ZRSocketManager::SendQueryList(engine::Json D, const std::string& szFile, RECEIVEFUCION fuc,
                                    const std::string& fucname) {
  if (!m_bLogined) return false;
  // A default-constructed Json is null, not an object, so it is refused too; callers with no
  // parameters must pass an empty object.
  if (!D.is_object()) {
    engine::log::warn("SendQueryList " + szFile + ": the document is no JSON object; nothing sent");
    return false;
  }
  // Replaces a "File" the caller may have set. Unlike SendDlg, no "IDX" is added, so a script that
  // needs the player's ID must get it from the caller's document.
  D["File"] = "./file/" + szFile;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

void ZRSocketManager::UpdateStats(int /*nNumber*/, RECEIVEFUCION /*fuc*/) {}
