/*
 * Pays and presents a won stage, then sends the player onward. Show stores two exit actions and
 * calls Open, which draws the bomb, sends the gold and starts the IRun reveal; only afterwards
 * does Show set m_bVictory, which OnNextStage and OnExit read later. The buttons choose
 * CloseFuction before calling Close, because the framework's close runs it. On a conquered planet
 * VictoryPlanetDlg can take over and lead back to the space map.
 */
#include "dialogs/StageResultDlg.hpp"

#include <string>

#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "shell/spacemap/PlanetWidgets.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr int kPlanetMission = 2;  // the day's PLANET mission
constexpr int kResultQuest = 1;
constexpr int kPlanetQuest = 8;

void SetShown(const engine::Ref<engine::SceneObject>& g, bool bShow) {
  if (engine::SceneObject* o = g.get()) o->setActive(bShow);
}

void SetText(const engine::Ref<engine::ui::Text>& kText, const std::string& sz) {
  if (engine::ui::Text* t = kText.get()) t->setText(sz);
}

// The space map's selected planet; 0 without the page.
int SelectedPlanet() {
  const Space_Map* map = Space_Map::Instance();
  return map != nullptr ? map->GetPlanetID() : 0;
}

void ShowSpaceMap() {
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(-1);
  } else {
    engine::log::warn("no space map page to return to");
  }
}

}  // namespace

void StageResultDlg::onStart() { SetShown(m_gPlnet, false); }

void StageResultDlg::Show(CBClose kClose1, CBClose kClose2) {
  if (GamePlay* play = GamePlay::Instance()) play->SetShow(false);
  m_CBClose1 = std::move(kClose1);
  m_CBClose2 = std::move(kClose2);
  Open();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile != nullptr && profile->IsVictoryPlanet(SelectedPlanet())) {
    // Installed after Open as the default exit of a conquered planet; OnParming may still replace
    // it. If the victory window is absent, the action itself returns to the map, because OnExit
    // will not.
    CloseFuction = [] {
      if (VictoryPlanetDlg* victory = VictoryPlanetDlg::Instance()) {
        victory->Open();
      } else {
        engine::log::warn("StageResultDlg: no planet victory window; back to the space map");
        ShowSpaceMap();
      }
    };
    if (DayMissionDlg* missions = DayMissionDlg::Instance()) missions->CheckUpdate(kPlanetMission, 1);
    m_bVictory = true;
  } else {
    m_bVictory = false;
  }
}

void StageResultDlg::Open() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Without a profile or the data tables the gold is 0, and the request is still sent because its
  // reply brings the bomb.
  const int gold = profile != nullptr && data != nullptr ? data->GetPlanetData(profile->m_nPlanetID()).m_nGold : 0;
  _nBomb = ZRGlobal::GetRanomBomb(true);
  constexpr int kCount = 1;

  if (engine::ui::TextureImage* bomb = m_kBomb.get()) {
    ZRResourceManager* res = ZRResourceManager::Instance();
    bomb->texture = res != nullptr ? res->GetItemIcon(_nBomb) : nullptr;
  }
  SetText(m_kTicketCount, std::to_string(kCount));
  const std::string name = data != nullptr ? data->GetItemName(_nBomb) : std::string();
  SetText(m_kRewordTicket, engine::text::format(ZRLib::Localize("[{0}] {1}개 획득!"), {name, std::to_string(kCount)}));
  SetText(m_kGold, std::to_string(gold));

  // Captured by value, so the reply grants the bomb of this opening even if a later one has
  // changed _nBomb.
  const int item = _nBomb;
  ZRSocketManager* link = ZRSocketManager::Instance();
  const bool bSent = link != nullptr && link->UseCoinEx(
                                            ZREnum::ToInt(ZREnum::COIN::GOLD), gold,
                                            [item] {
                                              if (ZRInvenManager* inven = ZRInvenManager::Instance())
                                                inven->AddItem(item, kCount, 0);
                                            },
                                            "StageResult");
  if (!bSent) engine::log::warn("StageResultDlg: the stage reward was not sent");

  SetBadge(0);
  // The face icons appear at once, but with their effects off; IRun lights only the effect of the
  // stage just played.
  if (engine::SceneObject* faces = m_gPlnet.get()) {
    faces->setActive(true);
    for (int i = 0; i < faces->childCount(); ++i) {
      engine::SceneObject* c = faces->child(i);
      if (c == nullptr) continue;
      c->setActive(true);
      if (PlanetCheckslot* slot = c->getComponent<PlanetCheckslot>()) SetShown(slot->m_fEffect, false);
    }
  }
  if (ZRHero* hero = ZRHero::Instance()) hero->Show(false);
  startRoutine(IRun(), "IRun");
  WindowUI<StageResultDlg>::Open();
}

void StageResultDlg::Close() {
  // The close action runs in here, before the quests are counted.
  WindowUI<StageResultDlg>::Close();
  ZRQuestManager* quests = ZRQuestManager::Instance();
  if (quests != nullptr) quests->CheckUpdateData(kResultQuest, 1);
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // Quest 8 advances only when all 6 faces are finished; 5 do not count.
  if (quests != nullptr && profile != nullptr && profile->GetEndTaskPlanet(SelectedPlanet()) == kFaces) {
    quests->CheckUpdateData(kPlanetQuest, 1);
  }
  SetShown(m_gPlnet, false);
  SetBadge(0);
}

