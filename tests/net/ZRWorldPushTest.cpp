// The multiplayer world through the connection: the world requests' documents and guards, the
// spawn point, the repair, and the world pushes driving the user and unit registries.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "WireLink.hpp"
#include "blockworld/register_types.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/test/harness.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/register_types.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/ZRChattingManager.hpp"
#include "net/register_types.hpp"
#include "net/users/ZRUserManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "opponents/ZRTurretManager.hpp"
#include "opponents/ai/ZRAIEntity.hpp"
#include "opponents/register_types.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/register_types.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// A world object that records what the pushes ask of it.
class Probe : public ZRObject {
 public:
  // The counters start at 0, but musuk starts at -1 so that a call with state 0 can be told from
  // no call at all.
  int shots = 0, posShots = 0, pvp = 0, dies = 0, musuk = -1, damage = 0, hitter = 0;
  ZRObject* shotAt = nullptr;
  void AIShoot(bool, ZRObject* kTarget) override {
    ++shots;
    shotAt = kTarget;
  }
  void AIShootPos(bool, const Vec3&) override { ++posShots; }
  void PVPStart() override { ++pvp; }
  void SetMusukBar(int state) override { musuk = state; }
  // Records the hit without lowering the HP, so a test can tell whether a push changed the HP by
  // itself or only through this call.
  void SetDamage(int nHitter, int nDamage, float) override {
    hitter = nHitter;
    damage = nDamage;
  }
  // Counts the call and then lets the base class carry out the death.
  void SetDie() override {
    ++dies;
    ZRObject::SetDie();
  }
  // The notice at the start of a duel contains this name.
  std::string GetName() override { return "Rival"; }
};

// Sets up a logged-in multiplayer world with the player's ship as id 7 and a recording rival as id
// 8, so a test can go both ways. Inward, Push frames a document, hands it to the link and runs a
// frame, after which the ships, the registries, toasts and kills show its effect. Outward, a test
// calls a request on the link and reads it back with Sent. The notice, kill and multiplayer hooks
// are static, so the tests swap them freely and the destructor puts them back.
struct World : WireLink {
  ZRUserManager& users = SceneObject::create("ZRUserManager", root.get())->addComponent<ZRUserManager>();
  ZRHeroManager& profile = SceneObject::create("ZRHeroManager", root.get())->addComponent<ZRHeroManager>();
  ZRAIOwnerManager& owners = SceneObject::create("ZRAIOwnerManager", root.get())->addComponent<ZRAIOwnerManager>();
  ZRTurretManager& units = SceneObject::create("ZRTurretManager", root.get())->addComponent<ZRTurretManager>();
  ZRChattingManager& chat = SceneObject::create("ZRChattingManager", root.get())->addComponent<ZRChattingManager>();
  ZRHero& hero = Make<ZRHero>("Hero", 7);
  Probe& rival = Make<Probe>("Rival", 8);
  std::vector<std::string> toasts;
  std::vector<int> kills;

  World() {
    link.m_bLogined = true;
    profile.m_gHero = &hero;
    // Only the rival is added to the registry; the own ship is reached through the profile set
    // above.
    users.AddUser(&rival);
    ZRGlobal::g_bSingleGame = false;
    ZRGlobal::g_kServices.ShowNotice = [this](const std::string& s) { toasts.push_back(s); };
    ZRSocketManager::g_kWorldServices.MultiKill = [this](int n) { kills.push_back(n); };
    ZRSocketManager::g_kServices.IsMultiPlay = [] { return true; };
  }
  // The hooks capture this fixture and outlive it as statics. They have to be cleared, or a later
  // test would call into a destroyed object.
  ~World() override {
    ZRGlobal::g_bSingleGame = true;
    ZRGlobal::g_kServices.ShowNotice = nullptr;
    ZRSocketManager::g_kWorldServices = {};
    ZRSocketManager::g_kServices.IsMultiPlay = nullptr;
  }

