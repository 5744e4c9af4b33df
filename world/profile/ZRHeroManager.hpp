#pragma once
// ZRHeroManager: the player profile. The login's user record fills it in one call (UpdateData),
// which also hands the player's ship its document and creates it; from then on it answers the
// stage and map progress, the weapon, booster and flight slots with their upgrade tables, the
// likes, the ship shapes, the first-time flags, today's goods and the few offered facilities
// (friends, clans, the repair timer, the previous rank). It also resolves object ids to world
// objects. A manager on the main game object, alive as long as the app; the ship object is the
// scene's, the profile neither makes nor destroys it. Main thread only.
//
// The user record is outside input: every index and count it carries is bounded, a member of
// the wrong kind is logged and left out, and the rest of the record is still read.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/datetime.hpp"
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/object/ZRObject.hpp"

class ZRPower;

class ZRHeroManager : public ZRManager<ZRHeroManager> {
 public:
  // A reply handler of the server link: called once with the reply document.
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;

  // What the profile asks of the subsystems built above the world. Each owner installs its
  // entries; an empty entry stands for an absent service and the step that needs it does
  // nothing (a query answers its empty result).
  struct Services {
    // The record's "Quest" progress (null when missing). Installed by ZRQuestManager (dialogs).
    ZRSlot<void(const engine::Json* ja), "ZRHeroManager::ReceiveQuest", "ZRQuestManager"> ReceiveQuest;
    // Rebuilds the inventory from the record's "Inven" (null when missing). Installed by
    // ZRInvenManager (net).
    ZRSlot<void(const engine::Json* ja), "ZRHeroManager::AddInven", "ZRInvenManager"> AddInven;
    // Requests the beginner ranking list. Installed by RankingDlg (dialogs).
    ZRSlot<void(), "ZRHeroManager::InitChoboData", "RankingDlg"> InitChoboData;
    // Selects a solar system on the galaxy. Installed by ZRGalaxy (shell).
    ZRSlot<void(int nSolaID), "ZRHeroManager::SelectSola", "ZRGalaxy"> SelectSola;
    // The space map's mode (its nType; 0 and 4 let every planet be entered). Installed by
    // Space_Map (shell).
    ZRSlot<int(), "ZRHeroManager::GetSpaceMapType", "Space_Map"> GetSpaceMapType;
    // Opens the UDP position link. Installed by ZRUdpManager (net).
    ZRSlot<void(), "ZRHeroManager::UdpConnect", "ZRUdpManager"> UdpConnect;
    // The daily shop: rolls a new one; loads the stored one (false when none is stored).
    // Installed by NewShopDlg (dialogs).
    ZRSlot<void(), "ZRHeroManager::ResetToday", "NewShopDlg"> ResetToday;
    ZRSlot<bool(), "ZRHeroManager::LoadToday", "NewShopDlg"> LoadToday;
    // The daily missions: makes today's; loads the stored ones (false when none are stored).
    // Installed by DayMissionDlg (dialogs).
    ZRSlot<void(), "ZRHeroManager::ResetDayMission", "DayMissionDlg"> ResetDayMission;
    ZRSlot<bool(), "ZRHeroManager::LoadDayMission", "DayMissionDlg"> LoadDayMission;
    // Requests of the server link, each sent only while logged in. Installed by ZRSocketManager
    // (net).
    ZRSlot<void(int stage, int total, int add, int res), "ZRHeroManager::SaveMapData", "ZRSocketManager"> SaveMapData;
    ZRSlot<void(int UserID, bool bFlag, const std::vector<int>& kList, RECEIVEFUCION fuc), "ZRHeroManager::SendAddLike",
           "ZRSocketManager">
        SendAddLike;
    ZRSlot<void(int number, RECEIVEFUCION fuc, const std::string& fucname), "ZRHeroManager::UpdateShape",
           "ZRSocketManager">
        UpdateShape;
    ZRSlot<void(), "ZRHeroManager::UpdatePrice", "ZRSocketManager"> UpdatePrice;
    ZRSlot<void(const std::string& find, const std::string& select, const std::string& sort, const std::string& limit,
                const std::string& start, RECEIVEFUCION fuc, const std::string& fucname),
           "ZRHeroManager::UserList", "ZRSocketManager">
        UserList;
    // The spawned computer unit with that id (10,000,000 to 19,999,999), null when none.
    // Installed by ZRTurretManager (opponents).
    ZRSlot<ZRObject*(int nID), "ZRHeroManager::GetUnit", "ZRTurretManager"> GetUnit;
  };
  static inline Services g_kServices;

