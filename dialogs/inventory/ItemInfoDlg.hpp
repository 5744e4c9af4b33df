#pragma once
// ItemInfoDlg: the item information window beside a selected slot of the inventory, of the
// mining bag or of the mining end dialog's view of the bag, reached through Instance(): icon,
// grade, name, count, sell price, the item kind's values and tip, and a sell button for that
// slot. It follows the last selected slot and closes when a selected slot is empty. A sale
// empties the slot only on the server's "ok"; a second press before the reply sends nothing.
// Main thread only.

#include <cstdint>

#include "dialogs/inventory/SaleGrant.hpp"
#include "engine/codec/json.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class ItemInfoDlg : public WindowUI<ItemInfoDlg> {
 public:
  // Sources of the slot.
  static constexpr int kInven = 0;
  static constexpr int kBag = 1;
  static constexpr int kBagEnd = 2;  // the mining end dialog's view of the bag
  // Where each source places the window.
  static constexpr engine::Vec2 kInvenPos{-84.0f, 221.0f};
  static constexpr engine::Vec2 kBagPos{-1190.0f, 173.0f};
  static constexpr engine::Vec2 kBagEndPos{-1194.0f, 105.0f};

  // Fields, in declared order.
  int m_gType = kInven;                           // the source
  engine::Ref<engine::ui::TextureImage> m_kItem;  // icon
  engine::Ref<engine::ui::Text> m_kCount;
  engine::Ref<engine::ui::Text> m_kGrade;
  engine::Ref<engine::ui::Text> m_kPower1;
  engine::Ref<engine::ui::Text> m_kPower2;
  engine::Ref<engine::ui::Text> m_kPower3;
  engine::Ref<engine::ui::Text> m_kPrice;
  engine::Ref<engine::ui::Text> m_kTitlePower1;
  engine::Ref<engine::ui::Text> m_kTitlePower2;
  engine::Ref<engine::ui::Text> m_kTitlePower3;
  engine::Ref<engine::ui::Text> m_kTip;
  engine::Ref<engine::ui::Text> m_kTitle;
  int m_nItem = 0;
  int m_nCount = 0;
  int m_nSlot = 0;
  engine::Ref<engine::ui::Text> m_kbtntext;  // the sell button's text

  // Slot nSlot of source nType, the close callback, the first content group at vPos. A
  // non-empty slot refreshes the open window or opens it; an empty one closes it.
  void Show(int nType, int nSlot, CBClose _Closefuc, engine::Vec2 vPos);
  // UpdateItem, then the framework's open step.
  void _Open() override;
  // Fills the window from m_nItem and m_nCount.
  void UpdateItem();
  // The sell button: tickets and gems turn into their currency, bombs and jewels are refused,
  // anything else earns its sell price in gold.
  void OnBuy();
  // The sale's reply for slot nSlot of source nType (as they were when the sale was sent): on
  // "ok" the wallet and the emptied slot; the window closes in every case.
  void UseCoin_ResultFuc(const engine::Json& _Data, int nType, int nSlot);
  // A sale awaits its reply.
  bool IsSelling() const { return m_kSale.IsPending(); }

 private:
  SaleGuard m_kSale;
};
