#pragma once
// ZRBuildObject: a world object made of blocks. Its cells live in one sparse block map (occupied
// cells only) from which it builds its body mesh through the ship mesher, rebuilt whole after a
// change (Run); it takes hits and damage. Ships (ZRAirObject) refine its load steps; a plain one
// is a building.
//
// The map is ordered by key x + W * (y + W * z), W = SELLWIDTH, so every walk of it visits cells
// in z, y, x order (z outermost), the order of the ship reader's cell block; weapon slots are
// numbered in that order. Every cell operation checks its coordinates against 0..W-1 (a key
// against 0..W^3-1): a write outside the map stores nothing, a read answers the empty cell.
//
// The object owns the body mesh it built and destroys it (lowering ZRMakeMesh::G_MeshCount)
// when it rebuilds, when DeleteFile runs and when it is destroyed. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRShipDocument.hpp"

class ZRBuildObject : public ZRObject {
 public:
  using BlockData = ZRStruct::BlockData;

  // The all-zero cell, answered for empty cells.
  static inline const BlockData Zero{};

  // Fields, in declared order.
  std::string m_szName;  // the scene object's name when a document was read
  bool m_bLoadEnd = false;  // OnLoadEnd has run
  engine::Vec3 m_vInfo;  // the unit-information point of a ship document
  std::map<int, BlockData> m_kData;  // the block map
  int m_nLevel = 0;
  int m_nPattenID = 0;  // row of the "maplist" table
  float m_HeightDelta = 0.0f;  // how far a document lowers the object
  bool _bUpdated = false;  // the map changed since the last rebuild
  float m_fHittimer = 0.0f;  // game time of the last damaging hit

  ZRBuildObject() = default;
  // A copy (an instantiated template) takes the cells, not the source's mesh.
  ZRBuildObject(const ZRBuildObject& other);

  bool m_bUpdated() const { return _bUpdated; }
  void m_bUpdated(bool value) { _bUpdated = value; }

  // Cell keys: key % W, (key / W) % W, key / W^2 (0 for a width of 0 or less).
  int GetSellX(int num) const;
  int GetSellY(int num) const;
  int GetSellZ(int num) const;
  // 0 <= x, y, z < W; 0 <= key < W^3.
  bool IsInside(int x, int y, int z) const;
  bool IsInsideKey(int nKey) const;
  int GetKey(int x, int y, int z) const { return x + SELLWIDTH * (y + SELLWIDTH * z); }

  // Cell operations; "marks dirty" sets _bUpdated.
  // Stores the cell (item: low 16 bits, shape and colour: low 8 bits), replacing any; marks
  // dirty.
  void SetBlock(int x, int y, int z, int nBlock, int nShape, int nColor);
  // The cell with item (nBlock + 256 * nBlock2) & 0xFFFF; marks dirty.
  void _AddBlock(int x, int y, int z, int nBlock, int nShape, int nBlock2, int nColor);
  // Replaces the item, keeping shape and colour; an empty cell is added with shape and colour 0;
  // marks dirty.
  void UpdateBlock(int x, int y, int z, int nBlock);
  void UpdateBlock(int nKey, int nBlock);
  // Run: rebuilds when dirty.
  void UpdateBlock() { Run(); }
  // Replace the colour / shape byte of an occupied cell; an empty cell stays empty; both mark
  // dirty.
  void UpdateColor(int x, int y, int z, int nColor);
  void UpdateShape(int x, int y, int z, int nShape);
  // Replaces item and shape of an occupied cell, keeping its colour; marks dirty.
  void UpdateBlockShape(int x, int y, int z, int nBlock, int nShape);
  // Remove the cell (nothing when empty); mark dirty.
  void DelBlock(int x, int y, int z);
  void _DelBlock(int x, int y, int z) { DelBlock(x, y, z); }
  // The item, the shape byte, the colour byte; 0 for an empty cell.
  int GetBlock(int x, int y, int z) const;
  int _GetBlock(int x, int y, int z) const { return GetBlock(x, y, z); }
  // The cell under a centred object point: (vPos.x + W/2, vPos.y, vPos.z + W/2) truncated.
  int GetBlock(const engine::Vec3& vPos) const;
  int GetShape(int x, int y, int z) const;
  int GetColor(int x, int y, int z) const;
  // The whole cell; Zero when empty.
  const BlockData& GetBlockData(int x, int y, int z) const;
  const BlockData& GetBlockData(int num) const;
  int GetBlockCount() const { return static_cast<int>(m_kData.size()); }
  const std::map<int, BlockData>& GetData() const { return m_kData; }
  // Empties the map without marking it dirty.
  void Clear() {
    DropCellView();
    m_kData.clear();
  }
  // Empties kObject's map, then writes every cell of this one into it at the same x, y, z with
  // the item of its block id (1 when the block has no item), shape and colour kept.
  void CopyBlock(ZRBuildObject& kObject) const;
  // Every occupied cell with y <= 60, in z, y, x order, to _Setblock(sx - W/2 + x, sy + y,
  // sz - W/2 + z, item).
  void CopyBlockMap(int sx, int sy, int sz, const ZRStruct::dlSetblock& _Setblock) const;
  // The cell under a hit point vPos on a face with normal vNormal.
  engine::Vec3 SelectPos(const engine::Vec3& vPos, const engine::Vec3& vNormal) const;
  // Block id of the "maplist" resource "ResBlock1" / "ResBlock2" of row m_nPattenID.
  int GetRandomResBlock() const;
  int GetRandomResBlock2() const;
  int ConvertOldblock(int nBlock) const { return nBlock; }

