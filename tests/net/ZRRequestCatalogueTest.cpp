// The request catalogue and the wallet requests: every builder's document (keys in order, wire
// types, "Func") under each guard, and the builders' and the wallet's own cases.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/register_types.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/register_types.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/register_types.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ZRVexalLib::ZRLib;

// One top-level element of a frame's BSON: key and BSON type byte.
struct Element {
  // Keys and type bytes are read from the raw BSON because a decoded Json no longer tells a 32-bit
  // integer from a 64-bit one. Two layouts are equal when the same keys come in the same order
  // with the same types.
  std::string key;
  int type = 0;
  bool operator==(const Element&) const = default;
};

// BSON type codes as the expected layouts name them. Integers are expected as kInt64 throughout,
// so a builder that sent a 32-bit integer (0x10) would fail its row even with the right value.
constexpr int kDouble = 0x01, kString = 0x02, kArray = 0x04, kBinary = 0x05, kBool = 0x08, kInt64 = 0x12;

// Reads four bytes, lowest first, as BSON stores its lengths: 05 01 00 00 gives 5 + 256 = 261. The
// bytes are combined unsigned, since shifting a high byte by 24 in a signed int could reach the
// sign bit. The caller has to make sure that four bytes are there.
std::int32_t Le32(const engine::Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{b[at + static_cast<std::size_t>(i)]} << (8 * i);
  return static_cast<std::int32_t>(v);
}

// The frame's top-level keys and wire types, in order.
std::vector<Element> Layout(const engine::Bytes& frame) {
  std::vector<Element> out;
  // The frame starts with four bytes outside the compressed data; the rest is the deflated
  // document.
  const std::optional<engine::Bytes> bson = engine::zlib::inflate(engine::ByteView(frame).subspan(4));
  // The shortest BSON document is a length and a closing zero, five bytes. Below that, or when
  // inflating fails, the result is empty, which matches no row, as each row expects at least one
  // key.
  if (!bson || bson->size() < 5) return out;
  const engine::Bytes& b = *bson;
  std::size_t at = 4;
  // The document's own length was skipped above; a zero where a type byte is due closes the
  // document.
  while (at < b.size() && b[at] != 0) {
    const int type = b[at++];
    std::string key;
    while (at < b.size() && b[at] != 0) key.push_back(static_cast<char>(b[at++]));
    // Steps over the zero that ends the key; the value starts right after it.
    ++at;
    out.push_back({key, type});
    // Values are skipped, not read, and the step has to be exact or the next type byte is taken
    // from the middle of a value. A string's length counts its closing zero but not itself: "kim"
    // stores 4 and takes 4 + 4 = 8 bytes. A nested document or array counts its own length field,
    // so nothing is added. Binary data has a subtype byte between length and content, hence 5.
    switch (type) {
      case 0x01: case 0x12: case 0x09: case 0x11: at += 8; break;
      case 0x02: at += 4 + static_cast<std::size_t>(Le32(b, at)); break;
      case 0x03: case 0x04: at += static_cast<std::size_t>(Le32(b, at)); break;
      case 0x05: at += 5 + static_cast<std::size_t>(Le32(b, at)); break;
      case 0x08: at += 1; break;
      case 0x10: at += 4; break;
      case 0x0A: break;
      // Without a known size there is no way to find the next element, so reading stops and the
      // test fails.
      default: ADD_FAILURE() << "unexpected BSON type " << type; return out;
    }
  }
  return out;
}

// Fixture for the request builders, with a ship as the profile's hero. The two service hooks
// record toasts and mission progress, so that tests can check the side effects of a request even
// when it is refused and no frame goes out.
struct Catalogue : WireLink {
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRCoinManager& wallet = SceneObject::create("ZRCoinManager", root.get())->addComponent<ZRCoinManager>();
  ZRInvenManager& inven = SceneObject::create("ZRInvenManager", root.get())->addComponent<ZRInvenManager>();
  ZRBuildObject& ship = SceneObject::create("Hero")->addComponent<ZRBuildObject>();
  std::vector<std::string> toasts;
  std::vector<std::pair<int, int>> missions;  // day-mission progress (kind, amount)

  Catalogue() {
    ship.m_nID = 7;
    profile.m_gHero = &ship;
    profile.m_nGrade = 3;
    // These hooks are static and capture this fixture, so the destructor has to reset them; left
    // in place they would point to a destroyed object in the next test.
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& t) { toasts.push_back(t); };
    ZRSocketManager::g_kServices.CheckUpdate = [this](int nType, int nCount) { missions.emplace_back(nType, nCount); };
  }
  ~Catalogue() override {
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    ZRSocketManager::g_kServices.CheckUpdate = nullptr;
  }

  // What went out; the wire answers nothing, so the reply time-out is left out of it.
  std::vector<engine::Bytes> Frames() {
    h.step(10);
    link.StopTimeOut();
    std::vector<engine::Bytes> got = std::move(wire->sent);
    // A moved-from vector has no promised content, so it is cleared to start empty for the next
    // call.
    wire->sent.clear();
    return got;
  }
  std::vector<Json> Sent() {
    std::vector<Json> got;
    for (const engine::Bytes& f : Frames()) got.push_back(Unframe(f));
    return got;
  }
  // Balances are given by position: tickets, gold, gems and energy at 0 to 3.
  void Wallet(const Json& coins) { wallet.SetData(&coins); }
};

// Does nothing itself, but passing it lets a builder ask for a reply, which shows as Func in the
// document. SendDlg leaves Func out when it is given null, whereas UseCoinEx adds it even for a
// null action.
const ZRSocketManager::RECEIVEFUCION kHandler = [](const Json&) {};

