/*
 * Frames a collecting run with two windows: a popup that launches it through a callback, and an
 * end window that lists the bag for selling, moving or playing on. The end window keeps no goods
 * of its own but reads and marks the slots of TempInvenDlg directly. Tickets are the exception:
 * Show takes them out of the bag into m_nTicketCount, and _Close returns them unless OnMoveInven
 * is turning them into a server grant. Sales are also granted by the server, and paid slots are
 * deleted from its callback.
 */
#include "dialogs/ParmingStartDlg.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "dialogs/DayMissionDlg.hpp"
#include "dialogs/TempInvenDlg.hpp"
#include "dialogs/inventory/ItemInfoDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/tween/operations.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "shell/GamePlay.hpp"
#include "shell/Space_Map.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/widgets/ZRShowUI.hpp"

namespace {

// OnBuy pays this item out in gems, one for each piece, and OnAllCheck leaves its mark alone.
constexpr int kGemItem = 40;
constexpr int kCheckLevel = 10;  // ship blocks above this level are never checked all at once
constexpr int kMovedFlag = 4;    // the scripted UI flag the move sets

void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool bShow) {
  for (const auto& o : objects) {
    if (engine::SceneObject* object = o.get()) object->setActive(bShow);
  }
}

void Toast(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(text);
}

void CloseItemInfo() {
  ItemInfoDlg* info = ItemInfoDlg::Instance();
  if (info != nullptr && info->IsShow()) info->Close();
}

// The paced interstitial advert.
void ShowAdvert() {
  if (ZRADManager* ad = ZRADManager::Instance()) ad->Show(nullptr);
}

// Points into the bag's own slot array, so a write through it changes the bag. Null without a bag
// or for a number outside 0 to kSlots - 1.
TempInvenDlg::_TSLOTITEM* BagSlot(int num) {
  TempInvenDlg* bag = TempInvenDlg::Instance();
  if (bag == nullptr || num < 0 || num >= TempInvenDlg::kSlots) return nullptr;
  return &bag->m_kSlotItem[static_cast<std::size_t>(num)];
}

}  // namespace

// --- The start popup ---

void ParmingStartDlg::Show(CBFunction cbfun) {
  m_bParmingStart = false;
  m_CBFuction = std::move(cbfun);
  Open();
}

void ParmingStartDlg::Open() {
  SetShown(m_gHide, true);
  // Stops a flight still running from the last start, which would otherwise pull the panel away
  // after it is centred below.
  m_kMove.Kill();
  m_kScale.Kill();
  // An open popup starts over.
  WindowUI<ParmingStartDlg>::Close();
  WindowUI<ParmingStartDlg>::Open();
  if (GamePlay* page = GamePlay::Instance()) page->m_bGamePlay = false;
  // Undoes the move made by OnClick, which leaves the panel at the target point.
  if (engine::SceneObject* panel = m_tTarget.get()) panel->transform().setLocalPosition(engine::Vec3::zero());
}

void ParmingStartDlg::Close() { WindowUI<ParmingStartDlg>::Close(); }

// The callback runs at once, while the panel is still flying, and the popup is not closed here.
// Without a target point the panel only changes its size.
void ParmingStartDlg::OnClick() {
  SetShown(m_gHide, false);
  if (engine::SceneObject* panel = m_tTarget.get()) {
    m_kMove.Kill();
    m_kScale.Kill();
    if (const engine::SceneObject* to = m_tPos.get()) {
      m_kMove.p = engine::tween::move(panel->transform(), to->transform().position(), kFlyTime);
    }
    m_kScale.p = engine::tween::scale(panel->transform(), kFlyScale, kFlyTime);
  }
  m_bParmingStart = true;
  // Called through a copy, because the callback may call Show again, which replaces m_CBFuction
  // while it is running.
  CBFunction start = m_CBFuction;
  if (start) start();
}

// --- The end window ---

void ParmingEndDlg::m_bCheck(bool value) {
  // A setter in spite of its name. It switches the two pictures in opposition, [0] for on and [1]
  // for off, and leaves the slots' own marks to OnAllCheck.
  _bCheck = value;
  if (m_kCheck.size() > 0) {
    if (engine::SceneObject* on = m_kCheck[0].get()) on->setActive(value);
  }
  if (m_kCheck.size() > 1) {
    if (engine::SceneObject* off = m_kCheck[1].get()) off->setActive(!value);
  }
}

