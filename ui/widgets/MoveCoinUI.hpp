#pragma once
// MoveCoinUI: the coin flight. From the frame after it starts it sends m_nCount - 1 copies of its
// icon to the target 0.2 s apart, then the icon itself, and removes itself (copies included)
// 0.1 s after the last departure. The target defaults to the currency bar's icon of m_nCoin. A
// scene component of the coin-flight templates; main thread only.

#include <cstdint>
#include <functional>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRSlot.hpp"

namespace engine {
class SceneObject;
}

class MoveCoinUI : public engine::Component {
 public:
  struct Services {
    // The currency bar's icon of a currency (ticket 0, gold 1, gem 2); null when there is none.
    // Installed by CoininfoDlg (dialogs).
    ZRSlot<engine::SceneObject*(int nCoin), "MoveCoinUI::GetCoinIcon", "CoininfoDlg"> GetCoinIcon;
  };
  static inline Services g_kServices;

  static constexpr float kInterval = 0.2f;
  static constexpr float kRemoveDelay = 0.1f;

  // Fields, in declared order.
  std::int32_t m_nCount = 0;  // number of icons
  std::int32_t m_nCoin = 0;   // currency index: ticket 0, gold 1, gem 2
  engine::Ref<engine::SceneObject> m_gTarget;   // where the icons fly
  float m_fTime = 0.4f;                         // flight time of one icon
  engine::Ref<engine::SceneObject> m_gVisible;  // the icon

  void onStart() override;
  engine::Routine IMove();
};
