#pragma once
// ZRArrayManager: the typed game data. It turns the design sheets of the table store into the
// records the rest of the game reads many times a frame: blocks, items, colours, weapons and
// ship blocks, the world (galaxy, suns, planets, stages, map replacements), opponents, grades,
// experience, player levels and store prices. A scene component on the root's manager object,
// alive as long as the app; its tables are built once per process by InitData, after the
// server's sheet update, and are read-only afterwards. Until then every lookup answers its
// empty result. Main thread only.
//
// Sheet values are outside input: every index a sheet value picks is bounded. A row that would
// write outside a table is skipped with a log line; a lookup outside a table answers the empty
// record, 0 or "".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "foundation/data/ZRArrayRecords.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/lib/ZROrderedMap.hpp"

class ZRArrayManager : public ZRManager<ZRArrayManager> {
 public:
  using ColorData = ZRArrayRecords::ColorData;
  using AirBlockData = ZRArrayRecords::AirBlockData;
  using GalaxyData = ZRArrayRecords::GalaxyData;
  using SUNDATA = ZRArrayRecords::SUNDATA;
  using PlanetData = ZRArrayRecords::PlanetData;
  using StageData = ZRArrayRecords::StageData;
  using MOBDATA = ZRArrayRecords::MOBDATA;
  using MobData = ZRArrayRecords::MobData;
  using DRONEDATA = ZRArrayRecords::DRONEDATA;
  using TurretInfo = ZRArrayRecords::TurretInfo;
  using UNITBASEBUILDATA = ZRArrayRecords::UNITBASEBUILDATA;
  using BattleMapInfo = ZRArrayRecords::BattleMapInfo;
  using PVPData = ZRArrayRecords::PVPData;
  using GradePowerData = ZRArrayRecords::GradePowerData;
  using GRADEDATA = ZRArrayRecords::GRADEDATA;
  using EXPDATA = ZRArrayRecords::EXPDATA;
  using USERINFO = ZRArrayRecords::USERINFO;
  using COINDATA = ZRArrayRecords::COINDATA;
  using GITEMDATA = ZRStruct::GITEMDATA;
  using BLOCKINFO = ZRStruct::BLOCKINFO;

  // What the build asks of the quest manager, which lives above this library. Its owner
  // installs the hook when it comes up and clears it when it goes; an empty hook stands for an
  // absent manager.
  struct Services {
    ZRSlot<void(), "ZRArrayManager::LoadQuestCSV", "ZRQuestManager">
        LoadQuestCSV;  // installed by ZRQuestManager (dialogs)
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  bool m_Initflag = false;
  ZROrderedMap<int, std::shared_ptr<USERINFO>> m_kUserInfo;
  GITEMDATA Zero;
  std::array<BLOCKINFO, 256> m_kBlock{};
  std::vector<GITEMDATA> m_kGItemdata;  // empty until the item sheet is read
  ZROrderedMap<int, ZRStruct::WEAPON> m_kWeapon;
  ZROrderedMap<int, ZRStruct::BUSTER> m_kBuster;  // no sheet fills it
  std::unordered_map<std::string, int> m_kItemIndex;
  std::unordered_map<std::string, int> m_kBlockName;
  std::array<std::vector<float>, 5> m_kRate{};  // entry 4 stays empty
  std::array<EXPDATA, 256> m_kExp{};
  ZROrderedMap<int, std::shared_ptr<TurretInfo>> m_kTurretInfo;
  std::vector<std::shared_ptr<BattleMapInfo>> m_kBattleMapInfo;
  std::vector<DRONEDATA> m_kDroneList;
  std::vector<std::shared_ptr<SUNDATA>> m_kSunData;
  std::vector<UNITBASEBUILDATA> m_kUserBaseBuildList;
  ZROrderedMap<int, AirBlockData> m_kAirBlockDataList;
  std::array<int, 100> AirBlock{};
  std::vector<GalaxyData> m_kGalaxyDataList;
  std::vector<StageData> m_kStageDataList;
  std::vector<MOBDATA> m_kMOBList;
  std::vector<PlanetData> m_kPlanetDataList;
  ZROrderedMap<int, MobData> m_kMobDataList;
  ZROrderedMap<int, ColorData> m_kColorDataList;
  ZROrderedMap<std::string, COINDATA> m_kCoinData;
  std::array<int, 200> MAPLODARRAY{};  // all 1 once built
  std::vector<PVPData> m_kPVPDataList;
  ZROrderedMap<int, std::shared_ptr<GRADEDATA>> m_kGradeData;

  ZRArrayManager();

  // Build.
  void Create() override;
  // Builds every table once per process; later calls return at once.
  void InitData();
  bool IsInit() const { return m_Initflag; }

  // Blocks.
  int GetBlock(const std::string& szName) const;
  static int GetShape(const std::string& szname);
  int GetItemFromBlock(int nBlock) const;
  int GetBlockHP(int nBlock) const;
  int GetPattenBlock(const std::string& sztype, const std::string& szPattern) const;
  std::vector<int> GetPatternBlocks(const std::string& sztype, const std::string& szPattern) const;

  // Items.
  GITEMDATA GetItemData(int nID) const;
  std::string GetItemName(int nID) const;
  std::string GetItemFileName(int nID) const;
  int GetItemNumber(const std::string& szname) const;
  int GetBlockFromItem(int nGNumber) const;

