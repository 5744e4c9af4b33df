// The utility functions of ZRGlobal: item kinds, colour and block conversions, grade and place
// texts, objects by name, price texts and the one payment operation of the dialogs.

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Indexed lookups with a fallback outside the table.
template <std::size_t N>
std::string Pick(const std::array<const char*, N>& table, int index, int first, const char* fallback) {
  // Shifts the caller's numbering to a zero-based index: with first 1, index 1 reads entry 0, and
  // in a table of six, index 7 becomes 6 and gives the fallback.
  const int i = index - first;
  if (i < 0 || i >= static_cast<int>(N)) return fallback;
  return table[static_cast<std::size_t>(i)];
}

// Calling an empty std::function throws std::bad_function_call, so an entry nobody has installed
// is turned into null here.
engine::SceneObject* Call(const std::function<engine::SceneObject*()>& fn) { return fn ? fn() : nullptr; }

}  // namespace

// The left operand keeps an empty entry from being called. A count of 6 still gives true, 7 gives
// false.
bool ZRGlobal::g_bGameBegin() { return g_kServices.GetMyStageCount && g_kServices.GetMyStageCount() < 7; }

// Shares its name with the setter below; the argument list alone decides whether the switch is
// read or written.
bool ZRGlobal::g_bBgmOn() {
  ZRBgmManager* bgm = ZRBgmManager::Instance();
  return bgm != nullptr && bgm->m_bBgmOn();
}

void ZRGlobal::g_bBgmOn(bool bValue) {
  if (ZRBgmManager* bgm = ZRBgmManager::Instance()) bgm->m_bBgmOn(bValue);
}

// ---- Items and blocks ----

int ZRGlobal::GetItemType(const ZRStruct::GITEMDATA& gData) {
  // The order is the result: a type's number is its position plus one, so "energy" gives 3 and
  // "weapon" 12. Inserting or moving an entry renumbers the ones after it.
  static const std::array<const char*, 13> kTypes = {
      "원석", "stoneblock", "energy", "강화석", "보석", "resblock", "color",
      "부스터원소", "Buster", "아이템", "shipblock", "weapon", "무기원소"};
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (gData.type == kTypes[i]) return static_cast<int>(i) + 1;
  }
  // Free to mean "unknown type", since the known ones start at 1.
  return 0;
}

// Decided by the sell price of the block's item, not by its kind: 11 counts as gold, 10 does not.
// Without the data manager no block does.
bool ZRGlobal::IsGoldBlock(int nBlock) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return false;
  return data->GetItemData(data->GetItemFromBlock(nBlock)).pricesell > 10;
}

// Names are matched exactly, case included, so "gold" falls through to stone just as an unknown
// name does.
int ZRGlobal::GetResBlock(std::string_view szval) {
  if (szval == "Gold") return 55;
  if (szval == "Ruby") return 79;
  if (szval == "Emerald") return 78;
  if (szval == "Diamond") return 65;
  return 4;  // stone
}

// Draws one number and walks the thresholds from the top down, so the first match wins and the
// tests must stay in descending order. A draw of 85 gives 66 with bHigh and 65 without.
int ZRGlobal::GetRanomBomb(bool bHigh) {
  const int r = ZRLib::Random(0, 100);
  if (bHigh) {
    if (r >= 90) return 67;
    if (r >= 80) return 66;
    if (r >= 30) return 65;
    if (r >= 5) return 64;
    return 63;
  }
  // The same draw against higher thresholds, which makes the upper ids rarer: 92 gives 66 here but
  // 67 in the branch above.
  if (r >= 95) return 67;
  if (r >= 90) return 66;
  if (r >= 60) return 65;
  if (r >= 20) return 64;
  return 63;
}

// Passing 0 as nBlock ends the watch, because CheckBlock ignores that id.
void ZRGlobal::SetCheckBlock(int nBlock, int MaxCount) {
  g_CheckBlock = nBlock;
  g_MaxBlockCount = MaxCount;
}

void ZRGlobal::CheckBlock(int nBlock) {
  // Without the test for 0, a block with id 0 would be counted while nothing is watched. Counting
  // does not stop at g_MaxBlockCount.
  if (g_CheckBlock != 0 && g_CheckBlock == nBlock) g_BlockCount += 1;
}

