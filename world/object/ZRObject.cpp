/*
 * Carries what world objects share: child hierarchy, position and turning, stat queries and
 * loading. Create sets the id, links the stats component and starts Loadfuc, which spreads the
 * file, mesh and object steps over several frames; Load runs the same steps within one call. HP
 * and energy live in ZRPower, reached through KPower, and an HP change there comes back through
 * hpEvent to HpEvent. Slots of g_kServices are tested before each call, so an object also works
 * without those services.
 */
#include "world/object/ZRObject.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "world/effects/ZREffectManager.hpp"

using engine::SceneObject;
using engine::Vec3;
using ZRVexalLib::ZRLib;
using ZRVexalLib::ZRMath;

namespace {

// The direct child of parent with that name; null when none.
SceneObject* DirectChild(SceneObject& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    SceneObject* c = parent.child(i);
    if (c != nullptr && c->name() == name) return c;
  }
  return nullptr;
}

}  // namespace

// Fields left out here start from their header defaults, so the copy has no killer, start position
// or remembered pose. A new field that copies must carry over has to be added by hand.
ZRObject::ZRObject(const ZRObject& other) : ZRVexalLib::ZRBehaviour(other) {
  // Member-wise copy of the values; the copy gets its own empty document and finds its own
  // stats component. The child references are registered fields, remapped by the copy.
  m_ObjectType = other.m_ObjectType;
  SELLWIDTH = other.SELLWIDTH;
  m_gCenterObject = other.m_gCenterObject;
  m_gBody = other.m_gBody;
  m_gItemBody = other.m_gItemBody;
  m_gMeshDir = other.m_gMeshDir;
  m_gTempdir = other.m_gTempdir;
  m_nSelectWeaponType = other.m_nSelectWeaponType;
  m_nLayer = other.m_nLayer;
  m_AIType = other.m_AIType;
  m_szFace = other.m_szFace;
  m_nGrade = other.m_nGrade;
  m_nPrice = other.m_nPrice;
  m_gInfoView = other.m_gInfoView;
  m_bLoad = false;
  m_bDieFlag = false;
  _UserType = other._UserType;
  _nLevel = other._nLevel;
  m_nRankPoint = other.m_nRankPoint;
  m_nID = other.m_nID;
  m_nRest = other.m_nRest;
  NTeam = other.NTeam;
  nTeam = other.nTeam;
}

// Runs from the engine's destroy step, not a destructor, so the virtual call still reaches a
// derived class's DeleteFile.
void ZRObject::onDestroy() { DeleteFile(); }

// --- Child hierarchy ------------------------------------------------------------------------------

SceneObject& ZRObject::CenterObject() {
  SceneObject* center = m_gCenterObject.get();
  if (center == nullptr) center = DirectChild(object(), "Center");
  // A new child starts at the identity pose.
  if (center == nullptr) center = SceneObject::create("Center", &object()).get();
  m_gCenterObject = center;
  return *center;
}

void ZRObject::BodyCreate() {
  SceneObject& self = object();
  SceneObject* center = &CenterObject();

  SceneObject* body = m_gBody.get();
  if (body == nullptr) body = DirectChild(*center, "Body");
  if (body == nullptr) body = SceneObject::create("Body", center).get();
  m_gBody = body;
  if (body->getComponent<engine::render::MeshHolder>() == nullptr) body->addComponent<engine::render::MeshHolder>();
  auto* drawer = body->getComponent<engine::render::MeshDrawer>();
  if (drawer == nullptr) drawer = &body->addComponent<engine::render::MeshDrawer>();
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) {
    if (auto material = resources->GetMaterial("Airterrain")) drawer->setSharedMaterial(std::move(material));
  }
  body->setTag(self.tag());
  body->setLayer(self.layer());
  // Integer division: width 32 gives 16 and puts Body at (-16, 0, -16), and width 33 gives 16 as
  // well. SELLWIDTH must hold its final value before this runs.
  const float half = static_cast<float>(SELLWIDTH / 2);
  body->transform().setLocalPosition({-half, 0.0f, -half});
  body->transform().setLocalRotation(engine::Quat{});
  body->transform().setLocalScale(Vec3::one());

  // The other three are made anew, so nothing mounted by an earlier load stays.
  if (SceneObject* old = m_gItemBody.get()) engine::destroy(old);
  // The replaced child goes at the end of the frame, so two children of this name can exist until
  // then; the kept Ref, not a name search, tells them apart.
  SceneObject* item = SceneObject::create("ItemBody", center).get();
  item->setTag(self.tag());
  item->setLayer(self.layer());
  item->transform().setLocalPosition({0.5f, 0.5f, 0.5f});
  m_gItemBody = item;

  if (SceneObject* old = m_gTempdir.get()) engine::destroy(old);
  m_gTempdir = SceneObject::create("Tempdir", center);
  if (SceneObject* old = m_gMeshDir.get()) engine::destroy(old);
  m_gMeshDir = SceneObject::create("MeshDir", center);
}