  template <class T>
  T& Make(const std::string& name, int nID) {
    // The ship gets its own power component with 100 HP, so an fHP fraction in a push reads
    // directly as a percentage: 0.4 gives 40.
    SceneObject* o = SceneObject::create(name, root.get()).get();
    T& t = o->addComponent<T>();
    ZRPower& power = o->addComponent<ZRPower>();
    power.m_nHp = 100;
    power.SetHP(100);
    t.KPower(&power);
    t.m_nID = nID;
    return t;
  }
  // Frames the document as the server would and runs the one frame in which the link handles it.
  void Push(const Json& doc) {
    link.OnReceive(Frame(doc));
    h.step();
  }
  // Requests are queued and leave in later frames, so two frames run before the transport is read.
  // The list is then emptied for the next call.
  std::vector<Json> Sent() {
    h.step(2);
    std::vector<Json> got;
    for (const engine::Bytes& f : wire->sent) got.push_back(Unframe(f));
    wire->sent.clear();
    return got;
  }
  // Lists the keys in the order the document holds them, so a test also notices a changed order.
  // The expected lists are not alphabetical.
  static std::vector<std::string> Keys(const Json& doc) {
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    return keys;
  }
};

using KeyList = std::vector<std::string>;

TEST_F(World, EachWorldRequestCarriesItsKeysInOrderUnderItsGuard) {
  struct Case {
    const char* name;
    std::function<void()> send;
    KeyList keys;
    bool lm;  // silent in single play
  };
  // A callback that does nothing. Its presence matters all the same: a request sent with a
  // callback carries a Func key, while the replica's damage report, sent with nullptr, has none.
  const auto none = [](const Json&) {};
  const std::vector<Case> cases = {
      {"ConnectWorld", [&] { link.ConnectWorld(3, none, "ReceiveWorldData"); },
       {"File", "IDX", "CT", "roomnumber", "HP", "NHP", "Grade", "Name", "X", "Y", "Z", "Func"}, false},
      {"SendWorldClose", [&] { link.SendWorldClose(); }, {"File", "IDX", "CT"}, true},
      {"SendAskOwner", [&] { link.SendAskOwner(10000001); }, {"File", "IDX", "AskID", "CT"}, true},
      {"SendRemoveOwner", [&] { link.SendRemoveOwner(10000001); }, {"File", "IDX", "AiID", "CT"}, true},
      {"SendUserAttackStart", [&] { link.SendUserAttackStart(7, 8, none, "Start"); },
       {"File", "Hitter", "TargetId", "CT", "Func"}, true},
      {"SendUserDamage own", [&] { link.SendUserDamage(7, 8, 3, none); },
       {"File", "Hitter", "Grade", "TargetId", "Damage", "CT", "Func"}, true},
      {"SendUserDamage replica", [&] { link.SendUserDamage(8, 7, 3, nullptr); },
       {"File", "Hitter", "TargetId", "Damage", "CT"}, true},
      {"SendEmoticon", [&] { link.SendEmoticon(ZREnum::Emoticon::EmojiSmile); }, {"File", "IDX", "CT", "Etype"}, true},
      {"SendShoot", [&] { link.SendShoot(10000001, 7, 0); }, {"File", "CT", "Shooter", "Hitter", "SelectWeapon"}, true},
      {"SendShootPOS", [&] { link.SendShootPOS(7, {1, 2, 3}, 2); },
       {"File", "CT", "Shooter", "X", "Y", "Z", "SelectWeapon"}, true},
      {"CheckRoom", [&] { link.CheckRoom(3, none, "CheckRoom"); }, {"File", "IDX", "CT", "roomnumber", "Func"}, true},
      {"SendCreateNpc", [&] { link.SendCreateNpc(10000001, 2, {1, 2, 3}); },
       {"File", "CT", "roomnumber", "level", "Parent", "X", "Y", "Z"}, true},
      {"SendTempinven", [&] { link.SendTempinven(8); }, {"CT", "File", "IDX", "TargetId", "Tempinven"}, true},
      {"AskRoomNumberWorld", [&] { link.AskRoomNumberWorld(1, none, "AskRoomNumberWorld"); },
       {"File", "IDX", "Grade", "Step", "CT", "Func"}, false},
      {"ConnectWoarldbyTuto", [&] { link.ConnectWoarldbyTuto(none); }, {"File", "IDX", "CT", "Func"}, false},
      {"SendMusuk", [&] { link.SendMusuk(true); }, {"File", "IDX", "Musuk", "CT"}, true},
      {"SendRestoreUserBlock", [&] { link.SendRestoreUserBlock(); }, {"CT", "File", "roomnumber"}, false},
  };
  for (const Case& c : cases) {
    // Each request is tried in both modes, and in each mode first logged out and then logged in.
    // The login guard holds for the whole table, the single play guard only where lm is set.
    for (const bool single : {false, true}) {
      ZRGlobal::g_bSingleGame = single;
      link.m_bLogined = false;
      c.send();
      // Reading here, before the login, also shows that a refused request is not kept in the queue
      // and sent later.
      EXPECT_TRUE(Sent().empty()) << c.name << " logged out";
      link.m_bLogined = true;
      c.send();
      const std::vector<Json> sent = Sent();
      if (single && c.lm) {
        EXPECT_TRUE(sent.empty()) << c.name << " in single play";
        continue;
      }
      // Stops the test on a wrong count, as the next line reads the first element.
      ASSERT_EQ(sent.size(), 1u) << c.name << " single " << single;
      EXPECT_EQ(Keys(sent[0]), c.keys) << c.name;
    }
  }
  // The request is called twice in single play but logs once: the logged-out call returns before
  // it reaches the single play guard.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Info, "SendCreateNpc in single play"), 1);
}

