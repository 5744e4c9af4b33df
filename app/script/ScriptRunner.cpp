/*
 * Plays a script of steps against the running game, one onUpdate per frame, and records what it
 * sees in a report. onWake hooks the request, terrain and analytics callbacks, and onDestroy
 * unhooks them. Each update lifts a pending tap, lets Observe refresh the stage and world figures,
 * then runs steps until one has to wait. RunStep decides whether a step is over, Act and
 * FireAtUnit turn it into clicks, taps and keys, and Holds answers conditions from Flag, Value and
 * the request log. Fail or Finish ends the run by setting m_bDone and quitting with 1 or 0.
 */
#include "app/script/ScriptRunner.hpp"

#include "app/script/HeadlessRun.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/event_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/udp/ZRUdpManager.hpp"
#include "opponents/ZRAIOwnerManager.hpp"
#include "net/users/ZRFakeUser.hpp"
#include "net/users/ZRFightUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/GameTitle.hpp"
#include "shell/Space_Map.hpp"
#include "shell/ZRMainGame.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/framework/BaseUI.hpp"
#include "world/controls/ZRJoystickCtrl.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/BombSlot.hpp"
#include "world/ship/ZRAction.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/weapons/ShootCursor.hpp"

using engine::Json;
using engine::SceneObject;

namespace script {

namespace {

// A click path's part: "Name[N]" is the N-th (1..999) match of Name, anything else the first.
std::pair<std::string, int> PathPart(const std::string& szPart) {
  // The suffix may be five characters long at most, brackets included, which gives the limit of
  // 999. "Item[3]" becomes "Item" and 3, while "Item[0]", "Item[]" and "Item[1000]" fail a check
  // and stay whole as names with match 1. An empty part returns at npos, before back() could read
  // from it.
  const std::size_t open = szPart.rfind('[');
  if (open == std::string::npos || open == 0 || szPart.back() != ']' || szPart.size() - open > 5) return {szPart, 1};
  int n = 0;
  const char* first = szPart.data() + open + 1;
  const char* last = szPart.data() + szPart.size() - 1;
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last || n < 1) return {szPart, 1};
  return {szPart.substr(0, open), n};
}

// The computer's units fly under the scene hub's unit directory: a stage's waves and a scripted
// fight's units alike.
const SceneObject* UnitDir() {
  // Null until the game object exists, so the callers check the result.
  const Game_App* app = Game_App::instance();
  return app != nullptr ? app->m_gMobDir.get() : nullptr;
}

// How near "tap unit" flies to a unit out of view.
constexpr float kNearUnit = 40.0f;
// Requests kept for the conditions; older ones fall away.
constexpr std::size_t kMaxRequests = 4096;

engine::input::InputInjector& Inject() { return engine::Runtime::current().input().injector(); }

std::string F1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Every page and window object, shown or not.
std::vector<BaseUI*> AllUI() { return engine::Scene::findObjectsOfType<BaseUI>(); }

// The level ends the game reports, kept for the runner (and passed on to the runtime's own).
class LevelLog : public engine::services::Analytics {
 public:
  explicit LevelLog(std::shared_ptr<engine::services::Analytics> next) : next_(std::move(next)) {}
  void levelStart(std::string_view level, const engine::services::AnalyticsParams& params) override {
    if (next_) next_->levelStart(level, params);
  }
  void levelEnd(std::string_view level, const engine::services::AnalyticsParams& params) override {
    std::string result;
    for (const auto& p : params) {
      // If several texts are named "Result", the last one wins. With none, the entry ends in a
      // bare colon, which Observe takes as neither won nor lost.
      if (p.name == "Result" && std::holds_alternative<std::string>(p.value)) result = std::get<std::string>(p.value);
    }
    // The cap bounds the list: from the 1025th end on, ends are still passed to next_ but not
    // kept, so Observe does not see them.
    if (ends.size() < 1024) ends.push_back(std::string(level) + ":" + result);
    if (next_) next_->levelEnd(level, params);
  }
  void selectContent(std::string_view type, std::string_view item) override {
    if (next_) next_->selectContent(type, item);
  }
  void currency(engine::services::CurrencyFlow flow, std::string_view name,
                const engine::services::AnalyticsParams& params) override {
    if (next_) next_->currency(flow, name, params);
  }
  void event(std::string_view name, const engine::services::AnalyticsParams& params) override {
    if (next_) next_->event(name, params);
  }
  std::shared_ptr<engine::services::Analytics> next_;
  // Only ever appended to, because Observe remembers its place in it as an index.
  std::vector<std::string> ends;
};

std::shared_ptr<LevelLog> g_kLevels;
// The terrain handler that was installed before the runner's, kept so that the counting wrapper
// can call it and onDestroy can put it back.
std::function<bool(const std::vector<ZRStruct::MAPBLOCK>&)> g_kSendUserBlock;

bool IsBot(const ZRObject& o) { return o.object().getComponent<ZRFakeUser>() != nullptr; }
bool IsDuelFoe(const ZRObject& o) { return o.object().getComponent<ZRFightUser>() != nullptr; }
bool IsDuel(const GamePlay* play) {
  return play != nullptr && play->IsShow() && play->m_nWType == GamePlay::WTYPE::PVP;
}

}  // namespace

Json ScriptReport::Summary(int nErrorLines) const {
  Json j = Json::object();
  j["event"] = "summary";
  j["passed"] = bPassed;
  j["steps"] = nStepsDone;
  j["failure"] = szFailure;
  // Below zero when the title never became ready, since Observe fills this in only while it is
  // negative. The login time in the session works the same way.
  j["titleReadySeconds"] = fTitleReadySeconds;
  j["stageFrames"] = nStageFrames;
  j["stageMeanMs"] = fStageMeanMs;
  j["stageWorstMs"] = fStageWorstMs;
  j["stages"] = kStages;
  j["levelEnds"] = kLevelEnds;
  j["session"] = kSession.ToJson();
  j["errorLines"] = nErrorLines;
  return j;
}

Json SessionReport::ToJson() const {
  Json j = Json::object();
  j["loginSeconds"] = fLoginSeconds;
  j["loginType"] = szLoginType;
  j["storedAccount"] = bStoredAccount;
  j["consentShown"] = bConsentShown;
  Json sheets = Json::array();
  for (const auto& [name, version] : kSheets) sheets.push_back({{"name", name}, {"version", version}});
  j["sheetsTakenOver"] = sheets;
  Json cells = Json::object();
  for (const auto& [key, value] : kCells) cells[key] = value;
  j["cells"] = cells;
  j["worldEntries"] = nWorldEntries;
  j["worldLeaves"] = nWorldLeaves;
  j["blockMapCells"] = nBlockMapCells;
  // The set becomes a plain array with each id once, in ascending order.
  j["remoteShips"] = std::vector<int>(kRemoteShips.begin(), kRemoteShips.end());
  j["bots"] = std::vector<int>(kBots.begin(), kBots.end());
  j["ownedUnits"] = std::vector<int>(kOwners.begin(), kOwners.end());
  j["ownerEntries"] = nOwnerEntries;
  j["datagramsSent"] = nDatagramsSent;
  j["datagramsApplied"] = nDatagramsApplied;
  j["remoteMoves"] = nRemoteMoves;
  j["botMoves"] = nBotMoves;
  j["botHits"] = nBotHits;
  j["shots"] = nShots;
  j["blocksSent"] = nBlocksSent;
  j["worldSeconds"] = fWorldSeconds;
  j["worldFrames"] = nWorldFrames;
  j["worldMeanMs"] = fWorldMeanMs;
  j["worldWorstMs"] = fWorldWorstMs;
  return j;
}

