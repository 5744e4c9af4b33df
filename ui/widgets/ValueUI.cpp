/*
 * Maps text keys to functions that answer with a string, and drives widgets that show such an
 * answer as a text, slider, picture, item panel, show/hide switch or count-up. The key table is
 * built on first use and shared; an answer receives the asking widget, so it can suit its form to
 * the widget's type. ValueWidget settles its type in onWake, runs a refresh loop from onStart or a
 * later onEnable, and UpdateData applies the current answer by type. Many answers are empty while
 * the manager, page or selection they need is absent.
 */
#include "ui/widgets/ValueUI.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/datetime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "world/object/ZRObject.hpp"
#include "world/object/ZRPower.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

using UITYPE = ValueUI::UITYPE;
using Answer = std::string (*)(ValueUI&);

constexpr float kCountTime = 0.5f;  // seconds a count-up takes
constexpr float kScaleTime = 0.2f;  // seconds of a show or hide scale

std::string N(std::int64_t n) { return std::to_string(n); }
std::string F(float f) { return engine::text::shortest(f); }
// Yes/no answers travel as "1" and "0"; a SHOWHIDE widget converts them back and shows its child
// for 1.
std::string Flag(bool b) { return b ? "1" : "0"; }

ZRHero* Hero() { return ZRHero::Instance(); }
ZRHeroManager* Profile() { return ZRHeroManager::Instance(); }
ZRInvenManager* Inven() { return ZRInvenManager::Instance(); }
// A missing wallet reads as 0, so price checks treat it as having no money.
std::int32_t Coin(ZREnum::COIN c) {
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  return wallet != nullptr ? wallet->GetCoin(c) : 0;
}
std::int32_t ItemCount(int nItem) {
  const ZRInvenManager* inven = Inven();
  return inven != nullptr ? inven->GetItemTotalCount(nItem) : 0;
}
bool ChangeBlock() {
  const ZRInvenManager* inven = Inven();
  return inven != nullptr && inven->IsChangeBlock();
}
// The id comes from the shared selected item at each call, so a changed selection shows at the
// next refresh.
ZRStruct::WEAPON SelWeapon() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetWeapon(ValueUI::g_kSelectItemData.nID) : ZRStruct::WEAPON{};
}
ZRStruct::BUSTER SelBuster() {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetBuster(ValueUI::g_kSelectItemData.nID) : ZRStruct::BUSTER{};
}
ZRObject* Sel() { return ZRObject::g_kSelectObject.get(); }
// Null without a selection and also when the selected object is of another class, since a
// dynamic_cast of null gives null. Answers built on it are empty in both cases.
ZRAirObject* SelAir() { return dynamic_cast<ZRAirObject*>(Sel()); }
ZRPower* SelPower() {
  ZRObject* o = Sel();
  return o != nullptr ? o->KPower() : nullptr;
}
ZRPower* HeroPower() {
  ZRHero* hero = Hero();
  return hero != nullptr ? hero->KPower() : nullptr;
}

// The pages and dialogs above: nullopt when absent.
std::optional<int> MapPlanet() { return BaseUI::Ask(BaseUI::g_kServices.GetPlanetID); }
std::optional<int> MapStage() { return BaseUI::Ask(BaseUI::g_kServices.GetStageID); }
std::optional<int> MapType() { return BaseUI::Ask(BaseUI::g_kServices.GetSpaceMapType); }
template <class T, class Fn>
std::string WithOpt(const std::optional<T>& v, Fn fn) {
  // fn runs only with a value, so an absent page gives "" rather than a number that looks real.
  return v ? fn(*v) : std::string();
}
// Three outcomes: "1", "0", and "" when the page that knows is absent.
std::string OptFlag(const std::optional<bool>& v) { return v ? Flag(*v) : std::string(); }
// The item record of the selected planet's hidden block.
std::string WithHiddenItem(std::string (*fn)(const ZRStruct::GITEMDATA&)) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::optional<int> planet = MapPlanet();
  if (data == nullptr || !planet) return "";
  // Two lookups in a row: the planet gives its block id, and the block id gives the item record.
  return fn(data->GetItemData(data->GetRes3Block(*planet)));
}
// The view-mode questions; "" without a space map.
std::string ViewIs(bool (*test)(int)) {
  // test is a plain function pointer, so the lambdas passed in cannot capture anything.
  const std::optional<int> mode = MapType();
  return mode ? Flag(test(*mode)) : std::string();
}

// The rank badge: a sprite for the first three, else the number (the badge shows 1..3).
std::string RankAnswer(const ValueUI& w, int r) {
  // Rank 2 gives "icon_rank_silver" to a sprite and "" to other types; rank 7 gives
  // "icon_rank_default" and "7". The default branch also takes rank 0.
  if (w.m_Type == UITYPE::SPRITE) {
    switch (r) {
      case 1: return "icon_rank_gold";
      case 2: return "icon_rank_silver";
      case 3: return "icon_rank_bronze";
      default: return "icon_rank_default";
    }
  }
  return r >= 1 && r <= 3 ? "" : N(r);
}

