// ZRHero: identity, weapons, auto-farming, views, ship content and the two routines. Hull,
// damage and death are in ZRHeroDamage.cpp.

#include "world/ship/ZRHero.hpp"

#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAction.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr int kLayerHero = static_cast<int>(ZREnum::GameLayer::Hero);
constexpr int kLayerEdit = static_cast<int>(ZREnum::GameLayer::Edit);

// An empty reference is skipped, so optional children need no check at the call.
void SetShown(const engine::Ref<SceneObject>& ref, bool bShow) {
  if (SceneObject* o = ref.get()) o->setActive(bShow);
}

}  // namespace

// The hero is held by the profile manager, not by a static of its own. Null when there is no
// profile, no hero, or the object there is not a ZRHero, so callers have to check.
ZRHero* ZRHero::Instance() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? dynamic_cast<ZRHero*>(profile->m_gHero.get()) : nullptr;
}

// --- Engine steps ---------------------------------------------------------------------------------

void ZRHero::onWake() {
  ZRAirObject::onWake();
  object().setLayer(kLayerHero);
  SetShown(m_gWarp, false);
  SetShown(m_kSmokeEffect, false);
}

// The two routines loop forever and are started under a name; onDisable stops them by the same
// names, so a renamed one must change in both places.
void ZRHero::onEnable() {
  ZRAirObject::onEnable();
  startRoutine(FollowRun(), "FollowRun");
  startRoutine(RunFunction(), "RunFunction");
}

void ZRHero::onDisable() {
  // Stopped before the base class shuts down, in the reverse order of onEnable.
  stopRoutine("FollowRun");
  stopRoutine("RunFunction");
  ZRAirObject::onDisable();
}

// --- Identity and loading ---------------------------------------------------------------------------

int ZRHero::GetGrade() {
  // The profile's grade wins; the object's own m_nGrade counts only without a profile.
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->m_nGrade : m_nGrade;
}

// The two rates go back to 1 and the user type is set before the base class creates the ship.
void ZRHero::Create(int nID) {
  if (ZRPower* power = KPower()) {
    power->FhpRate(1.0f);
    power->FEnRate(1.0f);
  }
  _UserType = ZREnum::USERTYPE::USER;
  ZRAirObject::Create(nID);
}

void ZRHero::Load(const std::string& szName) {
  // The name is copied before the load and put back after it, so the object keeps its name
  // whichever ship it loads.
  const std::string own = object().name();
  ZRAirObject::Load(szName);
  object().setName(own);
}

// The layer call comes before SetTag, because SetTag puts the edit folder on the Edit layer; the
// other way round, the layer call could take it off again.
void ZRHero::OnLoadEnd() {
  ZRVexalLib::ZRLib::SetSceneObjectLayer(&object(), kLayerHero);
  FixPos();
  HpEvent();
  m_bLoadEnd = true;
  SetTag("Hero");
}

void ZRHero::SetTag(const std::string& szTag) {
  ZRAirObject::SetTag(szTag);
  if (SceneObject* edit = m_gEditDir.get()) edit->setLayer(kLayerEdit);
}

void ZRHero::SetPos(const Vec3& vPos) {
  // With a ZRAction present, the move goes through it alone and the base class is not called.
  if (ZRAction* mover = object().getComponent<ZRAction>()) {
    mover->SetPos(vPos);
    return;
  }
  ZRAirObject::SetPos(vPos);
}

// The profile's speed is written after the base calculation, so that it replaces whatever speed
// came out of the parts.
void ZRHero::CalPower() {
  ZRAirObject::CalPower();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRPower* power = KPower();
  if (profile != nullptr && power != nullptr) power->FSpeed(profile->GetSpeed());
}

// --- Weapons ----------------------------------------------------------------------------------------

