#include "shell/production/Pd_BeginerTalk.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "shell/production/ZRProductionPage.hpp"

void Pd_BeginerTalk::ChangeText() {
  if (TALKS.empty()) {
    engine::log::warn("Pd_BeginerTalk: '" + object().name() + "' has no lines");
    return;
  }
  // The count only grows, so the modulo never sees a negative index.
  const int i = m_nCount % static_cast<int>(TALKS.size());
  m_nCount = i + 1;
  if (ZRProductionPage* page = ZRProductionPage::PageOf(object())) page->m_szTalk = TALKS[static_cast<std::size_t>(i)];
}
