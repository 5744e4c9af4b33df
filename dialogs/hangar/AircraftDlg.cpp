/*
 * Shows the player's ship on a stand, zooms it with a slider and switches ship slots once the
 * server has answered. A slot tap goes from OnSlot to the server and comes back in ReceiveSlot,
 * the one place here that changes the selected slot; until then the old slot stays in force. The
 * showcase holds a copy of the player's ship, so ShowHero has to run again after each load. Open
 * restarts the zoom routine IRun.
 */
#include "dialogs/hangar/AircraftDlg.hpp"

#include <string>

#include "dialogs/UpgradeDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/slider.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

// {0} takes the slot number counted from 1, so slot 0 is announced as 1.
constexpr const char* kSelected = "Slot {0}를 선택하였습니다!";
constexpr const char* kRefused = "슬롯 변경에 실패하였습니다!";

void Toast(const std::string& sz) {
  if (NoticeMessage* toast = NoticeMessage::Instance()) {
    toast->Show(sz);
  } else {
    engine::log::warn("AircraftDlg: no toast for \"" + sz + "\"");
  }
}

}  // namespace

void AircraftDlg::Open() {
  ShowHero();
  if (const ZRHeroManager* profile = ZRHeroManager::Instance()) SelectSlotButton(profile->m_nSelectSlot);
  // After the page's open: it closes the current page, which stops that page's routines (this
  // page's own when it is the current one).
  PageUI<AircraftDlg>::Open();
  // Leaves one zoom loop running: a copy that outlived the page's open would go on setting the
  // camera beside the new one.
  stopRoutine("IRun");
  if (canRunRoutines()) {
    startRoutine(IRun(), "IRun");
  } else {
    engine::log::warn("AircraftDlg: the page cannot run routines; the zoom slider does nothing");
  }
}

engine::Routine AircraftDlg::IRun() {
  for (;;) {
    engine::render::Camera* camera = m_k3dCam.get();
    const engine::ui::Slider* slider = m_kSlider.get();
    // With the default MIN and MAX, slider 1 gives 45, 0.5 gives 60 and 0 gives 75; a wider view
    // shows the ship smaller. Both references are read anew each frame, so a missing camera or
    // slider just skips that frame.
    if (camera != nullptr && slider != nullptr) camera->fieldOfView = MIN + MAX * (1.0f - slider->value);
    co_await engine::nextFrame();
  }
}

void AircraftDlg::OnEdit() {
  // The hangar closes first, so it is closed even when there is no editor page to open.
  Close();
  if (GameEdit* edit = GameEdit::Instance()) {
    edit->Open();
  } else {
    engine::log::warn("AircraftDlg: no ship editor page");
  }
}

void AircraftDlg::OnEnchant() {
  Close();
  if (UpgradeDlg* upgrade = UpgradeDlg::Instance()) {
    upgrade->Open();
  } else {
    engine::log::warn("AircraftDlg: no upgrade page");
  }
}

void AircraftDlg::OnSlot(int nSlot) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr) {
    engine::log::warn("AircraftDlg: no profile; no slot switch");
    return;
  }
  // Comes before the range check, so a tap on the current slot ends silently and sends nothing.
  if (nSlot == profile->m_nSelectSlot) return;
  if (nSlot < 0 || nSlot >= static_cast<int>(m_kSlotBtn.size())) {
    engine::log::warn(engine::text::format("AircraftDlg::OnSlot: slot {0} is outside the hangar's {1} slots; refused",
                                           {nSlot, static_cast<int>(m_kSlotBtn.size())}));
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  // The reply may come after the page is gone, so the callback holds a Ref and then passes on
  // null.
  engine::Ref<AircraftDlg> self(this);
  if (link == nullptr || !link->SendSelectMyAirSlot(nSlot, [self, nSlot](const engine::Json& jData) {
        ReceiveSlot(self.get(), nSlot, jData);
      })) {
    engine::log::info("AircraftDlg: not logged in; the slot switch is not sent");
  }
}

void AircraftDlg::ReceiveSlot(AircraftDlg* page, int nSlot, const engine::Json& jData) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  if (profile == nullptr || hero == nullptr) {
    engine::log::warn("AircraftDlg: no profile or player's ship for the slot switch's reply");
    return;
  }
  // Puts the button selection back on the slot still in use, as the tap may have moved it.
  const auto refuse = [page, profile] {
    if (page != nullptr) page->SelectSlotButton(profile->m_nSelectSlot);
    Toast(ZRLib::Localize(kRefused));
  };
  // A refused switch keeps the slot and the ship; a starter ship here would overwrite the slot
  // at the next save.
  if (jData.is_object() && jData.contains("Result") && ZRJSon::GetString(&jData, "Result") != "ok") {
    engine::log::info("AircraftDlg: the server refused the switch to slot " + std::to_string(nSlot) + " (\"" +
                      ZRJSon::GetString(&jData, "Result") + "\")");
    refuse();
    return;
  }
  const auto block = jData.is_object() ? jData.find("BlockBuffer") : jData.end();
  const engine::Json* kBlock = block != jData.end() ? &*block : nullptr;
  // An empty binary counts as no ship, like a missing buffer, and leads to the starter ship; data
  // of another type is refused below.
  const bool bData = ZRLib::IsJSonData(kBlock) && !(kBlock->is_binary() && kBlock->get_binary().empty());
  if (bData) {
    if (!kBlock->is_binary()) {
      engine::log::warn(std::string("AircraftDlg: the switch's \"BlockBuffer\" is ") + kBlock->type_name() +
                        ", not a ship document; slot and ship kept");
      refuse();
      return;
    }
    // CopyBuffer in its two steps, the decode checked between them.
    hero->SetBuffer(kBlock->get_binary());
    // The slot number changes only past this check, so a document that fails to decode is not tied
    // to the new slot.
    if (!hero->m_kJSon.IsLoad()) {
      engine::log::warn("AircraftDlg: the ship of slot " + std::to_string(nSlot) +
                        " does not decode; slot and ship kept");
      hero->m_kJSon.Close();  // as a finished load leaves it
      refuse();
      return;
    }
    profile->m_nSelectSlot = nSlot;
    hero->Load(hero->object().name());
  } else {
    profile->m_nSelectSlot = nSlot;
    ZRResourceManager* res = ZRResourceManager::Instance();
    if (res == nullptr || res->GetAirObject(kStarterShip) == nullptr) {
      engine::log::warn(std::string("AircraftDlg: the starter ship \"AirCraft/") + kStarterShip +
                        "\" is missing; the ship stays as it was");
    }
    // The loader reads the named file only when it holds no document.
    hero->m_kJSon.Close();
    hero->Load(kStarterShip);
  }
  if (page != nullptr) page->ShowHero();
  Toast(engine::text::format(ZRLib::Localize(kSelected), {nSlot + 1}));
}

void AircraftDlg::ShowHero() {
  ZRShowAirObject* showcase = m_gAirObject.get();
  ZRHero* hero = ZRHero::Instance();
  if (showcase == nullptr || hero == nullptr) {
    engine::log::warn("AircraftDlg: no showcase or player's ship to show");
    return;
  }
  showcase->CopyObject(hero);
}

void AircraftDlg::SelectSlotButton(int nSlot) {
  // A number without a button is passed over silently, as the profile's slot may lie outside the
  // buttons set in the scene.
  if (nSlot < 0 || nSlot >= static_cast<int>(m_kSlotBtn.size())) return;
  if (ZRButton* button = m_kSlotBtn[static_cast<std::size_t>(nSlot)].get()) button->SetTapSelect();
}
