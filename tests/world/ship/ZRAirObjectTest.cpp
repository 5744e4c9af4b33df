// The flying object: values from the item table, parts per cell, bounds, aim point, bars,
// shooting, the hit recoil and the avoidance roll.
#include "world/ship/ZRAirObject.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/world/ShipFixture.hpp"
#include "blockworld/mesh/ZRMakeMesh.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_drawer.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "world/object/ZRPower.hpp"
#include "world/object/ZRShipDocument.hpp"

namespace {

using engine::Json;
using engine::SceneObject;
using engine::Vec3;
using namespace shiptest;

// Provides ships in two ways: empty ones from NewShip, filled cell by cell, and ones from Loaded,
// which pass through a document and the loader and come with their item parts. Both stop flags are
// shared and keep Shoot from firing, so they are cleared before and after each test.
struct Fleet : Ship {
  Fleet() {
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopAIAttack = false;
  }
  ~Fleet() override {
    ZRGlobal::g_GameStop = false;
    ZRGlobal::g_bStopAIAttack = false;
  }

  // Document bytes of cells (x, y, z, item).
  static engine::Bytes Doc(std::initializer_list<std::array<int, 4>> cells) {
    std::map<int, ZRStruct::BlockData> map;
    // The key is x + 32 * (y + 32 * z), so cell (16, 1, 16) gets 16 + 32 * 513 = 16432. Sorted by
    // key, the cells run by z, then y, then x.
    for (const auto& c : cells) map[c[0] + 32 * (c[1] + 32 * c[2])] = {static_cast<std::uint16_t>(c[3]), 0, 0};
    return *ZRShipDocument::Make(map, 32, 0.0f, {}, std::nullopt, {}).ToArray();
  }

  // A ship loaded by the per-frame loader from the cells.
  ZRAirObject& Loaded(std::initializer_list<std::array<int, 4>> cells, const std::string& name = "Flyer") {
    ZRAirObject& s = Make<ZRAirObject>(name);
    // Set before loading, because the parts made for the cells carry the ship's tag, and so do the
    // shots they fire.
    s.object().setTag("AI");
    // The bytes have to be in place before Create, since the loader builds the ship from them over
    // the following frames; IsLoad then confirms that three were enough.
    s.SetBuffer(Doc(cells));
    s.Create(10000001);
    h.step(3);
    EXPECT_TRUE(s.IsLoad());
    return s;
  }

