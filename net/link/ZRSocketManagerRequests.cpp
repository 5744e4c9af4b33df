// ZRSocketManager's request catalogue: profile, ship, shop, ranking, list and operator requests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

using engine::Json;

using zrlink::MyID;

// May be null, so each user of the pointer tests it before reading a field.
ZRHeroManager* Profile() { return ZRHeroManager::Instance(); }

// Null has two causes that callers cannot tell apart: no profile, or a profile without a ship.
ZRObject* Ship() {
  ZRHeroManager* hero = Profile();
  return hero != nullptr ? hero->GetHero() : nullptr;
}

int Grade() {
  const ZRHeroManager* hero = Profile();
  return hero != nullptr ? hero->m_nGrade : 0;
}

// The player ship's document; empty without a ship.
engine::Bytes ShipDocument() {
  // The cast yields null for a missing ship and also for one that is not a ZRBuildObject; both end
  // as an empty document.
  auto* ship = dynamic_cast<ZRBuildObject*>(Ship());
  return ship != nullptr ? ship->GetBuffer() : engine::Bytes{};
}

// Callers pass the bare script name: "Quest" becomes "./file/Quest".
Json Doc(const std::string& script) {
  Json D = Json::object();
  D["File"] = "./file/" + script;
  return D;
}

// With bIDX false the result equals that of the one-argument form. The ID is read now, so a later
// change of player does not alter the document.
Json Doc(const std::string& script, bool bIDX) {
  Json D = Doc(script);
  if (bIDX) D["IDX"] = MyID();
  return D;
}

}  // namespace

// Reports a first-time event once per profile flag. False covers a logged-out manager, a number
// out of range, a missing profile and an event already marked.
bool ZRSocketManager::SendFirstData(int nNum) {
  if (!m_bLogined) return false;
  // Checked before the number is used as an array index below; a negative one would turn into a
  // huge size_t.
  if (nNum < 0 || nNum >= ZRHeroManager::FIRSTDATACOUNT) {
    engine::log::warn("SendFirstData: event number " + std::to_string(nNum) + " is outside 0.." +
                      std::to_string(ZRHeroManager::FIRSTDATACOUNT - 1) + "; nothing sent");
    return false;
  }
  ZRHeroManager* hero = Profile();
  if (hero == nullptr) return false;
  auto flag = hero->m_bFirstData[static_cast<std::size_t>(nNum)];
  if (flag) return false;
  // Marked before queueing and without waiting for a reply, so a second call with the same number
  // stops at the test above.
  hero->m_bFirstData[static_cast<std::size_t>(nNum)] = true;
  Json D = Doc("FirstDataUpdate", true);
  D["Num"] = nNum;
  AddDatatList(PacketData(*this, std::move(D), "FirstDataUpdate", nullptr));
  return true;
}

// Leaves the local profile alone; a caller that wants the new name shown must act on the reply in
// fuc.
bool ZRSocketManager::SendName(const std::string& szName, RECEIVEFUCION fuc) {
  if (!m_bLogined) return false;
  Json D = Doc("ReName", true);
  D["Name"] = szName;
  AddDatatList(PacketData(*this, std::move(D), "SendName", std::move(fuc)));
  return true;
}

// The quest number travels under "Select". No reply handler is attached.
bool ZRSocketManager::UpdateQuest(int nQuest, int nCount) {
  if (!m_bLogined) return false;
  Json D = Doc("Quest", true);
  D["Select"] = nQuest;
  D["Count"] = nCount;
  AddDatatList(PacketData(*this, std::move(D), "Quest", nullptr));
  return true;
}

bool ZRSocketManager::SendUseGamePlay(double fSeconds) {
  if (!m_bLogined) return false;
  Json D = Doc("UseGamePlay", true);
  D["UseTime"] = fSeconds;
  AddDatatList(PacketData(*this, std::move(D), "UseGamePlay", nullptr));
  return true;
}

