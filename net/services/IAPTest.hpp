#pragma once
// IAPTest: a store trial component of a test scene; its buttons write their names into the two
// texts. Its start and per-frame steps do nothing.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/text.hpp"

class IAPTest : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> m_kText;
  engine::Ref<engine::ui::Text> m_kText2;

  void onStart() override {}
  void onUpdate() override {}

  void Complete1() { Write(m_kText, "Complete1"); }
  void Fail1() { Write(m_kText, "Fail1"); }
  void Complete2() { Write(m_kText2, "Complete2"); }
  void Fail12() { Write(m_kText2, "Fail2"); }

 private:
  static void Write(const engine::Ref<engine::ui::Text>& kText, const char* sz) {
    if (engine::ui::Text* t = kText.get()) t->setText(sz);
  }
};