void ZRObject::FixCenter() {
  if (SceneObject* center = m_gCenterObject.get()) center->transform().setLocalPosition(Vec3::zero());
}

std::string ZRObject::GetName() { return object().name(); }

// --- Death and hits -------------------------------------------------------------------------------

void ZRObject::SetDie() {
  // Set before the fractions drop, because the HP event raised below runs HpEvent and
  // ConvertHPBlock inside this call, and an override that asks IsDie() must already get true.
  m_bDieFlag = true;
  if (ZRPower* power = KPower()) {
    power->FEnRate(0.0f);
    power->FhpRate(0.0f);  // raises the HP event with both fractions at 0
  }
  if (g_kServices.ReleaseAIOwner) g_kServices.ReleaseAIOwner(m_nID);
  // The scene object goes at the end of the frame; callers may still read this object.
  engine::destroy(&object());
}

void ZRObject::SetDamage(int nHitter, int /*nDamage*/, float fhp) {
  m_gKiller = g_kServices.GetUser ? g_kServices.GetUser(nHitter) : nullptr;
  if (ZREffectManager* effects = ZREffectManager::Instance()) effects->GetEffect(GetHitPos(), "Explosion2", 0.0f);
  if (ZRPower* power = KPower()) power->FhpRate(fhp);
}

// --- Position and rotation ------------------------------------------------------------------------

Vec3 ZRObject::GetHitPos() { return GetPosition(); }

void ZRObject::SetPos(const Vec3& vPos) {
  // GetHP truncates and gives 0 without a stats component, so CreatePower has to come before the
  // first SetPos. A fraction of 0.004 with a maximum of 200 is 0.8, which reads as 0 and also
  // blocks the move.
  if (GetHP() <= 0.0f) return;
  transform().setPosition(vPos);
}

void ZRObject::SetYaw(float fYaw) { transform().setEuler({0.0f, fYaw, 0.0f}); }

float ZRObject::GetYaw() { return transform().euler().y; }

void ZRObject::CopyTransPos(const Vec3& vPos, float fYaw) {
  if (!object().activeInHierarchy()) return;
  transform().setPosition(vPos);
  SetYaw(fYaw);
  m_bCheckflag = true;
}

void ZRObject::SetDirection(const Vec3& vTarget) { SetYaw(ZRMath::GetLookYaw(GetPosition(), vTarget)); }

void ZRObject::Rotate(const Vec3& vRot) { transform().setEuler(vRot); }

void ZRObject::SetRotate(const Vec3& vRot) { transform().setEuler(vRot); }

void ZRObject::TurntoEnmey(const Vec3& vTarget, CallBackFunction callback) {
  // The target is brought to the object's own height, so a higher or lower target does not pitch
  // it.
  const Vec3 level{vTarget.x, GetPosY(), vTarget.z};
  engine::tween::TweenPtr tween = engine::tween::lookAt(transform(), level, 2.0f);
  if (callback) tween->onComplete(std::move(callback));
}

// Both arguments are taken by value because the coroutine resumes in later frames, when references
// to the caller's temporaries would dangle.
engine::Routine ZRObject::TurnFucntion(Vec3 vTarget, CallBackFunction callback) {
  const Vec3 euler = transform().euler();
  const Vec3 off = vTarget - GetPosition();
  // With x before z, yaw 0 faces +z and 90 faces +x; an offset of (3, 0, 3) gives 45 degrees.
  const float target = std::atan2(off.x, off.z) * engine::math::kRad2Deg;
  const float dist = ZRMath::GetAngleDist(euler.y, target);
  const float dir = static_cast<float>(ZRMath::GetAngleDir(euler.y, target));
  float turned = 0.0f;
  float yaw = euler.y;
  for (;;) {
    const float step = engine::Time::delta() * 200.0f;
    turned += step;
    yaw += step * dir;
    // The step that would pass the target is not applied, so the turn ends less than one step
    // before it. At 0.02 s per frame a step is 4 degrees: a 90-degree turn shows 88 after 22
    // steps, and the 23rd reaches 92 and calls back.
    if (turned > std::fabs(dist)) {
      if (callback) callback();
      co_return;
    }
    Rotate({euler.x, yaw, euler.z});
    co_await engine::nextFrame();
  }
}

Vec3 ZRObject::GetPosition() const { return transform().position(); }

Vec3 ZRObject::GetBodyPos() const {
  const SceneObject* body = m_gBody.get();
  return body != nullptr ? body->transform().position() : Vec3::zero();
}

