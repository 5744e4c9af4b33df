#pragma once
// ZRMobManager: the wave manager of a war stage. It spawns the stage's path mobs one after
// another, the boss when the stage run asks for it, and the reward event mob of mining runs;
// every mob reports its death to the play page. A component on the stage's object; when it is
// destroyed it destroys the mobs it made. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ZRMobPath;
class ZREventMob;

namespace engine {
class SceneObject;
}

class ZRMobManager : public engine::Component {
 public:
  // What the manager and its mobs ask of the layers above. An empty entry stands for an absent
  // link: nothing is shown, reported or played.
  struct Services {
    // The play page's one-shot target-view switch, read and cleared. Installed by GamePlay (shell).
    ZRSlot<bool(), "ZRMobManager::IsTargetViewON", "GamePlay"> IsTargetViewON;
    ZRSlot<void(bool bOn), "ZRMobManager::SetTargetViewON", "GamePlay"> SetTargetViewON;
    // The mission banner. Installed by GamePlay (shell).
    ZRSlot<void(), "ZRMobManager::StartWarMessage", "GamePlay"> StartWarMessage;
    // One kill of a drone and of a boss. Installed by GamePlay (shell).
    ZRSlot<void(), "ZRMobManager::SetDieDrone", "GamePlay"> SetDieDrone;
    ZRSlot<void(), "ZRMobManager::SetBossDie", "GamePlay"> SetBossDie;
    // The scene object under which enemies are made. Installed by Game_App (shell).
    ZRSlot<engine::SceneObject*(), "ZRMobManager::GetMobDir", "Game_App"> GetMobDir;
    // Plays the production of that name with its close action. Installed by ZRProductionRoot
    // (shell).
    ZRSlot<void(const std::string& szName, std::function<void()> close), "ZRMobManager::PlayProduction",
           "ZRProductionRoot">
        PlayProduction;
    // A tip without close action (TipMessageDlg). Installed by GamePlay's registration (shell).
    ZRSlot<void(const std::string& szMessage), "ZRMobManager::ShowTip", "GamePlay"> ShowTip;
    // A toast at that height for that many seconds (NoticeMessage). Installed by GamePlay's
    // registration (shell).
    ZRSlot<void(float fHeight, const std::string& szMessage, float fTime), "ZRMobManager::ShowNotice", "GamePlay">
        ShowNotice;
    // The event mob's reward popup. Installed by RewardKillDlg (dialogs).
    ZRSlot<void(std::int32_t nItem, std::int32_t nCount), "ZRMobManager::ShowRewardKill", "RewardKillDlg">
        ShowRewardKill;
  };
  static inline Services g_kServices;

  // Fields.
  std::vector<engine::Ref<ZRMobPath>> m_kMobList;  // every mob made here, never pruned
  ZRArrayManager::StageData m_kStage;              // copy of the stage row
  engine::Ref<engine::SceneObject> m_gTarget;      // the player's ship's hit-target dummy
  bool m_bBoss = false;                            // the boss has been ordered

  // The manager of the running stage, set by Begin; null once that manager is gone.
  static ZRMobManager* Instance() { return _instance.get(); }

  // Instance := this, the target dummy and the row; in war mode the wave routine starts.
  void Begin(const ZRArrayManager::StageData& kStage, bool bWarmode);
  // Once per manager: _MakeBoss 1.2 s later.
  void MakeBoss();
  void _MakeBoss();
  // An event mob at once, and the tip.
  void MakeEvent();
  // The attack hold lifts and the mission banner shows.
  void StartAttack();
  // The world position of the target dummy, or zero without one.
  engine::Vec3 GetTarget() const;
  // The stage's boss path or enemy path.
  static std::string GetPath(std::int32_t nStage, bool bBoss);
  // A new mob under the scene's mob holder, begun at the stage level, its death reported to the
  // play page. Null when it cannot be made.
  ZRMobPath* MakeDrone(std::int32_t nMob, bool bBoss, const std::string& szPath, float fSpeed);
  // The same at level nLevel, for a fight run without a wave manager (the tutorial's).
  static ZRMobPath* MakeDrone(std::int32_t nLevel, std::int32_t nMob, bool bBoss, const std::string& szPath,
                              float fSpeed);
  // A new event mob under the mob holder, begun; null when it cannot be made.
  static ZREventMob* MakeEventMob();
  // The wave: the mob type of the stage level, the 2-s fire hold, then m_nCount1 mobs 1-3 s
  // apart (4-7 s for three or fewer).
  engine::Routine IMake();

  // The mobs still standing go with the manager.
  void onDestroy() override;

 private:
  static inline engine::Ref<ZRMobManager> _instance;
};
