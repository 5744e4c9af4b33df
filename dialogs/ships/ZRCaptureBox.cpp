/*
 * Puts a ship or an item on one of two stands, switches the camera to match, and renders that
 * camera to a picture. The ship paths go through ShowAirStand, which makes the ship camera current
 * and stops them when there is no showcase ship; they then fill the showcase ship and publish it
 * as ZRObject::g_kSelectObject, which other dialogs read. The item path goes through
 * MakeSelectBox, which replaces the single object held in m_gSelectBox. Captures use the camera
 * the last Show call stored in m_kSelectCam, so a showing has to come first. Close hides both
 * stands and brings the player's ship back.
 */
#include "dialogs/ships/ZRCaptureBox.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "world/ship/ZRHero.hpp"
#include "world/structures/ZRShowAirObject.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr const char* kItemBoxLayer = "ItemBox";
constexpr const char* kBlockTemplate = "SelectBlock";
constexpr const char* kBlockTexture = "terrain";
// Limit on the turn handed to RotateYaw, applied before the frame time and the speed factor.
constexpr float kMaxTurn = 90.0f;

// Accepts null, so a scene reference that is not set is skipped and callers need no check of their
// own.
void SetShown(engine::SceneObject* gg, bool bShow) {
  if (gg != nullptr) gg->setActive(bShow);
}

// The player's ship and its display camera.
void ShowPlayerShip(bool bShow) {
  ZRHero* hero = ZRHero::Instance();
  if (hero == nullptr) return;
  SetShown(&hero->object(), bShow);
  if (engine::render::Camera* cam = hero->m_gCaptureCamera.get()) SetShown(&cam->object(), bShow);
}

// Block-like items show their block tile on a plain cube.
bool IsBlockItem(const std::string& szType) { return szType == "shipblock" || szType == "color" || szType == "보석"; }

}  // namespace

// --- Showing --------------------------------------------------------------------------------------

void ZRCaptureBox::UseCamera(const engine::Ref<engine::render::Camera>& kCam) {
  // Stored even when the reference is empty; the capture methods test for that. Resetting the
  // field of view keeps a zoom left on this camera from carrying over to the next showing.
  m_kSelectCam = kCam;
  if (engine::render::Camera* cam = m_kSelectCam.get()) cam->fieldOfView = kFieldOfView;
}

// The stands and the camera are switched before the ship is checked, so a false result still
// leaves the item stand hidden and the ship stand active.
bool ZRCaptureBox::ShowAirStand() {
  UseCamera(m_kAirCam);
  SetShown(m_gAirDir.get(), true);
  SetShown(m_gObjectBox.get(), false);
  if (m_gAirObject.get() == nullptr) {
    engine::log::warn("ZRCaptureBox: no showcase ship; nothing shown");
    return false;
  }
  return true;
}

// Runs after the ship is loaded, because the layer is set on the whole hierarchy and has to reach
// whatever the load put under the ship. The layer comes from m_nLayer, so callers set that first.
void ZRCaptureBox::TakeShowcase(bool bTurned) {
  ZRShowAirObject* air = m_gAirObject.get();
  if (air == nullptr) return;
  ZRObject::g_kSelectObject = engine::Ref<ZRObject>(air);
  ZRLib::SetSceneObjectLayer(&air->object(), ZREnum::ToInt(air->m_nLayer));
  if (bTurned) m_gCapture = engine::Ref<ZRObject>(air);
}

void ZRCaptureBox::ShowAirPlane(const std::string& szname) {
  if (!ShowAirStand()) return;
  ZRShowAirObject* air = m_gAirObject.get();
  air->m_nLayer = static_cast<ZREnum::GameLayer>(kAirLayer);
  // The loader reads the named file only when it holds no document.
  air->m_kJSon.Close();
  air->m_nTypeAir = 0;
  air->Load(szname);
  air->FixPos();
  TakeShowcase(true);
  ShowPlayerShip(false);
}

// Unlike ShowAirPlane and ShowHero, this leaves the visibility of the player's ship as it is.
void ZRCaptureBox::ShowAirBuffer(engine::ByteView bBuffer) {
  if (!ShowAirStand()) return;
  ZRShowAirObject* air = m_gAirObject.get();
  air->m_nLayer = static_cast<ZREnum::GameLayer>(kAirLayer);
  // CopyBuffer in its two steps: bytes that do not decode would load the file of the showcase's
  // current name instead.
  air->SetBuffer(bBuffer);
  // Leaving here keeps the previous selection and drag target; only the stand and the camera have
  // been switched by now.
  if (!air->m_kJSon.IsLoad()) {
    engine::log::warn("ZRCaptureBox::ShowAirBuffer: the ship document does not decode; the showcase stays as it was");
    return;
  }
  air->Load(air->object().name());
  // A new document keeps the last ship's fit until it is fitted again.
  air->FixPos();
  TakeShowcase(true);
}