void ZRHero::WeaponSetting() {
  // Gives each weapon its slot and takes its values from the profile's levels for that slot. The
  // total damage starts at 0, so a repeated call does not add up.
  ZRPower* power = KPower();
  if (power != nullptr) power->m_nDamage = 0;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  int slot = 0;
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    // Slots start at 1 and follow the list, and an empty entry uses up a number: with the second
    // of three entries empty, the others get 1 and 3.
    ++slot;
    ZRItemObject* part = w.get();
    if (part == nullptr) continue;
    part->m_nSlot = slot;
    // Without a profile the slots are still numbered, but the weapons keep their values and the
    // total stays 0.
    if (profile == nullptr) continue;
    // The damage level also chooses the missile, so it is kept for both lookups.
    const int damageLv = profile->GetWeaponDamageLevel(slot);
    part->m_nDamage = profile->GetWeaponDamage(damageLv);
    part->m_fSpeed = profile->GetWeaponSpeed(profile->GetWeaponSpeedLevel(slot));
    part->m_szMissile = profile->GetWeaponmissile(damageLv);
    part->m_nBlockCount = profile->GetWeaponRange(profile->GetWeaponRangeLevel(slot));
    if (power != nullptr) power->m_nDamage += part->m_nDamage;
  }
  if (profile != nullptr && power != nullptr) {
    power->FSpeed(profile->GetSpeed());
    power->FSpeedR(profile->GetSpeedR());
    power->FSpeedL(profile->GetSpeedL());
  }
}

void ZRHero::TutoWeaponSetting() {
  ZRPower* power = KPower();
  if (power != nullptr) power->m_nDamage = 0;
  if (ZRHeroManager* profile = ZRHeroManager::Instance()) {
    // Overwrites the slots in the profile itself, not in a copy, so the new levels stay after the
    // call.
    profile->m_kWeaponSlot.assign(10, ZRStruct::WEAPONSLOT{100, 100, 100});
  }
  if (power != nullptr) {
    power->FSpeed(20.0f);
    power->FSpeedR(20.0f);
    power->FSpeedL(20.0f);
  }
  // Must run after the slots are filled, since it reads the levels from them.
  WeaponSetting();
}

// The player's own shot: a dead hero does not fire, and each shot is counted and reported before
// it is fired. The first argument is ignored; the base class is given true.
void ZRHero::Shoot(bool /*bDeteted*/, const Vec3& vTarget, SceneObject* gTarget) {
  if (m_bDieFlag) return;
  ++m_nShootCount;
  if (g_kServices.SendShootPOS) g_kServices.SendShootPOS(m_nID, vTarget, m_nSelectWeaponType);
  ZRAirObject::Shoot(true, vTarget, gTarget);
}

void ZRHero::AIShoot(bool /*bDetected*/, ZRObject* kTarget) {
  // Goes straight to the base class, so these shots are neither counted nor reported, and
  // m_bDieFlag is not checked here.
  if (kTarget == nullptr) return;
  ZRAirObject::Shoot(true, kTarget->GetHitPos(), nullptr);
}

void ZRHero::AIShootPos(bool /*bDetected*/, const Vec3& vPos) { ZRAirObject::Shoot(true, vPos, nullptr); }

void ZRHero::AutoShoot(const Vec3& vTarget) { ZRAirObject::Shoot(true, vTarget, nullptr); }

void ZRHero::BombShoot(const Vec3& vTarget, int nBlockCount, const std::string& szBomb) {
  FireBomb(vTarget, nBlockCount, szBomb);
}

// Only the first live weapon drops the bomb. False means there was none; BombShoot ignores that
// answer, so a caller who needs it has to use this method.
bool ZRHero::FireBomb(const Vec3& vTarget, int nBlockCount, const std::string& szBomb) {
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    if (ZRItemObject* part = w.get()) {
      part->BombShoot(object().tag(), vTarget, nBlockCount, szBomb);
      return true;
    }
  }
  return false;
}

bool ZRHero::IsWeaponType(int nType) const {
  for (const engine::Ref<ZRItemObject>& w : m_kWeapon) {
    if (const ZRItemObject* part = w.get(); part != nullptr && part->m_nWeaponType == nType) return true;
  }
  return false;
}

bool ZRHero::ChangeNextWeapon() {
  // Tries the four types 0 to 3 in a circle: from 2 it looks at 3, 0, 1 and then 2 again. The last
  // step is the current type, so a hero with only that one gets true and no change. With no match
  // the selection stays as it was.
  for (int k = 1; k <= 4; ++k) {
    // The remainder of a negative number is negative in C++; adding 4 and taking it again keeps
    // the type in 0 to 3. A selection of -3 with k = 1 gives -2, then 2.
    const int nType = ((m_nSelectWeaponType + k) % 4 + 4) % 4;
    if (IsWeaponType(nType)) {
      m_nSelectWeaponType = nType;
      return true;
    }
  }
  return false;
}

Vec3 ZRHero::GetDetectPos() const {
  const SceneObject* body = m_gItemBody.get();
  // Zero stands for "no part" and cannot be told from a part that sits at the origin.
  if (body == nullptr || body->transform().childCount() == 0) return Vec3::zero();
  return body->transform().child(0)->position();
}

