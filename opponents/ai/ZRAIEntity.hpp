#pragma once
// ZRAIEntity: the behaviour-script interpreter of one computer-driven unit. It walks the script's
// node tree pass after pass; each node is a resumable routine named by its label in the label
// table, and its result (m_bResult) decides whether its children are walked. Also holds the
// steering every move of the unit goes through. Lives on the unit's scene object beside its
// ZRObject and dies with it. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/storage/ZRJSon.hpp"

class ZRGroupAI;
class ZRObject;

class ZRAIEntity : public engine::Component {
 public:
  using Node = engine::Routine (ZRAIEntity::*)();
  using CallBackFunction = std::function<void()>;

  // What the interpreter asks of the layers above it. An empty entry stands for an absent link.
  struct Services {
    // The UDP position sync is connected. Installed by ZRUdpManager (net).
    ZRSlot<bool(), "ZRAIEntity::IsUdpConnected", "ZRUdpManager"> IsUdpConnected;
    // Hands a unit's position to the UDP manager, which sends it while the sync runs; false
    // when there is no UDP manager. Installed by ZRUdpManager (net).
    ZRSlot<bool(std::int32_t nID, const engine::Vec3& vPos, float fYaw), "ZRAIEntity::SendMoveData", "ZRUdpManager">
        SendMoveData;
    // Asks the server for a unit's ownership (multiplayer, logged in). Installed by
    // ZRSocketManager (net).
    ZRSlot<void(std::int32_t nAiID), "ZRAIEntity::SendAskOwner", "ZRSocketManager"> SendAskOwner;
    // Announces a unit's shot at an object (multiplayer, logged in). Installed by
    // ZRSocketManager (net).
    ZRSlot<void(std::int32_t nShooter, std::int32_t nTarget, std::int32_t nWeapon), "ZRAIEntity::SendShoot",
           "ZRSocketManager">
        SendShoot;
    // Announces a unit's shot at a point (multiplayer, logged in). Installed by ZRSocketManager
    // (net).
    ZRSlot<void(std::int32_t nShooter, const engine::Vec3& vPos, std::int32_t nWeapon), "ZRAIEntity::SendShootPOS",
           "ZRSocketManager">
        SendShootPOS;
    // The nearest player ship of another team within the sight range less one, or null.
    // Installed by ZRUserManager (net).
    ZRSlot<ZRObject*(std::int32_t nTeam, const engine::Vec3& vPos, float fSightRange), "ZRAIEntity::SearchUser",
           "ZRUserManager">
        SearchUser;
    // The play page runs the tutorial multiplayer world. Installed by GamePlay (shell).
    ZRSlot<bool(), "ZRAIEntity::IsTutoMulti", "GamePlay"> IsTutoMulti;
  };
  static inline Services g_kServices;

  bool m_bResult = false;
  bool m_bDebug = false;
  engine::Ref<ZRObject> m_gParent;
  ZREnum::AITYPE m_AITYPE = ZREnum::AITYPE::PASSIVE;
  bool m_bFirstAttack = false;
  float m_fSightRange = 80;
  float m_Range = 32;
  float m_Speed = 0;
  float m_fCooltime = 3;
  float m_fThinktime = 0;     // think time given by the owner; nothing reads it
  std::string m_szEnmeyTag;   // enemy tag given by the owner; nothing reads it
  float m_fShoottime = 0;
  float m_fBoomCooltime = 0;
  engine::Vec3 m_vMove;
  engine::Vec3 m_vCenter;
  engine::Vec3 m_vTargetBlockPos;
  engine::Vec3 m_vTarget;
  std::shared_ptr<const engine::Json> m_jData;
  std::map<std::string, std::string> m_FuctionList;
  bool m_bCreated = false;
  engine::Ref<ZRObject> m_gEnemy;
  bool m_bMoved = false;
  bool m_bBattleStart = false;
  std::int32_t m_nRandomValue = 0;
  std::array<float, 10> m_fDelayStart{};
  std::array<std::int32_t, 6> Delaytime{10, 30, 60, 120, 180, 300};
  bool m_bOnceFlag = false;
  bool m_bNowFlag = false;
  std::int32_t m_nNowArea = -1;
  static inline std::int32_t m_PathCount = 0;
  engine::Vec3 m_vPos;
  engine::Vec3 m_vCheckPos;
  float m_fCheckYaw = 0;

  // Attaches to a unit and starts walking; nothing at all when no face map is loaded.
  void Create(ZRObject* kUnit, std::shared_ptr<const engine::Json> jScript);
  void Begin();
  void Stop() { stopAllRoutines(); }
  void SetDie() {}
  void SetEnemy(ZRObject* kEnemy);
  ZRObject* GetEnemy() const;
  int GetID() const;
  void SetMove(const engine::Vec3& vPos) { m_vMove = vPos; }
  engine::Vec3 GetRandomCenterPos();
  bool CheckDelay(int n);
  engine::Routine WaitTimeFunc(float fSeconds);
  void RegFunction();
  engine::Routine RunFunction();
  engine::Routine RunDirCor(const engine::Json& kList);
  void DebugPrint(const std::string& szText);

