// ZRHeroManager: stages and map progress, slots and upgrade tables, likes, shapes, first-time
// flags, today's goods and the offered facilities.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRDayValueManager.hpp"
#include "foundation/storage/ZRUserFileManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// The sheet names here, and the column names passed along with them further down, are lookup keys
// into the table data. They have to match the data character for character, so a sheet renamed
// there needs the same change here.
constexpr const char* kWeaponSheet = "무기업그레이드 - 시트1";
constexpr const char* kBusterSheet = "무기업그레이드 - 부스터";
constexpr const char* kSlotSheet = "무기업그레이드 - 비행슬롯";
constexpr const char* kTodayGoods = "TodayGoods";
constexpr const char* kPreRank = "PreRank";

// Without a table manager the three table helpers return 0, 0.0f or an empty string. The price and
// damage getters stay callable then, but a caller cannot tell that case from a stored 0.
int TableInt(const char* sheet, const char* column, int key) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? tables->GetTableInt(sheet, column, key) : 0;
}

float TableFloat(const char* sheet, const char* column, int key) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? tables->GetTableFloat(sheet, column, key) : 0.0f;
}

std::string TableText(const char* sheet, const char* column, int key) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  return tables != nullptr ? tables->GetTable(sheet, column, key) : std::string();
}

// Null while no runtime is current, so callers test the pointer before they read or write.
engine::platform::Preferences* Prefs() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? &rt->preferences() : nullptr;
}

// The array a record member holds; null for a missing one and for one of another kind (logged).
const engine::Json* Array(const engine::Json* ja, const char* what) {
  // A missing or null value passes without a log line; only a value of another kind is worth a
  // warning.
  if (ja == nullptr || ja->is_null()) return nullptr;
  if (!ja->is_array()) {
    engine::log::warn(std::string("ZRHeroManager::") + what + ": the value is " + ja->type_name() +
                      ", not an array; nothing changes");
    return nullptr;
  }
  return ja;
}

int Element(const engine::Json& e) { return ZRLib::ConvertIntbyJson(&e); }

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// Worked out from m_nStageNumber on every call, as is m_nPlanetID, so both follow a change of
// stage and there is no second copy to update. Without the array manager both are 0.
int ZRHeroManager::m_nSolaID() const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetSunID(m_nStageNumber) : 0;
}

int ZRHeroManager::m_nPlanetID() const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetPlanetID(m_nStageNumber) : 0;
}

// --- Stages ---------------------------------------------------------------------------------------

void ZRHeroManager::UpdateStageList(const engine::Json* ja) {
  const engine::Json* list = Array(ja, "UpdateStageList");
  // Leaving before the clear keeps the previous stage list when the record has no usable array.
  if (list == nullptr) return;
  m_kStageList.clear();
  // The array is indexed by stage number, so element 0 belongs to no stage and is skipped. From
  // [null, 2, null, 0] the map gets stage 1 with 2 and stage 3 with 0, while stage 2 stays out.
  for (std::size_t i = 1; i < list->size(); ++i) {
    const engine::Json& e = (*list)[i];
    if (e.is_null()) continue;
    // The null test comes first, so trailing nulls past MAXSTAGE raise no warning. The number in
    // the message runs from the first non-null entry beyond the limit to the end of the array.
    if (i > static_cast<std::size_t>(MAXSTAGE)) {
      engine::log::warn("ZRHeroManager::UpdateStageList: " + std::to_string(list->size() - i) +
                        " entries lie past stage " + std::to_string(MAXSTAGE) + "; they are left out");
      break;
    }
    m_kStageList[static_cast<int>(i)] = Element(e);
  }
}

int ZRHeroManager::GetStageValue(int nStage) const {
  const auto it = m_kStageList.find(nStage);
  return it != m_kStageList.end() ? it->second : 0;
}

bool ZRHeroManager::IsEndTask(int nStage) const { return GetStageValue(nStage) > 0; }

// Counts every stage in the map, also one whose value is 0. With stage 1 at 2 and stage 3 at 0 the
// count is 2, while IsEndTask holds for stage 1 alone. Owned and reachable planets are worked out
// from this count.
int ZRHeroManager::GetMyStageCount() const { return static_cast<int>(m_kStageList.size()); }