void ZRHero::SetBlockDeteting(bool flag) {
  ZRDetect* probe = object().getComponentInChildren<ZRDetect>(true);
  if (probe == nullptr) return;
  if (flag) {
    probe->Begin();
  } else {
    probe->Close();
  }
}

// --- Auto-farming -----------------------------------------------------------------------------------

void ZRHero::BeginAIParming() {
  // The normal mover is switched off so that it does not steer against the farming.
  if (ZRAction* mover = object().getComponent<ZRAction>()) mover->setEnabled(false);
  // Any earlier registration is removed first, so starting twice does not leave two.
  if (g_kServices.RemoveParming) g_kServices.RemoveParming(*this);
  if (g_kServices.BeginParming) g_kServices.BeginParming(*this, 1.0f, GetSpeed());
  m_bAutoFlag = true;
}

void ZRHero::StopAIParming() {
  // Undoes BeginAIParming and may be called when no farming runs, as Show does; it then still
  // switches the mover on.
  m_bAutoFlag = false;
  AIDelete();
  if (ZRAction* mover = object().getComponent<ZRAction>()) mover->setEnabled(true);
}

void ZRHero::AIDelete() {
  if (g_kServices.RemoveParming) g_kServices.RemoveParming(*this);
}

// Only 2 to 7 have entries; any other number, 1 included, gives 0 here and 280 in GetAutoSpeed.
// The two tables belong together: AutoParmingSpeed(4) sends 0.3 and 100.
float ZRHero::GetAutoCooltime(int n) {
  switch (n) {
    case 2: return 0.6f;
    case 3: return 0.4f;
    case 4: return 0.3f;
    case 5: return 0.2f;
    case 6: return 0.1f;
    case 7: return 0.05f;
    default: return 0.0f;
  }
}

float ZRHero::GetAutoSpeed(int n) {
  switch (n) {
    case 2: return 40.0f;
    case 3: return 80.0f;
    case 4: return 100.0f;
    case 5: return 140.0f;
    case 6: return 160.0f;
    case 7: return 200.0f;
    default: return 280.0f;
  }
}

void ZRHero::AutoParmingSpeed(int n) {
  if (g_kServices.SetParmingSpeed) g_kServices.SetParmingSpeed(*this, GetAutoCooltime(n), GetAutoSpeed(n));
}

Vec3 ZRHero::GetParmingCheck() const {
  const SceneObject* probe = m_gParming.get();
  return probe != nullptr ? probe->transform().position() : Vec3::zero();
}

// --- View modes -------------------------------------------------------------------------------------

void ZRHero::Show(bool flag) {
  // Switches between play (true) and a turning display at the origin (false). The death screen is
  // hidden in both cases.
  SetShown(m_gDieScreen, false);
  engine::render::Camera* capture = m_gCaptureCamera.get();
  if (flag) {
    if (capture != nullptr) capture->setEnabled(false);
    ZRVexalLib::ZRLib::SetSceneObjectLayer(&object(), kLayerHero);
    // The display rotation repeats without end, so it has to be killed or the hero would go on
    // turning in play.
    engine::tween::killTweensOf(transform());
  } else {
    if (capture != nullptr) capture->setEnabled(true);
    transform().setPosition(Vec3::zero());
    // A loop count of -1 never finishes; Show(true) is what ends it.
    engine::tween::rotate(transform(), Vec3{0.0f, 90.0f, 0.0f}, 5.0f)
        ->loops(-1, engine::tween::LoopKind::Yoyo)
        ->target(object());
    ZRVexalLib::ZRLib::SetSceneObjectLayer(&object(), kLayerEdit);
    ZRGlobal::g_bStopHeroCamera = true;
  }
  RefreshHPView();
  // Farming stops in both modes, and before the mover's Stop, because StopAIParming switches the
  // mover on again.
  StopAIParming();
  if (ZRAction* mover = object().getComponent<ZRAction>()) mover->Stop();
}

bool ZRHero::IsShow() const {
  // Asks the centre object whether it is active, parents included, and does not remember the last
  // call to Show.
  const SceneObject* center = m_gCenterObject.get();
  return center != nullptr && center->activeInHierarchy();
}