// An answer that needs the profile; "" without one.
template <class Fn>
std::string WithProfile(Fn fn) {
  ZRHeroManager* p = Profile();
  return p != nullptr ? fn(*p) : std::string();
}
template <class Fn>
std::string WithHero(Fn fn) {
  // The table's functions live as long as the program, so the ship is asked for at each answer and
  // no pointer to it is kept.
  ZRHero* h = Hero();
  return h != nullptr ? fn(*h) : std::string();
}
template <class Fn>
std::string WithSel(Fn fn) {
  ZRObject* o = Sel();
  return o != nullptr ? fn(*o) : std::string();
}
template <class Fn>
std::string WithSelAir(Fn fn) {
  ZRAirObject* o = SelAir();
  return o != nullptr ? fn(*o) : std::string();
}
template <class Fn>
std::string WithRow(Fn fn) {
  // The list is shared state: the answer describes whichever list is selected at the moment of the
  // refresh.
  ScrollListUI* l = ScrollListUI::g_kSelectScrol.get();
  return l != nullptr ? fn(*l) : std::string();
}
template <class Fn>
std::string WithSelPower(Fn fn) {
  // Empty in two cases: nothing is selected, or the selected object has no ZRPower.
  ZRPower* p = SelPower();
  return p != nullptr ? fn(*p) : std::string();
}

// A one-shot switch: "1" once, clearing the flag.
std::string OneShot(bool& bFlag) {
  // Reading changes the state: when two widgets ask for the same flag, the first to refresh gets
  // the "1" and the other sees "0".
  if (!bFlag) return "0";
  bFlag = false;
  return "1";
}

// order keeps the keys as listed and map serves the lookups. Both hold string views, so a key has
// to outlive the table, as the string literals in BuildTable do.
struct KeyTable {
  std::vector<std::pair<std::string_view, Answer>> order;
  std::unordered_map<std::string_view, Answer> map;
};

