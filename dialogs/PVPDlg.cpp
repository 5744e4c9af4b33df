/*
 * Runs one duel as a chain of routines: IRun searches for an opponent, then awaits LoadMap,
 * CameraWalking, StartEffect and ResultGame in turn. Server replies come in as callbacks that
 * leave their outcome in members such as m_gTarget and m_bReportDone, which the routines poll
 * frame by frame. OpenGame drops the old opponent and stops the running chain before it starts a
 * new one, so two duels do not run side by side. A map that fails to load closes the window from
 * inside the chain, which is why IRun tests bShow after that step.
 */
#include "dialogs/PVPDlg.hpp"

#include <string>

#include "blockworld/face/ZRFaceMap.hpp"
#include "blockworld/map/ZRMapManager.hpp"
#include "dialogs/CoininfoDlg.hpp"
#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/ranking/RankingDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/users/ZRFightUser.hpp"
#include "net/users/ZRUserManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Game_App.hpp"
#include "shell/Space_Map.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kMission = "상대 비행기를 격추 시키세요!";
constexpr const char* kSearchTitle = "서버연결 실패";
constexpr const char* kSearchMessage = "서버 접속 에라입니다.";
constexpr const char* kFileError = "File Error!";
constexpr const char* kWin = "적기를 파괴하였습니다!!";
constexpr const char* kLoss = "패배하였습니다.";
constexpr const char* kHelpAD =
    "상위랭커가 되려면 행성에 존재하는 모든 블록을 이용해야 합니다& 자동 블록 캐기로 금속블록을 찾고, 골드를 얻어 "
    "성장하세요";
constexpr const char* kBootScene = "Start";

// The loss picture's shake.
constexpr float kShakeTime = 2.0f;
constexpr float kShakeStrength = 60.0f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;
// The win's effects.
constexpr int kStars = 5;
constexpr int kTicketCoin = 0;
constexpr int kTickets = 2;

// A reference that yields no object is passed over, so callers need no check of their own.
void SetShown(const engine::Ref<engine::SceneObject>& g, bool bShow) {
  if (engine::SceneObject* o = g.get()) o->setActive(bShow);
}

void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& list, bool bShow) {
  for (const auto& g : list) SetShown(g, bShow);
}

void SetText(const engine::Ref<engine::ui::Text>& kText, const std::string& sz) {
  if (engine::ui::Text* t = kText.get()) t->setText(sz);
}

// An index past the end is ignored, so a scene with fewer texts wired up still works.
void SetText(const std::vector<engine::Ref<engine::ui::Text>>& list, std::size_t n, const std::string& sz) {
  if (n < list.size()) SetText(list[n], sz);
}

void SetBar(const engine::Ref<engine::ui::Slider>& kBar, float fValue) {
  if (engine::ui::Slider* s = kBar.get()) s->value = fValue;
}

// ShowNotice is a hook that may be unset; the text then goes to the log, unlocalized.
void Toast(const std::string& sz) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(ZRLib::Localize(sz));
  } else {
    engine::log::warn("PVPDlg: no toast for \"" + sz + "\"");
  }
}

// The reply holds szKey as a number; another value is logged.
bool HasNumber(const engine::Json& jData, const char* szKey) {
  if (!jData.is_object()) return false;
  const auto it = jData.find(szKey);
  // A missing key returns false silently; only a present value of the wrong type is worth a log
  // line.
  if (it == jData.end()) return false;
  if (it->is_number()) return true;
  engine::log::warn(std::string("PVPDlg: the duel result's \"") + szKey + "\" is not a number; it is ignored");
  return false;
}

// The reply's "Result" for a log line.
std::string ResultText(const engine::Json& jData) {
  if (!jData.is_object()) return "(no object)";
  const auto it = jData.find("Result");
  return it != jData.end() && it->is_string() ? it->get<std::string>() : "(none)";
}

// Takes over the marker's position and its yaw alone, so a tilted marker does not tilt the ship.
// Without a marker the object stays where it is.
void PlaceAt(ZRObject& kObject, const engine::Ref<engine::SceneObject>& gPos) {
  const engine::SceneObject* pos = gPos.get();
  if (pos == nullptr) {
    engine::log::warn("PVPDlg: no placement point for " + kObject.object().name());
    return;
  }
  kObject.SetPos(pos->transform().position());
  kObject.SetYaw(pos->transform().euler().y);
}

