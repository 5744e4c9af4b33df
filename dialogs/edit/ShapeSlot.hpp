#pragma once
// ShapeSlot: one shape button of the ship editor, a scene component under the palette window or
// the editor page's shape panel. It shows its lock while its shape is not owned, opens the shape
// shop, and pays its shape with blocks. Its statics are the shop's too: the block payment and the
// refresh of every shape button. Main thread only.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class SceneObject;
}

class ShapeSlot : public engine::Component {
 public:
  static constexpr bool kUiComponent = true;
  // The shape sheet, keyed by shape number: "Price" (gems or blocks), "ItemID" (the block item).
  static constexpr const char* kShapeSheet = "QRD_아이템 - 모양";
  static constexpr const char* kShortBlocks = "블록이 부족합니다!";

  // Fields, in declared order.
  int number = 0;                            // the shape number, from 1; 0 for no shape
  engine::Ref<engine::SceneObject> m_kLock;  // the lock overlay

  void onEnable() override { UpdateData(); }
  // With a profile and a shape number, the lock shows exactly while the shape is not owned.
  void UpdateData();
  // Opens the shape shop.
  void OnShape();
  // Pays the shape with the sheet's blocks (row number: "Price" units of "ItemID"), then
  // unlocks it and refreshes the shape buttons.
  void _Buy();
  void _Cancel() {}

  // Whether shape nShape may be bought: one of the profile's shapes and not owned yet (logged
  // otherwise).
  static bool IsBuyable(int nShape);
  // Takes nCount units of nItem: from the palette while the editor page is shown (and from the
  // inventory as far as it holds them, for an exit that writes nothing back), else from the
  // inventory. Too few units: the toast and false, nothing taken.
  static bool PayBlocks(int nItem, int nCount);
  // UpdateData on every shape button under the palette window and the editor page.
  static void RefreshAll();
};