// Lists the answers by subject. The lambdas given to add capture nothing, which lets them convert
// to the Answer function pointer; what they need they fetch when called. A lambda that returns
// literals in one branch and strings in another has to spell out std::string as its return type.
KeyTable BuildTable() {
  KeyTable t;
  auto add = [&t](std::string_view key, Answer fn) {
    // emplace refuses a key that is already there, so the first answer stands for lookups. The
    // repeat is logged and still enters order.
    if (!t.map.emplace(key, fn).second) engine::log::error("ValueUI: key \"" + std::string(key) + "\" listed twice");
    t.order.emplace_back(key, fn);
  };

  // Planet, face and season.
  add("승급남은시간", [](ValueUI&) -> std::string {
    const double d = (ZRGlobal::RANKRESETTIME - engine::DateTime::utcNow()).totalSeconds();
    // With less than a whole second left, or once the time has passed, the text is empty.
    if (!(d >= 1.0)) return "";
    const std::int64_t s = static_cast<std::int64_t>(d);
    // Hours are not folded into days: 90061 seconds gives 25:01:01.
    return engine::text::format("{0:00}:{1:00}:{2:00}", {s / 3600, (s / 60) % 60, s % 60});
  });
  add("다음공격력업그레이드가격", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.NextUpgradeGold()); }); });
  add("행성희든아이템", [](ValueUI&) -> std::string {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    // The planet comes from the page and its block from the data table; with either absent the
    // answer is empty.
    return WithOpt(MapPlanet(), [data](int planet) { return data != nullptr ? N(data->GetRes3Block(planet)) : std::string(); });
  });
  add("행성희든아이템개수", [](ValueUI&) {
    // Goes by stage, while the item keys around it go by planet.
    return WithOpt(MapStage(), [](int stage) {
      return WithProfile([stage](ZRHeroManager& p) { return N(p.GetRes(stage)) + "/" + N(ZRGlobal::HIDENITEMCOUNT); });
    });
  });
  add("행성희든아이템등급", [](ValueUI&) {
    return WithHiddenItem([](const ZRStruct::GITEMDATA& d) { return ZRGlobal::GetGradeItemName(d.level); });
  });
  add("행성희든아이템HP", [](ValueUI&) { return WithHiddenItem([](const ZRStruct::GITEMDATA& d) { return N(d.hp); }); });
  add("행성희든아이템이름", [](ValueUI&) { return WithHiddenItem([](const ZRStruct::GITEMDATA& d) { return d.m_szTitle; }); });
  add("전체블록현황", [](ValueUI&) {
    return WithOpt(MapStage(), [](int stage) {
      return WithProfile([stage](ZRHeroManager& p) {
        // The rate is a fraction and is cut, not rounded: 0.996 shows 99. The localized text
        // serves as the pattern, so a translation has to keep {0}.
        return engine::text::format(ZRLib::Localize("남은블록 {0}%"), {engine::math::truncToInt(p.GetStageRate(stage) * 100.0f)});
      });
    });
  });
  add("일일미션티켓보상", [](ValueUI&) { return N(ZRGlobal::DAYMISSIONTICKET); });
  add("일일미션보상", [](ValueUI&) { return N(ZRGlobal::DAYMISSION); });
  add("일일상점리셋가격", [](ValueUI&) { return N(ZRGlobal::TODAY_RESET); });
  add("시즌기간", [](ValueUI&) { return ZRGlobal::EVENTSEASON1 + "~" + ZRGlobal::EVENTSEASON2; });
  add("정복회수", [](ValueUI&) {
    return WithOpt(MapPlanet(), [](int planet) { return WithProfile([planet](ZRHeroManager& p) { return N(p.GetEndTaskPlanet(planet)); }); });
  });

  // Badges and one-shot switches.
  add("메일이있는가?", [](ValueUI&) { return Flag(ZRGlobal::g_bIsMail); });
  add("강화할수있는가?", [](ValueUI&) { return Flag(ValueUI::Check_Enchant()); });
  add("블록교환가능한가?", [](ValueUI&) { return Flag(ChangeBlock()); });
  // One badge for two causes. The block check comes first, so the gold prices are not looked up
  // when it already answers yes.
  add("비행기창 알람", [](ValueUI&) { return Flag(ChangeBlock() || ValueUI::Check_Enchant()); });
  add("인벤에 블록이 없다.", [](ValueUI&) -> std::string {
    const ZRInvenManager* inven = Inven();
    // The key asks whether there is no block, so the answer is inverted: "0" when one is held. A
    // missing inventory counts as holding none.
    return inven != nullptr && inven->IsHaveItem("shipblock") ? "0" : "1";
  });
  add("게임이처음인가?", [](ValueUI&) { return Flag(ZRGlobal::g_bGameBegin()); });
  add("퀘스트 보상있음", [](ValueUI&) { return OptFlag(BaseUI::Ask(BaseUI::g_kServices.IsQuestReward)); });
  add("일일 보상있음", [](ValueUI&) { return OptFlag(BaseUI::Ask(BaseUI::g_kServices.IsDayMissionReward)); });
  add("체크변수활성화1", [](ValueUI&) { return OneShot(ZRGlobal::g_bCheckValue1); });
  add("체크변수활성화2", [](ValueUI&) { return OneShot(ZRGlobal::g_bCheckValue2); });
  add("체크변수활성화3", [](ValueUI&) { return OneShot(ZRGlobal::g_bCheckValue3); });
  add("계속하기 멀티", [](ValueUI&) { return N(ZRGlobal::MULTI_CONTINUE); });
  add("입장권개수", [](ValueUI&) -> std::string {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    return WithOpt(MapPlanet(), [data](int planet) {
      return data != nullptr ? "x " + N(data->GetPlanetData(planet).m_nTicket) : std::string();
    });
  });
  // The mode ranges of these view keys overlap: mode 0 answers "1" here and to the next key, mode
  // 2 to the next key and to the one for modes 2 and 3, and mode 3 to that last one alone.
  // Changing one range does not move the others.
  add("행성보기인가", [](ValueUI&) { return ViewIs([](int m) { return m < 1 || m > 4; }); });
  add("행성보기", [](ValueUI&) { return ViewIs([](int m) { return m >= 0 && m <= 2; }); });
  add("멀티행성보기", [](ValueUI&) { return ViewIs([](int m) { return m == 4; }); });
  add("은하보기", [](ValueUI&) { return ViewIs([](int m) { return m == 2 || m == 3; }); });
  add("정복했는가", [](ValueUI&) {
    return WithOpt(MapStage(), [](int stage) { return WithProfile([stage](ZRHeroManager& p) { return Flag(p.IsEndTask(stage)); }); });
  });
  add("광고보상입장권", [](ValueUI&) { return N(ZRGlobal::REWARDTICKET); });
  add("보석", [](ValueUI& w) -> std::string {
    // A sprite gets a picture name and a text gets the amount held; other types have no use for
    // either.
    if (w.m_Type != UITYPE::SPRITE && w.m_Type != UITYPE::TEXT) return "";
    return WithProfile([&w](ZRHeroManager& p) -> std::string {
      // Planet ids from 1 up are folded onto six gems: 6 gives 6, 7 gives 1 and 13 gives 1 again.
      const int k = (p.m_nPlanetID() - 1) % 6 + 1;
      if (w.m_Type == UITYPE::SPRITE) return "gem_" + N(k);
      const ZRTableManager* tables = ZRTableManager::Instance();
      // The gem number is turned into an item id through the table, because the inventory counts
      // by item id. Without the tables the id is 0.
      const int id = tables != nullptr ? tables->GetTableInt("QRD_아이템 - 보석", "ID", k) : 0;
      return N(ItemCount(id));
    });
  });
  add("UPLOADFILE", [](ValueUI&) { return N(ZRGlobal::UPLOADCASH); });
  add("OnlyBuyDesign", [](ValueUI&) { return N(ZRGlobal::OnlyBuyDesign); });
  add("남은시간", [](ValueUI&) {
    // Length minus elapsed time: a length of 60 started at 100 leaves 30 at time 130. Start and
    // length are static, so widgets on this key show the same timer.
    return ZRLib::GetTimeString(ValueUI::g_fLifeTimer - (engine::Time::now() - ValueUI::g_fStartTimer));
  });
  add("타이머", [](ValueUI&) { return ZRLib::GetTimeString(engine::Time::now() - ValueUI::g_fStartTimer); });

  // The player's ship.
  add("비행기레벨", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.nSlotLevel); }); });
  add("주인공 블록수", [](ValueUI&) {
    return WithHero([](ZRHero& h) {
      const ZRHeroManager* p = Profile();
      // Without a profile the total reads 0 while the ship's own count is still shown.
      return engine::text::format("{0}/{1}", {h.m_nBlockCount, p != nullptr ? p->m_nAirBlockCount : 0});
    });
  });
  add("주인공 HP", [](ValueUI&) { return WithHero([](ZRHero& h) { return N(h.GetMaxHP()); }); });
  add("주인공 Damage", [](ValueUI&) { return WithHero([](ZRHero& h) { return N(h.GetDamage()); }); });
  add("주인공 Speed", [](ValueUI&) { return WithHero([](ZRHero& h) { return F(h.GetSpeed()); }); });
  add("Leveltext", [](ValueUI&) { return WithHero([](ZRHero& h) { return "Lv. " + N(h.NLevel()); }); });
  add("Level", [](ValueUI&) { return WithHero([](ZRHero& h) { return N(h.NLevel()); }); });
  add("HP", [](ValueUI& w) -> std::string {
    const ZRPower* p = HeroPower();
    if (p == nullptr) return "";
    // A slider parses the string back into a number, so it gets the bare rate; other types get a
    // pair such as 80/100.
    if (w.m_Type == UITYPE::SLIDER) return F(p->FhpRate());
    return engine::text::format("{0}/{1}", {p->GetHP(), p->m_nHp});
  });
  add("Energy", [](ValueUI& w) -> std::string {
    const ZRPower* p = HeroPower();
    if (p == nullptr) return "";
    if (w.m_Type == UITYPE::SLIDER) return F(p->FEnRate());
    // The maximum is cut to a whole number, so the pair shows no decimals on its right side.
    return engine::text::format("{0}/{1}", {p->GetEnergy(), engine::math::truncToInt(p->m_fEnergy)});
  });
  add("name", [](ValueUI&) { return WithHero([](ZRHero& h) { return h.object().name(); }); });
  add("Face", [](ValueUI&) { return WithHero([](ZRHero& h) { return h.m_szFace; }); });
  add("MyPriceF", [](ValueUI&) {
    // Two decimals are fixed by the pattern: 3.5 shows as 3.50.
    return WithHero([](ZRHero& h) { return engine::text::format("{0:0.00}", {h.GetPricef()}); });
  });

  // The purchase hand-off.
  add("구매상품", [](ValueUI&) { return ZRLib::Localize(ValueUI::g_szGoodsName); });
  add("구매코인종류", [](ValueUI&) { return ZRGlobal::GetCoinSpriteStr(ValueUI::g_nCoinType); });
  add("구매가격", [](ValueUI&) { return ValueUI::g_szPrice; });
  add("구매상품설명", [](ValueUI&) { return ZRLib::Localize(ValueUI::g_szGoodsHelp); });

  // The selected item.
  add("SelectItem_HP", [](ValueUI&) { return N(ValueUI::g_kSelectItemData.hp); });
  // Shows pricesell, whereas the "Price" text of ItemInfoSlot shows the record's price.
  add("SelectItem_Price", [](ValueUI&) { return N(ValueUI::g_kSelectItemData.pricesell); });
  add("SelectItem_info", [](ValueUI&) { return ValueUI::g_kSelectItemData.szInfo; });
  add("SelectItem_Name", [](ValueUI&) { return ValueUI::g_kSelectItemData.m_szTitle; });
  add("SelectItem_Deamge", [](ValueUI&) { return N(SelWeapon().Damage); });
  // Reads the buster record; Select_WeaponSpeed reads the weapon record under the same item id.
  add("SelectItem_Speed", [](ValueUI&) { return F(SelBuster().Speed); });
  add("SelectItem", [](ValueUI&) { return N(ValueUI::g_kSelectItemData.nID); });
  add("SelectGrade", [](ValueUI&) { return ZRGlobal::GetGradeItemName(ValueUI::g_kSelectItemData.level); });
  add("SelectItemRange", [](ValueUI&) { return N(SelWeapon().Range); });
  add("SelectItemCount", [](ValueUI&) { return N(ItemCount(ValueUI::g_kSelectItemData.nID)); });
  add("Select_Buster", [](ValueUI&) { return std::string("+"); });
  add("Select_WeaponSpeed", [](ValueUI&) { return N(SelWeapon().Speed); });
  add("Select_WeaponRange", [](ValueUI&) { return N(SelWeapon().Range); });
  add("Select_WeaponDamage", [](ValueUI&) { return N(SelWeapon().Damage); });
  add("Select_WeaponType", [](ValueUI&) { return SelWeapon().szType; });

  // The selected object.
  add("Target_HP", [](ValueUI&) { return WithSelPower([](ZRPower& p) { return N(p.GetHP()); }); });
  add("Target_Energy", [](ValueUI&) { return WithSelPower([](ZRPower& p) { return N(p.GetEnergy()); }); });
  add("Target_HP2", [](ValueUI&) {
    return WithSelPower([](ZRPower& p) { return engine::text::format("{0}/{1}", {p.GetHP(), p.m_nHp}); });
  });
  add("Select_Leveltext", [](ValueUI&) { return WithSel([](ZRObject& o) { return "Lv. " + N(o.NLevel()); }); });
  // Adds one without an upper limit, so a target at its highest level still shows a next one.
  add("Select_Leveltext_Next", [](ValueUI&) { return WithSel([](ZRObject& o) { return "Lv. " + N(o.NLevel() + 1); }); });
  add("Select_Level", [](ValueUI&) { return WithSel([](ZRObject& o) { return N(o.NLevel()); }); });
  add("Select_Damage", [](ValueUI&) { return WithSel([](ZRObject& o) { return N(o.GetDamage()); }); });
  // Asks the ship itself, whereas Target_HP asks its ZRPower and therefore also answers for
  // selected objects of other classes that have one.
  add("Select_HP", [](ValueUI&) { return WithSelAir([](ZRAirObject& o) { return F(o.GetHP()); }); });
  add("Select_Airlevel", [](ValueUI&) {
    // Up to 100 blocks count as level 1, then each further block adds a level: 150 blocks give 51.
    return WithSelAir([](ZRAirObject& o) { return N(std::max(o.m_nBlockCount - 99, 1)); });
  });
  add("Select_BlockCount", [](ValueUI&) { return WithSelAir([](ZRAirObject& o) { return N(o.m_nBlockCount); }); });
  add("Select_AirPrice", [](ValueUI&) { return WithSel([](ZRObject& o) { return N(o.GetPrice()); }); });
  add("Target_name", [](ValueUI&) { return WithSel([](ZRObject& o) { return o.object().name(); }); });
  add("Target_Face", [](ValueUI&) { return WithSel([](ZRObject& o) { return o.m_szFace; }); });
  add("Target_Score", [](ValueUI&) { return WithSel([](ZRObject& o) { return N(o.m_nRankPoint); }); });
  add("Target_Grade", [](ValueUI&) { return WithSel([](ZRObject& o) { return ZRGlobal::GetGradeFileName(o.GetGrade()); }); });


  // The focused list's selected row.
  add("Select_title", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("제목"); }); });
  add("Select_help", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("설명"); }); });
  add("Select_Ranking", [](ValueUI& w) {
    return WithRow([&w](ScrollListUI& l) { return RankAnswer(w, l.GetSelectValueInt("Ranking")); });
  });
  add("Select_UserName", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("Name"); }); });
  add("Select_Score", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("RankPoint"); }); });
  add("Select_CoinType", [](ValueUI& w) -> std::string {
    // The answer is a sprite name, which would be meaningless as text, so other types get nothing.
    if (w.m_Type != UITYPE::SPRITE) return "";
    return WithRow([](ScrollListUI& l) { return ZRGlobal::GetCoinSpriteStr(l.GetSelectValueInt("코인유형")); });
  });
  add("Select_Tip", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("Tip"); }); });
  add("Select_UserLike", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("Like"); }); });
  add("Select_BlockLv", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("blocklevel"); }); });
  add("Select_Price", [](ValueUI&) { return WithRow([](ScrollListUI& l) { return l.GetSelectValue("Price"); }); });
  add("Select_Grade", [](ValueUI& w) -> std::string {
    // One key in two forms: a texture widget gets a file name to load, a text widget the grade's
    // wording.
    if (w.m_Type == UITYPE::TEXTURE) return WithRow([](ScrollListUI& l) { return ZRGlobal::GetGradeFileName(l.GetSelectValueInt("Grade")); });
    if (w.m_Type == UITYPE::TEXT) return WithRow([](ScrollListUI& l) { return ZRGlobal::GetGradestring(l.GetSelectValueInt("Grade")); });
    return "";
  });

  // Other pages.
  add("Select_ChangePrice", [](ValueUI& w) -> std::string {
    if (w.m_Type != UITYPE::TEXT) return "";
    return WithOpt(BaseUI::Ask(BaseUI::g_kServices.GetChangePrice), [&w](int price) {
      if (w.m_kText) {
        // This answer also colours the asking text: red when the wallet holds fewer gems than the
        // price, otherwise cyan, so 50 gems against a price of 50 is cyan. The colour is set at
        // each refresh and follows the wallet.
        const bool bShort = Coin(ZREnum::COIN::GEM) < price;
        w.m_kText->color = bShort ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 1.0f, 1.0f, 1.0f};
      }
      return N(price);
    });
  });
  add("현재지역이름", [](ValueUI&) {
    // The callback hands the string on unchanged; WithOpt is there for the empty answer when no
    // page replies.
    return WithOpt(BaseUI::Ask(BaseUI::g_kServices.CurrentAreaName), [](const std::string& s) { return s; });
  });
  add("현재행성이름", [](ValueUI&) {
    return WithOpt(BaseUI::Ask(BaseUI::g_kServices.CurrentPlanetName), [](const std::string& s) { return s; });
  });
  add("Gold_UpgradeDlg", [](ValueUI& w) -> std::string {
    // The sprite name does not depend on the page, so it is answered before the page is asked.
    if (w.m_Type == UITYPE::SPRITE) return "gold";
    return WithOpt(BaseUI::Ask(BaseUI::g_kServices.GetUpgradeGold), [](int gold) { return N(gold); });
  });
  add("PVPTarget_name", [](ValueUI&) {
    return WithOpt(BaseUI::Ask(BaseUI::g_kServices.GetPVPTargetName), [](const std::string& s) { return s; });
  });
  add("일일상점존재하나", [](ValueUI&) { return OptFlag(BaseUI::Ask(BaseUI::g_kServices.IsTodayGoods)); });

  // The wallet.
  add("Gold", [](ValueUI& w) -> std::string {
    // A sprite gets the currency's picture name and other types its amount, so an icon and the
    // number beside it can use the same key.
    return w.m_Type == UITYPE::SPRITE ? "gold" : N(Coin(ZREnum::COIN::GOLD));
  });
  add("Gem", [](ValueUI& w) -> std::string {
    return w.m_Type == UITYPE::SPRITE ? "gem" : N(Coin(ZREnum::COIN::GEM));
  });
  add("입장권", [](ValueUI& w) -> std::string {
    return w.m_Type == UITYPE::SPRITE ? "ticket" : N(Coin(ZREnum::COIN::TICKET));
  });

  // Duels, ranking and grade.
  add("PVP_TICKET", [](ValueUI&) { return "x" + N(ZRGlobal::PVP_TICKET); });
  // Shares NextUpgradeGold with the upgrade price key near the top of the table, so the two show
  // the same number.
  add("PVP_GOLD", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.NextUpgradeGold()); }); });
  add("PVPSCORE", [](ValueUI&) { return "+" + N(ZRGlobal::PVP_SCORE); });
  // A loss shows one point less than a win: with a PVP_SCORE of 10 the two keys read "+10" and
  // "-9".
  add("-PVPSCORE", [](ValueUI&) { return "-" + N(ZRGlobal::PVP_SCORE - 1); });
  add("PVP점수획득", [](ValueUI&) {
    return engine::text::format(ZRLib::Localize("{0}점을 획득하였습니다!!"), {ZRGlobal::PVP_SCORE});
  });
  add("PVP점수뺏김", [](ValueUI&) {
    // Uses the same reduced value as "-PVPSCORE"; change both together, or the message and the
    // label disagree.
    return engine::text::format(ZRLib::Localize("{0}점을 잃어버렸습니다"), {ZRGlobal::PVP_SCORE - 1});
  });
  add("MyLike", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.m_nLike); }); });
  add("MyPrice", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.m_nPrice()); }); });
  add("MyScore", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.m_nRankPoint); }); });
  add("나의 등수", [](ValueUI&) {
    // Ranking 0 shows as dashes here, while MyRank gives a text widget "0" for it.
    return WithProfile([](ZRHeroManager& p) { return p.m_nRanking == 0 ? std::string("--") : N(p.m_nRanking); });
  });
  add("MyRank", [](ValueUI& w) { return WithProfile([&w](ZRHeroManager& p) { return RankAnswer(w, p.m_nRanking); }); });
  add("GradeName", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradestring(p.m_nGrade); }); });
  add("GradeName next", [](ValueUI&) {
    // The next grade is passed on without a limit, so the lookup decides what a grade past the
    // last one shows.
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradestring(p.m_nGrade + 1); });
  });
  add("Grade", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeFileName(p.m_nGrade); }); });
  add("GradeLevel", [](ValueUI&) {
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeLevelFileName(p.m_nGrade); });
  });
  add("Grade next", [](ValueUI&) {
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeFileName(p.m_nGrade + 1); });
  });
  add("Grade 1", [](ValueUI&) {
    // Integer division finds the group of three that holds the grade, and the three keys add 0, 1
    // and 2: grade 7 gives 6, 7 and 8.
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeFileName(p.m_nGrade / 3 * 3 + 0); });
  });
  add("Grade 2", [](ValueUI&) {
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeFileName(p.m_nGrade / 3 * 3 + 1); });
  });
  add("Grade 3", [](ValueUI&) {
    return WithProfile([](ZRHeroManager& p) { return ZRGlobal::GetGradeFileName(p.m_nGrade / 3 * 3 + 2); });
  });
  add("멀티회수", [](ValueUI&) { return WithProfile([](ZRHeroManager& p) { return N(p.MultiCount); }); });
  add("최대멀티회수", [](ValueUI&) { return N(ZRGlobal::MULTICOUNT); });
  add("멀티회수표현", [](ValueUI&) {
    return WithProfile([](ZRHeroManager& p) { return engine::text::format("({0}/{1})", {p.MultiCount, ZRGlobal::MULTICOUNT}); });
  });
  add("멀티입장료", [](ValueUI&) { return N(ZRGlobal::MULTIENTERPRICE); });

  // Chance: one in n, a new draw at every refresh.
  add("랜덤", [](ValueUI& w) { return Flag(ZRLib::Random(0, ZRLib::ConvertInt(w.m_szMaxValues)) == 0); });
  return t;
}

