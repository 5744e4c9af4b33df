#pragma once
// Make3DIcon: photographs 3D models one by one with a capture camera. Run takes the icon list of
// the item sheet; for each icon name it puts the model of that name (a descendant of m_gDir) on
// the stand m_Pan, waits for the frame to be drawn and writes the capture, cropped to what
// differs from the key colour m_kAlpha, as "ItemIcon/{name}.png"; then every child of m_tIconDir
// as "Texture/{name}.png". "color" items and names without a model log "error " + name. A
// capture of nothing but key colour writes nothing.
//
// Captures go to "{data}/Resources/{path}" through ZRLib::MakeImage, or, when m_kWriter is set,
// to the writer as PNG bytes. Its screen: the immediate-mode buttons "Make" (Run) and "test".
// A scene component; main thread only.

#include <functional>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine

class Make3DIcon : public engine::Component {
 public:
  // Scene values, in declared order.
  engine::Ref<engine::render::Camera> m_Camera;  // renders into a square target
  engine::Ref<engine::SceneObject> m_gBox;       // template box for block items
  engine::Ref<engine::SceneObject> m_gDir;       // icon models, named by icon name
  engine::Color m_kAlpha{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::SceneObject> m_Pan;       // the stand
  int m_Size = 128;                             // nothing reads it
  engine::Ref<engine::SceneObject> m_tIconDir;  // extra models captured as textures

  // Takes the PNG of each capture with its path under the resource folder
  // ("ItemIcon/{name}.png"); unset, captures are written by ZRLib::MakeImage.
  using Writer = std::function<void(const std::string& szPath, const engine::Bytes& png)>;
  Writer m_kWriter;

  engine::Routine Run();
  // The capture camera at the main camera's pose, depth 2, captured to "ItemIcon/test.png".
  void Test();

  void onToolGui() override;

 private:
  void PlaceCamera();
  void Capture(const std::string& szPath);
};