// What a request needs before it goes out: L a login, LS a login and a ship in the profile, None
// neither.
enum class Guard { L, LS, None };

struct Row {
  const char* name;
  std::function<void(Catalogue&)> call;
  // UseADShop sends two frames and its row describes just the first; the second is checked in a
  // test of its own.
  std::vector<Element> layout;  // of the first frame, "Func" included when there
  Guard guard;
};

// Turns key and type pairs into elements and keeps the written order, which is the order expected
// on the wire.
std::vector<Element> E(std::initializer_list<std::pair<const char*, int>> kv) {
  std::vector<Element> out;
  for (const auto& [k, t] : kv) out.push_back({k, t});
  return out;
}

// Built once, on the first call, and shared afterwards. That works because the lambdas capture
// nothing and receive the fixture as their argument, so no row holds on to a fixture that is gone.
const std::vector<Row>& Rows() {
  using C = Catalogue;
  // The calls run once per login state on one fixture, so a row must not depend on running first.
  // SendFirstData clears its flags because a number goes out just once. The coin rows add to their
  // first currency, since the wallet is empty here and a spend would be refused; UseCoin2 can
  // still spend in its second. UserList leaves out its empty texts, so File, find and Func remain.
  // SendDlg puts the caller's keys ahead of File and IDX.
  static const std::vector<Row> rows = {
      {"UpdateUser", [](C& c) { c.link.UpdateUser("AdDel", "1"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Column", kString}, {"Values", kString}}), Guard::L},
      {"SendFirstData", [](C& c) { c.profile.m_bFirstData = {}; c.link.SendFirstData(4); },
       E({{"File", kString}, {"IDX", kInt64}, {"Num", kInt64}}), Guard::L},
      {"SendName", [](C& c) { c.link.SendName("kim", kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"Name", kString}, {"Func", kString}}), Guard::L},
      {"UpdateQuest", [](C& c) { c.link.UpdateQuest(3, 7); },
       E({{"File", kString}, {"IDX", kInt64}, {"Select", kInt64}, {"Count", kInt64}}), Guard::L},
      {"SendUseGamePlay", [](C& c) { c.link.SendUseGamePlay(12.5); },
       E({{"File", kString}, {"IDX", kInt64}, {"UseTime", kDouble}}), Guard::L},
      {"SendUpdateStage", [](C& c) { c.link.SendUpdateStage(40, kHandler, "Stage"); },
       E({{"File", kString}, {"IDX", kInt64}, {"CT", kInt64}, {"Stage", kInt64}, {"Func", kString}}), Guard::L},
      {"SaveMapData", [](C& c) { c.link.SaveMapData(5, 1, 2, 3); },
       E({{"File", kString}, {"IDX", kInt64}, {"stage", kInt64}, {"total", kInt64}, {"add", kInt64}, {"res", kInt64}}),
       Guard::L},
      {"UpdateShape", [](C& c) { c.link.UpdateShape(1, kHandler, "Shape"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Number", kInt64}, {"Func", kString}}), Guard::L},
      {"UpdatePrice", [](C& c) { c.link.UpdatePrice(); },
       E({{"File", kString}, {"IDX", kInt64}, {"Grade", kInt64}, {"Price", kInt64}}), Guard::L},
      {"UseMail", [](C& c) { c.link.UseMail(9, kHandler, "Mail"); },
       E({{"File", kString}, {"MailId", kInt64}, {"Func", kString}}), Guard::L},
      {"UpdateAirObject", [](C& c) { c.link.UpdateAirObject(engine::Bytes{1, 2, 3}); },
       E({{"File", kString}, {"IDX", kInt64}, {"BlockData", kBinary}, {"MaxHP", kInt64}, {"Damage", kInt64}}),
       Guard::L},
      {"SendUpdateMySlot", [](C& c) { c.link.SendUpdateMySlot(true, kHandler); },
       E({{"File", kString}, {"UserID", kInt64}, {"SlotNumber", kInt64}, {"NewSlot", kInt64}, {"BlockData", kBinary},
          {"Func", kString}}),
       Guard::LS},
      {"SendSelectMySlot", [](C& c) { c.link.SendSelectMySlot(2, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"SlotNumber", kInt64}, {"Func", kString}}), Guard::LS},
      {"SendSelectMyAirSlot", [](C& c) { c.link.SendSelectMyAirSlot(2, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"OldSlotNumber", kInt64}, {"NewSlotNumber", kInt64},
          {"BlockData", kBinary}, {"Func", kString}}),
       Guard::LS},
      {"UpdateWeaponSlot", [](C& c) { c.link.UpdateWeaponSlot(100, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"Gold", kInt64}, {"WeaponSlot", kArray}, {"BusterSlot", kArray},
          {"SlotLevel", kInt64}, {"Func", kString}}),
       Guard::LS},
      {"RegFaceImage", [](C& c) { c.link.RegFaceImage(engine::Bytes{9, 9}, kHandler, "Face"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Name", kString}, {"Filedata", kBinary}, {"Func", kString}}), Guard::L},
      {"SendAddUserGoods", [](C& c) { c.link.SendAddUserGoods(nullptr, "ship"); },
       E({{"File", kString}, {"CT", kInt64}, {"UserID", kInt64}, {"Name", kString}, {"HP", kDouble},
          {"Price", kInt64}, {"BlockCount", kInt64}, {"BlockData", kBinary}, {"Icon", kBinary}}),
       Guard::L},
      {"SendDeleteMyAir", [](C& c) { c.link.SendDeleteMyAir(5, kHandler, "Del"); },
       E({{"File", kString}, {"CT", kInt64}, {"Id", kInt64}, {"Func", kString}}), Guard::L},
      {"GetUploadCount", [](C& c) { c.link.GetUploadCount(kHandler, "Up"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Func", kString}}), Guard::L},
      {"AskUserData", [](C& c) { c.link.AskUserData(4, kHandler, "User"); },
       E({{"File", kString}, {"UserID", kInt64}, {"Func", kString}}), Guard::L},
      {"AskUserGoodsData", [](C& c) { c.link.AskUserGoodsData(4, kHandler, "Goods"); },
       E({{"File", kString}, {"GoodId", kInt64}, {"Func", kString}}), Guard::L},
      {"UseShop", [](C& c) { c.link.UseShop("tier1"); },
       E({{"File", kString}, {"IDX", kInt64}, {"ShopID", kString}}), Guard::L},
      {"UseGemShop", [](C& c) { c.link.UseGemShop("Gold", 3); },
       E({{"File", kString}, {"IDX", kInt64}, {"Type", kString}, {"Count", kInt64}}), Guard::L},
      {"UseADShop", [](C& c) { c.link.UseADShop(); }, E({{"File", kString}}), Guard::L},
      {"SendMyRanking", [](C& c) { c.link.SendMyRanking(kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"Grade", kInt64}, {"Func", kString}}), Guard::LS},
      {"FindPVPUser", [](C& c) { c.link.FindPVPUser(3, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"Grade", kInt64}, {"Func", kString}}), Guard::L},
      {"UpdatePVP", [](C& c) { c.link.UpdatePVP(true, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"PVP_SCORE", kInt64}, {"Win", kInt64}, {"Gold", kInt64},
          {"Ranking", kInt64}, {"Grade", kInt64}, {"Like", kInt64}, {"Price", kInt64}, {"Func", kString}}),
       Guard::L},
      {"SendAddLike", [](C& c) { c.link.SendAddLike(5, false, {1, 2}, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"LikeUser", kInt64}, {"Grade", kInt64}, {"Value", kInt64},
          {"LikeList", kArray}, {"Func", kString}}),
       Guard::L},
      {"UserList", [](C& c) { c.link.UserList("{\"_id\":7}", "", "", "", "", kHandler, "List"); },
       E({{"File", kString}, {"find", kString}, {"Func", kString}}), Guard::L},
      {"SendMultiTimer", [](C& c) { c.link.SendMultiTimer(1, kHandler); },
       E({{"File", kString}, {"IDX", kInt64}, {"CT", kInt64}, {"Func", kString}}), Guard::LS},
      {"UpdateCSV", [](C& c) { c.link.UpdateCSV(kHandler, "csv"); }, E({{"File", kString}, {"Func", kString}}),
       Guard::None},
      {"AskServerFile", [](C& c) { c.link.AskServerFile(3, kHandler, "File"); },
       E({{"File", kString}, {"Id", kInt64}, {"Func", kString}}), Guard::L},
      {"SendDlg", [](C& c) { c.link.SendDlg("RankList", "{\"page\":2,\"name\":\"a\"}", kHandler, "Dlg"); },
       E({{"page", kInt64}, {"name", kString}, {"File", kString}, {"IDX", kInt64}, {"Func", kString}}), Guard::L},
      {"SendManagerTool", [](C& c) { c.link.SendManagerTool(kHandler, "Tool"); },
       E({{"File", kString}, {"Func", kString}}), Guard::L},
      {"SendResetFunction", [](C& c) { c.link.SendResetFunction(); }, E({{"File", kString}}), Guard::None},
      {"SendRefreshFile", [](C& c) { c.link.SendRefreshFile("login"); },
       E({{"File", kString}, {"refile", kString}}), Guard::L},
      {"SendAskMakeruser", [](C& c) { c.link.SendAskMakeruser(kHandler); },
       E({{"File", kString}, {"Func", kString}}), Guard::L},
      {"Rankinglist", [](C& c) { c.link.Rankinglist(kHandler, "ReceiveData"); },
       E({{"File", kString}, {"Func", kString}}), Guard::L},
      {"UseCoin", [](C& c) { c.link.UseCoin(1, 10, kHandler, "Coin"); },
       E({{"File", kString}, {"IDX", kInt64}, {"num1", kInt64}, {"Coin1", kInt64}, {"num2", kInt64},
          {"Coin2", kInt64}, {"Func", kString}}),
       Guard::L},
      {"UseCoin2", [](C& c) { c.link.UseCoin2(1, 100, 2, -5, kHandler, "Coin2"); },
       E({{"File", kString}, {"IDX", kInt64}, {"num1", kInt64}, {"Coin1", kInt64}, {"num2", kInt64},
          {"Coin2", kInt64}, {"Func", kString}}),
       Guard::L},
      {"UseCoinEx", [](C& c) { c.link.UseCoinEx(1, 10, nullptr, "CoinEx"); },
       E({{"File", kString}, {"IDX", kInt64}, {"num1", kInt64}, {"Coin1", kInt64}, {"num2", kInt64},
          {"Coin2", kInt64}, {"Func", kString}}),
       Guard::L},
      {"CoinData", [](C& c) { c.link.CoinData(); },
       E({{"File", kString}, {"IDX", kInt64}, {"Coin1", kInt64}, {"Coin2", kInt64}}), Guard::None},
      {"UpdateInven",
       [](C& c) {
         // Gives the inventory an item to hand over. The layout then checks that inven travels as
         // an array, but not what is in it.
         c.inven.AddItem(10, 1, 0);
         c.link.UpdateInven(c.inven.m_nInvenDB);
       },
       E({{"File", kString}, {"IDX", kInt64}, {"inven", kArray}}), Guard::LS},
      {"UpdateInvenAll", [](C& c) { c.link.UpdateInvenAll(); },
       E({{"File", kString}, {"IDX", kInt64}, {"inven", kArray}}), Guard::L},
      // Requests no part of the game sends.
      {"SendMail", [](C& c) { c.link.SendMail(2, 7, 9, 101, 102, 50, 10, 1); },
       E({{"File", kString}, {"SendId", kInt64}, {"ReceiveId", kInt64}, {"Subject", kInt64}, {"Maintext", kInt64},
          {"Type", kInt64}, {"Cash", kInt64}, {"Level", kInt64}, {"Username", kString}, {"Icon", kString},
          {"Item", kInt64}, {"Count", kInt64}}),
       Guard::L},
      {"SendSystemMail", [](C& c) { c.link.SendSystemMail(9, 101, 102, 50, 10, 1); },
       E({{"File", kString}, {"ReceiveId", kInt64}, {"Subject", kInt64}, {"Maintext", kInt64}, {"Type", kInt64},
          {"Cash", kInt64}, {"Item", kInt64}, {"Count", kInt64}}),
       Guard::L},
      {"SendChatting", [](C& c) { c.link.SendChatting("hi"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Name", kString}, {"Chatt", kString}, {"Msg", kString}}), Guard::L},
      {"Sendkill", [](C& c) { c.link.Sendkill(7, 9, 1, 3, 4); },
       E({{"File", kString}, {"KillerID", kInt64}, {"HitID", kInt64}, {"ptype", kInt64}, {"Level1", kInt64},
          {"Level2", kInt64}, {"Msg", kString}}),
       Guard::L},
      {"FriendRewardMail", [](C& c) { c.link.FriendRewardMail("lee", "f1", 9, kHandler, "Reward"); },
       E({{"File", kString}, {"SendId", kInt64}, {"ReceiveId", kInt64}, {"Face", kString}, {"Name", kString},
          {"Func", kString}}),
       Guard::L},
      {"RequestAlarm", [](C& c) { c.link.RequestAlarm(kHandler, "Alarm"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Func", kString}}), Guard::L},
      {"SendFriendAsk", [](C& c) { c.link.SendFriendAsk(9, 1, kHandler, "Ask"); },
       E({{"File", kString}, {"IDX", kInt64}, {"AskID", kInt64}, {"flag", kInt64}, {"Func", kString}}), Guard::L},
      {"SendFriendAccept", [](C& c) { c.link.SendFriendAccept(9, 0, kHandler, "Add"); },
       E({{"File", kString}, {"IDX", kInt64}, {"AskID", kInt64}, {"Refuse", kInt64}, {"Func", kString}}), Guard::L},
      {"SendFriendCancel", [](C& c) { c.link.SendFriendCancel(9, kHandler, "Del"); },
       E({{"File", kString}, {"IDX", kInt64}, {"UserID", kInt64}, {"Func", kString}}), Guard::L},
      {"SendTakeLikeDB", [](C& c) { c.link.SendTakeLikeDB(kHandler, "Like"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Func", kString}}), Guard::L},
      {"SendRegMapOwner", [](C& c) { c.link.SendRegMapOwner("mine", kHandler, "Owner"); },
       E({{"CT", kInt64}, {"File", kString}, {"IDX", kInt64}, {"roomnumber", kInt64}, {"Title", kString},
          {"Level", kInt64}, {"Name", kString}, {"Face", kString}, {"Func", kString}}),
       Guard::L},
      {"SendContinueMapOwner", [](C& c) { c.link.SendContinueMapOwner(kHandler, "Owner"); },
       E({{"CT", kInt64}, {"File", kString}, {"IDX", kInt64}, {"roomnumber", kInt64}, {"ClanId", kInt64},
          {"Func", kString}}),
       Guard::L},
      {"SendChangeNameMapOwner", [](C& c) { c.link.SendChangeNameMapOwner("ours", kHandler, "Owner"); },
       E({{"CT", kInt64}, {"File", kString}, {"IDX", kInt64}, {"roomnumber", kInt64}, {"Title", kString},
          {"Func", kString}}),
       Guard::L},
      {"SendClanInfo", [](C& c) { c.link.SendClanInfo(kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"ClanId", kInt64}, {"roomnumber", kInt64}, {"Func", kString}}),
       Guard::L},
      {"SendClanAsk", [](C& c) { c.link.SendClanAsk(9, kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"IDX", kInt64}, {"LeaderId", kInt64}, {"Func", kString}}), Guard::L},
      {"SendClanAskRefuse", [](C& c) { c.link.SendClanAskRefuse(9, kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"AskID", kInt64}, {"ClanId", kInt64}, {"Func", kString}}), Guard::L},
      {"SendClanAskAccept", [](C& c) { c.link.SendClanAskAccept(9, kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"AskID", kInt64}, {"ClanId", kInt64}, {"Func", kString}}), Guard::L},
      {"SendClanKickUser", [](C& c) { c.link.SendClanKickUser(9, kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"UserId", kInt64}, {"ClanId", kInt64}, {"Func", kString}}), Guard::L},
      {"SendClanOut", [](C& c) { c.link.SendClanOut(kHandler, "Clan"); },
       E({{"CT", kInt64}, {"File", kString}, {"UserId", kInt64}, {"ClanId", kInt64}, {"Func", kString}}), Guard::L},
      {"SendChargeStage", [](C& c) { c.link.SendChargeStage(10000001); },
       E({{"CT", kInt64}, {"File", kString}, {"UnitId", kInt64}}), Guard::L},
      {"SendTakeMineral", [](C& c) { c.link.SendTakeMineral(10000001); },
       E({{"CT", kInt64}, {"File", kString}, {"UnitId", kInt64}}), Guard::L},
      {"SendRepairStage", [](C& c) { c.link.SendRepairStage(10000001); },
       E({{"CT", kInt64}, {"File", kString}, {"UnitId", kInt64}}), Guard::L},
      {"SendCoreLevel", [](C& c) { c.link.SendCoreLevel(3); },
       E({{"File", kString}, {"IDX", kInt64}, {"CT", kInt64}, {"CoreLevel", kInt64}}), Guard::L},
      {"SendUserPlanetInfo", [](C& c) { c.link.SendUserPlanetInfo(2, kHandler, "Planet"); },
       E({{"File", kString}, {"Galaxy", kInt64}, {"Func", kString}}), Guard::L},
      {"SendUpdatePlanet", [](C& c) { c.link.SendUpdatePlanet(2, 5); },
       E({{"File", kString}, {"GalaxyNumber", kInt64}, {"PlanetNumber", kInt64}, {"UserID", kInt64}}), Guard::L},
      {"SendWeaponSlotUpgrade", [](C& c) { c.link.SendWeaponSlotUpgrade(1, 2, kHandler, "Slot"); },
       E({{"type", kInt64}, {"File", kString}, {"IDX", kInt64}, {"Slot", kInt64}, {"Func", kString}}), Guard::L},
      {"SendBusterSlotUpgrade", [](C& c) { c.link.SendBusterSlotUpgrade(2, kHandler, "Slot"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Slot", kInt64}, {"Func", kString}}), Guard::L},
      {"SendBusterSlotRLUpgrade", [](C& c) { c.link.SendBusterSlotRLUpgrade(2, kHandler, "Slot"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Slot", kInt64}, {"Func", kString}}), Guard::L},
      {"SendUpgrade", [](C& c) { c.link.SendUpgrade(4, 30, kHandler, "Upgrade"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Num", kInt64}, {"Gem", kInt64}, {"Func", kString}}), Guard::L},
      {"SendTimerUpgrade", [](C& c) { c.link.SendTimerUpgrade(60, 5, kHandler, "Timer"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Cooltime", kInt64}, {"Term", kInt64}, {"Func", kString}}), Guard::L},
      {"BattleSuccess", [](C& c) { c.link.BattleSuccess(100, 2, 30, kHandler, "Battle"); },
       E({{"File", kString}, {"IDX", kInt64}, {"Gold", kInt64}, {"Reward", kInt64}, {"Exp", kInt64},
          {"Func", kString}}),
       Guard::L},
      {"AutoBattleRestTime", [](C& c) { c.link.AutoBattleRestTime(120); },
       E({{"IDX", kInt64}, {"File", kString}, {"AutoBattleRestTime", kInt64}}), Guard::L},
      {"SendQueryList", [](C& c) { c.link.SendQueryList(Json{{"page", 1}}, "MailList", kHandler, "Query"); },
       E({{"page", kInt64}, {"File", kString}, {"Func", kString}}), Guard::L},
  };
  return rows;
}

// Runs the whole table in three states and compares what went out with each row's guard and
// layout. Values are left to the tests below. A request with guard L keeps IDX and its other keys
// even without a ship, since one layout serves both logged-in states.
TEST_F(Catalogue, EveryBuilderSendsItsFieldsInOrderWithTheirWireTypesUnderItsGuard) {
  struct State {
    const char* name;
    bool logined;
    bool ship;
  };
  for (const State& s : {State{"logged out", false, true}, State{"logged in without a ship", true, false},
                         State{"logged in", true, true}}) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(std::string(row.name) + ", " + s.name);
      link.m_bLogined = s.logined;
      profile.m_gHero = s.ship ? &ship : nullptr;
      row.call(*this);
      const std::vector<engine::Bytes> frames = Frames();
      // SendMyRanking (LS) is expected in the last state alone, FindPVPUser (L) in both logged-in
      // states, UpdateCSV (None) in all three.
      const bool expected = row.guard == Guard::None || (s.logined && (row.guard == Guard::L || s.ship));
      // An ASSERT, because frames[0] below must not be read when nothing was sent.
      ASSERT_EQ(!frames.empty(), expected);
      if (expected) {
        EXPECT_EQ(Layout(frames[0]), row.layout);
      }
    }
  }
}

// The result tells whether the request was taken into the queue; no step is run here and no reply
// comes. UpdateCSV and SendResetFunction are accepted while logged out. Without a ship
// SendMyRanking is refused, while FindPVPUser, which needs just the login, is accepted.
TEST_F(Catalogue, BuildersReturnWhetherTheyQueued) {
  EXPECT_FALSE(link.SendName("kim", kHandler));
  EXPECT_TRUE(link.UpdateCSV(kHandler, "csv"));
  EXPECT_TRUE(link.SendResetFunction());
  link.m_bLogined = true;
  EXPECT_TRUE(link.SendName("kim", kHandler));
  profile.m_gHero = nullptr;
  EXPECT_FALSE(link.SendMyRanking(kHandler));
  EXPECT_TRUE(link.FindPVPUser(1, kHandler));
}

TEST_F(Catalogue, BuilderValuesComeFromTheirArgumentsAndTheProfile) {
  link.m_bLogined = true;
  // Three different numbers show which member lands under which key: the order is Damage, Speed,
  // Range, so 1, 2, 3 arrives as Speed 2 and Range 3.
  profile.m_kWeaponSlot = {ZRStruct::WEAPONSLOT{1, 2, 3}};
  profile.m_kBusterSlot = {4, 5};
  profile.nSlotLevel = 6;
  link.UpdateWeaponSlot(100, kHandler);
  link.SendAddLike(5, true, {1}, kHandler);
  link.SendRefreshFile("login");
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["WeaponSlot"], (Json::array({Json{{"Damage", 1}, {"Range", 3}, {"Speed", 2}}})));
  EXPECT_EQ(got[0]["BusterSlot"], (Json::array({4, 5})));
  EXPECT_EQ(got[0]["SlotLevel"], 6);
  // Taken back: -1, and the day mission is left alone.
  EXPECT_EQ(got[1]["Value"], -1);
  EXPECT_TRUE(missions.empty());
  // SendRefreshFile puts the ./file/ prefix in front of the bare name.
  EXPECT_EQ(got[2]["refile"], "./file/login");

  // A new like counts for the day mission; no weapon slots send an empty array.
  profile.m_kWeaponSlot.clear();
  link.SendAddLike(5, false, {1}, kHandler);
  link.UpdateWeaponSlot(0, kHandler);
  got = Sent();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["Value"], 1);
  // One entry after both likes, so the one taken back added nothing and the new one counts as 1.
  EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{{ZREnum::ToInt(ZREnum::DAYMTYPE::LIKE), 1}}));
  // An empty list still travels as an array; a null or a missing key would fail here.
  EXPECT_EQ(got[1]["WeaponSlot"], Json::array());
}

// The advert count is raised in the profile as soon as the request is queued, without waiting for
// a reply: 4 becomes 5, and the second frame carries the new count. It goes out as the text "5",
// as Values is a string on the wire.
TEST_F(Catalogue, UseADShopQueuesTheLogThenTheRaisedAdvertCount) {
  link.m_bLogined = true;
  profile.ADCount = 4;
  EXPECT_TRUE(link.UseADShop());
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Json{{"File", "./file/UseADLog"}}));
  EXPECT_EQ(got[1], (Json{{"File", "./file/updateUser"}, {"IDX", 7}, {"Column", "ADCount"}, {"Values", "5"}}));
  EXPECT_EQ(profile.ADCount, 5);
}

// SendDlg merges the caller's JSON text with the link's own fields. File, IDX and Func belong to
// the link, so the caller's versions are thrown away with one warning each and replaced: IDX is 7,
// not 1.
TEST_F(Catalogue, SendDlgDropsTheCallersFileIdxAndFuncAndRefusesTextThatIsNoObject) {
  link.m_bLogined = true;
  EXPECT_TRUE(link.SendDlg("RankList", R"({"File":"./file/evil","IDX":1,"Func":"x","page":2})", kHandler, "Dlg"));
  // Empty text counts as an object without fields and is sent; with no handler the document has no
  // Func.
  EXPECT_TRUE(link.SendDlg("RankList", "", nullptr, "Dlg"));
  // Valid JSON is not enough: the array and the number are refused like the text that is cut
  // short.
  for (const char* bad : {"[1,2]", "{\"page\":", "7"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(link.SendDlg("RankList", bad, kHandler, "Dlg"));
  }
  std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0].contains("Func"));
  EXPECT_NE(got[0]["Func"], "x");
  got[0].erase("Func");
  EXPECT_EQ(got[0], (Json{{"page", 2}, {"File", "./file/RankList"}, {"IDX", 7}}));
  EXPECT_EQ(got[1], (Json{{"File", "./file/RankList"}, {"IDX", 7}}));
  // The two messages are counted apart: three dropped keys from the first call, three refused
  // texts from the loop.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "dropped"), 3);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no JSON object"), 3);
}

// Numbers 0 to 99 each have a flag in the profile's m_bFirstData. Queuing a number sets its flag,
// so the second 6 is refused without the range warning, while 100, -1 and 1000 are refused with
// one each.
TEST_F(Catalogue, SendFirstDataGoesOutOncePerNumberAndOnlyBelow100) {
  link.m_bLogined = true;
  EXPECT_TRUE(link.SendFirstData(6));
  EXPECT_FALSE(link.SendFirstData(6));
  EXPECT_TRUE(link.SendFirstData(99));
  for (int n : {100, -1, 1000}) EXPECT_FALSE(link.SendFirstData(n));
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["Num"], 6);
  EXPECT_EQ(got[1]["Num"], 99);
  EXPECT_TRUE(profile.m_bFirstData[6]);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside 0..99"), 3);
}

TEST_F(Catalogue, UncalledRequestsCarryTheirIdsMsgAndProfileValues) {
  link.m_bLogined = true;
  ship.m_szFace = "face9";
  profile.m_nClanID = 12;
  ZRGlobal::m_nMultiRoomNumber = 3;
  // The arguments all differ, so two swapped fields would show: 2 is Type, then come SendId,
  // ReceiveId, Subject, Maintext, Cash, Item and Count. The sender's name and icon are not passed:
  // Hero is the name the ship's scene object was created with, and face9 is its m_szFace.
  EXPECT_TRUE(link.SendMail(2, 7, 9, 101, 102, 50, 10, 1));
  EXPECT_TRUE(link.SendChatting("<b>hi"));
  EXPECT_TRUE(link.Sendkill(7, 9, 1, 3, 4));
  EXPECT_TRUE(link.SendRegMapOwner("mine", kHandler, "Owner"));
  EXPECT_TRUE(link.SendClanOut(kHandler, "Clan"));
  // UpdateStats puts nothing on the wire and SendQueryList refuses an array, so the seven calls
  // leave five frames.
  link.UpdateStats(1, kHandler);
  EXPECT_FALSE(link.SendQueryList(Json::array({1}), "MailList", kHandler, "Query"));
  std::vector<Json> got = Sent();
  // The room number is static and would outlast this test. It is put back before the first ASSERT,
  // because a failed ASSERT leaves the function at once.
  ZRGlobal::m_nMultiRoomNumber = 1;
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], (Json{{"File", "./file/SendMail"}, {"SendId", 7}, {"ReceiveId", 9}, {"Subject", 101},
                          {"Maintext", 102}, {"Type", 2}, {"Cash", 50}, {"Level", 1}, {"Username", "Hero"},
                          {"Icon", "face9"}, {"Item", 10}, {"Count", 1}}));
  EXPECT_EQ(got[1], (Json{{"File", "./file/Chatting"}, {"IDX", 7}, {"Name", "Hero"}, {"Chatt", "<b>hi"},
                          {"Msg", "ChattingMsg"}}));
  // A kill names both players in KillerID and HitID and has no IDX.
  EXPECT_EQ(got[2]["Msg"], "ReceiveKill");
  EXPECT_FALSE(got[2].contains("IDX"));
  for (Json* doc : {&got[3], &got[4]}) doc->erase("Func");
  EXPECT_EQ(got[3], (Json{{"CT", 1}, {"File", "./file/MapOwner"}, {"IDX", 7}, {"roomnumber", 3}, {"Title", "mine"},
                          {"Level", 1}, {"Name", "Hero"}, {"Face", "face9"}}));
  // ClanId 12 comes from the profile and UserId 7 from the hero; neither is an argument of
  // SendClanOut.
  EXPECT_EQ(got[4], (Json{{"CT", 6}, {"File", "./file/ClanManager"}, {"UserId", 7}, {"ClanId", 12}}));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "no JSON object; nothing sent"), 1);
}

// --- Wallet --------------------------------------------------------------------------------------

TEST_F(Catalogue, TheWalletReadsNumbersAndNumericTextsAndKeepsItselfOnAnEmptyCoins) {
  for (int c = 0; c < 4; ++c) EXPECT_EQ(wallet.GetCoin(static_cast<ZREnum::COIN>(c)), 0);
  // Texts and numbers may be mixed in one array. Position decides the currency, so three entries
  // fill tickets, gold and gems, and energy has no entry to read.
  Wallet(Json::array({"12", 300, "45"}));
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::TICKET), 12);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GOLD), 300);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GEM), 45);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::ENERGY), 0) << "an entry the array lacks";
  EXPECT_EQ(wallet.GetCoinbyFast(ZREnum::COIN::GEM), 45);
  EXPECT_EQ(wallet.GetCoinbyFast(ZREnum::COIN::ENERGY), 0);
  // Neither an empty array nor a null pointer counts as new balances; reading them as zeros would
  // wipe the 300 gold checked below.
  Wallet(Json::array());
  wallet.SetData(nullptr);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GOLD), 300);
}