void ScriptRunner::onWake() {
  engine::Runtime& rt = engine::Runtime::current();
  IdleWhileReplyPending();
  // The fake transport has to be in place before the first update, where AnswerCountry gives it
  // its address.
  InstallLocalWeb();
  // The log wraps the analytics object in use, so the game's calls still reach that one and
  // onDestroy can restore it from next_.
  g_kLevels = std::make_shared<LevelLog>(rt.services().analytics);
  rt.services().analytics = g_kLevels;
  // The callback captures this, so onDestroy must clear it before the runner goes away.
  ZRSocketManager::g_OnRequestSent = [this](const std::string& szName) {
    if (m_kRequests.size() >= kMaxRequests) {
      // Dropping the older half in one go keeps the erase rare. The four marks below are indexes
      // into the list and have to move with it: with 2048 dropped, 3000 becomes 952, and 100
      // becomes 0, the oldest entry left.
      const std::size_t drop = kMaxRequests / 2;
      m_kRequests.erase(m_kRequests.begin(), m_kRequests.begin() + static_cast<std::ptrdiff_t>(drop));
      m_nRequestCursor = m_nRequestCursor > drop ? m_nRequestCursor - drop : 0;
      m_nRequestMark = m_nRequestMark > drop ? m_nRequestMark - drop : 0;
      m_nStepRequests = m_nStepRequests > drop ? m_nStepRequests - drop : 0;
      m_nRequestsReported = m_nRequestsReported > drop ? m_nRequestsReported - drop : 0;
    }
    m_kRequests.push_back(szName);
  };
  // The face's terrain edits are counted as the link takes them.
  g_kSendUserBlock = ZRFaceMap::g_kServices.SendUserBlock;
  ZRFaceMap::g_kServices.SendUserBlock = [this](const std::vector<ZRStruct::MAPBLOCK>& kList) {
    // Only lists that the saved handler accepts are counted. If there was no handler, the list
    // counts as not taken.
    const bool taken = g_kSendUserBlock && g_kSendUserBlock(kList);
    if (taken && m_pReport != nullptr) m_pReport->kSession.nBlocksSent += kList.size();
    return taken;
  };
  if (m_pReport != nullptr && !m_pReport->szReportFile.empty()) {
    // An earlier report of the same name is overwritten. If the file cannot be opened, the error
    // is logged, the stream is dropped and the run goes on, with Line then writing nothing.
    m_pFile = std::make_unique<std::ofstream>(m_pReport->szReportFile, std::ios::binary | std::ios::trunc);
    if (!*m_pFile) {
      engine::log::error("script: the report " + m_pReport->szReportFile + " cannot be written");
      m_pFile.reset();
    }
  }
}

void ScriptRunner::onDestroy() {
  ZRSocketManager::g_OnRequestSent = nullptr;
  ZRFaceMap::g_kServices.SendUserBlock = std::move(g_kSendUserBlock);
  g_kSendUserBlock = nullptr;
  if (engine::Runtime* rt = engine::Runtime::currentOrNull(); rt != nullptr && g_kLevels) {
    // The old analytics object returns only while this log is still the installed one; a later
    // replacement stays as it is. The runtime may already be gone at this point, hence
    // currentOrNull.
    if (rt->services().analytics == g_kLevels) rt->services().analytics = g_kLevels->next_;
  }
  g_kLevels.reset();
  RemoveLocalWeb();
}

void ScriptRunner::Line(Json line) {
  // Game time in hundredths of a second: 12.3456 is written as 12.35.
  line["t"] = std::round(engine::Time::now() * 100.0) / 100.0;
  // Names and the server's texts may hold anything.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (m_pFile) {
    *m_pFile << text << "\n";
    // Flushed line by line, so that the lines so far reach the file even if the process ends
    // abruptly.
    m_pFile->flush();
  }
}

std::string ScriptRunner::PageName() const {
  // Empty when no page is set or the current one is hidden, so a page condition does not match a
  // page that is no longer shown.
  const BaseUI* page = BaseUI::m_gPrevPage.get();
  return page != nullptr && page->IsShow() ? page->object().name() : std::string();
}

