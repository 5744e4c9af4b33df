/*
 * Translates the profile's grade into a picture stem, the stem into a marker index, and the index
 * into a scene position for the player's marker, before the window opens.
 */
#include "dialogs/ranking/TearInfoDlg.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/profile/ZRHeroManager.hpp"

int TearInfoDlg::MarkerIndex(const std::string& szStem) {
  static const std::array<std::pair<const char*, int>, 5> kMarkers = {
      {{"silver", 1}, {"gold", 2}, {"platinum", 3}, {"diamond", 4}, {"master", 5}}};
  for (const auto& [stem, index] : kMarkers) {
    if (szStem == stem) return index;
  }
  // An unlisted or empty stem also lands on position 0.
  return 0;
}

void TearInfoDlg::Open() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("TearInfoDlg: no profile for the player's grade");
  } else {
    const int nIndex = MarkerIndex(ZRGlobal::GetGradeFileName(profile->m_nGrade));
    // The scene may fill fewer than six positions, so the index is checked before use.
    engine::SceneObject* pos =
        static_cast<std::size_t>(nIndex) < m_gPos.size() ? m_gPos[static_cast<std::size_t>(nIndex)].get() : nullptr;
    engine::SceneObject* marker = m_gMyGrade.get();
    if (pos == nullptr || marker == nullptr) {
      engine::log::warn("TearInfoDlg: no marker or marker position " + std::to_string(nIndex));
    } else {
      // Local coordinates are copied, so both objects need the same parent space.
      marker->transform().setLocalPosition(pos->transform().localPosition());
    }
  }
  // The chart opens even if the marker could not be placed.
  WindowUI<TearInfoDlg>::Open();
}
