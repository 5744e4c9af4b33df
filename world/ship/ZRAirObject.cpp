/*
 * Derives everything a flying ship needs from its cell map m_kData: the mesh, the part objects,
 * the summed values, the bounds and the bars. LoadMeshFunc draws the cells through ConvertBlock,
 * while LoadObjectFunc makes the parts and then the values that depend on cells and bounds.
 * Attaching parts fills m_kWeapon, which the shooting methods walk later. Parts and the hit dummy
 * hang under Center, so they follow its roll and scale, whereas the bars hang under Tempdir. Cells
 * in m_kDelFile are drawn as empty but stay in the map.
 */
#include "world/ship/ZRAirObject.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "blockworld/face/ZRCircleData.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/stage/UnitHPBar.hpp"
#include "world/object/ZRPower.hpp"

using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;

// What is missing from the list is left at its default on purpose of state: the weapon list refers
// to parts of the source, and m_bHitReAction and m_bRotateflag are cleared by a timer and a tween
// that belong to the source. Copied as true, they would stay set and block every later recoil or
// roll of the copy.
ZRAirObject::ZRAirObject(const ZRAirObject& other)
    : ZRBuildObject(other),
      m_gHitDummy(other.m_gHitDummy),
      m_gStageBox(other.m_gStageBox),
      m_bDontProgresbar(other.m_bDontProgresbar),
      m_bUnit(other.m_bUnit),
      m_kDelFile(other.m_kDelFile),
      m_nNumber(other.m_nNumber),
      m_fUseEnergy(other.m_fUseEnergy),
      m_fWeaponUseEnergy(other.m_fWeaponUseEnergy),
      m_nSpeedCount(other.m_nSpeedCount),
      m_nWeaponCount(other.m_nWeaponCount),
      m_nBlockCount(other.m_nBlockCount),
      m_gTail(other.m_gTail),
      m_vStart(other.m_vStart),
      m_vEnd(other.m_vEnd),
      m_vSize(other.m_vSize),
      m_vCenter(other.m_vCenter),
      _ChangeBlock(other._ChangeBlock),
      m_gEditDir(other.m_gEditDir),
      m_vBTarget(other.m_vBTarget),
      m_kMakeUnitType(other.m_kMakeUnitType),
      DEFAULT_HY(other.DEFAULT_HY),
      DEFAULT_scale(other.DEFAULT_scale) {}

ZRStruct::GITEMDATA ZRAirObject::ItemData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

int ZRAirObject::FlipShape(int nShape) {
  // Each pair is tried both ways, so flipping twice restores the shape: 8 becomes 10 and 10
  // becomes 8, while 9 stays 9.
  static constexpr std::pair<int, int> kPairs[] = {{8, 10}, {23, 25}, {27, 29}, {31, 33}, {48, 50}};
  for (const auto& [a, b] : kPairs) {
    if (nShape == a) return b;
    if (nShape == b) return a;
  }
  return nShape;
}

// --- Cells as the mesher sees them ----------------------------------------------------------------

bool ZRAirObject::IsDelFile(int x, int y, int z) {
  // The range test comes first because a key from outside coordinates can match another cell: at
  // width 32, x = 32 in row 0 gives key 32, the same as (0, 1, 0).
  return IsInside(x, y, z) && m_kDelFile.find(GetKey(x, y, z)) != m_kDelFile.end();
}

int ZRAirObject::ConvertBlock(int x, int y, int z) {
  const int item = GetBlock(x, y, z);
  // A destroyed cell reads as empty here only. Its item remains in m_kData, so taking the key out
  // of m_kDelFile and rebuilding the mesh brings it back.
  if (item <= 0 || IsDelFile(x, y, z)) return 0;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetBlockFromItem(item) : 0;
}

int ZRAirObject::_GetShape(int x, int y, int z, int /*nBlock*/) { return GetShape(x, y, z); }

int ZRAirObject::GetBlockLocal(int x, int y, int z) const { return GetBlock(x, y, z); }

int ZRAirObject::GetItem(int nKey) const { return GetBlockData(nKey).nBlock; }

// --- Load steps -----------------------------------------------------------------------------------

std::string ZRAirObject::GetPath() { return "AirCraft/" + object().name(); }