// ---- Colours ----

int ZRGlobal::GetColorItem(int nItem) {
  // The item's member name is the bridge: the same name is looked up in COLORNUMBER, so renaming a
  // member in one enum alone breaks the pairing and the result becomes 0.
  const std::string_view name = ZREnum::ToName(static_cast<ZREnum::GITEM>(nItem));
  if (name.empty()) return 0;
  const auto color = ZREnum::Parse<ZREnum::COLORNUMBER>(name, true);
  return color ? ZREnum::ToInt(*color) : 0;
}

// Takes a colour number, not an item id, and finds the COLORBLOC member of the same name. A number
// without a name and a name without a block both end as stone, so the caller gets a block id in
// every case.
int ZRGlobal::ConvertItemColorBlock(int nColor) {
  constexpr int kStone = 4;
  if (nColor == 0) return kStone;  // "no colour" has no colour block
  const std::string_view name = ZREnum::ToName(static_cast<ZREnum::COLORNUMBER>(nColor));
  if (name.empty()) return kStone;
  const auto block = ZREnum::Parse<ZREnum::COLORBLOC>(name, true);
  return block ? ZREnum::ToInt(*block) : kStone;
}

// Goes through the item: colour number to item id, then item id to colour. White stands in while
// there is no data manager.
engine::Color ZRGlobal::GetColor(int kColor) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) return engine::Color::white();
  return data->GetColor(data->GetColorItemID(kColor));
}

int ZRGlobal::ConvertColorItem(const engine::Color& kColor) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // ConvertColorBlock feeds this result to ConvertItemColorBlock, where 0 means no colour and
  // becomes stone (4).
  if (data == nullptr) return 0;
  return data->GetColorItemIDByColoritem(data->GetColorItem(kColor));
}

int ZRGlobal::ConvertColorBlock(const engine::Color& kColor) { return ConvertItemColorBlock(ConvertColorItem(kColor)); }

// ---- Grades ----

std::string ZRGlobal::GetGradestring(int nGrade) {
  // Holds grades 0 to 6; the top grade, 7, is supplied by the fallback, which also answers for
  // numbers outside the range.
  static const std::array<const char*, 7> k = {"초보", "브론즈", "실버", "골드", "플래티넘", "다이아몬드", "마스터"};
  return Pick(k, nGrade, 0, "그랜드마스터");
}

std::string ZRGlobal::GetGradeFileName(int nGrade) {
  // Unlike GetGradestring, grade 7 has its own entry here, so "bronze" is reached only outside 0
  // to 7.
  static const std::array<const char*, 8> k = {"chobo", "bronze", "silver", "gold",
                                               "platinum", "diamond", "master", "Grandmaster"};
  return Pick(k, nGrade, 0, "bronze");
}

std::string ZRGlobal::GetSolaGrade(int nSolaID) {
  static const std::array<const char*, 6> k = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master"};
  // Counts from 1: 1 gives "Bronze", 6 "Master", and 7 falls out of the table to "Grandmaster".
  return Pick(k, nSolaID, 1, "Grandmaster");
}

std::string ZRGlobal::GetGradeLevelFileName(int nGrade) {
  // The number in the stem is one above the argument: 1 gives "grade_2" and 2 gives "grade_3",
  // while 3 is already outside.
  static const std::array<const char*, 3> k = {"", "grade_2", "grade_3"};
  return Pick(k, nGrade, 0, "bronze");
}

std::string ZRGlobal::GetGradeStr(int nlevel) {
  // Levels count from 1, so 1 is "F", 8 is "C" and 26 is "SS++". A new text in the middle shifts
  // the levels behind it.
  static const std::array<const char*, 26> k = {"F",  "E",  "E+", "D",   "D+",  "D++", "C-",  "C",  "C+",
                                                "C++", "B-", "B",  "B+",  "B++", "A-",  "A",   "A+", "A++",
                                                "S-", "S",  "S+", "S++", "SS-", "SS",  "SS+", "SS++"};
  return Pick(k, nlevel, 1, "");
}