int ZRHeroManager::GetMyPlanetCount() const { return ZRStageNumber::OwnedPlanetCount(GetMyStageCount()); }

// The win test and the search for an open face get the same predicate, so both judge the current
// planet by the same stage list.
int ZRHeroManager::GetNextStage() const {
  const int planet = m_nPlanetID();
  const auto isEndTask = [this](int stage) { return IsEndTask(stage); };
  // A planet won in full has no next stage.
  if (ZRStageNumber::IsVictory(ZRStageNumber::ConquestCount(planet, isEndTask))) return 0;
  return ZRStageNumber::StageOfPlanet(planet, ZRStageNumber::FirstOpenFace(planet, isEndTask));
}

int ZRHeroManager::GetEndTaskPlanet(int nPlanet) const {
  return ZRStageNumber::ConquestCount(nPlanet, [this](int stage) { return IsEndTask(stage); });
}

bool ZRHeroManager::IsVictoryPlanet(int nPlanet) const { return ZRStageNumber::IsVictory(GetEndTaskPlanet(nPlanet)); }

bool ZRHeroManager::IsEnterPlanet(int nPlanet, int /*nStage*/) const {
  // Space map types 4 and 0 open every planet whatever the progress. For another type, or when the
  // service is not set, the number of stages in the list decides.
  if (g_kServices.GetSpaceMapType) {
    const int type = g_kServices.GetSpaceMapType();
    if (type == 4 || type == 0) return true;
  }
  return ZRStageNumber::IsReachable(nPlanet, GetMyStageCount());
}

// --- Map progress ---------------------------------------------------------------------------------

void ZRHeroManager::LoadMapData(const engine::Json* ja) {
  // The list is rebuilt before the array is looked at, so a missing or unusable record leaves
  // zeroed entries and not the earlier progress. The one extra element lets the stage number serve
  // as the index.
  m_kMapSaveData.assign(MAXSTAGE + 1, MapData{});
  const engine::Json* list = Array(ja, "LoadMapData");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& e = (*list)[i];
    if (e.is_null()) continue;
    if (i >= m_kMapSaveData.size()) {
      engine::log::warn("ZRHeroManager::LoadMapData: " + std::to_string(list->size() - i) +
                        " entries lie past stage " + std::to_string(MAXSTAGE) + "; they are left out");
      break;
    }
    MapData& d = m_kMapSaveData[i];
    d.m_nTotalCount = ZRJSon::GetInt(&e, "total");
    d.m_nAddCount = ZRJSon::GetInt(&e, "add");
    d.m_nResCount = ZRJSon::GetInt(&e, "res");
  }
}

namespace {

// The progress entry of a stage; null for numbers outside the list.
template <class List>
auto* Entry(List& list, int stage) {
  // The entry is const when the list is, so getters and setters share this one bounds check.
  // Element 0 exists but is refused, since stages start at 1. While the list is empty every stage
  // yields null.
  return stage >= 1 && static_cast<std::size_t>(stage) < list.size() ? &list[static_cast<std::size_t>(stage)]
                                                                      : nullptr;
}

}  // namespace

int ZRHeroManager::GetTotal(int stage) const {
  const MapData* d = Entry(m_kMapSaveData, stage);
  return d != nullptr ? d->m_nTotalCount : 0;
}

int ZRHeroManager::GetAdd(int stage) const {
  const MapData* d = Entry(m_kMapSaveData, stage);
  return d != nullptr ? d->m_nAddCount : 0;
}

int ZRHeroManager::GetRes(int stage) const {
  const MapData* d = Entry(m_kMapSaveData, stage);
  return d != nullptr ? d->m_nResCount : 0;
}

// A stage outside the list is ignored without a log line, here and in SetAdd and SetRes. The three
// change memory only; SaveMapData passes the values on.
void ZRHeroManager::SetTotal(int stage, int val) {
  if (MapData* d = Entry(m_kMapSaveData, stage)) d->m_nTotalCount = val;
}

void ZRHeroManager::SetAdd(int stage, int val) {
  if (MapData* d = Entry(m_kMapSaveData, stage)) d->m_nAddCount = val;
}