std::vector<std::string> ScriptRunner::OpenWindows() const {
  const BaseUI* page = BaseUI::m_gPrevPage.get();
  std::vector<std::string> out;
  for (const BaseUI* ui : AllUI()) {
    // The current page is left out because PageName reports it. The sort below is needed for
    // unique to fold windows that share a name, and it also gives the reports a steady order.
    if (ui != page && ui->IsShow()) out.push_back(ui->object().name());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Json ScriptRunner::Where() const { return Json{{"page", PageName()}, {"windows", OpenWindows()}}; }

// Answers a named question from the live game state; an unknown name is false. The game's objects
// come and go, so their pointers are checked each time. m_pReport is used unchecked, as onUpdate
// returns early without one.
bool ScriptRunner::Flag(const std::string& n) {
  const ZRSocketManager* link = ZRSocketManager::Instance();
  const GamePlay* play = GamePlay::Instance();
  if (n == "logged-in") {
    const ZRHero* hero = ZRHero::Instance();
    // The link's login alone is not enough: the ship must also be loaded and carry an id other
    // than 0.
    return link != nullptr && link->IsLogin() && hero != nullptr && hero->IsLoad() && hero->m_nID != 0;
  }
  if (n == "guest") return ZRMainGame::GetLoginType() == "Guest";
  if (n == "stored-account") return m_pReport->kSession.bStoredAccount;
  if (n == "consent-shown") return m_pReport->kSession.bConsentShown;
  if (n == "title-ready") {
    const GameTitle* title = GameTitle::Instance();
    const SceneObject* button = title != nullptr ? title->m_kClickBtn.get() : nullptr;
    // The title page being shown is not enough either, since a script will want to click the
    // button next; it has to be active too.
    return title != nullptr && title->IsShow() && title->m_bFlag && button != nullptr && button->activeInHierarchy();
  }
  if (n == "in-world") return play != nullptr && play->IsMultiPlay() && play->m_bStarted;
  if (n == "stage-playing") return play != nullptr && play->IsShow() && play->IsGamePlay();
  // Stays true from the level end that set it until ObserveStage clears the result at the next
  // stage start.
  if (n == "stage-won") return m_nLastResult > 0;
  if (n == "stage-lost") return m_nLastResult < 0;
  if (n == "reconnected") return link != nullptr && link->IsLogin() && link->m_bReconnected;
  if (n == "face-loaded") {
    ZRFaceMap* face = ZRMapManager::SelectMap();
    return face != nullptr && face->IsLoadEndTask();
  }
  if (n == "duel-fighting") return IsDuel(play) && play->m_bGamePlay;
  return false;
}

// Gives each figure as a double so that Holds can compare it with the script's number. map-view
// and bomb-count use -1 for "not there", which lets a script tell that from a real 0.
double ScriptRunner::Value(const std::string& n) const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRCoinManager* coins = ZRCoinManager::Instance();
  if (n == "kills") return m_nKills;
  if (n == "kills-to-win") return m_nKillsToWin;
  if (n == "stage") return profile != nullptr ? profile->m_nStageNumber : 0;
  if (n == "map-view") {
    const Space_Map* map = Space_Map::Instance();
    return map != nullptr ? map->m_nType() : -1;
  }
  // Measured from the gold held when the last stage began, which ObserveStage stores. Spending
  // more than was gained makes it negative.
  if (n == "gold-gained") return (coins != nullptr ? coins->GetCoin(ZREnum::COIN::GOLD) : 0) - m_nGoldAtStart;
  if (n == "gold") return coins != nullptr ? coins->GetCoin(ZREnum::COIN::GOLD) : 0;
  if (n == "gem") return coins != nullptr ? coins->GetCoin(ZREnum::COIN::GEM) : 0;
  if (n == "bag") {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    if (bag == nullptr) return 0;
    // Adds up units, not entries: counts of 3 and 5 give 8. An entry without "Count" adds 0.
    double units = 0;
    for (const Json& e : bag->ExportData()) units += e.value("Count", 0);
    return units;
  }
  if (n == "inventory") {
    const ZRInvenManager* inven = ZRInvenManager::Instance();
    double units = 0;
    if (inven != nullptr) {
      // A slot can be null or hold item 0, and neither adds to the sum.
      for (const auto& slot : inven->m_nInvenDB) units += slot != nullptr && slot->NItem() != 0 ? slot->NCount() : 0;
    }
    return units;
  }
  if (n == "stages-won") {
    double won = 0;
    if (profile != nullptr) {
      for (const auto& [stage, result] : profile->m_kStageList) won += result != 0 ? 1 : 0;
    }
    return won;
  }
  if (n == "remote-ships" || n == "bots") {
    const ZRUserManager* users = ZRUserManager::Instance();
    double count = 0;
    if (users != nullptr) {
      for (const auto& [id, ref] : users->m_kList) {
        const ZRObject* o = ref.get();
        if (o == nullptr) continue;
        const bool bot = o->object().getComponent<ZRFakeUser>() != nullptr;
        // One loop serves both names: for "bots" it counts the objects with the component, for
        // "remote-ships" those without it.
        count += (bot == (n == "bots")) ? 1 : 0;
      }
    }
    return count;
  }
  if (n == "rank-point") return profile != nullptr ? profile->m_nRankPoint : 0;
  if (n == "ranking") return profile != nullptr ? profile->m_nRanking : 0;
  if (n == "duel-foes") {
    const ZRUserManager* users = ZRUserManager::Instance();
    double count = 0;
    if (users != nullptr) {
      for (const auto& [id, ref] : users->m_kList) count += ref.get() != nullptr && IsDuelFoe(*ref.get()) ? 1 : 0;
    }
    return count;
  }
  if (n == "units") {
    const SceneObject* dir = UnitDir();
    return dir != nullptr ? static_cast<double>(dir->getComponentsInChildren<ZRObject>().size()) : 0;
  }
  if (n == "locked") {
    const ShootCursor* cursor = ShootCursor::Instance();
    return cursor != nullptr && cursor->IsTarget() ? 1 : 0;
  }
  if (n == "shots") {
    const ZRHero* hero = ZRHero::Instance();
    return hero != nullptr ? hero->m_nShootCount : 0;
  }
  if (n == "bomb-count") {
    const GamePlay* play = GamePlay::Instance();
    const BombSlot* slot = play != nullptr ? play->m_gBomb.get() : nullptr;
    const engine::ui::Text* count =
        slot != nullptr && slot->object().activeInHierarchy() ? slot->m_kBombCount.get() : nullptr;
    // Text that is no number reads as 0 through atof, while a hidden slot or a missing label gives
    // -1.
    return count != nullptr ? std::atof(count->text().c_str()) : -1;
  }
  if (n == "bot-hits") return m_pReport->kSession.nBotHits;
  if (n == "ship-cells") {
    const ZRHero* hero = ZRHero::Instance();
    return hero != nullptr ? hero->GetBlockCount() : 0;
  }
  if (n == "edit-item" || n == "edit-undo") {
    const GameEdit* edit = GameEdit::Instance();
    if (edit == nullptr) return 0;
    return n == "edit-item" ? edit->NSelectID() : static_cast<double>(edit->m_kUndo.size());
  }
  if (n == "damage-level" || n == "shapes" || n == "hangar-slot") {
    const ZRHeroManager* profile = ZRHeroManager::Instance();
    if (profile == nullptr) return 0;
    if (n == "damage-level") return profile->GetWeaponDamageLevel(1);
    if (n == "hangar-slot") return profile->m_nSelectSlot;
    int owned = 0;
    for (int shape = 1; shape <= ZRHeroManager::SHAPECOUNT; ++shape) owned += profile->GetShape(shape) ? 1 : 0;
    return owned;
  }
  if (n == "ship-hp") {
    ZRHero* hero = ZRHero::Instance();
    return hero != nullptr ? hero->GetMaxHP() : 0;
  }
  if (n == "blocks-sent") return static_cast<double>(m_pReport->kSession.nBlocksSent);
  if (n == "datagrams-sent") return static_cast<double>(m_pReport->kSession.nDatagramsSent);
  if (n == "datagrams-applied") return static_cast<double>(m_pReport->kSession.nDatagramsApplied);
  // A name not handled above is tried as an item. ItemOf gives 0 when it is none, and the value
  // then falls through to 0.
  if (const int item = GameScript::ItemOf(n); item != 0) {
    const ZRInvenManager* inven = ZRInvenManager::Instance();
    return inven != nullptr ? inven->GetItemTotalCount(item) : 0;
  }
  return 0;
}

// c.negate is applied once, in the return, so the branches work out the plain truth. This is more
// than a check: a request condition that passes moves m_nRequestCursor, so calling it twice can
// give two answers.
bool ScriptRunner::Holds(const Condition& c) {
  bool holds = false;
  switch (c.kind) {
    case Condition::Kind::Page:
      holds = PageName() == c.name;
      break;
    case Condition::Kind::Window: {
      const std::vector<std::string> open = OpenWindows();
      holds = std::find(open.begin(), open.end(), c.name) != open.end();
      break;
    }
    case Condition::Kind::Request: {
      // The search starts behind the last request a condition took. With requests A, B, A and the
      // cursor at 1, a wait for A finds index 2 and moves the cursor to 3. The B that was passed
      // over can then no longer match, and another wait for A needs a new request. A negated
      // condition leaves the cursor alone.
      const auto it =
          std::find(m_kRequests.begin() + static_cast<std::ptrdiff_t>(m_nRequestCursor), m_kRequests.end(), c.name);
      holds = it != m_kRequests.end();
      // A request a condition took is not taken again.
      if (holds != c.negate && holds) m_nRequestCursor = static_cast<std::size_t>(it - m_kRequests.begin()) + 1;
      break;
    }
    case Condition::Kind::Flag:
      holds = Flag(c.name);
      break;
    case Condition::Kind::Value: {
      const double v = Value(c.name);
      switch (c.op) {
        case Condition::Op::Eq:
          holds = v == c.number;
          break;
        case Condition::Op::Ne:
          holds = v != c.number;
          break;
        case Condition::Op::Lt:
          holds = v < c.number;
          break;
        case Condition::Op::Le:
          holds = v <= c.number;
          break;
        case Condition::Op::Gt:
          holds = v > c.number;
          break;
        case Condition::Op::Ge:
          holds = v >= c.number;
          break;
      }
      break;
    }
    case Condition::Kind::Seconds:
      // Game time since the step began, not wall time. The 1e-9 absorbs rounding in summed frame
      // times: ten additions of 0.1 come out just under 1.
      holds = engine::Time::now() - m_fStepGame + 1e-9 >= c.number;
      break;
  }
  return holds != c.negate;
}

void ScriptRunner::onUpdate() {
  if (m_pReport == nullptr || m_bDone) return;
  if (!m_bStarted) {
    // The start step has loaded the preferences and the profile.
    m_bStarted = true;
    // Read once before the first step, because a login made by the script could change the type
    // and hide that no account was stored.
    m_pReport->kSession.bStoredAccount = ZRMainGame::GetLoginType() != "None";
    if (const ZRHeroManager* profile = ZRHeroManager::Instance()) {
      AnswerCountry(profile->m_szCountryURL);
    }
    Line(Json{
        {"event", "start"}, {"steps", m_kScript.steps.size()}, {"storedAccount", m_pReport->kSession.bStoredAccount}});
  }
  // Lifted first, one update after the tap, so the button is seen down for a frame and a new tap
  // may start in this update.
  if (m_bPointerDown) {
    Inject().mouseUp(0);
    m_bPointerDown = false;
  }
  // Comes before the steps, so that their conditions read this frame's kills, level ends and stage
  // result.
  Observe();
  // Progress is due once per whole second of game time. The 1e-6 lets 2.9999999 count as 3, and a
  // jump from 3 to 6 prints only 6.
  const int second = static_cast<int>(engine::Time::now() + 1e-6);
  if (second > m_nLastSecond) {
    m_nLastSecond = second;
    Progress(second);
  }
  // Steps that finish at once run on in the same frame.
  for (int guard = 0; guard < 64 && !m_bDone; ++guard) {
    // Reached in the pass after the last step. If the 64 passes of this frame are used up before
    // that, the next frame carries on from here.
    if (m_nStep >= m_kScript.steps.size()) {
      Finish();
      return;
    }
    const Step& s = m_kScript.steps[m_nStep];
    // The start is noted on both clocks, since the time limits run on the wall clock while Seconds
    // and Hold run on game time. The -1 in m_fLastRepeat means that the step has not acted yet.
    if (!m_bStepStarted) {
      m_bStepStarted = true;
      m_nRequestMark = m_nStepRequests;
      m_nStepRequests = m_kRequests.size();
      m_fStepWall = WallSeconds();
      m_fStepGame = engine::Time::now();
      m_fLastRepeat = -1.0;
    }
    if (!RunStep(s)) return;
    // RunStep can return true after a failure, so m_bDone is checked as well; otherwise a failed
    // step would be logged as ok and counted.
    if (m_bDone) return;
    Line(Json{{"event", "step"}, {"line", s.line}, {"step", s.text}, {"ok", true}});
    ++m_nStep;
    ++m_pReport->nStepsDone;
    m_bStepStarted = false;
  }
}

// True means the step is over, false that it is to be called again next frame. After Fail either
// may come back, since onUpdate also looks at m_bDone.
bool ScriptRunner::RunStep(const Step& s) {
  const double wall = WallSeconds() - m_fStepWall;
  switch (s.kind) {
    case Step::Kind::Wait:
      // Tried before the limit, so a condition that comes true in a late frame still passes. A
      // wait for seconds has no limit, because game time itself ends it.
      if (Holds(s.cond)) return true;
      if (s.cond.kind != Condition::Kind::Seconds && wall > s.within) {
        Fail(s, "\"" + s.cond.Text() + "\" did not hold within " + F1(s.within) + " s");
      }
      return false;
    case Step::Kind::Expect:
      // Checked only in the frame the step is reached; unlike Wait, it gives the condition no time
      // to come true.
      if (!Holds(s.cond)) {
        std::string why = "\"" + s.cond.Text() + "\" does not hold";
        if (s.cond.kind == Condition::Kind::Value) why += " (" + s.cond.name + " is " + F1(Value(s.cond.name)) + ")";
        Fail(s, why);
      }
      return true;
    case Step::Kind::Click:
    case Step::Kind::TapScreen:
    case Step::Kind::TapWorld:
    case Step::Kind::TapGround:
    case Step::Kind::TapCell:
    case Step::Kind::FireUnit: {
      if (!s.repeat) {
        // Without repeat the action is tried every frame until it succeeds once or s.within wall
        // seconds have passed.
        if (Act(s)) return true;
        if (wall > s.within)
          Fail(s, "the object was not there or did not take the click within " + F1(s.within) + " s");
        return false;
      }
      // Checked ahead of the next action, so no further shot goes out once the goal is met.
      // FireAtUnit may still be holding A, D or W; this exit and the one on time-out let them go,
      // or the ship would fly on into the next steps.
      if (Holds(s.until)) {
        Turn(-1);
        Forward(false);
        return true;
      }
      if (wall > s.within) {
        Turn(-1);
        Forward(false);
        Fail(s, "\"" + s.until.Text() + "\" did not hold within " + F1(s.within) + " s");
        return false;
      }
      const double now = engine::Time::now();
      // The interval counts from the last action that succeeded. FireAtUnit returns false while it
      // steers, so it is called every frame until it fires, and then rests: with s.every at 2, a
      // shot at second 10 allows the next try at 12.
      if (m_fLastRepeat < 0.0 || now - m_fLastRepeat + 1e-9 >= s.every) {
        if (Act(s)) m_fLastRepeat = now;
      }
      return false;
    }
    case Step::Kind::Press:
      // Stays down over the following steps until a Release, or the end of a Hold, lifts the same
      // key.
      Inject().keyDown(s.key);
      return true;
    case Step::Kind::Release:
      Inject().keyUp(s.key);
      return true;
    case Step::Kind::Hold:
      // m_fLastRepeat serves here as the mark that the key is already down: the step's start time
      // replaces the -1, so the key is pressed only once.
      if (m_fLastRepeat < 0.0) {
        Inject().keyDown(s.key);
        m_fLastRepeat = m_fStepGame;
      }
      if (engine::Time::now() - m_fStepGame + 1e-9 < s.holdFor) return false;
      Inject().keyUp(s.key);
      return true;
    case Step::Kind::Pause:
      engine::Runtime::current().injectAppEvent(engine::Runtime::AppEvent::Pause);
      engine::Runtime::current().injectAppEvent(engine::Runtime::AppEvent::Resume);
      Line(Json{{"event", "app"}, {"what", "pause"}});
      return true;
    case Step::Kind::Screenshot: {
      // A run that draws only for its pictures draws this frame and saves it on the next.
      engine::render::RenderSystem& render = engine::Runtime::current().render();
      // With drawing off, the step turns it on and returns for a second pass. m_bDrawingForShot
      // then says that this step turned it on and has to turn it off again. A run that draws
      // anyway skips both and saves at once.
      if (!render.drawing()) {
        render.setDrawing(true);
        m_bDrawingForShot = true;
        return false;
      }
      if (m_bDrawingForShot) {
        render.setDrawing(false);
        m_bDrawingForShot = false;
      }
      // The reason given when no screenshot function is set.
      std::string why = "this run draws nothing";
      // With a report file set, a relative name lands in the report's folder, while an absolute
      // one replaces that folder, as the path operator defines it.
      std::filesystem::path file = s.message;
      if (!m_pReport->szReportFile.empty())
        file = std::filesystem::path(m_pReport->szReportFile).parent_path() / s.message;
      if (!m_fnScreenshot || !m_fnScreenshot(file.string(), why)) {
        Fail(s, "the screenshot was not written: " + why);
        return true;
      }
      Line(Json{{"event", "screenshot"}, {"file", file.string()}});
      return true;
    }
    case Step::Kind::ReadCell:
      ReadCell(s);
      return true;
    case Step::Kind::Log:
      Line(Json{{"event", "log"}, {"text", s.message}});
      std::printf("script: %s\n", s.message.c_str());
      std::fflush(stdout);
      return true;
  }
  return true;
}

// Makes one try at the step. False means that it could not be done yet, so a missing page or
// object is no error here; RunStep tries again until its time limit.
bool ScriptRunner::Act(const Step& s) {
  if (s.kind == Step::Kind::Click) {
    // The first part: a shown page or window, else a scene root, else any active object.
    SceneObject* at = nullptr;
    // The first part is compared as it stands and does not go through PathPart, so a "[N]" in it
    // would be read as part of the name.
    for (BaseUI* ui : AllUI()) {
      if (ui->IsShow() && ui->object().name() == s.path[0] && ui->object().activeInHierarchy()) {
        at = &ui->object();
        break;
      }
    }
    if (at == nullptr) {
      if (engine::SceneWorld* w = engine::SceneWorld::current()) {
        for (const auto& o : w->objects()) {
          if (o->parent() == nullptr && o->name() == s.path[0] && o->activeInHierarchy()) {
            at = o.get();
            break;
          }
        }
      }
    }
    // Each further part is searched below the object found so far, not at that object itself. skip
    // lives outside the child loop, so the count runs on across siblings: "Item[3]" starts with 2,
    // passes two active matches wherever they lie, and takes the third. A part without a match
    // leaves at null and ends the walk.
    for (std::size_t i = 1; at != nullptr && i < s.path.size(); ++i) {
      const auto [name, nth] = PathPart(s.path[i]);
      int skip = nth - 1;
      SceneObject* next = nullptr;
      for (int c = 0; c < at->childCount() && next == nullptr; ++c) {
        if (SceneObject* child = at->child(c)) next = FindActive(*child, name, skip);
      }
      at = next;
    }
    if (at == nullptr) return false;
    // Goes to the object through the router, without the pointer, so it leaves m_bPointerDown
    // alone and works while a tap is still down.
    return engine::Runtime::current().ui().router().click(*at);
  }
  if (m_bPointerDown) return false;  // the last tap is still down
  if (s.kind == Step::Kind::FireUnit) return FireAtUnit();
  if (s.kind == Step::Kind::TapWorld) return TapAt(s.point);
  if (s.kind == Step::Kind::TapCell) {
    // The edit boxes are named "x,y,z,item".
    const ZRHero* hero = ZRHero::Instance();
    const SceneObject* dir = hero != nullptr ? hero->m_gEditDir.get() : nullptr;
    if (dir == nullptr) return false;
    // The step carries the item number in point.x. The leading comma keeps item 12 from matching
    // "3,4,5,112", and the count of three commas passes over objects named in another way. The
    // first box that fits is tapped.
    const std::string item = "," + std::to_string(static_cast<int>(s.point.x));
    for (int c = 0; c < dir->childCount(); ++c) {
      const SceneObject* box = dir->child(c);
      if (box != nullptr && box->name().ends_with(item) &&
          std::count(box->name().begin(), box->name().end(), ',') == 3) {
        return TapAt(box->transform().position());
      }
    }
    return false;
  }
  if (s.kind == Step::Kind::TapGround) {
    // The ground the given cells ahead of the ship, inside the face.
    const ZRHero* hero = ZRHero::Instance();
    ZRFaceMap* face = ZRMapManager::SelectMap();
    if (hero == nullptr || face == nullptr) return false;
    // point.x is the distance ahead. Clamping comes before the height lookup so that the lookup
    // stays on the face: from x 250, 20 cells along x give 254 instead of 270.
    engine::Vec3 at = hero->transform().position() + hero->transform().forward() * s.point.x;
    at.x = std::clamp(at.x, 1.0f, 254.0f);
    at.z = std::clamp(at.z, 1.0f, 254.0f);
    at.y = static_cast<float>(face->GetHeight(static_cast<int>(at.x), static_cast<int>(at.z)));
    return TapAt(at);
  }
  // The pointer as a mouse reports it: down this frame, up the next.
  Inject().mouseMove({s.point.x, s.point.y});
  Inject().mouseDown(0);
  // Makes onUpdate lift the button in the next update and holds back other taps until then.
  m_bPointerDown = true;
  return true;
}

bool ScriptRunner::TapAt(const engine::Vec3& vWorld) {
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (camera == nullptr) return false;
  const engine::Vec3 p = camera->worldToScreenPoint(vWorld);
  // Behind the camera or off the screen (the camera still turning after the ship): not yet.
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(engine::render::Screen::width()) ||
      p.y >= static_cast<float>(engine::render::Screen::height())) {
    // Nothing has been injected by now, so the caller can simply try again in a later frame.
    return false;
  }
  Inject().mouseMove({p.x, p.y});
  Inject().mouseDown(0);
  m_bPointerDown = true;
  return true;
}

