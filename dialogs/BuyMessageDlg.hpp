#pragma once
// BuyMessageDlg: the purchase confirmation every shop shares, reached through Instance(). The
// goods texts are read by value widgets from the ValueUI statics that Show sets; the picture
// is a sprite when one of that name exists, else a texture; an item's icon replaces it. OK runs
// the confirm step, then closes. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "ui/framework/WindowUI.hpp"

class BuyMessageDlg : public WindowUI<BuyMessageDlg> {
 public:
  engine::Ref<engine::ui::TextureImage> m_kImage;  // raw picture view
  engine::Ref<engine::ui::Image> m_kSprite;        // sprite picture view
  CBClose ClickOkFunc;                             // run by OK

  void Show(const std::string& szGoods, const std::string& szGoodsHelp, const std::string& szImage, int nItem,
            int nCoinType, const std::string& szPrice, CBClose Func);
  // The short form: the picture only; the texts come from the statics the caller set.
  void Show(const std::string& szImage, CBClose Func);
  // The OK button.
  void ClickOK();

 private:
  void SetPicture(const std::string& szImage);
};
