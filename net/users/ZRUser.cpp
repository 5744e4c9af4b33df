/*
 * Turns a server record into a ship and keeps it moving between position updates. Create sends the
 * request, ReceiveUserData stores the document and stats, and BaseCreate builds the ship and calls
 * the virtual ReceiveEnd. Afterwards CopyTransPos only sets targets, and MoveStep approaches them
 * each frame through the virtual SetPos. Weapon levels flow from UpdateWeaponSlot into
 * PowerSetting, while ChangeBlock refits the hull to the power's maximum HP.
 */
#include "net/users/ZRUser.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/users/ZRUserManager.hpp"
#include "world/effects/ZREffectManager.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"

using engine::Json;
using engine::Vec3;
using ZRVexalLib::ZRLib;

namespace {

constexpr float kEmoticonHeight = 6.0f;
constexpr float kEmoticonTime = 2.0f;
constexpr int kPlainHull = 1;   // the item every hull cell becomes when the hull is worth enough
constexpr int kSecondHull = 30;  // the item of the second fill walk

// A whole number of the record that fits an int32; none otherwise.
std::optional<std::int32_t> Int(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  // Read as 64 bits so the range can be checked before narrowing: 3000000000 is refused, not
  // wrapped. A fractional number such as 5.0 was already refused above.
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

ZRStruct::GITEMDATA ItemRecord(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

std::int32_t IntOr0(const Json& j, const char* key) { return Int(j, key).value_or(0); }

ZRUser* Registered(std::int32_t nID) {
  ZRUserManager* users = ZRUserManager::Instance();
  if (users == nullptr) return nullptr;
  const auto it = users->m_kList.find(nID);
  // Null for an unknown id and also for a registered object that is not a ZRUser, so callers need
  // one check.
  return it != users->m_kList.end() ? dynamic_cast<ZRUser*>(it->second.get()) : nullptr;
}

}  // namespace

// --- Creation and the record ----------------------------------------------------------------------

void ZRUser::Create(int nID) {
  UserType(ZREnum::USERTYPE::USER);
  m_nID = nID;
  // A ship that already has a document sends no request, so its maker has to call BaseCreate.
  if (m_kJSon.IsLoad()) return;
  if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    // The answer comes through a callback, so it holds a Ref and does nothing if the ship is gone
    // by then.
    engine::Ref<ZRUser> self(this);
    link->AskUserData(nID, [self](const Json& jData) {
      if (ZRUser* u = self.get()) u->ReceiveUserData(jData);
    }, "ReceiveUserData");
  }
}

bool ZRUser::SetStarterShip() {
  ZRResourceManager* resources = ZRResourceManager::Instance();
  const ZRResourceManager::BytesPtr starter = resources != nullptr ? resources->GetAirObject(ZRGlobal::g_StartAir) : nullptr;
  if (starter == nullptr) {
    engine::log::error("ZRUser: the starter ship \"AirCraft/" + ZRGlobal::g_StartAir + "\" is missing; user " +
                       std::to_string(m_nID) + " stays empty");
    // Clears whatever the holder had, so IsLoad does not report an earlier document as this
    // ship's.
    m_kJSon.m_jData = nullptr;
    return false;
  }
  SetBuffer(*starter);
  return true;
}

void ZRUser::ReceiveUserData(const Json& jData) {
  if (!jData.is_object()) {
    engine::log::warn("ZRUser::ReceiveUserData: the record is not an object; ignored");
    return;
  }
  ZRUser* ship = nullptr;
  const auto result = jData.find("Result");
  if (result != jData.end() && result->is_string() && result->get<std::string>() == "ok") {
    const auto id = Int(jData, "id");
    const auto name = jData.find("Name");
    if (!id || name == jData.end() || !name->is_string()) {
      engine::log::warn("ZRUser::ReceiveUserData: a record without a whole \"id\" or a text \"Name\"; ignored");
      return;
    }
    // The record's own id selects the ship to fill, not the object that received the answer.
    ship = Registered(*id);
    if (ship == nullptr) return;
    ship->object().setName(name->get<std::string>());
    const auto block = jData.find("BlockData");
    bool docSet = false;
    if (block != jData.end() && block->is_binary() && block->get_binary().size() >= kMinDocument) {
      ship->SetBuffer(block->get_binary());
      // Bytes of sufficient length may still hold no ship, so success is judged by the holder
      // after SetBuffer.
      docSet = ship->m_kJSon.IsLoad();
      if (!docSet) engine::log::warn("ZRUser::ReceiveUserData: user " + std::to_string(*id) + "'s ship document holds no ship; the starter ship is used");
    }
    if (!docSet) ship->SetStarterShip();
    // A value the record lacks (or carries as no whole number) keeps the ship's own.
    auto copy = [&jData](const char* key, std::int32_t& into) {
      if (const auto v = Int(jData, key)) into = *v;
    };
    copy("Grade", ship->m_nGrade);
    copy("RankPoint", ship->m_nRankPoint);
    copy("LastRank", ship->m_nRanking);
    // Also applies when the record lacks "LastRank" and the ship's own ranking is still 0.
    if (ship->m_nRanking == 0) ship->m_nRanking = ZRLib::Random(100, 300);
    copy("FakeUser", ship->m_nFakeUser);
    copy("Damage", ship->m_nDamage);
    copy("MaxHP", ship->m_nHP);
    const auto slots = jData.find("WeaponSlot");
    // A record without slots passes an empty array, which clears the list so that each level reads
    // 0.
    UpdateWeaponSlot(slots != jData.end() ? *slots : Json::array());
  } else {
    // Without an "ok" result there is no usable id in the record, so the ship is found by this
    // object's own id and gets the starter document.
    ship = Registered(m_nID);
    if (ship == nullptr) return;
    ship->SetStarterShip();
  }
  ship->object().setActive(true);
  ship->BaseCreate();
}

void ZRUser::BaseCreate() {
  ZRBuildObject::Create(m_nID);
  ReceiveEnd();
  // Set last, so IsReceiveEndTask turns true only after the create step and ReceiveEnd have both
  // run.
  m_bReceived = true;
}

void ZRUser::ReceiveEnd() {
  // Bots and duel opponents change the user type after ZRUser::Create, which keeps them out of
  // this banner. The name shown is the one ReceiveUserData gave the scene object.
  if (UserType() == ZREnum::USERTYPE::USER && g_kServices.ShowUserAppear) {
    g_kServices.ShowUserAppear(engine::text::format(ZRLib::Localize("{0}님이 접속하였습니다"), {object().name()}));
  }
  SetTeam();
}

void ZRUser::Resenuser() { object().setActive(true); }

// --- Weapons --------------------------------------------------------------------------------------

void ZRUser::UpdateWeaponSlot(const Json& jArray) {
  m_kWeaponSlot.clear();
  if (jArray.is_array()) {
    if (jArray.size() > kMaxWeaponSlots) {
      engine::log::warn("ZRUser::UpdateWeaponSlot: " + std::to_string(jArray.size()) + " weapon slots; the first " +
                        std::to_string(kMaxWeaponSlots) + " are kept");
    }
    for (const Json& e : jArray) {
      if (m_kWeaponSlot.size() >= kMaxWeaponSlots) break;
      ZRStruct::WEAPONSLOT slot;
      if (e.is_object()) {
        slot.DamageLv = IntOr0(e, "Damage");
        slot.SpeedLv = IntOr0(e, "Speed");
        slot.RangeLv = IntOr0(e, "Range");
      }
      // An element that is no object still takes a slot at level 0, so the slots after it keep
      // their numbers.
      m_kWeaponSlot.push_back(slot);
    }
  }
  // Virtual, so a subclass applies the new levels by its own strength rules.
  PowerSetting();
}

int ZRUser::GetWeaponDamageLevel(int nSlot) const {
  // Slots count from 1, so slot 1 reads index 0; slot 0, negative slots and those past the list
  // give level 0.
  if (nSlot <= 0 || nSlot > static_cast<int>(m_kWeaponSlot.size())) return 0;
  return m_kWeaponSlot[static_cast<std::size_t>(nSlot - 1)].DamageLv;
}

int ZRUser::GetWeaponRangeLevel(int nSlot) const {
  if (nSlot <= 0 || nSlot > static_cast<int>(m_kWeaponSlot.size())) return 0;
  return m_kWeaponSlot[static_cast<std::size_t>(nSlot - 1)].RangeLv;
}

int ZRUser::GetWeaponSpeedLevel(int nSlot) const {
  if (nSlot <= 0 || nSlot > static_cast<int>(m_kWeaponSlot.size())) return 0;
  return m_kWeaponSlot[static_cast<std::size_t>(nSlot - 1)].SpeedLv;
}

void ZRUser::PowerSetting() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRPower* power = KPower();
  for (std::size_t i = 0; i < m_kWeapon.size(); ++i) {
    ZRItemObject* part = m_kWeapon[i].get();
    if (part == nullptr) continue;
    // The number follows the position in m_kWeapon, so an empty entry is skipped but still uses up
    // its slot.
    const int slot = static_cast<int>(i) + 1;
    part->m_nSlot = slot;
    if (profile == nullptr) continue;
    part->m_nDamage = profile->GetWeaponDamage(GetWeaponDamageLevel(slot));
    if (power != nullptr) power->m_nDamage += part->m_nDamage;
    part->m_fSpeed = profile->GetWeaponSpeed(GetWeaponSpeedLevel(slot));
    // The projectile follows the damage level; there is no separate level for it.
    part->m_szMissile = profile->GetWeaponmissile(GetWeaponDamageLevel(slot));
    part->m_nBlockCount = profile->GetWeaponRange(GetWeaponRangeLevel(slot));
  }
}

