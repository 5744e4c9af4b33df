#pragma once
// ItemInfoSlot: the item stats panel. The owner sets m_nItem and m_nCount, then UpdateData fills
// the first texture view below the panel with the item's icon and each text below it whose
// object name it knows ("Count", "Title", "Grade", "HP", "Price", "Damage", "Speed", "Range",
// "Powertitle", "Power", compared without regard to case) from the item and weapon tables.
// ItemInfoBox: the inventory count box: every second the icon, the title and the inventory
// total of one item. Scene components. Main thread only.

#include <cstdint>
#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class ItemInfoSlot : public engine::Component {
 public:
  std::int32_t m_nItem = 0;   // the item shown; 0 = empty
  std::int32_t m_nCount = 0;  // shown by "Count"

  // Runs UpdateData once when the resource manager exists.
  void onEnable() override;

  // Fills the panel for m_nItem and m_nCount; item 0 empties it.
  void UpdateData();
  // The first texture view shows "Empty" and every text below the panel is emptied; a panel
  // without a texture view is left as it is.
  void Empty();
  // The caption and the value of the item's main power by its item type: "shipblock" "HP" and
  // its hp, "weapon" "공격" and the weapon's Damage, "Buster" "속도" and the weapon record's
  // Speed, "폭탄" "범위" and its Range; any other type "" and 0.
  static std::string GetPowerTitle(int nItem);
  static std::int32_t GetPower(int nItem);
};

class ItemInfoBox : public engine::Component {
 public:
  std::int32_t m_nItemID = 0;  // scene setting

  // Starts IRun.
  void onEnable() override;

  // The icon of m_nItemID in the first texture view below the box, its inventory total in each
  // text named "Count" and its title in each text named "Title".
  void UpdateData();
  // UpdateData at once, then every second of game time, also before the game has started.
  engine::Routine IRun();
};