TEST_F(World, SpawnPointsLieOnAnEdge) {
  // A fixed seed, so the thousand points and their split between the edges are the same in each
  // run.
  engine::Random random(1234);
  int alongX = 0;
  for (int i = 0; i < 1000; ++i) {
    const Vec3 p = ZRSocketManager::SpawnPoint(random);
    ASSERT_EQ(p.y, 60.0f);
    ASSERT_TRUE(p.x == 10.0f || p.z == 10.0f) << p.x << " " << p.z;
    // Takes the coordinate that runs along the edge. It must be a whole number from 10 to 245,
    // while the other one is fixed at 10.
    const float other = p.z == 10.0f ? p.x : p.z;
    ASSERT_TRUE(other >= 10.0f && other <= 245.0f && other == std::floor(other)) << other;
    // The corner (10, 10) belongs to both edges and is not counted as lying along x.
    alongX += p.z == 10.0f && p.x != 10.0f;
  }
  // An even choice between the two edges gives about 500 of 1000; the wide band allows for chance
  // and still catches a draw that prefers one edge.
  EXPECT_GT(alongX, 400);
  EXPECT_LT(alongX, 600);
}

TEST_F(World, TheRepairRefillsTheShipThenReportsDamageZeroFromNobody) {
  // Starts from 25 HP. The ship is back at 100 as soon as SendResetHP returns, before a frame has
  // run or the server has answered.
  hero.SetHPRate(0.25f);
  link.SendResetHP();
  EXPECT_EQ(hero.GetHP(), 100.0f);
  EXPECT_EQ(Sent(), (std::vector<Json>{Json{
                        {"File", "./file/WorldManager"}, {"Hitter", 0}, {"TargetId", 7}, {"Damage", 0}, {"CT", 6}}}));
}

TEST_F(World, DamagePushesByValue) {
  // Damage -1 only brings up the notice. The fHP of 0.5 is not applied, so the rival stays at 100.
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 7}, {"fHP", 0.5}, {"Damage", -1}});
  EXPECT_EQ(toasts, std::vector<std::string>{"아직 전투 준비가 안된 유저입니다"});
  EXPECT_EQ(rival.damage, 0);
  EXPECT_EQ(rival.GetHP(), 100.0f);

  toasts.clear();
  // Damage 0 without a hitter sets the HP from the fraction, 0.4 of 100, and starts no duel.
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 0}, {"fHP", 0.4}, {"Damage", 0}});
  EXPECT_EQ(rival.GetHP(), 40.0f);
  // Damage 0 with a hitter marks the start of a duel on the target. The notice is for the player's
  // own attack, so hitter 9 gives none and hitter 7 below does.
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 9}, {"fHP", 0.4}, {"Damage", 0}});
  EXPECT_EQ(rival.pvp, 1);
  EXPECT_TRUE(toasts.empty());
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 7}, {"fHP", 0.4}, {"Damage", 0}});
  EXPECT_EQ(rival.pvp, 2);
  EXPECT_EQ(toasts, std::vector<std::string>{"상대가 공격 준비 중입니다."});

  // A positive damage goes to SetDamage with the hitter. The fraction is left aside here: the
  // rival is still at 40 further down, where 0.3 would have made 30.
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 7}, {"fHP", 0.3}, {"Damage", 12}});
  EXPECT_EQ(rival.hitter, 7);
  EXPECT_EQ(rival.damage, 12);
  // The player's own ship takes its hits this way.
  Push({{"Msg", "UserDamage"}, {"id", 7}, {"Hitter", 8}, {"fHP", 0.5}, {"Damage", 50}});
  EXPECT_EQ(hero.GetHP(), 50.0f);
  // The rival is remembered as the one who hit the player, found by the Hitter id 8.
  EXPECT_EQ(hero.m_gKiller.get(), &rival);

  // A fraction that is no number is refused; an unknown user is ignored.
  Push({{"Msg", "UserDamage"}, {"id", 8}, {"Hitter", 0}, {"fHP", "x"}, {"Damage", 0}});
  Push({{"Msg", "UserDamage"}, {"id", 7}, {"Hitter", 8}, {"fHP", std::numeric_limits<double>::infinity()}, {"Damage", 5}});
  // Id 99 belongs to nobody. The push passes without a warning, so the two counted below come from
  // the two bad fractions.
  Push({{"Msg", "UserDamage"}, {"id", 99}, {"Hitter", 0}, {"fHP", 0.1}, {"Damage", 0}});
  EXPECT_EQ(rival.GetHP(), 40.0f);
  EXPECT_EQ(hero.GetHP(), 50.0f);
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "\"fHP\" that is no finite number"), 2);
}