  // Mining progress of one stage's face.
  struct MapData {
    std::int32_t m_nTotalCount = 0;  // blocks of the face at the start
    std::int32_t m_nAddCount = 0;    // blocks mined from it so far
    std::int32_t m_nResCount = 0;    // hidden resource blocks found
  };

  // The repair cooldown timer.
  struct TimerItemData {
    std::int32_t m_Coooltime = 0;
    engine::DateTime m_Begintime{};
    std::int32_t m_term = 0;  // seconds
  };

  static constexpr int MAXSOLA = 14;
  static constexpr int MAXSTAGE = 504;  // highest stage number (14 x 36)
  static constexpr int SHAPECOUNT = 7;
  static constexpr int FIRSTDATACOUNT = 100;
  // Longest slot list a record may give (weapon and booster slots).
  static constexpr int MAXSLOTLIST = 100;
  // Longest id list a record or reply may give (likes, friends).
  static constexpr int MAXIDLIST = 10000;

  // Fields, in declared order.
  // Mining progress by stage number, MAXSTAGE + 1 entries (entry 0 is never a stage).
  std::vector<MapData> m_kMapSaveData = std::vector<MapData>(MAXSTAGE + 1);
  bool m_bTuto = false;  // the tutorial is still to be played
  ZRJSon m_kTodayData;   // the daily goods bought today: decimal id -> 1
  std::vector<int> m_kLikeUser;  // ids of the players this player likes
  int m_nLike = 0;  // likes this player has received
  int m_nStageNumber = 0;  // the stage the player has reached
  std::map<int, int> m_kStageList;  // stage number -> result value
  std::array<bool, SHAPECOUNT> m_kShape{};  // shape n at index n - 1
  std::vector<int> m_kFriend;
  std::vector<int> m_kMyAskFriend;
  std::vector<int> m_kGameFriend;  // friends available today
  std::vector<int> m_kUseFriend;   // friends used today
  TimerItemData m_kRepairTimer;
  int m_nAirBlockCount = 24;  // most blocks the player's ship may hold
  int m_nInvenCount = 99;     // scene setting: most units one inventory slot takes by merging
  int nSlotLevel = 0;         // flight slot level (NSlotLevel)
  std::array<bool, FIRSTDATACOUNT> m_bFirstData{};
  int m_nWeaponCount = 0;
  std::vector<ZRStruct::WEAPONSLOT> m_kWeaponSlot;  // slot n at index n - 1
  int m_nBusterCount = 0;
  std::vector<int> m_kBusterSlot;  // level of booster n at index n - 1
  bool m_bBlockUser = false;
  engine::Ref<ZRObject> m_gHero;  // scene setting: the player's own ship
  int m_nRanking = 0;
  int ADCount = 0;
  int m_nRankPoint = 1;
  int m_nGrade = 0;
  bool m_bAdDel = false;
  int MultiCount = 0;
  int m_nClanID = 0;        // scene setting
  int m_nClanLeaderID = 0;  // scene setting
  std::vector<int> m_kAskClan;
  int m_nSelectSlot = 0;
  int m_nDayCount = 0;
  // The behaviour scripts of the computer opponents.
  ZRJSon m_kDroneAIData;
  ZRJSon m_kDroneMiddleBossAI;
  ZRJSon m_kDroneBossAI;
  ZRJSon m_kDroneAIData4;
  ZRJSon m_kGroupAIDrone;
  ZRJSon m_kAITurretUnit;
  ZRJSon m_kAIGroup;
  ZRJSon m_kAIHeroParming;
  ZRJSon m_kFakeUserAI;
  ZRJSon m_kFightUserAI;
  // Scene setting: the IP-to-country service asked once for a new player. Its reply is fields
  // separated by ';' with the two-letter country code second. HTTPS keeps the code from being
  // changed on the way.
  std::string m_szCountryURL = "https://ip2c.org/s";

