/*
 * Drives the space map page: a tab or arrow picks a view, the galaxy model moves to it, and
 * entering closes the page into a stage or the multiplayer planet. ZRGalaxy keeps the selected
 * solar system and planet while the face and the view stay here, so planet and stage ids are
 * computed from both at each query. Selecting works downward: a new system picks its planet, and a
 * new planet picks its face. _nType is the view now applied and m_nMiriType the one for the next
 * opening. Managers are looked up at each use, with a path for a null result.
 */
#include "shell/Space_Map.hpp"

#include <algorithm>
#include <utility>

#include "blockworld/map/ZRMapManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/resources/resources.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/data/ZRStageNumber.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/media/ZRBgmManager.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/multi/MultiCheckTimer.hpp"
#include "net/services/ZRADManager.hpp"
#include "net/services/ZRCashManager.hpp"
#include "shell/Analytics.hpp"
#include "shell/GamePlay.hpp"
#include "shell/ZRMainGame.hpp"
#include "shell/galaxy/ZRGalaxy.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

// The value-list flag the face view raises for the condition switches.
constexpr int kFaceViewValue = 12;
// The item the ticket hint shows.
constexpr int kTicketItem = 106;

void Toast(const std::string& sz) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(sz);
  } else {
    engine::log::warn("Space_Map: no toast for \"" + sz + "\"");
  }
}

void ReviveHero() {
  if (ZRHero* hero = ZRHero::Instance()) hero->ResetHP();
}

}  // namespace

void Space_Map::Show(int nType) {
  // OnNowPlanet and OnMultiPlanet take a short path when their view is already applied. Clearing
  // _nType keeps _Open off that path, so Show(-1) applies the stored view in full, galaxy
  // operation included.
  _nType = -1;
  if (nType >= 0) m_nMiriType = nType;
  Open();
}

void Space_Map::CheckPlanet() {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  if (galaxy != nullptr && galaxy->CheckPlanet()) UpdateData();
}

void Space_Map::SetFace(int nFace) {
  // The picker counts from 1 and _Face from 0: SetFace(6) stores 5.
  m_nFaceNumber(nFace - 1);
  UpdateData();
}

// --- The selection ---

int Space_Map::m_nSolaID() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  return galaxy != nullptr ? galaxy->GetSolaID() : 0;
}

void Space_Map::m_nSolaID(int value) {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  if (galaxy == nullptr) return;
  galaxy->SelectSola(value);
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // The id is read back from the galaxy instead of using value, because a refused id leaves the
  // former system selected.
  if (profile != nullptr && galaxy->GetSolaID() == profile->m_nSolaID()) {
    m_nPlanetNumber(ZRStageNumber::PlanetIndex(profile->m_nPlanetID()));
  } else {
    m_nPlanetNumber(0);
  }
}

int Space_Map::m_nPlanetNumber() const {
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  const ZRStar* star = galaxy != nullptr ? galaxy->m_kSelectStar.get() : nullptr;
  return star != nullptr ? star->m_nSelectPlanet : 0;
}

void Space_Map::m_nPlanetNumber(int value) {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  ZRStar* star = galaxy != nullptr ? galaxy->m_kSelectStar.get() : nullptr;
  if (star != nullptr) star->m_nSelectPlanet = value;
  // Face 0 is the answer that stands without a profile or when the loop finds every face
  // conquered. Otherwise the first stage not yet finished wins: with faces 0 and 1 done, the loop
  // stops at i = 2 and the planet turns to face 2.
  m_nFaceNumber(0);
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) return;
  const int sola = m_nSolaID();
  for (int i = 0; i < ZRStageNumber::FACECOUNT; ++i) {
    if (!profile->IsEndTask(ZRStageNumber::StageID(sola, value, i))) {
      m_nFaceNumber(i);
      return;
    }
  }
}

void Space_Map::m_nFaceNumber(int value) {
  // The clamp lets the arrows pass _Face - 1 and _Face + 1 unchecked: a step right from face 5
  // asks for 6 and stays at 5.
  _Face = std::clamp(value, 0, ZRStageNumber::FACECOUNT - 1);
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->Rotate(_Face);
}

