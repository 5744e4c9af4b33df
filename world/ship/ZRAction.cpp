/*
 * Turns a stored travel direction and climb rate into position changes, one physics step at a
 * time. StartMove, DirectionMove and Stop write m_vDir and m_bStop; onFixedUpdate then runs
 * HeightMove and MoveRun, which read them. m_bWait is the shared lock: DetectBlock sets it, the
 * end of its tween clears it, and in between both step parts leave the position to the tween. The
 * probe at the end feeds this by turning a trigger contact into DetectBlock plus the effects of a
 * ram.
 */
#include "world/ship/ZRAction.hpp"

#include <algorithm>
#include <vector>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/media/ZRVibration.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/lib/ZRMath.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/Buster.hpp"
#include "world/ship/ZRHero.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kBankAngle = 45.0f;
constexpr float kBankTime = 1.5f;
constexpr float kBankBackTime = 0.4f;
constexpr float kClimbBounceTime = 0.5f;
constexpr float kLevelBounceTime = 0.3f;

// Rolling the Center object keeps the bank out of the root's euler angles, from which StartMove
// and Rotate read the yaw. Without a ZRObject or a Center the component's own transform is rolled.
engine::Transform& BankedTransform(engine::Component& c) {
  if (ZRObject* ship = c.object().getComponent<ZRObject>()) {
    if (SceneObject* center = ship->m_gCenterObject.get()) return center->transform();
  }
  return c.transform();
}

}  // namespace

void ZRAction::StartMove(const Vec3& vDir) {
  if (ZRGlobal::g_GameStop || m_bWait) return;
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRPower* power = profile != nullptr ? profile->GetPower() : nullptr;
  if (power == nullptr || power->GetHP() <= 0) return;
  m_vDir = ZRVexalLib::ZRMath::CalYaw(transform().localEuler().y, vDir);
  m_bStop = false;
  ZRMapManager::m_bLoadingFlag = false;
  // The bank uses the raw input, since m_vDir is already in world axes and its x no longer means
  // sideways. A purely forward or backward input starts no roll and leaves a running one alone.
  if (vDir.x != 0.0f) RollRoate(vDir.x);
  // A pure sidestep has z = 0, which Begin counts as forward.
  for (Buster* b : object().getComponentsInChildren<Buster>()) b->Begin(vDir.z);
}

void ZRAction::Stop() {
  // m_fHeightDir is not touched here, and HeightMove does not look at m_bStop, so a climb goes on
  // until HeightStop or a bounce clears the rate.
  m_vDir = Vec3::zero();
  m_bStop = true;
  CBClose = nullptr;
  RollRoateStop();
  for (Buster* b : object().getComponentsInChildren<Buster>()) b->Stop();
}

void ZRAction::Rotate(float fAnlge) {
  const float a = std::clamp(fAnlge, -90.0f, 90.0f);
  Vec3 euler = transform().localEuler();
  // With the default speed of 10 and a step of 0.02 s, an input of 120 is clamped to 90 and turns
  // the ship by 90 x 0.02 x 10 = 18 degrees.
  euler.y += a * engine::Time::delta() * m_fRotSpeed;
  transform().setLocalEuler(euler);
  // Taken from the new yaw, so the travel follows the nose. m_bStop is left as it is: a standing
  // ship turns on the spot.
  m_vDir = ZRVexalLib::ZRMath::CalYaw(euler.y, Vec3::forward());
}

void ZRAction::RotateYaw(float fAnlge) {
  if (fAnlge == 0.0f) return;
  Vec3 euler = transform().localEuler();
  euler.y += std::clamp(fAnlge, -90.0f, 90.0f) * engine::Time::delta() * m_fRotSpeed;
  transform().setLocalEuler(euler);
}

void ZRAction::DirectionMove(const Vec3& vDir) {
  if (m_bWait) return;
  m_vDir = vDir;
  m_bStop = false;
}