std::string ZRGlobal::GetGradeItemName(int nlevel) {
  // The template is localized before the grade goes in, since the text with its placeholder is the
  // lookup key; a finished text such as "C등급" would not match it.
  return engine::text::format(ZRLib::Localize("{0}등급"), {GetGradeStr(nlevel)});
}

// ---- Places ----

std::string ZRGlobal::GetSolaNameByRoom(int roomnumber) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Without the data manager the text is still built, with sun number 0.
  const int sun = data != nullptr ? data->GetSunID(roomnumber) : 0;
  return engine::text::format(ZRLib::Localize("Sun {0}"), {sun});
}

std::string ZRGlobal::GetPlanetName(int roomnumber) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int sun = data != nullptr ? data->GetSunID(roomnumber) : 0;
  const int planet = data != nullptr ? data->GetPlanetID(roomnumber) : 0;
  // The numbered placeholders let a translation put sun and planet in another order.
  return engine::text::format(ZRLib::Localize("태양{0} 행성{1}"), {sun, planet});
}

std::string ZRGlobal::GetRoomName(int roomnumber) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int sun = data != nullptr ? data->GetSunID(roomnumber) : 0;
  const int planet = data != nullptr ? data->GetPlanetID(roomnumber) : 0;
  // Rooms fill faces in groups of six, counted from 1: room 6 gives face 6 and room 7 face 1
  // again. Taking 1 off first is what keeps room 6 from becoming face 0.
  const int face = (roomnumber - 1) % 6 + 1;
  return engine::text::format(ZRLib::Localize("{0}번 태양 {1}행성 {2}구역"), {sun, planet, face});
}

std::string ZRGlobal::GetCurrentArea(int num) {
  static const std::array<const char*, 6> k = {"첫번째 면", "두번째 면", "세번째 면",
                                               "네번째 면", "다섯째 면", "여섯째 면"};
  // Counts faces from 0, whereas GetRoomName computes them from 1.
  return Pick(k, num, 0, "");
}

std::string ZRGlobal::GetSolaName(int num) {
  // The limit also keeps the fixed "0" in the text right, as the number is always one digit: 3
  // gives "SUN # 03".
  if (num < 1 || num > 6) return "";
  return "SUN # 0" + std::to_string(num);
}

int ZRGlobal::GetGalaxyDist(const engine::Vec3& vPos) {
  engine::SceneObject* hero = Call(g_kServices.GetHero);
  if (hero == nullptr) return 0;
  // Whole thousands of world units, rounded down: 2999 gives 2. Anything under 1000 gives 0, the
  // same answer as without a hero.
  return static_cast<int>(std::trunc(engine::Vec3::distance(hero->transform().position(), vPos) / 1000.0f));
}

// ---- Objects by name ----

engine::SceneObject* ZRGlobal::GetGloblaObject(std::string_view szval) {
  // Spaces around the name are dropped for these reserved names only; FindObject searches the
  // trees with the text as it was given.
  const std::string name = engine::text::trim(szval);
  if (name == "Hero") return Call(g_kServices.GetHero);
  if (name == "Target") return Call(g_kServices.GetSelectObject);
  if (name == "MainCamera") {
    engine::render::Camera* cam = engine::render::Camera::main();
    // The camera is asked for the scene object that carries it, because callers work with objects.
    return cam != nullptr ? &cam->object() : nullptr;
  }
  if (name == "MyKiller") return Call(g_kServices.GetMyKiller);
  // Null covers both an unknown name and, from the returns above, a reserved one whose object is
  // absent; FindObject goes on to its tree search in either case.
  return nullptr;
}

engine::SceneObject* ZRGlobal::FindObject(std::string_view szName) {
  // Numbers name link targets by id elsewhere; they are never object names.
  if (szName.empty() || ZRLib::IsDigit(szName)) return nullptr;
  // The order sets the precedence: reserved names, then the UI root, then the app object. A UI
  // child called "Hero" is therefore found only while there is no hero.
  if (engine::SceneObject* g = GetGloblaObject(szName)) return g;
  if (engine::SceneObject* g = ZRLib::FindChild(Call(g_kServices.GetUIRoot), szName)) return g;
  if (engine::SceneObject* g = ZRLib::FindChild(Call(g_kServices.GetAppObject), szName)) return g;
  engine::log::info(engine::text::format("{0}을 못찾았다 ", {std::string(szName)}));
  return nullptr;
}