void Space_Map::m_nType(int value) {
  _nType = value;
  const ZRGalaxy* galaxy = ZRGalaxy::Instance();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // In the player's own system the planet view puts the selection back on the player's planet, and
  // through it on that planet's first unfinished face. In other systems the selected planet is
  // kept.
  if (value == kPlanetView && galaxy != nullptr && profile != nullptr && galaxy->GetSolaID() == profile->m_nSolaID()) {
    m_nPlanetNumber(ZRStageNumber::PlanetIndex(profile->m_nPlanetID()));
  }
  const bool bMain = value == kFaceView || value == kMultiView;
  for (auto& o : m_gMainUI) {
    if (engine::SceneObject* g = o.get()) g->setActive(bMain);
  }
  for (auto& o : m_gMapUI) {
    if (engine::SceneObject* g = o.get()) g->setActive(!bMain);
  }
  // Tab positions differ from view numbers: view 4 is tab 1, and views 2 and 3 share tab 2. The
  // face view has no tab, so tab stays -1 and no button is touched.
  int tab = -1;
  switch (value) {
    case kPlanetView:
      tab = 0;
      break;
    case kMultiView:
      tab = 1;
      break;
    case kSolaView:
    case kGalaxyView:
      tab = 2;
      break;
    default:
      break;
  }
  if (tab >= 0 && tab < static_cast<int>(m_kButtons.size())) {
    if (ZRButton* button = m_kButtons[tab].get()) button->SetTapSelect();
  }
  engine::SceneObject* info = m_tPlanetInfo.get();
  if (info != nullptr && value >= 0 && value < static_cast<int>(m_gUIPos.size())) {
    // A move still running is ended first. Two view changes within kInfoMoveTime would otherwise
    // leave two tweens pulling the panel to different positions.
    m_kInfoTween.Kill();
    m_kInfoTween.p = engine::tween::anchorPos(*info, m_gUIPos[value], kInfoMoveTime);
  }
  // CurrentPlanetName also reads this copy, so it still knows the view after Show or ResetUI has
  // put _nType back to -1.
  m_nMiriType = value;
}

bool Space_Map::m_bEnterflag() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && profile->IsEnterPlanet(GetPlanetID(), GetStageID());
}

// With system 2, planet index 3 and face 4, the planet id is 12 + 3 - 5 = 10 and the stage id 72 +
// 18 + 4 - 35 = 59. Each planet thus covers six consecutive stage ids, here 55 to 60.
int Space_Map::GetPlanetID() const { return ZRStageNumber::PlanetID(m_nSolaID(), m_nPlanetNumber()); }

int Space_Map::GetStageID() const { return ZRStageNumber::StageID(m_nSolaID(), m_nPlanetNumber(), _Face); }

std::string Space_Map::CurrentAreaName() const {
  return ZRGlobal::GetCurrentArea(_Face);
}

std::string Space_Map::CurrentPlanetName() const {
  const int stage = GetStageID();
  if (m_nMiriType == kSolaView || m_nMiriType == kGalaxyView) {
    return ZRGlobal::GetSolaNameByRoom(stage);
  }
  return ZRGlobal::GetPlanetName(stage);
}

// The profile's conquest test is passed in as a function, so the rule itself stays in
// ZRStageNumber. For planet 10 at index 3, going left depends on planet 9 being conquered and
// going right on planet 10 itself.
bool Space_Map::IsLeftPlanet() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && ZRStageNumber::IsLeftOffered(m_nPlanetNumber(), GetPlanetID(), [profile](int nPlanet) {
           return profile->IsVictoryPlanet(nPlanet);
         });
}

bool Space_Map::IsRightPlanet() const {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr && ZRStageNumber::IsRightOffered(m_nPlanetNumber(), GetPlanetID(), [profile](int nPlanet) {
           return profile->IsVictoryPlanet(nPlanet);
         });
}

// --- Framework steps ---

void Space_Map::_Open() {
  // Memory is reclaimed between modes: every pooled object back, unused assets released.
  if (ZRPoolManager* pool = ZRPoolManager::Instance()) pool->Clear();
  if (engine::Runtime* rt = engine::Runtime::currentOrNull()) rt->resources().unloadUnused();
  PageUI<Space_Map>::_Open();
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->ResetHP();
    hero->Show(false);
  }
  CloseTempInven();
  // The player's system is selected before any view is applied, because the planet view compares
  // the selected system with the player's.
  if (const ZRHeroManager* profile = ZRHeroManager::Instance()) m_nSolaID(profile->m_nSolaID());
  // The views are applied through the tab methods and not by m_nType alone, since those also start
  // the galaxy operation that belongs to the view.
  switch (m_nMiriType) {
    case kFaceView:
      OnNowPlanet();
      break;
    case kPlanetView:
      OnPlanet();
      break;
    case kSolaView:
      OnSola();
      break;
    case kGalaxyView:
      OnGalaxy();
      break;
    case kMultiView:
      OnMultiPlanet();
      break;
    default:
      engine::log::warn("Space_Map: no view " + std::to_string(m_nMiriType) + " to apply");
      break;
  }
  if (ZRMapManager* map = ZRMapManager::Instance()) map->Close();
  if (ZRBgmManager* bgm = ZRBgmManager::Instance()) bgm->PlayStage();
  // The delayed reset of an earlier press may still be pending when the page opens again. OnEnter
  // cancels it before scheduling its own, so it cannot shorten the next block.
  m_bEnter = false;
}