void ZRUser::WeaponSetting() {
  ZRAirObject::WeaponSetting();
  PowerSetting();
}

void ZRUser::CalPower() {
  ZRAirObject::CalPower();
  // Without a known maximum the base stats stand, and the division below is never by zero.
  if (m_nHP <= 0) return;
  if (ZRPower* power = KPower()) {
    // The casts keep the fraction: 150 of 200 gives 0.75, where whole-number division would give
    // 0.
    power->FhpRate(static_cast<float>(m_nNHP) / static_cast<float>(m_nHP));
    power->m_nHp = m_nHP;
  }
}

// --- The glide ------------------------------------------------------------------------------------

void ZRUser::CopyTransPos(const Vec3& vPos, float fYaw) {
  if ((vPos - GetPosition()).magnitude() > kTeleportDistance) {
    SetPos(vPos);
    // The glide target moves too; otherwise the next MoveStep would pull the ship back towards the
    // old one.
    m_vMovePos = vPos;
    return;
  }
  m_vMovePos = vPos;
  m_fMoveYaw = fYaw;
}

void ZRUser::MoveStep(float dt) {
  // Zero marks that no position has arrived; without this test a new ship would glide to the
  // origin.
  if (m_vMovePos == Vec3::zero()) return;
  // The exponential makes the glide independent of the frame rate: at speed 1 a step of 0.5 s
  // covers about 39% of the distance, and so do two steps of 0.25 s.
  const float k = 1.0f - std::exp(-m_fMoveSpeed * dt);
  const Vec3 p = GetPosition();
  SetPos(p + (m_vMovePos - p) * k);
  SetYaw(engine::math::lerpAngle(GetYaw(), m_fMoveYaw, k));
}