void StageResultDlg::OnExit() {
  WindowUI<StageResultDlg>::OnExit();
  if (GamePlay* play = GamePlay::Instance()) {
    // Undoes the hiding done by Show before the play page is closed.
    play->SetShow(true);
    play->Close();
  }
  if (!m_bVictory) ShowSpaceMap();
}

void StageResultDlg::OnParming() {
  // Overrides the victory action, so choosing to mine works on a conquered planet too.
  CloseFuction = m_CBClose1;
  Close();
  if (GamePlay* play = GamePlay::Instance()) play->SetShow(true);
}

void StageResultDlg::OnNextStage() {
  // On victory the action installed by Show stays, and m_CBClose2 is not used.
  if (!m_bVictory) CloseFuction = m_CBClose2;
  Close();
}

// Runs as a coroutine on the waits of the header: the caption pops at 0.5 s, the faces are marked
// at 1.5 s, the badge turns at 2.0 s, the bomb pops at 2.5 s and the gift at 3.0 s. The singletons
// are fetched after the waits, since they can change in between.
engine::Routine StageResultDlg::IRun() {
  for (auto& g : m_gImage1) SetShown(g, false);
  for (auto& g : m_gImage2) SetShown(g, false);
  co_await engine::seconds(kWaitHide);

  Pop(m_tVictoryText.get());
  co_await engine::seconds(kWaitCaption);

  const ZRHeroManager* profile = ZRHeroManager::Instance();
  const Space_Map* map = Space_Map::Instance();
  if (engine::SceneObject* faces = m_gPlnet.get(); faces != nullptr && profile != nullptr) {
    // Stage ids run in blocks of six per planet: planet 1 gives 1 and covers 1 to 6, planet 2
    // gives 7 and covers 7 to 12.
    const int first = profile->m_nPlanetID() * kFaces - 5;
    for (int i = 0; i < faces->childCount(); ++i) {
      const bool bDone = profile->IsEndTask(first + i);
      const auto n = static_cast<std::size_t>(i);
      // The bounds checks let either picture list be shorter than the row of face icons.
      if (n < m_gImage1.size()) SetShown(m_gImage1[n], bDone);
      if (n < m_gImage2.size()) SetShown(m_gImage2[n], !bDone);
    }
    const int current = map != nullptr ? map->GetStageID() : 0;
    for (int i = 0; i < faces->childCount(); ++i) {
      if (first + i != current) continue;
      if (engine::SceneObject* c = faces->child(i)) {
        if (PlanetCheckslot* slot = c->getComponent<PlanetCheckslot>()) SetShown(slot->m_fEffect, true);
      }
      break;
    }
  }
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound("drum1", &object(), 1.0f);
  co_await engine::seconds(kWaitFaces);

  if (engine::ui::Image* badge = m_tParming.get()) {
    // Held as Refs because the window or the badge may be destroyed before the tween completes;
    // the callback then does nothing.
    engine::Ref<StageResultDlg> self(this);
    engine::Ref<engine::ui::Image> ref(badge);
    // The badge narrows to zero width, swaps its picture while it cannot be seen, then widens
    // again. Both halves take 0.8 s, longer than kWaitBadge, so the bomb pops while the badge is
    // still widening.
    engine::tween::scaleX(badge->transform(), 0.0f, kFlipTime)->onComplete([self, ref] {
      StageResultDlg* dlg = self.get();
      engine::ui::Image* image = ref.get();
      if (dlg == nullptr || image == nullptr) return;
      dlg->SetBadge(1);
      engine::tween::scaleX(image->transform(), 1.0f, kFlipTime);
    });
  }
  co_await engine::seconds(kWaitBadge);

  Pop(m_kBomb.get() != nullptr ? &m_kBomb->object() : nullptr);
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound("drum1", &object(), 1.0f);
  co_await engine::seconds(kWaitBomb);

  Pop(m_kGift.get());
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound("drum1", &object(), 1.0f);
  co_await engine::seconds(kWaitGift);
}

// An index beyond m_kSprite leaves the current picture in place.
void StageResultDlg::SetBadge(std::size_t n) {
  engine::ui::Image* badge = m_tParming.get();
  if (badge != nullptr && n < m_kSprite.size()) badge->sprite = m_kSprite[n];
}

// Starts the object at four times its size and shrinks it to 1 in 0.3 s; null is ignored, so IRun
// can pass references the scene left unset.
void StageResultDlg::Pop(engine::SceneObject* gObject) {
  if (gObject == nullptr) return;
  gObject->transform().setLocalScale(engine::Vec3::one() * kPopScale);
  engine::tween::scale(gObject->transform(), 1.0f, kPopTime);
}

// Supplies the return to the map that StageResultDlg::OnExit skips when m_bVictory is set.
void VictoryPlanetDlg::Close() {
  ShowSpaceMap();
  WindowUI<VictoryPlanetDlg>::Close();
}
