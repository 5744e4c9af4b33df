#pragma once
// The space map's planet widgets, scene components that read the page's selection:
// PlanetCheckslot marks one face slot as selected and as conquered or not, every 0.3 s;
// MapFaceInfo fills the face panel, each time it is enabled, with the face's expected resources
// and the planet's conquest line; RotatePlanet turns a small planet model to the face of the
// player's current stage when it is enabled. Main thread only.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZRBehaviour.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine
class ItemInfoSlot;

class PlanetCheckslot : public ZRVexalLib::ZRBehaviour {
 public:
  static constexpr float kRefreshTime = 0.3f;

  // Fields, in declared order; the scene sets them. Absent markers are skipped.
  engine::Ref<engine::SceneObject> m_fEffect;  // hidden at set-up
  engine::Ref<engine::SceneObject> m_gSelect;  // the face is the selected one
  engine::Ref<engine::SceneObject> m_gP1;      // the face's stage is conquered
  engine::Ref<engine::SceneObject> m_gP2;      // ... or not
  int m_nNumber = 0;                           // the slot's face number 1..6

  // Hides the effect and starts IRefresh.
  bool OnceRun() override;
  // UpdateData every kRefreshTime, forever.
  engine::Routine IRefresh();
  // The markers for the page's selected planet and face; nothing without the page.
  void UpdateData();
};

class MapFaceInfo : public engine::Component {
 public:
  static constexpr const char* kMapTable = "행성 - 맵생성";
  static constexpr const char* kJewelTable = "QRD_아이템 - 보석";
  static constexpr int kMineralItem = 37;
  static constexpr float kPopScale = 4.0f;
  static constexpr float kPopTime = 0.4f;
  static constexpr float kPopBackTime = 0.1f;

  // Fields, in declared order; the scene sets them.
  std::vector<engine::Ref<ItemInfoSlot>> m_gItemInfo;  // five: two gem slots, three resources
  engine::Ref<engine::ui::Text> m_kEndtask;            // the planet's conquest line
  std::vector<engine::Ref<engine::SceneObject>> m_gConquerd;
  std::vector<engine::Ref<engine::SceneObject>> m_gUnConquerd;
  bool m_bConquer = false;  // the selected face is conquered

  void onEnable() override;

  // The five counts for the selected stage's gem blocks e and resource blocks c at the gem
  // rate g and resource rate f: 100 / g · (0.68, 0.3) · e, then 100 / f · (0.8, 0.18, 0.02) · c,
  // truncated; a rate of 0 or less counts 0. The resource counts show at least 1.
  static std::vector<int> Counts(int e, int g, int c, int f);
  // "완전정복!" for six conquered faces, else the localised "정복완료  {0}/6".
  static std::string EndTaskLine(int nCount);
};

class RotatePlanet : public engine::Component {
 public:
  static constexpr float kRotateTime = 1.0f;

  // The face orientations, index = face.
  std::vector<engine::Vec3> VRotate{std::begin(ZRStageNumber::VRotate), std::end(ZRStageNumber::VRotate)};

  // Rotate to the face of the player's current stage (stage 0 gives face -1).
  void onEnable() override;
  // Turns the object to face nFace over kRotateTime; outside 0..5 an empty log line.
  void Rotate(int nFace);
};