// Spends are checked against the wallet as last set by SetData. A request does not change it by
// itself: after 1000 gems are asked for, the balance is still 10, so the spend of 50 gems further
// down is refused.
TEST_F(Catalogue, ASpendIsCheckedAgainstTheWalletWithTheToastOfItsCurrency) {
  link.m_bLogined = true;
  Wallet(Json::array({5, 100, 10, 3}));
  EXPECT_TRUE(link.UseCoin(1, -100, kHandler, "Gold")) << "exactly the balance";
  EXPECT_TRUE(link.UseCoin(2, 1000, kHandler, "Gem")) << "adding is never checked";
  EXPECT_EQ(Sent().size(), 2u);
  struct Short {
    int coin;
    const char* toast;
  };
  // 101 is more than each of the four balances 5, 100, 10 and 3, so one amount brings up every
  // toast.
  for (const Short& s : {Short{0, "입장권이 모자랍니다"}, Short{1, "골드가 모자랍니다."}, Short{2, "보석이 모자랍니다."},
                         Short{3, "오일이 모자랍니다."}}) {
    toasts.clear();
    EXPECT_FALSE(link.UseCoin(s.coin, -101, kHandler, "Short"));
    EXPECT_EQ(toasts, std::vector<std::string>{s.toast});
  }
  EXPECT_TRUE(Sent().empty());
  // Only the first currency of a two-currency spend is checked.
  EXPECT_TRUE(link.UseCoin2(1, 100, 2, -50, kHandler, "Two"));
  // The same two amounts as above in the other order: 50 gems against a balance of 10 now come
  // first and are refused, while as the second currency they went out unchecked.
  EXPECT_FALSE(link.UseCoin2(2, -50, 1, 100, kHandler, "Two"));
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["num2"], 2);
  EXPECT_EQ(got[0]["Coin2"], -50);
}

