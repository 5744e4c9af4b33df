/*
 * Keeps a page's service counters current by polling the server link. Open starts IPoll, which
 * waits for the login and then sends a request every kPollDelay seconds; replies reach
 * ReceiveData, which overwrites the counters.
 */
#include "tools/dashboard/ServiceMain.hpp"

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "net/link/ZRSocketManager.hpp"

using ZRVexalLib::ZRLib;

namespace {

std::int32_t IntOf(const engine::Json& jData, const char* key) {
  const auto it = jData.find(key);
  // A key absent from the reply reads as 0, so that counter does not keep its previous value.
  return it != jData.end() ? ZRLib::ConvertIntbyJson(&*it) : 0;
}

}  // namespace

void ServiceMain::Open() {
  ZRGlobal::g_bGameStart = true;
  // The page's own open closes it first when it is the current page, which stops its routines:
  // the poll is started after it, so a page opened again keeps exactly one.
  stopRoutine("IPoll");
  PageUI<ServiceMain>::Open();
  if (canRunRoutines()) startRoutine(IPoll(), "IPoll");
}

engine::Routine ServiceMain::IPoll() {
  for (;;) {
    const ZRSocketManager* link = ZRSocketManager::Instance();
    if (link != nullptr && link->m_bLogined) break;
    co_await engine::nextFrame();
  }
  // A reply can arrive after the page is gone, so the callback holds this reference and asks it
  // for the page each time.
  engine::Ref<ServiceMain> self(this);
  for (;;) {
    // The link is fetched anew each round; without one the round is skipped, but the delay still
    // passes.
    if (ZRSocketManager* link = ZRSocketManager::Instance()) {
      link->SendManagerTool(
          [self](const engine::Json& jData) {
            if (ServiceMain* page = self.get()) page->ReceiveData(jData);
          },
          "ReceiveData");
    }
    co_await engine::seconds(kPollDelay);
  }
}

void ServiceMain::ReceiveData(const engine::Json& jData) {
  // A reply of 5 is stored as 4, and a missing key as -1.
  NowCount = IntOf(jData, "NowCount") - 1;
  AllCount = IntOf(jData, "AllCount");
  TodayRegUser = IntOf(jData, "TodayRegUser");
  TodayPlayUser = IntOf(jData, "TodayPlayUser");
  AllBuiling = IntOf(jData, "AllBuiling");
  TodayBuiling = IntOf(jData, "TodayBuiling");
  AllAD = IntOf(jData, "AllAD");
  TodayAD = IntOf(jData, "TodayAD");
  Day10 = IntOf(jData, "Day10");
  Day2 = IntOf(jData, "Day2");
  Day3 = IntOf(jData, "Day3");
}

void ServiceMain::OnResetFunction() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || link->IsDisconnect()) {
    engine::log::warn("ServiceMain: reset refused before the operator login");
    return;
  }
  link->SendResetFunction();
}
