/*
 * Turns the rows of the offer into purchases and keeps their used marks. A purchase runs in two
 * steps: OnButtonClick checks the row and asks the socket manager for a gem spend, and ReceiveBuy
 * finishes the job when the reply arrives, with the ship file carried in the callback. The marks
 * live in m_kUseData, which _Open fills and GetUseData both reads and updates while a BeginerSlot
 * refreshes itself.
 */
#include "dialogs/ships/BeginerAirDlg.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRInvenManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "shell/GameEdit.hpp"
#include "shell/GamePlay.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/ship/ZRHero.hpp"

namespace {

engine::platform::Preferences* Prefs() {
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  return rt != nullptr ? &rt->preferences() : nullptr;
}

}  // namespace

void BeginerAirDlg::_Open() {
  // Filled once per dialog object, so a later open keeps marks set in the meantime. With no
  // runtime, zeros are pushed instead, and the vector still gets its kRows entries. This runs
  // before the base step so that a row refreshed during it finds its mark.
  if (m_kUseData.empty()) {
    const engine::platform::Preferences* prefs = Prefs();
    for (int i = 0; i < kRows; ++i) {
      m_kUseData.push_back(prefs != nullptr ? prefs->getInt(kUsePref + std::to_string(i), 0) : 0);
    }
  }
  WindowUI<BeginerAirDlg>::_Open();
}

int BeginerAirDlg::GetUseData(int num) {
  // The bound is the vector's current size: before the first fill every row gives 0, afterwards
  // rows 0 to 9 are valid and row 10 gives 0.
  if (num < 0 || num >= static_cast<int>(m_kUseData.size())) return 0;
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  const ScrollListUI* list = m_gScrollList.get();
  const bool bStronger = inven != nullptr && inven->IsChangeBlock();
  if (!bStronger && list != nullptr && list->GetInt(num, "Type") == kBlockRow) {
    // The mark sticks: once it is 1, a later call returns 1 even if IsChangeBlock has become true
    // again.
    m_kUseData[static_cast<std::size_t>(num)] = 1;
  }
  return m_kUseData[static_cast<std::size_t>(num)];
}

void BeginerAirDlg::OnButtonClick(int num) {
  if (ZRHero* hero = ZRHero::Instance()) {
    hero->ResetHP();
  } else {
    engine::log::warn("BeginerAirDlg: no player ship to repair");
  }
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn("BeginerAirDlg: no row " + std::to_string(num) + " to buy");
    return;
  }
  const int nPrice = list->GetInt(num, "Price");
  const std::string szFile = list->GetString(num, "File");
  // A price of 0 passes, a negative one must not: the spend is sent as -nPrice, so 30 goes out as
  // -30, while -30 would go out as +30.
  if (nPrice < 0 || szFile.empty()) {
    engine::log::error("BeginerAirDlg: row " + std::to_string(num) + " has no ship to sell (price " +
                       std::to_string(nPrice) + ", file \"" + szFile + "\")");
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) {
    engine::log::warn("BeginerAirDlg: no server link; nothing spent");
    return;
  }
  // The lambda holds its own copy of szFile, because the local is gone once this method returns.
  if (!link->UseCoin(
          ZREnum::ToInt(ZREnum::COIN::GEM), -nPrice, [szFile](const engine::Json& jData) { ReceiveBuy(jData, szFile); },
          kSpendName)) {
    engine::log::info("BeginerAirDlg: the ship's spend was refused");
  }
}

void BeginerAirDlg::ReceiveBuy(const engine::Json& jData, const std::string& szFile) {
  if (ZRJSon::GetString(&jData, "Result") != "ok") {
    engine::log::info("BeginerAirDlg: the ship's spend failed; the ship stays");
    return;
  }
  // The wallet is updated before the ship is looked up, so the balance follows the reply even when
  // there is no ship to load into.
  ZRSocketManager::UseCoin_ResultFuc(jData);
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) {
    engine::log::error("BeginerAirDlg: the ship " + szFile + " was paid but there is no player ship");
    return;
  }
  hero->Load(szFile);
  hero->Show(false);
  if (GamePlay* play = GamePlay::Instance()) {
    play->Show(true);
  } else {
    engine::log::warn("BeginerAirDlg: no play page for the war stage");
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  // GetBuffer is read after Load, so what is sent describes the new ship.
  if (link == nullptr || !link->UpdateAirObject(hero->GetBuffer())) {
    engine::log::info("BeginerAirDlg: not logged in; the new ship is not sent");
  }
  if (BeginerAirDlg* dlg = Instance()) dlg->Close();
}

void BeginerAirDlg::OnEdit() {
  if (GameEdit* edit = GameEdit::Instance()) {
    edit->BeginerShow();
  } else {
    engine::log::warn("BeginerAirDlg: no ship editor");
  }
  Close();
}

void BeginerAirDlg::ClickClose() {
  // The stage is left as the failure window's own close leaves it: back to the space map (a bare
  // close of the play page left no page shown).
  if (GamePlay* play = GamePlay::Instance()) {
    play->GoStage();
  } else {
    engine::log::warn("BeginerAirDlg: no play page to close");
  }
  Close();
}

bool BeginerSlot::UpdateData() {
  BeginerAirDlg* dlg = BeginerAirDlg::Instance();
  const bool bUsed = dlg != nullptr && dlg->GetUseData(m_nNumber) != 0;
  // Set in both directions, so a slot refreshed for an unused row also loses a mark shown earlier.
  if (engine::SceneObject* mark = m_gUse.get()) mark->setActive(bUsed);
  return SlotItemUI::UpdateData();
}