// Progress is reported whatever login and balance say, so both refused UseCoin calls count. Kind 0
// gets each amount with its sign, -30 and -20.
TEST_F(Catalogue, GoldSpendsCountForTheDayMissionEvenWhenRefused) {
  EXPECT_FALSE(link.UseCoin(1, -30, kHandler, "Gold")) << "logged out";
  link.m_bLogined = true;
  EXPECT_FALSE(link.UseCoin(1, -20, kHandler, "Gold")) << "an empty wallet";
  EXPECT_FALSE(link.UseCoin2(1, -20, 0, 0, kHandler, "Gold"));
  link.UseCoin(1, 40, kHandler, "Gold");
  link.UseCoin(2, -5, kHandler, "Gem");
  // UseCoin2, grants and other currencies touch no day mission.
  EXPECT_EQ(missions, (std::vector<std::pair<int, int>>{{0, -30}, {0, -20}}));
}

TEST_F(Catalogue, UseCoinExRunsItsActionOnlyOnOk) {
  link.m_bLogined = true;
  int runs = 0;
  ASSERT_TRUE(link.UseCoinEx(1, 10, [&] { ++runs; }, "Ex"));
  ASSERT_TRUE(link.UseCoinEx(1, 10, [&] { ++runs; }, "Ex"));
  const std::vector<Json> got = Sent();
  ASSERT_EQ(got.size(), 2u);
  // Coins in an ok reply replaces the wallet; position 1 is gold, which becomes 20.
  link.OnReceive(Frame(Json{{"Func", got[0]["Func"]}, {"Result", "ok"}, {"Coins", Json::array({1, 20, 3})}}));
  h.step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GOLD), 20);
  // A failed reply leaves an info line and nothing else: the action does not run and the nines in
  // Coins do not reach the wallet.
  link.OnReceive(Frame(Json{{"Func", got[1]["Func"]}, {"Result", "fail"}, {"Coins", Json::array({9, 9, 9})}}));
  h.step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(wallet.GetCoin(ZREnum::COIN::GOLD), 20);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "shop fail!!"), 1);
}

