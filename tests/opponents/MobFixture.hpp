#pragma once
// Test fixture for the wave manager and its path mobs: the node fixture's game root, face and
// player's ship, plus the built data pack, ships, parts, projectiles and paths with their managers,
// a mob holder and recorders of the manager's links upward.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRFileManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "opponents/waves/ZRMobManager.hpp"
#include "opponents/waves/ZRMobPath.hpp"
#include "tests/opponents/AIFixture.hpp"

namespace aitest {

class Mobs : public Nodes {
 protected:
  Mobs() {
    // The built data pack, ships, parts, projectiles, effects and paths, as the game reads them.
    const std::filesystem::path from = ZR_BUILT_RESOURCES;
    for (const char* folder : {"Gamedata", "AirCraft", "ItemObject", "Missile", "Path", "Particle", "Effect"}) {
      std::filesystem::copy(from / folder, h.content.root() / folder,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    files.Create();
    tables.ReceiveCSV(engine::Json{{"Result", "ok"}, {"CSVFile", engine::Json::array()}});
    // Mob level n: HP 100·n, damage 8·n, speed n, pauses 2..3 s; kind 1 below 8, kind 2 above.
    data.m_kMOBList.clear();
    for (int n = 1; n <= 12; ++n) {
      data.m_kMOBList.push_back({100 * n, 8 * n, static_cast<float>(n), 1.0f, 3.0f, 2.0f, n < 8 ? 1 : 2});
    }
    ZRArrayManager::StageData stage;
    stage.m_nStage = 1;
    stage.m_nLevel = 5;
    stage.m_nCount1 = 3;
    stage.m_fSpeed = 1.0f;
    stage.m_szPath = "NPath_1";
    stage.m_szBossPath = "NBoss_1";
    data.m_kStageDataList.assign(1, stage);
    ZRMobManager::Services& s = ZRMobManager::g_kServices;
    s.GetMobDir = [this] { return mobDir.get(); };
    s.SetDieDrone = [this] { ++droneKills; };
    s.SetBossDie = [this] { ++bossKills; };
    s.StartWarMessage = [this] { ++banners; };
    s.ShowTip = [this](const std::string& text) { tips.push_back(text); };
    s.ShowNotice = [this](float, const std::string& text, float) { notices.push_back(text); };
    s.ShowRewardKill = [this](int item, int) { rewards.push_back(item); };
    hero.SetPos({64, 40, 64});
    engine::globalRandom().seed(11);
  }
  ~Mobs() override {
    ZRMobManager::g_kServices = {};
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopAIAttack = false;
  }

  // The mobs under the holder.
  std::vector<ZRMobPath*> Spawned() {
    std::vector<ZRMobPath*> out;
    for (int i = 0; i < mobDir->childCount(); ++i) {
      if (ZRMobPath* m = mobDir->child(i)->getComponent<ZRMobPath>()) out.push_back(m);
    }
    return out;
  }

  ZRFileManager& files = SceneObject::create("ZRFileManager", root.get())->addComponent<ZRFileManager>();
  ZRTableManager& tables = SceneObject::create("ZRTableManager", root.get())->addComponent<ZRTableManager>();
  ZRArrayManager& data = SceneObject::create("ZRArrayManager", root.get())->addComponent<ZRArrayManager>();
  ZRResourceManager& resources =
      SceneObject::create("ZRResourceManager", root.get())->addComponent<ZRResourceManager>();
  ZRPoolManager& pools = SceneObject::create("ZRPoolManager", root.get())->addComponent<ZRPoolManager>();
  engine::Ref<SceneObject> mobDir = SceneObject::create("MobDir", root.get());
  int droneKills = 0;
  int bossKills = 0;
  int banners = 0;
  std::vector<std::string> tips;
  std::vector<std::string> notices;
  std::vector<int> rewards;
};

}  // namespace aitest
