/*
 * Small scene checks that act at wake-up, at start or on each frame. Two of them touch state
 * shared beyond their own object: the global game-start flag and the static UiTest instance, which
 * must be set at wake-up before a start uses it.
 */
#include "tools/probes/SceneProbes.hpp"

#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/tool_stubs.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "ui/popups/ClickEventDlg.hpp"

void CharaterTest::onStart() { startRoutine("IRun"); }

engine::Routine CharaterTest::IRun() {
  co_await engine::seconds(1.0f);
  ZRGlobal::g_bGameStart = true;
}

void CharaterTest::onToolGui() {
  engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "");
  engine::gui::button({0.0f, 100.0f, 100.0f, 100.0f}, "");
}

void wartest::onToolGui() { engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "click"); }

void ButtonTest::onStart() {
  if (ClickEventDlg* dlg = ClickEventDlg::Instance()) {
    dlg->Open();
  } else {
    engine::log::warn("ButtonTest: the scene has no ClickEventDlg");
  }
}

void UiTest::onWake() { Instance = this; }

// Counts on the registered probe, not on this one: if two wake before either starts, both add to
// the last woken, whose count goes from 0 to 2.
void UiTest::onStart() {
  if (Instance == nullptr) return;
  Instance->Count(Instance->Count() + 1);
  engine::log::info(std::to_string(Instance->Count()));
}

void UiTest::onDestroy() {
  // The test keeps an older probe from clearing the registration of a newer one.
  if (Instance == this) Instance = nullptr;
}

void TestDir::onUpdate() {
  m_vForward = transform().forward();
  m_vUp = transform().up();
}

void test4::onWake() { Euluer = transform().localEuler(); }

void test4::onUpdate() { transform().setLocalEuler(Euluer); }

void vdieo_set_audio::onStart() {
  auto* video = object().getComponent<engine::render::VideoPlayer>();
  if (video == nullptr) return;
  object().addComponent<engine::audio::SoundSource>();
  video->enableAudioTrack = true;
  video->audioTarget = engine::Ref<engine::SceneObject>(&object());
  video->play();
}
