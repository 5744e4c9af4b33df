/*
 * Fills a scroll list with the emoticons and turns a click on a row into a message to the world
 * and a local effect. The list pulls its rows through static callbacks set in _Open, and
 * OnButtonClick reads the clicked row's value back from the list, so the row order itself carries
 * no meaning.
 */
#include "dialogs/EmoticonDlg.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/scene/ZRPoolManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/profile/ZRHeroManager.hpp"

namespace {

// OnButtonClick asks the list for this same name; the two must stay equal.
constexpr const char* kColumns[] = {"key"};

}  // namespace

int EmoticonDlg::GetListCount() { return static_cast<int>(ZREnum::Members<ZREnum::Emoticon>().size()); }

std::string EmoticonDlg::GetListValue(int nRow, int nColumn) {
  const auto members = ZREnum::Members<ZREnum::Emoticon>();
  if (nColumn != 0 || nRow < 0 || nRow >= static_cast<int>(members.size())) return "";
  return std::to_string(ZREnum::ToInt(members[static_cast<std::size_t>(nRow)].value));
}

void EmoticonDlg::_Open() {
  // The sources are set before the framework's open, so the list has them when the window comes
  // up.
  if (ScrollListUI* list = m_gScrollList.get()) {
    list->GetListCount = &EmoticonDlg::GetListCount;
    list->GetListColumnCount = [] { return static_cast<int>(std::size(kColumns)); };
    list->GetListColumn = [](int nColumn) -> std::string { return nColumn == 0 ? kColumns[0] : ""; };
    list->GetListValue = &EmoticonDlg::GetListValue;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
  }
  WindowUI<EmoticonDlg>::_Open();
}

void EmoticonDlg::OnButtonClick(int num) {
  const ScrollListUI* list = m_gScrollList.get();
  const int nKey = list != nullptr ? list->GetInt(num, "key") : 0;
  // Checked before the cast, since ToName below needs a declared emoticon.
  if (!ZREnum::IsDefined<ZREnum::Emoticon>(nKey)) {
    engine::log::warn("EmoticonDlg: row " + std::to_string(num) + " holds no emoticon (" + std::to_string(nKey) +
                      "); nothing sent");
    Close();
    WindowUI<EmoticonDlg>::OnButtonClick(num);
    return;
  }
  const auto kind = static_cast<ZREnum::Emoticon>(nKey);
  // The link sends only in the multiplayer world; elsewhere the effect is shown here alone.
  if (ZRSocketManager* link = ZRSocketManager::Instance()) link->SendEmoticon(kind);
  Close();
  ZRHeroManager* profile = ZRHeroManager::Instance();
  const ZRObject* ship = profile != nullptr ? profile->GetHero() : nullptr;
  ZRPoolManager* pool = ZRPoolManager::Instance();
  if (ship != nullptr && pool != nullptr) {
    // A local copy, so raising it by kEffectRise leaves the ship where it is.
    engine::Vec3 pos = ship->transform().position();
    pos.y += kEffectRise;
    // The enum name is what the pool is asked for, so renaming an emoticon also changes the effect
    // requested.
    pool->GetParticle(pos, ZREnum::ToName(kind), kEffectTime);
  }
  WindowUI<EmoticonDlg>::OnButtonClick(num);
}