TEST_F(World, DuelStartMarksBothSidesAndTheEnemies) {
  // With TargetId and Hitter both 0 the push only carries the bar state for the user in Id, and no
  // duel begins.
  Push({{"Msg", "PvPStart"}, {"TargetId", 0}, {"Hitter", 0}, {"Id", 8}, {"Musuk", 1}});
  EXPECT_EQ(rival.musuk, 1);
  EXPECT_EQ(rival.pvp, 0);

  // The player is the target here, so the other side gets the duel mark, becomes the hero's enemy
  // and is named in the notice.
  Push({{"Msg", "PvPStart"}, {"TargetId", 7}, {"Hitter", 8}});
  EXPECT_EQ(rival.pvp, 1);
  EXPECT_EQ(hero.GetEnemy(), &rival);
  EXPECT_EQ(toasts, std::vector<std::string>{"Rival와 전투를 시작합니다."});

  Push({{"Msg", "PvPStart"}, {"TargetId", 7}, {"Hitter", 55}});  // an unknown hitter
  // The count stays at the one notice from the duel before.
  EXPECT_EQ(toasts.size(), 1u);

  // An owned computer unit's interpreter takes the hitter as its enemy.
  Probe& unit = Make<Probe>("Unit", 10000001);
  ZRAIEntity& ai = unit.object().addComponent<ZRAIEntity>();
  users.AddUser(&unit);
  // The unit has to belong to the player, id 7, as the test covers the interpreter of an owned
  // unit.
  owners.AddOwnerList(10000001, 7);
  Push({{"Msg", "PvPStart"}, {"TargetId", 10000001}, {"Hitter", 8}});
  EXPECT_EQ(unit.pvp, 1);
  EXPECT_EQ(ai.GetEnemy(), &rival);
}