engine::render::Camera* CameraAt(const std::vector<engine::Ref<engine::render::Camera>>& list, std::size_t n) {
  return n < list.size() ? list[n].get() : nullptr;
}

}  // namespace

// Remembers each camera's z before an introduction has moved it. CameraWalking starts from these
// values in every duel; a camera that is missing here keeps 0.
void PVPDlg::onStart() {
  for (std::size_t i = 0; i < 2; ++i) {
    if (const engine::render::Camera* cam = CameraAt(m_gCamera, i)) m_fCamPos[i] = cam->transform().position().z;
  }
}

void PVPDlg::Show() { Open(); }

void PVPDlg::Open() {
  OpenGame();
  WindowUI<PVPDlg>::Open();
}

void PVPDlg::OpenGame() {
  // Must be empty before the new search: IRun takes a target with m_bReceiveEnd set as found, so
  // the last opponent would end the search at once.
  m_gTarget = nullptr;
  SetShown(m_bCloseBtn, false);
  // Ends the previous chain, wherever it was waiting, before IRun is started again below.
  stopAllRoutines();
  SetBar(m_kMyHP, 1.0f);
  SetBar(m_kTgHP, 1.0f);
  SetText(m_kTimerText, ZRLib::GetTimeString(static_cast<float>(m_nMAXTime)));
  if (GamePlay* play = GamePlay::Instance()) {
    SetText(play->m_kMissionText, ZRLib::Localize(kMission));
  } else {
    engine::log::warn("PVPDlg: no play page for the duel");
  }
  SetShown(m_gHide, false);
  SetActiveObject(kViewSearch);
  startRoutine(IRun(), "IRun");
}

// Goes straight to OpenGame, because the window is already open and the framework's open must not
// run again. The flag is set first since IRun reads it later to leave out ShowPVP.
void PVPDlg::OnContinuGame() {
  m_bContinueGame = true;
  SetShown(m_gPVP, false);
  SetShown(m_gHide, true);
  OpenGame();
}

// Only raises the flag; ResultGame is polling for it and lowers it again.
void PVPDlg::CloseEnd() { m_bExitflag = true; }

void PVPDlg::Close() {
  // A second call does nothing, so the play page, the map and the advert are not handled twice.
  if (!bShow) return;
  m_bContinueGame = false;
  SetShown(m_gPVP, false);
  stopAllRoutines();
  if (GamePlay* play = GamePlay::Instance()) play->Close();
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(-1);
  } else {
    engine::log::warn("PVPDlg: no space map to return to");
  }
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile != nullptr) {
    // m_bResult holds the last finished duel's result and is false before there is one. The flag
    // is still false on the very first close, because it is set only after this test, so that
    // close plays no advert.
    if (!m_bResult && profile->m_bFirstData[kFirstUseFlag]) {
      ZRADManager::Action after;
      // The help bubble follows only for a grade 0 player with enough points while g_bMapClear is
      // false: 12 points qualify, 9 do not. Otherwise the advert gets an empty action.
      if (profile->m_nRankPoint >= kHelpRankPoint && profile->m_nGrade == 0 && !ZRGlobal::g_bMapClear) {
        // The advert may end after the window is gone, so the action holds a reference and tests
        // it instead of keeping a bare pointer.
        engine::Ref<PVPDlg> self(this);
        after = [self] {
          if (PVPDlg* duel = self.get()) duel->CloseHelpAD();
        };
      }
      if (ZRADManager* ads = ZRADManager::Instance()) {
        ads->RewardShow(std::move(after));
      } else {
        engine::log::warn("PVPDlg: no advert manager for the lost duel");
      }
    }
    // Set on every close that has a profile, won or lost, so later lost duels can show the advert.
    profile->m_bFirstData[kFirstUseFlag] = true;
  }
  SetShown(m_gHide, true);
  WindowUI<PVPDlg>::Close();
}

void PVPDlg::CloseHelpAD() {
  if (Game_App* app = Game_App::instance()) {
    app->Show(kHelpAD, nullptr);
  } else {
    engine::log::warn("PVPDlg: no scene hub for the help bubble");
  }
}

void PVPDlg::GoExit() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr) return;
  // A negative index means the runtime knows no such scene, and loading is not tried.
  if (rt->scenes().indexOf(kBootScene) >= 0) {
    rt->scenes().load(kBootScene);
  } else {
    engine::log::warn("PVPDlg: there is no scene \"Start\" to go back to");
  }
}