float ZRAction::GetSpeed() const {
  const ZRPower* p = object().getComponent<ZRPower>();
  return p != nullptr ? p->FSpeed() : 0.0f;
}

float ZRAction::GetSpeedR() const {
  const ZRPower* p = object().getComponent<ZRPower>();
  return p != nullptr ? p->FSpeedR() : 0.0f;
}

float ZRAction::GetSpeedL() const {
  const ZRPower* p = object().getComponent<ZRPower>();
  return p != nullptr ? p->FSpeedL() : 0.0f;
}

// m_bStop outweighs the climb rate, so a ship that only climbs after Stop does not count as
// running.
bool ZRAction::IsRun() const { return !m_bStop && (m_vDir != Vec3::zero() || m_fHeightDir != 0.0f); }

void ZRAction::DetectBlock() {
  m_bWait = true;
  engine::Transform& tr = transform();
  const Vec3 pos = tr.position();
  // The climb rate picks the bounce, so it has to be read before it is cleared below. Any nonzero
  // rate, also a descent, lifts straight up. In level flight at (50, 20, 80) with direction (0, 0,
  // 1) the target is (50, 21, 79).
  engine::tween::TweenPtr t = m_fHeightDir != 0.0f ? engine::tween::moveY(tr, pos.y + 1.0f, kClimbBounceTime)
                                            : engine::tween::move(tr, pos - m_vDir + Vec3{0.0f, 1.0f, 0.0f}, kLevelBounceTime);
  m_fHeightDir = 0.0f;
  // The tween can outlast the component, so its completion goes through a Ref and does nothing
  // when the component is gone.
  engine::Ref<ZRAction> self(this);
  t->onComplete([self] {
    if (ZRAction* a = self.get()) a->m_bWait = false;
  });
}

void ZRAction::SetPos(const Vec3& vPos) { transform().setPosition(vPos); }

float ZRAction::CalHeight() const {
  ZRFaceMap* map = ZRMapManager::SelectMap();
  return map != nullptr ? static_cast<float>(map->GetHeight(transform().position())) : 0.0f;
}

bool ZRAction::CheckArea(const Vec3& vPos) {
  // The edges themselves are outside: x = 0 and x = 256 both fail.
  return vPos.x > 0.0f && vPos.x < kFaceSize && vPos.z > 0.0f && vPos.z < kFaceSize;
}

void ZRAction::onFixedUpdate() {
  if (ZRMapManager::SelectMap() == nullptr || ZRHeroManager::Instance() == nullptr) return;
  // The slot is tested before the call because it stays empty until the service is installed.
  if (!(g_kServices.IsPlayPageShown && g_kServices.IsPlayPageShown())) return;
  HeightMove();
  MoveRun();
}

void ZRAction::HeightMove() {
  if (m_bWait) return;
  Vec3 pos = transform().position();
  // Outside the face the height is neither changed nor clamped; exactly on an edge it still is.
  if (pos.x < 0.0f || pos.x > kFaceSize || pos.z < 0.0f || pos.z > kFaceSize) return;
  float y = pos.y + m_fHeightDir * engine::Time::delta();
  // The clamp also works at a climb rate of 0, so a ship placed at y = 4 is lifted to 10 in its
  // next step. At y = 99.9 with rate 20 and a step of 0.02 s the sum is 100.3 and the ship ends at
  // 100.
  if (y >= kMaxHeight) {
    y = kMaxHeight;
  } else if (y <= kMinHeight) {
    y = kMinHeight;
  }
  pos.y = y;
  transform().setPosition(pos);
}