void Space_Map::BaseClose() {
  // A closed page leaves the galaxy to whichever page has it now.
  if (bShow) {
    if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->OnPlayMap();
  }
  PageUI<Space_Map>::BaseClose();
}

void Space_Map::UpdateData() {
  // The face and planet views name the selected face; the others, the multiplayer view included,
  // name the solar system and hide the picker.
  const bool bFaces = _nType == kFaceView || _nType == kPlanetView;
  if (engine::ui::Text* info = m_kInfoText.get()) {
    info->setText(bFaces ? engine::text::format("{0}", {CurrentAreaName()})
                         : engine::text::format("{0} ", {ZRGlobal::GetSolaName(m_nSolaID())}));
  }
  if (engine::SceneObject* picker = m_gPlanetCtrl.get()) picker->setActive(bFaces);
}

void Space_Map::OnEscKey() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("Space_Map: no message box for the exit question");
    return;
  }
  // With this page on top, a yes ends the game; otherwise the yes goes to the window on top at the
  // time of the key press.
  if (BaseUI::m_gWindow.get() == this) {
    box->Show([] { ZRMainGame::Quit(); }, nullptr, "종료", "종료하시겠습니까?");
    return;
  }
  // The window is held by a Ref because it can be gone before the question is answered; the answer
  // then does nothing.
  engine::Ref<BaseUI> window = BaseUI::m_gWindow;
  box->Show(
      [window] {
        if (BaseUI* w = window.get()) w->OnExit();
      },
      nullptr, "종료", "나가시겠습니까?");
}

// --- The views ---

void Space_Map::StartLoading() {
  if (!object().activeInHierarchy()) return;
  // Stopping by name keeps a single loading alive. A tab pressed during the first wait drops the
  // older routine before it moves the galaxy, and the new one starts its wait afresh.
  stopRoutine("ILoading");
  startRoutine(ILoading(), "ILoading");
}

// The multiplayer view has no case here because OnMultiPlanet moves the galaxy itself, without the
// loading cover.
void Space_Map::RunGalaxyView() {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  if (galaxy == nullptr) return;
  switch (_nType) {
    case kFaceView:
      galaxy->OnPlanetMap();
      break;
    case kPlanetView:
      galaxy->OnSolaMap(nullptr);
      break;
    case kSolaView:
      galaxy->OnTitleMap();
      break;
    case kGalaxyView:
      galaxy->OnGalaxyMap();
      break;
    default:
      break;
  }
}

engine::Routine Space_Map::ILoading() {
  LoadingDlg::Show(false);
  co_await engine::seconds(0.1f);
  // _nType is read after the wait, so a switch to the multiplayer view in the meantime makes this
  // step do nothing instead of undoing that view.
  RunGalaxyView();
  if (LoadingDlg* cover = LoadingDlg::Instance()) cover->Close();
  co_await engine::seconds(0.1f);
  UpdateData();
}

void Space_Map::OnNowPlanet() {
  // The view is already applied, so the galaxy is only shown again, without cover or camera move,
  // and the selection stays as the player left it.
  if (_nType == kFaceView) {
    if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) galaxy->Show(true);
    UpdateData();
    return;
  }
  // The face view belongs to the player's own system. A system browsed in another view is given up
  // here, and the planet and face are chosen again with it.
  if (const ZRHeroManager* profile = ZRHeroManager::Instance()) m_nSolaID(profile->m_nSolaID());
  m_nType(kFaceView);
  if (object().activeInHierarchy()) {
    StartLoading();
    ZRShowUI::g_bValueList[kFaceViewValue] = true;
  }
}

void Space_Map::OnPlanet() {
  m_nType(kPlanetView);
  StartLoading();
}

