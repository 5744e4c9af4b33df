/*
 * Fills the shared purchase question and keeps the caller's confirm step until OK. Both Show forms
 * choose the picture, store the step and open the window; the sprite view and the texture view are
 * switched so that one replaces the other.
 */
#include "dialogs/BuyMessageDlg.hpp"

#include <utility>

#include "engine/scene/scene_object.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/widgets/ValueUI.hpp"

namespace {

void SetShown(engine::Component* c, bool bShow) {
  if (c != nullptr) c->object().setActive(bShow);
}

}  // namespace

void BuyMessageDlg::Show(const std::string& szGoods, const std::string& szGoodsHelp, const std::string& szImage,
                         int nItem, int nCoinType, const std::string& szPrice, CBClose Func) {
  ValueUI::g_szPrice = szPrice;
  ValueUI::g_nCoinType = nCoinType;
  ValueUI::g_szGoodsHelp = szGoodsHelp;
  ValueUI::g_szGoodsName = szGoods;
  SetPicture(szImage);
  // Must follow SetPicture, so that the item's icon wins over the named picture; an nItem of 0 or
  // less keeps that picture.
  if (nItem > 0) {
    SetShown(m_kSprite.get(), false);
    if (engine::ui::TextureImage* raw = m_kImage.get()) {
      raw->object().setActive(true);
      ZRResourceManager* res = ZRResourceManager::Instance();
      raw->texture = res != nullptr ? res->GetItemIcon(nItem) : nullptr;
    }
  }
  ClickOkFunc = std::move(Func);
  Open();
}

void BuyMessageDlg::Show(const std::string& szImage, CBClose Func) {
  SetPicture(szImage);
  ClickOkFunc = std::move(Func);
  Open();
}

void BuyMessageDlg::SetPicture(const std::string& szImage) {
  // An empty name leaves both views as the previous call set them.
  if (szImage.empty()) return;
  ZRResourceManager* res = ZRResourceManager::Instance();
  auto sprite = res != nullptr ? res->GetSprite(szImage) : nullptr;
  if (sprite) {
    SetShown(m_kImage.get(), false);
    if (engine::ui::Image* view = m_kSprite.get()) {
      view->object().setActive(true);
      view->sprite = sprite;
    }
  } else {
    SetShown(m_kSprite.get(), false);
    if (engine::ui::TextureImage* raw = m_kImage.get()) {
      raw->object().setActive(true);
      raw->texture = res != nullptr ? res->GetTexture(szImage) : nullptr;
    }
  }
}

void BuyMessageDlg::ClickOK() {
  // The step runs while the window is still open, and it stays stored until the next Show replaces
  // it.
  if (ClickOkFunc) ClickOkFunc();
  Close();
}
