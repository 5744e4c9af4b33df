/*
 * Settles the flight's target in onStart, then lets one routine spawn the copies below this
 * object, send them off and destroy the object.
 */
#include "ui/widgets/MoveCoinUI.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"

namespace {

void Fly(engine::SceneObject& icon, const engine::SceneObject* target, float fTime) {
  // The target's position is read once at departure, so a target that moves later is not followed.
  if (target != nullptr) engine::tween::move(icon.transform(), target->transform().position(), fTime);
}

}  // namespace

void MoveCoinUI::onStart() {
  // A target set beforehand wins over the currency bar's icon.
  if (!m_gTarget && g_kServices.GetCoinIcon) m_gTarget = engine::Ref<engine::SceneObject>(g_kServices.GetCoinIcon(m_nCoin));
  startRoutine(IMove(), "IMove");
}

engine::Routine MoveCoinUI::IMove() {
  co_await engine::nextFrame();
  if (!m_gVisible) {
    engine::log::warn("MoveCoinUI \"" + object().name() + "\": no icon to fly");
    engine::destroy(&object());
    co_return;
  }
  // Starts at 1 because the original icon flies last: a count of 3 makes 2 copies.
  for (int i = 1; i < m_nCount; ++i) {
    engine::Ref<engine::SceneObject> copy = engine::instantiate(m_gVisible.get(), &object());
    if (engine::SceneObject* c = copy.get()) {
      c->transform().setLocalPosition(engine::Vec3{});
      c->transform().setLocalScale(engine::Vec3::one());
      c->transform().setLocalRotation(engine::Quat{});
      Fly(*c, m_gTarget.get(), m_fTime);
    }
    co_await engine::seconds(kInterval);
  }
  if (engine::SceneObject* icon = m_gVisible.get()) Fly(*icon, m_gTarget.get(), m_fTime);
  co_await engine::nextFrame();
  engine::destroy(&object(), kRemoveDelay);
}
