#pragma once
// ZREditCtrl: the ship editor's input. A press released within 0.2 s is a tap: the edit box of
// the cell under the pointer becomes the editor's block click. A press held at least 0.2 s turns
// the camera rig about the ship (pitch kept between 360 - MinDelta and 32 degrees) until the
// release. Two fingers pinching, or the mouse wheel, move the rig along the line from the ship's
// aim point.
//
// A scene component on the edit area among the editor page's children: the area's press and
// release reach OnNGMouseDown and OnNGMouseUp (the fixed step drags), and the page starts it
// with Begin. Main thread only.

#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/pointer_target.hpp"

class ZREditCtrl : public engine::Component, public engine::ui::PointerTarget {
 public:
  static constexpr float kTapTime = 0.2f;             // seconds: a shorter press is a tap
  static constexpr int kEditLayer = 14;               // the cells' edit boxes
  static constexpr std::uint32_t kEditMask = 0x4000;  // kEditLayer alone
  static constexpr float kPitchUp = 32.0f;            // largest pitch in degrees

  // What a tap picks: the cell of the edit box hit, the hit normal in the ship's frame and the
  // world hit point.
  struct Pick {
    int x = 0;
    int y = 0;
    int z = 0;
    engine::Vec3 normal;
    engine::Vec3 point;
  };

  // Fields, in declared order.
  bool m_bStopUp = false;                         // drags leave the pitch alone
  bool m_bStopZoom = false;                       // pinch and wheel do nothing
  bool m_bDrag = false;                           // the pointer is pressed on the edit area
  engine::Ref<engine::render::Camera> m_kCamera;  // the camera of the tap ray
  engine::Ref<engine::SceneObject> m_gActor;      // the camera rig, turned and moved
  float m_fDistMax = 100.0f;                      // pointer pixels per step that double the turning rate
  float TouchZoomSpeed = 0.1f;                    // zoom per pixel of pinch
  float MouseZoomSpeed = 5.0f;                    // zoom per wheel unit
  float m_fspeed = 150.0f;                        // pitch degrees per second at rate 1
  float m_fspeedY = 150.0f;                       // yaw degrees per second at rate 1
  float MinDelta = 70.0f;                         // largest downward pitch: kept at or above 360 - MinDelta
  engine::Vec3 VTemp;                             // the rig angles of the last drag step
  engine::Vec3 m_vPrev;                           // the pointer at the last step
  engine::Vec3 m_pivot;                           // the ship's centre when the controls started
  float m_fStartTime = 0.0f;                      // game time of the last press
  engine::Vec3 m_vStart;                          // the rig's position when the controls started
  engine::Vec3 m_vDir;                            // unit direction from the ship's aim point to the rig
  float m_fMax = 24.0f;                           // zoom distance range
  float m_fMin = 0.5f;
  float m_fdist = 3.0f;  // the zoom distance the next zoom step moves the rig to

  void onStart() override;
  // A drag step while the press is held at least kTapTime, then a zoom step.
  void onFixedUpdate() override;

  // The zoom origin and direction from the editor's ship and the rig; nothing without a ship.
  void Begin();
  void onPointerDown(const engine::ui::PointerEvent&) override { OnNGMouseDown(); }
  void onPointerUp(const engine::ui::PointerEvent&) override { OnNGMouseUp(); }

  void OnNGMouseDown();
  // Ends the press; one shorter than kTapTime clicks the cell under the pointer.
  void OnNGMouseUp();
  // One drag step toward the pointer.
  void OnNGMouseDrag();
  void TouchZoom();
  // Moves the rig to the distance of the previous step, then changes the distance by
  // fDiff * fSpeed within [m_fMin, m_fMax]; nothing for fDiff 0.
  void Zoom(float fDiff, float fSpeed);

  // The edit box under the screen point vScreen (pixels) as seen by m_kCamera; nothing without
  // a camera, a ship, a hit, or for a box whose name has fewer than three comma-separated parts.
  std::optional<Pick> PickBlock(const engine::Vec3& vScreen) const;

 private:
  // The tap: the pick under the pointer goes to the editor's ClickBlock.
  void ClickFunc();
};
