#include "net/services/ZRADManager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/ref.hpp"
#include "engine/services/ads.hpp"
#include "foundation/framework/ZRDebugManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/services/ZRCashManager.hpp"

namespace {

constexpr const char* kRewardPlacement = "rewardedVideo";

void DevLog(const std::string& text) {
  if (ZRDebugManager* dbg = ZRDebugManager::Instance()) {
    dbg->Log(text);
  } else {
    engine::log::info(text);
  }
}

engine::services::Ads* AdService() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? rt->services().ads.get() : nullptr;
}

}  // namespace

void ZRADManager::onWake() {
  ZRManager<ZRADManager>::onWake();
  ZRGlobal::g_kServices.RewardShow = [](std::function<void()> fuc) {
    if (ZRADManager* ads = ZRADManager::Instance()) ads->RewardShow(std::move(fuc));
  };
}

void ZRADManager::onDestroy() {
  if (Instance() == nullptr || Instance() == this) ZRGlobal::g_kServices.RewardShow = nullptr;
}

void ZRADManager::Create() {
  ZRBaseManager::Create();
  if (m_szGameId.empty()) {
    engine::log::warn("ZRADManager: no advert game id is set (field m_szGameId); adverts stay off");
    return;
  }
  if (engine::services::Ads* ads = AdService()) ads->initialize(m_szGameId, m_bTestMode);
}

void ZRADManager::RewardShow(Action fuc) {
  m_fStart = engine::Time::now();
  engine::services::Ads* ads = AdService();
  if (ads != nullptr && ads->isReady(kRewardPlacement)) {
    ResultFunction = std::move(fuc);
    if (g_kServices.AddOpenLog) g_kServices.AddOpenLog(201);
    const auto& connection = ZRCashManager::g_kServices;
    if (connection.DisConnect) connection.DisConnect();
    DevLog("RewardShow: showing \"rewardedVideo\"");
    engine::Ref<ZRADManager> self(this);
    ads->show(kRewardPlacement, [self](engine::services::ShowResult result) {
      ZRADManager* me = self.get();
      if (me == nullptr) return;
      void (ZRADManager::*task)() = &ZRADManager::EmptyFunc;
      switch (result) {
        case engine::services::ShowResult::Finished:
          DevLog("The ad was successfully shown.");
          task = &ZRADManager::AdEndTask;
          break;
        case engine::services::ShowResult::Skipped:
          DevLog("The ad was skipped before reaching the end.");
          me->ResultFunction = nullptr;
          break;
        case engine::services::ShowResult::Failed:
          engine::log::error("The ad failed to be shown.");
          me->ResultFunction = nullptr;
          break;
      }
      const auto& link = ZRCashManager::g_kServices;
      if (!link.ReConectFunction) {
        (me->*task)();
        return;
      }
      link.ReConectFunction([self, task] {
        if (ZRADManager* m = self.get()) (m->*task)();
      });
    });
    return;
  }
  if (g_kServices.IsAdDel && g_kServices.IsAdDel()) {
    // Either button gives the reward: there is no advert to watch.
    if (g_kServices.ShowMessageBox) g_kServices.ShowMessageBox(fuc, fuc, "광고완료", "광고가 없습니다.");
    return;
  }
  if (g_kServices.ShowADDelOffer) {
    g_kServices.ShowADDelOffer(std::move(fuc));
  } else {
    engine::log::warn("RewardShow: no advert ready and no offer to show; no reward");
  }
}

void ZRADManager::AdEndTask() {
  Action fn = std::move(ResultFunction);
  ResultFunction = nullptr;
  if (fn) fn();
}
