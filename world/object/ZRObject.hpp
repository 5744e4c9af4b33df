#pragma once
// ZRObject: the base of every block-built thing in the world (ships, remote players, bots,
// computer units, turrets, stations, minerals, event objects). It holds the object's identity
// (id, object type, pilot kind, team), its child hierarchy (Center, and under it Body, ItemBody,
// Tempdir, MeshDir), its document holder and its link to the stats component ZRPower, and it
// declares the virtual operations through which the rest of the game creates, loads, moves,
// aims, shoots, hits, damages and kills an object without knowing its class. The block map lives
// one level down in ZRBuildObject.
//
// A component owned by its scene object. Death destroys the scene object at the end of the
// frame (callers go on using the object after SetDie); every kept reference to another object
// is a Ref and reads empty once that object is destroyed. Main thread only.
//
// Object ids: 0 none; 1 to 9,999,999 players; 10,000,000 to 19,999,999 computer units;
// 20,000,000 up structures made on the device, 30,000,000 up fake users, 50,000,000 up battle AI
// ships (ZRGlobal's *_STARTNUBER constants).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/object/ZRPower.hpp"

namespace engine {
class SceneObject;
}
class ZRMemoryStream;

class ZRObject : public ZRVexalLib::ZRBehaviour {
 public:
  using CallBackFunction = std::function<void()>;

  // What objects ask of subsystems built above the world. Each owner installs its entry; an
  // empty entry stands for an absent service and the step that needs it does nothing.
  struct Services {
    // Gives up this client's multiplayer ownership of the unit with that id, when it holds it.
    // Installed by ZRAIOwnerManager (opponents).
    ZRSlot<void(int nID), "ZRObject::ReleaseAIOwner", "ZRAIOwnerManager"> ReleaseAIOwner;
    // The object's behaviour-script walker takes kEnemy as its enemy (null clears it); nothing
    // when the object has no walker. Installed by ZRAIEntity (opponents).
    ZRSlot<void(ZRObject& kObject, ZRObject* kEnemy), "ZRObject::SetEnemy", "ZRAIEntity"> SetEnemy;
    // Stops the object's behaviour-script walker, when it has one. Installed by ZRAIEntity
    // (opponents).
    ZRSlot<void(ZRObject& kObject), "ZRObject::AIStop", "ZRAIEntity"> AIStop;
    // Refreshes the overhead panel below the object, when it has one. Installed by BaseUnitUI
    // (ui).
    ZRSlot<void(ZRObject& kObject), "ZRObject::UpdateUnitPanel", "BaseUnitUI"> UpdateUnitPanel;
    // Shows a message on the overhead panel for that many seconds, when it has one. Installed by
    // BaseUnitUI (ui).
    ZRSlot<void(ZRObject& kObject, const std::string& szText, float fSeconds), "ZRObject::UnitPanelMessage",
           "BaseUnitUI">
        UnitPanelMessage;
    // The player ship of a user id (the own ship or a remote player), null when unknown.
    // Installed by ZRUserManager (net).
    ZRSlot<ZRObject*(int nID), "ZRObject::GetUser", "ZRUserManager"> GetUser;
    // The object of the overhead panel (BaseUnitUI) on or below the object, null when it has
    // none. Installed by BaseUnitUI (ui).
    ZRSlot<engine::SceneObject*(ZRObject& kObject), "ZRObject::UnitPanel", "BaseUnitUI"> UnitPanel;
    // Adds nCount of the item to the inventory. Installed by ZRInvenManager (net).
    ZRSlot<void(int nItem, int nCount, int nType), "ZRObject::AddInvenItem", "ZRInvenManager"> AddInvenItem;
    // Reports a hit in the multiplayer world (nHitter 0 when unknown); the server's reply goes
    // to fuc once. Sent only while logged in and in the multiplayer world. Installed by
    // ZRSocketManager (net).
    ZRSlot<void(int nHitter, int nTargetId, int nDamage, std::function<void(const engine::Json& jData)> fuc),
           "ZRObject::SendUserDamage", "ZRSocketManager">
        SendUserDamage;
  };
  static inline Services g_kServices;