void ZRHeroManager::SetRes(int stage, int val) {
  if (MapData* d = Entry(m_kMapSaveData, stage)) d->m_nResCount = val;
}

// Falls from 1 towards 0 as add approaches total: with total 200 and add 50 it is 1 - 50/200 =
// 0.75. A total of 0 returns 1 before the division, so a stage without data counts as untouched.
// The max holds the result at 0 when add exceeds total.
float ZRHeroManager::GetStageRate(int nStage) const {
  const int total = GetTotal(nStage);
  const int add = GetAdd(nStage);
  if (total == 0 || add == 0) return 1.0f;
  return std::max(0.0f, 1.0f - static_cast<float>(add) / static_cast<float>(total));
}

// With total 200, add 170 gives a rate of 0.15 and the stage is clear; add 150 gives 0.25 and it
// is not.
bool ZRHeroManager::IsClearStage(int nStage) const { return GetStageRate(nStage) < 0.2f; }

// Sends what the entry holds at this moment, so the setters have to run first.
void ZRHeroManager::SaveMapData(int stage) {
  const MapData* d = Entry(m_kMapSaveData, stage);
  if (d == nullptr) {
    engine::log::warn("ZRHeroManager::SaveMapData: stage " + std::to_string(stage) + " has no progress entry");
    return;
  }
  if (g_kServices.SaveMapData) g_kServices.SaveMapData(stage, d->m_nTotalCount, d->m_nAddCount, d->m_nResCount);
}

// --- Slots and upgrades ---------------------------------------------------------------------------

void ZRHeroManager::UpdateWeaponSlot(const engine::Json* ja) {
  const engine::Json* list = Array(ja, "UpdateWeaponSlot");
  if (list == nullptr) return;
  // Cleared only once a usable array is at hand, so a bad record keeps the old slots. Array order
  // is slot order, element 0 being slot 1, and no element is skipped because a gap would shift the
  // slots after it.
  m_kWeaponSlot.clear();
  for (const engine::Json& e : *list) {
    if (static_cast<int>(m_kWeaponSlot.size()) >= MAXSLOTLIST) {
      engine::log::warn("ZRHeroManager::UpdateWeaponSlot: more than " + std::to_string(MAXSLOTLIST) +
                        " weapon slots; the rest are left out");
      break;
    }
    ZRStruct::WEAPONSLOT slot;
    slot.DamageLv = ZRJSon::GetInt(&e, "Damage");
    slot.SpeedLv = ZRJSon::GetInt(&e, "Speed");
    slot.RangeLv = ZRJSon::GetInt(&e, "Range");
    m_kWeaponSlot.push_back(slot);
  }
}

namespace {

// Slots count from 1 and the vector from 0, so slot 1 reads element 0. The pointer leads into the
// vector and is good only until the slots are next updated.
const ZRStruct::WEAPONSLOT* Slot(const std::vector<ZRStruct::WEAPONSLOT>& list, int nSlot) {
  return nSlot >= 1 && static_cast<std::size_t>(nSlot) <= list.size() ? &list[static_cast<std::size_t>(nSlot - 1)]
                                                                       : nullptr;
}

}  // namespace

int ZRHeroManager::GetWeaponDamageLevel(int nSlot) const {
  const ZRStruct::WEAPONSLOT* s = Slot(m_kWeaponSlot, nSlot);
  return s != nullptr ? s->DamageLv : 0;
}

int ZRHeroManager::GetWeaponSpeedLevel(int nSlot) const {
  const ZRStruct::WEAPONSLOT* s = Slot(m_kWeaponSlot, nSlot);
  return s != nullptr ? s->SpeedLv : 0;
}

int ZRHeroManager::GetWeaponRangeLevel(int nSlot) const {
  const ZRStruct::WEAPONSLOT* s = Slot(m_kWeaponSlot, nSlot);
  return s != nullptr ? s->RangeLv : 0;
}

