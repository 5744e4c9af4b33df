#pragma once
// ServiceMain: the operators' dashboard page. Once the operator login has gone through it asks
// the game server for the service's statistics every 10 seconds and keeps the last answer for
// the value widgets on it (ServiceValue); a button asks the server to reset its state. A scene
// object of the tools program only; its scene opens it and binds the buttons. Main thread only.

#include <cstdint>

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "ui/framework/PageUI.hpp"

class ServiceMain : public PageUI<ServiceMain> {
 public:
  // Seconds between two statistics requests.
  static constexpr float kPollDelay = 10.0f;

  // The statistics of the last reply (0 until the first).
  std::int32_t NowCount = 0;  // users connected now, the asking operator left out
  std::int32_t AllCount = 0;
  std::int32_t TodayRegUser = 0;
  std::int32_t TodayPlayUser = 0;
  std::int32_t AllBuiling = 0;
  std::int32_t TodayBuiling = 0;
  std::int32_t AllAD = 0;
  std::int32_t TodayAD = 0;
  std::int32_t Day10 = 0;
  std::int32_t Day2 = 0;
  std::int32_t Day3 = 0;

  // Lets the value widgets refresh, opens the page and (re)starts its one poll.
  void Open() override;
  // The statistics reply: every field from its key, a missing key read as 0.
  void ReceiveData(const engine::Json& jData);
  // Asks the server to reset its state; refused until the operator login has gone through.
  void OnResetFunction();
  // Buttons without an action.
  void OnSendGem() {}
  void OnCashUser() {}

  // Waits for the login once, then requests the statistics every kPollDelay seconds.
  engine::Routine IPoll();
};