const KeyTable& Table() {
  // A function-local static is built at the first call, and once even if calls overlap. That also
  // keeps it independent of the order in which statics of other files are initialized.
  static const KeyTable table = BuildTable();
  return table;
}

}  // namespace

std::vector<std::string_view> ValueUI::KeyList() {
  std::vector<std::string_view> keys;
  // Walks order rather than map, because a hash map lists its entries in no dependable order.
  for (const auto& [key, fn] : Table().order) keys.push_back(key);
  return keys;
}

std::string ValueUI::GetValueString(std::string_view szValue) {
  const auto& map = Table().map;
  const auto it = map.find(szValue);
  // An unknown key gives "" without a log entry, so a misspelt key shows up as an empty widget.
  return it != map.end() ? it->second(*this) : std::string();
}

std::string ValueUI::Localize(const std::string& sz) const { return ZRLib::Localize(sz); }

float ValueWidget::GetValueRate(std::string_view szValue) {
  float f = 0.0f;
  // This key's string form is a clock text, not a number, so its rate is worked out from the timer
  // directly. It is elapsed over length and grows while the text counts down: 15 s into 60 s gives
  // 0.25.
  if (szValue == "남은시간") {
    f = (engine::Time::now() - TimerStart()) / TimerLength();
  } else {
    f = ZRLib::ConvertFloat(GetValueString(szValue));
  }
  // A timer length of zero would give infinity or NaN, and both become 0. Finite values pass
  // without a clamp, even outside 0 to 1.
  return std::isfinite(f) ? f : 0.0f;
}