void Space_Map::OnSola() {
  m_nType(kSolaView);
  StartLoading();
}

void Space_Map::OnGalaxy() {
  m_nType(kGalaxyView);
  StartLoading();
}

void Space_Map::OnMultiPlanet() {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  // As with the face view, a repeated call only shows the galaxy again; OnMultiPlanetMap runs on a
  // change of view alone.
  if (_nType == kMultiView) {
    if (galaxy != nullptr) galaxy->Show(true);
  } else {
    m_nType(kMultiView);
    if (galaxy != nullptr) galaxy->OnMultiPlanetMap();
  }
  UpdateData();
}

// --- The arrows ---

void Space_Map::OnLeft() {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  switch (_nType) {
    case kFaceView:
      m_nFaceNumber(_Face - 1);
      break;
    case kPlanetView:
      if (galaxy != nullptr) galaxy->OnPlanetLeft();
      break;
    case kSolaView:
    case kGalaxyView:
      // The step is not bounded here: an id the galaxy refuses leaves the system as it was. The
      // planet and face are still chosen again, as after a real change.
      m_nSolaID(m_nSolaID() - 1);
      if (galaxy != nullptr) galaxy->OnGalaxyMap();
      break;
    default:
      break;
  }
  UpdateData();
}

void Space_Map::OnRight() {
  ZRGalaxy* galaxy = ZRGalaxy::Instance();
  switch (_nType) {
    case kFaceView:
      m_nFaceNumber(_Face + 1);
      break;
    case kPlanetView:
      if (galaxy != nullptr) galaxy->OnPlanetRight();
      break;
    case kSolaView:
    case kGalaxyView:
      // A step past the last system is handled like the one in OnLeft.
      m_nSolaID(m_nSolaID() + 1);
      if (galaxy != nullptr) galaxy->OnGalaxyMap();
      break;
    default:
      break;
  }
  UpdateData();
}

void Space_Map::OnLeftPlanet() {
  // In the player's own system this first selects the player's planet again, so the step to the
  // left counts from there.
  m_nType(kPlanetView);
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) {
    // The step is handed to OnSolaMap as its callback and not made here. The Ref lets it do
    // nothing if the galaxy is gone by the time it is called.
    engine::Ref<ZRGalaxy> g(galaxy);
    galaxy->OnSolaMap([g] {
      if (ZRGalaxy* p = g.get()) p->OnPlanetLeft();
    });
  }
  UpdateData();
}

void Space_Map::OnRightPlanet() {
  // In the player's own system the step to the right also counts from the player's planet, which
  // applying the view has just selected.
  m_nType(kPlanetView);
  if (ZRGalaxy* galaxy = ZRGalaxy::Instance()) {
    engine::Ref<ZRGalaxy> g(galaxy);
    galaxy->OnSolaMap([g] {
      if (ZRGalaxy* p = g.get()) p->OnPlanetRight();
    });
  }
  UpdateData();
}

// --- Entering ---

void Space_Map::OnEnter() {
  // The ticket and multiplayer entries return before their replies arrive, so without this block a
  // quick second press could send a second request.
  if (m_bEnter) return;
  m_bEnter = true;
  // The call outlives a close, so the block ends on time whatever the page does meanwhile.
  cancelCalls("ReSetEnter");
  callLater([this] { ReSetEnter(); }, kEnterDelay, "ReSetEnter");
  // Entering goes one step deeper: from the galaxy view to the planet view, and from there to the
  // face view. Only the face and multiplayer views start play, and the solar system view has no
  // step of its own.
  switch (_nType) {
    case kFaceView:
    case kMultiView:
      EnterFunction();
      break;
    case kPlanetView:
      if (m_bEnterflag()) {
        // The stage is stored before OnNowPlanet, which replaces the selection with the profile's
        // system and planet. GetStageID called afterwards would describe that new selection.
        if (ZRHeroManager* profile = ZRHeroManager::Instance()) profile->m_nStageNumber = GetStageID();
        OnNowPlanet();
        if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendFirstData(7);
      } else {
        Toast("등급이 낮아 입장이 불가합니다!");
      }
      break;
    case kGalaxyView:
      OnPlanet();
      break;
    default:
      break;
  }
}

void Space_Map::EnterFunction() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // A blocked user cannot enter the multiplayer planet: the face view instead.
  if (profile != nullptr && profile->m_bBlockUser) _nType = kFaceView;
  // _nType is written directly for a blocked user, so groups, tabs and panel are not switched;
  // what changes is the branch taken here and later in _RunMap.
  if (_nType == kMultiView) {
    EnterMulti();
  } else {
    EnterTicket();
  }
}

