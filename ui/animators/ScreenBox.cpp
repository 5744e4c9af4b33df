/*
 * Plays a page change as one routine, ISetScreen, which captures, switches, turns and hides in a
 * fixed order. GetFace gives the index that picks both a renderer and a rotation, so m_gRenderer
 * and m_kRotate must keep the same face order. m_bEndflag carries the tween's completion back to
 * the waiting routine, and m_nPrevNumber carries the shown face over to the next transition.
 */
#include "ui/animators/ScreenBox.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "engine/tween/operations.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool bActive) {
  if (engine::SceneObject* p = o.get()) p->setActive(bActive);
}

}  // namespace

int ScreenBox::GetFace(ZREnum::UITYPE ktype) {
  switch (ktype) {
    case ZREnum::UITYPE::MAIN: return 0;
    case ZREnum::UITYPE::EDIT: return 1;
    case ZREnum::UITYPE::MAP: return 2;
    case ZREnum::UITYPE::STORE: return 3;
    case ZREnum::UITYPE::RANKING: return 4;
    default: return 0;
  }
}

engine::Vec3 ScreenBox::GetRotate(ZREnum::UITYPE ktype) const {
  switch (ktype) {
    // The screens are listed because GetFace also answers 0 for unknown ones, which would give
    // them MAIN's rotation instead of zero.
    case ZREnum::UITYPE::MAIN:
    case ZREnum::UITYPE::EDIT:
    case ZREnum::UITYPE::MAP:
    case ZREnum::UITYPE::STORE:
    case ZREnum::UITYPE::RANKING: return m_kRotate[static_cast<std::size_t>(GetFace(ktype))];
    default: return {};
  }
}

void ScreenBox::onEnable() {
  SetActive(m_visible, false);
  startRoutine(IScale(), "IScale");
}

engine::Routine ScreenBox::IScale() {
  co_await engine::endOfFrame();
  auto* canvas = object().getComponentInParent<engine::ui::Canvas>(true);
  engine::ui::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
  if (root == nullptr) root = canvas;
  const engine::UiRect* rect = root != nullptr ? root->object().rect() : nullptr;
  if (rect == nullptr) co_return;
  const engine::Vec2 size = rect->size();
  // Depth takes the width, so a face turned in by 90 degrees of yaw is as wide as the front: a
  // 1080 x 1920 canvas gives (1080, 1920, 1080).
  transform().setLocalScale({size.x, size.y, size.x});
}

void ScreenBox::SetScreen(ZREnum::UITYPE kType, std::shared_ptr<engine::render::Texture> /*kTexture*/,
                          CallBackFunction Func, CallBackFunction Func2) {
  CallbackStart = std::move(Func);
  Callbackfucntion = std::move(Func2);
  startRoutine(ISetScreen(kType), "ISetScreen");
}

engine::Routine ScreenBox::ISetScreen(ZREnum::UITYPE kType) {
  m_kUIType = kType;
  m_nSelectNumber = GetFace(kType);
  co_await engine::endOfFrame();
  m_bEndflag = false;
  SetActive(m_visible, true);
  engine::render::RenderSystem* render = engine::render::RenderSystem::current();
  std::shared_ptr<engine::render::Texture> capture = render != nullptr ? render->captureScreen() : nullptr;
  // A negative number becomes a huge index here and fails the size check below.
  const std::size_t face = static_cast<std::size_t>(m_nPrevNumber);
  if (engine::render::Renderer* renderer = face < m_gRenderer.size() ? m_gRenderer[face].get() : nullptr) {
    renderer->material()->setMainTexture(std::move(capture));
  } else {
    engine::log::warn("ScreenBox: no renderer for face " + std::to_string(m_nPrevNumber));
  }
  // Must follow the capture, which has to show the old page.
  if (CallbackStart) CallbackStart();
  if (engine::SceneObject* cube = m_visible.get()) {
    engine::tween::rotateLocal(cube->transform(), GetRotate(kType), m_fLifetime)
        ->target(*cube)
        ->onComplete([self = engine::Ref<ScreenBox>(this)] {
          if (ScreenBox* box = self.get()) box->m_bEndflag = true;
        });
  } else {
    // With no cube to turn, the wait is skipped and the end callback still runs.
    m_bEndflag = true;
  }
  // A cube destroyed mid-turn ends the wait (its tween dies with it).
  while (!m_bEndflag && m_visible.get() != nullptr) co_await engine::nextFrame();
  if (Callbackfucntion) Callbackfucntion();
  co_await engine::endOfFrame();
  SetActive(m_visible, false);
  // Updated last, since the capture needs the old face. Going from MAIN to MAP paints face 0,
  // turns to m_kRotate[2] and leaves 2 here for the next capture.
  m_nPrevNumber = m_nSelectNumber;
}