void ZRHero::BeginCapture() {
  // Moves the body and the parts to the Edit layer and to full scale for the capture camera.
  // EndCapture has to follow, or the hero stays at this scale and on this layer.
  if (engine::render::Camera* capture = m_gCaptureCamera.get()) capture->setEnabled(true);
  ZRVexalLib::ZRLib::SetSceneObjectLayer(m_gBody.get(), kLayerEdit);
  ZRVexalLib::ZRLib::SetSceneObjectLayer(m_gItemBody.get(), kLayerEdit);
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void ZRHero::EndCapture() {
  if (engine::render::Camera* capture = m_gCaptureCamera.get()) capture->setEnabled(false);
  ZRVexalLib::ZRLib::SetSceneObjectLayer(m_gBody.get(), kLayerHero);
  ZRVexalLib::ZRLib::SetSceneObjectLayer(m_gItemBody.get(), kLayerHero);
  // Writes a fixed 0.5 and does not bring back the scale from before BeginCapture.
  transform().setLocalScale({0.5f, 0.5f, 0.5f});
}

void ZRHero::ZoomCameara(float ff) {
  // Maps 0 to 1 onto a field of view of 10 to 110 degrees, so 0.5 gives 60. The value is not
  // clamped here.
  if (engine::render::Camera* capture = m_gCaptureCamera.get()) capture->fieldOfView = ff * 100.0f + 10.0f;
}

void ZRHero::CameraAround() {
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) resources->RunProduction("HeroRound");
}

void ZRHero::SetWarp(bool flag) { SetShown(m_gWarp, flag); }

// --- Ship content -----------------------------------------------------------------------------------

void ZRHero::CopyUserAir(ZRAirObject& kObject) {
  // Replaces this ship's cells with those of another. The old blocks go to the inventory first,
  // while the cells still exist. kObject has to be a different ship, since the clear below would
  // empty it before it is read.
  for (const auto& [key, cell] : m_kData) {
    if (ZRObject::g_kServices.AddInvenItem) ZRObject::g_kServices.AddInvenItem(cell.nBlock, 1, 0);
  }
  m_kData.clear();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Cells are copied by position, so ships of other widths keep their layout.
  for (const auto& [key, cell] : kObject.GetData()) {
    int nItem = cell.nBlock;
    // Every hull block of the source becomes item 1, while its shape and colour are kept; other
    // items are copied as they are.
    if (data != nullptr && data->GetItemData(nItem).type == "shipblock") nItem = 1;
    SetBlock(kObject.GetSellX(key), kObject.GetSellY(key), kObject.GetSellZ(key), nItem, cell.nShape, cell.nColor);
  }
  // Power and size depend on the cells, so they are worked out after the last one is set.
  CalPower();
  CallSize();
  _bUpdated = true;
}

void ZRHero::CheckEquip() {
  // Keeps the highest number of weapons and busters ever fitted. With 3 on record, a ship with 5
  // raises it to 5 and reports it; a ship with 2 changes nothing.
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  int weapons = 0;
  int busters = 0;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  for (const auto& [key, cell] : m_kData) {
    // Without the item table both counts stay 0, and neither record is raised.
    if (data == nullptr) break;
    const std::string type = data->GetItemData(cell.nBlock).type;
    if (type == "weapon") ++weapons;
    if (type == "Buster") ++busters;
  }
  auto& update = ZRGlobal::g_kServices.UpdateUser;
  if (weapons > profile->m_nWeaponCount) {
    profile->m_nWeaponCount = weapons;
    if (update) update("WeaponCount", std::to_string(weapons));
  }
  if (busters > profile->m_nBusterCount) {
    profile->m_nBusterCount = busters;
    if (update) update("BusterCount", std::to_string(busters));
  }
}

void ZRHero::ChangeSlot(int nSlot, int nItem) {
  // A negative key is turned away before its coordinates are used; a key beyond the grid fails
  // IsInside.
  if (nSlot < 0 || !IsInside(GetSellX(nSlot), GetSellY(nSlot), GetSellZ(nSlot))) return;
  // The new item starts with shape 0 and colour 0, whatever the cell had before.
  SetBlock(GetSellX(nSlot), GetSellY(nSlot), GetSellZ(nSlot), nItem, 0, 0);
  _bUpdated = true;
}

int ZRHero::FindUpInven(int nItem) const {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr || !g_kServices.GetInvenItems) return 0;
  // Returns the first held item of the same type with a strictly higher price, not the best one:
  // for a price of 100 and held prices 90, 150, 300 it is the 150 one. 0 means none was found.
  const ZRStruct::GITEMDATA given = data->GetItemData(nItem);
  for (const int nHeld : g_kServices.GetInvenItems()) {
    // 0 is also the answer for "nothing found", so such an entry cannot be a result.
    if (nHeld == 0) continue;
    const ZRStruct::GITEMDATA held = data->GetItemData(nHeld);
    if (held.type == given.type && held.price > given.price) return nHeld;
  }
  return 0;
}