bool ValueUI::Check_Enchant() {
  const std::int32_t g = Coin(ZREnum::COIN::GOLD);
  // With 1000 gold or less the answer is no, without a look at the prices.
  if (g <= 1000) return false;
  const ZRHeroManager* p = Profile();
  if (p == nullptr) return false;
  // One affordable upgrade, damage or range, is enough. Prices follow the current levels, so the
  // answer can change after an upgrade as well as after a gain of gold.
  return g >= p->GetWeaponDamageGold(p->GetWeaponDamageLevel(1)) || g >= p->GetWeaponRangeGold(p->GetWeaponRangeLevel(1));
}

// --- Lifecycle ------------------------------------------------------------------------------------

void ValueWidget::onWake() {
  // Components the object lacks leave an empty reference, so the refresh code checks a reference
  // before it writes through it.
  engine::SceneObject& o = object();
  m_kText = engine::Ref<engine::ui::Text>(o.getComponent<engine::ui::Text>());
  m_kSlider = engine::Ref<engine::ui::Slider>(o.getComponent<engine::ui::Slider>());
  m_kRawImage = engine::Ref<engine::ui::TextureImage>(o.getComponent<engine::ui::TextureImage>());
  m_kSprite = engine::Ref<engine::ui::Image>(o.getComponent<engine::ui::Image>());
  m_kItemInfo = engine::Ref<ItemInfoSlot>(o.getComponent<ItemInfoSlot>());
  // A type chosen beforehand is kept. For AUTO the order below decides when an object carries
  // several components: an item panel wins over a text, and a text over a slider or picture. With
  // none of them the type stays AUTO and refreshes do nothing.
  if (m_Type != UITYPE::AUTO) return;
  if (m_kItemInfo) {
    m_Type = UITYPE::ITEMSLOT;
  } else if (m_kText) {
    m_Type = UITYPE::TEXT;
  } else if (m_kSlider) {
    m_Type = UITYPE::SLIDER;
  } else if (m_kRawImage) {
    m_Type = UITYPE::TEXTURE;
  } else if (m_kSprite) {
    // A filled image is driven as a gauge through its fill amount; another image has its picture
    // swapped.
    m_Type = m_kSprite->type == engine::ui::ImageType::Filled ? UITYPE::SPRITESLIDER : UITYPE::SPRITE;
  }
}