// These getters take a level, while the level getters above take a slot number. The damage of slot
// 2 needs both steps: GetWeaponDamage(GetWeaponDamageLevel(2)).
int ZRHeroManager::GetWeaponDamage(int nlevel) const { return TableInt(kWeaponSheet, "데미지", nlevel); }
float ZRHeroManager::GetWeaponSpeed(int nlevel) const { return TableFloat(kWeaponSheet, "속도", nlevel); }
int ZRHeroManager::GetWeaponRange(int nlevel) const { return TableInt(kWeaponSheet, "범위", nlevel); }
// The three gold columns belong to damage, speed and range, in that order.
int ZRHeroManager::GetWeaponDamageGold(int nlevel) const { return TableInt(kWeaponSheet, "골드1", nlevel); }
int ZRHeroManager::GetWeaponSpeedGold(int nlevel) const { return TableInt(kWeaponSheet, "골드2", nlevel); }
int ZRHeroManager::GetWeaponRangeGold(int nlevel) const { return TableInt(kWeaponSheet, "골드3", nlevel); }
std::string ZRHeroManager::GetWeaponIcon(int nlevel) const { return TableText(kWeaponSheet, "icon", nlevel); }
std::string ZRHeroManager::GetWeaponmissile(int nlevel) const { return TableText(kWeaponSheet, "missile", nlevel); }

// Looks at the damage level of slot 1 alone. At level 4 it reads the gold of row 5, so a row holds
// the price of reaching its level. With no slot loaded the level is 0 and row 1 is read.
int ZRHeroManager::NextUpgradeGold() const { return GetWeaponDamageGold(GetWeaponDamageLevel(1) + 1); }

// Runs over m_nWeaponCount, not over the size of the slot list. A slot that is counted but not
// loaded has level 0 and adds whatever row 0 of the sheet yields.
int ZRHeroManager::GetTotalRange() const {
  int total = 0;
  for (int slot = 1; slot <= m_nWeaponCount; ++slot) total += GetWeaponRange(GetWeaponRangeLevel(slot));
  return total;
}

void ZRHeroManager::UpdateBusterSlot(const engine::Json* ja) {
  const engine::Json* list = Array(ja, "UpdateBusterSlot");
  if (list == nullptr) return;
  m_kBusterSlot.clear();
  for (const engine::Json& e : *list) {
    if (static_cast<int>(m_kBusterSlot.size()) >= MAXSLOTLIST) {
      engine::log::warn("ZRHeroManager::UpdateBusterSlot: more than " + std::to_string(MAXSLOTLIST) +
                        " booster slots; the rest are left out");
      break;
    }
    m_kBusterSlot.push_back(Element(e));
  }
}

int ZRHeroManager::GetBusterLevel(int num) const {
  return num >= 1 && static_cast<std::size_t>(num) <= m_kBusterSlot.size() ? m_kBusterSlot[static_cast<std::size_t>(num - 1)]
                                                                           : 0;
}

// The factor 80 is applied here and the ship speeds below divide by 100. A table speed of 5 gives
// 400, which adds 4 to GetSpeed and 12 to GetSpeedL or GetSpeedR.
float ZRHeroManager::GetBusterSpeed(int lv) const { return TableFloat(kBusterSheet, "speed", lv) * 80.0f; }

int ZRHeroManager::GetBusterGold(int lv) const { return TableInt(kBusterSheet, "골드", lv); }

// With both boosters at 400 this is 10 + 4 + 4 = 18. GetSpeedL and GetSpeedR take one booster each
// at three times the weight, 10 + 12 = 22, so unequal boosters make the two results differ.
float ZRHeroManager::GetSpeed() const {
  return 10.0f + GetBusterSpeed(GetBusterLevel(1)) / 100.0f + GetBusterSpeed(GetBusterLevel(2)) / 100.0f;
}

float ZRHeroManager::GetSpeedL() const { return 10.0f + 3.0f * GetBusterSpeed(GetBusterLevel(1)) / 100.0f; }

float ZRHeroManager::GetSpeedR() const { return 10.0f + 3.0f * GetBusterSpeed(GetBusterLevel(2)) / 100.0f; }

int ZRHeroManager::GetSlotBlockCount(int nlevel) const { return TableInt(kSlotSheet, "개수", nlevel); }
int ZRHeroManager::GetSlotGold(int nlevel) const { return TableInt(kSlotSheet, "골드", nlevel); }

