#pragma once
// ZRFaceMap: the planet face in play, W x W columns of 64 cells, held by one scene component
// that the stage map manager owns through its selected map. It keeps the cell buffer (block id
// and shading bits per cell, cell (x, y, z) at y + 64·(z + W·x)), the column heights, the
// face's props, start marker, turrets and chunk groups, and answers every cell and column query
// of the game. The component lives as long as the scene; its content lives from a Load or
// CreateMap to the next Close. Main thread only.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "blockworld/meshing/ZRSellQueue.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/storage/ZRFile.hpp"
#include "foundation/storage/ZRJSon.hpp"

class ZRMapSell;
class ZRSellGroup;
namespace engine {
class SceneObject;
}

class ZRFaceMap : public engine::Component {
 public:
  using VERTEXBLOCK = ZRStruct::VERTEXBLOCK;
  using MAPBLOCK = ZRStruct::MAPBLOCK;

  // One column of the height map: the y of its highest solid cell at y >= 2 and that cell's
  // block id.
  struct HDATA {
    std::uint8_t Height = 0;
    std::uint8_t Block = 0;
  };

  // What the face, the map manager and the coarse meshes ask of subsystems that live above this
  // library. Each owner installs its entries when it comes up (or in its folder's registration)
  // and clears them when it goes; an empty entry stands for an absent service: a query answers
  // its empty result (noted per entry) and a step that needs it does nothing.
  struct Services {
    // The player's ship. Installed by ZRHero (world).
    ZRSlot<engine::Vec3(), "ZRFaceMap::GetParmingCheck", "ZRHero">
        GetParmingCheck;  // farming probe position; zero when empty
    ZRSlot<void(), "ZRFaceMap::AddBlockCount", "ZRHero">
        AddBlockCount;  // the ship's mined-block counter += 1, when a ship exists
    ZRSlot<void(), "ZRFaceMap::TakeHiddenBlock", "ZRHero"> TakeHiddenBlock;  // the ship's hidden-block reward effect
    // Takes the face's turrets when it is selected. Installed by ZRTurretManager (opponents).
    ZRSlot<void(const std::vector<TURRETINFO>&), "ZRFaceMap::LoadTurretList", "ZRTurretManager"> LoadTurretList;
    // The player profile. Installed by ZRHeroManager (world).
    // The ship's position; none without a profile (the rebuild queue then measures from zero).
    ZRSlot<std::optional<engine::Vec3>(), "ZRFaceMap::GetHeroPosition", "ZRHeroManager"> GetHeroPosition;
    ZRSlot<int(), "ZRFaceMap::GetHeroID", "ZRHeroManager"> GetHeroID;  // the ship's object id; 0 when empty
    ZRSlot<int(), "ZRFaceMap::GetPlanetID", "ZRHeroManager">
        GetPlanetID;  // the reached planet (m_nPlanetID); 0 when empty
    ZRSlot<int(), "ZRFaceMap::GetStageNumber", "ZRHeroManager">
        GetStageNumber;  // the reached stage (m_nStageNumber); 0 when empty
    ZRSlot<int(int stage), "ZRFaceMap::GetRes", "ZRHeroManager">
        GetRes;  // hidden blocks taken on a stage; 0 when empty
    ZRSlot<void(int stage, int val), "ZRFaceMap::SetRes", "ZRHeroManager"> SetRes;
    ZRSlot<void(int stage, int val), "ZRFaceMap::SetTotal", "ZRHeroManager"> SetTotal;
    ZRSlot<void(int stage, int val), "ZRFaceMap::SetAdd", "ZRHeroManager"> SetAdd;
    ZRSlot<void(int stage), "ZRFaceMap::SaveMapData", "ZRHeroManager">
        SaveMapData;  // sends the stage's counts to the server
    ZRSlot<bool(int stage), "ZRFaceMap::IsClearStage", "ZRHeroManager"> IsClearStage;  // false when empty
    // Block debris of a blast. Installed by ZRBombManager (world).
    ZRSlot<void(), "ZRFaceMap::Begin_Map", "ZRBombManager"> Begin_Map;
    ZRSlot<void(int x, int y, int z, int nBlock, bool bTakeout), "ZRFaceMap::Reg_Map", "ZRBombManager"> Reg_Map;
    ZRSlot<void(), "ZRFaceMap::End_Map", "ZRBombManager"> End_Map;
    // The mining bag of the run. Installed by TempInvenDlg (dialogs).
    ZRSlot<void(int nBlock), "ZRFaceMap::AddItemByBlock", "TempInvenDlg"> AddItemByBlock;
    // Daily mission progress (ZREnum::DAYMTYPE). Installed by DayMissionDlg (dialogs).
    ZRSlot<void(int nType, int nCount), "ZRFaceMap::CheckUpdate", "DayMissionDlg"> CheckUpdate;
    // The multiplayer terrain edits; true when the request was queued (only while logged in).
    // False or empty keeps the edits waiting. Installed by ZRSocketManager (net).
    ZRSlot<bool(const std::vector<MAPBLOCK>&), "ZRFaceMap::SendUserBlock", "ZRSocketManager"> SendUserBlock;
    // The play page. Installed by GamePlay (shell).
    // The play mode m_nWType: WAR 0, PARMING 1, MULTI 2, PVP 3; WAR when empty.
    ZRSlot<int(), "ZRFaceMap::GetWType", "GamePlay"> GetWType;
    // A stage clock or duel runs (m_bGamePlay); false when empty. Installed by GamePlay (shell).
    ZRSlot<bool(), "ZRFaceMap::IsGamePlay", "GamePlay"> IsGamePlay;
    // The space map page. Installed by Space_Map (shell).
    ZRSlot<std::optional<int>(), "ZRFaceMap::GetStageID", "Space_Map">
        GetStageID;                                             // selected face's stage; none without the page
    ZRSlot<bool(), "ZRFaceMap::IsMulti", "Space_Map"> IsMulti;  // the multiplayer planet is open; false when empty
    ZRSlot<int(), "ZRFaceMap::GetSpaceMapPlanetID", "Space_Map">
        GetSpaceMapPlanetID;  // global id of the selected planet; 0 when empty
    // The map manager's neighbours when a face ends loading or closes.
    ZRSlot<void(), "ZRFaceMap::ClearUsers", "ZRUserManager">
        ClearUsers;  // remote players; installed by ZRUserManager (net)
    ZRSlot<void(), "ZRFaceMap::ClearAIOwner", "ZRAIOwnerManager">
        ClearAIOwner;  // unit ownership; installed by ZRAIOwnerManager (opponents)
    ZRSlot<void(), "ZRFaceMap::CloseTurrets", "ZRTurretManager">
        CloseTurrets;  // installed by ZRTurretManager (opponents)
  };
  // Play modes of GamePlay::m_nWType that the face tests.
  static constexpr int WTYPE_WAR = 0;
  static constexpr int WTYPE_PVP = 3;
  static inline Services g_kServices;