  // Starts IRun, then the base create step.
  void Create() override;
  // Waits one second at a time for as long as the manager lives.
  engine::Routine IRun();

  // --- The user record (ZRHeroManager.cpp) ------------------------------------------------------

  // Fills the profile from the login's user record "UserData", creates the player's ship from its
  // "BlockData" (the starter ship when that is missing or too short to be a document) and starts
  // play (ZRGlobal::g_bGameStart). A record that is not an object is refused with a log line.
  void UpdateData(const engine::Json& jData);

  // The world object of an id: none for 0 and for ids past the computer units; players through
  // the user registry, computer units through the unit registry.
  ZRObject* GetObject(int nID);
  ZRObject* GetHero() { return m_gHero.get(); }
  // The ship's object id; 0 without a ship.
  int GetIDX() const;
  // The ship's position; zero without a ship.
  engine::Vec3 GetPosition() const;
  // The ship's stats component; null without a ship.
  ZRPower* GetPower();
  // Table "UserLevel" at the ship's level (columns "최대데미지" and "블록최대 개수"); 0 without a ship
  // or table.
  int GetMaxDamage();
  int GetMaxBlockCount();
  // Block nBlock has an item.
  bool CheckBlock(int nBlock) const;
  // The ship's scaled price; 0 without a ship.
  int m_nPrice() const;
  int MultiPrice() const;
  // Reports the ship's price to the server.
  void UpdatePrice();
  int GetRoomNumber() const;

  // --- Stages, slots, likes and daily values (ZRHeroManagerStage.cpp) ---------------------------

  // The reached stage's solar system and planet.
  int m_nSolaID() const;
  int m_nPlanetID() const;

  // Nothing for a missing array; otherwise stage (index) := element, from index 1 on (element 0
  // is not read; null elements are skipped; indexes past MAXSTAGE are logged and left out).
  void UpdateStageList(const engine::Json* ja);
  int GetStageValue(int nStage) const;
  bool IsEndTask(int nStage) const;
  int GetMyStageCount() const;
  int GetMyPlanetCount() const;
  // The first unfinished stage of the reached planet; 0 when all six are finished.
  int GetNextStage() const;
  int GetEndTaskPlanet(int nPlanet) const;
  bool IsVictoryPlanet(int nPlanet) const;
  // nStage is not consulted.
  bool IsEnterPlanet(int nPlanet, int nStage) const;

  // MAXSTAGE + 1 zero entries, then each present element i fills entry i; elements past
  // MAXSTAGE are logged and left out.
  void LoadMapData(const engine::Json* ja);
  // Stage numbers outside 1..MAXSTAGE read 0 and write nothing.
  int GetTotal(int stage) const;
  int GetAdd(int stage) const;
  int GetRes(int stage) const;
  void SetTotal(int stage, int val);
  void SetAdd(int stage, int val);
  void SetRes(int stage, int val);
  // The share of the face still unmined: 1 when total or add is 0, else max(0, 1 - add/total).
  float GetStageRate(int nStage) const;
  bool IsClearStage(int nStage) const;
  // Sends the stage's entry to the server; nothing for a stage outside the list.
  void SaveMapData(int stage);