void ZRHero::DelInven(int nItem) {
  if (g_kServices.DelInvenItem) g_kServices.DelInvenItem(nItem, 1);
}

void ZRHero::TakeMapBlock(int x, int y, int z) {
  ZRFaceMap* face = ZRMapManager::SelectMap();
  if (face == nullptr) return;
  // The block has to be read before UpdateBlock writes 0 over it, or the check would see an empty
  // cell.
  ZRGlobal::CheckBlock(face->GetBlock(x, y, z));
  face->UpdateBlock(x, y, z, 0, true);
  face->AddDelData(x, y, z);
}

void ZRHero::TakeHiddenBlock() {
  // The planet's hidden item; the marker shows the reward whatever it is.
  if (const ZRArrayManager* data = ZRArrayManager::Instance()) {
    const ZRHeroManager* profile = ZRHeroManager::Instance();
    (void)data->GetRes3Block(profile != nullptr ? profile->m_nPlanetID() : 0);
  }
  SceneObject* icon = m_gHidenItem.get();
  // Without the marker there is nothing to animate.
  if (icon == nullptr) return;
  engine::Ref<SceneObject> text = m_gTextInfo;
  const float fMove = m_fMoveValue;
  auto seq = engine::tween::sequence();
  seq->append(engine::tween::scale(icon->transform(), 2.0f, 0.6f));
  seq->append(engine::tween::scale(icon->transform(), 1.0f, 0.2f));
  // The text is optional. It slides out to fMove, drifts one unit further over three seconds while
  // it can be read, and returns to 0.
  if (SceneObject* t = text.get()) {
    seq->join(engine::tween::moveLocalX(t->transform(), fMove, 0.4f));
    seq->append(engine::tween::moveLocalX(t->transform(), fMove + 1.0f, 3.0f));
    seq->append(engine::tween::moveLocalX(t->transform(), 0.0f, 0.2f));
  }
  seq->target(*icon);
}

// --- Other queries ----------------------------------------------------------------------------------

bool ZRHero::IsFarDist(const Vec3& vPos) {
  // False also covers the cases with nothing to measure: a single game, no profile, or no hero.
  if (ZRGlobal::g_bSingleGame) return false;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRObject* hero = profile != nullptr ? profile->m_gHero.get() : nullptr;
  if (hero == nullptr) return false;
  // Measured from the profile's hero, not from this object.
  const Vec3 d = hero->GetPosition() - vPos;
  // Compares squares to save the root: 16384 is 128 squared. Height is left out. An offset of 100
  // and 80 gives 16400 and is far; 100 and 79 gives 16241 and is not.
  return d.x * d.x + d.z * d.z > 16384.0f;
}

bool ZRHero::IsRun() const {
  const ZRAction* mover = object().getComponent<ZRAction>();
  return mover != nullptr && mover->IsRun();
}

// --- Routines ---------------------------------------------------------------------------------------

void ZRHero::FollowStep() {
  const ZRObject* target = m_gFollowObject.get();
  if (target == nullptr) return;
  const Vec3 vTarget = target->GetPosition();
  // Turns before the distance is looked at, so the hero keeps facing a target that is already
  // close.
  SetDirection(vTarget);
  ZRAction* mover = object().getComponent<ZRAction>();
  if (mover == nullptr) return;
  const Vec3 d = vTarget - GetPosition();
  // Beyond 8 units the hero moves and otherwise it stops, which keeps it from running into the
  // target. The distance includes height, and it is never zero where the direction is normalized.
  if (d.magnitude() > 8.0f) {
    mover->DirectionMove(d.normalized());
  } else {
    mover->Stop();
  }
}

engine::Routine ZRHero::FollowRun() {
  // Steps about five times a second and has no end of its own; onDisable stops it. With no target
  // a step does nothing, so the routine can run all the time.
  while (true) {
    FollowStep();
    co_await engine::seconds(0.2f);
  }
}

engine::Routine ZRHero::RunFunction() {
  // Calls Run about ten times a second, apart from FollowRun, so following and running keep their
  // own pace.
  while (true) {
    Run();
    co_await engine::seconds(0.1f);
  }
}
