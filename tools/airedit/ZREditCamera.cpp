/*
 * Turns the pointer's movement since the last frame into a direction and a distance, then applies
 * them to the camera as a turn or a pan. The subclasses decide when input is blocked and how
 * distance becomes power. Wheel and keys follow in the same update, so a frame can combine several
 * movements.
 */
#include "tools/airedit/ZREditCamera.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text_input.hpp"
#include "ui/widgets/ZRInput.hpp"

using engine::Vec3;
using engine::input::Input;
using engine::input::Key;

engine::render::Camera* ZRFreeEditCamera::Target() const {
  if (auto* cam = m_kCamera.get()) return cam;
  return engine::render::Camera::main();
}

void ZRFreeEditCamera::Reset() {
  m_vPrev = Input::mousePosition();
  m_bDrag = false;
  if (!m_kCamera) m_kCamera = engine::render::Camera::main();
}

void ZRFreeEditCamera::onStart() { Reset(); }

// Takes the pointer afresh, so movement made while the application was in the background does not
// become a jump.
void ZRFreeEditCamera::onAppFocus(bool /*focused*/) { m_vPrev = Input::mousePosition(); }

void ZRFreeEditCamera::onUpdate() {
  if (Blocked()) return;
  engine::render::Camera* cam = Target();

  const Vec3 vMouse = Input::mousePosition();
  const Vec3 d = m_vPrev - vMouse;
  const float fDist = d.magnitude();
  const Vec3 n = d.normalized();
  // Vertical movement pitches, horizontal movement yaws.
  const Vec3 v{n.y, -n.x, 0.0f};
  m_vPrev = vMouse;

  const float dt = engine::Time::delta();
  // The drag starts with the movement of the frame after the press.
  if (Input::mouseButtonDown(1)) {
    m_bDrag = true;
    return;
  }
  if (Input::mouseButtonUp(1)) {
    m_bDrag = false;
  } else if (m_bDrag && cam != nullptr) {
    engine::Transform& t = cam->transform();
    // The unit direction carries no length; RotatePower brings the distance back in. A pointer
    // moving right gives n.x -1 and v.y 1, so the yaw grows.
    t.setEuler(t.euler() + v * (m_fSpeed * dt * RotatePower(fDist)));
  }

  if (m_bDrag2 && cam != nullptr) {
    engine::Transform& t = cam->transform();
    const Vec3 right = t.right();
    // -v.y is n.x, so a pointer moving right slides the camera left. The vertical step below
    // leaves out PanPower and keeps one speed whatever the distance.
    t.setPosition(t.position() + Vec3{right.x, 0.0f, right.z} * (dt * m_fDagSpeedup * -v.y * PanPower(fDist)));
    t.setPosition(t.position() + Vec3::up() * (dt * m_fDagSpeedright * v.x));
  }
  // Set after the pan above, so panning begins on the frame after the press and still runs on the
  // release frame.
  if (Input::mouseButtonDown(2)) m_bDrag2 = true;
  if (Input::mouseButtonUp(2)) m_bDrag2 = false;

  if (cam == nullptr) return;
  engine::Transform& t = cam->transform();
  const float s = Input::mouseScrollDelta().y;
  // No dt here: the wheel delta is already a step, not a rate.
  if (s != 0.0f) t.setPosition(t.position() + t.forward() * (m_fWheeSpeed * s));

  // Flattened, not renormalised: looking straight down, forward movement nearly stops.
  Vec3 forward = t.forward();
  forward.y = 0.0f;
  Vec3 right = t.right();
  right.y = 0.0f;
  Vec3 move;
  if (Input::key(Key::UpArrow) || Input::key(Key::W)) move = move + forward;
  if (Input::key(Key::DownArrow) || Input::key(Key::S)) move = move - forward;
  if (Input::key(Key::LeftArrow) || Input::key(Key::A)) move = move - right;
  if (Input::key(Key::RightArrow) || Input::key(Key::D)) move = move + right;
  if (move.sqrMagnitude() > 0.0f) t.setPosition(t.position() + move * (dt * m_fKeySpeed));
}

// 0 pixels give 0.5, 100 give 0.625, and from 400 on the result is 1.
float ZREditCamera::Power(float fDist) { return std::min(fDist / 800.0f + 0.5f, 1.0f); }

bool ZREditCamera::Blocked() const {
  if (ZRInput::IsFocus()) return true;
  const auto* input = m_kInput.get();
  return input != nullptr && input->isSelected();
}

void ZRHeroEditCamera::onEnable() { Reset(); }

bool ZRHeroEditCamera::Blocked() const {
  // With nothing focused the cast yields null, so the camera stays free.
  return dynamic_cast<engine::ui::kit2::TextInput*>(engine::ui::TextInput::focused()) != nullptr;
}