// ---- Prices and payment ----

std::string ZRGlobal::GetPrice(int nPrice, int cType, const std::string& szPID) {
  // A store purchase shows the price listed for the product id and ignores nPrice; the other types
  // show nPrice as plain digits.
  if (cType == ZREnum::ToInt(ZREnum::COINTYPE::CASH)) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    return data != nullptr ? data->GetPrice(szPID) : std::string();
  }
  return std::to_string(nPrice);
}

std::string ZRGlobal::GetCoinSpriteStr(int cType) {
  switch (cType) {
    case 1: return "gold";
    case 2: return "gem";
    case 3: return "Icon_Vedio";
    case 4: {
      const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
      // The language number indexes the table below, so 0 shows "Won", 1 "Dollar" and 2 "Yen".
      // Without the preferences it counts as 0.
      const int language = prefs != nullptr ? prefs->GetLanguage() : 0;
      static const std::array<const char*, 3> k = {"Won", "Dollar", "Yen"};
      return Pick(k, language, 0, "");
    }
    case 5: return "ticket";
    default: return "";
  }
}

void ZRGlobal::Buy(int cType, int Price, const std::string& szPID, std::function<void()> func) {
  // Each payment keeps its own callback, so two payments under way never run each other's.
  switch (cType) {
    case 1:
    case 2:
    case 5: {
      // Something free needs no request, so func runs at once, inside this call. Standing before
      // the link check, this also works without a server link.
      if (Price == 0) {
        if (func) func();
        return;
      }
      const ZREnum::COIN coin = cType == 1   ? ZREnum::COIN::GOLD
                                : cType == 2 ? ZREnum::COIN::GEM
                                             : ZREnum::COIN::TICKET;
      if (!g_kServices.UseCoin) {
        engine::log::warn("Buy: no server link, nothing paid");
        return;
      }
      // The spend handler: only a confirmed spend updates the wallet and goes on.
      auto onReply = [func](const engine::Json& jData) {
        // A reply without "Result" reads as "" and so ends here too, with func never run.
        if (ZRJSon::GetString(&jData, "Result") != "ok") return;
        if (g_kServices.SetCoinData) {
          // The pointer handed on refers into jData, so it is good only during this call; null
          // tells the wallet that the reply had no "Coins". Doing this before func lets func see
          // the updated wallet.
          const auto it = jData.is_object() ? jData.find("Coins") : jData.end();
          g_kServices.SetCoinData(it != jData.end() ? &*it : nullptr);
        }
        if (func) func();
      };
      // The sign makes it a spend: a price of 30 is sent as -30. A refusal sends nothing, so
      // onReply, and with it func, never runs.
      g_kServices.UseCoin(ZREnum::ToInt(coin), -Price, std::move(onReply), "ReceiveData");
      return;
    }
    case 3:
      if (!g_kServices.RewardShow) {
        engine::log::warn("Buy: no advert service, nothing shown");
        return;
      }
      // func is captured by value so that it outlives this call, and tested because calling an
      // empty one would throw.
      g_kServices.RewardShow([func] {
        if (func) func();
      });
      return;
    case 4:
      if (!g_kServices.BuyProductID) {
        engine::log::warn("Buy: no store, nothing bought");
        return;
      }
      g_kServices.BuyProductID(szPID, [func](bool bSuccess) {
        // A failed purchase ends here: the player gets the toast, or the log gets the text when no
        // toast is installed, and func is not run.
        if (!bSuccess) {
          if (g_kServices.ShowNotice) {
            g_kServices.ShowNotice("결제를 실패하였습니다!");
          } else {
            engine::log::info("결제를 실패하였습니다!");
          }
          return;
        }
        if (func) func();
        // Marks the player as a paying player; the server must check the store's receipt itself.
        if (g_kServices.UpdateUser) g_kServices.UpdateUser("SafeUser", "1");
      });
      return;
    // An unknown type pays nothing and drops func without a log entry.
    default:
      return;
  }
}
