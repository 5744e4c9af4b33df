// The game server's multiplayer world: rooms and their members, by "./file/WorldManager" "CT".
//   13  a room: the lowest room with fewer than kRoomSize members ("roomnumber")
//   1   entry ("roomnumber", "HP", "NHP", "X", "Y", "Z"): answered with "Ai" and "Owner" (the
//       room's units and their owners, pairwise), "UserList" (the other members) and
//       "BlockMap" (the room's edited cells, deflated; empty bytes without edits); the others
//       get "AddUser"
//   14  the tutorial entry: no room; "UserList" holds the scenario's bots as computer pilots
//   2   leaving: "WorldOut" {"id"} to the room, the leaver included; its units freed
//   3/4 ownership asked / given up: "AddOwner" {"AiId", "id"} / "DelOwner" {"AiId"} to the whole
//       room; the first asker wins, only the owner gives up
//   5   "PvPStart" {"TargetId", "Hitter"} to the room
//   6   damage decided here: a member's HP (or a unit's, kUnitHP) lose "Damage"; "UserDamage"
//       {"id", "Hitter", "fHP", "Damage"} to the room; a member at 0 gets "UserDie", a unit at 0
//       "ReceiveKill". Hitter 0 and damage 0 refills. An invulnerable target: the reply's
//       "Musuk" 1 and nothing else
//   7   "SetEmoticon" {"UserId", "Etype"} to the room; 15 "Musuk" {"Id", "Musuk" 0 or 1}
//   8/9 "ShootFunc" / "ShootPosFunc" to the others; counted as "shotReports" when "Shooter" is
//       the sender's own ship, else as "unitShotReports" (the units it flies)
//   11  a unit made here: "CreateNpc" to the room; 12 the bag to the target as "RvTempInven"
// The first entry into a room also makes the scenario's world there (Scenario::world): its
// peers and bots join as members and are announced to the entrant ("AddUser", "AddUserFacker"),
// its units are made ("CreateNpc"). A bot is owned like a unit (CT 3 / 4 with its id) and takes
// damage like a member.
// "./file/UserBlockDBManager" CT 1 keeps the cells and relays them to the others as
// "ReceveDelBlock" {"blocks"} (counted as "blockCells"); CT 2 forgets them. Each entry lists the
// cells its "BlockMap" held as "entryBlockMaps" {"user", "room", "cells"}. "./file/ReceiveKill" pushes "ReceiveKill"
// {"HitID", "exp", "Energy", "KillerID", "Coins"} to the room under the server's own name.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/loopback/bot_accounts.hpp"
#include "tests/support/loopback/frame.hpp"
#include "tests/support/loopback/game_server.hpp"

namespace testsupport::loopback {

namespace {

constexpr std::size_t kRoomSize = 8;
constexpr int kUnitHP = 100;
constexpr int kMaxDamage = 1000000;
constexpr std::size_t kMaxBlocks = 4096;  // cells of one edit request
constexpr int kFaceWidth = 256, kFaceHeight = 64;
constexpr int kFirstUnit = 10000000, kLastUnit = 19999999;

struct Member {
  int hp = 0, maxHp = 0;
  double x = 0, y = 0, z = 0;
  bool musuk = false;
  bool bot = false;
};

struct Room {
  std::map<int, Member> members;
  std::map<int, int> owners;  // unit -> owner
  std::map<int, int> unitHp;
  std::map<std::size_t, int> cells;  // server map index -> block byte
  int nextUnit = kFirstUnit + 5000000;
  bool populated = false;  // the scenario's world is made
};

struct World {
  std::map<int, Room> rooms;
  std::map<int, int> roomOf;  // user -> room
};

bool intOf(const Doc& doc, const char* key, int& out, int lo, int hi) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) return false;
  out = static_cast<int>(it->get<long long>());
  return true;
}

bool numberOf(const Doc& doc, const char* key, double& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
  out = it->get<double>();
  return true;
}