// Sends CT as a fixed 1; the stage number is not range-checked here.
bool ZRSocketManager::SendUpdateStage(int nStage, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Doc("UpdateStageList", true);
  D["CT"] = 1;
  D["Stage"] = nStage;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The mail is identified by its own ID, and the document has no "IDX".
bool ZRSocketManager::UseMail(int nMailId, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Doc("UseMail");
  D["MailId"] = nMailId;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The block data comes from the caller, while MaxHP and Damage come from the current ship. kShip
// must therefore describe that same ship, or the server receives figures that do not match the
// blocks. Without a ship both figures are 0.
bool ZRSocketManager::UpdateAirObject(const engine::Bytes& kShip) {
  if (!m_bLogined) return false;
  ZRObject* ship = Ship();
  Json D = Doc("UpdateAirObject", true);
  D["BlockData"] = Json::binary(kShip);
  D["MaxHP"] = ship != nullptr ? ship->GetMaxHP() : 0;
  D["Damage"] = ship != nullptr ? ship->GetDamage() : 0;
  AddDatatList(PacketData(*this, std::move(D), "UpdateAirObject", nullptr));
  return true;
}

// Saves the current ship into the slot the profile has selected, so m_nSelectSlot must be right
// before the call. Besides the login it requires a nonzero player ID, as do the other slot
// requests. Without a ship the request still goes out, with empty block data.
bool ZRSocketManager::SendUpdateMySlot(bool bNewSlot, RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  const ZRHeroManager* hero = Profile();
  Json D = Doc("UpdateMySlot");
  D["UserID"] = MyID();
  D["SlotNumber"] = hero != nullptr ? hero->m_nSelectSlot : 0;
  D["NewSlot"] = bNewSlot ? 1 : 0;
  D["BlockData"] = Json::binary(ShipDocument());
  AddDatatList(PacketData(*this, std::move(D), "SendUpdateMySlot", std::move(fuc)));
  return true;
}

// Does not change m_nSelectSlot itself; that is left to whoever handles the reply.
bool ZRSocketManager::SendSelectMySlot(int nSlot, RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  Json D = Doc("SelectMySlot", true);
  D["SlotNumber"] = nSlot;
  AddDatatList(PacketData(*this, std::move(D), "SendSelectMySlot", std::move(fuc)));
  return true;
}

// Hands in the slot being left, with its ship, along with the slot being entered. Call it before
// the profile switches: with slot 1 selected and nSlot 3 it sends 1 and 3, but after the switch
// both would be 3 and the ship document might be the wrong one.
bool ZRSocketManager::SendSelectMyAirSlot(int nSlot, RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  const ZRHeroManager* hero = Profile();
  Json D = Doc("SelectMyAirSlot", true);
  D["OldSlotNumber"] = hero != nullptr ? hero->m_nSelectSlot : 0;
  D["NewSlotNumber"] = nSlot;
  D["BlockData"] = Json::binary(ShipDocument());
  AddDatatList(PacketData(*this, std::move(D), "SendSelectMyAirSlot", std::move(fuc)));
  return true;
}

// Sends the levels of the whole set of slots rather than the one that changed, so the profile must
// already hold the new levels. The script is "UpdateWeaponSlot2", while the packet is named
// "UpdateWeaponSlot".
bool ZRSocketManager::UpdateWeaponSlot(int nGold, RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  const ZRHeroManager* hero = Profile();
  Json weapons = Json::array();
  Json boosters = Json::array();
  // Without a profile both arrays stay empty, and the request is still sent.
  if (hero != nullptr) {
    for (const ZRStruct::WEAPONSLOT& w : hero->m_kWeaponSlot) {
      // The nested pairs build a JSON object: levels 2, 1 and 3 give
      // {"Damage":2,"Range":1,"Speed":3}. The position in the array is what tells the slots apart.
      weapons.push_back(Json{{"Damage", w.DamageLv}, {"Range", w.RangeLv}, {"Speed", w.SpeedLv}});
    }
    // Boosters have a single level each, so they are sent as plain numbers such as [1,0,2].
    for (int lv : hero->m_kBusterSlot) boosters.push_back(lv);
  }
  Json D = Doc("UpdateWeaponSlot2", true);
  D["Gold"] = nGold;
  D["WeaponSlot"] = std::move(weapons);
  D["BusterSlot"] = std::move(boosters);
  D["SlotLevel"] = hero != nullptr ? hero->nSlotLevel : 0;
  AddDatatList(PacketData(*this, std::move(D), "UpdateWeaponSlot", std::move(fuc)));
  return true;
}

// An empty image is refused before anything is built, so false can mean no data as well as no
// login.
bool ZRSocketManager::RegFaceImage(const engine::Bytes& kImage, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined || kImage.empty()) return false;
  engine::log::info("upload file size " + std::to_string(kImage.size()));
  Json D = Doc("RegFaceimage", true);
  // The picture is named after the player ID in decimal text: ID 41 gives "41".
  D["Name"] = std::to_string(MyID());
  D["Filedata"] = Json::binary(kImage);
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// Puts the current ship up as goods. The same object is used in two ways: HP needs just a
// ZRObject, while the block count and block data need a ZRBuildObject and fall back to 0 and empty
// for other kinds.
bool ZRSocketManager::SendAddUserGoods(const engine::render::Texture* kIcon, const std::string& szName) {
  if (!m_bLogined) return false;
  ZRObject* ship = Ship();
  auto* build = dynamic_cast<ZRBuildObject*>(ship);
  const ZRHeroManager* hero = Profile();
  Json D = Doc("MgrUserGoods");
  D["CT"] = 1;
  D["UserID"] = MyID();
  D["Name"] = szName;
  D["HP"] = ship != nullptr ? static_cast<double>(ship->GetHP()) : 0.0;
  D["Price"] = hero != nullptr ? hero->m_nPrice() : 0;
  D["BlockCount"] = build != nullptr ? build->GetBlockCount() : 0;
  D["BlockData"] = Json::binary(ShipDocument());
  // A null icon gives an empty binary value, so the "Icon" key is present either way.
  D["Icon"] = Json::binary(kIcon != nullptr ? kIcon->encodePng() : engine::Bytes{});
  AddDatatList(PacketData(*this, std::move(D), "MgrUserGoods", nullptr));
  return true;
}

// Shares the "MgrUserGoods" script with SendAddUserGoods; CT 2 here against 1 there is what
// separates removing from adding.
bool ZRSocketManager::SendDeleteMyAir(int nGoodsId, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Doc("MgrUserGoods");
  D["CT"] = 2;
  D["Id"] = nGoodsId;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

// The count arrives through fuc; the return value says only that the question was queued.
bool ZRSocketManager::GetUploadCount(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, Doc("GetUploadCount", true), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::UseShop(const std::string& szProductId) {
  if (!m_bLogined) return false;
  Json D = Doc("UseShop", true);
  D["ShopID"] = szProductId;
  AddDatatList(PacketData(*this, std::move(D), "UseShop", nullptr));
  return true;
}

bool ZRSocketManager::UseGemShop(const std::string& szType, int nCount) {
  if (!m_bLogined) return false;
  Json D = Doc("UseGemShop", true);
  D["Type"] = szType;
  D["Count"] = nCount;
  AddDatatList(PacketData(*this, std::move(D), "UseGemShop", nullptr));
  return true;
}

// Queues two requests: the log entry, then the new advert total through UpdateUser. Without a
// profile only the first is sent, and the result is still true.
bool ZRSocketManager::UseADShop() {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, Doc("UseADLog"), "UseADLog", nullptr));
  ZRHeroManager* hero = Profile();
  if (hero == nullptr) return true;
  // Raised before the text is made, so a count of 4 is stored and sent as 5. It is not taken back
  // if the server rejects the update.
  ++hero->ADCount;
  UpdateUser("ADCount", std::to_string(hero->ADCount));
  return true;
}

// Needs a nonzero player ID as well as the login. The grade goes along as the profile has it now,
// or 0 without one.
bool ZRSocketManager::SendMyRanking(RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  Json D = Doc("MyRanking", true);
  D["Grade"] = Grade();
  AddDatatList(PacketData(*this, std::move(D), "SendMyRanking", std::move(fuc)));
  return true;
}

bool ZRSocketManager::FindPVPUser(int /*nCount*/, RECEIVEFUCION fuc) {
  if (!m_bLogined) return false;
  Json D = Doc("FindPVPUser", true);
  D["Grade"] = Grade();
  AddDatatList(PacketData(*this, std::move(D), "FindPVPUser", std::move(fuc)));
  return true;
}

// Collects the profile's standing at the time of the call, so changes caused by the match should
// be applied before or after it on purpose. The packet is named "PVP_COIN", unlike its script.
bool ZRSocketManager::UpdatePVP(bool bWin, RECEIVEFUCION fuc) {
  if (!m_bLogined) return false;
  const ZRHeroManager* hero = Profile();
  Json D = Doc("UpdatePVP", true);
  D["PVP_SCORE"] = ZRGlobal::PVP_SCORE;
  D["Win"] = bWin ? 1 : 0;
  // This is the cost or sum given by NextUpgradeGold, not the player's gold balance.
  D["Gold"] = hero != nullptr ? hero->NextUpgradeGold() : 0;
  D["Ranking"] = hero != nullptr ? hero->m_nRanking : 0;
  D["Grade"] = Grade();
  D["Like"] = hero != nullptr ? hero->m_nLike : 0;
  D["Price"] = hero != nullptr ? hero->m_nPrice() : 0;
  AddDatatList(PacketData(*this, std::move(D), "PVP_COIN", std::move(fuc)));
  return true;
}

// CT comes straight from the caller, where the goods and stage requests fix it themselves.
bool ZRSocketManager::SendMultiTimer(int CT, RECEIVEFUCION fuc) {
  if (!m_bLogined || MyID() == 0) return false;
  Json D = Doc("MultiCheckTime", true);
  D["CT"] = CT;
  AddDatatList(PacketData(*this, std::move(D), "SendMultiTimer", std::move(fuc)));
  return true;
}

bool ZRSocketManager::Rankinglist(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, Doc("Rankinglist"), fucname, std::move(fuc)));
  return true;
}