TEST_F(Catalogue, BothCoinRequestsRefuseAnUnknownCurrency) {
  link.m_bLogined = true;
  // 100 of each currency, so a refusal below can come only from the currency number and not from
  // the balance.
  Wallet(Json::array({100, 100, 100, 100}));
  struct Case {
    const char* name;
    std::function<bool(ZRSocketManager&)> call;
    bool sent;
  };
  // Known currencies are 0 to 3, so -1 and 4 are the nearest values outside. UseCoin2 checks both
  // its numbers, the second one too, although that one's balance is not looked at. The accepted
  // cases use both ends of the range, 0 and 3.
  const Case cases[] = {
      {"UseCoin adds to -1", [](ZRSocketManager& l) { return l.UseCoin(-1, 10, kHandler, "C"); }, false},
      {"UseCoin spends from 4", [](ZRSocketManager& l) { return l.UseCoin(4, -10, kHandler, "C"); }, false},
      {"UseCoin adds to energy", [](ZRSocketManager& l) { return l.UseCoin(3, 10, kHandler, "C"); }, true},
      {"UseCoin spends tickets", [](ZRSocketManager& l) { return l.UseCoin(0, -10, kHandler, "C"); }, true},
      {"UseCoin2 adds to 4 first", [](ZRSocketManager& l) { return l.UseCoin2(4, 10, 1, 5, kHandler, "C"); }, false},
      {"UseCoin2 spends from -1 first", [](ZRSocketManager& l) { return l.UseCoin2(-1, -10, 1, 5, kHandler, "C"); }, false},
      {"UseCoin2 names 7 second", [](ZRSocketManager& l) { return l.UseCoin2(1, 10, 7, 5, kHandler, "C"); }, false},
      {"UseCoin2 energy and tickets", [](ZRSocketManager& l) { return l.UseCoin2(3, 10, 0, 0, kHandler, "C"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    // Emptied for each case, so the warning count at the end belongs to this case alone.
    h.log().clear();
    EXPECT_EQ(c.call(link), c.sent);
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u);
    // An unknown currency is reported in the log and not to the player.
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "is unknown"), c.sent ? 0 : 1);
  }
}