  static std::vector<ZRItemObject*> Parts(const ZRAirObject& s) {
    std::vector<ZRItemObject*> out;
    const SceneObject* body = s.m_gItemBody.get();
    for (int i = 0; body != nullptr && i < body->childCount(); ++i) {
      // A destroyed child can still hang under the body for a while. Counting it would make a
      // rebuild look as if it had doubled the parts.
      if (ZRItemObject* p = body->child(i)->getComponent<ZRItemObject>(); p != nullptr && !body->child(i)->isDestroyed()) out.push_back(p);
    }
    return out;
  }
};

TEST_F(Fleet, CalPowerSumsEveryCellButCountsOnlyTheExactTypes) {
  ZRAirObject& s = NewShip();
  s.CalPower();
  EXPECT_EQ(s.m_nPrice, 0);
  EXPECT_EQ(s.GetMaxHP(), 0);
  EXPECT_EQ(s.NSpeedCount() + s.NWeaponCount() + s.NBlockCount(), 0);

  const int items[] = {HULL, HULL2, BLASTER, ROCKET, BUSTER, BUSTER_LOW, BUSTER_BLANK, BATTERY, ENGINE, PAINT, 999};
  int x = 0;
  for (int item : items) s.SetBlock(x++, 0, 0, item, 0, 0);
  // A leftover value, there to show that CalPower resets it.
  s.m_fUseEnergy = 5;
  s.CalPower();
  // Eleven items but ten terms, in the order of the list: the unknown item 999 adds neither price
  // nor HP.
  EXPECT_EQ(s.m_nPrice, 30 + 50 + 300 + 900 + 400 + 7 + 9 + 300 + 500 + 20);
  EXPECT_EQ(s.GetMaxHP(), 8 + 10 + 10 + 12 + 10 + 1 + 2 + 10 + 20 + 8);
  EXPECT_EQ(s.NSpeedCount(), 1);   // "buster" and "Buster " are no boosters
  EXPECT_EQ(s.NWeaponCount(), 2);
  // The two hull cells. PAINT adds to price and HP above but does not count as a block.
  EXPECT_EQ(s.NBlockCount(), 2);
  EXPECT_EQ(s.m_fUseEnergy, 0.0f);
}

TEST_F(Fleet, ALoadedShipHasOnePartPerWeaponBoosterEngineAndBatteryCell) {
  ZRAirObject& s = Loaded({{16, 0, 16, HULL},
                           {17, 0, 16, HULL2},
                           {16, 1, 16, BLASTER},
                           {18, 0, 20, ROCKET},
                           {15, 0, 16, BUSTER},
                           {14, 0, 16, BUSTER_LOW},
                           {13, 0, 16, BUSTER_BLANK},
                           {16, 0, 17, BATTERY},
                           {16, 0, 15, ENGINE},
                           {16, 2, 16, PAINT}});
  std::multiset<int> items;
  for (ZRItemObject* p : Parts(s)) {
    items.insert(p->m_ID);
    EXPECT_EQ(p->m_kItem.nID, p->m_ID);
    const int key = p->m_nPosNumber;
    EXPECT_EQ(s.GetItem(key), p->m_ID);
    // Parts are centred in x and z but not in y: the cell (18, 0, 20) puts its part at (2, 0, 4).
    // The half unit to the middle of the cell comes from the parent, m_gItemBody, checked further
    // down.
    const Vec3 want(static_cast<float>(s.GetSellX(key) - 16), static_cast<float>(s.GetSellY(key)), static_cast<float>(s.GetSellZ(key) - 16));
    EXPECT_EQ(p->transform().localPosition(), want) << p->m_ID;
    EXPECT_EQ(p->object().tag(), "AI");
  }
  // Ten cells give five parts: hull, paint and the two booster look-alikes have none.
  EXPECT_EQ(items, (std::multiset<int>{BLASTER, ROCKET, BUSTER, BATTERY, ENGINE}));
  ASSERT_EQ(s.m_kWeapon.size(), 2u);
  // The blaster comes first although it sits higher, because its z of 16 is below the rocket's 20.
  // The order matters, as the build shot fires the first entry.
  EXPECT_EQ(s.m_kWeapon[0]->m_ID, BLASTER);  // in the map's z, y, x order
  EXPECT_EQ(s.m_kWeapon[1]->m_ID, ROCKET);
  EXPECT_EQ(s.m_gItemBody->transform().localPosition(), Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(s.NWeaponCount(), 2);
  EXPECT_EQ(s.GetMaxHP(), 8 + 10 + 10 + 12 + 10 + 1 + 2 + 10 + 20 + 8);

  // Bounds, aim point and collider.
  EXPECT_EQ(s.m_vStart, Vec3(-3, 0, -1));
  // In x the cells run from 13 to 18, less 16 gives -3 to 2; in z from 15 to 20, which gives -1 to
  // 4. The size is end minus start, so six cells in a row measure 5.
  EXPECT_EQ(s.m_vEnd, Vec3(2, 2, 4));
  EXPECT_EQ(s.m_vSize, Vec3(5, 2, 5));
  // The middle of start and end, with half a unit added in x and z only: x is (-3 + 2) / 2 + 0.5 =
  // 0 and z is (-1 + 4) / 2 + 0.5 = 2, while y stays at 1.
  EXPECT_EQ(s.m_vCenter, Vec3(0, 1, 2));
  ASSERT_NE(s.m_gHitDummy.get(), nullptr);
  EXPECT_EQ(s.m_gHitDummy->parent(), s.m_gCenterObject.get());
  EXPECT_EQ(s.m_gHitDummy->transform().localPosition(), s.m_vCenter);
  const auto* sphere = s.object().getComponent<engine::physics::SphereShape>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->radius(), 5.0f);
  EXPECT_TRUE(s.m_bLoadEnd);

  // A rebuild makes the parts and the mesh again, not a second set; a mesh collider follows.
  auto& collider = s.m_gBody->addComponent<engine::physics::MeshShape>();
  s.UpdateObject();
  s.UpdateObject();
  h.step();
  EXPECT_EQ(Parts(s).size(), 5u);
  EXPECT_EQ(s.m_kWeapon.size(), 2u);
  EXPECT_EQ(ZRMakeMesh::G_MeshCount(), 1);
  EXPECT_TRUE(collider.hasMesh());
}

TEST_F(Fleet, CopiesTakeTheOtherShipsDocumentEveryTime) {
  ZRAirObject& source = Loaded({{16, 0, 16, HULL}, {17, 0, 16, BLASTER}}, "Source");
  ZRAirObject& copy = Make<ZRAirObject>("Copy");
  copy.CreatePower();
  // The second round copies onto a ship that is already filled, so one weapon in the list means
  // the first round's entry was dropped.
  for (int i = 0; i < 2; ++i) {
    copy.CopyObject(&source);
    EXPECT_EQ(CellsOf(copy), CellsOf(source));
    EXPECT_EQ(copy.m_kWeapon.size(), 1u);
    EXPECT_EQ(copy.object().name(), "Copy");
  }
  EXPECT_EQ(copy.GetPath(), "AirCraft/Copy");
  copy.CopyObject(nullptr);  // nothing to copy: the ship stays
  EXPECT_EQ(copy.GetBlockCount(), 2);
}

TEST_F(Fleet, TheBuildShotTurnsThenFiresTheFirstWeapon) {
  ASSERT_TRUE(h.content.writeTemplate("Missile/BuildBomb", Json{{"format", "engine-template/1"}, {"root", {{"name", "BuildBomb"}}}}));
  ZRAirObject& s = Loaded({{16, 0, 16, BLASTER}, {17, 0, 16, ROCKET}});
  s.ShootUserBuild(Vec3(0, 0, 20), ZREnum::UNITTYPE::TURRET);
  EXPECT_EQ(s.m_kMakeUnitType, ZREnum::UNITTYPE::TURRET);
  // The type is stored at once, but the shot waits for the turn; it must have come 0.6 s later.
  EXPECT_TRUE(shots.empty());
  h.stepSeconds(0.6f);
  ASSERT_EQ(shots.size(), 1u);
  // Only the first entry of m_kWeapon fires, here the blaster at x 16; the rocket stays silent.
  EXPECT_EQ(shots[0].part, "Item_Blaster");
  EXPECT_EQ(shots[0].tag, "BuildBomb");
  EXPECT_EQ(shots[0].target, Vec3(0, 0, 20));
  EXPECT_EQ(shots[0].blocks, 1);
  EXPECT_EQ(shots[0].damage, 1);
}

TEST_F(Fleet, ADestroyedCellLeavesTheMeshButKeepsItsPart) {
  ZRAirObject& s = Loaded({{16, 0, 16, HULL}, {17, 0, 16, BLASTER}});
  EXPECT_NE(s.ConvertBlock(16, 0, 16), 0);
  EXPECT_EQ(s.ConvertBlock(16, 1, 16), 0);
  // Entering the key by hand marks the cell as destroyed without any loss of HP. ConvertBlock then
  // reports it empty, while UpdateObject still makes its part.
  s.m_kDelFile[s.GetKey(17, 0, 16)] = BLASTER;
  EXPECT_EQ(s.ConvertBlock(17, 0, 16), 0);
  EXPECT_TRUE(s.IsDelFile(17, 0, 16));
  EXPECT_FALSE(s.IsDelFile(40, 0, 16));
  s.UpdateObject();
  EXPECT_EQ(Parts(s).size(), 1u);
  EXPECT_EQ(s._GetShape(16, 0, 16, 77), 0);
}

TEST_F(Fleet, ShootFiresOnlyTheSelectedTypeAndNothingWhileStopped) {
  ZRAirObject& s = Loaded({{16, 0, 16, BLASTER}, {17, 0, 16, ROCKET}, {18, 0, 16, ROCKET}, {16, 1, 16, HULL}});
  // The types are assigned here, so the expected shots do not depend on what the item table gives
  // the parts.
  for (ZRItemObject* p : Parts(s)) p->m_nWeaponType = p->m_ID == ROCKET ? 1 : 0;
  struct Case {
    const char* what;
    int select;
    bool gameStop;
    bool aiStop;
    std::multiset<std::string> fired;
  };
  // Both stop rows select type 1, which fires two rockets in the row without a stop, so their
  // empty result can only come from the flag.
  const Case cases[] = {
      {"type 0", 0, false, false, {"Item_Blaster"}},
      {"type 1", 1, false, false, {"Item_Rocket", "Item_Rocket"}},
      {"a type no part has", 3, false, false, {}},
      {"the game is stopped", 1, true, false, {}},
      {"the computer's attacks are stopped", 1, false, true, {}},
  };
  for (const Case& c : cases) {
    shots.clear();
    s.m_nSelectWeaponType = c.select;
    ZRGlobal::g_GameStop = c.gameStop;
    ZRGlobal::g_bStopAIAttack = c.aiStop;
    s.Shoot(true, Vec3(1, 2, 3), nullptr);
    std::multiset<std::string> fired;
    for (const Shot& shot : shots) {
      fired.insert(shot.part);
      EXPECT_EQ(shot.shooter, &s);
      EXPECT_EQ(shot.target, Vec3(1, 2, 3));
      EXPECT_EQ(shot.tag, "AI");
    }
    EXPECT_EQ(fired, c.fired) << c.what;
  }
  // The last row leaves the attack stop set, which would silence the AIShoot calls below too.
  ZRGlobal::g_GameStop = false;
  ZRGlobal::g_bStopAIAttack = false;

  // AIShoot aims at the target's hit point and fires nothing without a target.
  shots.clear();
  s.m_nSelectWeaponType = 0;
  s.AIShoot(true, nullptr);
  EXPECT_TRUE(shots.empty());
  ZRAirObject& target = Loaded({{16, 0, 16, HULL}}, "Target");
  target.transform().setPosition({10, 0, 0});
  s.AIShoot(true, &target);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].target, target.GetHitPos());
  // The single cell is centred to 0, so its middle is (0.5, 0, 0.5), and the target stands at x
  // 10.
  EXPECT_EQ(target.GetHitPos(), Vec3(10.5f, 0, 0.5f));
}

