#pragma once
// ScreenBox: the screen transition that turns a cube textured with a capture of the screen being
// left. One instance, reached through Instance(). SetScreen captures the screen at the end of the
// frame onto the current face, calls the start callback (the page switch happens under the
// cube), turns the cube to the new screen's face over m_fLifetime seconds, calls the end
// callback and hides the cube at the end of the next frame. A component owned by its scene
// object; main thread only.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace engine {
class SceneObject;
namespace render {
class Texture;
}  // namespace render
}  // namespace engine

class ScreenBox : public ZRSingleton<ScreenBox> {
 public:
  using CallBackFunction = std::function<void()>;

  // Fields, in declared order.
  ZREnum::UITYPE m_kUIType = ZREnum::UITYPE::NONE;  // the screen being entered
  int m_nPrevNumber = 0;                            // face of the screen being left
  int m_nSelectNumber = 0;                          // face of the screen being entered
  float m_fLifetime = 1.0f;                         // turn duration, seconds
  std::vector<engine::Ref<engine::render::Renderer>> m_gRenderer;  // the faces, by number
  engine::Ref<engine::SceneObject> m_visible;                      // the cube
  CallBackFunction Callbackfucntion;  // the turn has ended
  CallBackFunction CallbackStart;     // the turn starts
  std::array<engine::Vec3, 5> m_kRotate{{{0, 0, 180}, {0, 90, 180}, {0, -90, 180}, {90, 0, 180}, {-90, 0, 180}}};
  bool m_bEndflag = false;  // the turn's tween has completed

  // Starts a transition to kType; kTexture is not used (the screen is captured instead).
  void SetScreen(ZREnum::UITYPE kType, std::shared_ptr<engine::render::Texture> kTexture, CallBackFunction Func,
                 CallBackFunction Func2);
  // The cube's local rotation showing kType's face; (0, 0, 0) for a screen without one.
  engine::Vec3 GetRotate(ZREnum::UITYPE ktype) const;
  // MAIN 0, EDIT 1, MAP 2, STORE 3, RANKING 4, any other 0.
  static int GetFace(ZREnum::UITYPE ktype);

  void onEnable() override;

 private:
  engine::Routine IScale();
  engine::Routine ISetScreen(ZREnum::UITYPE kType);
};
