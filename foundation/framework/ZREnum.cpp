/*
 * Supplies the name and value tables that the templates in ZREnum.hpp search. ToName and IsDefined
 * walk a table comparing values, while Parse walks it comparing names through SameName, and each
 * walk stops at the first match. The tables are constant and nothing here is modified at run time,
 * so no call has to come before another. A member added to an enumeration must also be added to
 * its table by hand: the compiler does not notice a missing entry, and ToName would then give an
 * empty name, IsDefined false and Parse nothing for it.
 */
#include "foundation/framework/ZREnum.hpp"

namespace ZREnum {

namespace detail {

// Compares whole names, never prefixes. Folding case covers only the ASCII letters A to Z; all
// other bytes, including those of multi-byte characters, must match exactly in both modes.
bool SameName(std::string_view a, std::string_view b, bool bIgnoreCase) {
  // Besides being a quick rejection, this keeps the loop below in bounds: it indexes b with
  // positions checked only against the size of a.
  if (a.size() != b.size()) return false;
  if (!bIgnoreCase) return a == b;
  // Shifts a capital by the distance between the two alphabets: 'G' is 71, and 71 - 65 + 97 gives
  // 103, 'g'. Digits and underscores pass through unchanged. Unlike std::tolower, this does not
  // depend on the locale and has no trouble with negative char values.
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  // Also reached for two empty names, which have no characters to differ and so count as equal.
  return true;
}

}  // namespace detail

// Each table is an explicit specialization of Members. The using enum stays inside the function
// body, so names shared by several enumerations, such as GOLD or TURRET, do not collide between
// tables.
template <>
std::span<const Member<DAYMTYPE>> Members<DAYMTYPE>() {
  using enum DAYMTYPE;
  // static is essential here and in the tables below: the function returns a span, which only
  // points at the array, so an array with automatic storage would be gone by the time the caller
  // iterates over it.
  static constexpr Member<DAYMTYPE> kMembers[] = {
    {"GOLD", GOLD}, {"BLOCK", BLOCK}, {"PLANET", PLANET}, {"MULTI", MULTI}, {"PVP", PVP},
    {"LIKE", LIKE}, {"IRONBLOCK", IRONBLOCK},
  };
  // The span takes its length from the array type, 7 entries here, so a new entry needs no count
  // changed elsewhere.
  return kMembers;
}

template <>
std::span<const Member<TALKTYPE>> Members<TALKTYPE>() {
  using enum TALKTYPE;
  // The text and the enumerator in an entry are independent. Renumbering a member in the header
  // reaches the table by itself, but renaming an enumerator leaves the text that Parse accepts as
  // it was until the string is edited too.
  static constexpr Member<TALKTYPE> kMembers[] = {
    {"NORMAL", NORMAL}, {"HAPPY", HAPPY}, {"HERE", HERE}, {"SADNESS", SADNESS}, {"ENEMY", ENEMY},
  };
  return kMembers;
}

template <>
std::span<const Member<UITYPE>> Members<UITYPE>() {
  using enum UITYPE;
  // NONE is an ordinary entry, so IsDefined<UITYPE>(0) is true and Parse<UITYPE>("NONE") returns a
  // filled optional, distinct from the nullopt given for an unknown name.
  static constexpr Member<UITYPE> kMembers[] = {
    {"NONE", NONE}, {"MAIN", MAIN}, {"EDIT", EDIT}, {"STORE", STORE}, {"MAP", MAP},
    {"RANKING", RANKING},
  };
  return kMembers;
}

template <>
std::span<const Member<PLANETTYPE>> Members<PLANETTYPE>() {
  using enum PLANETTYPE;
  // Mixed-case names matter to the default exact Parse: "Mine" gives 2, whereas "MINE" gives
  // nothing unless bIgnoreCase is set.
  static constexpr Member<PLANETTYPE> kMembers[] = {
    {"Empty", Empty}, {"Sume", Sume}, {"Mine", Mine}, {"Ta", Ta}, {"Lock", Lock},
  };
  return kMembers;
}

template <>
std::span<const Member<GalxyType>> Members<GalxyType>() {
  using enum GalxyType;
  // MULTI is 1 here but 3 in DAYMTYPE and 2 in MAPTYPE, so a stored number means something only
  // together with its enumeration.
  static constexpr Member<GalxyType> kMembers[] = {
    {"MYSOLA", MYSOLA}, {"MULTI", MULTI}, {"USERSOLA", USERSOLA},
  };
  return kMembers;
}

template <>
std::span<const Member<GameLayer>> Members<GameLayer>() {
  using enum GameLayer;
  // Positions in this table are not layer numbers: entry 0 is UI with value 5 and entry 1 is Dummy
  // with value 8. IsDefined is false for 6 and 7, which lie in the gap between them.
  static constexpr Member<GameLayer> kMembers[] = {
    {"UI", UI}, {"Dummy", Dummy}, {"Shooting", Shooting}, {"Detect", Detect},
    {"BlockMap", BlockMap}, {"Hero", Hero}, {"minimap", minimap}, {"Edit", Edit},
    {"Station", Station},
  };
  return kMembers;
}

template <>
std::span<const Member<COINTYPE>> Members<COINTYPE>() {
  using enum COINTYPE;
  // Values start at 1, so IsDefined<COINTYPE>(0) is false. Price type 5 has no entry either;
  // ToName gives an empty name for it, and code that reads price types has to handle it before
  // relying on this table.
  static constexpr Member<COINTYPE> kMembers[] = {
    {"GOLD", GOLD}, {"GEM", GEM}, {"AD", AD}, {"CASH", CASH},
  };
  return kMembers;
}

template <>
std::span<const Member<RANKUI>> Members<RANKUI>() {
  using enum RANKUI;
  // RANK is the beginning of RANKDEL and the end of PRERANK, yet Parse keeps them apart because
  // SameName rejects names of different length first.
  static constexpr Member<RANKUI> kMembers[] = {
    {"RANK", RANK}, {"PRERANK", PRERANK}, {"RANKDEL", RANKDEL}, {"NOWPOINT", NOWPOINT},
  };
  return kMembers;
}

template <>
std::span<const Member<USERLISDLGTYPE>> Members<USERLISDLGTYPE>() {
  using enum USERLISDLGTYPE;
  // The spelling in the table is the key: Parse<USERLISDLGTYPE>("RANKIG") gives 0, while "RANKING"
  // is found only in UITYPE.
  static constexpr Member<USERLISDLGTYPE> kMembers[] = {
    {"RANKIG", RANKIG}, {"FRIEND", FRIEND}, {"ASKFRIEND", ASKFRIEND},
  };
  return kMembers;
}

template <>
std::span<const Member<ENCHANTTYPE>> Members<ENCHANTTYPE>() {
  using enum ENCHANTTYPE;
  // BLOCK is 2 here and 1 in DAYMTYPE; the two share a name, not a number.
  static constexpr Member<ENCHANTTYPE> kMembers[] = {
    {"DAMAGE", DAMAGE}, {"ENGINE", ENGINE}, {"BLOCK", BLOCK},
  };
  return kMembers;
}

template <>
std::span<const Member<AITYPE>> Members<AITYPE>() {
  using enum AITYPE;
  static constexpr Member<AITYPE> kMembers[] = {
    {"PASSIVE", PASSIVE}, {"ACTIVE", ACTIVE},
  };
  return kMembers;
}

template <>
std::span<const Member<MINIMAPTYPE>> Members<MINIMAPTYPE>() {
  using enum MINIMAPTYPE;
  // Marker numbers differ from the numbers of the objects of the same name: TURRET is 5 and DRONE
  // 6 here, but 2 and 3 in USERTYPE, and 0 and 1 in ZROBJECTTYPE. Going from one kind to another
  // therefore needs an explicit mapping or the name, not a cast.
  static constexpr Member<MINIMAPTYPE> kMembers[] = {
    {"GOLDMINE", GOLDMINE}, {"PREV", PREV}, {"QUEST", QUEST}, {"STATION", STATION},
    {"USER", USER}, {"TURRET", TURRET}, {"DRONE", DRONE}, {"ENEMY", ENEMY},
  };
  return kMembers;
}

template <>
std::span<const Member<MAPTYPE>> Members<MAPTYPE>() {
  using enum MAPTYPE;
  // CHALLENG is matched exactly as written here, without a final E.
  static constexpr Member<MAPTYPE> kMembers[] = {
    {"WORLD", WORLD}, {"SINGLE", SINGLE}, {"MULTI", MULTI}, {"CHALLENG", CHALLENG},
  };
  return kMembers;
}

template <>
std::span<const Member<UDPPACKET>> Members<UDPPACKET>() {
  using enum UDPPACKET;
  // ToInt of these values gives the numbers 0 to 3. Reordering the entries changes nothing in
  // them, but renumbering the enumerators would change what a number already written elsewhere
  // means.
  static constexpr Member<UDPPACKET> kMembers[] = {
    {"NOTIFY", NOTIFY}, {"SHOOT", SHOOT}, {"DAMAGE", DAMAGE}, {"SHOOTPOS", SHOOTPOS},
  };
  return kMembers;
}

template <>
std::span<const Member<USERTYPE>> Members<USERTYPE>() {
  using enum USERTYPE;
  // USER is 0, so a zero-initialized USERTYPE is a valid member and cannot serve as a sign that no
  // kind was set.
  static constexpr Member<USERTYPE> kMembers[] = {
    {"USER", USER}, {"COLLECTUSER", COLLECTUSER}, {"TURRET", TURRET}, {"DRONE", DRONE},
    {"BATTLEAI", BATTLEAI}, {"FAKEUSER", FAKEUSER}, {"FIGHTUSER", FIGHTUSER},
  };
  return kMembers;
}

template <>
std::span<const Member<UNITTYPE>> Members<UNITTYPE>() {
  using enum UNITTYPE;
  static constexpr Member<UNITTYPE> kMembers[] = {
    {"STAGE", STAGE}, {"TURRET", TURRET}, {"WORKER", WORKER}, {"BATTERY", BATTERY},
  };
  return kMembers;
}

template <>
std::span<const Member<ZROBJECTTYPE>> Members<ZROBJECTTYPE>() {
  using enum ZROBJECTTYPE;
  // USER is 6 and FAKEUSER 7 here, against 0 and 5 in USERTYPE, although both enumerations use the
  // same names.
  static constexpr Member<ZROBJECTTYPE> kMembers[] = {
    {"TURRET", TURRET}, {"DRONE", DRONE}, {"FIGHTUSER", FIGHTUSER}, {"TURRETBUILD", TURRETBUILD},
    {"AISTAGE", AISTAGE}, {"STAGEBUILD", STAGEBUILD}, {"USER", USER}, {"FAKEUSER", FAKEUSER},
    {"HERO", HERO}, {"EVENT", EVENT}, {"MINERAL", MINERAL}, {"BATTERY", BATTERY},
  };
  return kMembers;
}

template <>
std::span<const Member<AIOBJECTTYPE>> Members<AIOBJECTTYPE>() {
  using enum AIOBJECTTYPE;
  // TURRET and DRONE have the same numbers as in ZROBJECTTYPE, but the agreement ends there: 2 is
  // MIDDLEBOSS here and FIGHTUSER in the other.
  static constexpr Member<AIOBJECTTYPE> kMembers[] = {
    {"TURRET", TURRET}, {"DRONE", DRONE}, {"MIDDLEBOSS", MIDDLEBOSS}, {"BOSS", BOSS},
    {"DRONE4", DRONE4}, {"STAGE", STAGE}, {"BUILDING", BUILDING}, {"GROUPAI", GROUPAI},
  };
  return kMembers;
}

template <>
std::span<const Member<GAMETYPE>> Members<GAMETYPE>() {
  using enum GAMETYPE;
  // EDIT is 3 here and 2 in UITYPE, so the game mode and the page kind cannot be exchanged as
  // plain numbers.
  static constexpr Member<GAMETYPE> kMembers[] = {
    {"LOBBY", LOBBY}, {"STAGE", STAGE}, {"WAR", WAR}, {"EDIT", EDIT},
  };
  return kMembers;
}

template <>
std::span<const Member<POWERTONG>> Members<POWERTONG>() {
  using enum POWERTONG;
  // HP and ENERGY match the first two values of POWER, but 2 is TUBO here and DAMAGE there.
  static constexpr Member<POWERTONG> kMembers[] = {
    {"HP", HP}, {"ENERGY", ENERGY}, {"TUBO", TUBO}, {"BOMB", BOMB},
  };
  return kMembers;
}

template <>
std::span<const Member<POWER>> Members<POWER>() {
  using enum POWER;
  // COUNT is a member like the rest, with value 4, and not the number of entries, which is 8. Use
  // the size of the span to loop over or size something by this enumeration.
  static constexpr Member<POWER> kMembers[] = {
    {"HP", HP}, {"ENERGY", ENERGY}, {"DAMAGE", DAMAGE}, {"SPEED", SPEED}, {"COUNT", COUNT},
    {"ENGINECOUNT", ENGINECOUNT}, {"WEPONCOUNT", WEPONCOUNT}, {"SPEEDCOUNT", SPEEDCOUNT},
  };
  return kMembers;
}

template <>
std::span<const Member<COIN>> Members<COIN>() {
  using enum COIN;
  // GOLD and GEM are 1 and 2 in COINTYPE as well, which can hide a mix-up: 3 is ENERGY here but AD
  // there, and 0 is TICKET here but undefined there.
  static constexpr Member<COIN> kMembers[] = {
    {"TICKET", TICKET}, {"GOLD", GOLD}, {"GEM", GEM}, {"ENERGY", ENERGY},
  };
  return kMembers;
}

template <>
std::span<const Member<WEAPONTYPE>> Members<WEAPONTYPE>() {
  using enum WEAPONTYPE;
  static constexpr Member<WEAPONTYPE> kMembers[] = {
    {"SHOOT", SHOOT}, {"BOMB", BOMB},
  };
  return kMembers;
}

template <>
std::span<const Member<DRONETYPE>> Members<DRONETYPE>() {
  using enum DRONETYPE;
  static constexpr Member<DRONETYPE> kMembers[] = {
    {"PASS", PASS}, {"ENEMY", ENEMY},
  };
  return kMembers;
}

template <>
std::span<const Member<LANGUAGETYPE>> Members<LANGUAGETYPE>() {
  using enum LANGUAGETYPE;
  static constexpr Member<LANGUAGETYPE> kMembers[] = {
    {"KOREA", KOREA}, {"ENGLISH", ENGLISH}, {"CHINA", CHINA},
  };
  return kMembers;
}

template <>
std::span<const Member<BLOCKTYPE>> Members<BLOCKTYPE>() {
  using enum BLOCKTYPE;
  // WEAPON and ENGINE are categories here; individual items are numbered by GITEM, where 1 is tree
  // rather than a weapon.
  static constexpr Member<BLOCKTYPE> kMembers[] = {
    {"SHIPBLOCK", SHIPBLOCK}, {"WEAPON", WEAPON}, {"ENGINE", ENGINE}, {"PICKBLOCK", PICKBLOCK},
    {"BOOSTER", BOOSTER}, {"USE", USE}, {"BOMBBLOCK", BOMBBLOCK}, {"MATARIAL", MATARIAL},
  };
  return kMembers;
}

template <>
std::span<const Member<RESBLOCK>> Members<RESBLOCK>() {
  using enum RESBLOCK;
  // The values are block ids equal to those of the same names in OLDBLOC, neither consecutive nor
  // sorted: gold 55, Ruby 79, Emerald 78, Diamond 65. The lower-case gold matters too: the item
  // name "Gold" (GITEM 37) reaches gold (55) only when Parse ignores case.
  static constexpr Member<RESBLOCK> kMembers[] = {
    {"gold", gold}, {"Ruby", Ruby}, {"Emerald", Emerald}, {"Diamond", Diamond},
  };
  return kMembers;
}

template <>
std::span<const Member<Emoticon>> Members<Emoticon>() {
  using enum Emoticon;
  // Values run from 1 to 23, one more than the position in the table, and 0 is not a member. Since
  // the names double as effect names, changing a string here would also change what ToName hands
  // out for finding the effect.
  static constexpr Member<Emoticon> kMembers[] = {
    {"EmojiTearyEyes", EmojiTearyEyes}, {"EmojiSmile", EmojiSmile}, {"EmojiSilly", EmojiSilly},
    {"EmojiSick", EmojiSick}, {"EmojiShocked", EmojiShocked}, {"EmojiSad", EmojiSad},
    {"EmojiQueasy", EmojiQueasy}, {"EmojiPuke", EmojiPuke}, {"EmojiPoop", EmojiPoop},
    {"EmojiNervous", EmojiNervous}, {"EmojiLaughSweatdrop", EmojiLaughSweatdrop},
    {"EmojiLaughCry", EmojiLaughCry}, {"EmojiKiss", EmojiKiss}, {"EmojiHeart", EmojiHeart},
    {"EmojiHappy", EmojiHappy}, {"EmojiDrool", EmojiDrool},
    {"EmojiDisappointed", EmojiDisappointed}, {"EmojiDerp", EmojiDerp}, {"EmojiCute", EmojiCute},
    {"EmojiCry", EmojiCry}, {"EmojiClenchTeeth", EmojiClenchTeeth}, {"EmojiAngry", EmojiAngry},
    {"EmojiCool", EmojiCool},
  };
  return kMembers;
}

template <>
std::span<const Member<PATTEN>> Members<PATTEN>() {
  using enum PATTEN;
  // RED has two steps where the other colours have three, so a colour and step cannot be turned
  // into a value by a fixed stride: RED1 is 14, ORANGE1 is 16 and YELLOW1 is 19.
  static constexpr Member<PATTEN> kMembers[] = {
    {"NONE", NONE}, {"WIDE", WIDE}, {"HIGH", HIGH}, {"ISRAND", ISRAND}, {"WIDEROW", WIDEROW},
    {"WIDEMIDLE", WIDEMIDLE}, {"PYRAMID", PYRAMID}, {"SEA", SEA}, {"GOLD", GOLD}, {"RUBY", RUBY},
    {"EMERALD", EMERALD}, {"DIAMOND", DIAMOND}, {"LEVEL_2", LEVEL_2}, {"LEVLEL_3", LEVLEL_3},
    {"RED1", RED1}, {"RED2", RED2}, {"ORANGE1", ORANGE1}, {"ORANGE2", ORANGE2},
    {"ORANGE3", ORANGE3}, {"YELLOW1", YELLOW1}, {"YELLOW2", YELLOW2}, {"YELLOW3", YELLOW3},
    {"GREEN1", GREEN1}, {"GREEN2", GREEN2}, {"GREEN3", GREEN3}, {"BLUE1", BLUE1},
    {"BLUE2", BLUE2}, {"BLUE3", BLUE3}, {"INDIGO1", INDIGO1}, {"INDIGO2", INDIGO2},
    {"INDIGO3", INDIGO3}, {"PURPLE1", PURPLE1}, {"PURPLE2", PURPLE2}, {"PURPLE3", PURPLE3},
  };
  return kMembers;
}

template <>
std::span<const Member<BLOCKSHAPE>> Members<BLOCKSHAPE>() {
  using enum BLOCKSHAPE;
  // Underscores tell shapes apart: _WEDGE_2 is 36, _WEDGE2 is 41 and _WEDGE2_2 is 42. Families are
  // not contiguous either: SLANT_4 is 29 but SLANT_5 is 47, so adding to a value does not reliably
  // reach the next variant. An unknown sheet name yields nullopt, not NORMAL.
  static constexpr Member<BLOCKSHAPE> kMembers[] = {
    {"NORMAL", NORMAL}, {"PLAN", PLAN}, {"X_PLAN", X_PLAN}, {"HALF", HALF}, {"QURT", QURT},
    {"QURT3", QURT3}, {"WATER", WATER}, {"STAIRS_1", STAIRS_1}, {"STAIRS_2", STAIRS_2},
    {"STAIRS_3", STAIRS_3}, {"STAIRS_4", STAIRS_4}, {"FANCE", FANCE}, {"STICK", STICK},
    {"STICK_1", STICK_1}, {"STICK_2", STICK_2}, {"STICK_3", STICK_3}, {"STICK_4", STICK_4},
    {"PLAN_1", PLAN_1}, {"PLAN_2", PLAN_2}, {"PLAN_3", PLAN_3}, {"PLAN_4", PLAN_4},
    {"HALF_F", HALF_F}, {"STAIRS_1_B", STAIRS_1_B}, {"STAIRS_2_B", STAIRS_2_B},
    {"STAIRS_3_B", STAIRS_3_B}, {"STAIRS_4_B", STAIRS_4_B}, {"SLANT_1", SLANT_1},
    {"SLANT_2", SLANT_2}, {"SLANT_3", SLANT_3}, {"SLANT_4", SLANT_4}, {"HSLANT_1", HSLANT_1},
    {"HSLANT_2", HSLANT_2}, {"HSLANT_3", HSLANT_3}, {"HSLANT_4", HSLANT_4}, {"CUSTOM", CUSTOM},
    {"_WEDGE", _WEDGE}, {"_WEDGE_2", _WEDGE_2}, {"_WEDGE_3", _WEDGE_3}, {"_WEDGE_4", _WEDGE_4},
    {"_WEDGE_5", _WEDGE_5}, {"_WEDGE_6", _WEDGE_6}, {"_WEDGE2", _WEDGE2},
    {"_WEDGE2_2", _WEDGE2_2}, {"_WEDGE2_3", _WEDGE2_3}, {"_WEDGE2_4", _WEDGE2_4},
    {"_WEDGE2_5", _WEDGE2_5}, {"_WEDGE2_6", _WEDGE2_6}, {"SLANT_5", SLANT_5},
    {"SLANT_6", SLANT_6}, {"SLANT_7", SLANT_7}, {"SLANT_8", SLANT_8}, {"QURT_F", QURT_F},
    {"QURT3_F", QURT3_F}, {"HSLANT_5", HSLANT_5}, {"HSLANT_6", HSLANT_6}, {"HSLANT_7", HSLANT_7},
    {"HSLANT_8", HSLANT_8},
  };
  return kMembers;
}

template <>
std::span<const Member<COLORNUMBER>> Members<COLORNUMBER>() {
  using enum COLORNUMBER;
  // Spelling mixes capitals, lower case and camel case, so lookups by a colour name from another
  // enumeration need bIgnoreCase. "Red" matches nothing exactly, but ignoring case it folds to the
  // same text as RED and gives 1.
  static constexpr Member<COLORNUMBER> kMembers[] = {
    {"NONE", NONE}, {"RED", RED}, {"ORANGE", ORANGE}, {"YELLOW", YELLOW}, {"GREEN", GREEN},
    {"BLUE", BLUE}, {"INDIGO", INDIGO}, {"PURPLE", PURPLE}, {"WHITE", WHITE}, {"Black", Black},
    {"SkyBlue", SkyBlue}, {"LightGreen", LightGreen}, {"Gray", Gray}, {"DarkGray", DarkGray},
    {"LightGray", LightGray}, {"Pink", Pink}, {"DarkBlue", DarkBlue}, {"Darkpurple", Darkpurple},
    {"Lightbluegreen", Lightbluegreen}, {"Darkyellowgreen", Darkyellowgreen},
    {"Bluepurple", Bluepurple}, {"magenta", magenta}, {"Cyanblue", Cyanblue},
    {"Lightgreencyan", Lightgreencyan}, {"scarlet", scarlet}, {"Blackgreen", Blackgreen},
    {"DarkBrown", DarkBrown}, {"Brown", Brown}, {"amber", amber}, {"Deeppink", Deeppink},
    {"Darkgreen", Darkgreen}, {"DarkRed", DarkRed}, {"LightRed", LightRed},
    {"DarkYellow", DarkYellow}, {"LightSkyblue", LightSkyblue}, {"DarkSkyblue", DarkSkyblue},
    {"glassGreen", glassGreen}, {"Lightblue", Lightblue}, {"LightYellowGreen", LightYellowGreen},
    {"LightYellow", LightYellow},
  };
  return kMembers;
}

template <>
std::span<const Member<GITEM>> Members<GITEM>() {
  using enum GITEM;
  // Declared order is not numeric order: Copper_3 (74) sits between Copper_2 (17) and Iron_1 (18),
  // so entries must be found by value and not by position. Ids have gaps as well; 57 to 60 are
  // below MAX yet IsDefined is false for them. MAX itself is listed, so IsDefined<GITEM>(4096) is
  // true, and a check for a real item has to exclude it.
  static constexpr Member<GITEM> kMembers[] = {
    {"NONE", NONE}, {"tree", tree}, {"CoreEngine", CoreEngine}, {"bricks", bricks},
    {"stone1", stone1}, {"plastic", plastic}, {"wood", wood}, {"brick", brick},
    {"concrete", concrete}, {"asphalt", asphalt}, {"stone2", stone2}, {"limestone", limestone},
    {"granite", granite}, {"marble", marble}, {"crystal", crystal}, {"tempglass", tempglass},
    {"Copper_1", Copper_1}, {"Copper_2", Copper_2}, {"Copper_3", Copper_3},
    {"Copper_4", Copper_4}, {"Iron_1", Iron_1}, {"Iron_2", Iron_2}, {"Iron_3", Iron_3},
    {"Iron_4", Iron_4}, {"glass", glass}, {"nikel_1", nikel_1}, {"nikel_2", nikel_2},
    {"nikel_3", nikel_3}, {"nikel_4", nikel_4}, {"titanium_1", titanium_1},
    {"titanium_2", titanium_2}, {"titanium_3", titanium_3}, {"titanium_4", titanium_4},
    {"valyrian", valyrian}, {"Drone_w_1", Drone_w_1}, {"Drone_w_2", Drone_w_2},
    {"Drone_w_3", Drone_w_3}, {"Vibranium", Vibranium}, {"Gundarium", Gundarium},
    {"Turret_w_1", Turret_w_1}, {"Turret_w_2", Turret_w_2}, {"Turret_w_3", Turret_w_3},
    {"EmptyBlock", EmptyBlock}, {"sapphire", sapphire}, {"Gold", Gold}, {"Ruby", Ruby},
    {"Emerald", Emerald}, {"Diamond", Diamond}, {"Red", Red}, {"Blue", Blue}, {"Orange", Orange},
    {"Yellow", Yellow}, {"Green", Green}, {"indigo", indigo}, {"Purple", Purple},
    {"white", white}, {"Black", Black}, {"Skyblue", Skyblue}, {"LightGreen", LightGreen},
    {"Gray", Gray}, {"DarkGray", DarkGray}, {"LightGray", LightGray}, {"Pink", Pink},
    {"scarlet", scarlet}, {"Lightbluegreen", Lightbluegreen}, {"DarkBlue", DarkBlue},
    {"Darkyellowgreen", Darkyellowgreen}, {"Bluepurple", Bluepurple}, {"magenta", magenta},
    {"Cyanblue", Cyanblue}, {"Lightgreencyan", Lightgreencyan}, {"Blackgreen", Blackgreen},
    {"DarkBrown", DarkBrown}, {"Brown", Brown}, {"amber", amber}, {"Deeppink", Deeppink},
    {"Darkgreen", Darkgreen}, {"Darkpurple", Darkpurple}, {"Buster", Buster}, {"weapon", weapon},
    {"Bomb1", Bomb1}, {"Bomb2", Bomb2}, {"Bomb3", Bomb3}, {"Bomb4", Bomb4}, {"Bomb5", Bomb5},
    {"grass", grass}, {"dirt", dirt}, {"sand", sand}, {"stone", stone}, {"Amethyst", Amethyst},
    {"Topaz", Topaz}, {"DarkRed", DarkRed}, {"LightRed", LightRed}, {"DarkYellow", DarkYellow},
    {"LightSkyblue", LightSkyblue}, {"DarkSkyblue", DarkSkyblue}, {"glassGreen", glassGreen},
    {"Lightblue", Lightblue}, {"LightYellowGreen", LightYellowGreen},
    {"LightYellow", LightYellow}, {"Ticket", Ticket}, {"MAX", MAX},
  };
  return kMembers;
}

template <>
std::span<const Member<OLDBLOC>> Members<OLDBLOC>() {
  using enum OLDBLOC;
  // Block ids and item ids of the same name differ, so the name is the link: ToName gives
  // "Skyblue" for item 50, and Parse<OLDBLOC> with bIgnoreCase turns that into SkyBlue, 222. The
  // same number can mean different things: 65 is Diamond here and Bomb3 in GITEM. MAX (255) is
  // again an entry, and an id without a name, such as 5, is reported as undefined.
  static constexpr Member<OLDBLOC> kMembers[] = {
    {"None", None}, {"grass", grass}, {"dirt", dirt}, {"sand", sand}, {"stone", stone},
    {"concrete", concrete}, {"Red", Red}, {"LightGray", LightGray}, {"Purple", Purple},
    {"DarkBlue", DarkBlue}, {"Blue", Blue}, {"Yellow", Yellow}, {"WHITE", WHITE},
    {"Black", Black}, {"Green", Green}, {"Orange", Orange}, {"SkyBlue", SkyBlue},
    {"LightGreen", LightGreen}, {"Gray", Gray}, {"DarkGray", DarkGray}, {"gold", gold},
    {"asphalt", asphalt}, {"tree3", tree3}, {"tree6", tree6}, {"tree", tree}, {"tree1", tree1},
    {"tree2", tree2}, {"Copper_1", Copper_1}, {"limestone", limestone}, {"aluminum", aluminum},
    {"Copper_2", Copper_2}, {"Copper_3", Copper_3}, {"Copper_4", Copper_4}, {"Iron_1", Iron_1},
    {"crystal", crystal}, {"Diamond", Diamond}, {"valyrian", valyrian}, {"Vibranium", Vibranium},
    {"tree_top", tree_top}, {"granite", granite}, {"marble", marble}, {"tempglass", tempglass},
    {"Iron_2", Iron_2}, {"Iron_3", Iron_3}, {"Iron_4", Iron_4}, {"brick", brick},
    {"stone1", stone1}, {"stone2", stone2}, {"Emerald", Emerald}, {"Ruby", Ruby},
    {"glass", glass}, {"stone7", stone7}, {"stone8", stone8}, {"Gundarium", Gundarium},
    {"wood", wood}, {"tree4", tree4}, {"indigo", indigo}, {"Pink", Pink}, {"bricks", bricks},
    {"ResBlock", ResBlock}, {"GemBlock", GemBlock}, {"EmptyBlock", EmptyBlock},
    {"nikel_1", nikel_1}, {"nikel_2", nikel_2}, {"nikel_3", nikel_3}, {"nikel_4", nikel_4},
    {"titanium_1", titanium_1}, {"titanium_2", titanium_2}, {"titanium_3", titanium_3},
    {"titanium_4", titanium_4}, {"Amethyst", Amethyst}, {"Topaz", Topaz},
    {"Darkpurple", Darkpurple}, {"Lightbluegreen", Lightbluegreen},
    {"Darkyellowgreen", Darkyellowgreen}, {"Bluepurple", Bluepurple}, {"magenta", magenta},
    {"Cyanblue", Cyanblue}, {"Lightgreencyan", Lightgreencyan}, {"scarlet", scarlet},
    {"Blackgreen", Blackgreen}, {"DarkBrown", DarkBrown}, {"Brown", Brown}, {"amber", amber},
    {"Deeppink", Deeppink}, {"Darkgreen", Darkgreen}, {"DarkRed", DarkRed},
    {"LightRed", LightRed}, {"DarkYellow", DarkYellow}, {"LightSkyblue", LightSkyblue},
    {"DarkSkyblue", DarkSkyblue}, {"glassGreen", glassGreen}, {"Lightblue", Lightblue},
    {"LightYellowGreen", LightYellowGreen}, {"LightYellow", LightYellow}, {"sapphire", sapphire},
    {"MAX", MAX},
  };
  return kMembers;
}

template <>
std::span<const Member<COLORBLOC>> Members<COLORBLOC>() {
  using enum COLORBLOC;
  // Each value equals the one of the same name in OLDBLOC, with NONE in place of None for 0, so
  // IsDefined<COLORBLOC> can tell whether a block id is a named colour: 212 is Red, while 55, gold
  // in OLDBLOC, is not defined here. Ids are scattered, with 126 missing between Cyanblue and
  // Lightgreencyan, so a range test would not do. From a palette number the way is by name,
  // ignoring case: ORANGE (2) leads to Orange (221).
  static constexpr Member<COLORBLOC> kMembers[] = {
    {"NONE", NONE}, {"Red", Red}, {"LightGray", LightGray}, {"Purple", Purple},
    {"DarkBlue", DarkBlue}, {"Blue", Blue}, {"Yellow", Yellow}, {"WHITE", WHITE},
    {"Black", Black}, {"Green", Green}, {"Orange", Orange}, {"SkyBlue", SkyBlue},
    {"LightGreen", LightGreen}, {"Gray", Gray}, {"DarkGray", DarkGray}, {"indigo", indigo},
    {"Pink", Pink}, {"Darkpurple", Darkpurple}, {"Lightbluegreen", Lightbluegreen},
    {"Darkyellowgreen", Darkyellowgreen}, {"Bluepurple", Bluepurple}, {"magenta", magenta},
    {"Cyanblue", Cyanblue}, {"Lightgreencyan", Lightgreencyan}, {"scarlet", scarlet},
    {"Blackgreen", Blackgreen}, {"DarkBrown", DarkBrown}, {"Brown", Brown}, {"amber", amber},
    {"Deeppink", Deeppink}, {"Darkgreen", Darkgreen}, {"DarkRed", DarkRed},
    {"LightRed", LightRed}, {"DarkYellow", DarkYellow}, {"LightSkyblue", LightSkyblue},
    {"DarkSkyblue", DarkSkyblue}, {"glassGreen", glassGreen}, {"Lightblue", Lightblue},
    {"LightYellowGreen", LightYellowGreen}, {"LightYellow", LightYellow},
  };
  return kMembers;
}
}  // namespace ZREnum
