#pragma once
// Test fixture for ships: the world fixture plus the table, typed-data, resource and pool
// managers on a game root, a small item table (hull, weapons, boosters, a core engine, a
// battery and look-alike types), part templates with muzzles, and helpers that make and read
// ship documents.

#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/world/WorldFixture.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRItemObject.hpp"

namespace shiptest {

// A signed angle in (-180, 180].
inline float Signed(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

using engine::Json;

// Item ids of the fixture's item table.
inline constexpr int HULL = 10;     // "shipblock", price 30, hp 8
inline constexpr int HULL2 = 11;    // "shipblock", price 50, hp 10
inline constexpr int ENGINE = 2;    // "코어엔진"; item 2 also allows removals
inline constexpr int BLASTER = 20;  // "weapon", weapon type set by the test
inline constexpr int ROCKET = 21;   // "weapon"
inline constexpr int BUSTER = 30;   // "Buster"
inline constexpr int BUSTER_LOW = 31;    // "buster": no booster
inline constexpr int BUSTER_BLANK = 32;  // "Buster " (trailing blank): no booster
inline constexpr int BATTERY = 40;  // "Battery"
inline constexpr int PAINT = 50;    // "color": hull only, no part

inline std::string SheetText(std::initializer_list<std::vector<std::string>> lines) {
  std::string text;
  for (const auto& cells : lines) {
    if (!text.empty()) text += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += '\t';
      text += cells[i];
    }
  }
  return text;
}

// A part template: a root named like the item file with a muzzle child "dummy".
inline Json PartTemplate(const std::string& name, bool muzzle = true) {
  Json root{{"name", name}};
  if (muzzle) root["children"] = Json::array({Json{{"name", "dummy"}}});
  return Json{{"format", "engine-template/1"}, {"root", root}};
}

class Ship : public worldtest::World {
 protected:
  Ship() {
    ZRItemObject::g_kServices = {};
    ZRItemObject::g_kServices.LaunchMissile = [this](engine::SceneObject&, bool, ZRObject* shooter, engine::SceneObject& muzzle,
                                                     const engine::Vec3& target, const std::string& tag, float, int blocks,
                                                     int damage, engine::SceneObject*) {
      shots.push_back({shooter, muzzle.parent() != nullptr ? muzzle.parent()->name() : "", target, tag, blocks, damage});
    };
    root = engine::SceneObject::create("ZRMainGame");
    store = &engine::SceneObject::create("Table", root.get())->addComponent<ZRTableManager>();
    data = &engine::SceneObject::create("Array", root.get())->addComponent<ZRArrayManager>();
    resources = &engine::SceneObject::create("Resources", root.get())->addComponent<ZRResourceManager>();
    pools = &engine::SceneObject::create("Pools", root.get())->addComponent<ZRPoolManager>();
    ZRArrayManager::g_kServices = {};
    Put("QRD_블록 - 시트1", SheetText({{"num", "Name", "sizex", "sizey", "Side", "gameitem"},
                                         {"1", "hull", "1", "1", "", "hull"},
                                         {"2", "weapon_mount", "1", "1", "hull", ""},
                                         {"3", "engine", "1", "1", "hull", "CoreEngine"}}));
    Put("QRD_아이템 - 아이템",
        SheetText({{"key", "ID", "name", "filename", "블록", "Type", "가격", "HP"},
                   {"1", "10", "hull", "Item_hull", "hull", "shipblock", "30", "8"},
                   {"2", "11", "hull2", "Item_hull2", "hull", "shipblock", "50", "10"},
                   {"3", "2", "CoreEngine", "Item_CoreEngine", "engine", "코어엔진", "500", "20"},
                   {"4", "20", "Blaster", "Item_Blaster", "weapon_mount", "weapon", "300", "10"},
                   {"5", "21", "Rocket", "Item_Rocket", "weapon_mount", "weapon", "900", "12"},
                   {"6", "30", "Buster", "Item_Buster", "weapon_mount", "Buster", "400", "10"},
                   {"7", "31", "buster", "Item_buster", "weapon_mount", "buster", "7", "1"},
                   {"8", "32", "BusterBlank", "Item_BusterBlank", "weapon_mount", "Buster", "9", "2"},
                   {"9", "40", "Battery", "Item_Battery", "weapon_mount", "Battery", "300", "10"},
                   {"10", "50", "Red", "Item_Red", "", "color", "20", "8"}}));
    Put("OldItem", SheetText({{"key", "Item"}, {"1", "hull"}, {"2", "Blaster"}, {"3", "x"}}));
    store->ReceiveCSV(Json::object());
    // The sheet reader trims cells, so the look-alike with a trailing blank is set here.
    data->m_kGItemdata[BUSTER_BLANK].type = "Buster ";
    for (const char* part : {"Item_Blaster", "Item_Rocket", "Item_Buster", "Item_buster", "Item_BusterBlank", "Item_Battery"}) {
      EXPECT_TRUE(h.content.writeTemplate(std::string("ItemObject/") + part, PartTemplate(part)));
    }
    EXPECT_TRUE(h.content.writeTemplate("ItemObject/CoreEngine1", PartTemplate("CoreEngine1", false)));
    EXPECT_TRUE(h.content.writeTemplate("Missile/weapon_3", Json{{"format", "engine-template/1"}, {"root", {{"name", "weapon_3"}}}}));
  }
  ~Ship() override { ZRItemObject::g_kServices = {}; }