Vec3 ZRObject::GetBlockPos(int x, int y, int z) const {
  const SceneObject* body = m_gBody.get();
  if (body == nullptr) return Vec3::zero();
  return body->transform().position() + Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Vec3 ZRObject::VStartPos() {
  // Zero doubles as "not set yet", so while the object stands at the origin each call reads the
  // position again.
  if (vStartPos == Vec3::zero()) vStartPos = GetPosition();
  return vStartPos;
}

bool ZRObject::IsMoved() {
  const Vec3 pos = GetPosition();
  const float yaw = GetYaw();
  // A false result leaves the stored pose alone, so tiny moves add up until they count. A true
  // result uses the change up: a second caller in the same frame gets false.
  if (pos == m_vPrePos && yaw == m_fPrevYaw) return false;
  m_vPrePos = pos;
  m_fPrevYaw = yaw;
  return true;
}

// --- Stats ----------------------------------------------------------------------------------------

ZRPower* ZRObject::KPower() {
  if (ZRPower* power = _kPower.get()) return power;
  ZRPower* power = object().getComponent<ZRPower>();
  _kPower = power;
  return power;
}

void ZRObject::CreatePower() {
  ZRPower* power = object().getComponent<ZRPower>();
  if (power == nullptr) power = &object().addComponent<ZRPower>();
  _kPower = power;
  // Dispatched virtually; a destroyed object's handler does nothing.
  engine::Ref<ZRObject> self(this);
  power->hpEvent = [self] {
    if (ZRObject* o = self.get()) o->HpEvent();
  };
}

void ZRObject::HpEvent() {
  if (KPower() == nullptr) return;
  if (g_kServices.UpdateUnitPanel) g_kServices.UpdateUnitPanel(*this);
  ConvertHPBlock();
}

float ZRObject::GetHP() {
  ZRPower* power = KPower();
  return power != nullptr ? static_cast<float>(power->GetHP()) : 0.0f;
}

int ZRObject::GetMaxHP() {
  ZRPower* power = KPower();
  return power != nullptr ? power->m_nHp : 0;
}

float ZRObject::GetHpRate() {
  ZRPower* power = KPower();
  return power != nullptr ? power->FhpRate() : 0.0f;
}

float ZRObject::GetEnRate() {
  ZRPower* power = KPower();
  return power != nullptr ? power->FEnRate() : 0.0f;
}

void ZRObject::SetHPRate(float fRate) {
  if (ZRPower* power = KPower()) power->FhpRate(fRate);
}

float ZRObject::GetSpeed() {
  ZRPower* power = KPower();
  return power != nullptr ? power->FSpeed() : 0.0f;
}

int ZRObject::GetDamage() {
  ZRPower* power = KPower();
  return power != nullptr ? power->m_nDamage : 0;
}

std::string ZRObject::GetValue(const std::string& szKey) {
  ZRPower* power = KPower();
  if (szKey == "HP") return std::to_string(power != nullptr ? power->GetHP() : 0);
  if (szKey == "Energy") return std::to_string(power != nullptr ? power->GetEnergy() : 0);
  if (szKey == "Damage") return std::to_string(power != nullptr ? power->m_nDamage : 0);
  return {};
}

float ZRObject::GetRate(const std::string& szKey) {
  if (szKey == "HP") return GetHpRate();
  if (szKey == "Energy") return GetEnRate();
  return 0.0f;
}

std::string ZRObject::GetRateStr(const std::string& szKey) {
  ZRPower* power = KPower();
  if (szKey == "HP") {
    const int hp = power != nullptr ? power->GetHP() : 0;
    const int max = power != nullptr ? power->m_nHp : 0;
    return engine::text::format("{0}/{1}", {hp, max});
  }
  if (szKey == "Energy") {
    const int energy = power != nullptr ? power->GetEnergy() : 0;
    const float max = power != nullptr ? power->m_fEnergy : 0.0f;
    return engine::text::format("{0}/{1}", {energy, max});
  }
  return {};
}

int ZRObject::GetRepairCount() {
  const float rate = GetHpRate();
  if (rate == 1.0f) return 0;
  // The added 1 makes any damage cost at least one. At half HP and level 4 the product is 2 x
  // REPAIRBTTERYCNT, truncated before the 1 is added. Without a stats component the fraction is 0,
  // which gives the highest count for the level.
  return engine::math::truncToInt((1.0f - rate) * static_cast<float>(NLevel()) * ZRGlobal::REPAIRBTTERYCNT) + 1;
}

float ZRObject::GetPricef() const { return static_cast<float>(m_nPrice) * 0.0025f; }

int ZRObject::GetPrice() const { return engine::math::truncToInt(GetPricef()); }

bool ZRObject::IsUser() const {
  return _UserType == ZREnum::USERTYPE::USER || _UserType == ZREnum::USERTYPE::COLLECTUSER ||
         _UserType == ZREnum::USERTYPE::BATTLEAI;
}

// --- Teams ----------------------------------------------------------------------------------------

void ZRObject::SetTeam() { NTeam = m_nID; }

bool ZRObject::IsEnemy(const ZRObject* kOther) {
  if (kOther == nullptr) return false;
  return NTeam > 0 && kOther->NTeam > 0 && NTeam != kOther->NTeam;
}

// --- Appearance and panels ------------------------------------------------------------------------

void ZRObject::SetTag(const std::string& szTag) { ZRLib::SetSceneObjectTag(&object(), szTag); }

void ZRObject::SetColor(const engine::Color& kColor) { ZRLib::SetColorChild(&transform(), kColor); }

void ZRObject::AIStop() {
  if (g_kServices.AIStop) g_kServices.AIStop(*this);
}

void ZRObject::MsgText(const std::string& szText) {
  if (g_kServices.UnitPanelMessage) g_kServices.UnitPanelMessage(*this, szText, 5.0f);
}

void ZRObject::DontInfoView() {
  if (SceneObject* info = m_gInfoView.get()) info->setActive(false);
}

// --- Loading --------------------------------------------------------------------------------------

void ZRObject::SetBuffer(engine::ByteView buffer) {
  try {
    m_kJSon.SetData(buffer);
  } catch (const ZRDataError& e) {
    engine::log::warn("ZRObject::SetBuffer: '" + object().path() + "': the ship document does not decode (" +
                      e.what() + "); the next load reads the object's own file");
    // Drops any earlier document too, so the next LoadFileFunc goes to GetPath() instead of
    // loading stale or half-read data.
    m_kJSon.m_jData = nullptr;
  }
}

std::string ZRObject::GetPath() { return "Gamedata/" + object().name(); }

bool ZRObject::LoadFileFunc() {
  // A document already in the holder wins over the file, so SetBuffer must be called before the
  // file step. This function does not empty the holder afterwards.
  if (!m_kJSon.IsLoad()) {
    const std::string path = GetPath();
    try {
      // A missing resource returns null and fails without a log line here; one that does not
      // decode throws and is logged below.
      if (m_kJSon.LoadGamedata(path) == nullptr) return false;
    } catch (const ZRDataError& e) {
      engine::log::warn("ZRObject::LoadFileFunc: '" + object().path() + "': " + path + " does not decode (" +
                        e.what() + "); the object stays empty");
      return false;
    }
  }
  return LoadJSon();
}

void ZRObject::Create(int nID) {
  if (!object().activeInHierarchy()) {
    engine::log::error("여긴 어디?");
    return;
  }
  SELLWIDTH = 32;
  SetObjectType();
  // Must be set before SetTeam at the end, which copies the id into NTeam.
  m_nID = nID;
  CreatePower();
  m_bLoad = false;
  // A second Create starts the load over instead of running two loaders side by side.
  stopRoutine("Loadfuc");
  // Inside this call the loader runs just to its first nextFrame. The file step comes a frame
  // later, after SetTeam, so the caller can still fill the holder with SetBuffer right after
  // Create.
  startRoutine(Loadfuc(), "Loadfuc");
  SetTeam();
}

engine::Routine ZRObject::Loadfuc() {
  m_bLoad = false;
  co_await engine::nextFrame();
  if (!LoadFileFunc()) {
    // Set on failure too, so code that waits for IsLoad() is not left waiting; true means
    // finished, not that there is content.
    m_bLoad = true;
    co_await engine::nextFrame();
    co_return;
  }
  co_await engine::nextFrame();
  if (!LoadMeshFunc()) {
    m_bLoad = true;
    co_await engine::nextFrame();
    co_return;
  }
  co_await engine::nextFrame();
  // The result is not used: the tag and the loaded flag follow either way. The tag comes last so
  // that children added by the mesh and object steps receive it as well.
  LoadObjectFunc();
  SetTag(object().tag());
  m_bLoad = true;
  co_await engine::nextFrame();
}

void ZRObject::Load(const std::string& szName) {
  // The rename comes first because GetPath() builds the file path from the name: "Ship1" is read
  // from "Gamedata/Ship1".
  object().setName(szName.empty() ? "empty" : szName);
  // A failed file step skips the mesh step. Unlike Create, this path sets no id or team and adds
  // no stats component.
  if (LoadFileFunc() && LoadMeshFunc()) {
    LoadObjectFunc();
    SetTag(object().tag());
  }
  m_bLoad = true;
}
