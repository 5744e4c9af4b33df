#pragma once
// ZRBombManager: the block debris bursts. When a ship is destroyed (PlayObject) or a blast takes
// blocks out of the terrain (Begin_Map, Reg_Map per block, End_Map) the blocks fly apart as
// small textured boxes: the particle systems on the manager's object and below it do the flight,
// and each frame every box takes its particle's place and tumbles. 1.5 s later the burst ends;
// the blocks a blast took then fly as icons into the mining bag when the bag is open and has a
// slot for their item, and 0.6 s later the icons hide and the bag refreshes.
//
// Boxes are numbered consecutively over the particle systems in list order: system i's particle
// j pairs with box n_0 + ... + n_(i-1) + j, n_i being the system's share of the burst. A new
// burst is dropped while one flies (a ship burst also while a blast registers its blocks);
// without particle systems every burst is skipped.
//
// A manager on the main game object. The slots (a box under the manager and an icon under the
// icon folder each) are made once by Create and reused; they die with their parents. Main
// thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
class Template;
namespace render {
class Texture;
}
}  // namespace engine
class ZRBuildObject;

class ZRBombManager : public ZRManager<ZRBombManager> {
 public:
  // One debris slot.
  struct BLOCKPARTICLE {
    engine::Ref<engine::SceneObject> m_gObject;  // the box
    engine::Ref<engine::SceneObject> m_gUIIcon;  // the icon; none without an icon template
    int m_nBock = 0;  // the block a blast took, 0 when none
  };

  // What the bursts ask of the mining bag dialog. Installed by TempInvenDlg (dialogs); an empty
  // entry stands for a bag that is not open.
  struct Services {
    ZRSlot<bool(), "ZRBombManager::IsShow", "TempInvenDlg"> IsShow;
    // The anchored screen position of the bag slot holding nItem; zero when none holds it.
    ZRSlot<engine::Vec2(int nItem), "ZRBombManager::GetNewBlock", "TempInvenDlg"> GetNewBlock;
    // Refreshes the bag's list and totals.
    ZRSlot<void(), "ZRBombManager::UpdateData", "TempInvenDlg"> UpdateData;
  };
  static inline Services g_kServices;

  // Seconds a burst flies, and seconds the icons then fly to the bag.
  static constexpr float kPlayTime = 1.5f;
  static constexpr float kIconTime = 0.6f;
  // Screen offset from a box's canvas position to its icon.
  static constexpr engine::Vec2 kIconOffset{205.7f, -148.8f};

  // Fields, in declared order; the first six are set in the scene.
  engine::Vec2 TempDelta;  // extra screen offset of the icons
  float m_fSpeed = 7.0f;  // tumbling rate
  std::shared_ptr<engine::render::Texture> m_Texture;  // the block atlas
  std::shared_ptr<engine::Template> m_gBombBox;  // a debris box; without it nothing is made
  std::shared_ptr<engine::Template> m_gUIIcon;  // a debris icon with a raw image
  engine::Ref<engine::SceneObject> m_tUIDir;  // where the icons go
  int COUNT = 0;  // slots: 200, 100 on a BAD device
  std::vector<engine::Ref<engine::render::ParticleEmitter>> m_kPSystemList;
  std::vector<std::vector<engine::render::Particle>> m_kPartlcesList;  // COUNT per system
  std::vector<BLOCKPARTICLE> m_kList;
  bool m_bPlay = false;
  int m_nCount = 0;  // boxes of the current burst
  bool m_bBeginMap = false;

  ZRBombManager() = default;
  // A copy takes the scene settings, not the slots.
  ZRBombManager(const ZRBombManager& other);

  // Makes the slots and collects the particle systems; stays not created without a box template.
  void Create() override;
  void onUpdate() override;

  // Ship burst: one box per cell of kObject's block map, in map order, up to COUNT, split evenly
  // over the systems (the remainder is left out); each box at the cell's place (the ship's
  // rotation and scale not applied), in the block of the cell's item and the cell's colour.
  void PlayObject(ZRBuildObject* kObject);
  // Map burst: every system gets COUNT / S particles; Reg_Map places the next one at the terrain
  // cell (x, y, z) and shows its box when bTakeout (the block then flies to the bag at the end);
  // End_Map hands the placed particles back and starts the flight.
  void Begin_Map();
  void Reg_Map(int x, int y, int z, int nBlock, bool bTakeout);
  void End_Map();

  bool BPlay() const { return m_bPlay; }
  // Stores the value and schedules Timer kPlayTime later.
  void BPlay(bool value);
  // End of a burst: boxes stop, taken blocks fly to the bag, ResetUI follows kIconTime later.
  void Timer();
  // Hides every icon and refreshes the bag.
  void ResetUI();
  // The atlas offset of a block id (its low byte picks the row).
  void GetUV(engine::Vec2& vUV, int nBlock) const;
  // Gives gg's renderer a new "ZRShader" material showing block nBlock of tex in kcolor.
  void UpdateUV(engine::SceneObject* gg, const std::shared_ptr<engine::render::Texture>& tex, int nBlock,
                const engine::Color& kcolor);
  // One frame of flight: boxes follow their particles and tumble; icons follow their boxes.
  void Run();

 private:
  // The system's particles in world space and back (a system may simulate in its local space).
  static engine::Vec3 ToWorld(const engine::render::ParticleEmitter& system, const engine::Vec3& p);
  static engine::Vec3 FromWorld(const engine::render::ParticleEmitter& system, const engine::Vec3& p);
  // The systems' shares of the current burst (n_i).
  std::vector<int> m_kBurst;
  void ShowBox(int nBox, bool bShow);
};