bool ZRAirObject::LoadMeshFunc() {
  if (!RebuildMesh()) return false;
  if (auto* collider = m_gBody->getComponent<engine::physics::MeshShape>()) {
    // Emptied first, so the next assignment is a real change even if the collider already held
    // this same mesh object.
    collider->setMesh(nullptr);
    collider->setMesh(m_kMesh);
  }
  // Runs after the collider has let go of its former mesh, which can then be released with the
  // other unused assets.
  if (engine::Resources* resources = engine::Resources::current()) resources->unloadUnused();
  return true;
}

SceneObject* ZRAirObject::RemakeChild(engine::Ref<SceneObject>& kRef, const char* szName) {
  if (SceneObject* old = kRef.get()) engine::destroy(old);
  SceneObject* child = SceneObject::create(szName, &CenterObject()).get();
  // The caller's field is overwritten together with the destruction, so it does not keep pointing
  // at the old child.
  kRef = child;
  return child;
}

void ZRAirObject::RemakeParts() {
  SceneObject* item = RemakeChild(m_gItemBody, "ItemBody");
  item->setTag(object().tag());
  item->setLayer(object().layer());
  // Cell positions are corners, and this half-cell shift puts every part at the middle of its cell
  // without each part adding it.
  item->transform().setLocalPosition({0.5f, 0.5f, 0.5f});
  // The listed weapons went with the old ItemBody; the attach loop below fills the list again.
  m_kWeapon.clear();
  // The hooks may be overridden to touch the map: walk a snapshot of it.
  std::vector<std::pair<int, int>> cells;
  cells.reserve(m_kData.size());
  for (const auto& [key, cell] : m_kData) cells.emplace_back(key, cell.nBlock);
  // ChangeItem affects the part alone. The map keeps the original item, and that is what CalPower
  // adds up.
  for (const auto& [key, nItem] : cells) ItemObjectAttach(ChangeItem(nItem), key);
}

void ZRAirObject::ItemObjectAttach(int nItem, int nKey) {
  const ZRStruct::GITEMDATA record = ItemData(nItem);
  const bool bEngine = record.type == "코어엔진";
  const bool bWeapon = record.type == "weapon";
  if (!bEngine && !bWeapon && record.type != "Buster" && record.type != "Battery") return;
  SceneObject* body = m_gItemBody.get();
  ZRResourceManager* resources = ZRResourceManager::Instance();
  if (body == nullptr || resources == nullptr) return;
  // A core engine is chosen by the ship's level, every other part by its item number.
  engine::Ref<SceneObject> made = bEngine ? resources->GetCoreEngineObject(NLevel()) : resources->GetItemObject(record.nID);
  SceneObject* part = made.get();
  if (part == nullptr) return;
  part->setParent(body, false);
  const int half = SELLWIDTH / 2;
  // At width 32 the cell (20, 3, 10) gives (4, 3, -6) under ItemBody, which is (4.5, 3.5, -5.5)
  // under Center. The pose is set after parenting because it is relative to ItemBody.
  part->transform().setLocalPosition(Vec3{static_cast<float>(GetSellX(nKey) - half), static_cast<float>(GetSellY(nKey)),
                                          static_cast<float>(GetSellZ(nKey) - half)});
  part->transform().setLocalRotation(engine::Quat{});
  part->transform().setLocalScale(Vec3::one());
  ZRLib::SetSceneObjectLayer(part, object().layer());
  ZRLib::SetSceneObjectTag(part, object().tag());
  // A template may bring its own ZRItemObject, which is then filled in rather than doubled.
  ZRItemObject* cs = part->getComponent<ZRItemObject>();
  if (cs == nullptr) cs = &part->addComponent<ZRItemObject>();
  cs->m_ID = record.nID;
  cs->m_kItem = record;
  // The key ties the part to its cell, so that it can be found when that cell is removed.
  cs->m_nPosNumber = nKey;
  if (bWeapon) {
    // The hook runs before the part joins m_kWeapon, so an override sees the list without it.
    OnWeaponAttach(cs);
    m_kWeapon.emplace_back(cs);
  }
}