// Without a player's ship the copy is skipped, but the showcase ship is still selected with the
// content it already had.
void ZRCaptureBox::ShowHero() {
  if (!ShowAirStand()) return;
  ZRShowAirObject* air = m_gAirObject.get();
  air->m_nLayer = static_cast<ZREnum::GameLayer>(kAirLayer);
  if (ZRHero* hero = ZRHero::Instance()) {
    const engine::Bytes doc = hero->GetJSonByte();
    air->CopyBuffer(doc);
    air->FixPos();
  } else {
    engine::log::warn("ZRCaptureBox::ShowHero: no player's ship to copy");
  }
  TakeShowcase(true);
  ShowPlayerShip(false);
}

// The showcase ship makes the request itself; the selection and the drag target are set as soon as
// that call returns.
void ZRCaptureBox::ShowUserGoods(int nID) {
  if (!ShowAirStand()) return;
  m_gAirObject->ShowUserGoods(nID);
  ZRObject::g_kSelectObject = engine::Ref<ZRObject>(m_gAirObject.get());
  m_gCapture = engine::Ref<ZRObject>(m_gAirObject.get());
}

void ZRCaptureBox::ShowUser(int nUserID) {
  if (!ShowAirStand()) return;
  m_gAirObject->ShowUser(nUserID);
  ZRObject::g_kSelectObject = engine::Ref<ZRObject>(m_gAirObject.get());
  ShowPlayerShip(false);
}

// g_kSelectObject is not changed here, so a ship selected earlier stays selected while an item is
// on display.
void ZRCaptureBox::ShowItem(int nItemID) {
  UseCamera(m_kItemCam);
  SetShown(m_gAirDir.get(), false);
  SetShown(m_gObjectBox.get(), true);
  MakeSelectBox(nItemID);
}

void ZRCaptureBox::RefreshAirPlane() {
  SetShown(m_gObjectBox.get(), false);
  if (ZRShowAirObject* air = m_gAirObject.get()) {
    ZRLib::SetSceneObjectLayer(&air->object(), ZREnum::ToInt(air->m_nLayer));
  }
}

// The old object goes first, so each early return below leaves the stand empty instead of showing
// the previous item.
void ZRCaptureBox::MakeSelectBox(int nItemID) {
  if (engine::SceneObject* old = m_gSelectBox.get()) engine::destroy(old);
  m_gSelectBox = {};
  if (nItemID == 0) return;

  const ZRArrayManager* data = ZRArrayManager::Instance();
  if (data == nullptr) {
    engine::log::warn("ZRCaptureBox::MakeSelectBox: no item table; nothing shown");
    return;
  }
  const ZRStruct::GITEMDATA item = data->GetItemData(nItemID);
  // Published before the model is looked up, so the item's data is available to the value widgets
  // even when no object can be shown for it.
  ValueUI::g_kSelectItemData = item;

  ZRResourceManager* res = ZRResourceManager::Instance();
  if (res == nullptr) {
    engine::log::warn("ZRCaptureBox::MakeSelectBox: no resources; nothing shown");
    return;
  }
  engine::Ref<engine::SceneObject> gg;
  // Block items share one template and differ only in the tile that nblock picks from the terrain
  // texture; other items have an object of their own.
  if (IsBlockItem(item.type)) {
    gg = res->GetPrefab(kBlockTemplate);
    if (gg) ZRLib::UpdateUV(gg.get(), res->GetTexture(kBlockTexture), item.nblock);
  } else {
    gg = res->GetItemObject(nItemID);
  }
  if (!gg) {
    engine::log::info("ZRCaptureBox::MakeSelectBox: no showcase object for item " + std::to_string(nItemID));
    return;
  }
  // Stored before the parent and layer checks, so an object that fails them is still destroyed by
  // the next call or by Close.
  m_gSelectBox = gg;
  engine::SceneObject* dir = m_gSelectDir.get();
  gg->setParent(dir, false);
  gg->transform().resetLocal();
  if (dir == nullptr) {
    engine::log::warn("ZRCaptureBox::MakeSelectBox: no showcase parent; the object stays at the top");
    return;
  }
  // A negative index means the name is unknown. The layer is then applied from the parent down,
  // which includes the object just attached.
  const int layer = engine::Layers::fromName(kItemBoxLayer);
  if (layer < 0) {
    engine::log::warn(std::string("ZRCaptureBox: the layer \"") + kItemBoxLayer + "\" is not set up");
    return;
  }
  ZRLib::SetSceneObjectLayer(dir, layer);
}

// --- Hiding ---------------------------------------------------------------------------------------