void ZRUser::onUpdate() { MoveStep(engine::Time::delta()); }

// --- Death, panels and emoticons ------------------------------------------------------------------

void ZRUser::SetDie() {
  // Read before CloseUser, which destroys the ship; the effect below then needs only this local
  // copy.
  const Vec3 at = GetHitPos();
  if (ZRUserManager* users = ZRUserManager::Instance()) users->CloseUser(m_nID);
  if (ZREffectManager* effects = ZREffectManager::Instance()) effects->GetEffect(at, "Ef_ExplosionParticle_01", 0.0f);
}

void ZRUser::SetEnemyBar(bool bEnemy) {
  m_bTeamSetting = bEnemy;
  // The bar takes the opposite sense: true for a friend, false for an enemy.
  SetTeamColorBar(!bEnemy);
}

void ZRUser::PVPStart() {
  if (g_kServices.SetWarmode) g_kServices.SetWarmode(*this);
}

void ZRUser::SetMusukBar(int state) {
  if (g_kServices.SetMusukBar) g_kServices.SetMusukBar(*this, state);
}

void ZRUser::SetEmoticon(ZREnum::Emoticon kind) {
  ZRPoolManager* pools = ZRPoolManager::Instance();
  if (pools == nullptr) return;
  const std::string name(ZREnum::ToName(kind));
  // An empty name means the value matches no emoticon, so there is no particle to ask for.
  if (name.empty()) {
    engine::log::warn("ZRUser::SetEmoticon: no emoticon " + std::to_string(static_cast<int>(kind)));
    return;
  }
  pools->GetParticle(GetPosition() + Vec3{0.0f, kEmoticonHeight, 0.0f}, name, kEmoticonTime);
}

