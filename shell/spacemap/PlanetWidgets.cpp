/*
 * Drives the planet view's widgets: face slots that poll the map for selection and conquest, an
 * information panel filled each time it is enabled, and a planet that turns to the face of the
 * player's current stage. The slots and the panel read the selection from Space_Map and progress
 * from ZRHeroManager, while the rotation needs only the latter. Missing managers lead to an early
 * return or to zero values.
 */
#include "shell/spacemap/PlanetWidgets.hpp"

#include <cstddef>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/Space_Map.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "world/profile/ZRHeroManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool bActive) {
  if (engine::SceneObject* g = o.get()) g->setActive(bActive);
}

// Without a profile a stage counts as not conquered, so callers need no null check of their own.
bool IsEndTask(int nStage) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && profile->IsEndTask(nStage);
}

}  // namespace

bool PlanetCheckslot::OnceRun() {
  SetActive(m_fEffect, false);
  startRoutine(IRefresh(), "IRefresh");
  return true;
}

engine::Routine PlanetCheckslot::IRefresh() {
  while (true) {
    // The wait comes first, so a slot gets its first update one kRefreshTime after OnceRun. The
    // loop has no exit of its own.
    co_await engine::seconds(kRefreshTime);
    UpdateData();
  }
}

void PlanetCheckslot::UpdateData() {
  const Space_Map* map = Space_Map::Instance();
  if (map == nullptr) return;
  // All three marks are cleared first because selection and conquest may have changed since the
  // last pass; afterwards exactly one of m_gP1 and m_gP2 is chosen.
  SetActive(m_gSelect, false);
  SetActive(m_gP1, false);
  SetActive(m_gP2, false);
  // Slots number faces from 1 and the map from 0, so slot 3 is selected when the map's face number
  // is 2. The stage lookup below subtracts 1 for the same reason.
  if (m_nNumber == map->m_nFaceNumber() + 1) SetActive(m_gSelect, true);
  const bool conquered = IsEndTask(ZRStageNumber::StageOfPlanet(map->GetPlanetID(), m_nNumber - 1));
  SetActive(conquered ? m_gP1 : m_gP2, true);
}

// Returns five counts, two from e and g, then three from c and f. The last three are raised from 0
// to 1, even for a zero rate. With c = 3 and f = 50 the products are 4.8, 1.08 and 0.12, which
// truncate to 4, 1 and 0 and come out as 4, 1 and 1.
std::vector<int> MapFaceInfo::Counts(int e, int g, int c, int f) {
  // Single precision, left to right, as the panel always counted.
  const auto count = [](int nRate, float fShare, int nBlocks) {
    // This also keeps a zero rate out of the division.
    if (nRate <= 0) return 0;
    return engine::math::truncToInt(100.0f / static_cast<float>(nRate) * fShare * static_cast<float>(nBlocks));
  };
  const auto atLeastOne = [](int n) { return n == 0 ? 1 : n; };
  return {count(g, 0.68f, e), count(g, 0.3f, e), atLeastOne(count(f, 0.8f, c)), atLeastOne(count(f, 0.18f, c)),
          atLeastOne(count(f, 0.02f, c))};
}

std::string MapFaceInfo::EndTaskLine(int nCount) {
  if (ZRStageNumber::IsVictory(nCount)) return "완전정복!";
  return engine::text::format(ZRLib::Localize("정복완료  {0}/6"), {nCount});
}

void MapFaceInfo::onEnable() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const Space_Map* map = Space_Map::Instance();
  if (data == nullptr || map == nullptr) return;
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const int stage = map->GetStageID();
  const int planetId = map->GetPlanetID();

  for (const auto& o : m_gConquerd) SetActive(o, false);
  for (const auto& o : m_gUnConquerd) SetActive(o, false);
  m_bConquer = IsEndTask(stage);
  for (const auto& o : m_bConquer ? m_gConquerd : m_gUnConquerd) SetActive(o, true);

  const ZRTableManager* tables = ZRTableManager::Instance();
  const auto cell = [tables](const char* szTable, const char* szColumn, int nKey) {
    // With no table manager both block numbers become 0, and Counts then gives 0, 0, 1, 1, 1.
    return tables != nullptr ? tables->GetTableInt(szTable, szColumn, nKey) : 0;
  };
  const int c = cell(kMapTable, "ResBlock", stage);
  const int e = cell(kMapTable, "GemBlock", stage);
  // The rates are those of the player's current stage, not of the selected one.
  const int current = profile != nullptr ? profile->m_nStageNumber : 0;
  const std::vector<int> counts = Counts(e, data->GetGoldRate(current), c, data->GetIRonRate(current));

  const std::vector<int> res = data->GetResBlockList(planetId);
  // The order must match that of Counts, since items and counts share one index. A planet with
  // fewer than three listed resources gets item 0 in the remaining places.
  const int items[] = {kMineralItem, data->GetBlockFromItem(cell(kJewelTable, "ID", map->m_nPlanetNumber())),
                       res.size() > 0 ? res[0] : 0, res.size() > 1 ? res[1] : 0, res.size() > 2 ? res[2] : 0};
  for (std::size_t i = 0; i < std::size(items) && i < m_gItemInfo.size(); ++i) {
    ItemInfoSlot* slot = m_gItemInfo[i].get();
    // Skipping an empty slot still advances i, so later slots keep their own item.
    if (slot == nullptr) continue;
    slot->m_nItem = items[i];
    slot->m_nCount = counts[i];
    slot->UpdateData();
  }

  engine::ui::Text* line = m_kEndtask.get();
  if (line == nullptr) return;
  line->setText(EndTaskLine(profile != nullptr ? profile->GetEndTaskPlanet(planetId) : 0));
  engine::tween::SequencePtr pop = engine::tween::sequence();
  pop->append(engine::tween::scale(line->transform(), kPopScale, kPopTime));
  pop->append(engine::tween::scale(line->transform(), 1.0f, kPopBackTime));
}

void RotatePlanet::onEnable() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  // The remainder keeps the sign: stage 0 gives -1.
  Rotate((profile->m_nStageNumber - 1) % ZRStageNumber::FACECOUNT);
}

void RotatePlanet::Rotate(int nFace) {
  // This catches the -1 from stage 0 as well as a face for which VRotate has no entry; the planet
  // then keeps its present rotation.
  if (nFace < 0 || static_cast<std::size_t>(nFace) >= VRotate.size()) {
    engine::log::info("");
    return;
  }
  engine::tween::rotateLocal(transform(), VRotate[static_cast<std::size_t>(nFace)], kRotateTime);
}
