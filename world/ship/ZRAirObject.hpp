#pragma once
// ZRAirObject: the block object that flies and fights. Its cells carry items (hull blocks,
// weapons, boosters, core engines, batteries); each weapon, booster, core-engine and battery
// cell gets a part object with a ZRItemObject under "ItemBody", the ship's values are summed from
// the item table, and the ship knows its bounds, its aim point ("HitDummy"), its information
// and HP bars, and shoots, recoils and rolls. The player's ship, other players and bots,
// computer units, path enemies, minerals, structures and the showcase ship derive from it.
//
// Ships are 32 wide (a 64-wide document loads as a 64-wide ship). Cells sit at (x - W/2, y,
// z - W/2) under "Center"; parts one half cell further on each axis.
//
// A component owned by its scene object; parts, bars, mounts and the hit dummy are children that
// die with it. Kept references to them are Refs. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "world/object/ZRBuildObject.hpp"
#include "world/ship/ZRItemObject.hpp"

class ZRAirObject : public ZRBuildObject {
 public:
  // A block converter (x, y, z, item) -> item that the ship editor stores; no operation calls it.
  using CBChangeBlock = std::function<int(int x, int y, int z, int nBlock)>;

  // One decoded cell of the legacy ship file.
  struct SHIPDATA {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t nItemNumber = 0;
    std::int32_t nShape = 0;
  };

  // The ship editor's order of shapes.
  enum class SHAPEORDER : std::int32_t {
    _DELETEBOX = 0, _BOX = 1, _WEDGE = 2, _WEDGE_2 = 3, _WEDGE_3 = 4, _WEDGE_4 = 5, _WEDGE_5 = 6, _WEDGE_6 = 7,
    _WEDGE2 = 8, _WEDGE2_2 = 9, _WEDGE2_3 = 10, _WEDGE2_4 = 11, _WEDGE2_5 = 12, _WEDGE2_6 = 13,
  };