void ValueWidget::onStart() {
  m_bStarted = true;
  StartLoop();
}

void ValueWidget::onEnable() {
  // Before onStart has run, an enable does nothing and onStart begins the loop; later enables
  // begin it again.
  if (m_bStarted) StartLoop();
}

// Settles a count-up that is under way, so the text is not left at a number in between.
void ValueWidget::onDisable() { EndTask(); }

void ValueWidget::StartLoop() {
  // Stopping first keeps one refresh loop per widget however often this is called.
  stopRoutine("IRun");
  startRoutine(IRun(), "IRun");
}

engine::Routine ValueWidget::IRun() {
  // The loop ends by itself once the object is inactive; the next onEnable starts a new one.
  while (object().activeInHierarchy()) {
    // Until the game has started the loop just waits, so the first refresh can come up to m_fDelay
    // seconds after the start.
    if (ZRGlobal::g_bGameStart) UpdateData();
    co_await engine::seconds(m_fDelay);
  }
}

// Closes a count-up, either at its end or when the widget is disabled. The number shown stays in
// m_nTempValue as the starting point of the next count-up.
void ValueWidget::EndTask() {
  // Without a count-up under way the target is not meant for display, and writing it would
  // overwrite the text.
  if (m_bTempRun) {
    SetText(N(m_nTempMaxValue));
    m_nTempValue = m_nTempMaxValue;
  }
  stopRoutine("IncRun");
  m_nTempMaxValue = 0;
  m_bTempRun = false;
}