  // The object the player has selected (a showcase or capture view, the ship being edited, the
  // duel opponent, a wave's last drone); none when it was destroyed.
  static inline engine::Ref<ZRObject> g_kSelectObject;

  // Fields, in declared order.
  ZREnum::ZROBJECTTYPE m_ObjectType = ZREnum::ZROBJECTTYPE::TURRET;
  // Width W of the cubic block map; cell (x, y, z) has the key x + W * (y + W * z). Create sets
  // 32, a document may change it.
  int SELLWIDTH = 64;
  engine::Ref<engine::SceneObject> m_gCenterObject;  // "Center": pivot of the visual parts
  engine::Ref<engine::SceneObject> m_gBody;          // "Body" under Center: the block mesh
  engine::Ref<engine::SceneObject> m_gItemBody;      // "ItemBody" under Center: mounted parts
  engine::Ref<engine::SceneObject> m_gMeshDir;       // "MeshDir" under Center: extra meshes
  engine::Ref<engine::SceneObject> m_gTempdir;       // "Tempdir" under Center: bars, mounts
  int m_nSelectWeaponType = 0;  // weapon type that Shoot fires
  // Layer chosen by the owner (Hero 12, Edit 14, UI 5); no operation of the object reads it.
  ZREnum::GameLayer m_nLayer = ZREnum::GameLayer::Detect;
  ZREnum::AIOBJECTTYPE m_AIType = ZREnum::AIOBJECTTYPE::TURRET;
  std::string m_szFace;  // the player's face picture id (players only)
  int m_nGrade = 1;
  int m_nPrice = 0;  // sum of the item prices of all cells
  engine::Ref<engine::SceneObject> m_gInfoView;  // the info or progress bar
  bool m_bLoad = false;  // the loader has finished, whether or not it succeeded
  bool m_bDieFlag = false;
  engine::Vec3 m_vPrePos;  // position at the last IsMoved
  float m_fPrevYaw = 0.0f;  // yaw at the last IsMoved
  ZREnum::USERTYPE _UserType = ZREnum::USERTYPE::USER;
  ZRJSon m_kJSon;  // the document of the next load
  engine::Ref<ZRPower> _kPower;
  int _nLevel = 1;
  int m_nRankPoint = 0;
  int m_nID = 0;
  int m_nRest = 0;  // 1: resting, skipped by searches and not shot by computer units
  engine::Ref<ZRObject> m_gKiller;  // the last object that hit this one
  bool m_bTeamSetting = false;  // read by nothing
  int NTeam = 0;  // team number of IsEnemy; 0 until SetTeam
  int nTeam = -1;  // reserved; read by nothing
  engine::Vec3 vStartPos;
  bool m_bCheckflag = false;  // a network position was applied; read by nothing

  ZRObject() = default;
  // A copy (an instantiated template) is a fresh object: values are copied, the document holder
  // is not shared, references into the source's hierarchy are remapped by the copy.
  ZRObject(const ZRObject& other);

  // Engine steps. Destruction frees the document, the mesh and the children (DeleteFile).
  void onDestroy() override;

  // ZRBehaviour: the deferred set-up is done at the first step after play has started.
  bool OnceRun() override { return true; }