  // The six face directions of the connectivity search, in search order.
  static constexpr std::array<std::array<int, 3>, 6> vNormal{
      {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
  // The two legacy ship file versions the legacy reader takes.
  static constexpr int __OLDSHIPMANAGERVERSION_ = 104;
  static constexpr int __SHIPMANAGERVERSION_ = 200;
  // Mirror pairs of Flip; other shapes are kept.
  static int FlipShape(int nShape);

  // Fields, in declared order.
  engine::Ref<engine::SceneObject> m_gHitDummy;  // "HitDummy" under Center: where shots aim
  engine::Ref<engine::SceneObject> m_gStageBox;  // reserved
  bool m_bDontProgresbar = false;  // no information bar (the ship editor sets it)
  bool m_bUnit = false;  // reserved
  std::map<int, int> m_kDelFile;  // cells shown as destroyed: key -> item; drawn as empty
  std::vector<engine::Ref<ZRItemObject>> m_kWeapon;  // weapon parts, in attach order
  int m_nNumber = 0;  // reserved
  bool m_bLoading = false;  // reserved
  float m_fUseEnergy = 0.0f;
  float m_fWeaponUseEnergy = 0.0f;
  int m_nSpeedCount = 0;   // "Buster" cells
  int m_nWeaponCount = 0;  // "weapon" cells
  int m_nBlockCount = 0;   // "shipblock" cells
  engine::Ref<engine::SceneObject> m_gTail;  // reserved
  // Bounds of the cells in centred coordinates (x - W/2, y, z - W/2); zero for an empty ship.
  engine::Vec3 m_vStart;
  engine::Vec3 m_vEnd;
  engine::Vec3 m_vSize;
  engine::Vec3 m_vCenter;  // Center-local; x and z at cell centres
  CBChangeBlock _ChangeBlock;  // when set, the ship reader passes each cell's item through it (0 drops the cell)
  engine::Ref<engine::SceneObject> m_gEditDir;  // "EditDir": one picking box per cell in the editor
  engine::Vec3 m_vBTarget;  // target of the build shot
  ZREnum::UNITTYPE m_kMakeUnitType = ZREnum::UNITTYPE::STAGE;  // unit kind of the build shot
  bool m_bHitReAction = false;  // a hit recoil is running
  float DEFAULT_HY = 1.0f;      // FixPos: the lowest cell ends at this height (times the scale)
  float DEFAULT_scale = 28.0f;  // FixPos: the extent x + z that still shows at scale 1
  bool m_bRotateflag = false;   // an avoidance roll is running

  ZRAirObject() = default;
  // A copy (an instantiated template) takes the cells and values, not the parts or the weapon
  // list of its source.
  ZRAirObject(const ZRAirObject& other);

  int NSpeedCount() const { return m_nSpeedCount; }
  void NSpeedCount(int value) { m_nSpeedCount = value; }
  int NWeaponCount() const { return m_nWeaponCount; }
  void NWeaponCount(int value) { m_nWeaponCount = value; }
  int NBlockCount() const { return m_nBlockCount; }
  void NBlockCount(int value) { m_nBlockCount = value; }

  // --- Overrides of the object and block object ---
  // Nothing: the Center stays where it is.
  void FixCenter() override {}
  // The hit dummy's world position, else the object's.
  engine::Vec3 GetHitPos() override;
  // The other object's document bytes loaded under the own name (nothing for an object that is
  // no block object).
  void CopyObject(ZRObject* kOther) override;
  // Mesh through the ship mesher over ConvertBlock, _GetShape, _GetColor; the body's mesh
  // collider, when it has one, takes the new mesh; unused engine assets are released. False
  // without a body.
  bool LoadMeshFunc() override;
  // Remakes the parts, then CalPower, CallSize, MakeProgressBar, WeaponSetting, OnLoadEnd. True.
  bool LoadObjectFunc() override;
  // The ship reader: the holder's document (its own width, cells, "HeightDelta", "Info", the
  // turret mounts under Tempdir and the meshes under MeshDir), the holder then emptied. False
  // for no document. A malformed document (see ZRShipDocument::Read) is refused with a log line
  // and leaves the ship as it was; the file step then reads the starter ship in its place.
  bool LoadJSon() override;
  // The legacy binary ship file (already inflated): Int32 version (200 or 104, anything else
  // reads nothing), Int32 count, count packed UInt32 cells, added to the map as they are (the
  // caller starts from an empty ship). False, adding nothing, when the stream is missing or
  // shorter than its version, count or cells.
  bool LoadOldFile(const std::shared_ptr<ZRMemoryStream>& stream) override;
  // "AirCraft/" + the object's name.
  std::string GetPath() override;
  // The base file step; when the ship reader refused a malformed document, the starter ship
  // ("AirCraft/" + ZRGlobal::g_StartAir) is read in its place.
  bool LoadFileFunc() override;
  // Shoot at the target's hit position; nothing without a target.
  void AIShoot(bool bDetected, ZRObject* kTarget) override;
  void AIShootPos(bool bDetected, const engine::Vec3& vPos) override;
  void ShootPos(bool bDetected, const engine::Vec3& vTarget) override;
  // The information bar from the template GetUI() under Tempdir, above the ship (an existing
  // one is moved there); nothing with m_bDontProgresbar or without Tempdir.
  void MakeProgressBar() override;
  // Remakes the parts, then LoadMeshFunc and WeaponSetting (no CalPower, no bounds).
  void UpdateObject() override;
  // Sphere collider of radius m_vSize.x around m_vCenter, SetHitDummy, then the block object's
  // OnLoadEnd.
  void OnLoadEnd() override;
  // The recoil: away from the killer by 0.02 and back twice in 0.1 s; a second one within the
  // 2 s that follow does nothing.
  void HitReAction() override;
  // The damage step (ZRAirObjectDamage.cpp). Single play: nothing once dead; else the HP drop by
  // nDamage (kept at 0 or more, the HP event showing the loss as destroyed cells), the walker
  // takes the killer as its enemy, then CheckDie. Network play applies nothing here: the hit
  // goes to the server with the killer's id (0 when none is known), whose damage push sets the
  // HP later (SetDamage); a reply saying the target is invincible shows a toast.
  void OnHit(int nDamage) override;
  // Lost HP become destroyed cells: m_kDelFile is rebuilt, nearest the damage centre first,
  // until the destroyed cells' item hp cover the loss (empty at full HP); marks the mesh dirty.
  void ConvertHPBlock() override;
  // Death with effects: the explosion "Ef_ExplosionParticle_01" at the hit position, the sound
  // "BuildDie_1", the debris burst of the cells, then the world object's death (DieClose).
  void SetDie() override;
  // The editor's addition: inside 0..W-1 only, the cell (replacing any, and its part), its
  // picking box and part, CalPower and CallSize.
  void AddBlock(int x, int y, int z, int nBlock, int nShape, int nColor) override;
  using ZRBuildObject::AddBlock;
  // 0 for an empty or destroyed cell, else the item's block id.
  int ConvertBlock(int x, int y, int z) override;
  // The cell's own shape byte (0 when empty); nBlock is not used.
  int _GetShape(int x, int y, int z, int nBlock) override;

  // --- Virtual operations of the ship, in slot order ---
  // Name of the information bar template.
  virtual std::string GetUI() { return "InfoUI"; }
  // Price, maximum HP and the booster, weapon and hull counts from the cells' item records;
  // the two energy uses to 0.
  virtual void CalPower();
  virtual bool IsDelFile(int x, int y, int z);
  virtual void DelHpBlock(int /*num*/) {}
  // Maps a cell's item before its part is made.
  virtual int ChangeItem(int nID) { return nID; }
  virtual void OnWeaponAttach(ZRItemObject* /*cs*/) {}
  virtual void WeaponSetting() {}
  // The base death of the world object, without effects.
  virtual void DieClose();
  // Every weapon part of the selected weapon type fires at vTarget (gTarget, may be null, is
  // the missiles' homing target); nothing while the game or the computer's attacks are
  // stopped.
  virtual void Shoot(bool bDeteted, const engine::Vec3& vTarget, engine::SceneObject* gTarget);
  // SetDie when the HP are 0 or less.
  virtual void CheckDie();
  // The HP bar from the template "HPbar" under Tempdir, above the ship; an existing one is kept.
  virtual void BeginHPBar();
  // The showcase fit: Center scaled by min(DEFAULT_scale / (size x + size z), 1) and lowered so
  // that the lowest cell sits at DEFAULT_HY times that scale; then SetHitDummy.
  virtual void FixPos();

  // --- Ship operations ---
  // Item of the cell at key x + W * (y + W * z) / of a key; 0 when empty.
  int GetBlockLocal(int x, int y, int z) const;
  int GetItem(int nKey) const;
  // The damage centre, in raw cell coordinates whatever the width.
  static constexpr engine::Vec3 kDamageCenter{16.0f, 4.0f, 16.0f};
  // The distance of cell key a to the damage centre minus that of key b, truncated toward zero.
  // Not an ordering (near-equal cells compare equal to cells that differ); ConvertHPBlock sorts
  // by the exact distances.
  int CampareSort(int a, int b) const;
  // Recomputes m_vStart, m_vEnd, m_vSize, m_vCenter (an empty ship zeroes size and centre only),
  // then FixCenter.
  void CallSize();
  engine::Vec3 GetCenter() const { return m_vCenter; }
  engine::SceneObject* GetHitObject() const { return m_gHitDummy.get(); }
  // A new "HitDummy" under Center at m_vCenter in place of the old one.
  void SetHitDummy();
  // The part of one cell for a weapon, core-engine ("코어엔진"), booster ("Buster") or battery
  // ("Battery") item; other items, and items without a part template, get none.
  void ItemObjectAttach(int nItem, int nKey);
  // Turns to vPos in 0.5 s, then the first weapon part fires its build shot there.
  void ShootUserBuild(const engine::Vec3& vPos, ZREnum::UNITTYPE kType);
  // The avoidance roll of Center (or the object): to z +35 degrees for a direction above 0, -35
  // below, 0 at 0, in 0.9 s; nothing while one runs. RollRoateStop ends it and turns back in 0.3 s.
  void RollRoate(float fDirection);
  void RollRoateStop();
  void CloseReAction() { m_bHitReAction = false; }
  // The first cell of that item type in the columns around the middle, top down, nearest first;
  // (0, 0, 0) when none.
  engine::Vec3Int FindCenterBlock(const std::string& szType) const;

  // Loading helpers.
  // The document bytes, then Load under the own name.
  void CopyBuffer(engine::ByteView buffer);
  // The document bytes, then the block object's Create with the own id (the per-frame loader).
  void ReceiveData(engine::ByteView buffer);
  // An empty 32-wide ship with its children, for the editor.
  void EmptyCreate();

  // Legacy ship file helpers.
  // The field of nBit bits at bit nPos.
  static int ConvertInt(std::uint32_t value, int nBit, int nPos);
  static void ConvertData(std::uint32_t value, SHIPDATA& kData);
  // The item of an old item number: the name in sheet "OldItem", column "Item" (2 characters
  // or more), by name; 0 otherwise.
  static int OldItemConvert(int nOld);
  // 2 -> 26, 3 -> 28, 4 -> 27, 5 -> 29, 6 -> 26, anything else 0.
  static int ConvetShape(int nOld);

  // --- Editing (the ship editor, ship dialogs and the aircraft tool) ---
  // Every own cell into kTarget at the same place (SetBlock).
  void AddBlock(ZRBuildObject& kTarget) const;
  // Empties the map (dirty) and destroys every part.
  void ClearBlock();
  // A new "EditDir" under Center with a picking box for every cell.
  void CreateColliderBox();
  void DeleteEditDir();
  // The picking box "{x},{y},{z},{item}" (layer Edit, a unit box collider at the cell's centre);
  // nothing without "EditDir" or when one of that name exists.
  void AddEditBox(int x, int y, int z, int nItem);
  // Destroys the first box of cell (x, y, z); nothing without "EditDir".
  void DelEditBox(int x, int y, int z);
  // The guarded removal: refused (the cell put back, false) when it would split the cells
  // around it; otherwise the part and picking box go, CalPower runs and the result is true. The
  // bounds are not recomputed. False for an empty cell.
  bool DelBlock_AirEdit(int x, int y, int z);
  // Removes the cell of a key with its part, then LoadObjectFunc.
  void DelBlock(int nKey);
  using ZRBuildObject::DelBlock;
  // After the cell at (sx, sy, sz) was removed: whether every occupied cell within 4 cells of it
  // still reaches the first of them through cells that share faces.
  bool IsAllLinkBlock(int sx, int sy, int sz) const;
  // True once a cell of item 2 or a second "shipblock" cell is met, in the map's order.
  bool DeleteAllowBlock() const;
  int GetBlock_AirEdit(int x, int y, int z) const { return GetBlock(x, y, z); }
  // Mirrors the cells along x (shapes through their mirror pairs); parts and boxes stay.
  void Flip();
  bool CheckShipblockItem() const;
  // Whether a part under ItemBody is of item type "weapon" / "Buster".
  bool CheckWeaponItem() const;
  bool CheckBusterItem() const;
  int GetWeaponItemCount() const;
  int GetBusterItemCount() const;
  // One of every cell's item into the inventory; the cells stay.
  void AllMoveInven() const;
  void AutoShape() {}

 private:
  // The item record of a cell's item.
  static ZRStruct::GITEMDATA ItemData(int nItem);
  // ItemBody remade empty, the weapon list emptied, a part for every cell.
  void RemakeParts();
  // Destroys the first part on that key (and drops it from the weapon list).
  void DropPart(int nKey);
  // A child of Center made anew under that name (an old one destroyed), identity pose.
  engine::SceneObject* RemakeChild(engine::Ref<engine::SceneObject>& kRef, const char* szName);
  // Puts a new instance under Tempdir above the ship, scale 0.08, the object's tag.
  void PlaceBar(engine::SceneObject& bar);
  // The starter ship read in place of a refused document; false when it cannot be.
  bool LoadStartAir();

  bool m_bDocRefused = false;  // the last read refused a malformed document
};
