/*
 * Switches two groups of scene objects, one for a true and one for a false answer, by polling a
 * condition. IRun starts on enable and calls UpdateData, which asks GetValue; that reads a
 * numbered flag, a tutorial step or, with neither number set, a named row of the Conditions table.
 * The rows question the profile, global state and the service hooks of BaseUI. Both groups are
 * hidden on wake and wait for the first refresh after the game has started.
 */
#include "ui/widgets/ZRShowUI.hpp"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRPrefsManager.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// Play modes of GamePlay::m_nWType.
constexpr int WAR = 0;
constexpr int PARMING = 1;
constexpr int MULTI = 2;
constexpr int PVP = 3;

const BaseUI::Services& Services() { return BaseUI::g_kServices; }

bool MoveGalaxy() { return BaseUI::Ask(Services().IsMoveGalaxy).value_or(false); }
bool ParmingEndShow() { return BaseUI::Ask(Services().IsParmingEndShow).value_or(false); }
int TutoWarPlayCount() { return BaseUI::Ask(Services().GetTutoWarPlayCount).value_or(0); }
// The fallback -1 matches none of the map types tested below (0, 1 to 3, and 4), so without an
// answer those rows are false.
int MapType() { return BaseUI::Ask(Services().GetSpaceMapType).value_or(-1); }
// An unanswered question gives an empty optional, which equals no number; the result is then false
// even for WAR, which is 0.
bool IsWType(int nType) { return BaseUI::Ask(Services().GetWType) == nType; }

const ZRHeroManager* Profile() { return ZRHeroManager::Instance(); }

// The profile's tutorial record of a step; false without a profile.
bool FirstDone(int num) {
  // Without a profile a step reads as not done. A caller that negates the result must therefore
  // test the profile itself, or its condition would hold before there is one.
  const ZRHeroManager* profile = Profile();
  return profile != nullptr && num >= 0 && num < ZRHeroManager::FIRSTDATACOUNT &&
         profile->m_bFirstData[static_cast<std::size_t>(num)];
}

// A profile question about the space map's selection; false without either.
template <class F>
bool AskSelection(std::optional<int> id, F&& ask) {
  const ZRHeroManager* profile = Profile();
  return profile != nullptr && id.has_value() && ask(*profile, *id);
}

// The count is a lower bound, so the rows built on it overlap: at 4 plays the rows asking for 1
// and 4 both hold, and at 5 the third joins them.
bool TutoWar(int nCount) { return !MoveGalaxy() && !ParmingEndShow() && TutoWarPlayCount() >= nCount; }

using Condition = bool (*)();

// Built on first use and kept. The keys are views of string literals, which live as long as the
// program, and a row must capture nothing, or it would not convert to the plain function pointer.
const std::unordered_map<std::string_view, Condition>& Conditions() {
  static const std::unordered_map<std::string_view, Condition> k = {
      {"클리어맵인가?",
       [] {
         return AskSelection(BaseUI::Ask(Services().GetStageID),
                             [](const ZRHeroManager& p, int stage) { return p.IsClearStage(stage); });
       }},
      {"투토전투1회", [] { return TutoWar(1); }},
      {"투토전투2회", [] { return TutoWar(4); }},
      {"투토전투3회", [] { return TutoWar(5); }},
      {"행성들이 움직인다!", [] { return MoveGalaxy(); }},
      {"게임시작", [] { return Profile() != nullptr && !FirstDone(1); }},
      {"유도탄활성화인가?",
       [] {
         const ZRHero* hero = ZRHero::Instance();
         return hero != nullptr && hero->m_bYudotan;
       }},
      {"블록을 처음 얻었다",
       [] { return Profile() != nullptr && !FirstDone(4) && BaseUI::Ask(Services().IsAddBlock).value_or(false); }},
      {"폭발범위가 작은가", [] { return Profile() != nullptr && Profile()->GetWeaponRangeLevel(1) < 4; }},
      {"멀티플레이인가", [] { return IsWType(MULTI); }},
      {"멀티인가", [] { return MapType() == 4; }},
      {"멀티맵인가", [] { return MapType() == 4; }},
      // The focused list's selected row is not readable yet: no row counts as liked.
      {"좋아요눌렀나?",
       [] {
         const ScrollListUI* list = ScrollListUI::g_kSelectScrol.get();
         return list != nullptr && Profile() != nullptr && Profile()->IsLikeUser(list->GetSelectValueInt("Id"));
       }},
      {"한국어인가",
       [] {
         const ZRPrefsManager* prefs = ZRPrefsManager::Instance();
         return prefs != nullptr && prefs->GetLanguage() == 0;
       }},
      {"차단유저인가?", [] { return Profile() != nullptr && Profile()->m_bBlockUser; }},
      {"광고제거하였나?", [] { return Profile() != nullptr && Profile()->m_bAdDel; }},
      {"입장가능한가?",
       [] {
         const std::optional<int> stage = BaseUI::Ask(Services().GetStageID);
         // Both ids are needed: the stage is tested here before the lambda dereferences it, and
         // AskSelection tests the planet.
         return stage.has_value() &&
                AskSelection(BaseUI::Ask(Services().GetPlanetID), [&](const ZRHeroManager& p, int planet) {
                  return p.IsEnterPlanet(planet, *stage);
                });
       }},
      {"정복했는가?",
       [] {
         return AskSelection(BaseUI::Ask(Services().GetPlanetID),
                             [](const ZRHeroManager& p, int planet) { return p.IsVictoryPlanet(planet); });
       }},
      {"정복한 구역인가?",
       [] {
         return AskSelection(BaseUI::Ask(Services().GetStageID),
                             [](const ZRHeroManager& p, int stage) { return p.IsEndTask(stage); });
       }},
      {"게임이처음인가?", [] { return ZRGlobal::g_bGameBegin(); }},
      {"왼쪽으로 갈수있나", [] { return BaseUI::Ask(Services().IsLeftPlanet).value_or(false); }},
      {"오른쪽으로 갈수있나", [] { return BaseUI::Ask(Services().IsRightPlanet).value_or(false); }},
      {"현재 행성보기", [] { return !ParmingEndShow() && MapType() == 0; }},
      {"행성보기인가",
       [] {
         const int type = MapType();
         return type >= 1 && type <= 3;
       }},
      {"무료멀티입장", [] { return Profile() != nullptr && Profile()->MultiCount < ZRGlobal::MULTICOUNT; }},
      {"싱글맵인가?", [] { return IsWType(WAR); }},
      {"PVP와전투", [] { return IsWType(WAR) || IsWType(PVP); }},
      {"블록캐기인가?",
       [] { return BaseUI::Ask(Services().IsParmingStart).value_or(false) && IsWType(PARMING); }},
      {"6번째행성도달했나", [] { return Profile() != nullptr && Profile()->m_nPlanetID() > 5; }},
      {"튜토리얼중인가", [] { return Profile() != nullptr && Profile()->m_bTuto; }},
      {"초보인가", [] { return Profile() != nullptr && !Profile()->m_bTuto && ZRGlobal::g_bGameBegin(); }},
  };
  return k;
}

