#pragma once
// ZREnum: the game's shared enumerations (object kinds, block shapes, currencies, colours, items
// and the like). Each is a scoped int32 enumeration, so two kinds of number (a wallet currency
// and a shop price type, an item id and a block id) never convert into each other by accident.
// Members() lists every member with the name the sheets and scene data spell, for the
// name <-> value conversions below.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ZREnum {

// Kinds of daily missions (the progress events of the mission dialog).
enum class DAYMTYPE : std::int32_t {
  GOLD = 0, BLOCK = 1, PLANET = 2, MULTI = 3, PVP = 4, LIKE = 5, IRONBLOCK = 6,
};

// Moods of the talking character beside the talk window.
enum class TALKTYPE : std::int32_t {
  NORMAL = 0, HAPPY = 1, HERE = 2, SADNESS = 3, ENEMY = 4,
};

// Kinds of main pages; a window records its kind.
enum class UITYPE : std::int32_t {
  NONE = 0, MAIN = 1, EDIT = 2, STORE = 3, MAP = 4, RANKING = 5,
};

// Ownership states of a planet face.
enum class PLANETTYPE : std::int32_t {
  Empty = 0, Sume = 1, Mine = 2, Ta = 3, Lock = 4,
};

// Views of the galaxy: own systems, multiplayer, another player's.
enum class GalxyType : std::int32_t {
  MYSOLA = 0, MULTI = 1, USERSOLA = 2,
};

// Layer numbers of world objects in the collision and camera layers.
enum class GameLayer : std::int32_t {
  UI = 5, Dummy = 8, Shooting = 9, Detect = 10, BlockMap = 11, Hero = 12, minimap = 13, Edit = 14,
  Station = 15,
};

// Currency of a price in the shop tables; tickets are price type 5, outside it.
enum class COINTYPE : std::int32_t {
  GOLD = 1, GEM = 2, AD = 3, CASH = 4,
};

// Ranking list modes.
enum class RANKUI : std::int32_t {
  RANK = 0, PRERANK = 1, RANKDEL = 2, NOWPOINT = 3,
};

// Modes of the user list dialog.
enum class USERLISDLGTYPE : std::int32_t {
  RANKIG = 0, FRIEND = 1, ASKFRIEND = 2,
};

// Kinds of upgrade.
enum class ENCHANTTYPE : std::int32_t {
  DAMAGE = 0, ENGINE = 1, BLOCK = 2,
};

// Attitude of a computer unit.
enum class AITYPE : std::int32_t {
  PASSIVE = 0, ACTIVE = 1,
};

// Kinds of minimap markers.
enum class MINIMAPTYPE : std::int32_t {
  GOLDMINE = 0, PREV = 1, QUEST = 2, STATION = 3, USER = 4, TURRET = 5, DRONE = 6, ENEMY = 7,
};

// Kinds of maps.
enum class MAPTYPE : std::int32_t {
  WORLD = 0, SINGLE = 1, MULTI = 2, CHALLENG = 3,
};

// Kinds of multiplayer datagrams.
enum class UDPPACKET : std::int32_t {
  NOTIFY = 0, SHOOT = 1, DAMAGE = 2, SHOOTPOS = 3,
};

// Kinds of ship actors.
enum class USERTYPE : std::int32_t {
  USER = 0, COLLECTUSER = 1, TURRET = 2, DRONE = 3, BATTLEAI = 4, FAKEUSER = 5, FIGHTUSER = 6,
};

// Kinds of player-built units.
enum class UNITTYPE : std::int32_t {
  STAGE = 0, TURRET = 1, WORKER = 2, BATTERY = 3,
};

// Kinds of world objects.
enum class ZROBJECTTYPE : std::int32_t {
  TURRET = 0, DRONE = 1, FIGHTUSER = 2, TURRETBUILD = 3, AISTAGE = 4, STAGEBUILD = 5, USER = 6,
  FAKEUSER = 7, HERO = 8, EVENT = 9, MINERAL = 10, BATTERY = 11,
};

