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
#include "foundation/storage/ZRJSon.hpp"

class ZRObject;

class ZRAIEntity : public engine::Component {
 public:
  using Node = engine::Routine (ZRAIEntity::*)();
  using CallBackFunction = std::function<void()>;

  // What the interpreter asks of the layers above it. An empty entry stands for an absent link.
  struct Services {
    // The UDP position sync is connected. Installed by ZRUdpManager (net).
    std::function<bool()> IsUdpConnected;
    // Hands a unit's position to the UDP manager, which sends it while the sync runs; false
    // when there is no UDP manager. Installed by ZRUdpManager (net).
    std::function<bool(std::int32_t nID, const engine::Vec3& vPos, float fYaw)> SendMoveData;
    // Asks the server for a unit's ownership (multiplayer, logged in). Installed by
    // ZRSocketManager (net).
    std::function<void(std::int32_t nAiID)> SendAskOwner;
    // The play page runs the tutorial multiplayer world. Installed by GamePlay (shell).
    std::function<bool()> IsTutoMulti;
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

 // The walk starts again on enable, keeping every field.
  void onEnable() override;

 private:
  engine::Routine Random(int nBelow, bool bYes);
  engine::Routine Wait(float fSeconds);
  engine::Routine Delay(int n);
};