std::string ParmingEndDlg::GetListValue(int nRow, int nColumn) {
  if (nRow < 0 || nRow >= MAXTEMPCOUNT) return "";
  const TempInvenDlg::_TSLOTITEM* slot = BagSlot(nRow);
  if (slot == nullptr) return "";
  // The slot number is given even for an empty slot, so its row still exists; the item, count and
  // check columns are blank there.
  if (nColumn == 0) return std::to_string(slot->m_nSlot);
  if (slot->NItem == 0 || slot->NCount == 0) return "";
  switch (nColumn) {
    case 1:
      return std::to_string(slot->NItem);
    case 2:
      return std::to_string(slot->NCount);
    case 3:
      return slot->m_bCheck ? "true" : "false";
    default:
      return "";
  }
}

void ParmingEndDlg::Show(CBClose kClose) {
  TempInvenDlg* bag = TempInvenDlg::Instance();
  // A one-time request: it is used up here, the bag is emptied and the space map shown. The window
  // does not open and kClose is dropped.
  if (g_bFlag) {
    g_bFlag = false;
    if (bag != nullptr) bag->ClearInven();
    if (Space_Map* map = Space_Map::Instance()) {
      map->Show(-1);
    } else {
      engine::log::warn("ParmingEndDlg: no space map to show");
    }
    return;
  }
  // Tickets still held by an open window go back first: they are taken out again below.
  if (bag != nullptr && m_nTicketCount > 0) bag->PutBack(TempInvenDlg::kTicketItem, m_nTicketCount);
  // With 3 tickets held and 2 new ones in the bag this gives 5. Had the 3 not gone back first, the
  // count would be overwritten with 2 and they would be lost.
  m_nTicketCount = bag != nullptr ? bag->WorkTicket() : 0;
  if (engine::ui::Text* text = m_kTicketCount.get()) text->setText(std::to_string(m_nTicketCount));
  CloseFuction = std::move(kClose);
  m_bCheck(false);
  Open();
}

void ParmingEndDlg::_Open() {
  // The list holds no data; it asks these functions for each cell, so UpdateData is enough after a
  // slot changes.
  if (ScrollListUI* list = m_gScrollList.get()) {
    list->GetListCount = &ParmingEndDlg::GetListCount;
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string {
      return nColumn >= 0 && nColumn < static_cast<int>(std::size(kColumns)) ? kColumns[nColumn] : "";
    };
    list->GetListValue = &ParmingEndDlg::GetListValue;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
  }
  TempInvenDlg* bag = TempInvenDlg::Instance();
  // The same total is shown to the player and reported to the daily block mission.
  const int total = bag != nullptr ? bag->m_nTotalCount : 0;
  if (engine::ui::Text* text = m_kCount.get()) text->setText(std::to_string(total));
  if (DayMissionDlg* missions = DayMissionDlg::Instance()) {
    missions->CheckUpdate(ZREnum::ToInt(ZREnum::DAYMTYPE::BLOCK), total);
  }
  if (bag != nullptr && bag->IsShow()) bag->Close();
  WindowUI<ParmingEndDlg>::_Open();
}

void ParmingEndDlg::_Close() {
  CloseItemInfo();
  // While OnMoveInven runs, the tickets are on their way to a server grant; putting them back as
  // well would count them twice. Clearing the count below keeps a second close from returning them
  // again.
  if (m_bMoving || m_nTicketCount <= 0) return;
  if (TempInvenDlg* bag = TempInvenDlg::Instance()) bag->PutBack(TempInvenDlg::kTicketItem, m_nTicketCount);
  m_nTicketCount = 0;
}

void ParmingEndDlg::OnSelect(int num) {
  if (ItemInfoDlg* info = ItemInfoDlg::Instance()) {
    engine::Ref<ParmingEndDlg> self(this);
    info->Show(
        ItemInfoDlg::kBagEnd, num,
        [self] {
          // The item popup may call back after this window has closed or gone, so both are tested.
          ParmingEndDlg* dlg = self.get();
          if (dlg != nullptr && dlg->IsShow()) dlg->UpdateData();
        },
        ItemInfoDlg::kBagEndPos);
  }
  UpdateData();
  WindowUI<ParmingEndDlg>::OnSelect(num);
}

