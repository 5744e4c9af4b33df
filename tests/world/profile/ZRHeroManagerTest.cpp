// The player profile: the user record, the player's ship, object lookup, stage and map progress,
// slots, likes, today's goods and the country lookup.
#include "world/profile/ZRHeroManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/world/ShipFixture.hpp"
#include "engine/net/http_transport.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "tests/support/loopback_http_responder.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace {

using engine::Json;
using shiptest::HULL;
using shiptest::SheetText;

// Document bytes of hull cells at (x, 0, 0).
engine::Bytes HullDoc(std::initializer_list<int> xs) {
  // Keying by x folds a repeated x into one cell and makes the bytes independent of the order in
  // which the cells are listed.
  std::map<int, ZRStruct::BlockData> map;
  for (int x : xs) map[x] = {static_cast<std::uint16_t>(HULL), 0, 0};
  return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
}

// The bytes go in as a JSON binary value, a type of its own in nlohmann::json, so the ship
// document does not pass for an array of numbers or a string.
Json Binary(const engine::Bytes& bytes) { return Json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// The managers reach the rest of the game through static service tables, which outlive a single
// test. The fixture therefore installs hooks that record into its own members and takes them down
// again in the destructor.
class Profile : public shiptest::Ship {
 protected:
  Profile() {
    // Emptied first, so a test sees only the hooks it installs itself.
    ZRHeroManager::g_kServices = {};
    ZRGlobal::g_kServices.UpdateUser = [this](const std::string& c, const std::string& v) { columns.emplace_back(c, v); };
    // The pointer may be null, so a missing coin list is recorded as a null Json instead of being
    // dereferenced.
    ZRGlobal::g_kServices.SetCoinData = [this](const Json* coins) { wallet = coins != nullptr ? *coins : Json(); };
    ZRGlobal::g_bGameStart = false;
    ZRGlobal::g_bToday = false;
    // Any lookup a test does not answer goes to a closed port and fails at once.
    profile = &engine::SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
    profile->m_szCountryURL = "http://127.0.0.1:9/";
    hero = &NewShip("Hero");
    profile->m_gHero = hero;
    // Slot level 0 gives 40 and level 3 gives 55. The record below has level 3, so a lookup that
    // fell back to the first row would show up as 40.
    Put("무기업그레이드 - 비행슬롯", SheetText({{"key", "개수"}, {"0", "40"}, {"3", "55"}}));
    // The starter ship has cells 1 and 2 while the record's ship has 5, 6 and 7, so the cells
    // alone tell which document was loaded.
    EXPECT_TRUE(h.content.writeBytes("AirCraft/chobo_1.bytes", HullDoc({1, 2})));
  }
  // The hooks set on ZRGlobal capture this fixture. They have to go before columns and wallet are
  // destroyed, or a later call would write into dead members.
  ~Profile() override {
    ZRHeroManager::g_kServices = {};
    ZRGlobal::g_kServices.UpdateUser = nullptr;
    ZRGlobal::g_kServices.SetCoinData = nullptr;
    ZRGlobal::g_bGameStart = false;
    ZRGlobal::g_bToday = false;
  }

  // A new player's record, as the server sends it (numbers partly as text).
  static Json Record() {
    // The values mostly differ from each other, so a member read into the wrong field is noticed.
    // Lists that are numbered from one carry a filler at index 0, as StageList and MapSaveData do.
    return Json{{"_id", 4242},
                {"Name", "Pilot"},
                {"Grade", "2"},
                {"RankPoint", 17},
                {"Like", "9"},
                {"ADCount", 3},
                {"AdDel", 1},
                {"MultiCount", 4},
                {"SlotLevel", 3},
                {"DayCount", "6"},
                {"Stage", 8},
                {"StageList", Json::array({0, 1, "2"})},
                {"FirstData", Json::array({0, 1, 0, 1})},
                {"Icon", "face_7"},
                {"Quest", Json::array({0, 4})},
                {"Inven", Json::array({Json{{"Item", 10}, {"Count", 3}}})},
                {"Shape", Json::array({"", "1", nullptr, "x"})},
                {"BusterCount", 2},
                {"WeaponCount", 1},
                {"IsTuto", 1},
                {"WeaponSlot", Json::array({Json{{"Damage", 5}, {"Speed", "6"}, {"Range", 7}}})},
                {"BusterSlot", Json::array({2, 4})},
                {"LikeList", Json::array({11, 12})},
                {"MapSaveData", Json::array({nullptr, Json{{"total", 1000}, {"add", "850"}, {"res", 2}}})},
                {"Coins", Json::array({1, 2, 3})},
                {"SelectSlot", 2},
                {"BlockUser", 1},
                {"BlockData", Binary(HullDoc({5, 6, 7}))}};
  }

  // The hull cells of the loaded ship, by x.
  std::vector<int> ShipCells() {
    // Loading finishes over later steps, so the cells are read only after IsLoad holds or the
    // limit of 20 is used up. Only x is returned; y and z are not compared.
    h.stepUntil([&] { return hero->IsLoad(); }, 20);
    std::vector<int> xs;
    for (const auto& [cell, value] : CellsOf(*hero)) xs.push_back(cell[0]);
    return xs;
  }

  // Both pointers are borrowed: the component belongs to the scene object created under root, and
  // the ship comes from NewShip.
  ZRHeroManager* profile = nullptr;
  ZRAirObject* hero = nullptr;
  std::vector<std::pair<std::string, std::string>> columns;
  Json wallet;
};

TEST_F(Profile, TheUserRecordFillsTheProfileAndStartsPlay) {
  Json quests;
  Json inven;
  // The list is copied inside the hook, because the pointer is only known to be good during the
  // call. Null is kept as a null Json.
  ZRHeroManager::g_kServices.ReceiveQuest = [&](const Json* ja) { quests = ja != nullptr ? *ja : Json(); };
  ZRHeroManager::g_kServices.AddInven = [&](const Json* ja) { inven = ja != nullptr ? *ja : Json(); };
  int udp = 0;
  int beginnerLists = 0;
  ZRHeroManager::g_kServices.UdpConnect = [&] { ++udp; };
  ZRHeroManager::g_kServices.InitChoboData = [&] { ++beginnerLists; };

  profile->UpdateData(Record());

  EXPECT_EQ(profile->ADCount, 3);
  EXPECT_EQ(profile->m_nGrade, 2);
  EXPECT_EQ(profile->m_nRankPoint, 17);
  EXPECT_EQ(hero->m_nRankPoint, 17);
  EXPECT_TRUE(profile->m_bAdDel);
  EXPECT_EQ(profile->MultiCount, 4);
  EXPECT_EQ(profile->NSlotLevel(), 3);
  // Derived, not sent: SlotLevel 3 selects the sheet row with key 3, which holds 55.
  EXPECT_EQ(profile->m_nAirBlockCount, 55);
  EXPECT_EQ(profile->m_nDayCount, 6);
  EXPECT_EQ(profile->m_nStageNumber, 8);
  // Index 0 is skipped and the text "2" is read as a number, so {0, 1, "2"} becomes stage 1 with 1
  // and stage 2 with 2.
  EXPECT_EQ(profile->m_kStageList, (std::map<int, int>{{1, 1}, {2, 2}}));
  EXPECT_EQ(hero->m_szFace, "face_7");
  EXPECT_EQ(quests, Json::array({0, 4}));
  EXPECT_EQ(inven.size(), 1u);
  EXPECT_EQ(wallet, Json::array({1, 2, 3}));
  // An empty string and null mean not owned, and other text such as "x" means owned. The record
  // lists four shapes, so the last three of the seven stay false.
  EXPECT_EQ(profile->m_kShape, (std::array<bool, 7>{false, true, false, true, false, false, false}));
  EXPECT_EQ(profile->m_nBusterCount, 2);
  EXPECT_EQ(profile->m_nWeaponCount, 1);
  // The sense is inverted: IsTuto 1 in the record gives m_bTuto false.
  EXPECT_FALSE(profile->m_bTuto);
  // Slots are numbered from one, so slot 1 is the first element of WeaponSlot.
  EXPECT_EQ(profile->GetWeaponDamageLevel(1), 5);
  EXPECT_EQ(profile->GetWeaponSpeedLevel(1), 6);
  EXPECT_EQ(profile->GetWeaponRangeLevel(1), 7);
  EXPECT_EQ(profile->m_kBusterSlot, (std::vector<int>{2, 4}));
  EXPECT_EQ(profile->m_kLikeUser, (std::vector<int>{11, 12}));
  EXPECT_EQ(profile->GetAdd(1), 850);
  EXPECT_EQ(profile->GetRes(1), 2);
  EXPECT_EQ(profile->m_nLike, 9);
  EXPECT_EQ(profile->m_nSelectSlot, 2);
  EXPECT_TRUE(profile->m_bBlockUser);
  // The record carries no ranking. 30 is what the profile ends up with when none was set before
  // the login.
  EXPECT_EQ(profile->m_nRanking, 30);
  // Grade is 2 here; the beginner list is asked for with grade 0, as the next test shows.
  EXPECT_EQ(beginnerLists, 0);
  EXPECT_EQ(udp, 1);
  EXPECT_TRUE(ZRGlobal::g_bGameStart);

  EXPECT_EQ(hero->m_nID, 4242);
  EXPECT_EQ(profile->GetIDX(), 4242);
  EXPECT_EQ(hero->object().name(), "Pilot");
  EXPECT_EQ(ShipCells(), (std::vector<int>{5, 6, 7}));
}

TEST_F(Profile, ARankingTheLoginSetIsKeptAndGradeZeroAsksForTheBeginnerList) {
  int beginnerLists = 0;
  ZRHeroManager::g_kServices.InitChoboData = [&] { ++beginnerLists; };
  // Set before UpdateData, as an earlier login step would, so the value must survive the record
  // instead of turning into 30.
  profile->m_nRanking = 7;
  Json record = Record();
  record["Grade"] = 0;
  profile->UpdateData(record);
  EXPECT_EQ(profile->m_nRanking, 7);
  EXPECT_EQ(beginnerLists, 1);
}

TEST_F(Profile, AMissingShortOrBrokenShipDocumentGivesTheStarterShip) {
  // Longer than the nine-byte case below, so this one exercises content that does not parse as
  // well as data that is cut short.
  const engine::Bytes broken(12, 0x5A);
  const engine::Bytes doc = HullDoc({5});
  // An empty optional leaves the member out of the record altogether, while Json(nullptr) sends it
  // with a null value. Both have to end in the starter ship.
  const std::vector<std::pair<const char*, std::optional<Json>>> cases = {
      {"missing", std::nullopt},
      {"null", Json(nullptr)},
      {"9 bytes", Binary(engine::Bytes(doc.begin(), doc.begin() + 9))},
      {"not a document", Binary(broken)},
      {"text", Json("not bytes")},
  };
  for (const auto& [what, blockData] : cases) {
    SCOPED_TRACE(what);
    Json record = Record();
    record.erase("BlockData");
    if (blockData) record["BlockData"] = *blockData;
    profile->UpdateData(record);
    EXPECT_EQ(ShipCells(), (std::vector<int>{1, 2}));
    // Falling back replaces only the ship's cells; the name still comes from the record.
    EXPECT_EQ(hero->object().name(), "Pilot");
  }
}

TEST_F(Profile, WithoutTheStarterShipTheShipStaysEmptyWithAnError) {
  ASSERT_TRUE(h.content.remove("AirCraft/chobo_1.bytes"));
  Json record = Record();
  record.erase("BlockData");
  // Announced before the call that reports it: with neither a document nor the starter file there
  // is nothing to build from.
  h.expectErrors(1);
  profile->UpdateData(record);
  EXPECT_TRUE(ShipCells().empty());
  // The rest of the record is applied even though no ship could be built, so the id is set on an
  // empty ship.
  EXPECT_EQ(hero->m_nID, 4242);
}

TEST_F(Profile, TheTutorialFlagDecidesTheFirstTimeFlagsAndTheCountryLookup) {
  profile->UpdateData(Record());  // "IsTuto" 1
  EXPECT_FALSE(profile->m_bTuto);
  // With IsTuto 1 the flags are all set, whatever FirstData says; the record has zeros at 0 and 2.
  for (bool flag : profile->m_bFirstData) EXPECT_TRUE(flag);
  EXPECT_EQ(profile->runningRoutineCount(), 0);

  Json record = Record();
  record["IsTuto"] = 0;
  // The first login left the flags true. Clearing them means that the true values checked next
  // must come from FirstData {0, 1, 0, 1}.
  profile->m_bFirstData.fill(false);
  profile->UpdateData(record);
  EXPECT_TRUE(profile->m_bTuto);
  EXPECT_EQ(profile->m_bFirstData[1], true);
  EXPECT_EQ(profile->m_bFirstData[2], false);
  EXPECT_EQ(profile->m_bFirstData[3], true);
  EXPECT_EQ(profile->runningRoutineCount(), 1);  // the lookup
}

TEST_F(Profile, BoosterLevelsArePaddedWhenTheRecordHoldsAtMostOne) {
  // A list of zero or one level gets two zeros appended, so {3} grows to three entries and an
  // empty list to two. Longer lists keep their length, with null read as 0 and "5" as 5.
  const std::vector<std::pair<Json, std::vector<int>>> cases = {
      {Json::array({3}), {3, 0, 0}},
      {Json::array(), {0, 0}},
      {Json::array({1, 2}), {1, 2}},
      {Json::array({1, nullptr, "5"}), {1, 0, 5}},
  };
  for (const auto& [slots, want] : cases) {
    SCOPED_TRACE(slots.dump());
    Json record = Record();
    record["BusterSlot"] = slots;
    profile->UpdateData(record);
    EXPECT_EQ(profile->m_kBusterSlot, want);
  }
}

TEST_F(Profile, ObjectIdsAreRoutedByRange) {
  std::vector<int> users;
  std::vector<int> units;
  // Both hooks answer any id with a ship, so a null result can only mean that GetObject turned the
  // id down itself.
  ZRObject::g_kServices.GetUser = [&](int id) -> ZRObject* {
    users.push_back(id);
    return hero;
  };
  ZRHeroManager::g_kServices.GetUnit = [&](int id) -> ZRObject* {
    units.push_back(id);
    return hero;
  };
  struct Case {
    int id;
    bool found;
  };
  // The cases sit on the edges of the ranges: 1 to 9999999 goes to GetUser, 10000000 to 19999999
  // goes to GetUnit, and ids below or above give null.
  for (const Case& c : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{9999999, true}, Case{10000000, true},
                        Case{19999999, true}, Case{20000000, false}, Case{50000001, false}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(profile->GetObject(c.id) != nullptr, c.found);
  }
  // The lists also show that a refused id reaches neither hook and that an accepted one reaches
  // exactly one of them.
  EXPECT_EQ(users, (std::vector<int>{1, 9999999}));
  EXPECT_EQ(units, (std::vector<int>{10000000, 19999999}));
}

TEST_F(Profile, TheStageListReadsFromIndexOneAndStopsAtTheLastStage) {
  // Null must be accepted even before a list has been held.
  profile->UpdateStageList(nullptr);
  // The 9 at index 0 belongs to no stage. Stages 1, 2 and 3 get 5, 0 and 3.
  const Json list = Json::array({9, 5, 0, 3});
  profile->UpdateStageList(&list);
  EXPECT_EQ(profile->GetStageValue(1), 5);
  EXPECT_EQ(profile->GetStageValue(2), 0);
  EXPECT_EQ(profile->GetStageValue(3), 3);
  EXPECT_FALSE(profile->IsEndTask(2));
  EXPECT_TRUE(profile->IsEndTask(3));
  // Stage 2 is unfinished yet counted, so this is the number of stages held, not of stages
  // finished.
  EXPECT_EQ(profile->GetMyStageCount(), 3);
  // A planet has six stages, and three do not fill one.
  EXPECT_EQ(profile->GetMyPlanetCount(), 0);
  EXPECT_TRUE(ZRGlobal::g_bGameBegin());

  // A missing list keeps the one held; a list past the last stage keeps stages up to it.
  profile->UpdateStageList(nullptr);
  EXPECT_EQ(profile->GetMyStageCount(), 3);
  Json longList = Json::array();
  // Runs from index 0 to MAXSTAGE + 3, which is three stages more than the profile may keep.
  for (int i = 0; i <= ZRHeroManager::MAXSTAGE + 3; ++i) longList.push_back(1);
  profile->UpdateStageList(&longList);
  EXPECT_EQ(profile->GetMyStageCount(), ZRHeroManager::MAXSTAGE);
  EXPECT_TRUE(profile->IsEndTask(ZRHeroManager::MAXSTAGE));
  EXPECT_FALSE(ZRGlobal::g_bGameBegin());
}

TEST_F(Profile, APlanetIsWonWhenAllSixFacesAreFinished) {
  Json list = Json::array({0});
  // Stages 1 to 6 are the faces of planet 1 and 7 to 12 those of planet 2. Leaving out stage 3
  // gives planet 1 five finished faces and planet 2 all six.
  for (int stage = 1; stage <= 12; ++stage) list.push_back(stage == 3 ? 0 : 1);
  profile->UpdateStageList(&list);
  EXPECT_EQ(profile->GetEndTaskPlanet(1), 5);
  EXPECT_FALSE(profile->IsVictoryPlanet(1));
  EXPECT_TRUE(profile->IsVictoryPlanet(2));
  // The multiplayer planet has no finished faces of its own to count, so it gives 0.
  EXPECT_EQ(profile->GetEndTaskPlanet(ZRGlobal::m_nMultiPlanet), 0);
  // Twelve stages make two planets, so the third may be entered and the fourth not.
  EXPECT_TRUE(profile->IsEnterPlanet(3, 0));
  EXPECT_FALSE(profile->IsEnterPlanet(4, 0));
  // With map type 4 the limit by progress no longer applies, and even planet 40 may be entered.
  ZRHeroManager::g_kServices.GetSpaceMapType = [] { return 4; };
  EXPECT_TRUE(profile->IsEnterPlanet(40, 0));
}

TEST_F(Profile, TheNextStageIsTheFirstUnfinishedFaceOfThePlayersPlanet) {
  // The player plays stage 9, on planet 2 (stages 7..12).
  data->m_kStageDataList.resize(12);
  // Integer division puts six stages on each planet: stage 6 gives 11 / 6 = 1, stage 7 gives 12 /
  // 6 = 2. Stage n is stored at index n - 1.
  for (int n = 1; n <= 12; ++n) data->m_kStageDataList[static_cast<std::size_t>(n - 1)].m_nPlanetID = (n + 5) / 6;
  profile->m_nStageNumber = 9;
  struct Case {
    std::vector<int> finished;
    int next;
  };
  // The search begins at the planet's first face, not at the stage being played: with 8 to 12
  // finished the answer is 7. A gap is found even if a later face is done, unfinished stages of
  // planet 1 do not count, and 0 means the planet has none left.
  for (const Case& c : {Case{{}, 7}, Case{{7, 8}, 9}, Case{{1, 2, 3, 4, 5, 6, 7, 9}, 8}, Case{{8, 9, 10, 11, 12}, 7},
                        Case{{7, 8, 9, 10, 11, 12}, 0}}) {
    Json list = Json::array({0});
    for (int stage = 1; stage <= 12; ++stage) {
      list.push_back(std::find(c.finished.begin(), c.finished.end(), stage) != c.finished.end() ? 1 : 0);
    }
    profile->UpdateStageList(&list);
    EXPECT_EQ(profile->GetNextStage(), c.next) << c.finished.size();
  }
}

TEST_F(Profile, TheRateIsTheShareOfTheFaceStillUnmined) {
  struct Case {
    int total;
    int add;
    float rate;
    bool clear;
  };
  // The rate is (total - add) / total: 150 / 1000 = 0.15. Mining 1200 of 1000 is held at 0 instead
  // of going negative, and a total of 0 gives 1, not a division by zero. A face counts as clear at
  // 0.15 but not yet at 0.3.
  for (const Case& c : {Case{1000, 850, 0.15f, true}, Case{1000, 0, 1.0f, false}, Case{1000, 1200, 0.0f, true},
                        Case{0, 50, 1.0f, false}, Case{1000, 700, 0.3f, false}}) {
    SCOPED_TRACE(std::to_string(c.add) + "/" + std::to_string(c.total));
    profile->SetTotal(7, c.total);
    profile->SetAdd(7, c.add);
    EXPECT_NEAR(profile->GetStageRate(7), c.rate, 1e-6f);
    EXPECT_EQ(profile->IsClearStage(7), c.clear);
  }
}

TEST_F(Profile, MapProgressCoversEveryStageAndIgnoresNumbersPastTheList) {
  // A null list still creates an entry for each stage plus index 0, so the setters have somewhere
  // to write.
  profile->LoadMapData(nullptr);
  ASSERT_EQ(profile->m_kMapSaveData.size(), static_cast<std::size_t>(ZRHeroManager::MAXSTAGE + 1));
  // Nothing was recorded for this stage, so its total is 0 and it counts as wholly unmined.
  EXPECT_EQ(profile->GetStageRate(300), 1.0f);

  // The highest stage, 6 x 72 + 6, and the last stage have entries.
  for (int stage : {438, ZRHeroManager::MAXSTAGE}) {
    profile->SetTotal(stage, 10);
    EXPECT_EQ(profile->GetTotal(stage), 10);
  }
  int saves = 0;
  ZRHeroManager::g_kServices.SaveMapData = [&](int, int, int, int) { ++saves; };
  // Covers both sides of the range. Index 0 exists in the list but is not a stage, so it is
  // refused like -1 and the numbers past the end.
  for (int stage : {ZRHeroManager::MAXSTAGE + 1, 100000, 0, -1}) {
    SCOPED_TRACE(stage);
    profile->SetTotal(stage, 10);
    profile->SetAdd(stage, 4);
    profile->SetRes(stage, 1);
    EXPECT_EQ(profile->GetTotal(stage), 0);
    EXPECT_EQ(profile->GetAdd(stage), 0);
    EXPECT_EQ(profile->GetStageRate(stage), 1.0f);
    // Must not call the hook either, so a bad stage number never goes out to be saved.
    profile->SaveMapData(stage);
  }
  EXPECT_EQ(saves, 0);

  Json longData = Json::array();
  // Each total equals its own index, so reading back MAXSTAGE for stage MAXSTAGE shows that
  // cutting the list shifted nothing.
  for (int i = 0; i < 600; ++i) longData.push_back(Json{{"total", i}, {"add", 1}, {"res", 0}});
  profile->LoadMapData(&longData);
  EXPECT_EQ(profile->m_kMapSaveData.size(), static_cast<std::size_t>(ZRHeroManager::MAXSTAGE + 1));
  EXPECT_EQ(profile->GetTotal(ZRHeroManager::MAXSTAGE), ZRHeroManager::MAXSTAGE);
  profile->SaveMapData(ZRHeroManager::MAXSTAGE);
  EXPECT_EQ(saves, 1);
}

TEST_F(Profile, ALikeToggledTwiceGoesOutAsANewLikeThenATakeBack) {
  profile->UpdateData(Record());
  struct Sent {
    int user;
    bool flag;
    std::vector<int> list;
  };
  std::vector<Sent> sent;
  // The reply callback is dropped here, so the changes checked below are made by SendAddLike
  // itself and do not wait for an answer.
  ZRHeroManager::g_kServices.SendAddLike = [&](int user, bool flag, const std::vector<int>& list,
                                               ZRHeroManager::RECEIVEFUCION) { sent.push_back({user, flag, list}); };
  // The result is the state before the toggle: false for a new like, true when a like is taken
  // back. The flag sent along has the same meaning.
  EXPECT_FALSE(profile->SendAddLike(77));
  EXPECT_TRUE(profile->IsLikeUser(77));
  EXPECT_TRUE(profile->SendAddLike(77));
  EXPECT_FALSE(profile->IsLikeUser(77));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FALSE(sent[0].flag);
  // The list passed out already holds the change, here 77 appended to the two ids from the record.
  EXPECT_EQ(sent[0].list, (std::vector<int>{11, 12, 77}));
  EXPECT_TRUE(sent[1].flag);
  EXPECT_EQ(sent[1].list, (std::vector<int>{11, 12}));

  // The own ship: liked already, nothing sent.
  EXPECT_TRUE(profile->SendAddLike(4242));
  EXPECT_TRUE(profile->IsLikeUser(4242));
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Profile, ASecondLoginReplacesTheLikeListInsteadOfAddingToIt) {
  Json record = Record();
  // The repeated 11 must be stored once, within one list as well as across two logins.
  record["LikeList"] = Json::array({11, 12, 11});
  profile->UpdateData(record);
  profile->UpdateData(record);
  EXPECT_EQ(profile->m_kLikeUser, (std::vector<int>{11, 12}));
  // Unlike a missing stage list, which keeps the old one, a missing like list empties it.
  record.erase("LikeList");
  profile->UpdateData(record);
  EXPECT_TRUE(profile->m_kLikeUser.empty());
}

TEST_F(Profile, MalformedRecordMembersAreLeftOutAndTheRestIsRead) {
  // A good record first, so it can be seen which values survive the bad members that follow.
  profile->UpdateData(Record());
  Json record = Record();
  record["StageList"] = "broken";
  record["WeaponSlot"] = Json::object();
  record["MapSaveData"] = 5;
  record["Stage"] = 9;
  profile->UpdateData(record);
  // The stage list and the weapon slots keep what the first login gave them, whereas the map
  // progress starts again from nothing.
  EXPECT_EQ(profile->GetMyStageCount(), 2);
  EXPECT_EQ(profile->GetWeaponDamageLevel(1), 5);
  EXPECT_EQ(profile->GetAdd(1), 0);  // no list: no progress
  EXPECT_EQ(profile->m_nStageNumber, 9);

  h.expectErrors(1);
  // A record that is not an object is refused as a whole with one error, and the stage stays at 9.
  profile->UpdateData(Json::array({1, 2}));
  EXPECT_EQ(profile->m_nStageNumber, 9);
}

TEST_F(Profile, ShapesAreMarkedOwnedAtOnceAndByTheReply) {
  ZRHeroManager::RECEIVEFUCION reply;
  int sentNumber = -1;
  ZRHeroManager::g_kServices.UpdateShape = [&](int number, ZRHeroManager::RECEIVEFUCION fuc, const std::string&) {
    sentNumber = number;
    // The callback is kept instead of run, so the test can look at the state before the reply
    // arrives.
    reply = std::move(fuc);
  };
  profile->UpdateShape(3);
  EXPECT_TRUE(profile->GetShape(3));
  // Shapes are numbered from one for the caller but sent as an index, so shape 3 goes out as 2.
  EXPECT_EQ(sentNumber, 2);
  ASSERT_TRUE(reply);
  // The reply adds shapes and does not take any away: index 2 is empty here, yet shape 3 stays
  // owned from the call above. Entries beyond the seventh are ignored.
  reply(Json{{"Shape", Json::array({"1", "", "", "", "", "", "1", "1", "1"})}});
  EXPECT_EQ(profile->m_kShape, (std::array<bool, 7>{true, false, true, false, false, false, true}));
  // Valid numbers are 1 to 7. Anything else is dropped before the hook, which is why the last
  // number sent is still 2.
  profile->UpdateShape(8);
  profile->UpdateShape(0);
  EXPECT_EQ(sentNumber, 2);
  EXPECT_FALSE(profile->GetShape(8));
}

TEST_F(Profile, SlotQueriesOutsideTheListsGiveZero) {
  const Json slots = Json::array({Json{{"Damage", 3}, {"Speed", 1}, {"Range", 2}}});
  profile->UpdateWeaponSlot(&slots);
  // One weapon slot is held, so 2 is the first number past the end; 0 and -1 lie below the first
  // slot.
  for (int slot : {0, -1, 2, 100}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(profile->GetWeaponRangeLevel(slot), 0);
    EXPECT_EQ(profile->GetWeaponDamageLevel(slot), 0);
    EXPECT_EQ(profile->GetBusterLevel(slot), 0);
  }
  // Without the booster sheet every speed is the base 10.
  EXPECT_EQ(profile->GetSpeed(), 10.0f);
  EXPECT_EQ(profile->GetSpeedL(), 10.0f);
  EXPECT_EQ(profile->GetSpeedR(), 10.0f);

  Put("무기업그레이드 - 부스터", SheetText({{"key", "speed", "골드"}, {"0", "0.5", "1"}, {"2", "1", "3"}}));
  // Level 2 has speed 1 and level 0 has speed 0.5, so a booster at level 0 still contributes.
  // Straight ahead both add up, 0.8 + 0.4. To the left the first booster gives 2.4, to the right
  // the second gives 1.2, the same ratio of 1 to 0.5.
  const Json levels = Json::array({2, 0});
  profile->UpdateBusterSlot(&levels);
  EXPECT_FLOAT_EQ(profile->GetSpeed(), 10.0f + 0.8f + 0.4f);
  EXPECT_FLOAT_EQ(profile->GetSpeedL(), 10.0f + 2.4f);
  EXPECT_FLOAT_EQ(profile->GetSpeedR(), 10.0f + 1.2f);
}

TEST_F(Profile, LevelLimitsComeFromTheUserLevelSheet) {
  // The sheet's own header, as shipped.
  Put("UserLevel", SheetText({{"key", "엔진개수", "블록최대 개수", "최대 HP", "무기최대개수", "최대데미지"},
                              {"1", "1", "50", "250", "1", "25"},
                              {"2", "1", "80", "300", "2", "40"}}));
  // The limits follow the ship's level: row 2 gives 80 and 40, where row 1 would give 50 and 25.
  hero->NLevel(2);
  EXPECT_EQ(profile->GetMaxBlockCount(), 80);
  EXPECT_EQ(profile->GetMaxDamage(), 40);
}

// --- Today's goods --------------------------------------------------------------------------------

class Today : public Profile {
 protected:
  // Runs after the Profile constructor has emptied the service table, so these hooks stay in
  // place. Each logs its name, which lets a test check the order of the calls as well as their
  // presence.
  Today() {
    auto& s = ZRHeroManager::g_kServices;
    s.ResetToday = [this] { calls.push_back("ResetToday"); };
    s.LoadToday = [this] {
      calls.push_back("LoadToday");
      return shopStored;
    };
    s.ResetDayMission = [this] { calls.push_back("ResetDayMission"); };
    s.LoadDayMission = [this] {
      calls.push_back("LoadDayMission");
      return missionsStored;
    };
  }
  engine::platform::Preferences& Prefs() { return h.rt.preferences(); }

  std::vector<std::string> calls;
  // The defaults differ on purpose of coverage: the shop reports nothing stored and has to be
  // rolled, while the missions report stored data and are only loaded.
  bool shopStored = false;
  bool missionsStored = true;
};

TEST_F(Today, ANewDayStartsTheGoodsTheShopAndTheMissionsAfresh) {
  profile->AddTodayGoods(501);
  EXPECT_TRUE(profile->IsUseGoods(501));
  // Marks the login as the first of a new day.
  ZRGlobal::g_bToday = true;
  profile->TodayWork();
  // On a new day neither Load hook is asked, since stored data would belong to the day before.
  EXPECT_EQ(calls, (std::vector<std::string>{"ResetToday", "ResetDayMission"}));
  EXPECT_FALSE(profile->IsUseGoods(501));

  // A second start on the same day reads what was stored: yesterday's goods are gone.
  ZRGlobal::g_bToday = false;
  // Now the stored goods are read back, so this also shows that the reset reached the preferences
  // and not just the copy in memory.
  profile->TodayWork();
  EXPECT_FALSE(profile->IsUseGoods(501));
}

TEST_F(Today, AnotherLoginLoadsAndRollsOnlyWhatIsNotStored) {
  profile->AddTodayGoods(501);
  // Adding goods writes them to the preferences at once, as an object that maps the id to 1.
  EXPECT_EQ(Prefs().getString("TodayGoods"), "{\"501\":1}");
  // Drops the copy in memory, so the 501 found afterwards can only have come from the preferences.
  profile->m_kTodayData = ZRJSon();
  profile->TodayWork();
  // LoadToday returned false, so ResetToday follows it. LoadDayMission returned true, so the
  // missions are not reset.
  EXPECT_EQ(calls, (std::vector<std::string>{"LoadToday", "ResetToday", "LoadDayMission"}));
  EXPECT_TRUE(profile->IsUseGoods(501));
  EXPECT_FALSE(profile->IsUseGoods(502));

  // Text that does not parse counts as no goods at all, and the 501 still held in memory must not
  // survive it.
  Prefs().setString("TodayGoods", "{broken");
  profile->TodayWork();
  EXPECT_FALSE(profile->IsUseGoods(501));
}

// --- Country lookup -------------------------------------------------------------------------------

class Country : public Profile {
 protected:
  // With the transport cleared, the lookup's request goes over HTTP to the loopback responder,
  // which the request check further down relies on.
  Country() { engine::net::setHttpTransport(nullptr); }

  // Runs the lookup of a new player's login against the responder; false when it did not end.
  bool Lookup(const std::string& body, int status = 200) {
    testsupport::CannedHttpResponse r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Other";
    r.body = engine::Bytes(body.begin(), body.end());
    responder.setResponse(r);
    // The address and the canned answer have to be in place before UpdateData, because that call
    // starts the lookup.
    profile->m_szCountryURL = responder.url("/s");
    Json record = Record();
    // The lookup starts only for a player whose IsTuto is 0; the plain record would send no
    // request.
    record["IsTuto"] = 0;
    profile->UpdateData(record);
    // The cap is in real time, since the answer comes through a socket. A lookup that hangs ends
    // the loop after ten seconds and makes the function return false.
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (profile->runningRoutineCount() > 0 && std::chrono::steady_clock::now() < cap) {
      // The routine advances only when the engine is stepped. The short sleep gives the responder
      // time to answer without a busy loop.
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return profile->runningRoutineCount() == 0;
  }

  testsupport::LoopbackHttpResponder responder;
};

TEST_F(Country, OnlyATwoLetterCodeIsSentAsTheCountry) {
  ASSERT_TRUE(responder.listening());
  // The code is the second field between semicolons and must be exactly two capital letters. Lower
  // case, three letters, a quote mark, an empty field or a body with no semicolon gives nothing to
  // send.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"1;KR;KOR;Korea (Republic of)", "KR"},
      {"1;US", "US"},
      {"1;kr;KOR;Korea", std::nullopt},
      {"1;KOR;Korea", std::nullopt},
      {"1;K\";KOR", std::nullopt},
      {"1;;", std::nullopt},
      {"KR", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [body, code] : cases) {
    SCOPED_TRACE(body);
    // Emptied for each case, otherwise a code sent by an earlier case would be counted again.
    columns.clear();
    ASSERT_TRUE(Lookup(body));
    if (code) {
      EXPECT_EQ(columns, (std::vector<std::pair<std::string, std::string>>{{"Country", *code}}));
    } else {
      EXPECT_TRUE(columns.empty());
    }
  }
  // One request per case: a rejected answer is not asked for again.
  EXPECT_EQ(responder.requests().size(), cases.size());
  // rfind with position 0 can match only at the start, so this checks the beginning of the request
  // line.
  EXPECT_EQ(responder.requests().front().rfind("GET /s ", 0), 0u);
}

TEST_F(Country, AFailedLookupSendsNothing) {
  // The body is one that would be accepted with status 200, so the status alone must stop it. The
  // lookup still has to end.
  ASSERT_TRUE(Lookup("1;KR;KOR;Korea", 500));
  EXPECT_TRUE(columns.empty());
}

}  // namespace
