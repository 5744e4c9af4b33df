#pragma once
// ZRMapManager: the stage map of the scene. It owns the one face map component (the face in
// play, reached by everyone through SelectMap), draws the planet's other faces as coarse
// background meshes around it, shows and turns the planet root that the scripted sequences
// move from face to face, and shows the boundary wall, the cloud layer and a fog-of-sight mask
// that the game leaves switched off. A scene singleton that lives with the game scene; the
// objects and materials it holds are the scene's. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

class ZRFaceMap;
namespace engine {
class SceneObject;
namespace render {
class Material;
}
}  // namespace engine

class ZRMapManager : public ZRSingleton<ZRMapManager> {
 public:
  static constexpr int HEIGHT = 64;
  // Degrees of the planet root for faces 0..5 (the one table of the campaign's numbering), and
  // seconds a turn takes.
  static constexpr const engine::Vec3 (&VRotate)[ZRStageNumber::FACECOUNT] = ZRStageNumber::VRotate;
  static constexpr float kRotateTime = 2.0f;
  // Background faces drawn around the face in play: the planet's first five stages.
  static constexpr int kBackgroundFaces = 5;
  // Seconds the boundary wall takes to fade out.
  static constexpr float kBoundFadeTime = 1.0f;
  // The fog mask is 256 x 256 pixels, pixel (x, z) at x + 256·z.
  static constexpr int kMaskSize = 256;
  // Terrain-only ray mask (the BlockMap layer).
  static constexpr std::uint32_t kBlockMapMask = 2048;

  // Fields, in declared order; the scene sets the objects, meshes and materials.
  engine::Ref<engine::SceneObject> m_gHeroStartPos;
  engine::Ref<engine::SceneObject> m_gNPCStartPos;
  engine::Ref<engine::SceneObject> m_gCloud;
  std::vector<engine::Ref<engine::render::MeshHolder>> m_kMeshs;  // background faces, each with a renderer
  float m_fSpeed = 80.0f;
  bool m_bChanging = false;
  int WIDTH = 64;
  engine::Ref<ZRFaceMap> m_kSelectMap;
  engine::Ref<engine::SceneObject> m_gBound;
  std::shared_ptr<engine::render::Material> m_kMatBound;
  engine::Ref<engine::SceneObject> m_gVisable;  // the planet root
  bool m_bReceiveflag = false;
  bool m_bResultflag = false;
  engine::Ref<engine::SceneObject> m_gSingle;
  engine::Ref<engine::SceneObject> m_gMulti;
  float m_fAlpha = 0.7f;
  float m_fMaskAlpha = 0.0f;
  float m_fHeroSight = 32.0f;
  std::shared_ptr<engine::render::Material> m_kMaterial;  // the terrain material
  std::shared_ptr<engine::render::Material> m_kLodMaterial;
  std::shared_ptr<engine::render::Texture> m_kMask;
  std::vector<engine::Color> m_kColorBuffer;
  bool m_bUpdateBuildMask = false;
  bool m_bHeroLight = true;
  engine::Vec2 m_vLight;

  // Statics.
  static inline bool g_bLight = false;  // the fog switch; the game never sets it
  static inline bool m_bLoadingFlag = false;
  static inline bool m_bMapDontChange = false;
  static inline int m_nFace = 1;
  static inline engine::Vec3Int m_vCursor;  // the cell under the pointer

  ZRMapManager() = default;
  // A copy takes the scene settings, not the running fade or the mask.
  ZRMapManager(const ZRMapManager& other);

  // The face map of the scene; none only when no map manager exists (or the scene gave none).
  static ZRFaceMap* SelectMap();
  // The units ask it before fighting: always false; the setter stores the flag.
  static bool BDontFight() { return false; }
  static void BDontFight(bool value) { g_bDontFight = value; }

  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;

  // Enters a stage map: the single or multiplayer scene group, the planet root shown upright,
  // the face loaded and selected (whatever the load answered), the background faces.
  void LoadMap(int nID);
  // The face finished loading: remote players and unit ownership cleared, the face selected.
  void OnLoadEnd();
  // Leaves the stage map: the face and the turrets close, the planet root hides.
  void Close();
  static engine::Vec3Int ConvertPos(const engine::Vec3& vPos);
  static engine::Vec3 ConvertPosFloat(const engine::Vec3Int& v);
  // Turns the planet root to face nFace over kRotateTime; nFace outside 0..5 does nothing.
  void Rotate(int nFace);
  // The current stage's coarse mesh on background face 0, then Rotate(1).
  void Rotate();
  // The ship reached the edge while a stage is played: toast, vibration and the wall fading.
  void SetBound();
  // The cloud layer; always hidden on a BAD device.
  void SetCloud(bool bflag);
  // A reply handler no request uses: the reply came, and whether it was "ok".
  void ReceiveResult(const engine::Json& jData);

  // The fog mask (only while g_bLight is set, except ClearMask and ReStartMask).
  void CreateMask();
  void ClearMask();
  void ReStartMask();
  bool GetMask(int x, int z) const;
  void _UpdateMask(int cx, int cz, int nRadius);
  void SetLight(int x, int z) { m_vLight = {static_cast<float>(x), static_cast<float>(z)}; }
  void MakeBuildMask() {}

 private:
  static inline bool g_bDontFight = false;
  engine::tween::TweenPtr m_kBoundFade;
};
