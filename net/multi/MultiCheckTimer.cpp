/*
 * Runs one routine that waits until the server can be asked, fetches the period's start, then
 * redraws the time left on every frame. Replies come back through callbacks: ReadPeriod stores the
 * new start, and m_bflag lets the waiting routine go on. A successful reset needs no restart of
 * the countdown, since the loop reads the start afresh each frame. The callbacks hold an engine
 * reference and do nothing once the component is gone.
 */
#include "net/multi/MultiCheckTimer.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/runtime/time.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

enum : int { kAskPeriod = 0, kResetPeriod = 2 };

// Two digits at least, a minus before a negative value.
std::string Two(std::int64_t v) {
  const std::int64_t a = v < 0 ? -v : v;
  return (v < 0 ? "-" : "") + std::string(a < 10 ? "0" : "") + std::to_string(a);
}

bool ReadyToAsk() {
  const ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->IsConnected() || !link->IsLogin()) return false;
  ZRHeroManager* hero = ZRHeroManager::Instance();
  const ZRObject* ship = hero != nullptr ? hero->GetHero() : nullptr;
  return ship != nullptr && ship->m_nID != 0;
}

}  // namespace

void MultiCheckTimer::onStart() { StartCountdown(); }

void MultiCheckTimer::onEnable() {
  const ZRSocketManager* link = ZRSocketManager::Instance();
  if (link != nullptr && link->IsConnected()) StartCountdown();
}

void MultiCheckTimer::StartCountdown() {
  // Both onStart and onEnable come here, so this check keeps a second loop from running and
  // sending its own requests.
  if (m_kRun.running()) return;
  m_kRun = startRoutine(IRun(), "IRun");
}

bool MultiCheckTimer::ReadPeriod(const engine::Json& jData, const char* who) {
  // An answer other than "ok" is dropped without a log line. Both checks come before the first
  // write, so a rejected answer leaves the entry count and the start as they were.
  if (ZRJSon::GetString(&jData, "Result") != "ok") return false;
  const engine::DateTime start = ZRJSon::GetTime(&jData, "MultiStartdate");
  if (start.ticks == 0) {
    engine::log::warn(std::string("MultiCheckTimer: the ") + who + " answer has no \"MultiStartdate\"; not used");
    return false;
  }
  if (ZRHeroManager* hero = ZRHeroManager::Instance()) hero->MultiCount = ZRJSon::GetInt(&jData, "MultiCount");
  m_Startime = start;
  return true;
}

void MultiCheckTimer::Begin() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->IsConnected()) return;
  engine::Ref<MultiCheckTimer> self(this);
  link->SendMultiTimer(kAskPeriod, [self](const engine::Json& jData) {
    MultiCheckTimer* timer = self.get();
    if (timer != nullptr && timer->ReadPeriod(jData, "period")) timer->m_bflag = true;
  });
}

void MultiCheckTimer::_Reset() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) return;
  engine::Ref<MultiCheckTimer> self(this);
  const bool sent = link->SendMultiTimer(kResetPeriod, [self](const engine::Json& jData) {
    MultiCheckTimer* timer = self.get();
    if (timer == nullptr) return;
    // Cleared before the answer is judged, so a refused reset also ends the wait and the countdown
    // may ask again on its next frame.
    timer->m_bResetWait = false;
    timer->ReadPeriod(jData, "reset");
  });
  if (sent) {
    m_bResetWait = true;
    m_fResetAt = engine::Time::realNow();
  }
}

void MultiCheckTimer::OnReset() {
  if (!g_kServices.ShowCoinMessage) {
    engine::log::warn("MultiCheckTimer: no coin question to show; no reset");
    return;
  }
  engine::Ref<MultiCheckTimer> self(this);
  g_kServices.ShowCoinMessage(ZREnum::ToInt(ZREnum::COIN::GEM), ZRGlobal::MULTIENTERPRICE,
                              "멀티행성 입장 횟수를 초기화 시키겠습니까?", [self] {
                                if (MultiCheckTimer* timer = self.get()) timer->_Reset();
                              });
}

engine::Routine MultiCheckTimer::IRun() {
  co_await engine::nextFrame();
  co_await engine::until(ReadyToAsk);
  m_bflag = false;
  engine::Ref<MultiCheckTimer> self(this);
  ZRSocketManager::Instance()->SendMultiTimer(kAskPeriod, [self](const engine::Json& jData) {
    MultiCheckTimer* timer = self.get();
    if (timer != nullptr && timer->ReadPeriod(jData, "period")) timer->m_bflag = true;
  });
  // The start is not known before this point; counting from an unset one would give a meaningless
  // time left.
  co_await engine::until([this] { return m_bflag; });
  const std::int64_t P = ZRGlobal::MULTI_RESETTIMER / 1000;
  for (;;) {
    const std::int64_t E = (engine::DateTime::utcNow() - m_Startime).ticks / engine::TimeSpan::kTicksPerSecond;
    const std::int64_t R = P - E;
    // The loop comes here each frame, so without the wait flag it would send a reset per frame
    // until the reply. A request sent at 50.0 and left unanswered is repeated from 60.0 on.
    if (R <= 0 && (!m_bResetWait || engine::Time::realNow() - m_fResetAt >= kResetRetrySeconds)) _Reset();
    Show(R);
    co_await engine::nextFrame();
  }
}

void MultiCheckTimer::Show(std::int64_t R) {
  m_nRemaintime = static_cast<std::int32_t>(std::clamp<std::int64_t>(R / 60, INT32_MIN, INT32_MAX));
  engine::ui::Text* label = m_kTimer.get();
  if (label == nullptr) return;
  const std::int64_t h = R / 3600;
  // For R = 3725, h is 1, the minutes are 62 - 60 = 2 and the seconds 5, shown as "01:02:05";
  // m_nRemaintime holds 62.
  label->setText(Two(h) + ":" + Two(R / 60 - h * 60) + ":" + Two(R % 60));
}
