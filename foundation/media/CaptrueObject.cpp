/*
 * Captures a camera's picture on a throwaway object and hands it to a callback. ZRCapture creates
 * the object and returns at once; the routine then waits, crops, calls back and removes the
 * object, even when no texture came out. MakeFile takes the same path with SaveFuction as the
 * callback.
 */
#include "foundation/media/CaptrueObject.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"

void CaptrueObject::MakeTexture(engine::render::Camera* rdCam, ZRVexalLib::ZRLib::ResultFuction func) {
  m_kCam = engine::Ref<engine::render::Camera>(rdCam);
  CBFunction = std::move(func);
  startRoutine(IRun(), "IRun");
}

engine::Routine CaptrueObject::IRun() {
  auto frameEnd = engine::endOfFrame();
  co_await frameEnd;
  // The camera is looked up again after the wait, as it may have been destroyed meanwhile.
  if (engine::render::Camera* cam = m_kCam.get()) {
    auto tex = ZRVexalLib::ZRLib::MakeTexture(cam, cam->background, 2);
    if (tex && CBFunction) CBFunction(tex);
  }
  engine::destroy(&object(), 0.01f);
}

void ZRCapture::MakeTexture(engine::render::Camera* cam, ZRVexalLib::ZRLib::ResultFuction cbfuc) {
  auto helper = engine::SceneObject::create("CaptrueObject");
  helper->addComponent<CaptrueObject>().MakeTexture(cam, std::move(cbfuc));
}

void ZRCapture::MakeFile(engine::render::Camera* cam, const std::string& szPath) {
  // The callback receives only the texture, so the path reaches SaveFuction through m_szPath.
  m_szPath = szPath;
  MakeTexture(cam, SaveFuction);
}

void ZRCapture::SaveFuction(const std::shared_ptr<engine::render::Texture>& tex) {
  if (!tex) return;
  if (!engine::platform::files::writeAll(m_szPath, tex->encodePng(), {.atomic = true})) {
    engine::log::warn("ZRCapture: could not write '" + m_szPath + "'");
  }
}
