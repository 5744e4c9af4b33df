/*
 * Captures an icon of the ship and registers the ship with its typed name. The free path goes
 * straight to OnRegAir; the paid one asks for a gem spend in OnRegAirDontFree and reaches the same
 * OnRegAir through ReceiveRegAir once the reply says "ok". Open and Close work as a pair on the
 * shared capture box: the first shows the ship and switches its camera to a solid background, the
 * second closes the box and switches the camera back.
 */
#include "dialogs/ships/UpLoadAirDlg.hpp"

#include <string>

#include "dialogs/AirShopDlg.hpp"
#include "dialogs/ZRQuestManager.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_input.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/popups/TipMessageDlg.hpp"

using ZRVexalLib::ZRLib;

namespace {

// A null box and an unset camera are both ignored, so callers can pass the result of Instance()
// untested.
void SetAirCamClear(ZRCaptureBox* box, engine::render::CameraClear kClear) {
  if (engine::render::Camera* cam = box != nullptr ? box->m_kAirCam.get() : nullptr) cam->clear = kClear;
}

}  // namespace

void UpLoadAirDlg::Open() {
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  if (box != nullptr) {
    box->ShowHero();
  } else {
    engine::log::warn("UpLoadAirDlg: no capture box to show the ship");
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr || !link->GetUploadCount(&UpLoadAirDlg::GetCount, "GetCount")) {
    engine::log::info("UpLoadAirDlg: the upload count is not asked (no link or logged out)");
  }
  // The icon is cropped to what differs from the background: no sky behind the ship.
  SetAirCamClear(box, engine::render::CameraClear::SolidColor);
  if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
    tip->Show(ZRLib::Localize(kTip), nullptr);
  } else {
    engine::log::warn("UpLoadAirDlg: no tip banner");
  }
  WindowUI<UpLoadAirDlg>::Open();
}

void UpLoadAirDlg::OnCapture() {
  m_bCapture = true;
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  const engine::render::TexturePtr shot = box != nullptr ? box->GetCaptureTexture() : nullptr;
  // Stays null when there is no shot, and is assigned below all the same, so a failed capture
  // empties the picture instead of leaving the previous one.
  engine::render::TexturePtr icon;
  if (shot) {
    icon = ZRLib::ResizeTexture(*shot, engine::Vec2(static_cast<float>(kIconSize), static_cast<float>(kIconSize)),
                                ZRLib::ImageFilterMode::Biliner);
  } else {
    engine::log::warn("UpLoadAirDlg: the capture box shows nothing; the icon is empty");
  }
  if (engine::ui::TextureImage* image = m_kIcon.get()) {
    image->texture = icon;
  } else {
    engine::log::warn("UpLoadAirDlg: no icon picture to hold the capture");
  }
}

void UpLoadAirDlg::OnRegAir() {
  if (!m_bCapture) OnCapture();
  const engine::ui::TextureImage* image = m_kIcon.get();
  // Borrowed pointer: the image's texture reference keeps the icon alive, so the image must not be
  // given another texture before SendAddUserGoods returns.
  const engine::render::Texture* icon = image != nullptr ? image->texture.get() : nullptr;
  const engine::ui::TextInput* input = m_szName.get();
  const std::string szName = input != nullptr ? input->text() : std::string();
  ZRSocketManager* link = ZRSocketManager::Instance();
  // The toast and the quest step depend on this result, while the window closes either way.
  if (link != nullptr && link->SendAddUserGoods(icon, szName)) {
    if (ZRGlobal::g_kServices.ShowNotice) {
      ZRGlobal::g_kServices.ShowNotice(ZRLib::Localize(kSaved));
    } else {
      engine::log::warn("UpLoadAirDlg: no toast for the saved upload");
    }
    // Only an upload that went out counts for the quest.
    if (ZRQuestManager* quests = ZRQuestManager::Instance()) {
      quests->CheckUpdateData(kQuest, 1);
    } else {
      engine::log::warn("UpLoadAirDlg: no quest manager for the upload's quest");
    }
  } else {
    engine::log::warn("UpLoadAirDlg: the ship is not uploaded (no link or logged out)");
  }
  Close();
}

void UpLoadAirDlg::OnRegAirDontFree() {
  // The price is negated for the spend, so a cost of 50 is sent as -50. A negative cost would turn
  // into a positive amount, which is why it stops here; 0 passes.
  if (ZRGlobal::UPLOADCASH < 0) {
    engine::log::error("UpLoadAirDlg: the upload price " + std::to_string(ZRGlobal::UPLOADCASH) +
                       " is negative; nothing spent");
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("UpLoadAirDlg: no server link; nothing spent");
    return;
  }
  // Acceptance only means the request is under way. The window stays open here because OnRegAir,
  // run from the reply, takes the icon and name from the dialog's fields and then closes it.
  if (!link->UseCoin(ZREnum::ToInt(ZREnum::COIN::GEM), -ZRGlobal::UPLOADCASH, &UpLoadAirDlg::ReceiveRegAir,
                     kSpendName)) {
    engine::log::info("UpLoadAirDlg: the upload's spend was refused");
  }
}

// Static, so the reply does not hold a dialog pointer; the dialog is looked up again when it is
// needed. The wallet and the gem report come first and do not depend on finding it.
void UpLoadAirDlg::ReceiveRegAir(const engine::Json& jData) {
  if (ZRJSon::GetString(&jData, "Result") != "ok") {
    engine::log::info("UpLoadAirDlg: the upload's spend failed; nothing registered");
    return;
  }
  ZRSocketManager::UseCoin_ResultFuc(jData);
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->UseGemShop(kGemUse, ZRGlobal::UPLOADCASH);
  if (UpLoadAirDlg* dlg = Instance()) {
    dlg->OnRegAir();
  } else {
    engine::log::error("UpLoadAirDlg: the upload was paid but no upload dialog registers it");
  }
}

// The request made in Open needs a reply function; this one drops the data, and the cast marks the
// parameter as deliberately unused.
void UpLoadAirDlg::GetCount(const engine::Json& jData) { (void)jData; }

void UpLoadAirDlg::OnAirShop() {
  if (AirShopDlg* shop = AirShopDlg::Instance()) {
    shop->Show(AirShopDlg::kGroupMyAir);
  } else {
    engine::log::warn("UpLoadAirDlg: no ship catalogue to open");
  }
}

void UpLoadAirDlg::Close() {
  // A closed dialog leaves the capture box to whoever shows it now.
  if (bShow) {
    ZRCaptureBox* box = ZRCaptureBox::Instance();
    if (box != nullptr) box->Close();
    // Undoes the SolidColor set in Open. The camera belongs to the capture box, so without this
    // its next user would inherit the solid background.
    SetAirCamClear(box, engine::render::CameraClear::Sky);
  }
  // The base step comes last so that bShow is tested above before closing can change it.
  WindowUI<UpLoadAirDlg>::Close();
}
