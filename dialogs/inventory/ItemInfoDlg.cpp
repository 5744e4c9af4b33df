/*
 * Shows one slot's item and sells that slot's whole count. Show copies the item and count into
 * m_nItem and m_nCount, and UpdateItem and OnBuy work from that copy rather than from the slot.
 * OnBuy sends the wallet request with the source and slot number bound into its reply, and
 * UseCoin_ResultFuc empties that slot once the server agrees.
 */
#include "dialogs/inventory/ItemInfoDlg.hpp"

#include <string>
#include <utility>

#include "dialogs/TempInvenDlg.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/ui_rect.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRInvenManager.hpp"

namespace {

constexpr int kTicketItem = 106;
constexpr int kGemItem = 40;

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& sz) {
  if (engine::ui::Text* text = t.get()) text->setText(sz);
}

// A power title with its value, shown.
void ShowPower(const engine::Ref<engine::ui::Text>& title, const char* szTitle,
               const engine::Ref<engine::ui::Text>& value, int nValue) {
  if (engine::ui::Text* t = title.get()) {
    t->object().setActive(true);
    t->setText(szTitle);
  }
  SetText(value, std::to_string(nValue));
}

ZRStruct::GITEMDATA ItemData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

ZRStruct::WEAPON Weapon(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetWeapon(nItem) : ZRStruct::WEAPON{};
}

void Toast(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) ZRGlobal::g_kServices.ShowNotice(text);
}

}  // namespace

// The new callback replaces the old one without running it, even when the window is already open
// on another slot. Both bag sources read the same TempInvenDlg. If the source has no instance,
// item and count become 0 and the slot is treated as empty.
void ItemInfoDlg::Show(int nType, int nSlot, CBClose _Closefuc, engine::Vec2 vPos) {
  m_gType = nType;
  CloseFuction = std::move(_Closefuc);
  m_nSlot = nSlot;
  if (!m_visible.empty()) {
    if (engine::SceneObject* group = m_visible.front().get()) group->makeUi().setAnchoredPosition(vPos);
  }
  if (nType != kInven) {
    const TempInvenDlg* bag = TempInvenDlg::Instance();
    m_nItem = bag != nullptr ? bag->GetItemSlot(nSlot) : 0;
    m_nCount = bag != nullptr ? bag->GetItemSlotCount(nSlot) : 0;
  } else {
    const ZRInvenManager* inven = ZRInvenManager::Instance();
    m_nItem = inven != nullptr ? inven->GetItemSlot(nSlot) : 0;
    m_nCount = inven != nullptr ? inven->GetItemSlotCount(nSlot) : 0;
  }
  if (m_nItem != 0 && m_nCount != 0) {
    if (IsShow()) {
      UpdateItem();
    } else {
      Open();
    }
  } else if (IsShow()) {
    Close();
  }
}

void ItemInfoDlg::_Open() {
  UpdateItem();
  WindowUI<ItemInfoDlg>::_Open();
}

