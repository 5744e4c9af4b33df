/*
 * Picks which of a row's two state objects is visible by using ownership as the index: row 0 asks
 * for shape 1, and an owned shape shows object 1.
 */
#include "dialogs/edit/ShapeShopSlot.hpp"

#include <cstddef>

#include "engine/scene/scene_object.hpp"
#include "world/profile/ZRHeroManager.hpp"

bool ShapeShopSlot::UpdateData() {
  for (const auto& o : m_gObject) {
    if (engine::SceneObject* g = o.get()) g->setActive(false);
  }
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Without a profile the row counts as not owned.
  const bool bOwned = profile != nullptr && profile->GetShape(m_nNumber + 1);
  const std::size_t shown = bOwned ? 1 : 0;
  if (shown < m_gObject.size()) {
    if (engine::SceneObject* g = m_gObject[shown].get()) g->setActive(true);
  }
  return SlotItemUI::UpdateData();
}
