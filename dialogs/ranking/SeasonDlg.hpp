#pragma once
// SeasonDlg: the season list window (WindowUI), reached through Instance(). It pages through the
// server's season list, whose request name and row layout its list widget takes from the scene;
// each page is one request with the page number as "Start". Main thread only.

#include <string>

#include "engine/codec/json.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/WindowUI.hpp"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class SeasonDlg : public WindowUI<SeasonDlg> {
 public:
  // Fields, in declared order; the scene sets the references.
  engine::Ref<engine::ui::Text> m_kPage;    // the page number
  engine::Ref<engine::ui::Text> m_kSeason;  // the season named by the last reply

  // The page shown. Setting clamps below 0 to 0, shows the number, sets the list's parameters
  // and refreshes the window, which fetches that page.
  int Page() const { return _page; }
  void Page(int value);

  // Page 0, then the window opens.
  void Open() override;
  void OnPrev();
  void OnNext();
  // The list's reply: its "Season" shown.
  void ReceiveDB(const engine::Json& jData) override;

  // The list parameters of page nPage.
  static std::string PageParam(int nPage);

 private:
  int _page = 0;
};
