#pragma once
// Pd_Timer: a production step that counts down whole seconds from its first frame: it shows
// Lifttime on that frame, then Lifttime - 1 down to 1, and ends its page when the count
// reaches 0, one second before Lifttime has passed (at once for 0). A component of production
// templates; main thread only.

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"

class Pd_Timer : public engine::Component {
 public:
  int Lifttime = 0;                         // seconds
  engine::Ref<engine::ui::Text> m_kNumber;  // shows the count

  void onStart() override;
  engine::Routine IRun();
};
