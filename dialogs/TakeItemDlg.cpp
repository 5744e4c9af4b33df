/*
 * Fills the reward popup with a currency, a picture or an item and opens it. The three show
 * methods first store the close callback, then set the description, the picture or block preview
 * and m_szTitle, and call Open() last. _Open copies m_szTitle into the title text and switches the
 * surroundings; Close switches them back, so the two have to stay mirror images.
 */
#include "dialogs/TakeItemDlg.hpp"

#include <utility>

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "shell/Game_App.hpp"
#include "world/ship/ZRAirObject.hpp"

namespace {

// The hub's effect camera: perspective while the popup is open, orthographic otherwise.
void SetEffectPerspective(bool bPerspective) {
  Game_App* app = Game_App::instance();
  if (engine::render::Camera* cam = app != nullptr ? app->m_gEffectCam.get() : nullptr) {
    cam->orthographic = !bPerspective;
  }
}

}  // namespace

void TakeItemDlg::SetDescription(const std::string& sz) {
  if (engine::ui::Text* t = m_kDescription.get()) t->setText(sz);
}

void TakeItemDlg::ShowPreview(bool bShow) {
  if (ZRAirObject* block = m_kSelectBlock.get()) block->object().setActive(bShow);
}

// Without a resource manager the texture becomes null, so the picture of an earlier reward does
// not stay.
void TakeItemDlg::ShowPicture(const std::string& szTexture) {
  if (engine::ui::TextureImage* raw = m_kImage.get()) {
    raw->object().setActive(true);
    ZRResourceManager* res = ZRResourceManager::Instance();
    raw->texture = res != nullptr ? res->GetTexture(szTexture) : nullptr;
  }
}

void TakeItemDlg::ShowCoin(int kCoin, CBClose fuc) {
  CloseFuction = std::move(fuc);
  SetDescription("");
  ShowPreview(false);
  // Done before the switch because the default case does not reach ShowPicture, and an earlier
  // block item may have left the image inactive.
  if (engine::ui::TextureImage* raw = m_kImage.get()) raw->object().setActive(true);
  switch (static_cast<ZREnum::COIN>(kCoin)) {
    case ZREnum::COIN::TICKET: ShowPicture("Ticket_1"); m_szTitle = "입장권"; break;
    case ZREnum::COIN::GOLD: ShowPicture("Gold_1"); m_szTitle = "골드"; break;
    case ZREnum::COIN::GEM: ShowPicture("Dia_1"); m_szTitle = "다이아"; break;
    default: break;
  }
  Open();
}

void TakeItemDlg::ShowImage(const std::string& szImage, const std::string& szTitle, const std::string& szDescript,
                            CBClose fuc) {
  CloseFuction = std::move(fuc);
  SetDescription(szDescript);
  ShowPreview(false);
  ShowPicture(szImage);
  m_szTitle = szTitle;
  Open();
}

void TakeItemDlg::Show(int nItem, CBClose fuc) {
  CloseFuction = std::move(fuc);
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const ZRStruct::GITEMDATA item = data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
  // These four types show a flat icon and hide the block; other types hide the image and fill the
  // block preview. The comparison is case-sensitive.
  if (item.type == "weapon" || item.type == "폭탄" || item.type == "Buster" || item.type == "Ticket") {
    if (engine::ui::TextureImage* raw = m_kImage.get()) {
      raw->object().setActive(true);
      ZRResourceManager* res = ZRResourceManager::Instance();
      raw->texture = res != nullptr ? res->GetItemIcon(nItem) : nullptr;
    }
    ShowPreview(false);
  } else {
    if (engine::ui::TextureImage* raw = m_kImage.get()) raw->object().setActive(false);
    if (ZRAirObject* block = m_kSelectBlock.get()) {
      block->object().setActive(true);
      block->object().setLayer(5);
      block->EmptyCreate();
      block->ClearBlock();
      // The preview gets nItem in the single cell 16, 5, 16; UpdateBlock follows so that it works
      // on the new content.
      block->SetBlock(16, 5, 16, nItem, 0, 0);
      block->UpdateBlock();
    }
  }
  SetDescription(item.szInfo);
  m_szTitle = item.m_szTitle;
  // ShowCoin and ShowImage leave m_nItem alone, so after them it still holds the id of the last
  // item shown here.
  m_nItem = nItem;
  Open();
}

void TakeItemDlg::SetShow(bool bFlag) {
  // Stopping the show tween first keeps its later steps from competing with the state set here.
  m_kShowTween.Kill();
  for (auto& group : m_visible) {
    if (engine::SceneObject* o = group.get()) o->setActive(bFlag);
  }
  if (bFlag) UpdateData();
}

void TakeItemDlg::_Open() {
  if (ZRGlobal::g_kServices.GetUIRoot) {
    if (engine::SceneObject* root = ZRGlobal::g_kServices.GetUIRoot()) root->setActive(false);
  }
  SetEffectPerspective(true);
  if (engine::SceneObject* dir = m_gEffectDir.get()) dir->setActive(true);
  if (engine::ui::Text* t = m_kTitle.get()) t->setText(m_szTitle);
  WindowUI<TakeItemDlg>::_Open();
}

// Undoes the three switches of _Open before the framework's close runs.
void TakeItemDlg::Close() {
  if (ZRGlobal::g_kServices.GetUIRoot) {
    if (engine::SceneObject* root = ZRGlobal::g_kServices.GetUIRoot()) root->setActive(true);
  }
  SetEffectPerspective(false);
  if (engine::SceneObject* dir = m_gEffectDir.get()) dir->setActive(false);
  WindowUI<TakeItemDlg>::Close();
}
