/*
 * Stages models one after another in front of a capture camera and saves a picture of each. Run
 * first works through the icon list and then through the extra models, and both passes use the
 * same stand, so each model is switched off before the next goes up. The waits between frames give
 * other code a chance to destroy scene objects, which is why they are held by reference and tested
 * again afterwards. Captures leave by a single path that chooses between a file and the writer.
 */
#include "tools/kit/Make3DIcon.hpp"

#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "tools/kit/ZRIconTool.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Characters of UTF-8 text: bytes that do not continue a sequence.
int CharCount(const std::string& text) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx, so the mask 0xC0 leaves 0x80 for them. A two-byte
  // character such as 0xC3 0xA9 counts once, for its first byte.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Under the stand at its origin, scale 1, active.
void PutOn(engine::SceneObject& target, engine::SceneObject* pan) {
  // The parent is changed first because the position and scale set next are relative to it.
  // Rotation is not reset here; Run does that itself for the extra models.
  target.setParent(pan, false);
  target.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  target.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  target.setActive(true);
}

}  // namespace

void Make3DIcon::PlaceCamera() {
  engine::render::Camera* cam = m_Camera.get();
  if (cam == nullptr) return;
  cam->depth = 2.0f;
  // Without a main camera the capture camera keeps the pose it has, and only its depth is set.
  if (const engine::render::Camera* eye = engine::render::Camera::main()) {
    cam->transform().setPosition(eye->transform().position());
    cam->transform().setRotation(eye->transform().rotation());
  }
}

void Make3DIcon::Capture(const std::string& szPath) {
  if (!m_kWriter) {
    ZRLib::MakeImage(m_Camera.get(), (ZRLib::GetDataPath() / "Resources" / szPath).string(), m_kAlpha);
    return;
  }
  const std::optional<engine::Bytes> png = ZRLib::MakeImageBuffer(m_Camera.get(), m_kAlpha);
  // An empty result means there is no picture to hand over, so the writer is not called.
  if (png) m_kWriter(szPath, *png);
}

void Make3DIcon::Test() {
  PlaceCamera();
  Capture("ItemIcon/test.png");
}

engine::Routine Make3DIcon::Run() {
  const ZRTableManager* tables = ZRTableManager::Instance();
  // The list is complete before the first wait. Without a table manager it is empty, and Run goes
  // straight on to the extra models.
  const std::vector<ZRIconTool::ICONDATA> icons =
      tables != nullptr ? ZRIconTool::MakeIconList(*tables) : std::vector<ZRIconTool::ICONDATA>{};
  co_await engine::nextFrame();

  // Switching the folder off hides the models still inside it; one shows up only when PutOn moves
  // it out to the stand. The stand itself stays active, so its old children are switched off one
  // by one.
  if (engine::SceneObject* dir = m_gDir.get()) dir->setActive(false);
  if (engine::SceneObject* pan = m_Pan.get()) {
    for (int i = 0; i < pan->childCount(); ++i) pan->child(i)->setActive(false);
  }
  PlaceCamera();

  for (const ZRIconTool::ICONDATA& icon : icons) {
    const std::string& name = icon.szName;
    if (name.empty()) continue;
    engine::log::info("begin=> " + name);
    engine::SceneObject* box = m_gBox.get();
    if ((icon.szType == "shipblock" || icon.szType == "resblock") && CharCount(name) >= 2 && box != nullptr) {
      box->setActive(true);
      ZRResourceManager* resources = ZRResourceManager::Instance();
      if (auto* renderer = box->getComponent<engine::render::Renderer>(); renderer != nullptr && resources != nullptr) {
        renderer->material()->setMainTexture(resources->GetTile(name));
      }
    }
    engine::SceneObject* target = nullptr;
    if (icon.szType != "color") {
      if (box != nullptr) box->setActive(false);
      target = ZRLib::FindChild(m_gDir.get(), name);
    }
    if (target == nullptr) {
      engine::log::info("error " + name);
      continue;
    }
    // The raw pointer must not be used after the wait below, since the model may be gone by then;
    // the reference tells.
    engine::Ref<engine::SceneObject> held(target);
    PutOn(*target, m_Pan.get());
    co_await engine::endOfFrame();
    engine::log::info("make=> " + name);
    Capture("ItemIcon/" + name + ".png");
    if (held) held->setActive(false);
    co_await engine::nextFrame();
  }

  if (engine::SceneObject* box = m_gBox.get()) box->setActive(false);
  // The children move while the loop runs: take them first.
  std::vector<engine::Ref<engine::SceneObject>> extras;
  // The references are gathered without moving anything, so the child indices stay valid during
  // this loop.
  if (engine::SceneObject* dir = m_tIconDir.get()) {
    for (int i = 0; i < dir->childCount(); ++i) extras.emplace_back(dir->child(i));
  }
  for (const engine::Ref<engine::SceneObject>& extra : extras) {
    if (!extra) continue;
    PutOn(*extra, m_Pan.get());
    extra->transform().setLocalEuler({0.0f, 0.0f, 0.0f});
    co_await engine::endOfFrame();
    // Tested a second time because the extra may have vanished during the wait just above, not
    // only during the waits for earlier ones.
    if (!extra) continue;
    Capture("Texture/" + extra->name() + ".png");
    extra->setActive(false);
  }

  engine::log::info("End Task!!");
  co_await engine::nextFrame();
}

void Make3DIcon::onToolGui() {
  if (engine::gui::button({0.0f, 0.0f, 200.0f, 200.0f}, "Make")) startRoutine(Run(), "Run");
  if (engine::gui::button({0.0f, 200.0f, 200.0f, 200.0f}, "test")) Test();
}
