#pragma once
// TextEffectDlg: a text that rises and fades where it is placed: at a UI rectangle, at a canvas
// position, or following a scene object through the overlay. It never closes itself; a later
// Show replays the fade on the open popup. A popup reached through Instance(); main thread only.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/MessageWindow.hpp"

class UIOverlayPos;

class TextEffectDlg : public MessageWindow<TextEffectDlg> {
 public:
  engine::Ref<engine::ui::Text> m_kText;
  engine::Ref<UIOverlayPos> m_kOverlay;

  // At the anchored position of a UI rectangle (an object without one leaves the place).
  void Show(const engine::SceneObject& tObject, const std::string& sztext);
  // At an anchored position.
  void Show(engine::Vec2 vPos, const std::string& sztext);
  // Following a scene object.
  void Show3D(engine::SceneObject& gObject, const std::string& sztext);
  // The shown group rises to local y 600 and the text fades from 1 to 0, both over 0.6 s; then
  // the popup's open.
  void Open() override;

 private:
  ZRUITween m_kRise;
  ZRUITween m_kFade;
};