TEST_F(Fleet, AHitReactionRecoilsOnceAndASecondWithinTwoSecondsDoesNothing) {
  ZRAirObject& s = NewShip();
  ZRAirObject& killer = NewShip("Killer");
  // The killer stands on the negative side, so moving away from it means a growing x.
  killer.transform().setPosition({-10, 0, 0});
  s.m_gKiller = &killer;
  s.HitReAction();
  EXPECT_TRUE(s.m_bHitReAction);
  h.stepSeconds(0.1f);
  EXPECT_GT(s.GetPosX(), 0.01f);  // away from the killer
  EXPECT_LE(s.GetPosX(), 0.02f + 1e-6f);
  h.stepSeconds(0.15f);
  EXPECT_NEAR(s.GetPosX(), 0.0f, 1e-4f);  // and back

  h.stepSeconds(1.0f);
  // This comes 1.25 s after the first hit. The flag is checked at 2.15 s and is clear, so the 2 s
  // count from the first hit; had this call restarted them, it would stay set until 3.25 s.
  s.HitReAction();  // within 2 s of the first
  h.stepSeconds(0.1f);
  EXPECT_NEAR(s.GetPosX(), 0.0f, 1e-4f);
  h.stepSeconds(0.8f);
  EXPECT_FALSE(s.m_bHitReAction);

  // Without a known killer nothing moves, and the flag still clears.
  s.m_gKiller = nullptr;
  s.HitReAction();
  h.stepSeconds(2.1f);
  EXPECT_FALSE(s.m_bHitReAction);
  EXPECT_NEAR(s.GetPosX(), 0.0f, 1e-4f);
}

