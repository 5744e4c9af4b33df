#pragma once
// ZRGlobal: the game-wide constants, the flags through which the game shell steers the world,
// and the tunables the server may change at login. Statics only, never instantiated; they live
// for the whole process, start at the defaults below and are read and written on the main
// thread only.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/datetime.hpp"
#include "engine/core/math.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
using Json = nlohmann::ordered_json;
class SceneObject;
}
namespace ZRStruct {
struct GITEMDATA;
}

class ZRGlobal {
 public:
  ZRGlobal() = delete;

  // Device class, set by the shell's system check.
  enum class SYSTEMSTATE : std::int32_t { BEST = 0, GOOD = 1, BAD = 2 };

  // Constants. A ship starts a map at x 128, height 70, z 32.
  static constexpr int START_HEIGHT = 70;
  static constexpr int START_X = 128;
  static constexpr int START_Z = 32;
  static constexpr int MAXSTAGE = 10000;
  static constexpr int MAXGRADE = 8;  // ranking grades 0..7
  static constexpr int GALAXYWIDTH = 1000;
  // Object id ranges: players 1..9,999,999, then computer units, device structures, fake users
  // and battle AI ships from these first ids.
  static constexpr int NPC_STARTNUBER = 10000000;
  static constexpr int USERBUILD_STARTNUBER = 20000000;
  static constexpr int FAKEUSER_STARTNUBER = 30000000;
  static constexpr int BATTLE_AI_STARTNUBER = 50000000;
  static constexpr int MAP_USER_REST_COUNT = 10;
  static constexpr int MAP_USERBUILD_REST_COUNT = 10;
  static constexpr int MAP_SELL_GRID_SIZE = 16;
  static constexpr int MAXINVENCOUNT = 10000;
  static constexpr int MAX_TIMER = 60;
  static constexpr int WD_HEIGHT = 64;  // face map height in cells
  static constexpr int WD_WORLD_HEIGHT = 64;
  static constexpr int WORLDMAPVIEW_SIZE = 128;
  static constexpr int SELLCOUNT = 32;  // cells per side of a map chunk
  static constexpr int GRIDSIZE = 256;
  static constexpr int MAPSIZE = 256;  // side of the largest face map in cells
  static constexpr int MAXHEIGHT = 100;
  static constexpr int MINHEIGHT = 1;
  static constexpr int WORLDWIDTH = 100;
  static constexpr int WORLDHEIGHT = 100;
  static constexpr int WORLDLEVELGRID = 5;
  static constexpr int WORLDLEVELRESGRID = 3;
  static constexpr int WORLDMAXLMAPLEVEL = 400;