void ItemInfoDlg::UpdateItem() {
  // All three titles are hidden first, since each kind shows only those it needs: a weapon two, a
  // ship block or a bomb one, the other kinds none.
  for (const auto* title : {&m_kTitlePower1, &m_kTitlePower2, &m_kTitlePower3}) {
    if (engine::ui::Text* t = title->get()) t->object().setActive(false);
  }
  const ZRStruct::GITEMDATA item = ItemData(m_nItem);
  if (engine::ui::TextureImage* icon = m_kItem.get()) {
    ZRResourceManager* res = ZRResourceManager::Instance();
    icon->texture = res != nullptr ? res->GetItemIcon(m_nItem) : nullptr;
  }
  SetText(m_kCount, std::to_string(m_nCount));
  SetText(m_kGrade, ZRGlobal::GetGradeItemName(item.level));
  SetText(m_kTitle, item.m_szTitle);
  SetText(m_kPrice, std::to_string(item.pricesell));

  if (item.type == "shipblock") {
    ShowPower(m_kTitlePower1, "HP", m_kPower1, item.hp);
    SetText(m_kTip, "비행기의 HP를 늘리고 모형을 만듭니다");
  } else if (item.type == "weapon") {
    const ZRStruct::WEAPON weapon = Weapon(m_nItem);
    ShowPower(m_kTitlePower1, "Damage", m_kPower1, weapon.Damage);
    ShowPower(m_kTitlePower2, "Speed", m_kPower2, weapon.Speed);
    SetText(m_kTip, "업그레이드를 하여 공격력을 늘립니다");
  } else if (item.type == "보석") {
    SetText(m_kTip, "강화에 사용됩니다");
  } else if (item.type == "color") {
    SetText(m_kTip, "비행기에 색을 칠합니다");
  } else if (item.type == "Buster") {
    SetText(m_kTip, "비행 속도를 늘립니다");
  } else if (item.type == "폭탄") {
    ShowPower(m_kTitlePower1, "범위", m_kPower1, Weapon(m_nItem).Range);
    SetText(m_kTip, "많은 블록을 얻을 수 있습니다");
  } else if (item.type == "아이템") {
    SetText(m_kTip, "");
  }  // another kind leaves the tip as it was

  SetText(m_kbtntext, item.type == "폭탄" || item.type == "보석" ? "판매불가" : "판매");
}

// Tickets and gems are matched by item number before the kind is looked up, and earn one unit of
// their currency per item. Other items earn price times count, so 3 units at 20 ask for 60 gold. A
// refused kind returns before Begin and leaves the guard untouched.
void ItemInfoDlg::OnBuy() {
  if (m_kSale.IsPending()) return;
  ZREnum::COIN coin = ZREnum::COIN::GOLD;
  int amount = m_nCount;
  if (m_nItem == kTicketItem) {
    coin = ZREnum::COIN::TICKET;
  } else if (m_nItem == kGemItem) {
    coin = ZREnum::COIN::GEM;
  } else {
    const ZRStruct::GITEMDATA item = ItemData(m_nItem);
    if (item.type == "폭탄" || item.type == "보석") {
      Toast("판매 할수 없습니다!");
      return;
    }
    amount = item.pricesell * m_nCount;
  }
  const int sale = m_kSale.Begin();
  engine::Ref<ItemInfoDlg> self(this);
  // Copied because the window follows later selections: m_gType and m_nSlot may name another slot
  // when the reply comes.
  const int nType = m_gType;
  const int nSlot = m_nSlot;
  auto onReply = [self, sale, nType, nSlot](const engine::Json& jData) {
    if (ItemInfoDlg* dlg = self.get()) {
      // The guard is released whatever the result, so a refused sale can be tried again.
      dlg->m_kSale.Reply(sale);
      dlg->UseCoin_ResultFuc(jData, nType, nSlot);
    }
  };
  ZRSocketManager* link = ZRSocketManager::Instance();
  // A request that was not sent is not counted, so the next press is accepted.
  if (link != nullptr && link->UseCoin(ZREnum::ToInt(coin), amount, std::move(onReply), "Iteminfo")) m_kSale.Sent();
}

// Works on the source and slot it is given, not on the members. The window closes even if it has
// moved on to another slot since the sale was sent.
void ItemInfoDlg::UseCoin_ResultFuc(const engine::Json& _Data, int nType, int nSlot) {
  if (ZRJSon::GetString(&_Data, "Result") == "ok") {
    ZRSocketManager::UseCoin_ResultFuc(_Data);
    if (nType == kInven) {
      if (ZRInvenManager* inven = ZRInvenManager::Instance()) inven->DelSlot(nSlot);
    } else if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
      bag->DelSlot(nSlot);
    }
  } else {
    DevLog("shop fail!!");
  }
  if (IsShow()) Close();
}