  // Virtual operations, in slot order. Base bodies do nothing or give the neutral result.
  // Makes the child hierarchy: "Center" when missing (identity pose); "Body" under it when
  // missing, else kept and reset (mesh holder and drawer, the material "Airterrain", the
  // object's tag and layer, local position (-W/2, 0, -W/2) in whole cells); "ItemBody" always
  // remade (tag and layer, local (0.5, 0.5, 0.5)); "Tempdir" and "MeshDir" always remade.
  virtual void BodyCreate();
  // Center's local position := zero.
  virtual void FixCenter();
  virtual int GetGrade() { return m_nGrade; }
  virtual bool IsDrone() { return false; }
  // The scene object's name.
  virtual std::string GetName();
  virtual void TakeMapBlock(int /*x*/, int /*y*/, int /*z*/) {}
  virtual void MultiMapDie() {}
  // Marks the object dead, zeroes the HP and energy fractions and raises the HP event, gives up
  // this client's multiplayer ownership of it, and destroys the scene object (at the frame's
  // end).
  virtual void SetDie();
  virtual int GetRoomNumber() { return 0; }
  virtual int NLevel() const { return _nLevel; }
  virtual void NLevel(int value) { _nLevel = value; }
  // The point at which shots aim: the object's position.
  virtual engine::Vec3 GetHitPos();
  // Sets the world position; refused while GetHP() <= 0.
  virtual void SetPos(const engine::Vec3& vPos);
  // World rotation := (0, fYaw, 0) degrees.
  virtual void SetYaw(float fYaw);
  virtual float GetYaw();
  virtual void CopyObject(ZRObject* /*kOther*/) {}
  // Decodes a ship document (the zlib block of its BSON) into the holder for the next load.
  // Bytes that are null, shorter than 10 or do not decode leave the holder empty (the last
  // with a log line).
  virtual void SetBuffer(engine::ByteView buffer);
  // Synchronous load under that name ("empty" for a blank one): the file step, the mesh step
  // when the file step succeeded, the object step and the tag when both did; loaded in every
  // case.
  virtual void Load(const std::string& szName);
  // Reaction to an HP change: the overhead panel refreshes, then ConvertHPBlock. Nothing
  // without a stats component.
  virtual void HpEvent();
  // Takes or adds the stats component and points its HP event at HpEvent (an earlier handler is
  // replaced, not added to).
  virtual void CreatePower();
  virtual void SetObjectType() {}
  // Refused on an inactive object (error "여긴 어디?"). Otherwise width 32, SetObjectType, the
  // id, CreatePower, not loaded, the loader (its first step runs inside the call; a loader
  // still running is stopped first), SetTeam.
  virtual void Create(int nID);
  virtual void DeleteFile() {}
  virtual bool LoadMeshFunc() { return true; }
  virtual bool LoadObjectFunc() { return true; }
  virtual bool LoadJSon() { return true; }
  virtual bool LoadOldFile(const std::shared_ptr<ZRMemoryStream>& /*stream*/) { return true; }
  // "Gamedata/" + the object's name.
  virtual std::string GetPath();
  // Fills an empty holder from GetPath() (false when the resource is missing or does not
  // decode), then LoadJSon.
  virtual bool LoadFileFunc();
  // A position from the network: while the object is active, position, SetYaw, m_bCheckflag.
  virtual void CopyTransPos(const engine::Vec3& vPos, float fYaw);
  virtual void BombShoot(const engine::Vec3& /*vTarget*/, int /*nBlockCount*/, const std::string& /*szBomb*/) {}
  virtual void AIShoot(bool /*bDetected*/, ZRObject* /*kTarget*/) {}
  virtual void AIShootPos(bool /*bDetected*/, const engine::Vec3& /*vPos*/) {}
  // A hit the server reports: the killer becomes the user nHitter (none when unknown), the
  // effect "Explosion2" plays at GetHitPos, and the HP fraction becomes min(fhp, 1) with the HP
  // event. nDamage is not used.
  virtual void SetDamage(int nHitter, int nDamage, float fhp);
  virtual void ShootPos(bool /*bDetected*/, const engine::Vec3& /*vTarget*/) {}
  virtual void ConvertHPBlock() {}
  // The tag on the object and all its descendants.
  virtual void SetTag(const std::string& szTag);
  // Turns (yaw only) to look from the own position at vTarget.
  virtual void SetDirection(const engine::Vec3& vTarget);
  virtual void SetEnemyBar(bool /*bEnemy*/) {}
  // NTeam := the object's own id: every player is a team of one.
  virtual void SetTeam();
  virtual void SetRest(int nmode) { m_nRest = nmode; }
  virtual void RotateWeaponIdle() {}
  // World rotation := vRot (Euler degrees).
  virtual void Rotate(const engine::Vec3& vRot);
  // A 2-second look-at tween toward (vTarget.x, own y, vTarget.z); callback (may be empty) when
  // it completes.
  virtual void TurntoEnmey(const engine::Vec3& vTarget, CallBackFunction callback);
  // True exactly when both teams are above 0 and differ; false for no object.
  virtual bool IsEnemy(const ZRObject* kOther);
  virtual bool IsHeroTeam() { return false; }
  virtual void MakeBuild() {}
  virtual void OnClick() {}
  virtual void PVPStart() {}
  // Stat texts by key: "HP", "Energy", "Damage"; "" for any other key.
  virtual std::string GetValue(const std::string& szKey);
  // "HP" and "Energy" fractions; 0 for any other key.
  virtual float GetRate(const std::string& szKey);
  // "{current}/{maximum}": HP as integers, energy as an integer and the maximum's float text.
  virtual std::string GetRateStr(const std::string& szKey);
  virtual void SetEmoticon(ZREnum::Emoticon /*kind*/) {}
  virtual void SetMusukBar(int /*state*/) {}

