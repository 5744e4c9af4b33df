// The coin manager's reply: a "Coins" value of any shape from the server (ZRCoinManager::SetData),
// then the balances read back.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

// Drops input that is not BSON before making any object; a decoded document goes to a fresh
// manager, so no balances carry over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Rt();
  engine::Json reply;
  try {
    reply = engine::bson::decode(fuzz::View(data, size));
  } catch (const engine::bson::Error&) {
    return 0;
  }
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::create("Coins");
  auto& coins = holder->addComponent<ZRCoinManager>();
  const auto it = reply.find("Coins");
  // Without a "Coins" key the whole document is passed instead, so such inputs still reach
  // SetData.
  coins.SetData(it != reply.end() ? &*it : &reply);
  // The null reply comes second, on top of whatever state the first call left.
  coins.SetData(nullptr);
  for (int c = 0; c < 4; ++c) {
    const auto type = static_cast<ZREnum::COIN>(c);
    (void)coins.GetCoin(type);
    (void)coins.GetCoinbyFast(type);
    (void)coins.CheckCoin(type, -5);
  }
  engine::destroy(holder.get());
  // Steps a frame after the destroy so its clean-up is not left to the next input.
  fuzz::Rt().stepFrames(1);
  return 0;
}
