#pragma once
// The typed records that ZRArrayManager builds from the design sheets: ship blocks, palette
// colours, the world (galaxy, suns, planets, stages), opponents, grades, experience, player
// levels and store prices. Value records are copied on return; the records declared as classes
// are held through std::shared_ptr, built once by the manager and never changed afterwards.
// Main thread only. ZRArrayManager names each of them as its own nested type.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "foundation/framework/ZREnum.hpp"

namespace ZRArrayRecords {

// One palette colour, keyed by its colour item id.
struct ColorData {
  std::string m_szName;
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;
  std::int32_t nID = 0;
  engine::Color kColor{0.0f, 0.0f, 0.0f, 0.0f};  // R/255, G/255, B/255, alpha 0
  ZREnum::COLORNUMBER m_nColorNumber = ZREnum::COLORNUMBER::NONE;
};

// One ship block of the ship-block sheet, keyed by its item id.
struct AirBlockData {
  std::string m_szName;
  std::int32_t m_nID = 0;
  std::int32_t m_nHP = 0;
  std::int32_t n_nLevel = 0;
  std::int32_t m_nUnderRes = 0;  // 1: an underground resource
  std::int32_t m_nSunID = 0;
};

// One galaxy row.
struct GalaxyData {
  std::string m_szName;
  float m_fDist = 0.0f;
  std::int32_t m_pGold = 0;
  std::int32_t m_pGem = 0;
  std::int32_t m_SGold = 0;
  std::int32_t m_SGem = 0;
};

// One sun (star system) and its room numbers.
class SUNDATA {
 public:
  std::int32_t nSingle = 0;  // play kind: single or online
  std::int32_t nID = 0;
  std::int32_t nColor = 0;
  std::array<std::int32_t, 6> nRoomNumber{};
};

// One planet; planet n is the n-th row of its sheet.
struct PlanetData {
  std::int32_t m_nRes1 = 0;  // main resource item
  std::int32_t m_nRes2 = 0;  // secondary resource item
  std::int32_t m_nRes3 = 0;  // hidden resource item
  std::int32_t m_nLimit = 0;
  std::int32_t m_nGold = 0;
  std::int32_t m_nTicket = 0;
};

// One stage (planet face); stage n is the n-th row of its sheet.
struct StageData {
  std::int32_t m_nStage = 0;
  std::int32_t m_nCount1 = 0;
  std::int32_t m_nCount2 = 0;
  std::int32_t m_nCount3 = 0;
  std::int32_t m_nCount4 = 0;
  std::int32_t m_nType = 0;
  std::int32_t m_nLevel = 0;
  std::int32_t m_nPlanetID = 0;
  std::int32_t m_nSunID = 0;
  std::int32_t m_nMapID = 0;
  std::int32_t m_nGrade = 0;
  std::int32_t m_nGoldRate = 0;
  std::int32_t m_nIronRate = 0;
  std::int32_t m_nGroupAI = 0;
  float m_fAttackRate = 0.0f;
  float m_fSpeed = 0.0f;
  std::string m_szPath;      // "NPath_" + the sheet's cell
  std::string m_szBossPath;  // "NBoss_" + the sheet's cell
};

// Enemy power of one mob level.
struct MOBDATA {
  std::int32_t nHp = 0;
  std::int32_t nDamage = 0;
  float fSpeed = 0.0f;
  float fPathSpeed = 0.0f;
  float fMaxDelay = 0.0f;
  float fMinDelay = 0.0f;
  std::int32_t nMob = 0;  // mob kind
};

// Ship files and missiles of one mob kind, as an enemy and as a boss.
struct MobData {
  std::string m_szName;
  std::string m_szFile;
  std::string m_szMissile;
  std::string m_szBossMissile;
  std::string m_szBossFile;
};

// One drone ship and the level from which it serves.
struct DRONEDATA {
  std::string szName;
  std::int32_t nlevel = 0;
};

// One turret kind.
class TurretInfo {
 public:
  std::string szname;
  float fhp = 0.0f;
  float fdamage = 0.0f;
  std::int32_t nRange = 0;
  std::int32_t nAi = 0;
  std::int32_t nSight = 0;
  std::int32_t nCooltime = 0;
  std::string szmissile;
  std::int32_t nType = 0;
};

// One kind of building a player can place.
struct UNITBASEBUILDATA {
  std::string szName;
  std::string szFile;
  std::string szImage;
  std::int32_t CoinType = 0;
  std::int32_t Price = 0;
  std::int32_t UnitType = 0;
  std::int32_t nHP = 0;
};

// One battle map.
class BattleMapInfo {
 public:
  std::int32_t m_nMapID = 0;
  std::int32_t m_Reward = 0;
  std::int32_t m_nBlock = 0;
  float m_fTimeSec = 0.0f;
  std::string m_szMission;
  std::int32_t m_nGrade = 0;
};

// Tuning of the PvP pilot for one level and gap.
struct PVPData {
  std::int32_t m_nLevel = 0;
  std::int32_t m_nDiff = 0;
  float m_fCooltime = 0.0f;
  float m_fSpeedRate = 0.0f;
  float m_fRange = 0.0f;
};

// Power of one level of a grade.
class GradePowerData {
 public:
  std::int32_t m_nLevel = 0;  // never set
  std::int32_t m_nDamage = 0;
  std::int32_t m_nHP = 0;
};

// The four levels of one grade; a level no row gives stays null.
class GRADEDATA {
 public:
  std::array<std::shared_ptr<GradePowerData>, 4> kData{};
};

// Experience at which a level starts, and the span of the level.
struct EXPDATA {
  std::int32_t exp = 0;
  std::int32_t nextexp = 0;
};

// Limits of one player level.
class USERINFO {
 public:
  std::int32_t nEngineCount = 0;
  std::int32_t nBlockCount = 0;
  std::int32_t nHP = 0;
  std::int32_t nWeaponCount = 0;
  std::int32_t nDamage = 0;
  std::int32_t nTurretDamage = 0;
  std::int32_t nTurretHP = 0;
};

// Price texts of one store product: won, dollars, yen.
struct COINDATA {
  std::array<std::string, 3> Price{};
};

}  // namespace ZRArrayRecords