// Sets the level together with the block count derived from it; writing nSlotLevel alone would
// leave m_nAirBlockCount at the old level.
void ZRHeroManager::NSlotLevel(int value) {
  nSlotLevel = value;
  m_nAirBlockCount = GetSlotBlockCount(value);
}

// --- Likes ----------------------------------------------------------------------------------------

bool ZRHeroManager::IsLikeUser(int LikeUser) const { return LikeUser == GetIDX() || Contains(m_kLikeUser, LikeUser); }

// Toggles the like and returns whether it was there before: the first call for user 7 adds it and
// returns false, the second removes it and returns true. The player's own ID returns true with
// nothing changed or sent, in line with IsLikeUser.
bool ZRHeroManager::SendAddLike(int UserID) {
  if (UserID == GetIDX()) return true;
  const auto it = std::find(m_kLikeUser.begin(), m_kLikeUser.end(), UserID);
  const bool bFlag = it != m_kLikeUser.end();
  if (bFlag) {
    m_kLikeUser.erase(it);
  } else {
    m_kLikeUser.push_back(UserID);
  }
  // The service gets the earlier state together with the list as already changed, so the edit has
  // to come first. The reply is ignored and the local change stands.
  if (g_kServices.SendAddLike) g_kServices.SendAddLike(UserID, bFlag, m_kLikeUser, [](const engine::Json&) {});
  return bFlag;
}

// --- Shapes ---------------------------------------------------------------------------------------

bool ZRHeroManager::GetShape(int number) const {
  return number >= 1 && number <= SHAPECOUNT && m_kShape[static_cast<std::size_t>(number - 1)];
}

// Callers count shapes from 1, while the array and the service use number - 1. The flag is set at
// once, without waiting for the reply.
void ZRHeroManager::UpdateShape(int number) {
  if (number < 1 || number > SHAPECOUNT) {
    engine::log::warn("ZRHeroManager::UpdateShape: there is no shape " + std::to_string(number));
    return;
  }
  m_kShape[static_cast<std::size_t>(number - 1)] = true;
  if (!g_kServices.UpdateShape) return;
  // The reply may come after the manager is gone, so the callback goes through a Ref and does
  // nothing when get returns null.
  engine::Ref<ZRHeroManager> self(this);
  g_kServices.UpdateShape(
      number - 1,
      [self](const engine::Json& jData) {
        if (ZRHeroManager* me = self.get()) me->ReceiveShape(jData);
      },
      "ReceiveShape");
}

void ZRHeroManager::ReceiveShape(const engine::Json& jData) {
  if (!jData.is_object()) return;
  const auto it = jData.find("Shape");
  ReceiveShapeData(it != jData.end() ? &*it : nullptr);
}

void ZRHeroManager::ReceiveShapeData(const engine::Json* ja) {
  const engine::Json* list = Array(ja, "ReceiveShapeData");
  if (list == nullptr) return;
  // Elements past SHAPECOUNT are dropped, and a shorter array leaves the remaining shapes as they
  // were. The loop sets flags and never clears one, so a reply cannot take a shape away.
  const std::size_t n = std::min<std::size_t>(list->size(), SHAPECOUNT);
  for (std::size_t i = 0; i < n; ++i) {
    if (!engine::json::scalarText((*list)[i]).empty()) m_kShape[i] = true;
  }
}

// --- First-time flags -----------------------------------------------------------------------------

void ZRHeroManager::UpdateFirstData(const engine::Json* ja) {
  const engine::Json* list = Array(ja, "UpdateFirstData");
  if (list == nullptr) return;
  const std::size_t n = std::min<std::size_t>(list->size(), FIRSTDATACOUNT);
  for (std::size_t i = 0; i < n; ++i) {
    // Only the value 1 sets a flag. Other values leave it alone, so an earlier true survives a
    // record that says 0.
    if (Element((*list)[i]) == 1) m_bFirstData[i] = true;
  }
}

// --- Daily goods ----------------------------------------------------------------------------------