  // Face directions: 0 = -z, 1 = +z, 2 = +x, 3 = -x, 4 = +y (top), 5 = -y (bottom).
  static constexpr int g_vNormal[6][3] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  static constexpr int PARMINGGRID = 8;
  // Cells of positions are held within kFarCell of the origin: far outside any face, with room
  // for every offset a query adds, so no cell arithmetic overflows. A coordinate that is no
  // number lies off the face too.
  static constexpr int kFarCell = 1 << 24;
  static int ToCell(float v) {
    return std::isnan(v) ? kFarCell : std::clamp(engine::math::truncToInt(v), -kFarCell, kFarCell);
  }
  // Whether a point lies within one widest face's width of the widest face's span on every
  // axis; a position from the server beyond it is one no face can hold.
  static bool NearAnyFace(double x, double y, double z);

  ZRFaceMap() = default;
  ZRFaceMap(const ZRFaceMap&) = delete;

  // Unloads (stops the face's routines) when the component goes.
  void onDestroy() override;

  // --- Loading --------------------------------------------------------------------------------

  // Loads "MapData/Map_{nID}" into this face. False, with one log line, when the asset is
  // missing or malformed (see ZRMapFile::Open); the face is then left unloaded (no children,
  // no groups, the previous cells untouched) and IsLoadFailed() answers true until the next
  // load.
  bool Load(int nID);
  // The cells, counts and heights from an opened map file. False when its width is not the
  // face's.
  bool LoadBlockData(const ZRMapFile& doc);
  // The file's turrets, records with an empty name dropped.
  void TurretLoad(const ZRMapFile& doc);
  // m_nResblock1, m_nResblock2, then the block ids 212 to 225.
  void InitFindBlock();
  // An empty face of width nWidth for the authoring tools; a width the face cannot mesh
  // (ZRMapFile::IsWidth) is logged and refused.
  void CreateMap(int nID, int nWidth);
  // Unloads: children, groups, edit queues; the cells, heights and counts stay.
  void Close();
  void CloseSelect() {}

