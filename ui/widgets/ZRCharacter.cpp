/*
 * Turns a talk mood into animator flags on a body that stays hidden until it is needed. Show
 * activates the body first and then sets flags through SetFlag, which does nothing without an
 * animator. Close hides the body and leaves the flags as they are.
 */
#include "ui/widgets/ZRCharacter.hpp"

#include "engine/render/anim_params.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

void ZRCharacter::onWake() {
  m_kAnimator = engine::Ref<engine::render::AnimParams>(object().getComponentInChildren<engine::render::AnimParams>(true));
  if (engine::SceneObject* body = m_gObject.get()) body->setActive(false);
}

void ZRCharacter::SetFlag(const char* name, bool b) {
  if (engine::render::AnimParams* anim = m_kAnimator.get()) anim->setBool(name, b);
}

void ZRCharacter::Show(ZREnum::TALKTYPE kType) {
  if (engine::SceneObject* body = m_gObject.get()) body->setActive(true);
  switch (kType) {
    case ZREnum::TALKTYPE::NORMAL:
      SetIdle();
      break;
    case ZREnum::TALKTYPE::HAPPY:
      SetFlag("Walking", true);
      break;
    case ZREnum::TALKTYPE::HERE:
      SetFlag("LeftTurn", true);
      callLater([this] { SetIdle(); }, kIdleDelay, "SetIdle");
      break;
    case ZREnum::TALKTYPE::SADNESS:
      SetFlag("SadIdle", true);
      callLater([this] { SetIdle(); }, kIdleDelay, "SetIdle");
      break;
    // The body appears, but the flags keep whatever an earlier mood set.
    case ZREnum::TALKTYPE::ENEMY:
      break;
  }
}

void ZRCharacter::SetIdle() {
  // This is the one place that sets flags to false, so a flag added to Show must be cleared here
  // too.
  SetFlag("Walking", false);
  SetFlag("LeftTurn", false);
  SetFlag("SadIdle", false);
}

void ZRCharacter::Close() {
  if (engine::SceneObject* body = m_gObject.get()) body->setActive(false);
}

void ZRCharacter::SetPos(const engine::Vec3& vPos) { object().transform().setPosition(vPos); }