// Kinds of computer-controlled objects.
enum class AIOBJECTTYPE : std::int32_t {
  TURRET = 0, DRONE = 1, MIDDLEBOSS = 2, BOSS = 3, DRONE4 = 4, STAGE = 5, BUILDING = 6,
  GROUPAI = 7,
};

// Game mode of the player profile.
enum class GAMETYPE : std::int32_t {
  LOBBY = 0, STAGE = 1, WAR = 2, EDIT = 3,
};

// Kinds of gauges.
enum class POWERTONG : std::int32_t {
  HP = 0, ENERGY = 1, TUBO = 2, BOMB = 3,
};

// Kinds of ship stats.
enum class POWER : std::int32_t {
  HP = 0, ENERGY = 1, DAMAGE = 2, SPEED = 3, COUNT = 4, ENGINECOUNT = 5, WEPONCOUNT = 6,
  SPEEDCOUNT = 7,
};

// Wallet currencies: the index into the wallet. Not interchangeable with COINTYPE.
enum class COIN : std::int32_t {
  TICKET = 0, GOLD = 1, GEM = 2, ENERGY = 3,
};

// Kinds of weapon.
enum class WEAPONTYPE : std::int32_t {
  SHOOT = 0, BOMB = 1,
};

// Attitude of a drone.
enum class DRONETYPE : std::int32_t {
  PASS = 0, ENEMY = 1,
};

// Language ids.
enum class LANGUAGETYPE : std::int32_t {
  KOREA = 0, ENGLISH = 1, CHINA = 2,
};

// Categories of items.
enum class BLOCKTYPE : std::int32_t {
  SHIPBLOCK = 0, WEAPON = 1, ENGINE = 2, PICKBLOCK = 3, BOOSTER = 4, USE = 5, BOMBBLOCK = 6,
  MATARIAL = 7,
};

// Block ids of the resource (ore) blocks.
enum class RESBLOCK : std::int32_t {
  gold = 55, Ruby = 79, Emerald = 78, Diamond = 65,
};

// Emoticons a player shows in the multiplayer world; the names are also their effects' names.
enum class Emoticon : std::int32_t {
  EmojiTearyEyes = 1, EmojiSmile = 2, EmojiSilly = 3, EmojiSick = 4, EmojiShocked = 5,
  EmojiSad = 6, EmojiQueasy = 7, EmojiPuke = 8, EmojiPoop = 9, EmojiNervous = 10,
  EmojiLaughSweatdrop = 11, EmojiLaughCry = 12, EmojiKiss = 13, EmojiHeart = 14, EmojiHappy = 15,
  EmojiDrool = 16, EmojiDisappointed = 17, EmojiDerp = 18, EmojiCute = 19, EmojiCry = 20,
  EmojiClenchTeeth = 21, EmojiAngry = 22, EmojiCool = 23,
};

// Terrain pattern kinds of the map authoring tool.
enum class PATTEN : std::int32_t {
  NONE = 0, WIDE = 1, HIGH = 2, ISRAND = 3, WIDEROW = 4, WIDEMIDLE = 5, PYRAMID = 6, SEA = 7,
  GOLD = 8, RUBY = 9, EMERALD = 10, DIAMOND = 11, LEVEL_2 = 12, LEVLEL_3 = 13, RED1 = 14,
  RED2 = 15, ORANGE1 = 16, ORANGE2 = 17, ORANGE3 = 18, YELLOW1 = 19, YELLOW2 = 20, YELLOW3 = 21,
  GREEN1 = 22, GREEN2 = 23, GREEN3 = 24, BLUE1 = 25, BLUE2 = 26, BLUE3 = 27, INDIGO1 = 28,
  INDIGO2 = 29, INDIGO3 = 30, PURPLE1 = 31, PURPLE2 = 32, PURPLE3 = 33,
};