  // --- Meshing passes and the chunk rebuild queue (ZRFaceMapChunks.cpp) -------------------------

  // Starts meshing a selected face: refused with "여긴 어디??" when the face's object is inactive;
  // else hides the coarse mesh object and, when groups exist and no load pass has run since the
  // last unload, starts ILoadRun.
  void MakeBlockMesh();
  // The load pass: each group's five direction passes one frame apart, then its meshes; then
  // m_bLoadEndTask and, a frame later, the rebuild routine.
  engine::Routine ILoadRun();
  // The rebuild routine: every 0.1 s one queued chunk, its five passes one frame apart, then its
  // mesh; runs until the face is unloaded.
  engine::Routine IUpdateSell();
  // The key of the next chunk to rebuild (an urgent one first, else the last queued one within
  // reach of the player), or -1.
  int GetUpdateBestSell() const;
  // One queue step done at once.
  void UpdateBlock();
  // The authoring tools' full rebuild, all in one call.
  virtual void MakeMesh();
  // A read stream over the chunk mesh stored under szfile in m_kMeshJson; nothing when none is
  // or it is empty (a member that holds no bytes is logged and counts as none).
  std::optional<ZRFile> LoadMeshSell(const std::string& szfile) const;
  // Stores the whole content of cf under szfile, replacing what was there.
  void SaveMeshSell(const ZRFile& cf, const std::string& szfile);
  // Activates the loaded face (whatever Load answered): hands the turrets to the turret
  // manager, starts the block sync with the server in the multiplayer world, then the meshing.
  void Select();
  // Only the first step of Select.
  void LoadTurret();
  virtual void Save() {}
  // The block id a map-file cell of id nBlock at height h loads as: the resource roll of the
  // placeholders (ZRFaceMapResource.cpp). The authoring subclass counts blocks, then calls this.
  virtual int ConvertBlock(int nBlock, int h);
  // The ids ConvertBlock rolls for from the shared generator (the iron and gold placeholders):
  // a load rolls them in one fixed order of cells.
  static constexpr bool IsRolledBlock(int nBlock) { return nBlock == 226 || nBlock == 227; }
  // The coarse view of the face: unloads, shows the whole-face mesh object and gives it the
  // face's coarse mesh (none when the mesh manager has none).
  void LoadLOD();
  void ShowLOD(int nMapID);

  bool IsLoadEndTask() const { return m_bLoadEndTask; }
  // The last Load failed; the loading screens stop waiting for the meshing pass on it.
  bool IsLoadFailed() const { return m_bLoadFail; }
  bool IsWorldMap() const { return !m_bDugeon; }
  engine::Vec3 GetStartPos() const;
  float GetLookPos() const;

  // --- Cells ----------------------------------------------------------------------------------

  int W() const { return WORLDSIZE; }
  bool IsInside(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < WORLDSIZE && z < WORLDSIZE && y < HEIGHT && !m_bBlockBuffer.empty();
  }
  std::size_t Index(int x, int y, int z) const {
    return static_cast<std::size_t>(y) +
           static_cast<std::size_t>(HEIGHT) *
               (static_cast<std::size_t>(z) + static_cast<std::size_t>(WORLDSIZE) * static_cast<std::size_t>(x));
  }
  // Replaces the cell buffer by W·W·64 empty cells.
  void ClearBlock();
  // Moves whenever a cell may have changed. Every writer of this class counts its writes; code
  // that writes m_bBlockBuffer itself calls CellsChanged() after it. A chunk rebuild in progress
  // keeps its copy of the cells while the count stays.
  std::uint64_t CellEdits() const { return m_nCellEdits; }
  void CellsChanged() { ++m_nCellEdits; }
  // Writes a block id (shading cleared) without any shading or mesh update; outside the
  // buffer nothing happens.
  void SetBlock(int x, int y, int z, int nBlock);
  // The 16-bit cell value (block id low, shading high); the value of Zero outside the face.
  int GetVertexBlock(int x, int y, int z) const;
  // The same for callers that checked the bounds (meshers over a bordered snapshot).
  int GetVertexBlockUnchecked(int x, int y, int z) const {
    const VERTEXBLOCK& v = m_bBlockBuffer[Index(x, y, z)];
    return v.nBlock | (v.m_kFace.m_bValues << 8);
  }

