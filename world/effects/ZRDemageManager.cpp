/*
 * The Show calls drop empty texts, choose a template and parent and pass through GetObject, which
 * makes the instance, starts it with BeginText and schedules its removal. The two small components
 * reuse BeginText on an object that already exists, so they neither create nor destroy anything.
 */
#include "world/effects/ZRDemageManager.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/template.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"

using engine::SceneObject;

void ZRDemageManager::BeginText(SceneObject& gObject, const std::string& szText, const engine::Color* kcolor) {
  if (auto* text = gObject.getComponentInChildren<engine::ui::Text>(true)) {
    text->setText(szText);
    if (kcolor != nullptr) text->color = *kcolor;
  }
  // Rewinding before playing lets an object whose tweens have already run show its animation
  // again; this happens even when no text component is found.
  for (auto* tween : gObject.getComponentsInChildren<engine::ui::kit2::Tween>(true)) {
    tween->resetToBeginning();
    tween->playForward();
  }
}

SceneObject* ZRDemageManager::GetObject(SceneObject* tParent, const std::shared_ptr<engine::Template>& gTemplate,
                                        const std::string& szValues, const engine::Color& kcolor, float /*fLifetime*/) {
  if (!gTemplate || tParent == nullptr) {
    if (!m_bMissingLogged) {
      m_bMissingLogged = true;
      engine::log::warn("ZRDemageManager: no text template or parent for \"" + szValues +
                        "\"; no floating texts are shown (said once)");
    }
    return nullptr;
  }
  engine::Ref<SceneObject> o = engine::instantiate(*gTemplate, tParent);
  SceneObject* text = o.get();
  if (text == nullptr) return nullptr;
  // Position, scale and rotation are reset so the text starts exactly at its parent's origin,
  // whatever the template carried.
  text->transform().setLocalPosition(engine::Vec3::zero());
  text->transform().setLocalScale(engine::Vec3::one());
  text->transform().setLocalRotation(engine::Quat{});
  // Only all four channels at zero mean "keep the template's colour"; opaque black has alpha 1 and
  // is applied.
  BeginText(*text, szValues, IsClear(kcolor) ? nullptr : &kcolor);
  // The returned pointer must not be kept, because the object goes after kTextLife.
  engine::destroy(text, kTextLife);
  return text;
}

void ZRDemageManager::ShowDamage(SceneObject* tParent, const std::string& szValues, float fLifetime) {
  if (szValues.empty()) return;
  GetObject(tParent, m_gDamageInfo, szValues, kClear, fLifetime);
}

void ZRDemageManager::ShowHpText(const std::string& szValues, const engine::Color& kcolor, float fLifetime) {
  if (szValues.empty()) return;
  // Without the service the parent is null, and GetObject logs that and shows nothing.
  SceneObject* root = ZRGlobal::g_kServices.GetUIRoot ? ZRGlobal::g_kServices.GetUIRoot() : nullptr;
  GetObject(root, m_gHPTextInfo, szValues, kcolor, fLifetime);
}

void ZRDemageManager::ShowNumText(SceneObject* tParent, const std::string& szValues, float fLifetime) {
  if (szValues.empty()) return;
  GetObject(tParent, m_gNumTextInfo, szValues, kClear, fLifetime);
}

void DamageText::Begin(const std::string& szText, const engine::Color& kcolor) {
  // The colour is applied as given; kClear has no special meaning on this path.
  ZRDemageManager::BeginText(object(), szText, &kcolor);
}

void ZRDamagEffect::Begin(const std::string& szValues) {
  ZRDemageManager::BeginText(object(), szValues, nullptr);
}