  // Colours.
  int GetColorItemID(int num) const;
  int GetColorItemIDByColoritem(int nItemID) const;
  engine::Color GetColor(int nID) const;
  int GetColorItem(const engine::Color& kColor) const;
  int GetRandomColor() const;

  // Weapons, boosters and ship blocks.
  float GetLevelValue(int minvalue, int maxvalues, int nLevel, int nType) const;
  ZRStruct::WEAPON GetWeapon(int nItemID) const;
  int GetWeaponValue(int nType, int nLevel) const;
  ZRStruct::BUSTER GetBuster(int nItemID) const;
  bool IsRoyalItem(int nItem) const;
  bool IsUpgradePossible(int nItem) const;
  int GetWeaponItem(const std::string& szgroup, int nLevel) const;
  int GetEngineItem(int nLevel) const;
  int GetHPBlock(int nItem) const;
  int GetLevelBlock(int nItem) const;
  int GetRandomBlock(int nMinLevel, int nMaxLevel) const;

  // Stages (1-based stage numbers).
  StageData GetStageData(int nStage) const;
  int GetMapID(int nStageNumber) const;
  int GetPlanetID(int nStageNumber) const;
  int GetSunID(int nRoomnumber) const;
  std::string GetPath(int nStage) const;
  std::string GetBossPath(int nStage) const;
  int GetGoldRate(int nStage) const;
  int GetIRonRate(int nStage) const;
  std::array<int, 6> GetCubeRoomList(int nPlanetID) const;
  StageData GetMapListInfoByPlanet(int nPlanet) const;
  StageData GetMapListInfoBySun(int nSun) const;
  int GetCountPlanet(int nLevel) const;
  int GetRoomNumberByPlanet(int nPlanet) const;
  int GetFirstStageNumber(int nPlanet) const;
  std::vector<int> GetPlanetList(int nSunID) const;
  int GetSunIDbyPlanet(int nPlanetID) const;
  bool IsRoom(int nRoomnumber, int nPlanetID) const;

  // Planets (1-based).
  PlanetData GetPlanetData(int num) const;
  int GetRes3Block(int nPlanetNumber) const;
  std::vector<int> GetResBlockList(int nPlanetNumber) const;

  // Suns and galaxy.
  int GetSunID(int nSingle, int nRoomNumber) const;
  // The room numbers of the first sun with that id; null when none.
  const std::array<std::int32_t, 6>* GetSunRoomnumber(int nSunId) const;
  int GetGalxyMaxCount() const;
  GalaxyData GetGalxyData(int num) const;
  std::string GetGalaxyDataName(int num) const;
  float GetGalaxyDataDist(int num) const;

  // Maps: the map whose cleared mesh stands for a map id 0..199; 0 outside.
  int GetChangeLODMAP(int nMapID) const;

  // Mobs.
  MOBDATA GetMOBData(int nLevel) const;
  int GetMOBHP(int nLevel) const;
  int GetMOBDamage(int nLevel) const;
  float GetMOBSpeed(int nLevel) const;
  std::string GetMobFile(bool bBoss, int nMob) const;
  std::string GetMobMissile(bool bBoss, int nMob) const;
  std::string GetMobName(int nMob) const;

  // Drones, turrets, buildings, battle maps.
  std::string GetDrone(int nLevel) const;
  std::string FindTurret(int nLand, int nType) const;
  // Null for an unlisted key.
  std::shared_ptr<const TurretInfo> GetTurretInfo(int nKey) const;
  std::string GetUnitBaseFilename(int nUnitType) const;
  UNITBASEBUILDATA GetUnitBaseData(int nUnitType) const;
  // Null outside the list.
  std::shared_ptr<const BattleMapInfo> GetBattleMapInfo(int num) const;
  int GetBattleMapID(int nGrade, int nRandom) const;

  // PvP and grades.
  PVPData GetPVPData(int Diff, int Level) const;
  int GetGradeHP(int Ranking, int Grade) const;
  int GetGradeDamage(int Ranking, int Grade) const;

  // Experience and player levels.
  int Getlevel(int exp) const;
  int GetExp(int Level) const;
  int GetNextExp(int Level) const;
  // Null for an unlisted level.
  std::shared_ptr<const USERINFO> GetUserInfo(int nLevel) const;

  // Prices: the store price text of a product in the saved language's currency.
  std::string GetPrice(const std::string& PID) const;

  // Loaders, in the order InitData runs them.
  void MakeLevelRateData();
  void InitBlock();
  void InitGItem();
  void InitWeapon();
  void InitExp();
  void InitUserInfo();
  void InitTurretInfo();
  void InitBattleMap();
  void InitDrone();
  void InitSunData();
  void InitUnitBuildData();
  void InitAirBlockData();
  void InitGalaxyData();
  void InitPlanetData();
  void InitStageData();
  void InitMOB();
  void InitMobData();
  void InitColorData();
  void InitCoinData();
  void InitPVPData();
  void InitMAPLOD();
  void InitGradePowerData();

 private:
  const StageData* Stage(int nStage) const;
  const GradePowerData* GradeLevel(int Ranking, int Grade) const;
};