ZRFightUser* PVPDlg::MakeUser(int nID) {
  const ZRHero* hero = ZRHero::Instance();
  // Without this the player could be matched against their own ship. The null result leaves
  // m_gTarget empty, so IRun keeps waiting and asks again after its timeout.
  if (nID == 0 || (hero != nullptr && nID == hero->m_nID)) return nullptr;
  ZRUserManager* users = ZRUserManager::Instance();
  if (users == nullptr) {
    engine::log::warn("PVPDlg: no user registry for opponent " + std::to_string(nID));
    return nullptr;
  }
  return users->MakePVPUser(nID);
}

void PVPDlg::SetActiveObject(int nType) {
  // All groups go dark first, then one is lit. An nType outside the list therefore leaves every
  // group hidden.
  SetShown(m_gObject, false);
  if (nType >= 0 && nType < static_cast<int>(m_gObject.size()))
    SetShown(m_gObject[static_cast<std::size_t>(nType)], true);
}

// Index 0 is the player and index 1 the opponent throughout. CameraWalking repeats this on each
// countdown second to pick up changed figures. A missing hero or profile shows as an empty name or
// 0; a missing opponent leaves all texts untouched.
void PVPDlg::UpdateUserInfo() {
  ZRFightUser* target = m_gTarget.get();
  if (target == nullptr) return;
  ZRHero* hero = ZRHero::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRResourceManager* res = ZRResourceManager::Instance();

  m_szTargetname = target->GetName();
  SetText(m_kName, 0, hero != nullptr ? hero->GetName() : std::string());
  SetText(m_kName, 1, m_szTargetname);
  SetText(m_kScore, 0, std::to_string(profile != nullptr ? profile->m_nRankPoint : 0));
  SetText(m_kScore, 1, std::to_string(target->m_nRankPoint));
  SetText(m_kDamage, 0, std::to_string(hero != nullptr ? hero->GetDamage() : 0));
  SetText(m_kDamage, 1, std::to_string(target->GetDamage()));
  SetText(m_kHP, 0, std::to_string(hero != nullptr ? hero->GetMaxHP() : 0));
  SetText(m_kHP, 1, std::to_string(target->GetMaxHP()));
  SetText(m_TargetRanking, std::to_string(target->m_nRanking));
  const int grades[2] = {profile != nullptr ? profile->m_nGrade : 0, target->GetGrade()};
  for (std::size_t i = 0; i < 2 && i < m_gGradeImage.size(); ++i) {
    engine::ui::TextureImage* image = m_gGradeImage[i].get();
    if (image != nullptr && res != nullptr) image->texture = res->GetTexture(ZRGlobal::GetGradeFileName(grades[i]));
  }
}

engine::Routine PVPDlg::FindUser() {
  while (true) {
    const ZRFightUser* target = m_gTarget.get();
    if (target != nullptr && target->m_bReceiveEnd) co_return;
    co_await engine::nextFrame();
  }
}

void PVPDlg::OnFindUser(const engine::Json& jData) {
  // A refusal changes nothing here: m_gTarget stays empty and the timeout in IRun decides whether
  // to ask again.
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("PVPDlg: the opponent search answered " + ResultText(jData));
    return;
  }
  m_nTargetUser = ZRJSon::GetInt(&jData, "id");
  ZRFightUser* target = MakeUser(m_nTargetUser);
  // The fighter exists from here on, but the search ends only when its m_bReceiveEnd turns true,
  // once its own data have arrived.
  m_gTarget = target;
  if (target != nullptr) ZRObject::g_kSelectObject = engine::Ref<ZRObject>(target);
}