// --- Hull by hit points ---------------------------------------------------------------------------

int ZRUser::HullItem(int nHp) {
  // Upper bounds are inclusive: 200 gives item 11 and 201 gives 16. ChangeBlock reads 0 as no hull
  // to fill with.
  if (nHp <= 100) return 0;
  if (nHp <= 200) return 11;
  if (nHp <= 400) return 16;
  if (nHp <= 1000) return 74;
  if (nHp <= 2000) return 18;
  if (nHp <= 3000) return 19;
  if (nHp <= 5000) return 23;
  return 22;
}

void ZRUser::ChangeBlock() {
  if (m_kData.empty()) return;
  ZRPower* power = KPower();
  const int H = power != nullptr ? power->m_nHp : 0;
  const int hull = HullItem(H);
  // The keys are gathered first, so UpdateBlock is not called while m_kData is being walked. Cells
  // of other types are left alone.
  std::vector<int> keys;
  long long S = 0;
  for (const auto& [key, cell] : m_kData) {
    const ZRStruct::GITEMDATA record = ItemRecord(cell.nBlock);
    if (record.type != "shipblock") continue;
    keys.push_back(key);
    S += record.hp;
  }
  // The present hull blocks already reach the target, so they all become the plain item.
  if (S >= H) {
    for (int key : keys) UpdateBlock(key, kPlainHull);
  } else {
    // No cell has changed on this path, so the mesh step is skipped.
    if (hull == 0) return;
    const long long g = ItemRecord(hull).hp;
    long long T = 0;
    for (int key : keys) {
      UpdateBlock(key, hull);
      T += g;
      // For H = 1500 and an item worth 400, the fourth cell brings T to 1600 and ends the walk;
      // later cells keep their blocks and are not counted in T.
      if (T > H) break;
    }
    // Reached short only when every hull cell was filled. Each swap then adds the difference: 5
    // cells of 200 make 1000, and with a second item worth 500 two swaps give 1600, past 1500.
    if (T < H) {
      const long long h = ItemRecord(kSecondHull).hp;
      for (int key : keys) {
        UpdateBlock(key, kSecondHull);
        T += h - g;
        if (T > H) break;
      }
    }
  }
  // Called once after all the cell changes, not per cell.
  LoadMeshFunc();
}