void ParmingEndDlg::OnButtonClick(int num) {
  // A number without a slot changes nothing, and the list is merely refreshed.
  if (TempInvenDlg::_TSLOTITEM* slot = BagSlot(num)) slot->m_bCheck = !slot->m_bCheck;
  UpdateData();
  WindowUI<ParmingEndDlg>::OnButtonClick(num);
}

void ParmingEndDlg::OnAllCheck() {
  m_bCheck(!_bCheck);
  TempInvenDlg* bag = TempInvenDlg::Instance();
  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (bag != nullptr) {
    for (TempInvenDlg::_TSLOTITEM& slot : bag->m_kSlotItem) {
      const ZRStruct::GITEMDATA item = data != nullptr ? data->GetItemData(slot.NItem) : ZRStruct::GITEMDATA{};
      // These slots keep the mark they have, in both directions, so valuable goods are sold only
      // when checked one by one. A ship block of level 10 follows the switch, one of level 11 does
      // not.
      const bool kept = (item.type == "shipblock" && item.level > kCheckLevel) || item.type == "폭탄" ||
                        item.type == "Ticket" || item.type == "보석" || slot.NItem == kGemItem;
      if (!kept) slot.m_bCheck = _bCheck;
    }
  }
  UpdateData();
}

void ParmingEndDlg::OnBuy() {
  // Checked slots stay in the bag until their grant is answered, so a second press in the meantime
  // would sell them twice.
  if (m_kSale.IsPending()) return;
  TempInvenDlg* bag = TempInvenDlg::Instance();
  if (bag == nullptr) return;
  const ZRArrayManager* data = ZRArrayManager::Instance();

  // One grant: its currency, amount, name and the slots it pays for.
  struct GRANT {
    ZREnum::COIN kCoin;
    std::int64_t nAmount;
    const char* szName;
    std::vector<SOLD> kSold;
  };
  std::vector<GRANT> grants;
  // Ticket and gem slots get a grant each, while all other slots share this one. A slot of 2
  // tickets, 5 blocks at 10 and 4 blocks at 20 give a grant of 2 tickets and one of 50 + 80 = 130
  // gold.
  GRANT gold{ZREnum::COIN::GOLD, 0, "UseCoin_ResultFuc", {}};
  for (int i = 0; i < TempInvenDlg::kSlots; ++i) {
    const TempInvenDlg::_TSLOTITEM& slot = bag->m_kSlotItem[static_cast<std::size_t>(i)];
    if (!slot.m_bCheck) continue;
    const SOLD sold{i, slot.NItem};
    if (slot.NItem == TempInvenDlg::kTicketItem) {
      grants.push_back(GRANT{ZREnum::COIN::TICKET, slot.NCount, "ParmingEnd", {sold}});
    } else if (slot.NItem == kGemItem) {
      grants.push_back(GRANT{ZREnum::COIN::GEM, slot.NCount, "ParmingEnd", {sold}});
    } else {
      const int price = data != nullptr ? data->GetItemData(slot.NItem).pricesell : 0;
      // Widened to 64 bits before multiplying, so neither the product nor the sum overflows an
      // int.
      gold.nAmount += static_cast<std::int64_t>(price) * slot.NCount;
      gold.kSold.push_back(sold);
    }
  }
  if (!gold.kSold.empty()) grants.push_back(std::move(gold));

  // Handed back with each reply, so the reply is booked to the sale it belongs to.
  const int sale = m_kSale.Begin();
  engine::Ref<ParmingEndDlg> self(this);
  for (GRANT& grant : grants) {
    if (grant.nAmount <= 0) {
      DelCheckFile(grant.kSold);  // nothing to earn, nothing to wait for
      continue;
    }
    // The grant takes an int, so a larger sum is capped: 3,000,000,000 becomes 2,147,483,647.
    const int amount =
        static_cast<int>(std::min<std::int64_t>(grant.nAmount, std::numeric_limits<std::int32_t>::max()));
    // Moved out and then captured by value, because the grants list is gone when the reply
    // arrives.
    std::vector<SOLD> sold = std::move(grant.kSold);
    const bool sent = SaleGrant(
        ZREnum::ToInt(grant.kCoin), amount,
        [self, sold] {
          if (ParmingEndDlg* dlg = self.get()) dlg->DelCheckFile(sold);
        },
        [self, sale] {
          if (ParmingEndDlg* dlg = self.get()) dlg->m_kSale.Reply(sale);
        },
        grant.szName);
    // Only a grant that went out is counted, as no reply can be expected for the others.
    if (sent) m_kSale.Sent();
  }
  CloseItemInfo();
}