void ScriptRunner::ReadCell(const Step& s) {
  const ZRTableManager* tables = ZRTableManager::Instance();
  // Without a table manager the cell reads as empty text, and the step still passes.
  const std::string value = tables != nullptr ? tables->GetTable(s.message, s.cellColumn, s.cellKey) : std::string();
  const std::string key = s.message + ":" + std::to_string(s.cellKey) + ":" + s.cellColumn;
  std::map<std::string, std::string>& cells = m_pReport->kSession.kCells;
  // Once 256 cells are kept, new keys are no longer stored, but a known key still gets its latest
  // value. The report line is written either way.
  if (cells.size() < 256 || cells.contains(key)) cells[key] = value;
  Line(Json{{"event", "cell"}, {"cell", key}, {"value", value}});
}

void ScriptRunner::TakeSheets() {
  const ZRTableManager* tables = ZRTableManager::Instance();
  // Leaves before the clear, so the list taken at login survives if the manager is gone by the end
  // of the run.
  if (tables == nullptr) return;
  std::vector<std::pair<std::string, int>>& sheets = m_pReport->kSession.kSheets;
  sheets.clear();
  for (const auto& [name, version] : tables->ServerVersions()) sheets.emplace_back(name, version);
  // Sorted by name and then version, so that the lists of two runs can be compared.
  std::sort(sheets.begin(), sheets.end());
}

