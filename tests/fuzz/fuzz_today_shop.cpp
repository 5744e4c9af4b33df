// The daily shop as stored on the device ("TodayShop2"): any text as the stored value, read back
// by the goods shop. A shop that loads shows its list columns, is saved and must load again the
// same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/NewShopDlg.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

NewShopDlg& Page() {
  static NewShopDlg* page = [] {
    fuzz::Rt();
    static engine::Ref<engine::SceneObject> o = engine::SceneObject::create("NewShopDlg");
    return &o->addComponent<NewShopDlg>();
  }();
  return *page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NewShopDlg& page = Page();
  page.m_kTodayShopData = ZRJSon();
  fuzz::Rt().preferences().setString("TodayShop2", std::string(reinterpret_cast<const char*>(data), size));
  if (!page.Load()) return 0;
  for (int row = -1; row <= NewShopDlg::TODAYCOUNT; ++row) {
    for (int column = -1; column <= page.GetTodayListColumnCount(); ++column) {
      (void)page.GetTodayListColumn(column);
      (void)page.GetTodayListValue(row, column);
    }
  }
  (void)page.IsTodayGoods();
  std::string before[NewShopDlg::TODAYCOUNT];
  for (int i = 0; i < NewShopDlg::TODAYCOUNT; ++i)
    before[i] = page.GetTodayListValue(i, 1) + "/" + page.GetTodayListValue(i, 4);
  // What Save writes, Load reads back unchanged.
  page.Save();
  if (!page.Load()) std::abort();
  for (int i = 0; i < NewShopDlg::TODAYCOUNT; ++i) {
    if (page.GetTodayListValue(i, 1) + "/" + page.GetTodayListValue(i, 4) != before[i]) std::abort();
  }
  return 0;
}
