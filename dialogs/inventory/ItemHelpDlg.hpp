#pragma once
// ItemHelpDlg: the small hint window about an item (which item is missing and where to get it),
// reached through Instance(): the item's icon and title and two message lines. Main thread only.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class ItemHelpDlg : public WindowUI<ItemHelpDlg> {
 public:
  engine::Ref<engine::ui::TextureImage> m_kImage;  // the item's icon
  engine::Ref<engine::ui::Text> m_kItemname;
  engine::Ref<engine::ui::Text> m_kText1;
  engine::Ref<engine::ui::Text> m_kText2;

  // cbFuc becomes the close callback; then the icon, the item's title and both lines; opens.
  void Show(int nItem, const std::string& szMessage, const std::string& szMessage2, CBClose cbFuc);
};
