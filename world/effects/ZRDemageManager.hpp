#pragma once
// ZRDemageManager: the floating texts of damage, HP and levels. Each text is a new instance of
// one of three templates under a parent, showing its text (in a given colour or the template's
// own), with the template's second-toolkit tweens played from their beginning; it is destroyed
// 2 s later. A manager on the main game object; its texts belong to their parents. Main thread
// only.
//
// DamageText and ZRDamagEffect sit on text templates and restart their object's animation with
// a new text.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

class ZRDemageManager : public ZRManager<ZRDemageManager> {
 public:
  // Seconds a floating text lives, whatever lifetime a caller passes.
  static constexpr float kTextLife = 2.0f;
  // The colour that keeps the template's own.
  static constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

  // Set in the scene.
  std::shared_ptr<engine::Template> m_gDamageInfo;
  std::shared_ptr<engine::Template> m_gHPTextInfo;
  std::shared_ptr<engine::Template> m_gNumTextInfo;

  // Nothing for an empty text. ShowHpText goes under the main UI root.
  void ShowDamage(engine::SceneObject* tParent, const std::string& szValues, float fLifetime);
  void ShowHpText(const std::string& szValues, const engine::Color& kcolor, float fLifetime);
  void ShowNumText(engine::SceneObject* tParent, const std::string& szValues, float fLifetime);
  // The text instance; null without a template or a parent (logged once: every hit asks). fLifetime
  // is not used.
  engine::SceneObject* GetObject(engine::SceneObject* tParent, const std::shared_ptr<engine::Template>& gTemplate,
                                 const std::string& szValues, const engine::Color& kcolor, float fLifetime);

  // The object's first text shows szText, in *kcolor when given; its second-toolkit tweens start
  // over and play forward.
  static void BeginText(engine::SceneObject& gObject, const std::string& szText, const engine::Color* kcolor);
  static bool IsClear(const engine::Color& kcolor) {
    return kcolor.r == 0.0f && kcolor.g == 0.0f && kcolor.b == 0.0f && kcolor.a == 0.0f;
  }

 private:
  bool m_bMissingLogged = false;
};

class DamageText : public engine::Component {
 public:
  void Begin(const std::string& szText, const engine::Color& kcolor);
};

class ZRDamagEffect : public engine::Component {
 public:
  void Begin(const std::string& szValues);
};