  void Put(const std::string& name, const std::string& text) {
    store->m_mkTable[engine::text::toUpperAscii(name)].Load(text);
  }

  // A 32-wide ship on a new object, with its children and stats component.
  ZRAirObject& NewShip(const std::string& name = "Ship") {
    ZRAirObject& s = Make<ZRAirObject>(name);
    s.SELLWIDTH = 32;
    s.CreatePower();
    s.BodyCreate();
    return s;
  }

  // (x, y, z) -> (item, shape, colour) of every stored cell.
  using Cells = std::map<std::array<int, 3>, std::array<int, 3>>;
  static Cells CellsOf(const ZRBuildObject& b) {
    Cells out;
    for (const auto& [key, c] : b.GetData()) out[{b.GetSellX(key), b.GetSellY(key), b.GetSellZ(key)}] = {c.nBlock, c.nShape, c.nColor};
    return out;
  }

  struct Shot {
    ZRObject* shooter;
    std::string part;  // the name of the part whose muzzle fired
    engine::Vec3 target;
    std::string tag;
    int blocks;
    int damage;
  };
  std::vector<Shot> shots;

  engine::Ref<engine::SceneObject> root;
  ZRTableManager* store = nullptr;
  ZRArrayManager* data = nullptr;
  ZRResourceManager* resources = nullptr;
  ZRPoolManager* pools = nullptr;
};

// A document built member by member, as another writer (or a damaged file) might make it.
inline engine::Bytes DocBytes(const Json& members) {
  ZRJSon doc;
  for (const auto& [k, v] : members.items()) doc.Add(k, v);
  return *doc.ToArray();
}

// A cell block of w^3 cells of cellBytes each, with the given cells (x, y, z, item, shape, colour).
inline engine::Bytes Block(int w, int cellBytes, std::initializer_list<std::array<int, 6>> cells) {
  engine::Bytes b(static_cast<std::size_t>(w) * w * w * cellBytes, 0);
  for (const auto& c : cells) {
    const std::size_t at = static_cast<std::size_t>(cellBytes) * static_cast<std::size_t>(c[2] + w * c[0] + w * w * c[1]);
    b[at] = static_cast<std::uint8_t>(c[3] & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(c[4]);
    b[at + 2] = static_cast<std::uint8_t>(c[3] >> 8);
    if (cellBytes == 4) b[at + 3] = static_cast<std::uint8_t>(c[5]);
  }
  return b;
}

}  // namespace shiptest