// The order matters. WeaponSetting expects the weapon list that RemakeParts fills, and
// MakeProgressBar and OnLoadEnd place the bar, the sphere and the hit dummy from the bounds that
// CallSize computes. The mesh is not rebuilt here.
bool ZRAirObject::LoadObjectFunc() {
  RemakeParts();
  CalPower();
  CallSize();
  MakeProgressBar();
  WeaponSetting();
  OnLoadEnd();
  return true;
}

void ZRAirObject::UpdateObject() {
  RemakeParts();
  // The result is ignored: the parts are remade and WeaponSetting runs even when there is no body
  // to carry a mesh.
  LoadMeshFunc();
  WeaponSetting();
}

void ZRAirObject::OnLoadEnd() {
  auto* sphere = object().getComponent<engine::physics::SphereShape>();
  // Added only once; later loads resize the same sphere instead of stacking colliders.
  if (sphere == nullptr) sphere = &object().addComponent<engine::physics::SphereShape>();
  sphere->setRadius(m_vSize.x);
  sphere->setCenter(m_vCenter);
  SetHitDummy();
  ZRBuildObject::OnLoadEnd();
}

// --- Values and bounds ----------------------------------------------------------------------------

void ZRAirObject::CalPower() {
  m_nPrice = 0;
  m_nSpeedCount = 0;
  m_nWeaponCount = 0;
  m_nBlockCount = 0;
  int price = 0;
  int hp = 0;
  // Destroyed cells are included, since m_kDelFile is not consulted, so the maximum HP do not
  // shrink with damage. Items of a type not named below add to price and HP but to no count.
  for (const auto& [key, cell] : m_kData) {
    const ZRStruct::GITEMDATA record = ItemData(cell.nBlock);
    price += record.price;
    hp += record.hp;
    if (record.type == "Buster") {
      ++m_nSpeedCount;
    } else if (record.type == "weapon") {
      ++m_nWeaponCount;
    } else if (record.type == "shipblock") {
      ++m_nBlockCount;
    }
  }
  m_nPrice = price;
  if (ZRPower* power = KPower()) power->m_nHp = hp;
  m_fUseEnergy = 0.0f;
  m_fWeaponUseEnergy = 0.0f;
}

void ZRAirObject::CallSize() {
  if (m_kData.empty()) {
    m_vCenter = Vec3::zero();
    m_vSize = Vec3::zero();
    return;
  }
  const int half = SELLWIDTH / 2;
  Vec3 lo{100000.0f, 100000.0f, 100000.0f};
  Vec3 hi{0.0f, 0.0f, 0.0f};
  for (const auto& [key, cell] : m_kData) {
    const Vec3 p{static_cast<float>(GetSellX(key) - half), static_cast<float>(GetSellY(key)),
                 static_cast<float>(GetSellZ(key) - half)};
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  m_vStart = lo;
  m_vEnd = hi;
  // The size is the distance between the outermost cells, one less than their number. Cells at x =
  // 12 to 19 of a 32-wide ship give lo -4, hi 3 and size 7.
  m_vSize = {std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y), std::fabs(hi.z - lo.z)};
  // The half cell in x and z moves from cell corners to cell middles: with lo -4 and size 7 the
  // centre is -4 + 3.5 + 0.5 = 0. The height gets no such shift.
  m_vCenter = {lo.x + m_vSize.x / 2.0f + 0.5f, lo.y + (hi.y - lo.y) / 2.0f, lo.z + m_vSize.z / 2.0f + 0.5f};
  // Empty in this class, but virtual; it comes last so that an override finds the new bounds.
  FixCenter();
}

Vec3 ZRAirObject::GetHitPos() {
  if (const SceneObject* dummy = m_gHitDummy.get()) return dummy->transform().position();
  return GetPosition();
}

void ZRAirObject::SetHitDummy() {
  // As a child of Center the dummy moves with its roll and scale, and so does the point that
  // GetHitPos reports.
  SceneObject* dummy = RemakeChild(m_gHitDummy, "HitDummy");
  dummy->transform().setLocalPosition(m_vCenter);
}