  // The node routine of a node name, or null when that node is not built.
  static Node FindNode(std::string_view szName);

  // Attack (ZRAIAttack.cpp). The shots record the time stamp shared by shots and bombs.
  void Shoot(ZRObject* kEnemy);
  void _TargetBlockShoot();
  void _TargetBlockBoomShoot();
  void TurntoEnmey(const engine::Vec3& vTarget, CallBackFunction callback);
  bool IsCoolTime() const;
  bool IsBombCoolTime() const;
  void _Shoot();
  // Keeps the enemy only while it is in sight of home, alive, active and not resting.
  bool CheckEnmey();
  // Range tests on the target cell (ZRAIBlock.cpp).
  void RangeBlock_YES();
  void RangeBlock_NO();

  // Steering.
  engine::Vec3 GetPosition() const;
  void SendMove(const engine::Vec3& vPos, float fYaw);
  engine::Vec3 GetMoveVector();
  bool MoveObject();
  engine::Routine MoveRun();
  engine::Routine TurnFucntion(engine::Vec3 vTarget, CallBackFunction callback);
  engine::Routine HeightRun();
  engine::Routine AvoidMoveRun();
  float PathIdle(const engine::Vec3& vPoint, float fYaw, float fHeight, float fOverGround);
  bool Res_Height();
  bool Move_NextArea(int nCount);
  engine::Vec3 FirstSearchBlock();
  void MoveBlock_();

  // Flow and timer nodes.
  engine::Routine Func_Random_50_YES();
  engine::Routine Func_Random_50_NO();
  engine::Routine Func_Random_80_YES();
  engine::Routine Func_Random_80_NO();
  engine::Routine Func_Random_99_YES();
  engine::Routine Func_Random_99_NO();
  engine::Routine Func_Reset();
  engine::Routine Func_WAIT_01();
  engine::Routine Func_WAIT_03();
  engine::Routine Func_WAIT_05();
  engine::Routine Func_WAIT_1();
  engine::Routine Func_WAIT_3();
  engine::Routine Func_WAIT_5();
  engine::Routine Func_WAIT_10();
  engine::Routine Func_WAIT_20();
  engine::Routine Func_WAIT_30();
  engine::Routine Func_WAIT_60();
  engine::Routine Func_WAIT_120();
  engine::Routine Func_WAIT_300();
  engine::Routine Func_DELAY_10();
  engine::Routine Func_DELAY_30();
  engine::Routine Func_DELAY_60();
  engine::Routine Func_DELAY_120();
  engine::Routine Func_DELAY_180();
  engine::Routine Func_DELAY_300();
  engine::Routine Func_SUM_WAIT();
  engine::Routine Func_OnceRun();
  engine::Routine Func_Start();

  // Ownership nodes.
  engine::Routine Func_Connected();
  engine::Routine Func_DontConnected();
  engine::Routine Func_EmpytOwner();
  engine::Routine Func_SendAskOwner();
  engine::Routine Func_MyOwner();
  engine::Routine Func_Not_MyOwner();

  // Perception nodes (ZRAIPerception.cpp).
  engine::Routine Func_AITYPE_ACTIVE();
  engine::Routine Func_AITYPE_PASSIVE();
  engine::Routine Func_Enemy_Height_EQ_NO();
  engine::Routine Func_HeroDist_YES();
  engine::Routine Func_AIUSER_YES();
  engine::Routine Func_FirstAttakAI_YES();
  engine::Routine Func_Enemy_YES();
  engine::Routine Func_Enemy_NO();
  engine::Routine Func_Range_YES();
  engine::Routine Func_Range_NO();
  engine::Routine Func_Search();
  engine::Routine Func_SearchUser();
  engine::Routine Func_SearchHaijuk();
  engine::Routine Func_HeroEnemy();
  engine::Routine Func_EnemyStrong();
  engine::Routine Func_HERO_TARGET();
  engine::Routine Func_Story3Search();

  // Attack nodes (ZRAIAttack.cpp).
  engine::Routine Func_Bomb_YES();
  engine::Routine Func_Bomb_NO();
  engine::Routine Func_Bomb();
  engine::Routine Func_BlockAttack();
  engine::Routine Func_Enemy_Shoot();
  engine::Routine Func_Attack_YES();
  engine::Routine Func_Attack_NO();
  engine::Routine Func_Attack();

  // Movement nodes (ZRAIMovement.cpp).
  engine::Routine Func_Enemy_HeightRun();
  engine::Routine Func_Move_Center();
  engine::Routine Func_Idle();
  engine::Routine Func_PathIdle();
  engine::Routine Func_RotateIdle();
  engine::Routine Func_FarHome_YES();
  engine::Routine Func_GoHome();
  engine::Routine Func_Overlap();
  engine::Routine Func_Move_Random();
  engine::Routine Func_Move_YES();
  engine::Routine Func_Move_NO();
  engine::Routine Func_Stop_Move();
  engine::Routine Func_DONTMOVE_YES();
  engine::Routine Func_DONTMOVE_NO();
  engine::Routine Func_Move_Enemy();
  engine::Routine Func_Giveup();
  engine::Routine Func_LOOK_TARGET();
  engine::Routine Func_LOOKAT_TARGET();
  engine::Routine Func_UP_MOVE();
  engine::Routine Func_TARGET_ROTATE();
  engine::Routine Func_DOWN_MOVE();
  engine::Routine Func_RandomMove();
  engine::Routine Func_Move();