std::vector<int> membersOf(const Room& room, int except = 0) {
  std::vector<int> users;
  for (const auto& [id, m] : room.members) {
    if (id != except) users.push_back(id);
  }
  return users;
}

Answer refused(ScriptContext& ctx, const std::string& why) {
  ctx.refuse(why);
  return Answer::result("fail");
}

engine::Bytes blockMap(const Room& room) {
  if (room.cells.empty()) return {};
  engine::Bytes map(static_cast<std::size_t>(kFaceWidth) * kFaceWidth * kFaceHeight, 0);
  for (const auto& [at, block] : room.cells) map[at] = static_cast<std::uint8_t>(block);
  return deflate(map);
}

class WorldScripts {
 public:
  Answer world(ScriptContext& ctx) {
    const Request& r = ctx.request();
    if (r.user == 0) return refused(ctx, "WorldManager before a login");
    if (!r.ct) return refused(ctx, "WorldManager without an integer \"CT\"");
    const Doc& doc = r.doc;
    switch (*r.ct) {
      case 13: {
        int room = 1;
        while (world_.rooms.contains(room) && world_.rooms[room].members.size() >= kRoomSize) ++room;
        Answer a = Answer::result("ok");
        a.fields["roomnumber"] = room;
        return a;
      }
      case 1: return enter(ctx);
      case 14: {
        ctx.count("tutorialEntries");
        Answer a = Answer::result("ok");
        a.fields["UserList"] = tutorialUsers(ctx);
        return a;
      }
      case 10: return Answer::result("ok");
      default: break;
    }
    Room* room = roomOf(r.user);
    if (room == nullptr) return refused(ctx, "WorldManager CT " + std::to_string(*r.ct) + " outside a room");
    switch (*r.ct) {
      case 2: {
        ctx.count("worldLeaves");
        ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "WorldOut"}, {"id", r.user}});
        std::erase_if(room->owners, [&](const auto& e) { return e.second == r.user; });
        room->members.erase(r.user);
        world_.roomOf.erase(r.user);
        return Answer::none();
      }
      case 3: {
        ctx.count("ownerAsks");
        int unit = 0;
        if (!intOf(doc, "AskID", unit, 1, kLastUnit) || !ownable(*room, unit)) {
          return refused(ctx, "AskOwner without a unit or bot \"AskID\"");
        }
        if (room->owners.emplace(unit, r.user).second) {
          ctx.count("ownerGrants");
          ctx.list("owners", Doc{{"unit", unit}, {"owner", r.user}});
          ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "AddOwner"}, {"AiId", unit}, {"id", r.user}});
        }
        return Answer::none();
      }
      case 4: {
        int unit = 0;
        if (!intOf(doc, "AiID", unit, 1, kLastUnit) || !ownable(*room, unit)) {
          return refused(ctx, "RemoveOwner without a unit or bot \"AiID\"");
        }
        const auto it = room->owners.find(unit);
        if (it != room->owners.end() && it->second == r.user) {
          room->owners.erase(it);
          ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "DelOwner"}, {"AiId", unit}});
        }
        return Answer::none();
      }
      case 5: {
        int hitter = 0, target = 0;
        if (!intOf(doc, "Hitter", hitter, 0, kLastUnit) || !intOf(doc, "TargetId", target, 0, kLastUnit)) {
          return refused(ctx, "UserAttackStart without ids");
        }
        ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "PvPStart"}, {"TargetId", target}, {"Hitter", hitter}});
        return Answer::result("ok");
      }
      case 6:
        ctx.count("damageReports");
        return damage(ctx, *room);
      case 7: {
        int kind = 0;
        if (!intOf(doc, "Etype", kind, 1, 23)) return refused(ctx, "Emoticon without an \"Etype\" of 1 to 23");
        ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "SetEmoticon"}, {"UserId", r.user}, {"Etype", kind}});
        return Answer::none();
      }
      case 8:
      case 9: {
        int shooter = 0, weapon = 0;
        if (!intOf(doc, "Shooter", shooter, 1, kLastUnit) || !intOf(doc, "SelectWeapon", weapon, 0, 1000)) {
          return refused(ctx, "a shot without \"Shooter\" and \"SelectWeapon\"");
        }
        Doc push{{"Msg", *r.ct == 8 ? "ShootFunc" : "ShootPosFunc"}, {"Shooter", shooter}};
        if (*r.ct == 8) {
          int target = 0;
          if (!intOf(doc, "Hitter", target, 0, kLastUnit)) return refused(ctx, "a shot without a \"Hitter\"");
          push["Hitter"] = target;
        } else {
          for (const char* key : {"X", "Y", "Z"}) {
            double v = 0;
            if (!numberOf(doc, key, v)) return refused(ctx, std::string("a shot without a finite \"") + key + "\"");
            push[key] = v;
          }
        }
        push["SelectWeapon"] = weapon;
        ctx.count(shooter == r.user ? "shotReports" : "unitShotReports");
        ctx.pushToUsers(membersOf(*room, r.user), push);
        return Answer::none();
      }
      case 11: {
        int level = 0, parent = 0;
        double x = 0, y = 0, z = 0;
        if (!intOf(doc, "level", level, 0, 1000) || !intOf(doc, "Parent", parent, 0, kLastUnit) || !numberOf(doc, "X", x) ||
            !numberOf(doc, "Y", y) || !numberOf(doc, "Z", z) || room->nextUnit > kLastUnit) {
          return refused(ctx, "CreateNpc without a level, a parent and a point");
        }
        const int unit = room->nextUnit++;
        ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "CreateNpc"}, {"NpcId", unit}, {"X", x}, {"Y", y}, {"Z", z},
                                              {"atype", 1}, {"ShipId", parent}, {"Level", level}});
        return Answer::none();
      }
      case 12: {
        int target = 0;
        const auto bag = doc.find("Tempinven");
        if (!intOf(doc, "TargetId", target, 1, kFirstUnit - 1) || bag == doc.end() || !bag->is_array()) {
          return refused(ctx, "Tempinven without a target and an item array");
        }
        ctx.pushToUsers({target}, Doc{{"Msg", "RvTempInven"}, {"Tempinven", *bag}});
        return Answer::none();
      }
      case 15: {
        const auto flag = doc.find("Musuk");
        if (flag == doc.end() || !flag->is_boolean()) return refused(ctx, "Musuk without a boolean \"Musuk\"");
        room->members[r.user].musuk = flag->get<bool>();
        ctx.pushToUsers(membersOf(*room), Doc{{"Msg", "Musuk"}, {"Id", r.user}, {"Musuk", flag->get<bool>() ? 1 : 0}});
        return Answer::none();
      }
      default: return refused(ctx, "WorldManager CT " + std::to_string(*r.ct) + " is unknown");
    }
  }

  Answer blocks(ScriptContext& ctx) {
    const Request& r = ctx.request();
    if (r.user == 0) return refused(ctx, "UserBlockDBManager before a login");
    Room* room = roomOf(r.user);
    if (room == nullptr) return refused(ctx, "UserBlockDBManager outside a room");
    if (r.ct == 2) {
      room->cells.clear();
      return Answer::none();
    }
    const auto list = r.doc.find("BlockArray");
    if (r.ct != 1 || list == r.doc.end() || !list->is_array() || list->size() > kMaxBlocks) {
      return refused(ctx, "UserBlockDBManager without CT 1 and a \"BlockArray\" of at most " + std::to_string(kMaxBlocks));
    }
    Doc cells = Doc::array();
    for (const Doc& e : *list) {
      int x = 0, y = 0, z = 0, block = 0;
      if (!e.is_object() || !intOf(e, "x", x, 0, kFaceWidth - 1) || !intOf(e, "y", y, 0, kFaceHeight - 1) ||
          !intOf(e, "z", z, 0, kFaceWidth - 1) || !intOf(e, "block", block, 0, 255)) {
        return refused(ctx, "a \"BlockArray\" cell outside the face");
      }
      room->cells[static_cast<std::size_t>(y) + kFaceHeight * (static_cast<std::size_t>(z) + kFaceWidth * static_cast<std::size_t>(x))] = block;
      cells.push_back(Doc{{"x", x}, {"y", y}, {"z", z}, {"block", block}});
    }
    ctx.count("blockCells", static_cast<long long>(cells.size()));
    ctx.pushToUsers(membersOf(*room, r.user), Doc{{"Msg", "ReceveDelBlock"}, {"blocks", std::move(cells)}});
    return Answer::none();
  }

  Answer kill(ScriptContext& ctx) {
    const Request& r = ctx.request();
    Room* room = r.user != 0 ? roomOf(r.user) : nullptr;
    int killer = 0, victim = 0;
    if (room == nullptr || !intOf(r.doc, "KillerID", killer, 0, kLastUnit) || !intOf(r.doc, "HitID", victim, 1, kLastUnit)) {
      return refused(ctx, "ReceiveKill outside a room or without \"KillerID\" and \"HitID\"");
    }
    pushKill(ctx, *room, killer, victim);
    return Answer::none();
  }

  // The owner of unit or bot `id` in a room whose number's low 8 bits are `roomByte`; 0 none.
  int ownerIn(int roomByte, int id) const {
    for (const auto& [number, room] : world_.rooms) {
      if ((number & 0xFF) != roomByte) continue;
      if (const auto it = room.owners.find(id); it != room.owners.end()) return it->second;
    }
    return 0;
  }

 private:
  static bool ownable(const Room& room, int id) {
    if (id >= kFirstUnit) return true;
    const auto it = room.members.find(id);
    return it != room.members.end() && it->second.bot;
  }

  // The account of a scenario bot, made on its first use.
  static int botAccount(ScriptContext& ctx, const WorldBot& wb) {
    const std::string name = "Bot_" + std::to_string(wb.bot);
    if (const Account* known = ctx.accounts().byName(name)) return known->id;
    Account& made = ctx.accounts().create("fixture", name, name, "");
    made.shipRecord = botRecord(wb.bot);
    return made.id;
  }

  static int botHP(ScriptContext& ctx, int id) {
    return std::clamp(ctx.accounts().byId(id)->shipRecord.value("MaxHP", kUnitHP), 1, kMaxDamage);
  }

  // The tutorial world: the scenario's bots as its computer pilots, in no room.
  static Doc tutorialUsers(ScriptContext& ctx) {
    Doc list = Doc::array();
    for (const WorldBot& wb : ctx.scenario().world.bots) {
      const int id = botAccount(ctx, wb);
      list.push_back(Doc{{"Id", id},
                         {"Facker", 1},
                         {"X", static_cast<int>(wb.at.x)},
                         {"Y", static_cast<int>(wb.at.y)},
                         {"Z", static_cast<int>(wb.at.z)},
                         {"HP", botHP(ctx, id)}});
    }
    return list;
  }

  // The scenario's peers, bots and units, made in `room` and announced to `entrant`.
  void populate(ScriptContext& ctx, Room& room, int entrant) {
    room.populated = true;
    const WorldPlan& plan = ctx.scenario().world;
    const std::chrono::milliseconds later(plan.announceAfterMs);
    for (const WorldPeer& wp : plan.peers) {
      const auto peer = std::find_if(ctx.scenario().peers.begin(), ctx.scenario().peers.end(),
                                     [&](const PeerPlan& p) { return p.name == wp.peer; });
      if (peer == ctx.scenario().peers.end() || room.members.contains(peer->id)) continue;
      const Position& at = peer->path.front();
      room.members[peer->id] = Member{wp.hp, wp.hp, at.x, at.y, at.z, false, false};
      ctx.pushToUsers({entrant}, Doc{{"Msg", "AddUser"}, {"Id", peer->id}, {"HP", wp.hp}, {"NHP", wp.hp},
                                     {"X", at.x}, {"Y", at.y}, {"Z", at.z}},
                      later);
      ctx.count("announced.peers");
    }
    for (const WorldBot& wb : plan.bots) {
      const int id = botAccount(ctx, wb);
      if (room.members.contains(id)) continue;
      const int hp = botHP(ctx, id);
      room.members[id] = Member{hp, hp, wb.at.x, wb.at.y, wb.at.z, false, true};
      ctx.pushToUsers({entrant}, Doc{{"Msg", "AddUserFacker"}, {"Id", id}, {"X", wb.at.x}, {"Y", wb.at.y}, {"Z", wb.at.z},
                                     {"HP", hp}, {"NHP", hp}},
                      later);
      ctx.count("announced.bots");
    }
    const WorldNpcs& npcs = plan.npcs;
    int side = 1;
    while (side * side < npcs.count) ++side;
    for (int i = 0; i < npcs.count && room.nextUnit <= kLastUnit; ++i) {
      const int unit = room.nextUnit++;
      room.unitHp[unit] = kUnitHP;
      const double x = npcs.at.x + (i % side - side / 2) * npcs.spread;
      const double z = npcs.at.z + (i / side - side / 2) * npcs.spread;
      ctx.pushToUsers({entrant}, Doc{{"Msg", "CreateNpc"}, {"NpcId", unit}, {"X", x}, {"Y", npcs.at.y}, {"Z", z},
                                     {"atype", 1}, {"ShipId", 0}, {"Level", npcs.level}},
                      later);
      ctx.count("announced.npcs");
    }
  }

  Room* roomOf(int user) {
    const auto it = world_.roomOf.find(user);
    return it != world_.roomOf.end() ? &world_.rooms[it->second] : nullptr;
  }

  Answer enter(ScriptContext& ctx) {
    const Request& r = ctx.request();
    int number = 0, hp = 0, nhp = 0, x = 0, y = 0, z = 0;
    if (!intOf(r.doc, "roomnumber", number, 1, 1000000) || !intOf(r.doc, "HP", hp, 0, kMaxDamage) ||
        !intOf(r.doc, "NHP", nhp, 0, kMaxDamage) || !intOf(r.doc, "X", x, 0, kFaceWidth) ||
        !intOf(r.doc, "Y", y, 0, 1000) || !intOf(r.doc, "Z", z, 0, kFaceWidth)) {
      return refused(ctx, "ConnectWorld without a room, the HP and a spawn point");
    }
    ctx.count("worldEntries");
    if (Room* old = roomOf(r.user)) old->members.erase(r.user);
    Room& room = world_.rooms[number];
    if (room.members.size() >= kRoomSize) return refused(ctx, "ConnectWorld into a full room");
    Answer a = Answer::result("ok");
    Doc ai = Doc::array(), owner = Doc::array(), list = Doc::array();
    for (const auto& [unit, who] : room.owners) {
      ai.push_back(unit);
      owner.push_back(who);
    }
    for (const auto& [id, m] : room.members) {
      list.push_back(Doc{{"Id", id}, {"NHP", m.hp}, {"HP", m.maxHp}, {"X", static_cast<int>(m.x)}, {"Y", static_cast<int>(m.y)},
                         {"Z", static_cast<int>(m.z)}, {"Facker", m.bot ? 1 : 0}});
    }
    a.fields["Ai"] = std::move(ai);
    a.fields["Owner"] = std::move(owner);
    a.fields["UserList"] = std::move(list);
    a.fields["BlockMap"] = Doc::binary(blockMap(room));
    ctx.list("entryBlockMaps", Doc{{"user", r.user}, {"room", number}, {"cells", room.cells.size()}});
    ctx.pushToUsers(membersOf(room), Doc{{"Msg", "AddUser"}, {"Id", r.user}, {"HP", hp}, {"NHP", nhp},
                                         {"X", double(x)}, {"Y", double(y)}, {"Z", double(z)}});
    room.members[r.user] = Member{std::min(nhp, hp), hp, double(x), double(y), double(z), false, false};
    world_.roomOf[r.user] = number;
    if (!room.populated) populate(ctx, room, r.user);
    return a;
  }

  Answer damage(ScriptContext& ctx, Room& room) {
    const Request& r = ctx.request();
    int hitter = 0, target = 0, amount = 0;
    if (!intOf(r.doc, "Hitter", hitter, 0, kLastUnit) || !intOf(r.doc, "TargetId", target, 1, kLastUnit) ||
        !intOf(r.doc, "Damage", amount, 0, kMaxDamage)) {
      return refused(ctx, "UserDamage without ids and a \"Damage\" of 0 or more");
    }
    const auto member = room.members.find(target);
    if (member != room.members.end() && member->second.musuk && amount > 0) {
      Answer a = Answer::result("ok");
      a.fields["Musuk"] = 1;
      return a;
    }
    double fHP = 1.0;
    bool dead = false;
    if (member != room.members.end()) {
      Member& m = member->second;
      if (amount == 0 && hitter == 0) m.hp = m.maxHp;
      m.hp = std::max(0, m.hp - amount);
      fHP = m.maxHp > 0 ? double(m.hp) / m.maxHp : 0.0;
      dead = amount > 0 && m.hp == 0;
    } else if (target >= kFirstUnit) {
      int& hp = room.unitHp.try_emplace(target, kUnitHP).first->second;
      hp = amount == 0 && hitter == 0 ? kUnitHP : std::max(0, hp - amount);
      fHP = double(hp) / kUnitHP;
      dead = amount > 0 && hp == 0;
    } else {
      return refused(ctx, "UserDamage on " + std::to_string(target) + ", no member of the room");
    }
    ctx.pushToUsers(membersOf(room), Doc{{"Msg", "UserDamage"}, {"id", target}, {"Hitter", hitter}, {"fHP", fHP}, {"Damage", amount}});
    ctx.count("userDamagePushes");
    if (dead && target < kFirstUnit) {
      ctx.pushToUsers(membersOf(room), Doc{{"Msg", "UserDie"}, {"id", target}, {"Hitter", hitter}, {"Count", 1}});
    } else if (dead) {
      room.unitHp.erase(target);
      pushKill(ctx, room, hitter, target);
    }
    Answer a = Answer::result("ok");
    a.fields["Musuk"] = 0;
    return a;
  }

  void pushKill(ScriptContext& ctx, Room& room, int killer, int victim) {
    Doc push{{"Msg", "ReceiveKill"}, {"HitID", victim}, {"exp", 10}, {"Energy", 1}, {"KillerID", killer}};
    const Account* account = ctx.accounts().byId(killer);
    push["Coins"] = account != nullptr ? Doc(account->coins) : Doc::array();
    ctx.pushToUsers(membersOf(room), push);
  }

  World world_;
};

}  // namespace

void addWorldScripts(GameServer& server) {
  // Scripts run with the server's state locked, which guards the world too.
  auto world = std::make_shared<WorldScripts>();
  server.addScript("WorldManager", [world](ScriptContext& ctx) { return world->world(ctx); });
  server.addScript("UserBlockDBManager", [world](ScriptContext& ctx) { return world->blocks(ctx); });
  server.addScript("ReceiveKill", [world](ScriptContext& ctx) { return world->kill(ctx); });
  server.setOwnerLookup([world](int room, int id) { return world->ownerIn(room, id); });
}

}  // namespace testsupport::loopback
