// The daily missions as stored on the device ("DayMission_N2{user id}"): any text as the stored
// value, read back by the missions page; a day that loads is then shown, advanced, swapped and
// saved.
#include <climits>
#include <cstdint>
#include <string>

#include "dialogs/DayMissionDlg.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

namespace {

DayMissionDlg& Page() {
  static DayMissionDlg* page = [] {
    fuzz::Rt();
    static engine::Ref<engine::SceneObject> o = engine::SceneObject::create("DayMissionDlg");
    return &o->addComponent<DayMissionDlg>();
  }();
  return *page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DayMissionDlg& page = Page();
  fuzz::Rt().preferences().setString(DayMissionDlg::PrefKey(), std::string(reinterpret_cast<const char*>(data), size));
  if (!page.Load()) return 0;
  engine::globalRandom().seed(static_cast<std::uint32_t>(size));  // the swaps' draws, repeatable
  for (int num = -1; num <= DayMissionDlg::ACTIVECOUNT; ++num) {
    (void)page.GetMissionTitle(num);
    (void)page.GetMissionSubTitle(num);
    (void)page.GetState(num);
  }
  for (int kind = -1; kind <= DayMissionDlg::COUNT; ++kind) page.CheckUpdate(kind, kind == 0 ? INT_MIN : kind);
  (void)page.IsHaveReward();
  page.ChangeMission(0);
  page.ChangeMission(1);
  page.OnReward(0);
  return 0;
}