// Block shapes of the mesher; the block sheet names them by member name.
enum class BLOCKSHAPE : std::int32_t {
  NORMAL = 0, PLAN = 1, X_PLAN = 2, HALF = 3, QURT = 4, QURT3 = 5, WATER = 6, STAIRS_1 = 7,
  STAIRS_2 = 8, STAIRS_3 = 9, STAIRS_4 = 10, FANCE = 11, STICK = 12, STICK_1 = 13, STICK_2 = 14,
  STICK_3 = 15, STICK_4 = 16, PLAN_1 = 17, PLAN_2 = 18, PLAN_3 = 19, PLAN_4 = 20, HALF_F = 21,
  STAIRS_1_B = 22, STAIRS_2_B = 23, STAIRS_3_B = 24, STAIRS_4_B = 25, SLANT_1 = 26, SLANT_2 = 27,
  SLANT_3 = 28, SLANT_4 = 29, HSLANT_1 = 30, HSLANT_2 = 31, HSLANT_3 = 32, HSLANT_4 = 33,
  CUSTOM = 34, _WEDGE = 35, _WEDGE_2 = 36, _WEDGE_3 = 37, _WEDGE_4 = 38, _WEDGE_5 = 39,
  _WEDGE_6 = 40, _WEDGE2 = 41, _WEDGE2_2 = 42, _WEDGE2_3 = 43, _WEDGE2_4 = 44, _WEDGE2_5 = 45,
  _WEDGE2_6 = 46, SLANT_5 = 47, SLANT_6 = 48, SLANT_7 = 49, SLANT_8 = 50, QURT_F = 51,
  QURT3_F = 52, HSLANT_5 = 53, HSLANT_6 = 54, HSLANT_7 = 55, HSLANT_8 = 56,
};

// Colour numbers of the palette.
enum class COLORNUMBER : std::int32_t {
  NONE = 0, RED = 1, ORANGE = 2, YELLOW = 3, GREEN = 4, BLUE = 5, INDIGO = 6, PURPLE = 7,
  WHITE = 8, Black = 9, SkyBlue = 10, LightGreen = 11, Gray = 12, DarkGray = 13, LightGray = 14,
  Pink = 15, DarkBlue = 16, Darkpurple = 17, Lightbluegreen = 18, Darkyellowgreen = 19,
  Bluepurple = 20, magenta = 21, Cyanblue = 22, Lightgreencyan = 23, scarlet = 24,
  Blackgreen = 25, DarkBrown = 26, Brown = 27, amber = 28, Deeppink = 29, Darkgreen = 30,
  DarkRed = 31, LightRed = 32, DarkYellow = 33, LightSkyblue = 34, DarkSkyblue = 35,
  glassGreen = 36, Lightblue = 37, LightYellowGreen = 38, LightYellow = 39,
};

// Item ids the game names; MAX bounds the items a mined block may put in the mining bag.
enum class GITEM : std::int32_t {
  NONE = 0, tree = 1, CoreEngine = 2, bricks = 3, stone1 = 4, plastic = 5, wood = 6, brick = 7,
  concrete = 8, asphalt = 9, stone2 = 10, limestone = 11, granite = 12, marble = 13, crystal = 14,
  tempglass = 15, Copper_1 = 16, Copper_2 = 17, Copper_3 = 74, Copper_4 = 75, Iron_1 = 18,
  Iron_2 = 19, Iron_3 = 20, Iron_4 = 23, glass = 21, nikel_1 = 24, nikel_2 = 76, nikel_3 = 77,
  nikel_4 = 25, titanium_1 = 22, titanium_2 = 78, titanium_3 = 79, titanium_4 = 80, valyrian = 26,
  Drone_w_1 = 27, Drone_w_2 = 28, Drone_w_3 = 29, Vibranium = 30, Gundarium = 31, Turret_w_1 = 32,
  Turret_w_2 = 33, Turret_w_3 = 34, EmptyBlock = 35, sapphire = 36, Gold = 37, Ruby = 38,
  Emerald = 39, Diamond = 40, Red = 41, Blue = 42, Orange = 43, Yellow = 44, Green = 45,
  indigo = 46, Purple = 47, white = 48, Black = 49, Skyblue = 50, LightGreen = 51, Gray = 52,
  DarkGray = 53, LightGray = 54, Pink = 55, scarlet = 56, Lightbluegreen = 83, DarkBlue = 95,
  Darkyellowgreen = 84, Bluepurple = 85, magenta = 86, Cyanblue = 87, Lightgreencyan = 88,
  Blackgreen = 89, DarkBrown = 90, Brown = 91, amber = 92, Deeppink = 93, Darkgreen = 94,
  Darkpurple = 96, Buster = 61, weapon = 62, Bomb1 = 63, Bomb2 = 64, Bomb3 = 65, Bomb4 = 66,
  Bomb5 = 67, grass = 70, dirt = 71, sand = 72, stone = 73, Amethyst = 81, Topaz = 82,
  DarkRed = 97, LightRed = 98, DarkYellow = 99, LightSkyblue = 100, DarkSkyblue = 101,
  glassGreen = 102, Lightblue = 103, LightYellowGreen = 104, LightYellow = 105, Ticket = 106,
  MAX = 4096,
};

