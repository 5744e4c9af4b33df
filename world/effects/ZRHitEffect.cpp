/*
 * Begin fixes the starting strength and hands it to IFlash, which drives shake, fade and hiding
 * from one clock. The overlay, image, hero and camera are each optional, and a missing one skips
 * just its own part.
 */
#include "world/effects/ZRHitEffect.hpp"

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "world/profile/ZRHeroManager.hpp"

void ZRHitEffect::onStart() { m_kColor = {1.0f, 1.0f, 1.0f, 0.0f}; }

void ZRHitEffect::onEnable() {
  if (engine::SceneObject* overlay = m_bvisible.get()) overlay->setActive(false);
}

void ZRHitEffect::Begin() {
  engine::SceneObject* overlay = m_bvisible.get();
  if (overlay != nullptr) overlay->setActive(true);
  // Without a ship there is no weakness to show.
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* hero = profile != nullptr ? profile->m_gHero.get() : nullptr;
  // A ship at 30% HP gives an alpha of 0.7; at full HP the flash is fully clear.
  const float a = hero != nullptr ? 1.0f - hero->GetHpRate() : 0.0f;
  if (engine::ui::TextureImage* image = m_kHitImage.get()) image->color = {m_kColor.r, m_kColor.g, m_kColor.b, a};
  if (overlay != nullptr && g_kServices.BeginTweenColor) g_kServices.BeginTweenColor(*overlay);
  // An earlier flash would otherwise keep writing its own alpha and hide the overlay when its time
  // ran out.
  stopAllRoutines();
  startRoutine(IFlash(a), "IFlash");
}

engine::Routine ZRHitEffect::IFlash(float a0) {
  const float t0 = engine::Time::now();
  for (;;) {
    const float remaining = m_fLifetime - (engine::Time::now() - t0);
    // The same as elapsed time below kShakeTime: with a lifetime of 5, remaining must exceed 4.6.
    if (remaining > m_fLifetime - kShakeTime) {
      if (engine::render::Camera* camera = engine::render::Camera::main()) {
        engine::Transform& t = camera->transform();
        t.setLocalPosition(t.localPosition() + engine::globalRandom().insideUnitSphere() * m_fPower);
      }
    }
    // Leaving here also keeps a zero m_fLifetime from reaching the division below.
    if (remaining <= 0.0f) {
      if (engine::SceneObject* overlay = m_bvisible.get()) overlay->setActive(false);
      co_return;
    }
    // From a0 = 0.7 over 5 s, the alpha is 0.35 with 2.5 s remaining.
    if (engine::ui::TextureImage* image = m_kHitImage.get()) image->color.a = a0 * remaining / m_fLifetime;
    co_await engine::nextFrame();
  }
}
