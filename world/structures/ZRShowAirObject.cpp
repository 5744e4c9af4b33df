/*
 * Shows a ship in a capture box, either from a server record or from a shipped asset. ShowUser and
 * ShowUserGoods send a request through a hook, and the reply comes back to ReceiveUserData, which
 * fills the ship document and starts Create. ShowAirObject loads by name without a request. FixPos
 * then scales and places the ship's center to suit the view.
 */
#include "world/structures/ZRShowAirObject.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/ZRDataError.hpp"

using engine::SceneObject;

namespace {

// The ship shown for a player without a stored ship.
constexpr const char* kFirstShip = "AirCraft/Firstship";
// A ship document is at least this long; shorter bytes are no ship.
constexpr std::size_t kMinDocument = 10;

}  // namespace

void ZRShowAirObject::Ask(const decltype(Services::AskUserData)::Function& ask, int nID) {
  if (!ask) return;
  // The callback holds a reference that can lapse instead of a plain pointer, because the reply
  // may come after this component is destroyed.
  engine::Ref<ZRShowAirObject> self(this);
  ask(nID, [self](const engine::Json& jData) {
    if (ZRShowAirObject* s = self.get()) s->ReceiveUserData(jData);
  }, "ReceiveUserData");
}

void ZRShowAirObject::ShowUser(int nID) {
  Ask(g_kServices.AskUserData, nID);
  m_nLayer = ZREnum::GameLayer::Edit;
  m_nTypeAir = 1;
}

void ZRShowAirObject::ShowUserGoods(int nID) {
  Ask(g_kServices.AskUserGoodsData, nID);
  m_nLayer = ZREnum::GameLayer::Edit;
  m_nTypeAir = 2;
}

void ZRShowAirObject::ShowAirObject(const std::string& szname) {
  m_nTypeAir = 0;
  m_nLayer = ZREnum::GameLayer::Edit;
  Load(szname);
}

void ZRShowAirObject::ReceiveUserData(const engine::Json& jData) {
  if (!object().activeInHierarchy()) return;
  auto result = jData.find("Result");
  // The type is tested before the value is read, so a Result that is not a string is ignored like
  // a failed one.
  if (result == jData.end() || !result->is_string() || result->get<std::string>() != "ok") return;
  if (auto name = jData.find("Name"); name != jData.end() && name->is_string()) object().setName(name->get<std::string>());

  auto block = jData.find("BlockData");
  // Ten bytes are accepted as a document; nine, or a value that is not binary, lead to the first
  // ship.
  if (block != jData.end() && block->is_binary() && block->get_binary().size() >= kMinDocument) {
    const engine::Bytes& bytes = block->get_binary();
    SetBuffer(bytes);
  } else {
    m_kJSon.Close();
    // A missing asset and one that does not decode are both only logged, and the steps after this
    // block still run.
    try {
      if (m_kJSon.LoadGamedata(kFirstShip) == nullptr) engine::log::warn(std::string("ZRShowAirObject: the ship ") + kFirstShip + " is missing");
    } catch (const ZRDataError& e) {
      engine::log::warn(std::string("ZRShowAirObject: the ship ") + kFirstShip + " does not decode (" + e.what() + ")");
    }
  }
  object().setActive(true);
  Create(m_nID);
}

void ZRShowAirObject::CopyObject(ZRObject* kObject) {
  ZRAirObject::CopyObject(kObject);
  FixPos();
}

float ZRShowAirObject::FitScale(const engine::Vec3& vSize) {
  // Height counts twice: a ship of 10 x 4 x 10 has an extent of 28 and a scale of about 0.71. One
  // of 4 x 2 x 4 has 12, and 20 / 12 is capped at 1, so small ships are not enlarged.
  const float extent = vSize.x + vSize.z + 2.0f * vSize.y;
  // No extent fits at full size (20 / 0 would be infinite).
  return extent > 0.0f ? std::min(20.0f / extent, 1.0f) : 1.0f;
}

void ZRShowAirObject::FixPos() {
  SceneObject* center = m_gCenterObject.get();
  if (center == nullptr) return;
  const float s = FitScale(m_vSize);
  center->transform().setLocalScale({s, s, s});
  // With a start y of 5 and a scale of 0.5 the center moves to -2, so the lowest cell, at 5 x 0.5
  // = 2.5 inside it, ends up at 0.5.
  center->transform().setLocalPosition({0.0f, -(m_vStart.y - 1.0f) * s, 0.0f});
  // Called last, once the center has its new scale and position.
  SetHitDummy();
}