void Space_Map::EnterMulti() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Without a profile no entry counts as used, and the reply to the request decides.
  const int used = profile != nullptr ? profile->MultiCount : 0;
  if (used < ZRGlobal::MULTICOUNT) {
    ZRSocketManager* link = ZRSocketManager::Instance();
    if (link == nullptr) return;
    // The reply can arrive after the page is destroyed; the Ref then gives null and no mode is
    // started.
    engine::Ref<Space_Map> self(this);
    link->SendMultiTimer(1, [self](const engine::Json& jData) {
      if (!jData.is_object() || !jData.contains("Result") || jData["Result"] != "ok") return;
      if (ZRHeroManager* hero = ZRHeroManager::Instance()) {
        // The count in the reply replaces the local one. A reply without it still enters, with the
        // old count kept.
        const auto it = jData.find("MultiCount");
        if (it != jData.end()) hero->MultiCount = ZRVexalLib::ZRLib::ConvertIntbyJson(&*it);
      }
      if (Space_Map* page = self.get()) page->_RunMap();
    });
    return;
  }
  const MultiCheckTimer* timer = MultiCheckTimer::Instance();
  const int remain = timer != nullptr ? timer->m_nRemaintime : 0;
  ZRLocalization* loc = ZRLocalization::Instance();
  // The flag is down only while the line is built and the box is shown. It is raised again after
  // the branch, so the path without a box restores it too.
  if (loc != nullptr) loc->m_bConvertTrans = false;
  // The template is localized before the numbers go in, since the finished line differs with each
  // remaining time. A remaining time of 754 shows as 12:34.
  const std::string szLine = engine::text::format(ZRVexalLib::ZRLib::Localize("리셋까지 {0}:{1} 남았습니다."),
                                                  {std::to_string(remain / 60), std::to_string(remain % 60)});
  if (MessageBoxDlg2* box = MessageBoxDlg2::Instance()) {
    box->Show("알림", "멀티행성 입장 횟수를 다 사용하였습니다.", szLine, nullptr);
  } else {
    engine::log::warn("Space_Map: no message box for the used-up multiplayer entries");
  }
  if (loc != nullptr) loc->m_bConvertTrans = true;
}

void Space_Map::EnterTicket() {
  const engine::SceneObject* ticket = m_gTicket.get();
  if (ticket == nullptr || !ticket->activeInHierarchy()) return;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int price = data != nullptr ? data->GetPlanetData(GetPlanetID()).m_nTicket : 0;
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  const int tickets = wallet != nullptr ? wallet->GetCoin(ZREnum::COIN::TICKET) : 0;
  // With a price of 5, a player holding 3 tickets gets the hint and stays on the page, while one
  // holding exactly 5 enters.
  if (tickets < price) {
    if (g_kServices.ShowItemHelp) {
      g_kServices.ShowItemHelp(kTicketItem, "입장권이 없습니다!", "입장권은 멀티맵에서 구할 수 있습니다!", nullptr);
    } else {
      engine::log::warn("Space_Map: no item hint for the missing tickets");
    }
    return;
  }
  Toast(engine::text::format(ZRVexalLib::ZRLib::Localize("입장권 {0}개를 사용합니다."), {std::to_string(price)}));
  // The stage starts at once; the spend's reply only updates the wallet.
  _RunMap();
  if (ZRSocketManager* link = ZRSocketManager::Instance()) {
    // The amount is signed: a price of 5 is sent as -5, while OnADReward sends its reward as a
    // positive number.
    link->UseCoin(static_cast<int>(ZREnum::COIN::TICKET), -price, &ZRSocketManager::UseCoin_ResultFuc,
                  "UseCoin_ResultFuc");
  }
}

