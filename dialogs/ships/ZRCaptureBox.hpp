#pragma once
// ZRCaptureBox: the small stage away from the world on which dialogs show a ship or an item and
// take pictures of it: a ship stand and an item stand, each with its own camera, the shown ship
// turned by drag or by its turntable, the stand camera in use rendered to a cropped picture. A
// manager (one instance, reached through Instance()). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine
class ZRObject;
class ZRShowAirObject;

class ZRCaptureBox : public ZRManager<ZRCaptureBox> {
 public:
  // The showcase ship's layer.
  static constexpr int kAirLayer = 14;
  static constexpr float kFieldOfView = 60.0f;

  // Fields, in declared order (scene values, then state).
  engine::Ref<engine::SceneObject> m_gSelectBox;     // the item showcase object made for the current item
  engine::Ref<engine::SceneObject> m_gSelectDir;     // parent of the item showcase object
  engine::Ref<engine::SceneObject> m_gObjectBox;     // the item stand
  engine::Ref<ZRShowAirObject> m_gAirObject;         // the showcase ship
  engine::Ref<engine::SceneObject> m_gAirDir;        // the ship stand
  engine::Ref<engine::render::Camera> m_kAirCam;     // camera of the ship stand
  engine::Ref<engine::render::Camera> m_kItemCam;    // camera of the item stand
  engine::Ref<engine::render::Camera> m_kSelectCam;  // the stand camera in use (captures use it)
  engine::Ref<ZRObject> m_gCapture;                  // the object the drag turns
  engine::Vec3 m_vPos;                               // pointer position at the last press
  float m_fRotSpeed = 10.0f;                         // drag turning factor

  // --- Showing ---
  // The ship file "AirCraft/" + szname on the ship stand; the player's ship is hidden.
  void ShowAirPlane(const std::string& szname);
  // A ship document on the ship stand; the player's ship is not touched.
  void ShowAirBuffer(engine::ByteView bBuffer);
  // A copy of the player's ship on the ship stand; the player's ship is hidden.
  void ShowHero();
  // The uploaded ship nID, asked of the server.
  void ShowUserGoods(int nID);
  // That player's ship, asked of the server; the player's ship is hidden.
  void ShowUser(int nUserID);
  // The item on the item stand (0: an empty stand).
  void ShowItem(int nItemID);
  void RefreshAirPlane();

  // --- Hiding ---
  void ClearAir();
  // Both stands hidden, the item object destroyed, the player's ship shown again.
  void Close();

  // --- Capturing ---
  // The camera in use rendered, cropped to what differs from its background, the background
  // transparent: PNG bytes, empty when nothing differs.
  engine::Bytes GetCaptureImage();
  // The same picture as a texture; null when nothing differs.
  engine::render::TexturePtr GetCaptureTexture();

  // --- Turning and zoom ---
  void RotateBegin();
  void OnCMouseDown();
  void OnCMouseDrag();
  void RotateFuc(const engine::Vec3& vDir);
  // Turns the turned object by fAnlge (clamped to -90..90) times the frame time and m_fRotSpeed;
  // 0 does nothing.
  void RotateYaw(float fAnlge);
  void ZoomCameara(float ff);

  // The item showcase object of nItemID under m_gSelectDir (the previous one destroyed).
  void MakeSelectBox(int nItemID);

  void Create() override;
  // The ship camera looks at the showcase ship's hit point each frame.
  void onUpdate() override;

 private:
  // The stand camera in use, at the stand's field of view.
  void UseCamera(const engine::Ref<engine::render::Camera>& kCam);
  // Ship stand shown, item stand hidden, the ship camera in use; false without a showcase ship.
  bool ShowAirStand();
  // The showcase ship selected, its hierarchy on its layer, and (bTurned) the turned object.
  void TakeShowcase(bool bTurned);
};
