#pragma once
// ShapeShopSlot: one row of the shape shop's list (row r sells shape r + 1): the row's standard
// binding plus its two state objects, [0] shown while the shape is not owned, [1] once it is.
// Main thread only.

#include <vector>

#include "engine/scene/ref.hpp"
#include "ui/list/SlotItemUI.hpp"

class ShapeShopSlot : public SlotItemUI {
 public:
  // Fields, in declared order.
  std::vector<engine::Ref<engine::SceneObject>> m_gObject;  // [0] not owned, [1] owned

  // Both state objects hidden, the one for the row's shape shown, then the standard binding.
  bool UpdateData() override;
};
