#pragma once
// ZRShowAirObject: the ship a capture box shows on its own camera: another player's ship or a
// ship for sale, fetched from the server by id, or a shipped ship asset. It loads like any ship
// and scales itself to fit the view. Requests go out through hooks owned by the server link; a
// reply that arrives after the showcase was hidden or destroyed is dropped.
//
// A component owned by its scene object; main thread only.

#include <functional>
#include <string>

#include "foundation/framework/ZRSlot.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "world/ship/ZRAirObject.hpp"

class ZRShowAirObject : public ZRAirObject {
 public:
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;
  // What the showcase asks of the server link. Empty entries send nothing.
  struct Services {
    // A player's ship record ("Result", "Name", "BlockData"); sent only while logged in.
    // Installed by ZRSocketManager (net).
    ZRSlot<void(int nID, RECEIVEFUCION fuc, const std::string& fucname), "ZRShowAirObject::AskUserData",
           "ZRSocketManager">
        AskUserData;
    // A goods ship's record, the same reply; sent only while logged in. Installed by
    // ZRSocketManager (net).
    ZRSlot<void(int nID, RECEIVEFUCION fuc, const std::string& fucname), "ZRShowAirObject::AskUserGoodsData",
           "ZRSocketManager">
        AskUserGoodsData;
  };
  static inline Services g_kServices;

  // What is shown: 0 a shipped ship asset, 1 a player's ship, 2 a goods ship.
  int m_nTypeAir = 0;

  void ShowUser(int nID);
  void ShowUserGoods(int nID);
  void ShowUserSlotDB(int nID) { ShowUserGoods(nID); }
  // The shipped asset "AirCraft/" + szname, loaded at once.
  void ShowAirObject(const std::string& szname);
  // A ship record: ignored while hidden or unless "Result" is "ok"; else the name, the document
  // ("Firstship" for a missing or too short one), shown and loaded over the next frames.
  void ReceiveUserData(const engine::Json& jData);

  // The ship copy, then FixPos.
  void CopyObject(ZRObject* kObject) override;
  void MakeProgressBar() override {}
  // Center scaled by min(20 / (size x + size z + 2 size y), 1) (1 for no extent) and raised so
  // that the lowest cell sits at one cell times that scale; then SetHitDummy.
  void FixPos() override;

  // The scale FixPos gives a ship of that bounds extent.
  static float FitScale(const engine::Vec3& vSize);

 private:
  void Ask(const decltype(Services::AskUserData)::Function& ask, int nID);
};