TEST_F(Fleet, TheRollReachesMinusAndPlus35AndStopsBackAtZero) {
  ZRAirObject& s = NewShip();
  const engine::Transform& center = s.m_gCenterObject->transform();
  // Only the sign chooses the side, the size does not scale the roll: -0.3 goes all the way to
  // -35, as 0.7 goes to 35.
  s.RollRoate(-0.3f);
  s.RollRoate(0.7f);  // ignored while the first runs
  h.stepSeconds(0.95f);
  EXPECT_NEAR(Signed(center.localEuler().z), -35.0f, 1e-2f);
  EXPECT_FALSE(s.m_bRotateflag);
  s.RollRoate(0.7f);
  h.stepSeconds(0.95f);
  EXPECT_NEAR(Signed(center.localEuler().z), 35.0f, 1e-2f);
  s.RollRoate(0.0f);
  h.stepSeconds(0.3f);
  // Interrupts the way back to level after 0.3 s. The flag drops at once, while the ship is given
  // another 0.35 s to reach 0.
  s.RollRoateStop();
  EXPECT_FALSE(s.m_bRotateflag);
  h.stepSeconds(0.35f);
  EXPECT_NEAR(Signed(center.localEuler().z), 0.0f, 1e-2f);
}

TEST_F(Fleet, BoundsFitAndAimPoint) {
  ZRAirObject& s = NewShip();
  s.CallSize();
  EXPECT_EQ(s.m_vSize, Vec3::zero());
  EXPECT_EQ(s.m_vCenter, Vec3::zero());

  // Only cells at negative centred x: the maxima start at 0.
  s.SetBlock(2, 3, 10, HULL, 0, 0);
  s.SetBlock(5, 7, 12, HULL, 0, 0);
  s.CallSize();
  EXPECT_EQ(s.m_vStart, Vec3(-14, 3, -6));
  // The largest centred x is 5 - 16 = -11 and the largest z is 12 - 16 = -4, yet both ends read 0.
  // This widens the size to 14 and 6.
  EXPECT_EQ(s.m_vEnd, Vec3(0, 7, 0));
  EXPECT_EQ(s.m_vSize, Vec3(14, 4, 6));
  // The stretched end moves the centre too: x is (-14 + 0) / 2 + 0.5 = -6.5 and z is (-6 + 0) / 2
  // + 0.5 = -2.5.
  EXPECT_EQ(s.m_vCenter, Vec3(-6.5f, 5, -2.5f));

  struct Fit {
    float sx, sz, want;
  };
  // FixPos shrinks a wide ship but does not enlarge a small one, and an extent of 0 also keeps
  // scale 1.
  for (const Fit f : {Fit{20, 20, 0.7f}, Fit{10, 10, 1.0f}, Fit{0, 0, 1.0f}}) {
    s.m_vSize = Vec3(f.sx, 1, f.sz);
    s.m_vStart = Vec3(0, 3, 0);
    s.FixPos();
    EXPECT_NEAR(s.m_gCenterObject->transform().localScale().x, f.want, 1e-6f);
    // The vertical shift follows the scale: with the lowest cell at 3 it is -2 at full size and
    // -1.4 at 0.7.
    EXPECT_NEAR(s.m_gCenterObject->transform().localPosition().y, -2.0f * f.want, 1e-5f);
  }

  // Shots aim at the hit dummy, and at the object once the dummy is gone.
  s.transform().setPosition({5, 6, 7});
  s.m_vCenter = Vec3(1, 0, 0);
  s.SetHitDummy();
  EXPECT_NE(s.GetHitPos(), s.GetPosition());
  engine::destroy(s.m_gHitDummy.get());
  // With the dummy gone, the aim point falls back to the object's own position.
  EXPECT_EQ(s.GetHitPos(), Vec3(5, 6, 7));
}