  // Block id; 0 outside the face.
  int GetBlock(int x, int y, int z) const;
  int GetBlock(const engine::Vec3& vPos) const;
  // The one way a loaded face's cell changes during play: writes the block id, refreshes the
  // shading (the cell itself for a placement, its five upper and side neighbours for a
  // removal) and queues the cell's chunk for a rebuild. Ignored outside the face.
  void UpdateBlock(int x, int y, int z, int nBlock, bool bFast);

  // --- Shading --------------------------------------------------------------------------------

  // Shades every cell of the buffer.
  void MakeLight();
  // Shades faces 0 to 4 of one cell from its surroundings (bits are only ever added).
  void MakeBox(int x, int y, int z, VERTEXBLOCK& kBlock);
  // The neighbour in direction nFace is a full cube (block id >= 1, shape 0).
  bool IsBlockFace(int nFace, int x, int y, int z) const;
  void MakeFace(int nFace, int x, int y, int z, VERTEXBLOCK& kBlock);
  // Rebuilds the height map from the cells (any y, 0 included).
  void MakeHeight();
  // Shades the face, then puts the width and both cell arrays into doc.
  void SaveBlockData(ZRMapFile& doc);

  // --- Resource rolls and hidden blocks (mining/ZRFaceMapResource.cpp) -------------------------

  // The plain block every discarded placeholder becomes.
  int GetRestBlock() const { return 4; }
  // First steps of a load: the shared generator restarts from 200000 and the planet's three
  // resource blocks are looked up.
  void InitResBlock();
  // The hidden blocks already taken on the stage (from the profile while the space map exists).
  void InitResCount();
  // Last step of a load: columns from (0, 0) are turned into the hidden block from the top
  // until the stage holds HIDENITEMCOUNT of them.
  void AddHiddenBlock();

  // --- Mining and removed cells (mining/ZRFaceMapMining.cpp) ------------------------------------

  // A blast at vPos (face coordinates) that removes up to fBlockCount solid cells at y >= 2,
  // nearest first. The player's own blast (myhit) runs as IHit over frames and feeds the bag,
  // the missions, the debris and the server; any other is applied at once and gives nothing.
  // bDontDetect has no effect. Always true.
  bool Hit(bool myhit, const engine::Vec3& vPos, float fBlockCount, bool bDontDetect);
  // The routine of an own blast; it gives the frame back after every 5000 blocks taken.
  engine::Routine IHit(engine::Vec3 vPos, float fBlockCount);
  // Marks a cell removed (and counts it) when the buffer exists and the cell lies in the face.
  void AddDelData(int x, int y, int z);
  void DelGameData(int x, int y, int z);
  bool IsDelBlock(std::size_t index) const;
  bool IsDelBlock(int x, int y, int z) const;
  // A new all-zero removed-cell buffer of W·W·64 bytes; nothing in the authoring mode.
  void CreateDelBuffer();
  // The removed-cell file of a single-player stage, else a fresh buffer. A file that does not
  // read, or whose buffer is not exactly W·W·64 bytes, is logged and a fresh buffer is used.
  void LoadDelData();
  // Writes the removed-cell file when a single-player stage that is neither war nor PvP is
  // left, then SaveBlockCount.
  void SaveDelData();
  // The face's counts to the profile and the server; past 70 % removed the face counts as
  // cleared (ZRGlobal::g_bMapClear).
  void SaveBlockCount();
  // "{persistent}/{ship id}_{stage}".
  std::string GetDelFilePath() const;
  // Per-block hit points: true when the cell's hits are used up (at once for a block of HP 0).
  bool IsDestroyBlock(int x, int y, int z, int nBlock);

  // --- Block sync with the server (mining/ZRFaceMapSync.cpp) -------------------------------------

  // Every removed or placed cell of the multiplayer world goes to the server in batches.
  static constexpr float kSendInterval = 0.1f;
  // The server's block map covers a face of this width.
  static constexpr int kServerWidth = 256;
  static std::size_t ServerMapSize() { return ZRMapFile::CellCount(kServerWidth); }