void SetGroupActive(const std::vector<engine::Ref<engine::SceneObject>>& group, bool bActive) {
  // Empty references are skipped, so a group may have gaps.
  for (const engine::Ref<engine::SceneObject>& g : group) {
    if (engine::SceneObject* o = g.get()) o->setActive(bActive);
  }
}

}  // namespace

void ZRShowUI::onWake() { AllFalse(); }

void ZRShowUI::onEnable() { startRoutine(IRun(), "IRun"); }

// A number below 1 means unused, and a flag number wins over a step number. A flag is returned as
// stored, while a step is true as long as it is still undone.
bool ZRShowUI::GetValue(const std::string& szValue) {
  if (m_nValueList >= 1 || m_nTutoNumber >= 1) {
    const bool bFlag = m_nValueList >= 1;
    const int num = bFlag ? m_nValueList : m_nTutoNumber;
    const int count = bFlag ? VALUECOUNT : ZRHeroManager::FIRSTDATACOUNT;
    // With a count of 10 the numbers 1 to 9 pass, and 10 would index past the end. The warning is
    // logged once because the refresh loop comes back here every 0.3 s.
    if (num >= count) {
      if (!_bRangeLogged) {
        _bRangeLogged = true;
        engine::log::warn("ZRShowUI \"" + object().name() + "\": " + (bFlag ? "flag " : "tutorial step ") +
                          std::to_string(num) + " lies outside 1.." + std::to_string(count - 1));
      }
      return false;
    }
    // UpdateData leaves before this point during a flight; the test serves callers that ask
    // GetValue directly.
    if (MoveGalaxy()) return false;
    if (bFlag) return g_bValueList[static_cast<std::size_t>(num)];
    return Profile() != nullptr && !FirstDone(num);
  }
  return GetNamedValue(szValue);
}

bool ZRShowUI::GetNamedValue(const std::string& szValue) const {
  const auto& k = Conditions();
  const auto it = k.find(szValue);
  // An unlisted key is false, so a mistyped one shows the false group without any warning.
  return it != k.end() && it->second();
}

void ZRShowUI::UpdateData() {
  // A flag or step switch shows neither group while the camera flies: its false group would
  // otherwise stand for "done" in every flight.
  if ((m_nValueList >= 1 || m_nTutoNumber >= 1) && MoveGalaxy()) {
    AllFalse();
    return;
  }
  const bool v = GetValue(m_szValues);
  const auto& shown = v ? m_gShowtrue : m_gShowfalse;
  const auto& hidden = v ? m_gShowfalse : m_gShowtrue;
  engine::Ref<engine::SceneObject> help;
  // The last live object decides about the help: if the second of three has a help child and the
  // third has none, no help is shown.
  for (const engine::Ref<engine::SceneObject>& g : shown) {
    engine::SceneObject* o = g.get();
    if (o == nullptr) continue;
    o->setActive(true);
    // Each shown object replaces the step found so far, also with none.
    engine::SceneObject* first = o->child(0);
    const bool bHelp = first != nullptr && Services().HasShowHelp && Services().HasShowHelp(*first);
    help = bHelp ? engine::Ref<engine::SceneObject>(first) : engine::Ref<engine::SceneObject>();
  }
  // Hiding comes after showing, so an object listed in both groups ends up hidden.
  SetGroupActive(hidden, false);
  // Runs once both groups are switched, and again on each refresh while the step's parent is the
  // deciding object.
  if (engine::SceneObject* step = help.get()) {
    if (Services().ShowHelp) Services().ShowHelp(*step);
  }
}

void ZRShowUI::AllFalse() {
  SetGroupActive(m_gShowtrue, false);
  SetGroupActive(m_gShowfalse, false);
}

engine::Routine ZRShowUI::IRun() {
  while (true) {
    // Before the game starts the groups are left untouched. The wait stands outside this test,
    // since a loop that never suspends would block the main thread.
    if (ZRGlobal::g_bGameStart) UpdateData();
    co_await engine::seconds(0.3f);
  }
}
