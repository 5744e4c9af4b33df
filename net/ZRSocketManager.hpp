#pragma once
// ZRSocketManager: the game-server connection. Requests are JSON documents sent as frames (a
// 4-byte little-endian total length, then the zlib block of the document's BSON); a request
// with a reply handler carries a unique callback name in "Func", and the reply that carries the
// same name is handed to that handler once, on the main thread. At most one packet is sent and
// one received frame handled per frame. A manager (one per scene); its queue and handlers die
// with it. Main thread only, except OnReceive.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "net/ZRSocketTransport.hpp"

class ZRSocketManager : public ZRManager<ZRSocketManager> {
 public:
  // A reply handler: called once with the reply document.
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;

  // One queued request: the complete frame, and whether a reply handler waits for it.
  class PacketData {
   public:
    // Adds "Func" (a unique name made from base) and registers the handler under it when one
    // is given; then frames the document.
    PacketData(ZRSocketManager& owner, engine::Json D, std::string_view base, RECEIVEFUCION handler);
    bool m_bReceive = true;
    engine::Bytes m_SendArray;
  };

  // Frames longer than this are refused as a broken stream.
  static constexpr std::uint32_t kMaxFrameBytes = 16u << 20;

  bool m_bLogined = false;
  std::list<PacketData> m_DataList;
  std::map<std::string, RECEIVEFUCION> m_FuctionList;
  std::int32_t m_Uniqe = 1;

  ZRSocketManager() = default;
  // Connection state is not copied.
  ZRSocketManager(const ZRSocketManager& other) : ZRManager<ZRSocketManager>(other) {}

  // Registration; also offers the face-picture request to the resource manager and the coin
  // and profile requests to the global utilities.
  void onWake() override;
  void onDestroy() override;
  // Sends at most one queued packet, then handles at most one received frame.
  void onUpdate() override;

  void SetTransport(std::shared_ptr<ZRSocketTransport> transport) { m_kTransport = std::move(transport); }
  // Received bytes, in arrival order; safe from any thread.
  void OnReceive(engine::ByteView bytes);

  bool IsLogin() const { return m_bLogined; }
  void AddDatatList(PacketData packet) { m_DataList.push_back(std::move(packet)); }
  // The base followed by the next counter value (the first name of a run ends in 2).
  std::string GetUniqFuncname(std::string_view base);

  // Asks for a user's face picture ("./file/ServerFile" with "Id"); only while logged in,
  // otherwise the request is dropped. The reply carries "Result", "_id" and "Filedata".
  void AskServerFile(int nID, RECEIVEFUCION fuc, const std::string& fucname);

  // Wallet and profile requests (ZRSocketManagerCoin.cpp).
  // The player's user id that these requests carry as "IDX" (the player ship's object id, which
  // this folder's registration takes from the profile); 0 without one.
  static inline std::function<int()> g_GetMyID;
  // The profile's grade that requests carry as "Grade"; the profile offers it; 0 without one.
  static inline std::function<int()> g_GetMyGrade;
  // Adds nCoin of currency nType (a ZREnum::COIN index; negative spends) through
  // "./file/UseCoin". False, with nothing sent, when not logged in, or when a spend exceeds the
  // wallet (with the toast naming the currency). The reply carries "Result" and "Coins".
  bool UseCoin(int nType, int nCoin, RECEIVEFUCION fuc, const std::string& fucname);
  // The shared spend handler: "ok" sets the wallet from "Coins".
  static void UseCoin_ResultFuc(const engine::Json& jData);
  // Sets one column of the player's profile on the server; no reply. Only while logged in.
  void UpdateUser(const std::string& szColumn, const std::string& szValues);