  // In multiplayer, queues the removal of a non-empty cell.
  void AddDelBlock(int x, int y, int z);
  // Sets the cell, then queues its edit: a placed block as its item id, a removal as 128 plus
  // the server map's byte (that byte itself from 128 up).
  void AddSendBlock(int x, int y, int z, int nBlock);
  // The server map's byte of a cell; 0 without a map or outside it.
  int GetServerBlock(int x, int y, int z) const;
  // Hands every waiting edit to the server link. Edits stay queued while the link refuses them
  // (not logged in) and go out with the first send that is taken.
  void SendBlock();
  // SendBlock every kSendInterval until the face is unloaded.
  engine::Routine BlockSendRun();
  // The block map of the world reply (compressed). It must inflate to exactly the server map's
  // size; otherwise it is logged and refused. The removed-cell buffer becomes the map's
  // removed cells (all clear without a usable map).
  void ServerBlock(engine::ByteView bBuffer);
  // A restore buffer as it arrives: bit 7 empties a cell, 1..127 places that item's block, 0
  // leaves it. Bytes beyond the buffer's length leave their cells alone.
  void RestoreBlock(engine::ByteView bBuffer);
  // The push's "blocks" array of {"x", "y", "z", "block"}: each new block id (2..255) is set;
  // 0, 1, the cell's own id and malformed entries change nothing.
  void ReceveDelBlock(const engine::Json& jData);

  // --- Chunks ---------------------------------------------------------------------------------

  // The chunk holding column (x, z); none outside the face or without a matching group.
  ZRMapSell* GetMapSell(int x, int z) const;
  // The first live group with a map id above 0 at group coordinates (gx, gz).
  ZRSellGroup* FindGroup(int gx, int gz) const;
  ZRSellGroup* GetSellGroup(int x, int z) const;
  // Queues a chunk for a rebuild unless it is queued already.
  void AddUpdateSell(ZRMapSell* kSell);

  // --- Heights --------------------------------------------------------------------------------

  // 0 outside the face or without a height map; corrects the record lazily first.
  int GetHeight(int x, int z);
  int GetHeightBlock(int x, int z);
  int GetHeight(const engine::Vec3& vPos);
  // The highest y from y down to 1 with a block in column (x, z), through its chunk; 0 outside
  // the face or without a chunk.
  int GetHeight(int x, int y, int z) const;
  // A removal leaves the record; this looks down from it when its cell is empty.
  void CheckHeight(int x, int z);
  // Flying height of the computer-played users: bilinear-ish blend of the grid heights (at
  // least 20 each) plus 2; 22 off the face's grid (and for a position that is no number).
  float CalHeightByAI(const engine::Vec3& vPos);
  // The 100 nearest columns within nRadius stay within 1 of the centre's height and 9 cells
  // off the border.
  bool IsFlat(const engine::Vec3& vPos, int nRadius);
  int ConvertLODBLOK(int x, int z, int nBlock);

  // --- Hit positions --------------------------------------------------------------------------

  // The cell a ray hit at vPos with surface normal vNormal belongs to.
  engine::Vec3 SelectPos(const engine::Vec3& vPos, const engine::Vec3& vNormal) const;
  engine::Vec3 GetEditBlock(const engine::Vec3& vPos, const engine::Vec3& vNormal) const;
  engine::Vec3 ConvertPos(const engine::Vec3& vPos) const { return vPos + engine::Vec3{0.5f, 0.5f, 0.5f}; }
  // The first chunk group's heading to the world origin, degrees; 0 without a group.
  float GetDir() const;

  // --- Computer-miner searches ----------------------------------------------------------------