void Space_Map::_RunMap() {
  // _nType and the galaxy's selection are still read below, so closing the page must leave both
  // unchanged.
  Close();
  ReviveHero();
  GamePlay* play = GamePlay::Instance();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (_nType == kMultiView) {
    if (play == nullptr) {
      engine::log::warn("Space_Map: no play page; the multiplayer planet is not entered");
      return;
    }
    play->CloseMultiMap();
    // Only a profile without this mark leads to the tutorial variant. A missing profile gets the
    // normal entry, and that entry alone is reported to analytics.
    if (profile != nullptr && !profile->m_bFirstData[2]) {
      play->ShowMultibyTuto();
    } else {
      play->ShowMulti();
      if (engine::services::Analytics* a = ShellAnalytics()) {
        a->selectContent("MultiPlanet", std::to_string(ZRGlobal::m_nMultiPlanet));
      }
    }
    return;
  }
  ZRGlobal::g_bSingleGame = true;
  const int stage = GetStageID();
  if (profile != nullptr) profile->m_nStageNumber = stage;
  // Without a profile the stage counts as unconquered: the level start is reported and the play
  // page gets true.
  const bool bConquered = profile != nullptr && profile->IsEndTask(stage);
  if (!bConquered) {
    if (engine::services::Analytics* a = ShellAnalytics())
      a->levelStart(std::to_string(stage), {{"Stage", std::int64_t{stage}}});
  }
  if (play == nullptr) {
    engine::log::warn("Space_Map: no play page; stage " + std::to_string(stage) + " is not started");
    return;
  }
  play->Show(!bConquered);
}

// --- Adverts and purchases ---

void Space_Map::ShowAD() {
  ZRADManager* ad = ZRADManager::Instance();
  if (ad == nullptr) {
    engine::log::warn("Space_Map: no advert manager");
    return;
  }
  engine::Ref<Space_Map> self(this);
  // The watched advert takes the place of the price: the callback goes straight to _RunMap, past
  // EnterTicket, so no tickets are counted or spent. The Ref covers a page destroyed while the
  // advert runs.
  ad->RewardShow([self] {
    if (Space_Map* page = self.get()) page->_RunMap();
  });
}

void Space_Map::OnADReward() {
  ZRADManager* ad = ZRADManager::Instance();
  if (ad == nullptr) {
    engine::log::warn("Space_Map: no advert manager");
    return;
  }
  // The callbacks capture nothing and look up the managers when they run, so the reward arrives
  // even if the page is gone by then.
  ad->RewardShow([] {
    ZRSocketManager* link = ZRSocketManager::Instance();
    if (link == nullptr) return;
    link->UseCoin(
        static_cast<int>(ZREnum::COIN::TICKET), ZRGlobal::REWARDTICKET,
        [](const engine::Json& jData) {
          if (!jData.is_object() || !jData.contains("Result") || jData["Result"] != "ok") return;
          // The wallet is not raised by REWARDTICKET here; it takes over what the reply lists
          // under "Coins".
          if (ZRCoinManager* wallet = ZRCoinManager::Instance()) {
            const auto it = jData.find("Coins");
            wallet->SetData(it != jData.end() ? &*it : nullptr);
          }
          Toast(engine::text::format(ZRVexalLib::ZRLib::Localize("티켓 {0}개를 획득하였습니다!"),
                                     {std::to_string(ZRGlobal::REWARDTICKET)}));
        },
        "AD Reward");
  });
}

void Space_Map::OnADDel() {
  if (!g_kServices.ShowBuyMessage) {
    engine::log::warn("Space_Map: no purchase confirmation for the advert removal");
    return;
  }
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const std::string szPrice = data != nullptr ? data->GetPrice("tier2") : std::string();
  // Three steps follow, each started by the one before: the confirmation, the store purchase and
  // the recording of its result. Without price data the confirmation gets an empty price text.
  g_kServices.ShowBuyMessage("광고제거(영구)", "게임 내 등장하는 광고가 영구적으로 제거됩니다.", "AD_icon", 0,
                             static_cast<int>(ZREnum::COINTYPE::CASH), szPrice, [] {
                               ZRCashManager* cash = ZRCashManager::Instance();
                               if (cash == nullptr) {
                                 engine::log::warn("Space_Map: no store; the advert removal is not bought");
                                 return;
                               }
                               // The removal is recorded only after a successful purchase, once
                               // through the link and once in the local profile. The local mark is
                               // set at once, without waiting for a reply to UpdateUser.
                               cash->ADDelBuy([](bool bSuccess) {
                                 if (!bSuccess) {
                                   Toast("결제를 실패하였습니다!");
                                   return;
                                 }
                                 if (ZRSocketManager* link = ZRSocketManager::Instance())
                                   link->UpdateUser("AdDel", "1");
                                 if (ZRHeroManager* profile = ZRHeroManager::Instance()) profile->m_bAdDel = true;
                                 Toast("결제를 하였습니다!");
                               });
                             });
}

void Space_Map::ClearMap() { Toast("블록을 전부 채집하였습니다."); }