  // Flags and values, in declared order.
  static inline SYSTEMSTATE g_SystemState = SYSTEMSTATE::BEST;
  static inline bool g_bMapClear = false;  // over 70% of the face's counted blocks mined
  static inline bool g_bVibration = false;
  static inline float g_fShootTime = 3.0f;  // missile lifetime in seconds
  static inline bool g_bSingleGame = true;  // false in the multiplayer world
  static inline bool g_bStopHeroCamera = true;
  static inline bool g_bStopAI = false;
  static inline bool g_bStopAIAttack = false;
  static inline bool g_bWarmode = false;
  static inline std::string g_StartAir = "chobo_1";  // a new player's starter ship file
  static inline bool g_bIsMail = false;
  static inline bool g_bToday = false;  // first login of the day
  static inline int g_nBombMul = 1;
  static inline int g_nSpeedMul = 1;  // 1 or 3
  static inline int HIDENITEMCOUNT = 4;  // hidden resource blocks per stage face
  static inline int m_nMultiPlanet = 500;
  static inline int m_nMultiRoomNumber = 1;
  static inline bool g_GameStop = false;
  static inline int g_BlockCount = 0;
  static inline int g_CheckBlock = 0;  // watched block id, 0 = none
  static inline int g_MaxBlockCount = 0;
  static inline int g_TimeExtend = 40;  // seconds a time extension adds
  static inline int g_TimeExtendbyMulti = 30;
  // Play has started; world components defer their set-up until it is set (see ZRBehaviour).
  static inline bool g_bGameStart = false;
  static inline bool g_bSoundOn = false;
  static inline bool g_LODWORK = false;  // the tools' face mesher skips its shading pass
  // Masks of ZRStruct::Bit.
  static constexpr std::uint8_t BITArray[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  static inline int g_BestIron = 80;
  static inline int RENAMEPRICE = 2;
  static inline int MAXBUSTERCOUNT = 2;

  // Tunables the login reply's "Config" overwrites (see SetServerConfig).
  static inline engine::DateTime RANKRESETTIME{};
  static inline int DAYMISSION = 10;
  static inline int DAYMISSIONTICKET = 30;
  static inline int TODAY_RESET = 10;
  static inline int PVP_SCORE = 5;
  static inline int PVP_TICKET = 5;
  static inline int MULTI_CONTINUE = 10;
  static inline int MULTI_TICKETRANDOM = 1;
  static inline int MULTI_RESETTIMER = 3600000;  // milliseconds
  static inline int REWARDTICKET = 2;
  static inline int MULTIMAPID_1 = 82;
  static inline int ADD_DELAY = 60;     // seconds between interstitial adverts
  static inline int ADD_DELAY_DB = 60;  // the server's ADD_DELAY, restored after each advert
  static inline int MULTIENTERPRICE = 20;
  static inline int MULTICOUNT = 5;
  static inline int UPLOADCASH = 10000;
  static inline int OnlyBuyDesign = 10000;
  static inline int WAR_TIME = 120;      // seconds
  static inline int PARMING_TIME = 120;  // seconds
  static inline int MULTI_TIME = 180;    // seconds
  static inline float COOLTIME = 0.4f;   // seconds between two shots or bombs
  static inline int MAXWEAPONCOUNT = 8;
  static inline int DAMAGEMAXLEVEL = 500;
  static inline int SPEEDMAXLEVEL = 100;
  static inline int RANGEMAXLEVEL = 500;
  static inline int BUSTERMAXLEVEL = 100;
  static inline int SLOTMAXLEVEL = 1000;
  static inline int INVENSLOTMAXLEVEL = 100;
  static inline int WEAPONOPENPRICE = 30;
  static inline std::string EVENTSEASON1;
  static inline std::string EVENTSEASON2;
  static inline std::string EVENTSEASONTITLE;
  static inline float REPAIRBTTERYCNT = 0.5f;
  static inline int FACEIMAGESIZE = 32;  // pixels
  static inline int LOD = 16;
  static inline bool g_bEditmode = false;

  // Declared and set, read by nothing yet.
  static inline bool g_bUserBuildDontTouch = false;
  static inline bool g_bStopHeroLookAtCamera = false;
  static inline bool g_bFirstCamera = false;
  static inline bool g_bAutoHeight = false;
  static inline int g_nAILevel = 1;
  static inline float g_fHeroRange = 128.0f;
  static inline bool g_bDontSave = false;
  static inline std::string g_szMultiRanking_1_Name;
  static inline std::string g_szMultiRanking_2_Name;
  static inline std::string g_szMultiRanking_3_Name;
  static inline int g_nMultiRanking_1_Count = 1;
  static inline int g_nMultiRanking_2_Count = 1;
  static inline int g_nMultiRanking_3_Count = 1;
  static inline std::string g_szParam1;
  static inline std::string g_szParam2;
  static inline std::string g_szParam3;
  static inline std::string g_szParam4;
  static inline int g_TimeSec = 0;
  static inline int m_nCreateSellDist = 256;
  static inline int m_nCreateMeshDist = 128;
  static inline int BUSTEROPENPRICE = 100;
  static inline int g_HajukReward = 5;
  static inline int NPC_RESENTIME = 180;
  static inline int AUTOREPAIRGIFTCOUNT = 10;
  static inline int AUTOREPAIRADCOUNT = 3;
  static inline int MAXGIFTCOUNT = 10;
  static inline bool g_bCheckValue1 = false;
  static inline bool g_bCheckValue2 = false;
  static inline bool g_bCheckValue3 = false;

  // Every mesh the game builds uses 32-bit vertex indices.
  static constexpr int IndexFormat = 32;

  static bool G_bGameStart() { return g_bGameStart; }
  static void G_bGameStart(bool bValue) { g_bGameStart = bValue; }

  static const std::string& StartAir() { return g_StartAir; }

  // Copies the login reply's "Config" object (null when the reply has none) into the 24
  // tunables above. A key the object lacks sets 0, the zero date or "", not the default: the
  // server always sends all of them. ADD_DELAY takes the server's ADD_DELAY_DB. A player still
  // in the tutorial then gets MULTIMAPID_1 69 and ADD_DELAY 360 whatever the server said;
  // ADD_DELAY_DB keeps the server's value.
  static void SetServerConfig(const engine::Json* jConfig, bool bTutorial);

  // Utility functions (ZRGlobalUtil.cpp).

  // What the utility functions ask of subsystems that live above this library: the server
  // link's coin and profile requests, the wallet, the store, the adverts, the toast, the
  // player's ship and profile, and the hub's roots. Each owner installs its entries when it
  // comes up and clears them when it goes; an empty entry stands for an absent service.
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;
  struct Services {
    // False, with nothing sent, when refused (not logged in, or a spend the wallet lacks).
    ZRSlot<bool(int nType, int nCoin, RECEIVEFUCION fuc, const std::string& fucname), "ZRGlobal::UseCoin",
           "ZRSocketManager">
        UseCoin;  // installed by ZRSocketManager (net)
    ZRSlot<void(const std::string& szColumn, const std::string& szValues), "ZRGlobal::UpdateUser", "ZRSocketManager">
        UpdateUser;  // installed by ZRSocketManager (net)
    ZRSlot<void(const engine::Json* coins), "ZRGlobal::SetCoinData", "ZRCoinManager">
        SetCoinData;  // installed by ZRCoinManager (net)
    ZRSlot<void(std::function<void()> fuc), "ZRGlobal::RewardShow", "ZRADManager">
        RewardShow;  // installed by ZRADManager (net)
    ZRSlot<void(const std::string& productId, std::function<void(bool bSuccess)> result), "ZRGlobal::BuyProductID",
           "ZRCashManager">
        BuyProductID;  // installed by ZRCashManager (net)
    ZRSlot<void(const std::string& szMessage), "ZRGlobal::ShowNotice", "NoticeMessage">
        ShowNotice;                                                         // installed by NoticeMessage (ui)
    ZRSlot<engine::SceneObject*(), "ZRGlobal::GetHero", "ZRHero"> GetHero;  // installed by ZRHero (world)
    ZRSlot<engine::SceneObject*(), "ZRGlobal::GetSelectObject", "ZRObject">
        GetSelectObject;  // installed by ZRObject (world)
    ZRSlot<engine::SceneObject*(), "ZRGlobal::GetMyKiller", "ZRHero"> GetMyKiller;  // installed by ZRHero (world)
    ZRSlot<engine::SceneObject*(), "ZRGlobal::GetUIRoot", "Game_App">
        GetUIRoot;  // installed by Game_App (shell): the hub's main UI root
    ZRSlot<engine::SceneObject*(), "ZRGlobal::GetAppObject", "Game_App">
        GetAppObject;  // installed by Game_App (shell)
    ZRSlot<int(), "ZRGlobal::GetMyStageCount", "ZRHeroManager"> GetMyStageCount;  // installed by ZRHeroManager (world)
  };
  static inline Services g_kServices;

  // Beginner period: fewer than 7 stages played (false without a profile).
  static bool g_bGameBegin();
  // The music manager's switch; false and ignored without one.
  static bool g_bBgmOn();
  static void g_bBgmOn(bool bValue);

  // Items and blocks.
  static int GetItemType(const ZRStruct::GITEMDATA& gData);
  static bool IsGoldBlock(int nBlock);
  static int GetResBlock(std::string_view szval);
  static int GetRanomBomb(bool bHigh);
  static void SetCheckBlock(int nBlock, int MaxCount);
  static void CheckBlock(int nBlock);

  // Colours: colour items, colour numbers and colour blocks are tied by their member names.
  static int GetColorItem(int nItem);
  static int ConvertItemColorBlock(int nColor);
  static engine::Color GetColor(int kColor);
  static int ConvertColorItem(const engine::Color& kColor);
  static int ConvertColorBlock(const engine::Color& kColor);

  // Grade texts and image stems; out-of-range numbers give the listed fallback.
  static std::string GetGradestring(int nGrade);
  static std::string GetGradeFileName(int nGrade);
  static std::string GetSolaGrade(int nSolaID);
  static std::string GetGradeLevelFileName(int nGrade);
  static std::string GetGradeStr(int nlevel);
  static std::string GetGradeItemName(int nlevel);

  // Places, by stage number.
  static std::string GetSolaNameByRoom(int roomnumber);
  static std::string GetPlanetName(int roomnumber);
  static std::string GetRoomName(int roomnumber);
  static std::string GetCurrentArea(int num);
  static std::string GetSolaName(int num);
  static int GetGalaxyDist(const engine::Vec3& vPos);

  // Objects by name; null when none.
  static engine::SceneObject* GetGloblaObject(std::string_view szval);
  static engine::SceneObject* FindObject(std::string_view szName);

  // Prices and payment. cType: 1 gold, 2 gems, 3 advert, 4 store purchase, 5 tickets.
  static std::string GetPrice(int nPrice, int cType, const std::string& szPID);
  static std::string GetCoinSpriteStr(int cType);
  // Pays the price; func runs once the payment went through, never when it failed.
  static void Buy(int cType, int Price, const std::string& szPID, std::function<void()> func);
};
