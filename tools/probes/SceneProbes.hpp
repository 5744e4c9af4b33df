#pragma once
// Probes of the authors' test scenes that exercise the scene itself: the start of play, the
// immediate-mode GUI, a window and a page, component order at wake-up, directions and angles, and
// the video player's sound. Each stands alone in a scene of its own; none is reached from the
// game. Components owned by their objects; main thread only.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBehaviour.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
}

// Counts play as started a second after its first frame; its two GUI buttons do nothing.
class CharaterTest : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gChar;     // unread
  engine::Ref<engine::SceneObject> m_gMessage;  // unread

  void onStart() override;
  void onToolGui() override;
  engine::Routine IRun();
  void OnChat1() {}
  void OnChat2() {}
};

class Dgtest : public engine::Component {};

class AniTest : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_gHero;  // unread
};

// A GUI button "click" that does nothing.
class wartest : public ZRVexalLib::ZRBehaviour {
 public:
  void onToolGui() override;
};

// Opens the ring window on its first frame.
class ButtonTest : public engine::Component {
 public:
  void onStart() override;
};

// Registers itself at wake-up; on its first frame the registered one counts up and logs it.
class UiTest : public engine::Component {
 public:
  static inline UiTest* Instance = nullptr;  // the last woken; cleared when it goes
  std::int32_t _count = 0;
  std::int32_t kk = 0;  // unread

  std::int32_t Count() const { return _count; }
  void Count(std::int32_t value) { _count = value; }

  void onWake() override;
  void onStart() override;
  void onDestroy() override;
};

// A page with nothing of its own.
class Uitest : public PageUI<Uitest> {};

// Keeps its own forward and up directions each frame, for inspection.
class TestDir : public engine::Component {
 public:
  engine::Vec3 m_vForward;
  engine::Vec3 m_vUp;
  void onUpdate() override;
};

// Holds its local angles as they were at wake-up.
class test4 : public engine::Component {
 public:
  engine::Vec3 Euluer;
  void onWake() override;
  void onUpdate() override;
};

// Plays its object's video with the first audio track through a sound source of its own.
class vdieo_set_audio : public engine::Component {
 public:
  void onStart() override;
};
