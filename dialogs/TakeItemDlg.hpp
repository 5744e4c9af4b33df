#pragma once
// TakeItemDlg: the reward popup that shows what a purchase or a reward gave, reached through
// Instance(): a currency, a picture with texts, or an item. Every form keeps its action as the
// close callback, run once when the popup closes. While open, the main UI root is hidden and the
// hub's effect camera is perspective. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class ZRAirObject;

class TakeItemDlg : public WindowUI<TakeItemDlg> {
 public:
  engine::Ref<engine::SceneObject> m_gEffectDir;   // effects shown while open
  engine::Ref<ZRAirObject> m_kSelectBlock;         // one-block preview
  engine::Ref<engine::ui::Text> m_kDescription;
  engine::Ref<engine::ui::TextureImage> m_kImage;
  engine::Ref<engine::ui::Text> m_kTitle;
  int m_nItem = 0;
  std::string m_szTitle;  // the title shown when opening

  // kCoin is a ZREnum::COIN; another kind opens with the previous title and picture.
  void ShowCoin(int kCoin, CBClose fuc);
  void ShowImage(const std::string& szImage, const std::string& szTitle, const std::string& szDescript, CBClose fuc);
  void Show(int nItem, CBClose fuc);

  // Every content group at once, no opening animation.
  void SetShow(bool bFlag) override;
  void _Open() override;
  void Close() override;

 private:
  void SetDescription(const std::string& sz);
  void ShowPreview(bool bShow);
  void ShowPicture(const std::string& szTexture);
};
