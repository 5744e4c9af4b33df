#pragma once
// ServiceValue: a value widget on the operators' dashboard. It works as the game's value
// widget does (the shared ValueWidget machinery) but answers its labels from the dashboard
// page's last statistics, and shows its texts and formats as they are, not localized. Main
// thread only.

#include <string>
#include <string_view>

#include "foundation/framework/ZRStruct.hpp"
#include "ui/widgets/ValueUI.hpp"

class ServiceValue : public ValueWidget {
 public:
  // Start and length of the countdown behind "남은시간"; nothing sets them, so its rate is 0.
  static inline float g_fStartTimer = 0.0f;
  static inline float g_fLifeTimer = 0.0f;
  static inline ZRStruct::GITEMDATA g_kSelectItemData{};  // not read

  // The decimal text of the statistic a label names; "" for any other label and without the
  // dashboard page.
  std::string GetValueString(std::string_view szValue) override;

 protected:
  float TimerStart() const override { return g_fStartTimer; }
  float TimerLength() const override { return g_fLifeTimer; }
};