  // Non-virtual operations.
  // The stats component: the cached one, else the one on the scene object (then cached).
  ZRPower* KPower();
  void KPower(ZRPower* kPower) { _kPower = kPower; }
  engine::Vec3 GetPosition() const;
  float GetPosX() const { return GetPosition().x; }
  float GetPosY() const { return GetPosition().y; }
  float GetPosZ() const { return GetPosition().z; }
  // World position of Body; zero without one.
  engine::Vec3 GetBodyPos() const;
  // Body's world position + (x, y, z) along the world axes; zero without a Body.
  engine::Vec3 GetBlockPos(int x, int y, int z) const;
  // int(HP fraction x maximum); 0 without a stats component.
  float GetHP();
  int GetMaxHP();
  float GetHpRate();
  float GetEnRate();
  // HP fraction := min(fRate, 1) with the HP event; nothing without a stats component.
  void SetHPRate(float fRate);
  float GetSpeed();
  int GetDamage();
  bool IsLoad() const { return m_bLoad; }
  bool IsDie() const { return m_bDieFlag; }
  ZREnum::USERTYPE UserType() const { return _UserType; }
  void UserType(ZREnum::USERTYPE value) { _UserType = value; }
  // USER, COLLECTUSER and BATTLEAI pilots.
  bool IsUser() const;
  // The first known position: while zero, the current position is stored first.
  engine::Vec3 VStartPos();
  void VStartPos(const engine::Vec3& value) { vStartPos = value; }
  // True once, storing position and yaw, when either changed since the last call (positions
  // within 0.00001 count as equal).
  bool IsMoved();
  void SetRotate(const engine::Vec3& vRot);
  // Tints every renderer under the object.
  void SetColor(const engine::Color& kColor);
  // m_nPrice x 0.0025, as a float and truncated toward zero.
  float GetPricef() const;
  int GetPrice() const;
  // 0 at full HP; else int((1 - HP fraction) x NLevel x REPAIRBTTERYCNT) + 1.
  int GetRepairCount();
  void AIStop();
  // The text for 5 seconds on the overhead panel, when there is one.
  void MsgText(const std::string& szText);
  // Hides the info bar.
  void DontInfoView();
  // Turns toward vTarget at 200 degrees per second the short way; callback (may be empty) when
  // the turn is done. A resumable routine of this component.
  engine::Routine TurnFucntion(engine::Vec3 vTarget, CallBackFunction callback);

  // The loader, one stage per frame: not loaded (at once); the file step; the mesh step; the
  // object step and the tag, then loaded. A failed step ends it loaded, one frame later.
  engine::Routine Loadfuc();

 protected:
  // The Center child (a kept one, else a direct child of that name), made when missing.
  engine::SceneObject& CenterObject();
};