  // Block and terrain nodes (ZRAIBlock.cpp).
  engine::Routine Func_BattleStart_NO();
  engine::Routine Func_BattleStart();
  engine::Routine Func_Move_Block();
  engine::Routine Func_Search_NowResArea();
  engine::Routine Func_Search_NowResArea_YES();
  engine::Routine Func_Search_NowResArea_NO();
  engine::Routine Func_Res_Height();
  engine::Routine Func_Move_NextArea();
  engine::Routine Func_Block_YES();
  engine::Routine Func_Block_NO();
  engine::Routine Func_RangeBlock_YES();
  engine::Routine Func_RangeBlock_NO();
  engine::Routine Func_CenterSearchBlock();
  engine::Routine Func_AllSearchBlock();
  engine::Routine Func_WORLD_FINDBLOCK();
  engine::Routine Func_WORLD_CENTERFINDBLOCK();

  // Station and resource nodes (ZRAIStation.cpp).
  engine::Routine Func_FULL_INVEN();
  engine::Routine Func_GoStage();
  engine::Routine Func_STAGE_OVER();
  engine::Routine Func_STAGE_DONT_OVER();
  engine::Routine Func_TARGET_RES();
  engine::Routine Func_TARGET_BATTERY();
  engine::Routine Func_BATTERY_MOVE();
  engine::Routine Func_RES_MOVE();
  engine::Routine Func_HAVE_RES();
  engine::Routine Func_DONTHAVE_RES();
  engine::Routine Func_WORK_RES();
  engine::Routine Func_SAVE_RES();
  engine::Routine Func_DONT_STAGE();
  engine::Routine Func_HAVE_STAGE();
  engine::Routine Func_MY_HAVE_STAGE();
  engine::Routine Func_BUILD_STAGE();
  engine::Routine Func_BUILD_Turret();
  engine::Routine Func_STAGE_DIE();
  engine::Routine Func_STAGE_NOT_DIE();
  engine::Routine Func_HERO_REST();
  engine::Routine Func_HERO_DIE();
  engine::Routine Func_HERO_NOT_DIE();
  engine::Routine Func_HERO_REPAIR();

  // Group controller nodes (ZRAIGroup.cpp). On an interpreter whose unit is no group controller
  // they end at once; "배치했다" and "배치안했다" then answer false.
  engine::Routine Func_Batch_TRUE();
  engine::Routine Func_Batch_FALSE();
  engine::Routine Func_Rearrange();
  engine::Routine Func_IsWait();
  engine::Routine Func_GetAttackState();
  engine::Routine Func_IsMove();
  engine::Routine Func_1_Group_Move();
  engine::Routine Func_2_Group_Move();
  engine::Routine Func_3_Group_Move();
  engine::Routine Func_4_Group_Move();
  engine::Routine Func_IsAttack();
  engine::Routine Func_Attack_In_Order();
  engine::Routine Func_IsMiddleBoss();
  engine::Routine Func_MiddleBoss();
  engine::Routine Func_IsBoss();
  engine::Routine Func_Boss();
  engine::Routine Func_MiddleBoss_OK();
  engine::Routine Func_Boss_OK();

 // The walk starts again on enable, keeping every field.
  void onEnable() override;

 private:
  engine::Routine Random(int nBelow, bool bYes);
  engine::Routine Wait(float fSeconds);
  engine::Routine Delay(int n);

  // The nodes of the perception, attack, movement, block and station families (ZRAINodes.cpp).
  static Node FindUnitNode(std::string_view szName);
  // Shared node forms: a check that answers after one frame, an instant answer, a frame that
  // leaves the result alone.
  engine::Routine Check(bool (ZRAIEntity::*test)());
  engine::Routine Instant(bool bResult);
  engine::Routine PassFrame();
  // MoveRun started by name (so "정지한다" can stop it), awaited to its end.
  engine::Routine MoveRunToEnd();
  // The world object that fires: on the interpreter's scene object or the nearest parent.
  ZRObject* Shooter() const;
  // Perception tests.
  bool IsActiveType();
  bool IsPassiveType();
  bool IsFirstAttack();
  bool HasEnemy();
  bool HasNoEnemy();
  bool IsAIUserEnemy();
  bool IsEnemyStronger();
  bool IsTargetInRange();
  bool IsTargetOutOfRange();
  bool IsHeroInSight();
  void SearchAroundHome();
  // Group nodes: the unit as a group controller, null when it is none.
  ZRGroupAI* Group() const;
  // An instant group node: the answer of op on the controller, then one frame; nothing at all
  // without a controller.
  engine::Routine GroupInstant(bool (*op)(ZRGroupAI&));
};
