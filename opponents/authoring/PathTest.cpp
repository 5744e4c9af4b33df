/*
 * Each press loads one fixed ship into m_kAir, and does nothing while that reference is empty.
 */
#include "opponents/authoring/PathTest.hpp"

#include "engine/ui/gui.hpp"
#include "world/ship/ZRAirObject.hpp"

void PathTest::onToolGui() {
  if (!engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "Click")) return;
  if (ZRAirObject* air = m_kAir.get()) air->Load("NPC_S_1_1");
}
