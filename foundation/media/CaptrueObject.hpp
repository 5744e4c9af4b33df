#pragma once
// CaptrueObject: one capture of a camera at the end of a frame. It lives on a helper object that
// ZRCapture makes for it and that it destroys itself 0.01 s after the crop, calling back at most
// once. ZRCapture: the static entry points. Main thread only.

#include <string>

#include "engine/render/camera.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/lib/ZRLib.hpp"

class CaptrueObject : public engine::Component {
 public:
  ZRVexalLib::ZRLib::ResultFuction CBFunction;
  engine::Ref<engine::render::Camera> m_kCam;

  // Crops the camera's target with its own background as the key after this frame has drawn;
  // func gets the texture only when the cropped box is at least 2 pixels wide.
  void MakeTexture(engine::render::Camera* rdCam, ZRVexalLib::ZRLib::ResultFuction func);
  engine::Routine IRun();
};

class ZRCapture {
 public:
  ZRCapture() = delete;

  // The path of the last MakeFile request.
  static inline std::string m_szPath;

  static void MakeTexture(engine::render::Camera* cam, ZRVexalLib::ZRLib::ResultFuction cbfuc);
  // Writes the capture as PNG to szPath (no file for an empty capture).
  static void MakeFile(engine::render::Camera* cam, const std::string& szPath);
  static void SaveFuction(const std::shared_ptr<engine::render::Texture>& tex);
};