void ZRAction::MoveRun() {
  if (m_bWait || m_bStop) return;
  ZRHeroManager* profile = ZRHeroManager::Instance();
  auto* hero = profile != nullptr ? dynamic_cast<ZRHero*>(profile->GetHero()) : nullptr;
  if (hero == nullptr || hero->IsDie() || !hero->IsShow()) return;
  const float dt = engine::Time::delta();
  const Vec3 pos = transform().position();
  const float x = pos.x + m_vDir.x * dt * (m_vDir.x > 0.0f ? GetSpeedR() : GetSpeedL());
  const float y = pos.y + m_vDir.y;
  const float z = pos.z + m_vDir.z * dt * GetSpeed();
  // A step that would reach an edge is dropped whole, so the ship does not slide along the border.
  // m_bStop stays false, and SetBound is called again in each further step that still heads
  // outward.
  if (z >= kFaceSize || z <= 0.0f || x <= 0.0f || x >= kFaceSize) {
    if (ZRMapManager* maps = ZRMapManager::Instance()) maps->SetBound();
    return;
  }
  transform().setPosition({x, y, z});
}

void ZRAction::RollRoate(float ndir) {
  m_bDir = ndir > 0.0f;
  m_bRotateflag = true;
  engine::Ref<ZRAction> self(this);
  // The sign is turned round: an input of 1 rolls to -45 degrees about z, one of -0.5 to +22.5.
  engine::tween::rotateLocal(BankedTransform(*this), {0.0f, 0.0f, -kBankAngle * ndir}, kBankTime)->onComplete([self] {
    if (ZRAction* a = self.get()) a->m_bRotateflag = false;
  });
}

void ZRAction::RollRoateStop() {
  // Cleared by hand, so the flag does not depend on the completion of the tween that is killed
  // next.
  m_bRotateflag = false;
  engine::Transform& banked = BankedTransform(*this);
  // A bank still running would go on writing the same rotation and fight the turn back.
  engine::tween::killTweensOf(banked);
  engine::tween::rotateLocal(banked, Vec3::zero(), kBankBackTime);
}

// --- Ramming probe ---------------------------------------------------------------------------------

void ZRDetect::Begin() {
  m_bFlag = false;
  // A repeated Begin restarts the wait: calls at 0 s and 2 s arm the probe at 5 s, not at 3 s.
  cancelCalls("StartFlag");
  callLater([this] { StartFlag(); }, 3.0f, "StartFlag");
}

void ZRDetect::Close() {
  m_bFlag = false;
  // Without this, a call still pending from Begin would arm the probe after it was closed.
  cancelCalls("StartFlag");
}

void ZRDetect::onTriggerEnter(engine::physics::Collider& other) { OnDetect(other.object().tag()); }

void ZRDetect::OnDetect(const std::string& szTag) {
  if (!m_bFlag) return;
  ZRHeroManager* profile = ZRHeroManager::Instance();
  auto* hero = profile != nullptr ? dynamic_cast<ZRHero*>(profile->GetHero()) : nullptr;
  if (hero == nullptr || hero->m_bAutoFlag) return;
  const auto& services = ZRFaceMap::g_kServices;
  if (!(services.IsGamePlay && services.IsGamePlay())) return;
  if (szTag != m_szDetectTag) return;
  ZRPower* power = hero->KPower();
  if (power != nullptr && power->FhpRate() > 0.0f) {
    hero->OnMapDetect();
    if (ZRAction* action = hero->object().getComponent<ZRAction>()) action->DetectBlock();
    if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice("블록과 충돌하였습니다!");
  }
  ZRItemObject* part = hero->object().getComponentInChildren<ZRItemObject>(true);
  const Vec3 point = part != nullptr ? part->transform().position() : hero->transform().position();
  // The third argument grows with the hull cells that CalPower counted: 10 of them give 40.
  if (ZRFaceMap* map = ZRMapManager::SelectMap()) map->Hit(true, point, 4.0f * static_cast<float>(hero->NBlockCount()), false);
  if (ZRPoolManager* pools = ZRPoolManager::Instance()) pools->GetParticle(point, "smogBlast", 2.0f);
  ZRVibration::Vibrate(300);
}
