#pragma once
// BombSlot: the stage screen's bomb button. It shows the player's first bomb item from the
// inventory; when selected, the stage run turns the next tap on the world into a bomb drop by
// the player's ship (OnBomb), at most one per ZRGlobal::COOLTIME. A component of the stage
// screen, owned by its object; the widgets are the scene's. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine::ui {
class Image;
class Text;
class TextureImage;
}  // namespace engine::ui

class BombSlot : public engine::Component {
 public:
  // What the slot asks of the subsystems built above the world. Each owner installs its entry;
  // an empty entry stands for an absent service.
  struct Services {
    // The inventory's total count of an item; one or more removed. Installed by ZRInvenManager
    // (net).
    ZRSlot<int(int nItem), "BombSlot::GetItemTotalCount", "ZRInvenManager"> GetItemTotalCount;
    ZRSlot<void(int nItem, int nCount), "BombSlot::DelItem", "ZRInvenManager"> DelItem;
    // The stage run's selected bomb slot := nNumber. Installed by GamePlay (shell).
    ZRSlot<void(int nNumber), "BombSlot::NSelectBomb", "GamePlay"> NSelectBomb;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  int m_nNumber = 0;  // slot number handed to the stage run
  engine::Ref<engine::ui::Image> m_BombCoolTime;  // fill 1 = just used, 0 = ready
  engine::Ref<engine::ui::Text> m_kBombLevel;
  engine::Ref<engine::ui::Text> m_kBombCount;
  engine::Ref<engine::ui::TextureImage> m_kBombImage;
  engine::Ref<engine::SceneObject> m_gSelect;  // shown = selected
  float m_fBombStartCooltime = 0.0f;  // game time at which the last cooldown began
  std::shared_ptr<ZRStruct::SLOTITEM> m_kItem;

  // Binds the inventory slot (null: none) and refreshes the icon, level and count; hidden
  // without an item.
  void UpdateData(std::shared_ptr<ZRStruct::SLOTITEM> kItem);
  ZRStruct::GITEMDATA GetBomb() const;
  // Selected, with an item and a count.
  bool IsBomb() const;
  void OnSelectClick();
  void SelectBomb();
  void UnSelect();
  bool IsBombCooltime() const;
  // Outside the cooldown: the cooldown restarts and the player's ship drops the bound bomb at
  // vTarget; one item is used only when a bomb fired.
  void OnBomb(const engine::Vec3& vTarget);
};