// Block ids the game names: terrain, ore, tree and colour blocks.
enum class OLDBLOC : std::int32_t {
  None = 0, grass = 1, dirt = 2, sand = 3, stone = 4, concrete = 236, Red = 212, LightGray = 213,
  Purple = 214, DarkBlue = 215, Blue = 216, Yellow = 217, WHITE = 218, Black = 219, Green = 220,
  Orange = 221, SkyBlue = 222, LightGreen = 223, Gray = 224, DarkGray = 225, gold = 55,
  asphalt = 56, tree3 = 202, tree6 = 203, tree = 52, tree1 = 53, tree2 = 54, Copper_1 = 57,
  limestone = 58, aluminum = 59, Copper_2 = 60, Copper_3 = 61, Copper_4 = 62, Iron_1 = 63,
  crystal = 64, Diamond = 65, valyrian = 66, Vibranium = 67, tree_top = 68, granite = 69,
  marble = 70, tempglass = 71, Iron_2 = 72, Iron_3 = 73, Iron_4 = 74, brick = 75, stone1 = 76,
  stone2 = 77, Emerald = 78, Ruby = 79, glass = 100, stone7 = 230, stone8 = 231, Gundarium = 232,
  wood = 234, tree4 = 235, indigo = 237, Pink = 238, bricks = 239, ResBlock = 226, GemBlock = 227,
  EmptyBlock = 241, nikel_1 = 242, nikel_2 = 243, nikel_3 = 244, nikel_4 = 245, titanium_1 = 246,
  titanium_2 = 247, titanium_3 = 248, titanium_4 = 249, Amethyst = 250, Topaz = 251,
  Darkpurple = 80, Lightbluegreen = 121, Darkyellowgreen = 122, Bluepurple = 123, magenta = 124,
  Cyanblue = 125, Lightgreencyan = 127, scarlet = 198, Blackgreen = 201, DarkBrown = 228,
  Brown = 229, amber = 233, Deeppink = 252, Darkgreen = 253, DarkRed = 104, LightRed = 105,
  DarkYellow = 106, LightSkyblue = 107, DarkSkyblue = 108, glassGreen = 109, Lightblue = 110,
  LightYellowGreen = 111, LightYellow = 199, sapphire = 254, MAX = 255,
};

// Block ids of the colour blocks.
enum class COLORBLOC : std::int32_t {
  NONE = 0, Red = 212, LightGray = 213, Purple = 214, DarkBlue = 215, Blue = 216, Yellow = 217,
  WHITE = 218, Black = 219, Green = 220, Orange = 221, SkyBlue = 222, LightGreen = 223,
  Gray = 224, DarkGray = 225, indigo = 237, Pink = 238, Darkpurple = 80, Lightbluegreen = 121,
  Darkyellowgreen = 122, Bluepurple = 123, magenta = 124, Cyanblue = 125, Lightgreencyan = 127,
  scarlet = 198, Blackgreen = 201, DarkBrown = 228, Brown = 229, amber = 233, Deeppink = 252,
  Darkgreen = 253, DarkRed = 104, LightRed = 105, DarkYellow = 106, LightSkyblue = 107,
  DarkSkyblue = 108, glassGreen = 109, Lightblue = 110, LightYellowGreen = 111, LightYellow = 199,
};
// One member of an enumeration: its name, spelled as the sheets spell it, and its value.
template <class E>
struct Member {
  std::string_view name;
  E value;
};

