/*
 * Holds what the structure types share: ownership, names, area checks and the cell-by-cell build
 * animation. With the making flag set, LoadMeshFunc moves the cells into m_kOrderBlock and empties
 * the block map. OnLoadEnd then starts IMakeBuild, which puts the cells back over several frames
 * and refreshes bounds, stats and collider at the end. The flag must therefore stay set from mesh
 * load to load end; the routine itself clears it.
 */
#include "world/structures/ZRUserBuild.hpp"

#include <algorithm>
#include <string>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/structures/ZRStageBuild.hpp"
#include "world/structures/ZRUserBuildManager.hpp"

bool ZRUserBuild::PlayerID(int& nID) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRObject* hero = profile != nullptr ? profile->GetHero() : nullptr;
  if (hero == nullptr) return false;
  // Written only on success, so callers must test the result before they use the id.
  nID = hero->m_nID;
  return true;
}

std::string ZRUserBuild::GetName() {
  switch (m_UnitType) {
    case ZREnum::UNITTYPE::TURRET:
      return engine::text::format("Lv. {0} 포탑", {NLevel()});
    case ZREnum::UNITTYPE::STAGE:
      return engine::text::format("Lv. {0} 정거장", {NLevel()});
    default:
      return m_szUsername;
  }
}

std::string ZRUserBuild::GetValue(const std::string& szKey) {
  if (szKey == "Kill") return std::to_string(m_nkill);
  return ZRAirObject::GetValue(szKey);
}

bool ZRUserBuild::IsHeroTeam() {
  int me = 0;
  return PlayerID(me) && m_nUserID == me;
}

void ZRUserBuild::CheckDie() {
  if (ZRGlobal::g_bSingleGame) ZRAirObject::CheckDie();
}

void ZRUserBuild::Close() {
  ZRAirObject::Close();
  engine::destroy(&object());
}

void ZRUserBuild::SetPos(const engine::Vec3& vPos) { transform().setPosition(vPos); }

bool ZRUserBuild::LoadMeshFunc() {
  // Queued before the base step, because MakerOrder empties m_kData and the mesh then starts
  // without cells.
  if (m_bMakingFlag) MakerOrder();
  return ZRAirObject::LoadMeshFunc();
}

void ZRUserBuild::FitSphere() {
  auto* sphere = object().getComponent<engine::physics::SphereShape>();
  // Added only when none is there, so later calls resize the one sphere instead of stacking new
  // ones.
  if (sphere == nullptr) sphere = &object().addComponent<engine::physics::SphereShape>();
  sphere->setRadius(m_vSize.x);
  sphere->setCenter(m_vCenter);
}

bool ZRUserBuild::LoadObjectFunc() {
  const bool result = ZRAirObject::LoadObjectFunc();
  FitSphere();
  return result;
}

void ZRUserBuild::OnLoadEnd() {
  if (m_bMakingFlag) {
    // A reload during the animation would otherwise leave two routines placing cells in the same
    // structure.
    stopRoutine("IMakeBuild");
    startRoutine(IMakeBuild(), "IMakeBuild");
  }
  if (IsHeroTeam()) {
    if (ZRMapManager* map = ZRMapManager::Instance()) map->m_bUpdateBuildMask = true;
  }
  ZRAirObject::OnLoadEnd();
}

bool ZRUserBuild::IsArea(int x, int z) {
  ZRUserBuildManager* builds = ZRUserBuildManager::Instance();
  // Only a station answers; any other structure under that id gives no area.
  auto* stage = dynamic_cast<ZRStageBuild*>(builds != nullptr ? builds->GetObject(m_nStageID) : nullptr);
  return stage != nullptr && stage->IsArea(x, z);
}

void ZRUserBuild::Message(const std::string& szstr, float flifetime) {
  if (ZRObject::g_kServices.UnitPanelMessage) ZRObject::g_kServices.UnitPanelMessage(*this, szstr, flifetime);
}

// An empty text for no time clears the panel's message.
void ZRUserBuild::StopMessage() { Message("", 0.0f); }

void ZRUserBuild::MakerOrder() {
  m_kOrderBlock.clear();
  const int w = SELLWIDTH;
  // With y outermost the queue goes layer by layer: each cell of y 0 comes before the first of y
  // 1, so the structure rises from the bottom.
  for (int y = 0; y < w; ++y) {
    for (int z = 0; z < w; ++z) {
      for (int x = 0; x < w; ++x) {
        auto it = m_kData.find(GetKey(x, y, z));
        // A missing key and block number 0 both mean an empty cell. The lookup uses find, which
        // adds no entries for the gaps.
        if (it == m_kData.end() || it->second.nBlock == 0) continue;
        m_kOrderBlock.push_back({x, y, z, it->second.nBlock, it->second.nShape, it->second.nColor});
      }
    }
  }
  m_kData.clear();
}

namespace {

engine::SceneObject* Panel(ZRObject& o) {
  return ZRObject::g_kServices.UnitPanel ? ZRObject::g_kServices.UnitPanel(o) : nullptr;
}

void DebugLog(const std::string& text) {
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) {
    debug->Log(text);
  } else {
    engine::log::info(text);
  }
}

}  // namespace

engine::Routine ZRUserBuild::IMakeBuild() {
  if (engine::SceneObject* panel = Panel(*this)) panel->setActive(false);
  m_bMakingFlag = false;
  // OnLoadEnd starts this routine before its base step; the wait lets that step finish before the
  // first cell is placed.
  co_await engine::nextFrame();

  const float start = engine::Time::now();
  Message("건설 중!", 1000.0f);
  // The queue is taken whole: a new load that queues again starts its own animation.
  const std::vector<TBlockData> order = std::move(m_kOrderBlock);
  m_kOrderBlock.clear();
  int placed = 0;
  for (const TBlockData& c : order) {
    SetBlock(c.x, c.y, c.z, c.nBlock, c.nShape, c.nColor);
    UpdateBlock();
    // Each fourth cell ends the frame: 10 cells pause after the 4th and the 8th, and the last 2
    // follow in a third batch.
    if (++placed % 4 == 0) co_await engine::nextFrame();
  }

  Message("건설 완료!", 3.0f);
  DebugLog(engine::text::format("건축 시간 {0}", {engine::Time::now() - start}));
  CallSize();
  CalPower();
  // Fitted again because the cells came back only after the load, and after CallSize so that it
  // follows the finished structure.
  FitSphere();
  if (engine::SceneObject* panel = Panel(*this)) panel->setActive(true);
  MakeProgressBar();
  // Set last, so IsBuildEndTask turns true only after bounds, stats, collider and panel have been
  // handled.
  m_bBuildEndTask = true;
}