void ScriptRunner::Forward(bool bOn) {
  // Only a change sends a key event, so callers can ask for the same state every frame.
  if (bOn == m_bForward) return;
  if (bOn) {
    Inject().keyDown(engine::input::Key::W);
  } else {
    Inject().keyUp(engine::input::Key::W);
  }
  m_bForward = bOn;
}

void ScriptRunner::Turn(int nKey) {
  // nKey is a key code, or -1 for no key. The old key goes up before the new one goes down, so a
  // change from A to D does not hold both.
  if (nKey == m_nTurnKey) return;
  if (m_nTurnKey >= 0) Inject().keyUp(static_cast<engine::input::Key>(m_nTurnKey));
  if (nKey >= 0) Inject().keyDown(static_cast<engine::input::Key>(nKey));
  m_nTurnKey = nKey;
}

// Returns true only when the router took a click or a tap went out, which starts RunStep's
// interval; steering returns false and is worked out anew each frame. With a locked unit it uses
// the fire button, with a unit close ahead it may tap, and otherwise it holds keys to fly there.
bool ScriptRunner::FireAtUnit() {
  GamePlay* play = GamePlay::Instance();
  const ZRHero* hero = ZRHero::Instance();
  if (play == nullptr || hero == nullptr) return false;
  // The units: the running stage's, the world's bots or the duel's opponent.
  std::vector<ZRObject*> units;
  const bool bDuel = IsDuel(play);
  if (play->IsMultiPlay() || bDuel) {
    if (const ZRUserManager* users = ZRUserManager::Instance()) {
      for (const auto& [id, ref] : users->m_kList) {
        ZRObject* o = ref.get();
        // In a duel only the opponent counts, and in the world only bots, so other ships there are
        // not fired at. Those without HP are left out, or the ship would go on chasing them.
        if (o != nullptr && (bDuel ? IsDuelFoe(*o) : IsBot(*o)) && o->GetHP() > 0.0f) units.push_back(o);
      }
    }
  } else {
    const SceneObject* dir = UnitDir();
    if (dir == nullptr) return false;
    for (ZRObject* unit : dir->getComponentsInChildren<ZRObject>()) units.push_back(unit);
  }
  // The aim cursor has locked one: the fire button.
  const ShootCursor* cursor = ShootCursor::Instance();
  const ZRObject* locked = cursor != nullptr && cursor->IsTarget() ? cursor->m_gTarget.get() : nullptr;
  SceneObject* fire = play->m_gShoot.get();
  // The lock counts only when its target is among the units collected above; with any other target
  // the ship goes on steering toward a unit.
  if (locked != nullptr && std::find(units.begin(), units.end(), locked) != units.end() && fire != nullptr &&
      fire->activeInHierarchy()) {
    Turn(-1);
    Forward(false);
    return engine::Runtime::current().ui().router().click(*fire);
  }
  // Otherwise turned toward the nearest unit and flown toward it.
  const engine::Vec3 me = hero->transform().position();
  ZRObject* nearest = nullptr;
  float nearestDist = 0.0f;
  for (ZRObject* unit : units) {
    // Inactive units are passed over. The nearest is chosen by distance in all three axes, while
    // the steering below looks at x and z only.
    if (!unit->object().activeInHierarchy()) continue;
    const float d = (unit->transform().position() - me).magnitude();
    if (nearest == nullptr || d < nearestDist) {
      nearest = unit;
      nearestDist = d;
    }
  }
  if (nearest == nullptr) {
    // With nobody to chase the keys are let go, so the ship does not fly on while the step waits
    // for a unit to appear.
    Turn(-1);
    Forward(false);
    return false;
  }
  const engine::Vec3 to = nearest->transform().position() - me;
  const engine::Vec3 ahead = hero->transform().forward();
  // With ahead (0, 0, 1) and a unit at (30, 0, 40) from the ship, side is 30, along 40 and flat
  // 50. As 30 is more than a tenth of 50, about 6 degrees off the nose, the ship turns, here to
  // the right. A unit straight behind also has a side near 0, which is why turn looks at along
  // too.
  const float side = ahead.z * to.x - ahead.x * to.z;  // > 0: to the right
  const float along = ahead.x * to.x + ahead.z * to.z;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  const bool turn = along < 0.0f || std::abs(side) > 0.1f * flat;
  // The aim cursor locks only what lives under the scene hub, and the fire button serves war
  // stages; a world's bot, a duel's opponent or a mining run's unit in view ahead is tapped instead, as a player
  // taps an enemy to fire at it.
  // A mining run's units fly their path at full speed: the ship closes in nearer before it taps.
  const bool bTap = play->IsMultiPlay() || bDuel || !ZRGlobal::g_bWarmode;
  // Gives 40 in a world, a duel or a war stage and 24 in a mining run. Taps begin at one and a
  // half times that, so at 60 or 36; a war stage does not tap and waits for the cursor's lock.
  const float near = play->IsMultiPlay() || bDuel || !bTap ? kNearUnit : kNearUnit * 0.6f;
  if (bTap && !turn && flat <= near * 1.5f) {
    Turn(-1);
    Forward(false);
    // A selected bomb would drop where the tap lands: the fire button selects shooting first.
    const BombSlot* bomb = play->m_gBomb.get();
    if (bomb != nullptr && bomb->IsBomb() && fire != nullptr && fire->activeInHierarchy()) {
      return engine::Runtime::current().ui().router().click(*fire);
    }
    return TapAt(nearest->GetHitPos());
  }
  Turn(turn ? static_cast<int>(side > 0.0f ? engine::input::Key::D : engine::input::Key::A) : -1);
  // A stop (the stage's start stops the ship) holds until the key is pressed again.
  const ZRAction* mover = ZRStick::HeroAction();
  // Forward ignores a repeated true, so W has to go up in this call for the next one to press it
  // anew.
  if (m_bForward && mover != nullptr && mover->m_bStop) {
    Forward(false);
  } else {
    // W is held only for a unit within about 60 degrees of the nose and farther off than near. In
    // the example above, 40 is more than 25 and, with near at 40, 50 is more than near, so the
    // ship flies while it turns. Closer in, it only turns and does not push on past the unit.
    Forward(along > 0.5f * flat && flat > near);
  }
  return false;
}