// Singletons are fetched anew after waits rather than kept, because an object may be destroyed
// while the routine is suspended.
engine::Routine PVPDlg::IRun() {
  co_await engine::seconds(kWaitStart);

  // The search.
  if (ZRUserManager* users = ZRUserManager::Instance()) users->Clear();
  engine::Ref<PVPDlg> self(this);
  // The reply can outlive the window, so it goes through the reference. A request that could not
  // be sent is only logged; it uses up its timeout like one without an answer.
  const auto send = [self] {
    ZRSocketManager* link = ZRSocketManager::Instance();
    const bool bSent = link != nullptr && link->FindPVPUser(m_nPVPCount, [self](const engine::Json& jData) {
      if (PVPDlg* duel = self.get()) duel->OnFindUser(jData);
    });
    if (!bSent) engine::log::warn("PVPDlg: the opponent search was not sent");
  };
  int nTry = 0;
  send();
  float fSent = engine::Time::now();
  while (true) {
    const ZRFightUser* target = m_gTarget.get();
    if (target != nullptr && target->m_bReceiveEnd) break;
    // Three requests go out in all, about 10 s apart: the first two timeouts raise nTry to 1 and 2
    // and send again, the third makes it 3 and shows the box after roughly 30 s.
    if (engine::Time::now() - fSent > kSearchTimeout) {
      ++nTry;
      if (nTry >= kSearchTries) {
        if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) {
          box->Show(
              [self] {
                if (PVPDlg* duel = self.get()) duel->GoExit();
              },
              kSearchTitle, kSearchMessage);
        } else {
          engine::log::warn("PVPDlg: no message box for the failed search");
        }
        // The window stays on the search view behind the box, whose button leads to GoExit.
        co_return;
      }
      send();
      fSent = engine::Time::now();
    }
    co_await engine::nextFrame();
  }
  co_await engine::seconds(kWaitFound);

  // The map.
  SetActiveObject(kViewFight);
  GamePlay* play = GamePlay::Instance();
  if (play != nullptr) {
    // A replay keeps the play page set up by the previous duel. The page is hidden in both cases
    // until the fight begins.
    if (!m_bContinueGame) play->ShowPVP();
    play->SetShow(false);
  }
  co_await LoadMap();
  // LoadMap reports failure only by closing the window. Without this test the introduction would
  // run on after Close.
  if (!bShow) co_return;

  co_await engine::seconds(kWaitIntro);
  SetShown(m_gPVP, true);
  UpdateUserInfo();
  co_await CameraWalking();
  co_await StartEffect();

  // The fight.
  play = GamePlay::Instance();
  if (play != nullptr) play->SetShow(true);
  // Taken after the introduction, so the countdown costs no fighting time.
  const float fStart = engine::Time::now();
  if (play != nullptr) play->m_bGamePlay = true;
  ZRHero* hero = ZRHero::Instance();
  if (hero != nullptr) {
    hero->m_bYudotan = false;
    hero->SetBlockDeteting(true);
  }
  if (ZRDebugManager* debug = ZRDebugManager::Instance()) debug->m_bMusuk = false;

  bool bDecided = false;
  bool bResult = false;
  // The order of the tests settles ties. Time is checked first, then the opponent, then the
  // player, so if both ships fall in the same frame the player wins.
  while (true) {
    // With a start at 50 s and a length of 100 s, the clock at 120 s gives 50 + 100 - 120 = 30 s
    // left.
    const float fLeft = fStart + static_cast<float>(m_nMAXTime) - engine::Time::now();
    if (fLeft <= 0.0f) break;
    ZRFightUser* target = m_gTarget.get();
    hero = ZRHero::Instance();
    // The reference empties when the opponent's object is destroyed, and that is the sign of
    // victory.
    if (target == nullptr) {
      Toast(kWin);
      SetBar(m_kTgHP, 0.0f);
      // Goes up only for a destroyed opponent, not for a win on time. The next search request
      // carries it.
      ++m_nPVPCount;
      bDecided = true;
      bResult = true;
      break;
    }
    if (hero == nullptr || hero->IsDie()) {
      Toast(kLoss);
      // The loop ends before the bars are refreshed again, so the empty bar has to be set by hand.
      SetBar(m_kMyHP, 0.0f);
      bDecided = true;
      bResult = false;
      break;
    }
    SetBar(m_kMyHP, hero->GetHpRate());
    SetBar(m_kTgHP, target->GetHpRate());
    SetText(m_kTimerText, ZRLib::GetTimeString(fLeft));
    co_await engine::nextFrame();
  }

  if (ZRPoolManager* pools = ZRPoolManager::Instance()) pools->Clear();
  play = GamePlay::Instance();
  if (play != nullptr) play->m_bGamePlay = false;
  // Time ran out: the larger share of hit points wins and a draw goes to the player. 0.4 against
  // 0.4 is a win, 0.4 against the opponent's 0.5 a loss. A missing ship counts as 0.
  if (!bDecided) {
    ZRFightUser* target = m_gTarget.get();
    hero = ZRHero::Instance();
    const float fMine = hero != nullptr ? hero->GetHpRate() : 0.0f;
    const float fTheirs = target != nullptr ? target->GetHpRate() : 0.0f;
    bResult = !(fTheirs > fMine);
  }
  co_await ResultGame(bResult);
}