  // Empties the slot list, then one slot per element ({"Damage", "Speed", "Range"}); at most
  // MAXSLOTLIST. Nothing for a missing array.
  void UpdateWeaponSlot(const engine::Json* ja);
  // Slot levels; 0 for nSlot <= 0 or past the list.
  int GetWeaponDamageLevel(int nSlot) const;
  int GetWeaponSpeedLevel(int nSlot) const;
  int GetWeaponRangeLevel(int nSlot) const;
  // Sheet "무기업그레이드 - 시트1" by level.
  int GetWeaponDamage(int nlevel) const;
  float GetWeaponSpeed(int nlevel) const;
  int GetWeaponRange(int nlevel) const;
  int GetWeaponDamageGold(int nlevel) const;
  int GetWeaponSpeedGold(int nlevel) const;
  int GetWeaponRangeGold(int nlevel) const;
  std::string GetWeaponIcon(int nlevel) const;
  std::string GetWeaponmissile(int nlevel) const;
  int NextUpgradeGold() const;
  int GetTotalRange() const;
  // Empties the level list, then one level per element (a null element counts 0); at most
  // MAXSLOTLIST. Nothing for a missing array.
  void UpdateBusterSlot(const engine::Json* ja);
  int GetBusterLevel(int num) const;
  // Sheet "무기업그레이드 - 부스터": "speed" x 80 and "골드".
  float GetBusterSpeed(int lv) const;
  int GetBusterGold(int lv) const;
  // Sheet "무기업그레이드 - 비행슬롯" by level: the ship blocks allowed ("개수") and the next
  // level's gold ("골드").
  int GetSlotBlockCount(int nlevel) const;
  int GetSlotGold(int nlevel) const;
  float GetSpeed() const;
  float GetSpeedL() const;
  float GetSpeedR() const;
  int NSlotLevel() const { return nSlotLevel; }
  // Also sets m_nAirBlockCount from the flight slot sheet.
  void NSlotLevel(int value);

  int GetLikeCount() const { return static_cast<int>(m_kLikeUser.size()); }
  bool IsLikeUser(int LikeUser) const;
  // Toggles the like of a player and tells the server: true when it was taken back, false when
  // it is new. For the player's own id, true and nothing else.
  bool SendAddLike(int UserID);

  // Shapes 1 to SHAPECOUNT; any other number is not owned and cannot be bought.
  bool GetShape(int number) const;
  void UpdateShape(int number);
  void ReceiveShape(const engine::Json& jData);
  // Each non-empty element i marks shape i + 1 owned; nothing for a missing array.
  void ReceiveShapeData(const engine::Json* ja);

  // Each element i whose value is 1 sets flag i (i below FIRSTDATACOUNT); nothing for a missing
  // array.
  void UpdateFirstData(const engine::Json* ja);

  // The day start after the login: a new day starts today's goods, the daily shop and the
  // missions afresh; another login loads them.
  void TodayWork();
  bool IsUseGoods(int nID) const;
  void AddTodayGoods(int nID);

  // Offered facilities.
  void AskFriendList();
  void ReceiveFriendList(const engine::Json& jData);
  // Moves a random available friend to the used list and answers its id; 0 when none.
  int CallFriend();
  bool IsGameFriend() const { return !m_kGameFriend.empty(); }
  bool IsFriend(int nID) const;
  bool IsAskFriend(int nID) const;
  void AddAskFriend(int nID);
  bool IsClanLeader() const;
  void AddAskClan(int nClanId);
  bool IsAskClan(int nClanId) const;
  // "Begintime" (only a text longer than one character), "Cooltime" and "Term".
  void TimerJData(const engine::Json* jData);
  int GetRepairCooltime() const { return m_kRepairTimer.m_Coooltime; }
  int GetPotionCooltime() const { return m_kRepairTimer.m_Coooltime; }
  // Seconds left: 0 when the term is 0, else the term minus the whole seconds since the start
  // (may go below 0).
  int GetRepairTime() const;
  int GetPotionTime() const { return GetRepairTime(); }
  // The preference "PreRank".
  int NPreRanking() const;
  void NPreRanking(int value);
  // Sort order of item ids, an empty slot (0) after every item: negative, 0 or positive.
  static int CampareSortInven(int a, int b);

  // The country lookup of a new player: one GET of m_szCountryURL; a reply whose second
  // ';'-separated field is two capital letters is sent as the profile column "Country".
  engine::Routine GetCountyrCode();

 private:
  // The document of the player's ship: "BlockData" when it decodes, else the starter ship.
  void MakeHero(const engine::Json& jData);
};
