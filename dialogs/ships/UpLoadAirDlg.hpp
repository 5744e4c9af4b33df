#pragma once
// UpLoadAirDlg: the window that puts the player's ship up for other players, reached through
// Instance(). The capture box shows a copy of the ship; a 32 x 32 icon is taken of it, and ship,
// name and icon are registered on the server as the player's goods, for free or for
// ZRGlobal::UPLOADCASH gems. Main thread only.

#include <string>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class TextureImage;
class TextInput;
}  // namespace engine::ui

class UpLoadAirDlg : public WindowUI<UpLoadAirDlg> {
 public:
  static constexpr int kIconSize = 32;
  static constexpr int kQuest = 23;  // the quest an upload counts
  static constexpr const char* kSpendName = "UploadAir";
  static constexpr const char* kGemUse = "저장";
  static constexpr const char* kSaved = "저장하였습니다!";
  static constexpr const char* kTip = "주의 :설계도의 뜻은 블록은 저장이 안되고 모양만 저장이 된다는 것입니다. ";

  // Fields, in declared order; the scene sets the references.
  engine::Ref<engine::ui::TextureImage> m_kIcon;  // its texture is the icon that is uploaded
  engine::Ref<engine::ui::TextInput> m_szName;    // the name the player typed for the ship
  bool m_bCapture = false;                        // set by the first capture, never cleared

  // The capture box shows a copy of the player's ship, the upload count is asked, the ship
  // camera clears to its solid background, the tip shows, then the window opens.
  void Open() override;
  // The icon := the capture box's picture resized to 32 x 32 (bilinear).
  void OnCapture();
  // The free registration: the icon captured first when there is none yet; ship, name and icon
  // sent; the toast only when the request went out; quest 23; the window closes.
  void OnRegAir();
  // The paid registration: UPLOADCASH gems; on "ok" the wallet follows "Coins", the gem use is
  // reported and the ship registered. A spend the wallet cannot cover sends nothing and keeps
  // the window.
  void OnRegAirDontFree();
  // The ship catalogue on the player's saved ships.
  void OnAirShop();
  // The capture box closes, its ship camera clears to the sky again, then the window closes.
  void Close() override;

  // Reply steps: the upload count (not used) and the paid registration's spend.
  static void GetCount(const engine::Json& jData);
  static void ReceiveRegAir(const engine::Json& jData);
};