void ZRHeroManager::TodayWork() {
  engine::platform::Preferences* prefs = Prefs();
  // With g_bToday set, the goods, the day's values and the day missions all start afresh.
  // Otherwise they are loaded, and a reset runs only where the load service exists and reports
  // failure.
  if (ZRGlobal::g_bToday) {
    m_kTodayData = ZRJSon();
    // Written at once, so a second start on the same day does not read yesterday's goods.
    if (prefs != nullptr) prefs->setString(kTodayGoods, m_kTodayData.ToString());
    if (g_kServices.ResetToday) g_kServices.ResetToday();
    if (g_kServices.ResetDayMission) g_kServices.ResetDayMission();
    return;
  }
  if (g_kServices.LoadToday && !g_kServices.LoadToday() && g_kServices.ResetToday) g_kServices.ResetToday();
  if (g_kServices.LoadDayMission && !g_kServices.LoadDayMission() && g_kServices.ResetDayMission) {
    g_kServices.ResetDayMission();
  }
  m_kTodayData = ZRJSon();
  const std::string text = prefs != nullptr ? prefs->getString(kTodayGoods) : std::string();
  try {
    m_kTodayData.LoadString(text);
  } catch (const ZRDataError& e) {
    engine::log::warn(std::string("ZRHeroManager::TodayWork: the preference \"TodayGoods\" does not parse (") +
                      e.what() + "); no goods count as bought today");
    m_kTodayData = ZRJSon();
  }
}

bool ZRHeroManager::IsUseGoods(int nID) const { return m_kTodayData.GetInt(std::to_string(nID)) != 0; }

// The ID becomes a key with value 1, which IsUseGoods reads back as non-zero. The whole object is
// written out on each call, so the entry outlives a restart on the same day.
void ZRHeroManager::AddTodayGoods(int nID) {
  m_kTodayData.Add(std::to_string(nID), 1);
  if (engine::platform::Preferences* prefs = Prefs()) prefs->setString(kTodayGoods, m_kTodayData.ToString());
}

// --- Friends --------------------------------------------------------------------------------------

void ZRHeroManager::AskFriendList() {
  // The friends used today are read before the request goes out, because ReceiveFriendList
  // subtracts them from the friends it receives.
  if (ZRDayValueManager* day = ZRDayValueManager::Instance()) {
    if (day->GetInt("LoadFriend") == 0) day->SetInt("LoadFriend", 1);
    try {
      m_kUseFriend = day->GetArray<int>("UseFriend").value_or(std::vector<int>{});
    } catch (const ZRDataError& e) {
      engine::log::warn(std::string("ZRHeroManager::AskFriendList: ") + e.what() + "; no friend counts as used today");
      m_kUseFriend.clear();
    }
  }
  if (!g_kServices.UserList) return;
  engine::Json find = engine::Json::object();
  find["_id"] = GetIDX();
  engine::Ref<ZRHeroManager> self(this);
  g_kServices.UserList(
      find.dump(), "Friend", "", "", "",
      [self](const engine::Json& jData) {
        if (ZRHeroManager* me = self.get()) me->ReceiveFriendList(jData);
      },
      "ReceiveFriendList");
}

// A reply that is not ok leaves the old friend lists untouched, while an ok reply with an empty
// list clears them. Only the first row is read, since the query asked for the player's own ID.
void ZRHeroManager::ReceiveFriendList(const engine::Json& jData) {
  const engine::Json* list = jData.is_object() && jData.contains("List") ? &jData["List"] : nullptr;
  if (ZRJSon::GetString(&jData, "Result") != "ok" || list == nullptr || !list->is_array()) {
    ZRDebugManager::DevLog(" fail!!");
    return;
  }
  m_kFriend.clear();
  if (!list->empty()) {
    const engine::Json& row = list->front();
    const engine::Json* ids = row.is_object() && row.contains("Friend") ? &row["Friend"] : nullptr;
    if (ids != nullptr && ids->is_array()) {
      for (const engine::Json& e : *ids) {
        if (static_cast<int>(m_kFriend.size()) >= MAXIDLIST) {
          engine::log::warn("ZRHeroManager::ReceiveFriendList: more than " + std::to_string(MAXIDLIST) +
                            " friends; the rest are left out");
          break;
        }
        m_kFriend.push_back(Element(e));
      }
    }
  }
  // Friends 11, 12 and 13 with 12 used today leave 11 and 13 for CallFriend to draw from.
  m_kGameFriend.clear();
  for (int id : m_kFriend) {
    if (!Contains(m_kUseFriend, id)) m_kGameFriend.push_back(id);
  }
}

