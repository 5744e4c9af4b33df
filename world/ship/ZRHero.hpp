#pragma once
// ZRHero: the player's own ship, a flying object (ZRAirObject) that the scene supplies and the
// player profile loads at login; one at a time, reached through the profile's m_gHero. It fires
// its weapon parts and reports the shots, mines by script (auto-farming), follows a target,
// shows its damage as missing hull cells (one HP record per hull cell), takes local, rammed and
// server hits, dies once per life and is revived by ResetHP. The ship object is never destroyed
// by its own death.
//
// A component owned by its scene object; the widgets and scene objects it shows are the scene's
// and are held through Refs. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace engine {
namespace render {
class Camera;
}  // namespace render
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class ZRHero : public ZRAirObject {
 public:
  // One hull cell's HP.
  class HPBLOCK {
   public:
    int m_nItem = 0;   // item id of the cell
    int m_nHP = 0;     // remaining HP
    int m_nMaxHP = 0;  // the item's hp
    bool IsRepair() const { return m_nHP < m_nMaxHP; }
    bool IsDestroy() const { return m_nHP <= 0; }
    void Repair() { m_nHP = m_nMaxHP; }
  };

  // What the ship asks of the subsystems built above the world. Each owner installs its entry;
  // an empty entry stands for an absent service and the step that needs it does nothing.
  struct Services {
    // Reports a shot at vTarget with the weapon type. Installed by ZRSocketManager (net).
    ZRSlot<void(int nID, const engine::Vec3& vTarget, int nWeaponType), "ZRHero::SendShootPOS", "ZRSocketManager">
        SendShootPOS;
    // The leave-world request. Installed by ZRSocketManager (net).
    ZRSlot<void(), "ZRHero::SendWorldClose", "ZRSocketManager"> SendWorldClose;
    // Resets the stage run's multiplayer kill count. Installed by GamePlay (shell).
    ZRSlot<void(), "ZRHero::CloseMultiMap", "GamePlay"> CloseMultiMap;
    // The death dialog naming the killer. Installed by DieMessageDlg (dialogs).
    ZRSlot<void(const std::string& szKiller), "ZRHero::ShowDieMessage", "DieMessageDlg"> ShowDieMessage;
    // Empties the mining bag. Installed by TempInvenDlg (dialogs).
    ZRSlot<void(), "ZRHero::ClearInven", "TempInvenDlg"> ClearInven;
    // The behaviour-script walker that mines for the ship: made on the ship with the farming
    // document and these settings, removed, or given a new cooldown and speed. Installed by
    // ZRAIEntity (opponents).
    ZRSlot<void(ZRHero& kHero, float fCooltime, float fSpeed), "ZRHero::BeginParming", "ZRAIEntity"> BeginParming;
    ZRSlot<void(ZRHero& kHero), "ZRHero::RemoveParming", "ZRAIEntity"> RemoveParming;
    ZRSlot<void(ZRHero& kHero, float fCooltime, float fSpeed), "ZRHero::SetParmingSpeed", "ZRAIEntity"> SetParmingSpeed;
    // The inventory: one nItem removed. Installed by ZRInvenManager (net).
    ZRSlot<void(int nItem, int nCount), "ZRHero::DelInvenItem", "ZRInvenManager"> DelInvenItem;
    // The inventory's items in inventory order (0 for an empty slot). Installed by
    // ZRInvenManager (net).
    ZRSlot<std::vector<int>(), "ZRHero::GetInvenItems", "ZRInvenManager"> GetInvenItems;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  int m_nShootCount = 0;  // shots fired by the player
  engine::Ref<engine::SceneObject> m_gHitTargetDummy;  // where others aim
  engine::Ref<engine::SceneObject> m_kSmokeEffect;     // shown while dead
  engine::Ref<engine::SceneObject> m_gCamPos;          // read by the gameplay camera
  engine::Ref<engine::SceneObject> m_gParming;         // auto-farming check point
  bool m_bAutoFlag = false;  // auto-farming runs; the ramming probe ignores contacts
  int m_nBlokcCount = 0;     // block counter of scripted steps and own blasts
  engine::Ref<ZRObject> m_gFollowObject;  // followed object; none = no following
  // Homing shots allowed: set for a player still in the tutorial and on war stages of the
  // beginner period.
  bool m_bYudotan = false;
  engine::Ref<engine::SceneObject> m_gDieScreen;  // death overlay
  engine::Ref<engine::render::Camera> m_gCaptureCamera;   // showcase and capture camera
  std::map<int, HPBLOCK> m_kHPBlock;              // cell key -> hull HP; no entry = whole
  engine::Ref<engine::SceneObject> m_gWarp;       // warp effect
  engine::Ref<engine::ui::Text> m_kDamageText;    // "HP/max HP"
  engine::Ref<engine::ui::Slider> m_kHpBar;       // HP fraction
  // The unit whose behaviour script last took this ship as its enemy, or the duel partner;
  // cleared when a stage play starts and when the player taps to aim.
  engine::Ref<ZRObject> m_gEnemy;
  float m_fMoveValue = 0.0f;  // x to which the hidden-item text slides
  engine::Ref<engine::SceneObject> m_gHidenItem;  // hidden-item icon
  engine::Ref<engine::SceneObject> m_gTextInfo;   // hidden-item text

  // The profile's ship (ZRHeroManager::m_gHero) when it is a ZRHero; null otherwise.
  static ZRHero* Instance();

  // Engine steps: the layer and hidden effects on wake; the follow and refresh routines run
  // while the component is enabled.
  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Overrides, in slot order ---
  int GetGrade() override;
  bool IsDrone() override { return true; }
  // Hands the cell's block id to ZRGlobal::CheckBlock, then empties the selected face's cell
  // (fast remesh) and records it as removed.
  void TakeMapBlock(int x, int y, int z) override;
  void MultiMapDie() override {}
  // Once per life; see ZRHeroDamage.cpp.
  void SetDie() override;
  // Through the mover when there is one, else the object's own placement.
  void SetPos(const engine::Vec3& vPos) override;
  // The base load by name; the scene object keeps its own name.
  void Load(const std::string& szName) override;
  void HpEvent() override;
  void SetObjectType() override { m_ObjectType = ZREnum::ZROBJECTTYPE::HERO; }
  // HP and energy fractions 1, pilot USER, then the base create.
  void Create(int nID) override;
  // The first weapon part fires the bomb template; nothing without weapon parts. False when
  // nothing fired.
  void BombShoot(const engine::Vec3& vTarget, int nBlockCount, const std::string& szBomb) override;
  bool FireBomb(const engine::Vec3& vTarget, int nBlockCount, const std::string& szBomb);
  void AIShoot(bool bDetected, ZRObject* kTarget) override;
  void AIShootPos(bool bDetected, const engine::Vec3& vPos) override;
  void SetDamage(int nHitter, int nDamage, float fhp) override;
  // MakeHPBlock, then the mesh-dirty flag.
  void ConvertHPBlock() override;
  // The base tag, then layer 14 on the editor collider child.
  void SetTag(const std::string& szTag) override;
  void SetRest(int nmode) override { m_nRest = nmode; }
  bool IsHeroTeam() override { return true; }
  void MakeProgressBar() override {}
  // Layer 12 on the whole tree, FixPos, HpEvent, loaded, tag "Hero".
  void OnLoadEnd() override;
  // Ignored while dead or invincible; else the base hit, HitCheck, and in network play SetDie
  // at 0 HP.
  void OnHit(int nDamage) override;
  void HitReAction() override;
  // The base stats walk, then forward speed from the profile.
  void CalPower() override;
  bool IsDelFile(int x, int y, int z) override;
  void DelHpBlock(int num) override { m_kHPBlock.erase(num); }
  // Slots numbered 1..n in list order, each part's damage, speed, missile and blocks per hit
  // from the profile's levels of its slot; the ship's damage is their sum; then the speeds.
  void WeaponSetting() override;
  // Nothing while dead; else counts and reports the shot, then every weapon part of the
  // selected type fires (detection forced on).
  void Shoot(bool bDeteted, const engine::Vec3& vTarget, engine::SceneObject* gTarget) override;
  void CheckDie() override;
  void BeginHPBar() override {}

  // --- Weapons ---
  void TutoWeaponSetting();
  void AutoShoot(const engine::Vec3& vTarget);
  // Whether any weapon part has weapon type nType.
  bool IsWeaponType(int nType) const;
  // Selects the next weapon type the ship carries, trying (selected + k) mod 4 for k = 1..4;
  // false, the selection unchanged, when it carries no weapon part.
  bool ChangeNextWeapon();
  // Position of the first part under ItemBody; zero when none.
  engine::Vec3 GetDetectPos() const;
  // The ramming probe: on (armed 3 s later) or off; nothing without a probe.
  void SetBlockDeteting(bool flag);

  // --- Auto-farming ---
  void BeginAIParming();
  void StopAIParming();
  void AIDelete();
  // The farming level table: levels 2..7, any other level 0 s and speed 280.
  static float GetAutoCooltime(int n);
  static float GetAutoSpeed(int n);
  void AutoParmingSpeed(int n);
  void BeginCheckBlock() { m_nBlokcCount = 0; }
  void CheckBlockCount() { ++m_nBlokcCount; }
  bool CheckBlock(int nCount) const { return nCount < m_nBlokcCount; }
  engine::Vec3 GetParmingCheck() const;

  // --- View modes ---
  void Show(bool flag);
  bool IsShow() const;
  void BeginCapture();
  void EndCapture();
  void ZoomCameara(float ff);
  // Plays the production "HeroRound".
  void CameraAround();
  void SetWarp(bool flag);

  // --- Ship content ---
  // Gives every own cell's item back to the inventory once, then takes kObject's cells (hull
  // items become item 1).
  void CopyUserAir(ZRAirObject& kObject);
  // Raises and sends the profile's weapon and booster counts when the ship has more.
  void CheckEquip();
  void ChangeSlot(int nSlot, int nItem);
  // The first inventory item of nItem's item type with a higher price than nItem's; 0 when none
  // (or without an inventory or an item table).
  int FindUpInven(int nItem) const;
  void DelInven(int nItem);
  // The hidden-item reward: icon and text tweens.
  void TakeHiddenBlock();

  // --- Other queries ---
  // Network play and more than 128 units from the ship in the XZ plane; false in single play
  // and without a ship.
  static bool IsFarDist(const engine::Vec3& vPos);
  bool IsRun() const;
  engine::SceneObject* GetHeroHitTarget() const { return m_gHitTargetDummy.get(); }
  void SetFollow(ZRObject* gTarget) { m_gFollowObject = gTarget; }
  void SetEnemy(ZRObject* kObject) { m_gEnemy = kObject; }
  ZRObject* GetEnemy() const { return m_gEnemy.get(); }

  // --- Hull, damage and death (ZRHeroDamage.cpp) ---
  // Rebuilds m_kHPBlock: hull cells nearest (16, 4, 16) stay whole until their hp add up to
  // the current HP; the last ten cells of the order are never tracked.
  void MakeHPBlock();
  bool IsDestroyBlock(int num) const;
  bool IsRepairBlock(int num) const;
  void AddHpBlock(int num, int nItem);
  void RepairBlock(int num);
  // Ramming: a tenth of the maximum HP.
  void OnMapDetect();
  // Label, bar and the floating damage text.
  void HitCheck(int nDamage);
  void ResetHP();
  void SetFullHP();
  void ResetEnergy();
  void SetResenHP();
  bool WorkerRefrsh();
  void UseEnergy(bool bStop);
  void ResetMusuk();

  // --- Routines ---
  // Every 0.2 s: face the follow target; move toward it while farther than 8, else stop.
  engine::Routine FollowRun();
  // Every 0.1 s: the block object's refresh step (one rebuild per period of changes).
  engine::Routine RunFunction();
  // One follow step (the body of FollowRun).
  void FollowStep();

 private:
  void RefreshHPView();
  void CloseDieBody();
};