  // Profile requests (ZRSocketManagerProfile.cpp); each only while logged in.
  // The mining progress of a stage ("./file/SaveMapData"); no reply. True when queued.
  bool SaveMapData(int stage, int total, int add, int res);
  // A like given (bFlag false, "Value" 1) or taken back (bFlag true, "Value" -1), with the whole
  // like list ("./file/AddLike").
  void SendAddLike(int UserID, bool bFlag, const std::vector<int>& kList, RECEIVEFUCION fuc);
  // A ship shape bought, by its index from 0 ("./file/ShapeUpdate"); the reply carries "Shape".
  void UpdateShape(int number, RECEIVEFUCION fuc, const std::string& fucname);
  // The profile's grade and ship price ("./file/UpdatePrice"); no reply.
  void UpdatePrice();
  // The server's player list ("./file/UserList"): "find", then each of the others only when
  // not empty. The reply carries "Result" and "List".
  void UserList(const std::string& find, const std::string& select, const std::string& sort, const std::string& limit,
                const std::string& start, RECEIVEFUCION fuc, const std::string& fucname);

  // Ship records for the showcase (ZRSocketManagerProfile.cpp); each only while logged in. The
  // reply carries "Result", "Name", "BlockData" and "UserID".
  // A player's ship ("./file/ReceiveUserData" with "UserID", no "IDX").
  void AskUserData(int nID, RECEIVEFUCION fuc, const std::string& fucname);
  // A goods ship ("./file/ReceiveUserGoods" with "GoodId", no "IDX").
  void AskUserGoodsData(int nID, RECEIVEFUCION fuc, const std::string& fucname);

  // Multiplayer world requests (ZRSocketManagerWorld.cpp); sent only while logged in and in the
  // multiplayer world, without a reply.
  // Gives up this client's simulation of a computer unit: "CT" 4 with "IDX" and "AiID".
  // Asks for a computer unit's ownership (CT 3); no reply handler.
  void SendAskOwner(int nAiID);
  void SendRemoveOwner(int nAiID);
  // The multiplayer terrain edits ("./file/UserBlockDBManager", "CT" 1, no reply): "BlockArray"
  // of {"x", "y", "z", "block"} in list order and "roomnumber". Only while logged in; false,
  // with nothing queued, otherwise (the face keeps the edits for a later send).
  bool SendUserBlock(const std::vector<ZRStruct::MAPBLOCK>& kList);
  // Reports a hit: "CT" 6 with "Hitter" (0 when unknown), "Grade" (the profile's, only when the
  // hitter is the player's own ship), "TargetId" and "Damage", no "IDX". The reply goes to fuc.
  void SendUserDamage(int nHitter, int nTargetId, int nDamage, RECEIVEFUCION fuc);
  // A computer unit fired at an object: "CT" 8 with "Shooter", "Hitter" (the target's id) and
  // "SelectWeapon", no "IDX".
  void SendShoot(int nShooter, int nTargetId, int nWeapon);
  // A shot at a point: "CT" 9 with "Shooter", "X", "Y", "Z" (doubles) and "SelectWeapon", no
  // "IDX".
  void SendShootPOS(int nShooter, const engine::Vec3& vPos, int nWeapon);

  // Server pushes: a frame whose "Msg" names one of these (see the push table in
  // ZRSocketManager.cpp) is handed to it after the frame's reply handler, if any.
  // "ReceveDelBlock": the face in play applies the cells of "blocks".
  void ReceveDelBlock(const engine::Json& jData);
  // "RestoreBlockMap": the toast "맵이 복원 중입니다!", then the face in play applies "BlockBuffer".
  void RestoreBlockMap(const engine::Json& jData);
  // Unit ownership, ids read as whole numbers: "AddOwner" records "id" as the owner of "AiId"
  // unless the unit has one; "DelOwner" forgets the owner of "AiId"; "WorldOut" forgets every
  // unit the player "id" owned.
  void AddOwner(const engine::Json& jData);
  void DelOwner(const engine::Json& jData);
  void WorldOut(const engine::Json& jData);

 private:
  // Cuts one whole frame's body out of the receive buffer; false when none is complete.
  bool TakeFrame(engine::Bytes& body);
  void Dispatch(const engine::Json& doc);

  std::shared_ptr<ZRSocketTransport> m_kTransport;
  std::mutex m_kReceiveLock;
  std::set<std::string> m_kUnknownPush;  // push names already logged as unknown
  engine::Bytes _ReceiveArray;  // guarded by m_kReceiveLock
};