// Moves a random friend from m_kGameFriend to m_kUseFriend and stores the used list in the day
// values, so a later AskFriendList leaves that friend out. Drawing 13 from 11 and 13, with 12 used
// before, leaves 11 and stores 12 and 13. The result 0 means nobody is left.
int ZRHeroManager::CallFriend() {
  if (m_kGameFriend.empty()) return 0;
  const int index = engine::globalRandom().range(0, static_cast<int>(m_kGameFriend.size()));
  const int id = m_kGameFriend[static_cast<std::size_t>(index)];
  m_kGameFriend.erase(m_kGameFriend.begin() + index);
  m_kUseFriend.push_back(id);
  if (ZRDayValueManager* day = ZRDayValueManager::Instance()) day->SetArray("UseFriend", m_kUseFriend);
  return id;
}

bool ZRHeroManager::IsFriend(int nID) const { return Contains(m_kFriend, nID); }

bool ZRHeroManager::IsAskFriend(int nID) const { return Contains(m_kMyAskFriend, nID); }

void ZRHeroManager::AddAskFriend(int nID) {
  m_kMyAskFriend.push_back(nID);
  if (ZRUserFileManager* file = ZRUserFileManager::Instance()) file->SetArray("MyfriendAsk", m_kMyAskFriend);
}

// --- Clans, repair timer, previous rank, inventory order ------------------------------------------

bool ZRHeroManager::IsClanLeader() const { return m_nClanLeaderID == GetIDX(); }

// Kept in memory only, unlike AddAskFriend, which also writes its list to the user file.
void ZRHeroManager::AddAskClan(int nClanId) { m_kAskClan.push_back(nClanId); }

bool ZRHeroManager::IsAskClan(int nClanId) const { return Contains(m_kAskClan, nClanId); }

void ZRHeroManager::TimerJData(const engine::Json* jData) {
  if (jData == nullptr) return;
  // A begin time of no more than one character counts as not given and keeps the earlier start.
  // The other two values are overwritten on every call.
  if (ZRJSon::GetString(jData, "Begintime").size() > 1) m_kRepairTimer.m_Begintime = ZRJSon::GetTime(jData, "Begintime");
  m_kRepairTimer.m_Coooltime = ZRJSon::GetInt(jData, "Cooltime");
  m_kRepairTimer.m_term = ZRJSon::GetInt(jData, "Term");
}

// Seconds left of the term, negative once it has run out: a term of 300 with 12.7 seconds gone
// gives 300 - 12 = 288, and with 400 gone -100. A term of 0 returns 0 whatever the start.
int ZRHeroManager::GetRepairTime() const {
  if (m_kRepairTimer.m_term == 0) return 0;
  const double elapsed = (engine::DateTime::utcNow() - m_kRepairTimer.m_Begintime).totalSeconds();
  // A start long past (or none, the zero date) is kept within int range.
  const double left = static_cast<double>(m_kRepairTimer.m_term) - std::floor(elapsed);
  // The clamp comes before the cast, because converting a double outside the int range is
  // undefined behaviour.
  return static_cast<int>(std::clamp(left, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// The rank lives in the preferences and not in a member. Without a runtime it reads as 0 and the
// setter does nothing.
int ZRHeroManager::NPreRanking() const {
  const engine::platform::Preferences* prefs = Prefs();
  return prefs != nullptr ? prefs->getInt(kPreRank) : 0;
}

void ZRHeroManager::NPreRanking(int value) {
  if (engine::platform::Preferences* prefs = Prefs()) prefs->setInt(kPreRank, value);
}

// Returns -1, 0 or 1 as a three-way comparison. For 0 and 7 it compares 10000 with 7 and returns
// 1, so item 7 comes first; two empty slots compare equal.
int ZRHeroManager::CampareSortInven(int a, int b) {
  // An empty slot sorts after every real item.
  const int ka = a == 0 ? 10000 : a;
  const int kb = b == 0 ? 10000 : b;
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