// General request for a named script, with its parameters given as JSON text. Empty text is
// allowed and sends just File and IDX; text that is not a JSON object sends nothing and returns
// false.
bool ZRSocketManager::SendDlg(const std::string& szFile, const std::string& szJson, RECEIVEFUCION fuc,
                              const std::string& fucname) {
  if (!m_bLogined) return false;
  Json D = Json::object();
  if (!szJson.empty()) {
    std::string why;
    std::optional<Json> parsed = engine::json::parse(szJson, why);
    // Two failures meet here. Text that does not parse logs the parser's reason, while valid JSON
    // of another kind, such as [1,2], logs its type name, "array".
    if (!parsed || !parsed->is_object()) {
      engine::log::warn("SendDlg " + szFile + ": the parameters are no JSON object (" +
                        (parsed ? std::string(parsed->type_name()) : why) + "); nothing sent");
      return false;
    }
    // These keys are not the caller's to set. {"File":"x","Num":3} loses "File" with a warning and
    // keeps "Num". The erase result is 0 for an absent key, so a warning appears only when
    // something was removed.
    for (const char* key : {"File", "IDX", "Func"}) {
      if (parsed->erase(key) != 0) {
        engine::log::warn(std::string("SendDlg ") + szFile + ": the parameters' \"" + key + "\" is dropped");
      }
    }
    D = std::move(*parsed);
  }
  // Set after the parameters are moved in, since that assignment replaces the whole of D.
  D["File"] = "./file/" + szFile;
  D["IDX"] = MyID();
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::SendManagerTool(RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, Doc("ManagerTool"), fucname, std::move(fuc)));
  return true;
}

bool ZRSocketManager::SendResetFunction() {
  AddDatatList(PacketData(*this, Doc("refresh"), "refresh", nullptr));
  return true;
}

// Uses the same "refresh" script and packet name as SendResetFunction; the "refile" path is what
// limits it to one file.
bool ZRSocketManager::SendRefreshFile(const std::string& szFile) {
  if (!m_bLogined) return false;
  Json D = Doc("refresh");
  D["refile"] = "./file/" + szFile;
  AddDatatList(PacketData(*this, std::move(D), "refresh", nullptr));
  return true;
}

bool ZRSocketManager::SendAskMakeruser(RECEIVEFUCION fuc) {
  if (!m_bLogined) return false;
  AddDatatList(PacketData(*this, Doc("AskMakeruser"), "SendAskMakeruser", std::move(fuc)));
  return true;
}

void ZRSocketManager::SendLog(const std::string& /*szLog*/) {}
