/*
 * Shows adverts with the server link closed and restores it afterwards. The caller's action is
 * parked in ResultFunction, which both advert kinds share, and AdEndTask takes it out and runs it.
 * RewardShow pays only for a finished advert, and hands the action to a message box or an offer
 * when none is ready. Show paces its adverts by the time since m_fStart, and while that is too
 * short it runs the action at once. After an advert both go through Reconnect, which ties the
 * follow-up step to the link's return.
 */
#include "net/services/ZRADManager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/ref.hpp"
#include "engine/services/ads.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

constexpr const char* kRewardPlacement = "rewardedVideo";
constexpr const char* kPacedPlacement = "video";

engine::services::Ads* AdService() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().ads.get() : nullptr;
}

bool IsBlockUser() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr && hero->m_bBlockUser;
}

bool IsAdDel() {
  const ZRHeroManager* hero = ZRHeroManager::Instance();
  return hero != nullptr && hero->m_bAdDel;
}

void DisConnect() {
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->DisConnect();
}

void AddOpenLog(int code) {
  if (ZRADManager::g_kServices.AddOpenLog) ZRADManager::g_kServices.AddOpenLog(code);
}

}  // namespace

void ZRADManager::onWake() {
  ZRManager<ZRADManager>::onWake();
  ZRGlobal::g_kServices.RewardShow = [](std::function<void()> fuc) {
    if (ZRADManager* ads = ZRADManager::Instance()) ads->RewardShow(std::move(fuc));
  };
}

void ZRADManager::onDestroy() {
  // A second component being destroyed must not remove the hook while another instance still
  // serves it.
  if (Instance() == nullptr || Instance() == this) ZRGlobal::g_kServices.RewardShow = nullptr;
}

void ZRADManager::Create() {
  ZRBaseManager::Create();
  const ZRNetSettings settings = ZRNetSettings::Load();
  m_bTestMode = settings.m_bAdTestMode;
  if (settings.m_szAdGameId.empty()) {
    engine::log::warn("ZRADManager: the settings name no advert game id (\"AdGameId\"); adverts stay off");
    return;
  }
  if (engine::services::Ads* ads = AdService()) ads->initialize(settings.m_szAdGameId, m_bTestMode);
}

void ZRADManager::RewardShow(Action fuc) {
  // Set even if no advert is ready, so each request for a reward also restarts the interval that
  // Show measures.
  m_fStart = engine::Time::now();
  engine::services::Ads* ads = AdService();
  if (ads != nullptr && ads->isReady(kRewardPlacement)) {
    ResultFunction = std::move(fuc);
    AddOpenLog(201);
    DisConnect();
    ZRDebugManager::DevLog("RewardShow: showing \"rewardedVideo\"");
    engine::Ref<ZRADManager> self(this);
    ads->show(kRewardPlacement, [self](engine::services::ShowResult result) {
      ZRADManager* me = self.get();
      if (me == nullptr) return;
      // Each outcome reconnects, since the link was closed before the advert; only a finished one
      // swaps the empty step for AdEndTask, which gives the reward.
      void (ZRADManager::*task)() = &ZRADManager::EmptyFunc;
      switch (result) {
        case engine::services::ShowResult::Finished:
          ZRDebugManager::DevLog("The ad was successfully shown.");
          task = &ZRADManager::AdEndTask;
          break;
        case engine::services::ShowResult::Skipped:
          ZRDebugManager::DevLog("The ad was skipped before reaching the end.");
          // Dropped before reconnecting, so that a later AdEndTask cannot run the unearned action.
          me->ResultFunction = nullptr;
          break;
        case engine::services::ShowResult::Failed:
          engine::log::error("The ad failed to be shown.");
          me->ResultFunction = nullptr;
          break;
      }
      me->Reconnect(task);
    });
    return;
  }
  if (IsAdDel()) {
    // Either button gives the reward: there is no advert to watch.
    if (g_kServices.ShowMessageBox) {
      g_kServices.ShowMessageBox(fuc, fuc, "광고완료", "광고가 없습니다.");
    } else {
      engine::log::warn("RewardShow: no advert ready and no message box to show; no reward");
    }
    return;
  }
  if (g_kServices.ShowADDelOffer) {
    g_kServices.ShowADDelOffer(std::move(fuc));
  } else {
    engine::log::warn("RewardShow: no advert ready and no offer to show; no reward");
  }
}

void ZRADManager::Show(Action fuc) {
  ResultFunction = std::move(fuc);
  if (!IsAdDel()) {
    if (IsBlockUser()) {
      RewardShow([this] { EmptyFunc(); });
      return;
    }
    const float now = engine::Time::now();
    // With ADD_DELAY at 180 and m_fStart at 100, a call at 250 runs the action at once and one at
    // 280 starts the advert routine. From then on the gap is ADD_DELAY_DB.
    if (now - m_fStart >= static_cast<float>(ZRGlobal::ADD_DELAY)) {
      ZRGlobal::ADD_DELAY = ZRGlobal::ADD_DELAY_DB;
      m_fStart = now;
      ++m_nCount;
      AddOpenLog(202);
      startRoutine(IRunShow(), "IRunShow");
      return;
    }
  }
  // Moved out and cleared before the call, so an action that itself calls Show can store a new one
  // without it being wiped on return.
  Action fn = std::move(ResultFunction);
  ResultFunction = nullptr;
  if (fn) fn();
}

engine::Routine ZRADManager::IRunShow() {
  co_await engine::seconds(1.0f);
  engine::services::Ads* ads = AdService();
  if (ads == nullptr || !ads->isReady(kPacedPlacement)) co_return;
  DisConnect();
  ZRDebugManager::DevLog("Show: showing \"video\"");
  ads->show(kPacedPlacement, [](engine::services::ShowResult) {});
  // The advert's result is not used: reconnecting starts 3 seconds after the advert was started,
  // however it ends.
  co_await engine::seconds(3.0f);
  Reconnect(&ZRADManager::AdEndTask);
}

// Without a socket manager there is no link to restore, so the step runs at once; otherwise it is
// handed to ReConectFunction and does nothing if this component has gone by then.
void ZRADManager::Reconnect(void (ZRADManager::*task)()) {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    (this->*task)();
    return;
  }
  engine::Ref<ZRADManager> self(this);
  link->ReConectFunction([self, task] {
    if (ZRADManager* me = self.get()) (me->*task)();
  });
}

void ZRADManager::AdEndTask() {
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UseADShop();
  Action fn = std::move(ResultFunction);
  ResultFunction = nullptr;
  if (fn) fn();
}
