// ZRHeroManager: the user record, the player's ship, object lookup and the country lookup.

#include "world/profile/ZRHeroManager.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "world/object/ZRPower.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// Shorter ship documents cannot hold a document: the record's "BlockData" falls back to the
// starter ship.
constexpr std::size_t kMinShipBytes = 10;

// The IP-to-country reply is a few dozen bytes.
constexpr std::size_t kMaxCountryReplyBytes = 4096;

// Folds three cases into null: j is no object, the key is missing, the value is null. The pointer
// leads into j and is good only while j lives unchanged.
const engine::Json* Member(const engine::Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

int Int(const engine::Json& j, const char* key) { return ZRJSon::GetInt(&j, key); }

// The record's ship document bytes; nothing when the member is missing, null or holds no bytes
// (the last with a log line).
std::optional<engine::Bytes> ShipBytes(const engine::Json& jData) {
  const engine::Json* member = Member(jData, "BlockData");
  if (member == nullptr) return std::nullopt;
  if (!member->is_binary()) {
    engine::log::warn(std::string("ZRHeroManager::UpdateData: \"BlockData\" holds ") + member->type_name() +
                      ", not bytes; the starter ship is used");
    return std::nullopt;
  }
  // The bytes are copied into the optional, so the caller's result does not depend on the record.
  return static_cast<const engine::Bytes&>(member->get_binary());
}

// A country code is two capital letters; anything else is not sent.
bool IsCountryCode(const std::string& code) {
  // Plain range tests keep the answer independent of the locale, and the size test comes first so
  // that both characters exist when they are read.
  return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace

void ZRHeroManager::Create() {
  startRoutine(IRun(), "IRun");
  ZRBaseManager::Create();
}

engine::Routine ZRHeroManager::IRun() {
  // The loop has no exit of its own; the routine ends only when it is stopped from outside.
  for (;;) co_await engine::seconds(1.0f);
}

// --- The user record ------------------------------------------------------------------------------

void ZRHeroManager::UpdateData(const engine::Json& jData) {
  // Comes before the first assignment, which is what leaves the profile untouched by a record of
  // the wrong kind.
  if (!jData.is_object()) {
    engine::log::error(std::string("ZRHeroManager::UpdateData: the user record is ") + jData.type_name() +
                       ", not an object; the profile is left as it was");
    return;
  }

  ADCount = Int(jData, "ADCount");
  m_nGrade = Int(jData, "Grade");
  m_nRankPoint = Int(jData, "RankPoint");
  // Can only raise the flag: a record with 0 here leaves the earlier value.
  if (Int(jData, "AdDel") != 0) m_bAdDel = true;
  MultiCount = Int(jData, "MultiCount");
  // Goes through the setter, not the field, so that m_nAirBlockCount follows the new level.
  NSlotLevel(Int(jData, "SlotLevel"));
  m_nDayCount = Int(jData, "DayCount");
  m_nStageNumber = Int(jData, "Stage");

  UpdateStageList(Member(jData, "StageList"));
  UpdateFirstData(Member(jData, "FirstData"));

  // Needs m_nRankPoint from above. A missing ship only skips this step; MakeHero logs it later and
  // the rest of the record is still taken.
  if (ZRObject* hero = m_gHero.get()) {
    hero->m_szFace = ZRJSon::GetString(&jData, "Icon");
    hero->m_nRankPoint = m_nRankPoint;
  }

  if (g_kServices.ReceiveQuest) g_kServices.ReceiveQuest(Member(jData, "Quest"));
  if (g_kServices.AddInven) g_kServices.AddInven(Member(jData, "Inven"));
  ReceiveShapeData(Member(jData, "Shape"));
  m_nBusterCount = Int(jData, "BusterCount");
  m_nWeaponCount = Int(jData, "WeaponCount");

  // Only the value 1 counts as a finished tutorial, and it marks every first-time flag as done
  // whatever "FirstData" held. Any other value leaves the tutorial to be played.
  if (Int(jData, "IsTuto") == 1) {
    m_bTuto = false;
    m_bFirstData.fill(true);
  } else {
    m_bTuto = true;
    // The field refers to a ZRObject, so the cast answers null both without a ship and for an
    // object that is no ZRHero.
    if (ZRHero* ship = dynamic_cast<ZRHero*>(m_gHero.get())) ship->m_bYudotan = true;
  }

  // A record without one of the slot arrays keeps the earlier slots.
  UpdateWeaponSlot(Member(jData, "WeaponSlot"));
  UpdateBusterSlot(Member(jData, "BusterSlot"));
  // Works on the list as it now stands, earlier slots included: an empty list becomes {0, 0}, and
  // a single level 3 becomes {3, 0, 0}.
  if (m_kBusterSlot.size() <= 1) {
    m_kBusterSlot.push_back(0);
    m_kBusterSlot.push_back(0);
  }

  // The record holds the whole list: what an earlier login filled is replaced, not added to.
  m_kLikeUser.clear();
  if (const engine::Json* likes = Member(jData, "LikeList")) {
    if (!likes->is_array()) {
      engine::log::warn(std::string("ZRHeroManager::UpdateData: \"LikeList\" holds ") + likes->type_name() +
                        ", not an array; no likes are kept");
    } else {
      for (const engine::Json& e : *likes) {
        // Counts the ids kept, not the elements read, so duplicates do not use up the limit. It
        // also bounds the linear search below, which runs over the kept ids for each element.
        if (GetLikeCount() >= MAXIDLIST) {
          engine::log::warn("ZRHeroManager::UpdateData: \"LikeList\" holds more than " + std::to_string(MAXIDLIST) +
                            " ids; the rest are left out");
          break;
        }
        const int id = ZRVexalLib::ZRLib::ConvertIntbyJson(&e);
        if (std::find(m_kLikeUser.begin(), m_kLikeUser.end(), id) == m_kLikeUser.end()) m_kLikeUser.push_back(id);
      }
    }
  }

  LoadMapData(Member(jData, "MapSaveData"));
  if (ZRGlobal::g_kServices.SetCoinData) ZRGlobal::g_kServices.SetCoinData(Member(jData, "Coins"));

  // A missing or undecodable script keeps the document it had.
  const std::pair<const char*, ZRJSon*> scripts[] = {
      {"Gamedata/DroneAIData", &m_kDroneAIData},     {"Gamedata/MiddleBossAI", &m_kDroneMiddleBossAI},
      {"Gamedata/BossAI", &m_kDroneBossAI},          {"Gamedata/DroneAIData4", &m_kDroneAIData4},
      {"Gamedata/GroupAIDrone", &m_kGroupAIDrone},   {"Gamedata/TurretUnit", &m_kAITurretUnit},
      {"Gamedata/AIGroup", &m_kAIGroup},             {"Gamedata/Parming", &m_kAIHeroParming},
      {"Gamedata/FakeUser", &m_kFakeUserAI},         {"Gamedata/FightUser", &m_kFightUserAI},
  };
  // The try block sits inside the loop so that one script that fails to decode does not stop the
  // ones after it.
  for (const auto& [path, doc] : scripts) {
    try {
      doc->LoadGamedata(path);
    } catch (const ZRDataError& e) {
      engine::log::warn(std::string("ZRHeroManager::UpdateData: ") + path + " does not decode (" + e.what() +
                        "); the script stays as it was");
    }
  }

  ZRGlobal::g_bGameStart = true;
  // The solar system is derived from the reached stage, so m_nStageNumber has to be set before
  // this call.
  if (g_kServices.SelectSola) g_kServices.SelectSola(m_nSolaID());

  MakeHero(jData);

  m_nLike = Int(jData, "Like");
  m_nSelectSlot = Int(jData, "SelectSlot");
  if (Int(jData, "BlockUser") == 1) m_bBlockUser = true;

  if (m_nGrade == 0 && g_kServices.InitChoboData) g_kServices.InitChoboData();
  // Nothing in this method reads a rank from the record; 30 stands in only while no other value
  // has been set.
  if (m_nRanking == 0) m_nRanking = 30;
  if (g_kServices.UdpConnect) g_kServices.UdpConnect();

  if (m_bTuto) {
    // A second login while a lookup runs asks once more, not twice.
    stopRoutine("GetCountyrCode");
    // Started under the same name that stopRoutine uses above; the two strings must stay equal for
    // a running lookup to be found.
    startRoutine(GetCountyrCode(), "GetCountyrCode");
  }
}

// Chooses the ship's document in two steps: the record's bytes are tried first, and each reason to
// reject them empties the optional, which leads to the starter ship. Create runs last in either
// case, so the object gets its id even when no document could be found.
void ZRHeroManager::MakeHero(const engine::Json& jData) {
  ZRObject* hero = m_gHero.get();
  if (hero == nullptr) {
    engine::log::error("ZRHeroManager::UpdateData: no ship object is set (field m_gHero); the player's ship is not made");
    return;
  }
  std::optional<engine::Bytes> bytes = ShipBytes(jData);
  // Too few bytes are treated like a missing member, without a log line.
  if (bytes && bytes->size() < kMinShipBytes) bytes.reset();
  if (bytes) {
    // The bytes have to be handed over before they can be judged, since IsLoad is asked of the
    // ship's own document.
    hero->SetBuffer(*bytes);
    // A document that does not decode would make the loader look for a shipped ship named
    // after the player.
    if (!hero->m_kJSon.IsLoad()) {
      engine::log::warn("ZRHeroManager::UpdateData: the record's ship document holds no ship; the starter ship is used");
      bytes.reset();
    }
  }
  if (!bytes) {
    ZRResourceManager* resources = ZRResourceManager::Instance();
    // A missing resource manager and a missing starter file both end as null and share the error
    // below.
    const ZRResourceManager::BytesPtr starter =
        resources != nullptr ? resources->GetAirObject(ZRGlobal::g_StartAir) : nullptr;
    if (starter == nullptr) {
      engine::log::error("ZRHeroManager::UpdateData: the starter ship \"AirCraft/" + ZRGlobal::g_StartAir +
                         "\" is missing; the player's ship stays empty");
      // Clears what a rejected SetBuffer or an earlier login may have left in the ship, so Create
      // does not start from an old document.
      hero->m_kJSon.m_jData = nullptr;
    } else {
      hero->SetBuffer(*starter);
    }
  }
  hero->Create(Int(jData, "_id"));
  hero->object().setName(ZRJSon::GetString(&jData, "Name"));
}

// --- Objects and the ship -------------------------------------------------------------------------

ZRObject* ZRHeroManager::GetObject(int nID) {
  // The ranges are half-open and tested in rising order, so each test relies on the one before. Id
  // 10,000,000 is the first to go to the unit registry, and 20,000,000 already answers null. An
  // empty registry slot also answers null.
  if (nID <= 0) return nullptr;
  if (nID < ZRGlobal::NPC_STARTNUBER) {
    return ZRObject::g_kServices.GetUser ? ZRObject::g_kServices.GetUser(nID) : nullptr;
  }
  if (nID < ZRGlobal::USERBUILD_STARTNUBER) return g_kServices.GetUnit ? g_kServices.GetUnit(nID) : nullptr;
  return nullptr;
}

int ZRHeroManager::GetIDX() const {
  const ZRObject* hero = m_gHero.get();
  return hero != nullptr ? hero->m_nID : 0;
}

engine::Vec3 ZRHeroManager::GetPosition() const {
  const ZRObject* hero = m_gHero.get();
  return hero != nullptr ? hero->GetPosition() : engine::Vec3::zero();
}

ZRPower* ZRHeroManager::GetPower() {
  ZRObject* hero = m_gHero.get();
  return hero != nullptr ? hero->KPower() : nullptr;
}

// Looked up on each call and not stored, so the answer follows the ship's level at once.
int ZRHeroManager::GetMaxDamage() {
  ZRObject* hero = m_gHero.get();
  const ZRTableManager* tables = ZRTableManager::Instance();
  if (hero == nullptr || tables == nullptr) return 0;
  return tables->GetTableInt("UserLevel", "최대데미지", hero->NLevel());
}

int ZRHeroManager::GetMaxBlockCount() {
  ZRObject* hero = m_gHero.get();
  const ZRTableManager* tables = ZRTableManager::Instance();
  if (hero == nullptr || tables == nullptr) return 0;
  return tables->GetTableInt("UserLevel", "블록최대 개수", hero->NLevel());
}

bool ZRHeroManager::CheckBlock(int nBlock) const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Item 0 means the block has none; without the array manager every block is answered with false.
  return data != nullptr && data->GetItemFromBlock(nBlock) != 0;
}

int ZRHeroManager::m_nPrice() const {
  const ZRObject* hero = m_gHero.get();
  return hero != nullptr ? hero->GetPrice() : 0;
}

int ZRHeroManager::MultiPrice() const { return ZRGlobal::MULTIENTERPRICE; }

void ZRHeroManager::UpdatePrice() {
  if (g_kServices.UpdatePrice) g_kServices.UpdatePrice();
}

int ZRHeroManager::GetRoomNumber() const { return ZRGlobal::m_nMultiRoomNumber; }

// --- Country lookup -------------------------------------------------------------------------------

engine::Routine ZRHeroManager::GetCountyrCode() {
  engine::net::HttpOptions options;
  options.timeout = std::chrono::seconds(10);
  // Limits what an unexpected reply can make the client hold; the expected one is far smaller.
  options.maxBytes = kMaxCountryReplyBytes;
  const std::shared_ptr<engine::net::HttpRequest> request = engine::net::httpGet(m_szCountryURL, options);
  // Suspends only this routine until the request ends. The shared pointer lives in the routine's
  // frame, so the request and the result referred to below last until the routine is done.
  co_await *request;
  const engine::net::HttpResult& result = request->result();
  // A failure is logged and ends the lookup without another try; the next one starts with a later
  // UpdateData while the tutorial is still open.
  if (!result.ok) {
    ZRDebugManager::DevLog("GetCountyrCode: " + result.error);
    co_return;
  }
  const std::string reply(result.body.begin(), result.body.end());
  const std::size_t first = reply.find(';');
  if (first == std::string::npos) {
    ZRDebugManager::DevLog("GetCountyrCode: the reply holds no country field");
    co_return;
  }
  const std::size_t second = reply.find(';', first + 1);
  // For "1;KR;KOR;Korea" the separators are at 1 and 4, so two characters from position 2 give
  // "KR". Without a second separator the field runs to the end of the reply.
  const std::string code = reply.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  // Also catches an empty field: "0;;;" has separators at 1 and 2, which gives a code of length 0.
  if (!IsCountryCode(code)) {
    ZRDebugManager::DevLog("GetCountyrCode: the reply's country field is not a two-letter code; nothing is sent");
    co_return;
  }
  if (ZRGlobal::g_kServices.UpdateUser) ZRGlobal::g_kServices.UpdateUser("Country", code);
}
