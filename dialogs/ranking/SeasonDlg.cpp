/*
 * Keeps the stored page, the number on screen and the list's request parameters in step by sending
 * opening, previous and next all through Page(int). The reply comes back separately in ReceiveDB.
 */
#include "dialogs/ranking/SeasonDlg.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/text.hpp"
#include "ui/list/ScrollListUI.hpp"

// Page 2 gives {Start: 2 }: the doubled braces stand for literal ones.
std::string SeasonDlg::PageParam(int nPage) { return engine::text::format("{{Start: {0} }}", {nPage}); }

void SeasonDlg::Page(int value) {
  // OnPrev on page 0 passes -1, which becomes 0, so page 0 is simply set again.
  _page = std::max(0, value);
  if (engine::ui::Text* text = m_kPage.get()) text->setText(std::to_string(_page));
  if (ScrollListUI* list = m_gScrollList.get()) {
    list->m_szDBParam = PageParam(_page);
  } else {
    engine::log::warn("SeasonDlg: no list for page " + std::to_string(_page));
  }
  // The window's refresh, not a reopen (opening sets the page again). A closed window fetches
  // the page when it opens.
  if (IsShow()) UpdateData();
}

void SeasonDlg::Open() {
  // Set before the base opens, so the parameters already name page 0 when the list is fetched.
  Page(0);
  WindowUI<SeasonDlg>::Open();
}

void SeasonDlg::OnPrev() { Page(Page() - 1); }
void SeasonDlg::OnNext() { Page(Page() + 1); }

void SeasonDlg::ReceiveDB(const engine::Json& jData) {
  // An array or null reply takes the warning path too, and the old season text stays.
  const auto it = jData.is_object() ? jData.find("Season") : jData.end();
  if (!jData.is_object() || it == jData.end()) {
    engine::log::warn("SeasonDlg: the season list's reply has no \"Season\"");
    return;
  }
  if (engine::ui::Text* text = m_kSeason.get()) {
    text->setText(engine::text::replaceInvalidUtf8(engine::json::scalarText(*it)));
  }
}