// Every member of E in declared order; defined for each enumeration above.
template <class E>
std::span<const Member<E>> Members();

template <>
std::span<const Member<DAYMTYPE>> Members<DAYMTYPE>();
template <>
std::span<const Member<TALKTYPE>> Members<TALKTYPE>();
template <>
std::span<const Member<UITYPE>> Members<UITYPE>();
template <>
std::span<const Member<PLANETTYPE>> Members<PLANETTYPE>();
template <>
std::span<const Member<GalxyType>> Members<GalxyType>();
template <>
std::span<const Member<GameLayer>> Members<GameLayer>();
template <>
std::span<const Member<COINTYPE>> Members<COINTYPE>();
template <>
std::span<const Member<RANKUI>> Members<RANKUI>();
template <>
std::span<const Member<USERLISDLGTYPE>> Members<USERLISDLGTYPE>();
template <>
std::span<const Member<ENCHANTTYPE>> Members<ENCHANTTYPE>();
template <>
std::span<const Member<AITYPE>> Members<AITYPE>();
template <>
std::span<const Member<MINIMAPTYPE>> Members<MINIMAPTYPE>();
template <>
std::span<const Member<MAPTYPE>> Members<MAPTYPE>();
template <>
std::span<const Member<UDPPACKET>> Members<UDPPACKET>();
template <>
std::span<const Member<USERTYPE>> Members<USERTYPE>();
template <>
std::span<const Member<UNITTYPE>> Members<UNITTYPE>();
template <>
std::span<const Member<ZROBJECTTYPE>> Members<ZROBJECTTYPE>();
template <>
std::span<const Member<AIOBJECTTYPE>> Members<AIOBJECTTYPE>();
template <>
std::span<const Member<GAMETYPE>> Members<GAMETYPE>();
template <>
std::span<const Member<POWERTONG>> Members<POWERTONG>();
template <>
std::span<const Member<POWER>> Members<POWER>();
template <>
std::span<const Member<COIN>> Members<COIN>();
template <>
std::span<const Member<WEAPONTYPE>> Members<WEAPONTYPE>();
template <>
std::span<const Member<DRONETYPE>> Members<DRONETYPE>();
template <>
std::span<const Member<LANGUAGETYPE>> Members<LANGUAGETYPE>();
template <>
std::span<const Member<BLOCKTYPE>> Members<BLOCKTYPE>();
template <>
std::span<const Member<RESBLOCK>> Members<RESBLOCK>();
template <>
std::span<const Member<Emoticon>> Members<Emoticon>();
template <>
std::span<const Member<PATTEN>> Members<PATTEN>();
template <>
std::span<const Member<BLOCKSHAPE>> Members<BLOCKSHAPE>();
template <>
std::span<const Member<COLORNUMBER>> Members<COLORNUMBER>();
template <>
std::span<const Member<GITEM>> Members<GITEM>();
template <>
std::span<const Member<OLDBLOC>> Members<OLDBLOC>();
template <>
std::span<const Member<COLORBLOC>> Members<COLORBLOC>();

// The value as the int32 that tables, files and the server carry.
template <class E>
constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}

// The member name of a value; "" for a value no member has.
template <class E>
std::string_view ToName(E value) {
  for (const Member<E>& m : Members<E>()) {
    if (m.value == value) return m.name;
  }
  return {};
}

// Whether the int32 is the value of a member of E.
template <class E>
bool IsDefined(std::int32_t value) {
  return !ToName(static_cast<E>(value)).empty();
}

namespace detail {
bool SameName(std::string_view a, std::string_view b, bool bIgnoreCase);
}  // namespace detail

// The first member, in declared order, whose name equals the text: exactly (sheets name block
// shapes this way) or ignoring ASCII case (the palette ties colour items and blocks by name).
// Nothing when no member has the name.
template <class E>
std::optional<E> Parse(std::string_view name, bool bIgnoreCase = false) {
  for (const Member<E>& m : Members<E>()) {
    if (detail::SameName(m.name, name, bIgnoreCase)) return m.value;
  }
  return std::nullopt;
}

}  // namespace ZREnum