engine::Routine PVPDlg::LoadMap() {
  if (ZRHero* hero = ZRHero::Instance()) hero->ResetHP();
  LoadingDlg::Show(true);
  // Gives the loading cover a frame to appear before the map load starts.
  co_await engine::nextFrame();

  // Tested before the draw, since an empty list has no valid index.
  if (MAPARRAY.empty()) {
    engine::log::warn("PVPDlg: no duel maps (field MAPARRAY)");
    Close();
    Toast(kFileError);
    co_return;
  }
  // The drawn number is used as an index directly, which relies on Random leaving out its upper
  // bound: two maps give 0 or 1.
  const int nMap = MAPARRAY[static_cast<std::size_t>(ZRLib::Random(0, static_cast<std::int32_t>(MAPARRAY.size())))];
  if (ZRMapManager* maps = ZRMapManager::Instance()) {
    maps->LoadMap(nMap);
  } else {
    engine::log::warn("PVPDlg: no map manager for map " + std::to_string(nMap));
  }
  if (GamePlay* play = GamePlay::Instance()) play->EnvironmaenON();
  const float fBegin = engine::Time::now();
  // The map loads over several frames. No selected map counts as not loaded yet, so that case too
  // runs into the time limit.
  while (true) {
    const ZRFaceMap* face = ZRMapManager::SelectMap();
    if (face != nullptr && face->IsLoadEndTask()) co_return;
    if (engine::Time::now() - fBegin > kMapTimeout) {
      engine::log::warn("PVPDlg: map " + std::to_string(nMap) + " did not load in time");
      Close();
      Toast(kFileError);
      co_return;
    }
    co_await engine::nextFrame();
  }
}

engine::Routine PVPDlg::CameraWalking() {
  SetShown(m_gInfo, true);
  // Held for the whole introduction and released at its end, so the hero camera does not interfere
  // with the two cameras here.
  ZRGlobal::g_bStopHeroCamera = true;
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->Show(true);
    PlaceAt(*hero, m_gPos.size() > 0 ? m_gPos[0] : engine::Ref<engine::SceneObject>());
  }
  ZRFightUser* target = m_gTarget.get();
  if (target != nullptr) PlaceAt(*target, m_gPos.size() > 1 ? m_gPos[1] : engine::Ref<engine::SceneObject>());

  // One number drives both the countdown and the cameras' travel time, so they finish together
  // after 7 s.
  int nCount = COUNT;
  const float fMove[2] = {-kCameraMove, kCameraMove};
  for (std::size_t i = 0; i < 2; ++i) {
    engine::render::Camera* cam = CameraAt(m_gCamera, i);
    if (cam == nullptr) continue;
    cam->object().setActive(true);
    engine::Transform& tr = cam->transform();
    engine::Vec3 p = tr.position();
    // Back to the remembered z first. The last move left the camera 10 units away, and a replay
    // would otherwise drift further each time.
    p.z = m_fCamPos[i];
    tr.setPosition(p);
    engine::tween::moveZ(tr, m_fCamPos[i] + fMove[i], static_cast<float>(nCount));
  }
  if (engine::render::Camera* cam = CameraAt(m_gCamera, 1)) {
    if (ZRLookAt* look = cam->object().getComponent<ZRLookAt>()) {
      // The opponent is a new object in each duel, so the second camera has to be aimed again;
      // without an opponent its old target is cleared.
      look->m_gTarget =
          target != nullptr ? engine::Ref<engine::SceneObject>(&target->object()) : engine::Ref<engine::SceneObject>();
    }
  }

  // Shows 7 down to 0 with seven one-second waits; the 0 is written before the loop ends and stays
  // through the short wait after it.
  while (true) {
    SetText(m_kCount, std::to_string(nCount));
    if (nCount <= 0) break;
    UpdateUserInfo();
    --nCount;
    co_await engine::seconds(1.0f);
  }
  co_await engine::seconds(kWaitEndIntro);
  ZRGlobal::g_bStopHeroCamera = false;
  SetShown(m_gInfo, false);
  for (std::size_t i = 0; i < 2; ++i) {
    if (engine::render::Camera* cam = CameraAt(m_gCamera, i)) cam->object().setActive(false);
  }
}