void ParmingEndDlg::DelCheckFile(const std::vector<SOLD>& kSold) {
  TempInvenDlg* bag = TempInvenDlg::Instance();
  if (bag == nullptr) return;
  for (const SOLD& sold : kSold) {
    TempInvenDlg::_TSLOTITEM& slot = bag->m_kSlotItem[static_cast<std::size_t>(sold.m_nSlot)];
    // The bag may have changed while the grant was under way. A slot sold as item 12 that now
    // holds item 7 is kept; only its check mark is removed.
    if (slot.NItem == sold.m_nItem) bag->DelSlot(sold.m_nSlot);
    slot.m_bCheck = false;
  }
  if (IsShow()) UpdateData();
}

void ParmingEndDlg::OnMoveInven() {
  // Copied before the move, which may close this window; the grant and its notice use the copy.
  const int tickets = m_nTicketCount;
  // Covers the whole move, so a _Close caused by it neither returns the tickets nor clears their
  // count.
  m_bMoving = true;
  if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
    bag->OnMoveInven();
  } else if (IsShow()) {
    Close();
  }
  m_bMoving = false;
  if (GamePlay* page = GamePlay::Instance()) page->CloseMultiMap();
  ZRShowUI::g_bValueList[kMovedFlag] = true;
  // Without tickets the advert comes at once; otherwise it waits for the grant's callback, so it
  // follows the notice.
  if (tickets <= 0) {
    ShowAdvert();
    return;
  }
  ZRSocketManager* link = ZRSocketManager::Instance();
  engine::Ref<ParmingEndDlg> self(this);
  const bool sent = link != nullptr && link->UseCoinEx(
                                           ZREnum::ToInt(ZREnum::COIN::TICKET), tickets,
                                           [self, tickets] {
                                             Toast(engine::text::format("{0}티켓을 획득하였습니다!", {tickets}));
                                             // Cleared only here. Until the grant is confirmed the
                                             // count stays, and the next Show returns the tickets
                                             // to the bag before counting anew.
                                             if (ParmingEndDlg* dlg = self.get()) dlg->m_nTicketCount = 0;
                                             ShowAdvert();
                                           },
                                           "Parming");
  if (!sent) engine::log::warn("ParmingEndDlg: the tickets' grant was not sent");
}

void ParmingEndDlg::OnContinueGame() {
  MessageBoxDlg* box = MessageBoxDlg::Instance();
  if (box == nullptr) {
    engine::log::warn("ParmingEndDlg: no message box for the continue question");
    return;
  }
  engine::Ref<ParmingEndDlg> self(this);
  box->Show(
      [self] {
        ZRSocketManager* link = ZRSocketManager::Instance();
        if (link == nullptr) return;
        // The negative amount spends gems. The window closes only on "ok", so a refusal leaves it
        // open with the other choices still available.
        link->UseCoin(
            ZREnum::ToInt(ZREnum::COIN::GEM), -ZRGlobal::MULTI_CONTINUE,
            [self](const engine::Json& jData) {
              ZRSocketManager::UseCoin_ResultFuc(jData);  // the wallet, or the refusal logged
              if (ZRJSon::GetString(&jData, "Result") != "ok") return;
              ParmingEndDlg* dlg = self.get();
              if (dlg != nullptr && dlg->IsShow()) dlg->Close();
            },
            "MultiContie");
      },
      nullptr, "알림", "계속 진행하시겠습니까?");
}