void ScriptRunner::Observe() {
  SessionReport& session = m_pReport->kSession;
  // Once seen, the dialog stays recorded for the rest of the run, even after it closes.
  if (ServiceDialogBox* box = ServiceDialogBox::Instance(); box != nullptr && box->IsShow()) {
    session.bConsentShown = true;
  }
  // A negative time means "not yet", so this block and the title's below each run only once. The
  // sheets are taken here because the login has just been completed.
  if (session.fLoginSeconds < 0.0 && Flag("logged-in")) {
    session.fLoginSeconds = WallSeconds();
    session.szLoginType = ZRMainGame::GetLoginType();
    TakeSheets();
    Line(Json{{"event", "login"}, {"type", session.szLoginType}, {"wallSeconds", session.fLoginSeconds}});
  }
  if (m_pReport->fTitleReadySeconds < 0.0 && Flag("title-ready")) {
    m_pReport->fTitleReadySeconds = WallSeconds();
    Line(Json{{"event", "titleReady"}, {"wallSeconds", m_pReport->fTitleReadySeconds}});
  }
  const std::string page = PageName();
  if (page != m_szPage) {
    m_szPage = page;
    Line(Json{{"event", "page"}, {"name", page}});
  }
  const std::vector<std::string> open = OpenWindows();
  // Compared with the last frame's set in both directions: names only in now have opened, names
  // only in m_kWindows have closed. m_kWindows may be replaced only after both loops. A second
  // window with the name of an open one is not reported, as names are kept once.
  const std::set<std::string> now(open.begin(), open.end());
  for (const std::string& w : now) {
    if (!m_kWindows.contains(w)) Line(Json{{"event", "window"}, {"name", w}, {"open", true}});
  }
  for (const std::string& w : m_kWindows) {
    if (!now.contains(w)) Line(Json{{"event", "window"}, {"name", w}, {"open", false}});
  }
  m_kWindows = now;
  // The request callback lowers m_nRequestsReported when it drops old entries, so the loop goes on
  // at the right place.
  for (; m_nRequestsReported < m_kRequests.size(); ++m_nRequestsReported) {
    Line(Json{{"event", "request"}, {"name", m_kRequests[m_nRequestsReported]}});
  }
  if (g_kLevels) {
    for (; m_nLevelEndsSeen < g_kLevels->ends.size(); ++m_nLevelEndsSeen) {
      const std::string& end = g_kLevels->ends[m_nLevelEndsSeen];
      m_pReport->kLevelEnds.push_back(end);
      Line(Json{{"event", "levelEnd"}, {"level", end}});
      // An end such as "3:Success" gives 1 and "3:Fail" gives -1; any other ending keeps the
      // earlier result.
      m_nLastResult = end.ends_with(":Success") ? 1 : end.ends_with(":Fail") ? -1 : m_nLastResult;
    }
  }
  // Comes after the level ends, so that a stage starting in this frame has the last word and
  // clears an older result.
  ObserveStage();
  ObserveWorld();
}