  engine::Vec3 GetResAreaBlock(int nArea, bool bGold, int Count);
  bool GetNextAreaNumber(int nArea, int Count);
  engine::Vec3 GetNextArea(int nArea);
  void CreateAIParming();
  engine::Vec3 FindCenterResBlock();
  engine::Vec3 FindNearResBlock(const engine::Vec3& vPos);
  engine::Vec3 FindNearBlock(const std::vector<int>& kBlock, const engine::Vec3& vPos);
  // Searches around the nearest columns of height 20 or more, else a random position.
  engine::Vec3 GetNearBlock(const std::vector<int>& kBlock);
  engine::Vec3 GetResBlock(const engine::Vec3& vPos, const std::vector<int>& kBlock) const;
  int CompareDist(const engine::Vec3& a, const engine::Vec3& b) const;
  // The first column of the 7 x 7 around (tx, tz) (z outer, x inner) whose top block is one of
  // kBlock, as (x, height, z); the zero vector when none is.
  engine::Vec3 GetResHeightBlock(int tx, int tz, const std::vector<int>& kBlock);
  // The first cell of block nBlock met walking the nearest columns around vPos from the top
  // down; vPrePos gets the cell walked just before it (the one above). The zero vector, and
  // vPrePos untouched, when none of the nearest kFindBlockColumns columns holds one.
  engine::Vec3 FindBlock(const engine::Vec3& vPos, int nBlock, engine::Vec3& vPrePos) const;
  static constexpr int kFindBlockColumns = 1000;
  // The average of the column heights 2 cells either side along x and along z, each pair
  // blended linearly to vPos.
  float GetHeightAI(const engine::Vec3& vPos);
  // The weight of x1 when fx is blended between x1 and x2: (x2 - fx) / (x2 - x1); 1 when the
  // two coincide.
  static float GetRate(float x1, float x2, float fx);

  // --- Fields, in declared order ----------------------------------------------------------------

  std::string Teststr;
  std::map<int, int> m_kBlockHP;
  VERTEXBLOCK Zero;
  int m_nGrid = 16;
  int m_nTotalCount = 0;
  int m_nAddCount = 0;
  int WORLDSIZE = 1024;
  int m_nMapID = 0;
  bool m_bLoad = false;
  int m_nRidius = 5;
  int m_nSellWidth = 0;
  int m_nSellHeight = 1;
  int HEIGHT = 64;
  int m_nOwnerLevel = 0;
  std::string m_szOwnerTitle = "내 땅이다";
  std::string m_szOwnerName;
  std::string m_szOwnerFace;
  std::vector<int> m_kClanMember;
  float m_fAmp = 0.01f;
  bool m_bDugeon = false;
  std::vector<HDATA> m_kHeight;
  engine::Ref<engine::SceneObject> m_MapSellDir;
  engine::Ref<engine::SceneObject> m_ObjectDir;
  engine::Ref<engine::SceneObject> m_StartObject;
  engine::Ref<engine::SceneObject> m_gMeshObject;
  std::vector<TURRETINFO> m_kTurretlist;
  // The chunk-group template from the scene; without one each group is a plain object.
  engine::Ref<ZRSellGroup> m_gMeshPreb;
  std::vector<engine::Ref<ZRSellGroup>> m_kSellGroup;
  bool m_bLoadEndTask = false;
  std::vector<MAPBLOCK> m_kSendDeleteSell;
  std::vector<engine::Vec3> m_kResPos;
  std::vector<int> m_kFindBlock;
  bool m_bSearchflag = false;
  int m_AiParming_x = 0;
  int m_AiParming_z = 0;
  std::vector<engine::Vec2> m_kAIParming;
  // Chunk meshes by name, for the authoring tools.
  ZRJSon m_kMeshJson;
  bool m_bILoadRun = false;
  // Chunk rebuild queue by chunk x + 1000·chunk z, in slot order.
  ZRSellQueue m_kUpdateSell;
  bool m_bIUpdateSell = false;
  int m_nResblock1 = 0;
  int m_nResblock2 = 0;
  int m_nResblock3 = 0;
  int m_nRestBlock = 0;
  int m_nResBlockCount = 0;
  int m_nResBlockAddCount = 0;
  std::optional<engine::Bytes> m_bServerBlock;
  // Cells, y + 64·(z + W·x). A write from outside this class is followed by CellsChanged().
  std::vector<VERTEXBLOCK> m_bBlockBuffer;
  // Removed-cell buffer, 1 = removed; absent when none was made.
  std::optional<engine::Bytes> m_bDelBuffer;
  bool m_bLoadFail = false;

 private:
  std::uint64_t m_nCellEdits = 0;
  void MakeChildren();
  void MakeSellGroups(int nID);
  // A new instance of the prop template "name", or none.
  engine::Ref<engine::SceneObject> MakeProp(const std::string& name);
  engine::Vec3 ParmingCheck() const;
};
