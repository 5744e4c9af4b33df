#pragma once
// EventADDELDlg: the ad-removal offer (store product "tier1"), reached through Instance(). A
// rewarded advert request opens it when no advert is ready; closing it, by its close button or
// by buying, runs the request's action once. Main thread only.

#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class EventADDELDlg : public WindowUI<EventADDELDlg> {
 public:
  engine::Ref<engine::ui::Text> m_kPrice;
  CBClose _CBclose_;  // runs once when the window closes

  // Keeps the action and opens.
  void Show(CBClose _cbclose);
  // The purchase hand-off (store product, its price text), then the framework's open.
  void Open() override;
  // Buys the ad removal and closes at once; the purchase's result comes later.
  void OnBuy();
  // The framework's close, then the kept action once.
  void Close() override;
};