void ZRAirObject::FixPos() {
  SceneObject* center = m_gCenterObject.get();
  if (center == nullptr) return;
  const float extent = m_vSize.x + m_vSize.z;
  // An empty or one-column ship has no extent to fit.
  const float s = extent > 0.0f ? std::min(DEFAULT_scale / extent, 1.0f) : 1.0f;
  center->transform().setLocalScale({s, s, s});
  // The offset is scaled too, because the cells shrink towards Center's origin. With the lowest
  // cell at 3, a height of 1 and scale 0.5, Center moves to -1 and that cell ends at 3 x 0.5 - 1 =
  // 0.5.
  center->transform().setLocalPosition({0.0f, -(m_vStart.y - DEFAULT_HY) * s, 0.0f});
  SetHitDummy();
}

// --- Bars -----------------------------------------------------------------------------------------

void ZRAirObject::PlaceBar(SceneObject& bar) {
  bar.setParent(m_gTempdir.get(), false);
  bar.transform().setLocalPosition({m_vCenter.x, m_vCenter.y + m_vSize.y + 10.0f, m_vCenter.z});
  bar.transform().setLocalScale({0.08f, 0.08f, 0.08f});
  ZRLib::SetSceneObjectTag(&bar, object().tag());
}

void ZRAirObject::MakeProgressBar() {
  SceneObject* temp = m_gTempdir.get();
  if (m_bDontProgresbar || temp == nullptr) return;
  // Repeated loads come through here: the bar is put above the new bounds, and its scale and tag
  // stay as they were.
  if (SceneObject* info = m_gInfoView.get()) {
    info->setParent(temp, false);
    info->transform().setLocalPosition({m_vCenter.x, m_vCenter.y + m_vSize.y + 10.0f, m_vCenter.z});
    return;
  }
  ZRResourceManager* resources = ZRResourceManager::Instance();
  engine::Ref<SceneObject> bar = resources != nullptr ? resources->GetPrefab(GetUI()) : engine::Ref<SceneObject>{};
  if (SceneObject* b = bar.get()) {
    PlaceBar(*b);
    // Stored only on success, so a template that could not be had is tried again at the next load.
    m_gInfoView = b;
  }
}

void ZRAirObject::BeginHPBar() {
  SceneObject* temp = m_gTempdir.get();
  if (temp == nullptr) return;
  // A bar that is already up stays, and its 30 seconds start over.
  if (UnitHPBar* up = object().getComponentInChildren<UnitHPBar>(true)) {
    up->SetUpdate();
    return;
  }
  // Catches a bar that the component search above did not return. A child already marked destroyed
  // does not count, so it cannot hold back its replacement.
  for (int i = 0; i < temp->childCount(); ++i) {
    const SceneObject* c = temp->child(i);
    if (c != nullptr && !c->isDestroyed() && c->name() == "HPbar") return;
  }
  ZRResourceManager* resources = ZRResourceManager::Instance();
  engine::Ref<SceneObject> bar = resources != nullptr ? resources->GetPrefab("HPbar") : engine::Ref<SceneObject>{};
  if (SceneObject* b = bar.get()) {
    // The search by name above relies on this, whatever name the template brings.
    b->setName("HPbar");
    PlaceBar(*b);
  }
}

// --- Shooting -------------------------------------------------------------------------------------

void ZRAirObject::Shoot(bool bDeteted, const Vec3& vTarget, SceneObject* gTarget) {
  if (ZRGlobal::g_GameStop || ZRGlobal::g_bStopAIAttack) return;
  // A shot may end parts (and this object): fire from a snapshot, skipping parts that are gone.
  const std::vector<engine::Ref<ZRItemObject>> weapons = m_kWeapon;
  for (const engine::Ref<ZRItemObject>& w : weapons) {
    ZRItemObject* part = w.get();
    if (part != nullptr && part->m_nWeaponType == m_nSelectWeaponType) part->Shoot(this, bDeteted, vTarget, gTarget);
  }
}

void ZRAirObject::AIShoot(bool bDetected, ZRObject* kTarget) {
  if (kTarget == nullptr) return;
  // The hit position is read once, at the moment of firing. With a null gTarget the shot gets no
  // object to home in on.
  Shoot(bDetected, kTarget->GetHitPos(), nullptr);
}

void ZRAirObject::AIShootPos(bool bDetected, const Vec3& vPos) { Shoot(bDetected, vPos, nullptr); }

void ZRAirObject::ShootPos(bool bDetected, const Vec3& vTarget) { Shoot(bDetected, vTarget, nullptr); }