TEST_F(Catalogue, UseCoinLogsGoldEarnedAndGemsSpentEvenWhenRefusedAndUseCoin2LogsNothing) {
  using Kind = engine::services::RecordingAnalytics::Kind;
  // Shared with the runtime, so the test can read what the link logs through the analytics
  // service.
  auto events = std::make_shared<engine::services::RecordingAnalytics>();
  h.rt.services().analytics = events;
  Wallet(Json::array({5, 100, 10, 3}));
  struct Case {
    const char* name;
    bool logged;
    int coin;
    int amount;
    std::optional<Kind> kind;  // the one event logged, if any
  };
  // Two kinds of call log an event: gold with a positive amount and gems with a negative one.
  // Login and balance play no part, so 500 gems against a balance of 10 are logged although
  // refused. Zero lies on neither side and logs nothing, and the cases of 1 and 0 gold pin down
  // that border.
  const Case cases[] = {
      {"gold earned", true, 1, 40, Kind::EarnCurrency},
      {"one gold earned", true, 1, 1, Kind::EarnCurrency},
      {"gold earned while logged out", false, 1, 40, Kind::EarnCurrency},
      {"no gold", true, 1, 0, std::nullopt},
      {"gold spent", true, 1, -30, std::nullopt},
      {"gems spent", true, 2, -5, Kind::SpendCurrency},
      {"gems the wallet lacks", true, 2, -500, Kind::SpendCurrency},
      {"gems spent while logged out", false, 2, -5, Kind::SpendCurrency},
      {"no gems", true, 2, 0, std::nullopt},
      {"gems earned", true, 2, 5, std::nullopt},
      {"tickets spent", true, 0, -1, std::nullopt},
      {"energy earned", true, 3, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events->clear();
    link.m_bLogined = c.logged;
    link.UseCoin(c.coin, c.amount, kHandler, "Shop");
    ASSERT_EQ(events->records().size(), c.kind ? 1u : 0u);
    if (c.kind) {
      const auto& e = events->records()[0];
      EXPECT_EQ(e.kind, *c.kind);
      ASSERT_EQ(e.params.size(), 1u);
      // The text handed to UseCoin becomes the parameter's name.
      EXPECT_EQ(e.params[0].name, "Shop");
      // Variants are equal only if they hold the same alternative, so the amount must be a 64-bit
      // integer and not a double. The sign stays: five gems spent are logged as -5.
      EXPECT_EQ(e.params[0].value, (std::variant<std::int64_t, double, std::string>{std::int64_t{c.amount}}));
    }
  }
  events->clear();
  link.m_bLogined = true;
  // Gold earned and gems spent in one call, the two cases UseCoin would log, yet no event may
  // appear.
  EXPECT_TRUE(link.UseCoin2(1, 40, 2, -5, kHandler, "Shop"));
  EXPECT_TRUE(events->records().empty());
}

}  // namespace