void ScriptRunner::ObserveWorld() {
  SessionReport& r = m_pReport->kSession;
  if (const ZRUdpManager* udp = ZRUdpManager::Instance()) {
    r.nDatagramsSent = udp->m_nSentCount;
    r.nDatagramsApplied = udp->m_nAppliedCount;
  }
  if (const ZRAIOwnerManager* owners = ZRAIOwnerManager::Instance()) {
    // The largest size the list has had during the run, not its present one.
    r.nOwnerEntries = std::max(r.nOwnerEntries, static_cast<int>(owners->m_kOwnerList.size()));
    for (const auto& [unit, owner] : owners->m_kOwnerList) {
      if (owners->IsMyOwner(unit) && r.kOwners.size() < 4096) r.kOwners.insert(unit);
    }
  }
  // The ship's count starts again with each play.
  if (const ZRHero* hero = ZRHero::Instance()) {
    // Adds the growth since the last look: from 5 to 8 adds 3. When the count falls back, say from
    // 8 to 0, nothing is added and counting goes on from the new value.
    if (hero->m_nShootCount > m_nShotsSeen) r.nShots += hero->m_nShootCount - m_nShotsSeen;
    m_nShotsSeen = hero->m_nShootCount;
  }
  const bool inWorld = Flag("in-world");
  if (inWorld && !m_bInWorld) {
    ZRFaceMap* face = ZRMapManager::SelectMap();
    // m_bInWorld stays false, so the next frame tries again. Until the face has loaded, the ships
    // below are not followed either.
    if (face == nullptr || !face->IsLoadEndTask()) return;  // entered once the face has loaded
    m_bInWorld = true;
    ++r.nWorldEntries;
    // Counts the cells that are not 0 at this entry and replaces the figure of an earlier one; a
    // face without the block map gives 0.
    r.nBlockMapCells = face->m_bServerBlock
                           ? static_cast<int>(std::count_if(face->m_bServerBlock->begin(), face->m_bServerBlock->end(),
                                                            [](std::uint8_t b) { return b != 0; }))
                           : 0;
    Line(Json{{"event", "worldEntered"}, {"blockMapCells", r.nBlockMapCells}});
  } else if (!inWorld && m_bInWorld) {
    m_bInWorld = false;
    ++r.nWorldLeaves;
    Line(Json{{"event", "worldLeft"}});
  }
  if (m_bInWorld) {
    // The run's first world frame is counted but not measured. From then on the mean needs no
    // stored sum: frames of 10 and 20 ms give 10, then 10 + (20 - 10) / 2 = 15.
    if (r.nWorldFrames > 0) {
      r.fWorldWorstMs = std::max(r.fWorldWorstMs, FrameMs());
      r.fWorldMeanMs += (FrameMs() - r.fWorldMeanMs) / r.nWorldFrames;
      r.fWorldSeconds += engine::Time::delta();
    }
    ++r.nWorldFrames;
  }
  const ZRUserManager* users = ZRUserManager::Instance();
  if (users == nullptr) return;
  std::map<int, engine::Vec3> now;
  for (const auto& [id, ref] : users->m_kList) {
    ZRObject* o = ref.get();
    if (o == nullptr) continue;
    const bool bot = IsBot(*o);
    std::set<int>& seen = bot ? r.kBots : r.kRemoteShips;
    // Holds the ids met over the whole run, so a ship that leaves and returns under its id counts
    // once. The limit stops the set at 4096.
    if (seen.size() < 4096) seen.insert(id);
    const engine::Vec3 p = o->transform().position();
    now.emplace(id, p);
    // Counts frames with movement, not distance: a ship that shifted by more than 0.001 since the
    // last frame adds 1. One without a position from the last frame adds nothing.
    if (const auto was = m_kLastPos.find(id); was != m_kLastPos.end() && (was->second - p).magnitude() > 1e-3f) {
      ++(bot ? r.nBotMoves : r.nRemoteMoves);
    }
    if (bot) {
      const float hp = o->GetHP();
      // A fall in HP is one hit per frame, whatever its size: from 100 to 70 adds 1. A rise adds
      // none.
      if (const auto last = m_kLastHP.find(id); last != m_kLastHP.end() && hp < last->second) ++r.nBotHits;
      m_kLastHP[id] = hp;
    }
  }
  // Replacing the whole map forgets the ships that are gone, so one that comes back elsewhere is
  // not taken to have moved.
  m_kLastPos = std::move(now);
  // HP is kept by id even for bots that have left, so the map is bounded here. After a clear, the
  // next frame only stores new values to compare with.
  if (m_kLastHP.size() > 4096) m_kLastHP.clear();
}