void ZRAirObject::ShootUserBuild(const Vec3& vPos, ZREnum::UNITTYPE kType) {
  // Target and kind are kept in fields because the shot falls after the turn. The callback reads
  // the target when the turn ends, so a newer call replaces it.
  m_vBTarget = vPos;
  m_kMakeUnitType = kType;
  engine::Ref<ZRAirObject> self(this);
  ZRLib::TurntoEnmey(&object(), vPos, [self] {
    ZRAirObject* o = self.get();
    if (o == nullptr) return;
    // Parts that are gone are skipped and the first live one fires. The selected weapon type plays
    // no role here.
    for (const engine::Ref<ZRItemObject>& w : o->m_kWeapon) {
      if (ZRItemObject* part = w.get()) {
        part->BuildShoot(o->m_vBTarget);
        return;
      }
    }
  });
}

// --- Death ----------------------------------------------------------------------------------------

void ZRAirObject::DieClose() { ZRObject::SetDie(); }

void ZRAirObject::CheckDie() {
  if (GetHP() <= 0.0f) SetDie();
}

// --- Reactions ------------------------------------------------------------------------------------

void ZRAirObject::HitReAction() {
  if (m_bHitReAction) return;
  m_bHitReAction = true;
  if (const ZRObject* killer = m_gKiller.get()) {
    const Vec3 own = GetPosition();
    // Points from the killer to this object. With the killer at (10, 5, 0) and the object at (10,
    // 5, 10) the push goes to z = 10.02.
    const Vec3 d = (own - killer->GetPosition()).normalized();
    const Vec3 p = own + d * 0.02f;
    // The own height is kept, so the recoil stays level even when the killer is above or below. An
    // even number of Yoyo loops ends where it began, so repeated hits do not shift the object.
    engine::tween::move(transform(), {p.x, own.y, p.z}, 0.1f)->loops(2, engine::tween::LoopKind::Yoyo);
  }
  // Cleared even when no killer is known, so later hits react again.
  callLater([this] { CloseReAction(); }, 2.0f, "CloseReAction");
}

void ZRAirObject::RollRoate(float fDirection) {
  // Unlike the recoil, which is released by a timer, a roll holds this flag until its tween
  // completes or RollRoateStop clears it.
  if (m_bRotateflag) return;
  m_bRotateflag = true;
  SceneObject* center = m_gCenterObject.get();
  engine::Transform& rolled = center != nullptr ? center->transform() : transform();
  const float z = fDirection > 0.0f ? 35.0f : (fDirection < 0.0f ? -35.0f : 0.0f);
  engine::Ref<ZRAirObject> self(this);
  engine::tween::rotateLocal(rolled, {0.0f, 0.0f, z}, 0.9f)->onComplete([self] {
    if (ZRAirObject* o = self.get()) o->m_bRotateflag = false;
  });
}

void ZRAirObject::RollRoateStop() {
  m_bRotateflag = false;
  SceneObject* center = m_gCenterObject.get();
  engine::Transform& rolled = center != nullptr ? center->transform() : transform();
  // The roll has to be ended first, or it would keep turning the same transform against the way
  // back.
  engine::tween::killTweensOf(rolled);
  engine::tween::rotateLocal(rolled, Vec3::zero(), 0.3f);
}

// --- Searches -------------------------------------------------------------------------------------

engine::Vec3Int ZRAirObject::FindCenterBlock(const std::string& szType) const {
  const int half = SELLWIDTH / 2;
  for (int n = 0; n < 100; ++n) {
    int dx = 0;
    int dz = 0;
    // The circle table gives the columns in search order, and the search also ends when it runs
    // out before 100 entries.
    if (!ZRCircleData::GetData(n, dx, dz)) break;
    // Offsets are doubled, so at width 32 the offset (1, 0) looks at column (18, 16) and odd
    // columns are passed over.
    const int x = half + 2 * dx;
    const int z = half + 2 * dz;
    // Starts one above the top layer, where GetBlock gives 0, so that first turn does nothing.
    for (int y = SELLWIDTH; y >= 0; --y) {
      const int item = GetBlock(x, y, z);  // 0 outside the map
      if (item != 0 && ItemData(item).type == szType) return {x, y, z};
    }
  }
  return {0, 0, 0};
}
