/*
 * Checks the ZREnum enumerations and their name tables, partly at compile time and partly at run
 * time. One template, MembersSound, tests the table of a single enumeration, and a list of
 * function pointers runs it over the enumerations with their expected member counts. Further tests
 * cover the parsing of sheet names, values without a member, and the names that tie colour numbers
 * to items and blocks. A member that is added, removed or renamed therefore has to be matched
 * here.
 */
#include "foundation/framework/ZREnum.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <type_traits>

namespace {

using namespace ZREnum;

// A wallet currency and a shop price type are different kinds of number.
static_assert(!std::is_same_v<COIN, COINTYPE>);
// The values overlap without meaning the same: 3 is ENERGY as a COIN but AD as a COINTYPE. With no
// implicit conversion, passing one for the other does not compile.
static_assert(!std::is_convertible_v<COIN, COINTYPE> && !std::is_convertible_v<COINTYPE, COIN>);
static_assert(!std::is_convertible_v<COIN, int>);
static_assert(ToInt(COIN::TICKET) == 0 && ToInt(COIN::GOLD) == 1 && ToInt(COIN::GEM) == 2 &&
              ToInt(COIN::ENERGY) == 3);
static_assert(ToInt(COINTYPE::GOLD) == 1 && ToInt(COINTYPE::GEM) == 2 && ToInt(COINTYPE::AD) == 3 &&
              ToInt(COINTYPE::CASH) == 4);

// Names and values are unique, and each name and value converts back to itself.
template <class E>
::testing::AssertionResult MembersSound(std::size_t expectedCount) {
  auto members = Members<E>();
  // Uniqueness and round trips would still hold if a member were dropped from the table, so the
  // size is compared with a count kept outside it.
  if (members.size() != expectedCount) {
    return ::testing::AssertionFailure() << members.size() << " members, not " << expectedCount;
  }
  std::set<std::string_view> names;
  std::set<std::int32_t> values;
  for (const Member<E>& m : members) {
    // insert() gives false in second when the entry is already in the set, which is how a repeated
    // name or value shows up.
    if (!names.insert(m.name).second) return ::testing::AssertionFailure() << "name twice: " << m.name;
    if (!values.insert(ToInt(m.value)).second) return ::testing::AssertionFailure() << "value twice: " << m.name;
    // A name that does not parse gives an empty optional, which is unequal to every value, so this
    // also catches a failed parse.
    if (Parse<E>(m.name) != m.value) return ::testing::AssertionFailure() << "no parse: " << m.name;
    if (ToName(m.value) != m.name) return ::testing::AssertionFailure() << "no name: " << m.name;
  }
  return ::testing::AssertionSuccess();
}

TEST(ZREnumTest, EveryEnumerationHasItsMembersAndRoundTrips) {
  // Each instantiation of MembersSound has the same signature whatever its enumeration, so their
  // addresses fit into one plain array.
  struct Row {
    const char* name;
    ::testing::AssertionResult (*check)(std::size_t);
    std::size_t count;
  };
  const Row rows[] = {
      {"DAYMTYPE", &MembersSound<ZREnum::DAYMTYPE>, 7},
      {"TALKTYPE", &MembersSound<ZREnum::TALKTYPE>, 5},
      {"UITYPE", &MembersSound<ZREnum::UITYPE>, 6},
      {"PLANETTYPE", &MembersSound<ZREnum::PLANETTYPE>, 5},
      {"GalxyType", &MembersSound<ZREnum::GalxyType>, 3},
      {"GameLayer", &MembersSound<ZREnum::GameLayer>, 9},
      {"COINTYPE", &MembersSound<ZREnum::COINTYPE>, 4},
      {"RANKUI", &MembersSound<ZREnum::RANKUI>, 4},
      {"USERLISDLGTYPE", &MembersSound<ZREnum::USERLISDLGTYPE>, 3},
      {"ENCHANTTYPE", &MembersSound<ZREnum::ENCHANTTYPE>, 3},
      {"AITYPE", &MembersSound<ZREnum::AITYPE>, 2},
      {"MINIMAPTYPE", &MembersSound<ZREnum::MINIMAPTYPE>, 8},
      {"MAPTYPE", &MembersSound<ZREnum::MAPTYPE>, 4},
      {"UDPPACKET", &MembersSound<ZREnum::UDPPACKET>, 4},
      {"USERTYPE", &MembersSound<ZREnum::USERTYPE>, 7},
      {"UNITTYPE", &MembersSound<ZREnum::UNITTYPE>, 4},
      {"ZROBJECTTYPE", &MembersSound<ZREnum::ZROBJECTTYPE>, 12},
      {"AIOBJECTTYPE", &MembersSound<ZREnum::AIOBJECTTYPE>, 8},
      {"GAMETYPE", &MembersSound<ZREnum::GAMETYPE>, 4},
      {"POWERTONG", &MembersSound<ZREnum::POWERTONG>, 4},
      {"POWER", &MembersSound<ZREnum::POWER>, 8},
      {"COIN", &MembersSound<ZREnum::COIN>, 4},
      {"WEAPONTYPE", &MembersSound<ZREnum::WEAPONTYPE>, 2},
      {"DRONETYPE", &MembersSound<ZREnum::DRONETYPE>, 2},
      {"LANGUAGETYPE", &MembersSound<ZREnum::LANGUAGETYPE>, 3},
      {"BLOCKTYPE", &MembersSound<ZREnum::BLOCKTYPE>, 8},
      {"RESBLOCK", &MembersSound<ZREnum::RESBLOCK>, 4},
      {"Emoticon", &MembersSound<ZREnum::Emoticon>, 23},
      {"PATTEN", &MembersSound<ZREnum::PATTEN>, 34},
      {"BLOCKSHAPE", &MembersSound<ZREnum::BLOCKSHAPE>, 57},
      {"COLORNUMBER", &MembersSound<ZREnum::COLORNUMBER>, 40},
      {"GITEM", &MembersSound<ZREnum::GITEM>, 102},
      {"OLDBLOC", &MembersSound<ZREnum::OLDBLOC>, 97},
      {"COLORBLOC", &MembersSound<ZREnum::COLORBLOC>, 40},
  };
  // EXPECT rather than ASSERT lets the loop go on after a bad row, so one run reports all the
  // enumerations that fail.
  for (const Row& r : rows) EXPECT_TRUE(r.check(r.count)) << r.name;
}

TEST(ZREnumTest, SheetNamesParseToTheirValues) {
  struct Case {
    std::string_view text;
    bool bIgnoreCase;
    std::optional<BLOCKSHAPE> want;
  };
  const Case cases[] = {
      {"HSLANT_8", false, BLOCKSHAPE::HSLANT_8},
      {"_WEDGE", false, BLOCKSHAPE::_WEDGE},
      {"_WEDGE2_6", false, BLOCKSHAPE::_WEDGE2_6},
      {"NORMAL", false, BLOCKSHAPE::NORMAL},
      {"hslant_8", false, std::nullopt},  // sheets spell shapes exactly
      {"hslant_8", true, BLOCKSHAPE::HSLANT_8},
      {"HSLANT_8 ", false, std::nullopt},
      {"", false, std::nullopt},
  };
  // Parse does not trim: "HSLANT_8 " with its trailing space gives nullopt even though the name
  // without it is known.
  for (const Case& c : cases) EXPECT_EQ(Parse<BLOCKSHAPE>(c.text, c.bIgnoreCase), c.want) << c.text;
  EXPECT_EQ(ToInt(BLOCKSHAPE::HSLANT_8), 56);
  // The cast is legal for a scoped enumeration even where no member has the value; ToName then
  // answers with an empty name.
  EXPECT_EQ(ToName(static_cast<BLOCKSHAPE>(57)), "");
  // GITEM has gaps, with 57 undefined and 4096 defined, so comparing an id with the largest value
  // cannot replace IsDefined.
  EXPECT_FALSE(IsDefined<GITEM>(57));
  EXPECT_TRUE(IsDefined<GITEM>(4096));
  EXPECT_EQ(Parse<Emoticon>("EmojiCool"), Emoticon::EmojiCool);
  EXPECT_EQ(ToName(OLDBLOC::sapphire), "sapphire");
}

// Each colour number has a colour item and a colour block of the same name, ignoring case.
TEST(ZREnumTest, PaletteTiesColourNumbersItemsAndBlocksByName) {
  struct Row {
    int number, item, block;
  };
  const Row palette[] = {
      {1, 41, 212}, {2, 43, 221}, {3, 44, 217}, {4, 45, 220}, {5, 42, 216}, {6, 46, 237},
      {7, 47, 214}, {8, 48, 218}, {9, 49, 219}, {10, 50, 222}, {11, 51, 223}, {12, 52, 224},
      {13, 53, 225}, {14, 54, 213}, {15, 55, 238}, {16, 95, 215}, {17, 96, 80}, {18, 83, 121},
      {19, 84, 122}, {20, 85, 123}, {21, 86, 124}, {22, 87, 125}, {23, 88, 127}, {24, 56, 198},
      {25, 89, 201}, {26, 90, 228}, {27, 91, 229}, {28, 92, 233}, {29, 93, 252}, {30, 94, 253},
      {31, 97, 104}, {32, 98, 105}, {33, 99, 106}, {34, 100, 107}, {35, 101, 108}, {36, 102, 109},
      {37, 103, 110}, {38, 104, 111}, {39, 105, 199},
  };
  // The name found for the colour number is the key to the other tables. In row {17, 96, 80} the
  // name of number 17 must parse to item 96 and to block 80. COLORNUMBER has 40 members and the
  // palette 39 rows, so one member is not covered here.
  for (const Row& r : palette) {
    std::string_view name = ToName(static_cast<COLORNUMBER>(r.number));
    // Stops the test here, because an empty name would make the parse checks below fail without
    // saying why.
    ASSERT_FALSE(name.empty()) << r.number;
    EXPECT_EQ(Parse<GITEM>(name, true), static_cast<GITEM>(r.item)) << name;
    EXPECT_EQ(Parse<COLORBLOC>(name, true), static_cast<COLORBLOC>(r.block)) << name;
    // The colour blocks are the same ids under the same names in the block table.
    EXPECT_EQ(Parse<OLDBLOC>(ToName(static_cast<COLORBLOC>(r.block))), static_cast<OLDBLOC>(r.block)) << name;
  }
}

}  // namespace