TEST_F(Fleet, FindCenterBlockWalksTheMiddleColumnsTopDown) {
  ZRAirObject& s = NewShip();
  EXPECT_EQ(s.FindCenterBlock("weapon"), engine::Vec3Int(0, 0, 0));
  s.SetBlock(16, 2, 16, BLASTER, 0, 0);
  s.SetBlock(16, 9, 16, ROCKET, 0, 0);
  s.SetBlock(18, 20, 16, BLASTER, 0, 0);
  // In the column x 16, z 16 the rocket at y 9 is met before the blaster at y 2. The blaster at y
  // 20 is higher still but stands at x 18, outside that column. A result of (0, 0, 0) stands for
  // nothing found.
  EXPECT_EQ(s.FindCenterBlock("weapon"), engine::Vec3Int(16, 9, 16));
  EXPECT_EQ(s.FindCenterBlock("Battery"), engine::Vec3Int(0, 0, 0));
}

TEST_F(Fleet, BarsGoAboveTheShipUnderTempdir) {
  const Json bar = Json{{"format", "engine-template/1"}, {"root", {{"name", "Bar"}}}};
  ASSERT_TRUE(h.content.writeTemplate("Templates/InfoUI", bar));
  ASSERT_TRUE(h.content.writeTemplate("Templates/HPbar", bar));
  ZRAirObject& s = NewShip();
  s.object().setTag("User");
  s.m_vCenter = Vec3(1, 2, 3);
  s.m_vSize = Vec3(4, 5, 6);
  s.MakeProgressBar();
  SceneObject* info = s.m_gInfoView.get();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->parent(), s.m_gTempdir.get());
  // The bar takes x and z from the centre, and its height is centre plus size plus 10: 2 + 5 + 10
  // = 17. With the size cut to 1 it drops to 13.
  EXPECT_EQ(info->transform().localPosition(), Vec3(1, 17, 3));
  EXPECT_EQ(info->transform().localScale(), Vec3(0.08f, 0.08f, 0.08f));
  EXPECT_EQ(info->tag(), "User");
  s.m_vSize = Vec3(4, 1, 6);
  s.MakeProgressBar();  // moves the bar it has
  EXPECT_EQ(s.m_gInfoView.get(), info);
  EXPECT_EQ(info->transform().localPosition(), Vec3(1, 13, 3));

  s.BeginHPBar();
  s.BeginHPBar();
  int bars = 0;
  // The template's root is called "Bar", so the name counted here is one the ship gives the bar.
  // Two calls in a row must leave just one.
  for (int i = 0; i < s.m_gTempdir->childCount(); ++i) bars += s.m_gTempdir->child(i)->name() == "HPbar" ? 1 : 0;
  EXPECT_EQ(bars, 1);

  ZRAirObject& editing = NewShip("Editing");
  editing.m_bDontProgresbar = true;
  editing.MakeProgressBar();
  EXPECT_EQ(editing.m_gInfoView.get(), nullptr);
}

}  // namespace
