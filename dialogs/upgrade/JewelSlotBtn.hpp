#pragma once
// JewelSlotBtn: the jewel button of one upgrade line (damage, range or speed) of an upgrade row.
// It shows the jewels the line's next step needs and those owned, switches the line between its
// gold lock and its jewel lock, and at a jewel step (levels 8, 16, 24 ...) spends the jewels and
// raises the level; at the other steps a click goes on to the line's gold button. The line's kind
// is the name of the button's grandparent: "Damage", "Range" or "Speed". Main thread only.

#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/buttons/ZRButton.hpp"

class JewelSlotBtn : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  static constexpr float kRefreshTime = 0.1f;

  // Fields, in declared order.
  engine::Ref<engine::ui::Image> m_kJwImage;   // the jewel's icon
  engine::Ref<engine::ui::Text> m_kCounttext;  // jewels needed
  engine::Ref<engine::ui::Text> m_kJewelCount;  // jewels owned
  engine::Ref<engine::SceneObject> m_gArrow;    // the marker of a jewel step
  engine::Ref<ZRButton> m_Btn;                  // the line's gold button
  engine::Ref<engine::SceneObject> c_gLock;     // shown at a jewel step
  engine::Ref<engine::SceneObject> j_gLock;     // shown at the other steps
  bool m_bUpgrade8 = false;                     // the line's next step is a jewel step

  // Jewels needed at level L: the jewel table's row (L - 1) / 8 + 1.
  static int GetNeedCount(int nLevel);
  // Whether level L is a jewel step ((L - 1) mod 8 = 7; level 0 is none).
  static bool IsJewelStep(int nLevel);

  void onEnable() override;
  void UpdateData();
  void OnClick();
  void OnJewel();

 private:
  struct Kind {
    int nItem = 0;           // the jewel item; 0 for a line of no known kind
    const char* szSprite = "";
    int nLevel = 0;          // the slot's level of that kind on the page
  };
  Kind GetKind() const;
  int Slot() const;
  engine::Routine IRefresh();
};