void ValueWidget::SetText(const std::string& sz) {
  if (m_kText) m_kText->setText(sz);
}

// --- Refresh --------------------------------------------------------------------------------------

void ValueWidget::UpdateData() {
  // Refreshes wait for the tables, the ship and the profile, even for keys that need none of them;
  // until then the widget keeps what it shows.
  if (ZRArrayManager::Instance() == nullptr || Hero() == nullptr || Profile() == nullptr) return;
  switch (m_Type) {
    case UITYPE::SLIDER: {
      if (!m_kSlider) return;
      float f = 0.0f;
      // With m_szMaxValues set, both fields are keys and the slider shows their ratio: 30 of 120
      // gives 0.25. Without it the answer has to be a rate already.
      if (!m_szMaxValues.empty()) {
        f = ZRLib::ConvertFloat(GetValueString(m_szValues)) / ZRLib::ConvertFloat(GetValueString(m_szMaxValues));
        // 0/0 is no position at all; a clamp would let it through.
        f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
      } else {
        f = GetValueRate(m_szValues);
      }
      m_kSlider->setValue(f);
      return;
    }
    case UITYPE::TEXT: {
      if (!m_kText) return;
      const std::string v = GetValueString(m_szValues);
      // A maximum takes precedence over m_szFormat, which is then ignored. The last branch shows
      // the answer as it is, while the other two localize it first.
      if (!m_szMaxValues.empty()) {
        SetText(engine::text::format("{0}/{1}", {Localize(v), GetValueString(m_szMaxValues)}));
      } else if (!m_szFormat.empty()) {
        SetText(engine::text::format(Localize(m_szFormat), {Localize(v)}));
      } else {
        SetText(v);
      }
      return;
    }
    case UITYPE::TEXTURE: {
      ZRResourceManager* res = ZRResourceManager::Instance();
      if (m_kRawImage && res != nullptr) m_kRawImage->texture = res->GetTexture(GetValueString(m_szValues));
      return;
    }
    case UITYPE::ICON: {
      ZRResourceManager* res = ZRResourceManager::Instance();
      if (m_kRawImage && res != nullptr) {
        // The answer is an item id in text form, so it is parsed back into a number for the icon
        // lookup.
        m_kRawImage->texture = res->GetItemIcon(ZRLib::ConvertInt(GetValueString(m_szValues)));
      }
      return;
    }
    case UITYPE::SPRITE: {
      ZRResourceManager* res = ZRResourceManager::Instance();
      // Without a resource manager the sprite is cleared here, while the two texture cases above
      // keep the old picture.
      if (m_kSprite) m_kSprite->sprite = res != nullptr ? res->GetSprite(GetValueString(m_szValues)) : nullptr;
      return;
    }
    case UITYPE::SPRITESLIDER:
      if (m_kSprite) m_kSprite->fillAmount = GetValueRate(m_szValues);
      return;
    case UITYPE::ITEMSLOT:
      if (m_kItemInfo) {
        // m_nCount is not set here, so a "Count" text in the panel shows the count that was put
        // there separately.
        m_kItemInfo->m_nItem = ZRLib::ConvertInt(GetValueString(m_szValues));
        m_kItemInfo->UpdateData();
      }
      return;
    case UITYPE::SHOWHIDE:
      ShowHide(ZRLib::ConvertInt(GetValueString(m_szValues)));
      return;
    case UITYPE::INC_NUMBER:
      // A count-up under way is not disturbed; a value that changed meanwhile is picked up by the
      // first refresh after it ends.
      if (!m_bTempRun) StartCount(ZRLib::ConvertInt(GetValueString(m_szValues)));
      return;
    case UITYPE::FACE:
    case UITYPE::AUTO:
      return;
  }
}