  // Gives the body a mesh collider holding its current mesh.
  void AddCollideBox();

  // The ship document of the object (GetJSonByte).
  engine::Bytes GetBuffer() { return GetJSonByte(); }
  // Builds the document and writes nothing (shipped assets are built, not written, in the game);
  // szFile is not used. True.
  bool Save(const std::string& szFile);

  // ZRObject overrides.
  void Close() override;
  // Whatever the hit points.
  void SetPos(const engine::Vec3& vPos) override;
  // Empties the map, then the object's Create.
  void Create(int nID) override;
  // Destroys the body mesh (lowering the live mesh count) and the body, the item body, the map,
  // the temporary and mesh folder children.
  void DeleteFile() override;
  // The object's DeleteFile, then the body mesh in any case: a subclass whose DeleteFile keeps
  // its files still gives its mesh back when the object goes.
  void onDestroy() override;
  // Rebuilds the body mesh from the map through the ship mesher (W x W x W from height 0, with
  // ConvertBlock, _GetShape and _GetColor); in authoring mode also its collider. False without
  // a body.
  bool LoadMeshFunc() override;
  bool LoadObjectFunc() override { return true; }
  // The building reader: the holder's document read 64 wide whatever its "SELLWIDTH" (cells
  // and "HeightDelta" only), the holder then emptied. False, leaving the object as it was, for
  // no document or a malformed one (logged).
  bool LoadJSon() override;

  // Virtual operations of the block object, in slot order.
  virtual void MakeProgressBar() {}
  // The compressed ship document: the cells (a 64-wide object cropped to its middle 32 columns
  // and lowest 32 layers), the turret mounts (ZRShoot) on or below the object in search order,
  // "HeightDelta", the information panel's local position when the object has one, and the
  // meshes under MeshDir in child order. Empty, with a log line, when a name has no BSON form.
  virtual engine::Bytes GetJSonByte();
  virtual void UpdateObject() { LoadMeshFunc(); }
  // When dirty: clears the flag and UpdateObject. True.
  virtual bool Run();
  // HpEvent, then m_bLoadEnd.
  virtual void OnLoadEnd();
  // Nothing when there is no stats component, the object is dead or its HP is 0 or less.
  // Otherwise the HP drop by nDamage, death at 0 or less, the hit time, and the behaviour-script
  // walker takes the killer as its enemy.
  virtual void OnHit(int nDamage);
  virtual void HitReAction() {}
  // The pooled particle shown where the object is hit.
  virtual std::string GetHitEffect() { return "pf_smoke"; }
  // The killer is remembered; HitReAction; the walker takes the killer as its enemy; OnHit. The
  // other arguments are for ships. True.
  virtual bool Hit(ZRObject* kKiller, const engine::Vec3& vPos, const engine::Vec3& vNormal, const engine::Vec3& vExPos,
                   int fBlockCount, float fPower, float fRadius, float fUpPower, int nDamage, const std::string& szTag);
  virtual int ChangeBlock(int /*x*/, int /*y*/, int /*z*/, int nBlock) { return nBlock; }
  // Only inside 0..W-1: _AddBlock(x, y, z, nBlock % 256, nShape, nBlock / 256, nColor).
  virtual void AddBlock(int x, int y, int z, int nBlock, int nShape, int nColor);
  // The block id the mesher draws for a cell: here the cell's item.
  virtual int ConvertBlock(int x, int y, int z) { return _GetBlock(x, y, z); }
  // The mesher's shape: the block table's shape of nBlock (its low 8 bits pick the row).
  virtual int _GetShape(int x, int y, int z, int nBlock);
  // The mesher's vertex colour: the palette colour of the cell's colour number, white when empty.
  engine::Color _GetColor(int x, int y, int z) const;

 protected:
  // The mesh this object built and counts; null when none.
  engine::render::MeshPtr m_kMesh;
  // Destroys m_kMesh (lowering the live mesh count) and clears it from the body.
  void DropMesh();
  // A new body mesh through the ship mesher (W x W x W from height 0, with ConvertBlock,
  // _GetShape and _GetColor) in place of the old one; false, with a log line, without a body.
  bool RebuildMesh();
  // The readers' common part: the map emptied, the width, BodyCreate, "HeightDelta" (the object
  // lowered by it) and the cells.
  void ApplyDocument(const ZRShipDocument::DATA& kDoc);

 private:
  BlockData* Cell(int x, int y, int z);
  // The stored cell of a key, or null; through the cell view while the mesher runs.
  const BlockData* Find(int nKey) const;
  // While RebuildMesh runs the mesher: the map's cells by key 0..W^3-1 (null for an empty
  // cell), so the mesher's many reads of a wide ship are not map searches. The object's own
  // writers drop it; a read also checks that the map still holds as many cells.
  std::vector<const BlockData*> m_kCellView;
  std::size_t m_nCellViewCount = 0;
  void DropCellView() { m_kCellView.clear(); }
  // Refuses (with a log line) a write outside the map.
  bool CheckWrite(const char* op, int x, int y, int z) const;
};