engine::Routine PVPDlg::StartEffect() {
  if (GamePlay* play = GamePlay::Instance()) play->StartWarMessage();
  co_await engine::nextFrame();
  // The opponent's AI starts only now, so it does not act during the introduction.
  if (ZRFightUser* target = m_gTarget.get()) target->BeginAI();
}

engine::Routine PVPDlg::ResultGame(bool bResult) {
  co_await engine::seconds(kWaitResult);
  ZRShowUI::g_bValueList[kValueListFlag] = true;
  SetActiveObject(kViewPrompt);

  while (!m_bExitflag) co_await engine::nextFrame();
  // Lowered at once, or the next duel's prompt would be skipped.
  m_bExitflag = false;
  SetActiveObject(kViewResult);
  // Stored only after the prompt is answered; Close reads it to decide on the advert.
  m_bResult = bResult;
  const engine::Ref<engine::SceneObject> win = m_gResult.size() > 0 ? m_gResult[0] : engine::Ref<engine::SceneObject>();
  const engine::Ref<engine::SceneObject> loss =
      m_gResult.size() > 1 ? m_gResult[1] : engine::Ref<engine::SceneObject>();
  if (bResult) {
    if (CoininfoDlg* bar = CoininfoDlg::Instance()) bar->Open();
    SetShown(win, true);
    SetShown(loss, false);
    // The star and coin effects start before the result is reported. The wallet is set later, from
    // the "Coins" in the reply.
    if (ZRResourceManager* res = ZRResourceManager::Instance()) {
      res->MoveObjectStar(m_gStarPos.get(), kStars, m_tStartStarPos.get());
      res->MoveCoin(kTicketCoin, kTickets, m_tGoldPos.get());
    }
    // Only a win counts toward the daily mission.
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) {
      missions->CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::PVP), 1);
    }
  } else {
    if (engine::SceneObject* image = m_gImage.get()) {
      engine::tween::shakePosition(image->transform(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                   false, true);
    }
    SetShown(win, false);
    SetShown(loss, true);
  }
  co_await engine::seconds(kWaitResult);

  // The report.
  m_bReportDone = false;
  engine::Ref<PVPDlg> self(this);
  ZRSocketManager* link = ZRSocketManager::Instance();
  const bool bSent = link != nullptr && link->UpdatePVP(bResult, [self](const engine::Json& jData) {
    if (PVPDlg* duel = self.get()) duel->OnUpdatePVP(jData);
  });
  // No reply will come for an unsent report, so the flag is raised here; otherwise the wait below
  // would never end. It was lowered before sending, so that even an immediate reply is noticed.
  if (!bSent) {
    engine::log::warn("PVPDlg: the duel result was not sent");
    m_bReportDone = true;
  }
  while (!m_bReportDone) co_await engine::nextFrame();
  // Hidden since OpenGame; it returns once the report has been answered or could not be sent.
  SetShown(m_bCloseBtn, true);
}

void PVPDlg::OnUpdatePVP(const engine::Json& jData) {
  // Raised before any early return, so a refusal also releases ResultGame.
  m_bReportDone = true;
  if (!ZRSocketManager::IsResultOk(jData)) {
    ZRDebugManager::DevLog("shop fail!!");
    return;
  }
  if (ZRCoinManager* wallet = ZRCoinManager::Instance()) {
    const auto coins = jData.find("Coins");
    if (coins != jData.end()) wallet->SetData(&*coins);
  }
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("PVPDlg: no profile for the duel result");
    return;
  }
  // Without a proper number the old points stay, rather than being overwritten by a default.
  if (HasNumber(jData, "RankPoint")) profile->m_nRankPoint = ZRJSon::GetInt(&jData, "RankPoint");
  // Grade 0 players get their ranking from MakeChoboData; for the others the server's number is
  // taken.
  if (profile->m_nGrade == 0) {
    if (RankingDlg* ranking = RankingDlg::Instance()) {
      ranking->MakeChoboData();
    } else {
      engine::log::warn("PVPDlg: no rankings page for the beginner ranking");
    }
  } else if (HasNumber(jData, "Ranking")) {
    profile->m_nRanking = ZRJSon::GetInt(&jData, "Ranking");
  }
}
