#pragma once
// SlotItemUI: the row view of the list widget, a scene component on a row template whose
// child texts and pictures are named after the row's columns. Binding a row fills each child
// from the column of its name, with a few special names (rank, price, dates, item pictures).
// A row selects itself on a tap, forwards its button and carries the shop purchase of its row.
// ShowHideSlot: a row child that shows an object while a column of its row is 1.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"
#include "foundation/framework/ZRSlot.hpp"

class ScrollListUI;

class SlotItemUI : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr bool kUiComponent = true;

  // What a row asks of the shop windows that live above this folder; an empty entry skips the
  // step with a warning.
  struct Services {
    // The purchase confirmation; OK runs the step. Installed by BuyMessageDlg (dialogs).
    ZRSlot<void(const std::string& szGoods, const std::string& szGoodsHelp, const std::string& szImage, int nItem,
                int nCoinType, const std::string& szPrice, std::function<void()> Func),
           "SlotItemUI::ShowBuyMessage", "BuyMessageDlg">
        ShowBuyMessage;
    // The reward popups: a currency (ZREnum::COIN), a picture with texts, an item. Installed
    // by TakeItemDlg (dialogs).
    ZRSlot<void(int kCoin), "SlotItemUI::ShowTakeCoin", "TakeItemDlg"> ShowTakeCoin;
    ZRSlot<void(const std::string& szImage, const std::string& szTitle, const std::string& szDescript),
           "SlotItemUI::ShowTakeImage", "TakeItemDlg">
        ShowTakeImage;
    ZRSlot<void(int nItem), "SlotItemUI::ShowTakeItem", "TakeItemDlg"> ShowTakeItem;
  };
  static inline Services g_kServices;

  // Fields, in declared order.
  int m_nNumber = 0;                         // the row number in the list
  engine::Ref<ScrollListUI> m_gList;         // the list the row belongs to
  engine::Ref<engine::SceneObject> m_gSelectBox;  // the selection highlight, optional
  int m_nItemID = 0;                         // the item of an "ItemID" picture; 0 for none
  bool m_bCreated = false;                   // Create has bound the row once
  std::vector<engine::Ref<engine::SceneObject>> m_gGroupType;  // the row's variants

  void onWake() override { OnDeSelect(); }
  void onDisable() override { OnDeSelect(); }

  // Binds the row to row num of the list (the list's fill calls it).
  void Create(ScrollListUI* _gList, int num);

  // Virtual steps, in slot order.
  void onPointerClick(const engine::ui::PointerEvent& data) override { OnPointerClick(data); }
  virtual void OnPointerClick(const engine::ui::PointerEvent& data);
  // Shows the row variant the window's m_nGroupType picks.
  virtual void TypeFunction();
  // Binds the row's children; false without a list.
  virtual bool UpdateData();
  virtual void OnClick();
  virtual void OnSelect();
  virtual void OnBuy();

  void OnDeSelect();
  // Hides the highlight and stops the row's routines.
  void Close();
  bool IsCreate() const { return m_bCreated; }

  // Re-binds every few seconds while the row is enabled.
  engine::Routine IRefresh();

  // Whether a picture name taken from row data may be looked up; a refused name is logged once.
  static bool IsPictureName(const std::string& szName);

 private:
  // Shows the highlight and hands the row's item to the selected-item record.
  void Select();
};

class ShowHideSlot : public engine::Component {
 public:
  std::string m_szColumn;                     // the column to watch
  engine::Ref<engine::SceneObject> m_gvisible;  // shown while the column is 1

  void onEnable() override;
  engine::Routine IRun();
};