void ValueWidget::ShowHide(std::int32_t nValue) {
  // A child is switched rather than the widget's own object, because an inactive object ends IRun
  // and the widget could not show itself again.
  engine::SceneObject* child = ZRLib::FindChild(&object(), "visible");
  if (child == nullptr) return;
  // The tween's callback runs later, when the child or this widget may be gone. The references are
  // tested there, where plain pointers could dangle.
  engine::Ref<engine::SceneObject> kChild(child);
  engine::Ref<ValueWidget> self(this);
  // The child's own active flag tells whether anything has to change, so repeated refreshes with
  // the same answer start no new tween.
  if (nValue == 1 && !child->activeSelf()) {
    child->setActive(true);
    if (!m_bDWTFlag) {
      child->transform().setLocalScale(engine::Vec3::zero());
      engine::tween::scale(child->transform(), 1.0f, kScaleTime)->onComplete([self] {
        if (self) self->m_bDWTFlag = false;
      });
    }
    m_bDWTFlag = true;
  } else if (nValue != 1 && child->activeSelf()) {
    // m_bDWTFlag is set while a scale is running. A hide asked for during the growth starts
    // nothing, and the first refresh after the growth ends carries it out. A show asked for during
    // the shrinking waits likewise, as the child is still active until then.
    if (!m_bDWTFlag) {
      engine::tween::scale(child->transform(), 0.0f, kScaleTime)->onComplete([self, kChild] {
        if (kChild) {
          kChild->setActive(false);
          // Full size is restored once the child is hidden, so an activation without the tween
          // does not bring it back at scale zero.
          kChild->transform().setLocalScale(engine::Vec3::one());
        }
        if (self) self->m_bDWTFlag = false;
      });
    }
    m_bDWTFlag = true;
  }
}

void ValueWidget::StartCount(std::int32_t nValue) {
  // Refreshes repeat the same value, and one that is already shown starts nothing. Zero is let
  // through, so a widget whose last value is 0 still gets its "0" written.
  if (nValue != 0 && nValue == m_nTempValue) return;
  // Target and flag are set before the routine starts, because IncRun reads the target first and
  // EndTask writes it only while the flag is set.
  m_nTempMaxValue = nValue;
  m_bTempRun = true;
  stopRoutine("IncRun");
  startRoutine(IncRun(), "IncRun");
}

engine::Routine ValueWidget::IncRun() {
  const double fStart = engine::Time::nowPrecise();
  const std::int32_t nFrom = m_nTempValue;
  // Widened before the subtraction because the distance can exceed 32 bits: from -2000000000 to
  // 2000000000 is 4000000000.
  const std::int64_t nSpan = static_cast<std::int64_t>(m_nTempMaxValue) - nFrom;
  for (;;) {
    const double fElapsed = engine::Time::nowPrecise() - fStart;
    if (fElapsed > kCountTime) break;
    // Moves in a straight line: from 100 to 300, after 0.25 s of the 0.5 s, half of 200 is added
    // and 200 is shown. A negative span counts down in the same way.
    SetText(N(nFrom + static_cast<std::int64_t>(fElapsed / kCountTime * static_cast<double>(nSpan))));
    co_await engine::nextFrame();
  }
  // The steps above can stop short of the target, so EndTask writes the exact number. It also
  // stops this routine by name, so the call stays last.
  EndTask();
}