TEST_F(World, ShotsRestsAndKills) {
  Push({{"Msg", "ShootFunc"}, {"Shooter", 8}, {"Hitter", 7}, {"SelectWeapon", 3}});
  EXPECT_EQ(rival.shots, 1);
  // The Hitter id is resolved to the object itself, here the player's own ship.
  EXPECT_EQ(rival.shotAt, &hero);
  EXPECT_EQ(rival.m_nSelectWeaponType, 3);
  Push({{"Msg", "ShootPosFunc"}, {"Shooter", 8}, {"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}, {"SelectWeapon", 1}});
  EXPECT_EQ(rival.posShots, 1);
  // The player's own shots are fired locally already.
  const Vec3 before = hero.GetPosition();
  const int weapon = hero.m_nSelectWeaponType;
  // The weapon number differs from the current one on purpose, so applying this push would show in
  // the check below.
  Push({{"Msg", "ShootFunc"}, {"Shooter", 7}, {"Hitter", 8}, {"SelectWeapon", weapon + 3}});
  EXPECT_EQ(hero.m_nSelectWeaponType, weapon);
  // State, fraction and position all differ from the hero's values. None is taken over, because
  // the player's own ship is not driven by its echo from the server.
  Push({{"Msg", "UserRest"}, {"id", 7}, {"Rest", 1}, {"fHP", 0.1}, {"X", 5.0}, {"Y", 5.0}, {"Z", 5.0}});
  EXPECT_EQ(hero.m_nRest, 0);
  EXPECT_EQ(hero.GetHP(), 100.0f);
  EXPECT_EQ(hero.GetPosition(), before);
  Push({{"Msg", "UserRest"}, {"id", 8}, {"Rest", 1}, {"fHP", 0.2}, {"X", 5.0}, {"Y", 6.0}, {"Z", 7.0}});
  EXPECT_EQ(rival.m_nRest, 1);
  // 0.2 of 100 HP.
  EXPECT_EQ(rival.GetHP(), 20.0f);
  EXPECT_EQ(rival.GetPosition(), (Vec3{5, 6, 7}));

  // A victim already dying: the reward only.
  rival.m_bDieFlag = true;
  // KillerID 7 is the player, so experience and energy appear in the chat. The die flag keeps
  // SetDie from being called a second time.
  Push({{"Msg", "ReceiveKill"}, {"HitID", 8}, {"exp", 30}, {"Energy", 4}, {"KillerID", 7}, {"Coins", Json::array()}});
  EXPECT_EQ(rival.dies, 0);
  EXPECT_EQ(chat.m_kList, (std::list<std::string>{"<color=#00ffff>30의 경험치와 4에너지를 얻었습니다</color>"}));
  rival.m_bDieFlag = false;
  // Another user is the killer now, so there is no reward line. The rival dies and the chat gets
  // the plain kill message as its second line.
  Push({{"Msg", "ReceiveKill"}, {"HitID", 8}, {"exp", 30}, {"Energy", 4}, {"KillerID", 9}});
  EXPECT_EQ(rival.dies, 1);
  EXPECT_EQ(chat.m_kList.back(), "<color=#00ffff>ReceiveKill!!</color>");
  EXPECT_EQ(chat.m_kList.size(), 2u);

  // An unregistered victim still credits the kill.
  Push({{"Msg", "UserDie"}, {"id", 77}, {"Hitter", 7}, {"Count", 2}});
  // The count goes to the kill hook only when the hitter is the player, so the 5 of user 9 does
  // not appear.
  Push({{"Msg", "UserDie"}, {"id", 77}, {"Hitter", 9}, {"Count", 5}});
  EXPECT_EQ(kills, std::vector<int>{2});
}

TEST_F(World, ArrivalsUnitsAndClanPushes) {
  // Outside the multiplayer scene both kinds of arrival are ignored, even though their values are
  // valid.
  ZRSocketManager::g_kServices.IsMultiPlay = [] { return false; };
  Push({{"Msg", "AddUser"}, {"Id", 30}, {"HP", 100}, {"NHP", 50}, {"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}});
  Push({{"Msg", "AddUserFacker"}, {"Id", 31}, {"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}, {"HP", 100}, {"NHP", 50}});
  EXPECT_FALSE(users.m_kList.contains(30));
  EXPECT_FALSE(users.m_kList.contains(31));

  // Id 20000000 lies above the range of computer units and id 9 below it. Each gives one warning
  // and no unit is made.
  Push({{"Msg", "CreateNpc"}, {"NpcId", 20000000}, {"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}, {"atype", 1}, {"ShipId", 0}, {"Level", 1}});
  Push({{"Msg", "CreateNpc"}, {"NpcId", 9}, {"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}, {"atype", 1}, {"ShipId", 0}, {"Level", 1}});
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside the computer units' ids"), 2);
  EXPECT_TRUE(units.m_kTurretlist.empty());

  // Nine codes are sent and four notices come out, in this order; the other codes show nothing.
  for (int ct = 0; ct <= 8; ++ct) Push({{"Msg", "ClanMessage"}, {"CT", ct}});
  EXPECT_EQ(toasts, (std::vector<std::string>{"회원 신청이 있습니다!", "가입이 되었습니다", "클랜에서 강퇴를 당했습니다!!!",
                                              "클랜 탈퇴를 했습니다!!"}));
  Push({{"Msg", "ClanDelete"}});
  // The push makes the client write "0" into the Clan column of its own user, id 7.
  EXPECT_EQ(Sent(), (std::vector<Json>{Json{{"File", "./file/updateUser"}, {"IDX", 7}, {"Column", "Clan"}, {"Values", "0"}}}));

  // A player leaving closes his ship and frees his units.
  owners.AddOwnerList(10000001, 8);
  Push({{"Msg", "WorldOut"}, {"id", 8}});
  EXPECT_FALSE(users.m_kList.contains(8));
  // The unit that user 8 owned is free again, so another player can take it over.
  EXPECT_TRUE(owners.IsEmpty(10000001));
  // These names are pushed with no other key. Each must have a handler, and that handler has to
  // cope with an empty document.
  for (const char* name : {"DeleteMapOwner", "EnergyOut", "Musuk", "SetEmoticon", "DeleteNpc", "RvTempInven"}) {
    Push({{"Msg", name}});
  }
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "has no handler"), 0);
}

TEST_F(World, PointsNoFaceCanHoldAreDroppedWithOneLineEach) {
  // Kept to show that neither of the refused rest pushes moves the ship.
  const Vec3 rivalAt = rival.GetPosition();
  // 1e300 is a finite double but no float; 3e9 and INT_MAX are floats past every face.
  const std::vector<Json> far = {
      {{"Msg", "AddUser"}, {"Id", 30}, {"HP", 100}, {"NHP", 50}, {"X", 3e9}, {"Y", 60.0}, {"Z", 10.0}},
      {{"Msg", "AddUserFacker"}, {"Id", 31}, {"X", 10.0}, {"Y", 60.0}, {"Z", 2147483647.0}, {"HP", 100}, {"NHP", 50}},
      {{"Msg", "AddUserFacker"}, {"Id", 32}, {"X", 10.0}, {"Y", 1e300}, {"Z", 10.0}, {"HP", 100}, {"NHP", 50}},
      {{"Msg", "UserRest"}, {"id", 8}, {"Rest", 1}, {"fHP", 0.2}, {"X", 1e300}, {"Y", 6.0}, {"Z", 7.0}},
      {{"Msg", "UserRest"}, {"id", 8}, {"Rest", 1}, {"fHP", 0.2}, {"X", -2049.0}, {"Y", 6.0}, {"Z", 7.0}},
      {{"Msg", "CreateNpc"}, {"NpcId", 10000005}, {"X", 1.0}, {"Y", 2.0}, {"Z", -3e9}, {"atype", 1}, {"ShipId", 0}, {"Level", 1}},
      {{"Msg", "ShootPosFunc"}, {"Shooter", 8}, {"X", 3e9}, {"Y", 2.0}, {"Z", 3.0}, {"SelectWeapon", 1}},
      {{"Msg", "ShootPosFunc"}, {"Shooter", 8}, {"X", 1.0}, {"Y", 2.0}, {"Z", -1e300}, {"SelectWeapon", 1}},
  };
  for (std::size_t i = 0; i < far.size(); ++i) {
    Push(far[i]);
    // The expected count grows by one with each push, so a push that is silent or warns twice is
    // caught at its own entry, which the failure text prints.
    EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside every face; dropped"), static_cast<int>(i + 1))
        << far[i].dump();
  }
  // The warning names the push and the point, which is how a refused arrival can be traced in the
  // log.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning,
                                    "the push \"ShootPosFunc\" carries the point (3000000000, 2, 3) outside every face"),
            1);
  EXPECT_FALSE(users.m_kList.contains(30));
  EXPECT_FALSE(users.m_kList.contains(31));
  EXPECT_FALSE(users.m_kList.contains(32));
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Error, "is not made"), 0);  // never reached the maker
  EXPECT_TRUE(units.m_kTurretlist.empty());
  EXPECT_EQ(rival.GetPosition(), rivalAt);
  // The refused rest push is dropped as a whole: its Rest and fHP do not take effect without the
  // point.
  EXPECT_EQ(rival.m_nRest, 0);
  EXPECT_EQ(rival.posShots, 0);

  // Beside a face, within a face's width of the widest one, points still count.
  Push({{"Msg", "UserRest"}, {"id", 8}, {"Rest", 1}, {"fHP", 0.2}, {"X", -1024.0}, {"Y", 2048.0}, {"Z", 1500.0}});
  // The x of -1024 is taken, while -2049 in the list above was refused.
  EXPECT_EQ(rival.GetPosition(), (Vec3{-1024, 2048, 1500}));
  Push({{"Msg", "ShootPosFunc"}, {"Shooter", 8}, {"X", 2048.0}, {"Y", -3.0}, {"Z", 0.5}, {"SelectWeapon", 1}});
  EXPECT_EQ(rival.posShots, 1);
  // The two accepted points have added no warning, so the count is still the length of the list.
  EXPECT_EQ(h.log().countContaining(engine::log::Level::Warning, "outside every face"), static_cast<int>(far.size()));
}

}  // namespace
