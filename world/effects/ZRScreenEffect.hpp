#pragma once
// ZRScreenEffect: the screen-shatter effect. It captures the screen, cuts it into m_nColumn x
// m_nColumn tiles (screen elements showing their piece of the capture) and moves or scales the
// tiles away. Tile sets are numbered and kept until Clear; a set already made is not made again.
// Nothing in the game starts it. A one-of-a-kind component on the UI; its tiles are its children.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
class Template;
namespace render {
class Texture;
}
namespace ui {
class TextureImage;
}
}  // namespace engine

class ZRScreenEffect : public ZRSingleton<ZRScreenEffect> {
 public:
  enum class MOVETYPE : std::int32_t { NONE = 0, ZERO = 1, Expansion = 2, Scale_Plus = 3, Scale_minus = 4, Scale_None = 5 };

  // One tile and its anchored start position.
  struct SObject {
    engine::Ref<engine::SceneObject> m_gObject;
    engine::Vec3 m_vStart;
  };

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_visible;  // shown when an effect plays
  int m_nColumn = 10;  // tiles per row and per column
  int m_nWidth = 0;  // tile size in pixels
  int m_nHeight = 0;
  std::shared_ptr<engine::Template> m_gTile;  // a screen element with a raw image
  std::map<int, std::vector<SObject>> m_kScreenArray;
  std::shared_ptr<engine::render::Texture> m_kCapture;
  engine::Ref<engine::ui::TextureImage> m_kImage;  // shows the capture
  float fTime = 2.0f;
  float m_fSpeed = 10.0f;
  MOVETYPE MType = MOVETYPE::ZERO;

  // After this frame has drawn: capture and play set 0 with MType over fTime.
  engine::Routine IRun();
  // Tile size from the screen; set num from one capture of the screen (taken once).
  void CaptrueScreen(int num);
  // Set num: a tile "{column}_{row}" per piece of kTex, placed where that piece sits on screen.
  void MakeTile(int num, const std::shared_ptr<engine::render::Texture>& kTex);
  // kTarget's dx x dy pixels := kSource's from (sx, sy); then applied.
  void CopyPixel(engine::render::Texture& kTarget, int sx, int sy, int dx, int dy, const engine::render::Texture& pSource);
  // The anchored centre of tile (x, y), (0, 0) being the screen's centre.
  engine::Vec3 GetPos(int x, int y) const;
  // Moves or scales every tile of set num by kType; then shows m_visible.
  void Play(int num, MOVETYPE kType, float fTime);
  // Destroys every tile of every set.
  void Clear();
  void Test() {}
};