void ZRCaptureBox::ClearAir() { SetShown(m_gAirDir.get(), false); }

void ZRCaptureBox::Close() {
  // Returns the showcase ship to unit scale, so no scaling from this showing is left for the next
  // one. The selection, the drag target and the camera in use are not cleared.
  if (ZRShowAirObject* air = m_gAirObject.get()) air->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::SceneObject* box = m_gSelectBox.get()) engine::destroy(box);
  m_gSelectBox = {};
  SetShown(m_gAirDir.get(), false);
  SetShown(m_gObjectBox.get(), false);
  ShowPlayerShip(true);
}

// --- Capturing ------------------------------------------------------------------------------------

engine::Bytes ZRCaptureBox::GetCaptureImage() {
  engine::render::Camera* cam = m_kSelectCam.get();
  if (cam == nullptr) {
    engine::log::warn("ZRCaptureBox::GetCaptureImage: no stand camera in use; nothing captured");
    return {};
  }
  // A missing result becomes an empty buffer, so callers have one test for both no camera and no
  // picture.
  std::optional<engine::Bytes> bytes = ZRLib::MakeImageBuffer(cam, cam->background);
  return bytes ? std::move(*bytes) : engine::Bytes{};
}

engine::render::TexturePtr ZRCaptureBox::GetCaptureTexture() {
  engine::render::Camera* cam = m_kSelectCam.get();
  if (cam == nullptr) {
    engine::log::warn("ZRCaptureBox::GetCaptureTexture: no stand camera in use; nothing captured");
    return nullptr;
  }
  return ZRLib::MakeTexture(cam, cam->background);
}

// --- Turning and zoom -----------------------------------------------------------------------------

void ZRCaptureBox::RotateBegin() {
  ZRShowAirObject* air = m_gAirObject.get();
  if (air == nullptr) return;
  if (AxisRotate* turn = air->object().getComponent<AxisRotate>()) turn->setEnabled(true);
}

// The turntable is switched off so that it does not turn the ship against the drag. It stays off
// until RotateBegin enables it again.
void ZRCaptureBox::OnCMouseDown() {
  m_vPos = engine::input::Input::mousePosition();
  ZRShowAirObject* air = m_gAirObject.get();
  if (air == nullptr) return;
  if (AxisRotate* turn = air->object().getComponent<AxisRotate>()) turn->setEnabled(false);
}

void ZRCaptureBox::OnCMouseDrag() {
  const engine::Vec3 p = engine::input::Input::mousePosition();
  // From the press point: holding the pointer to one side keeps turning.
  const engine::Vec3 dir = (engine::Vec3{p.x, p.y, 0.0f} - m_vPos).normalized();
  RotateYaw(-dir.x * m_fRotSpeed);
}

void ZRCaptureBox::RotateFuc(const engine::Vec3& vDir) { RotateYaw(-vDir.x * m_fRotSpeed); }

void ZRCaptureBox::RotateYaw(float fAnlge) {
  if (fAnlge == 0.0f) return;
  ZRObject* turned = m_gCapture.get();
  if (turned == nullptr) return;
  // The clamp bounds the rate, not the step: at the limit of 90, a frame of 0.02 s and a factor of
  // 10 give 90 * 0.02 * 10 = 18 degrees.
  const float angle = std::clamp(fAnlge, -kMaxTurn, kMaxTurn);
  const ZRShowAirObject* air = m_gAirObject.get();
  const engine::Vec3 e = air != nullptr ? air->transform().localEuler() : turned->transform().localEuler();
  turned->transform().setLocalEuler({e.x, e.y + angle * engine::Time::delta() * m_fRotSpeed, e.z});
}

void ZRCaptureBox::ZoomCameara(float ff) {
  // Maps ff linearly to degrees: 0 gives 10, 0.5 gives 60 (equal to kFieldOfView) and 1 gives 110.
  if (auto* cam = object().getComponentInChildren<engine::render::Camera>()) cam->fieldOfView = ff * 100.0f + 10.0f;
}

// --- Engine steps ---------------------------------------------------------------------------------

void ZRCaptureBox::Create() { ZRBaseManager::Create(); }

void ZRCaptureBox::onUpdate() {
  const engine::SceneObject* stand = m_gAirDir.get();
  ZRShowAirObject* air = m_gAirObject.get();
  engine::render::Camera* cam = m_kAirCam.get();
  // While the stand is hidden, or the ship or its camera is absent, the camera keeps its last
  // orientation.
  if (stand == nullptr || !stand->activeInHierarchy() || air == nullptr || cam == nullptr) return;
  if (const engine::SceneObject* hit = air->m_gHitDummy.get()) cam->transform().lookAt(hit->transform().position());
}