void ScriptRunner::ObserveStage() {
  const GamePlay* play = GamePlay::Instance();
  // The shared world is left out, as ObserveWorld follows it.
  const bool running = play != nullptr && play->IsShow() && play->IsGamePlay() && !play->IsMultiPlay();
  const ZRCoinManager* coins = ZRCoinManager::Instance();
  const std::int32_t gold = coins != nullptr ? coins->GetCoin(ZREnum::COIN::GOLD) : 0;
  if (running && !m_bInStage) {
    m_bInStage = true;
    m_nStage = play->m_kStage.m_nStage;
    m_nWarType = static_cast<int>(play->m_nWType);
    // Only a war stage has a kill goal; for the others the report shows 0.
    m_nKillsToWin = m_nWarType == static_cast<int>(GamePlay::WTYPE::WAR) ? GamePlay::KillsToWin(play->m_kStage) : 0;
    // The starting point for both the stage's gold figure and the "gold-gained" value, so it has
    // to be taken in the frame the stage begins.
    m_nGoldAtStart = gold;
    m_nLastResult = 0;
    m_nBagPeak = 0;
    Line(Json{{"event", "stageStart"},
              {"stage", m_nStage},
              {"type", m_nWarType == 0 ? "war" : "mining"},
              {"killsToWin", m_nKillsToWin},
              {"seconds", play->m_nMaxTime}});
  }
  if (running) {
    // Read only while the stage runs, so the end line below still has the last running count.
    m_nKills = play->m_nKillCount();
    if (m_nWarType == static_cast<int>(GamePlay::WTYPE::PARMING)) {
      // The peak is kept because the bag may have been emptied by the time the stage has ended.
      m_nBagPeak = std::max(m_nBagPeak, static_cast<int>(Value("bag")));
    }
    if (m_nWarType == static_cast<int>(GamePlay::WTYPE::WAR)) {
      ScriptReport& r = *m_pReport;
      // The same running mean as in ObserveWorld, here over the war stages of the whole run
      // together; only the first frame of the first one goes unmeasured.
      if (r.nStageFrames > 0) {
        r.fStageWorstMs = std::max(r.fStageWorstMs, FrameMs());
        r.fStageMeanMs += (FrameMs() - r.fStageMeanMs) / r.nStageFrames;
      }
      ++r.nStageFrames;
    }
  }
  if (!running && m_bInStage) {
    m_bInStage = false;
    Json result{{"event", "stageEnd"}, {"stage", m_nStage},           {"type", m_nWarType == 0 ? "war" : "mining"},
                {"kills", m_nKills},   {"killsToWin", m_nKillsToWin}, {"bag", m_nBagPeak}};
    // Gold is read in the frame the stage stops, so anything credited later is not in this figure.
    // It is negative if more was spent than gained.
    result["gold"] = gold - m_nGoldAtStart;
    m_pReport->kStages.push_back(result);
    Line(result);
  }
}

void ScriptRunner::Progress(int nSecond) {
  if (!m_pReport->bProgress) return;
  const ZRHero* hero = ZRHero::Instance();
  const engine::Vec3 p = hero != nullptr ? hero->transform().position() : engine::Vec3::zero();
  const std::string page = PageName();
  std::string windows;
  // Observe has refreshed m_kWindows earlier in this same update, so the list is current.
  for (const std::string& w : m_kWindows) windows += (windows.empty() ? "" : ",") + w;
  std::printf(
      "script %3ds step %zu/%zu page %s windows [%s] view %.0f ship (%.1f, %.1f, %.1f) yaw %.0f kills %d/%d units %.0f "
      "locked %.0f shots %.0f bag %.0f frame %.3f ms\n",
      nSecond, m_nStep + 1, m_kScript.steps.size(), page.empty() ? "-" : page.c_str(), windows.c_str(),
      Value("map-view"), static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
      hero != nullptr ? static_cast<double>(hero->transform().euler().y) : 0.0, m_nKills, m_nKillsToWin, Value("units"),
      Value("locked"), Value("shots"), Value("bag"), FrameMs());
  // Flushed so that the line shows at once, even when the output goes to a pipe. The report file
  // gets no progress lines.
  std::fflush(stdout);
}

void ScriptRunner::Fail(const Step& s, const std::string& szWhy) {
  // Lets go of the keys FireAtUnit may hold, as no later step will do it.
  Turn(-1);
  Forward(false);
  Json line{{"event", "fail"}, {"line", s.line}, {"step", s.text}, {"why", szWhy}};
  // Adds the page and the open windows as fields of the same line.
  line.update(Where());
  // Dumped before Line adds the time, so szFailure has no "t". Bytes that are not valid UTF-8 are
  // replaced, where a plain dump would throw.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  engine::log::error("script: line " + std::to_string(s.line) + " \"" + s.text + "\": " + szWhy + " (page \"" +
                     PageName() + "\", windows " +
                     Where()["windows"].dump(-1, ' ', false, Json::error_handler_t::replace) + ")");
  m_pReport->szFailure = text;
  Line(std::move(line));
  // From here on onUpdate returns at once, so a failed run cannot fail again or still finish as
  // passed.
  m_bDone = true;
  ZRMainGame::Quit(1);
}

void ScriptRunner::Finish() {
  Observe();  // the last step's page and windows
  // Taken again, since the versions may have changed after the login.
  TakeSheets();
  m_bDone = true;
  m_pReport->bPassed = true;
  Line(Json{{"event", "end"}, {"steps", m_pReport->nStepsDone}});
  engine::log::info("script: all " + std::to_string(m_pReport->nStepsDone) + " steps passed");
  ZRMainGame::Quit(0);
}

}  // namespace script
