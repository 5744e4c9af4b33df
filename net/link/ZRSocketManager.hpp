#pragma once
// ZRSocketManager: the game-server connection. Requests are JSON documents sent as frames (a
// 4-byte little-endian total length, then the zlib block of the document's BSON); a request
// with a reply handler carries a unique callback name in "Func", and the reply that carries the
// same name is handed to that handler once, on the main thread. At most one packet is sent and
// one received frame handled per frame. A manager (one per scene); its queue and handlers die
// with it.
//
// Threads: the socket's completions run on the network I/O thread and only append received
// bytes under the inbox's lock or raise its atomic "lost" flag; everything else (cutting frames,
// handlers, pushes, the queue, the flags, the routines) runs on the main thread, which notices a
// lost connection at its next update.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRSlot.hpp"
#include "foundation/framework/ZRStruct.hpp"
#include "net/link/ZRSocketTransport.hpp"

namespace engine::render {
class Texture;
}
namespace engine::net {
class TcpClient;
}
class ZRObject;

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
    std::string m_szFunc;  // the callback name sent in "Func"; empty without a handler
    std::string m_szName;  // the script without "./file/", and ":CT" when it has a code
  };

  using CBFunction = std::function<void()>;

  // Frames (received and built) longer than the frame cap are refused; this is its default
  // when the settings name none.
  static constexpr std::uint32_t kDefaultFrameCap = 8u << 20;
  // Exit status of a run the connection ends: no reply or greeting in time (a refused
  // connection ends so too), and a lost connection or a broken stream.
  static constexpr int kExitTimeOut = 10;
  static constexpr int kExitLost = 11;

  // Fields, in declared order.
  CBFunction ReFunction;  // runs once after the next successful reconnect
  bool m_bConnected = false;    // the server's greeting has arrived
  bool m_bReconnected = false;  // a reconnect has been made; a greeting is then a reconnect
  bool m_bLogined = false;
  bool m_bWorldLeft = false;   // SendWorldClose went out and no world entry since
  bool m_bDisconnect = false;  // closed by DisConnect and not reopened since
  CBFunction m_CBFunction;     // the callback ReConectFunction was given
  std::list<PacketData> m_DataList;
  float m_fTimeOut = 10.0f;  // seconds, real time, before the cover opens
  std::map<std::string, RECEIVEFUCION> m_FuctionList;
  std::int32_t m_Uniqe = 1;
  std::string m_szIP;  // the game server's host name or numeric address
  std::int32_t m_nPort = 0;  // from the settings
  std::int32_t m_nTodayCount = 0;
  float m_fPlaytime = 0.0f;  // engine time at the last successful login
  std::uint32_t m_nFrameCap = kDefaultFrameCap;  // from the settings

  // What the connection asks of the folders above it. Each owner installs its entries when it
  // comes up; an empty entry stands for an absent service.
  struct Services {
    ZRSlot<void(), "ZRSocketManager::Login", "ZRMainGame"> Login;                     // installed by ZRMainGame (shell)
    ZRSlot<void(int nExitCode), "ZRSocketManager::Quit", "ZRMainGame"> Quit;          // installed by ZRMainGame (shell)
    ZRSlot<void(), "ZRSocketManager::Restart", "ZRMainGame"> Restart;                 // installed by ZRMainGame (shell)
    ZRSlot<int(), "ZRSocketManager::GetVersion", "ZRMainGame"> GetVersion;            // installed by ZRMainGame (shell)
    ZRSlot<std::string(), "ZRSocketManager::GetDeviceID", "ZRMainGame"> GetDeviceID;  // installed by ZRMainGame (shell)
    ZRSlot<bool(), "ZRSocketManager::IsMultiPlay", "GamePlay"> IsMultiPlay;           // installed by GamePlay (shell)
    ZRSlot<void(), "ZRSocketManager::GoStage", "GamePlay"> GoStage;                   // installed by GamePlay (shell)
    ZRSlot<void(int nMode), "ZRSocketManager::ShowSpaceMap", "Space_Map">
        ShowSpaceMap;  // installed by Space_Map (shell)
    // (type, title, main text, date text, reward)
    ZRSlot<void(int, const std::string&, const std::string&, const std::string&, int),
           "ZRSocketManager::ShowTitleNotice", "GameTitle">
        ShowTitleNotice;  // installed by GameTitle (shell)
    // A one-button box: (button action, title, message).
    ZRSlot<void(CBFunction, const std::string&, const std::string&), "ZRSocketManager::ShowMessageOneBox",
           "MessageOneBoxDlg">
        ShowMessageOneBox;  // installed by MessageOneBoxDlg (ui)
    ZRSlot<void(bool bOpen), "ZRSocketManager::ShowNetworkWait", "NetworkWaitDlg">
        ShowNetworkWait;  // installed by NetworkWaitDlg (ui)
    ZRSlot<std::vector<int>(), "ZRSocketManager::GetOpenList", "BaseUI">
        GetOpenList;  // installed by BaseUI (ui)
    // Daily-mission progress (kind, amount).
    ZRSlot<void(int nType, int nCount), "ZRSocketManager::CheckUpdate", "DayMissionDlg">
        CheckUpdate;  // installed by DayMissionDlg (dialogs)
  };
  static inline Services g_kServices;

  // Told the name of each request as it goes out (PacketData::m_szName); for run reports.
  static inline std::function<void(const std::string& szName)> g_OnRequestSent;

  // Where the client's TCP sockets come from; tests install one that makes fakes.
  static inline std::function<std::unique_ptr<engine::net::TcpClient>()> g_MakeClient;

  ZRSocketManager();
  // Connection state is not copied.
  ZRSocketManager(const ZRSocketManager& other);
  ~ZRSocketManager() override;

  // Registration; reads the port and the frame cap from the settings; also offers the
  // face-picture request to the resource manager and the coin and profile requests to the
  // global utilities.
  void onWake() override;
  void onDestroy() override;
  // Handles a lost connection, then at most one received frame. The sending routine sends.
  void onUpdate() override;
  // A pause while connected (and not closed by DisConnect) shows the toast and reconnects.
  void onAppPause(bool bPaused) override;

  // A byte pipe that replaces the TCP socket (tests, fuzzing): counts as connected as it says.
  // The sending routine starts with it (or when the manager can first run routines).
  void SetTransport(std::shared_ptr<ZRSocketTransport> transport);
  void onEnable() override;
  // Received bytes, in arrival order; safe from any thread.
  void OnReceive(engine::ByteView bytes);
  // The connection was lost; safe from any thread. The main thread takes the lost path.
  void OnLost();

  bool IsLogin() const { return m_bLogined; }
  // A socket (or the transport) exists and is connected.
  bool IsConnected() const;
  // True unless logged in with a connected socket.
  bool IsDisconnect() const { return !(m_bLogined && IsConnected()); }
  const std::string& GetIP() const { return m_szIP; }
  // Queues a packet; one whose frame could not be built (over the cap, or no BSON form) is
  // dropped, its refusal logged when it was built.
  void AddDatatList(PacketData packet);
  void RemoveDataList(const PacketData& packet);
  // The base followed by the next counter value (the first name of a run ends in 2).
  std::string GetUniqFuncname(std::string_view base);

  // Stores the host, registers the "Connectok" handler unless one waits, and opens the
  // connection.
  void Connect(const std::string& szIP);
  // The client closes the connection: routines stopped, queue and handlers dropped, logged out.
  void DisConnect();
  // Closes and reconnects; the callback runs once after the first successful reconnect.
  void ReConectFunction(CBFunction fuc);
  void CheckReConnect();
  void ReConnect(CBFunction fuc);
  // Only when logged in: the long (store) or normal reply time-out, told to the server too.
  void TimeDelay(bool bFlag);
  // Only when logged in with a player ship: asks whether mail waits (ZRGlobal::g_bIsMail).
  void CheckMail();
  // The reply time-out. Each awaited reply (and the greeting) has its own deadline, m_fTimeOut
  // seconds of real time after its request went out, which later requests do not move; once
  // the oldest passes, the cover opens, and 2 s later the app ends unless that reply came.
  // StartTimeOut sets the packet's deadline when it awaits a reply; a reply settles its own;
  // any other frame, and StopTimeOut, settle them all and close the cover.
  void StartTimeOut(const PacketData& packet);
  void StopTimeOut();

  // Requests of the session.
  // The table update; no login guard.
  bool UpdateCSV(RECEIVEFUCION fuc, const std::string& fucname);
  // The ping ("./file/PingLog"), only while logged in and the time-out is at most 100 s.
  void PingFuc();
  // The wallet report ("./file/CoinData": gems and tickets); no login guard.
  void CoinData();
  // The login ("./file/login"); no guard. The password is sent and never logged.
  void Login(const std::string& szName, const std::string& szPass, bool bReConnect);
  // The operator login: the password from the protected store or the settings' owner-only
  // file; without one nothing is sent.
  void ToolLogin();
  // The account change ("./file/ChangeLogin"); only while logged in.
  void ChangeLogin(RECEIVEFUCION fuc, const std::string& fucname);
  void LoginResult(const engine::Json& jData);
  void ToolLoginResult(const engine::Json& jData);
  // The greeting: connected, queue cleared, ping restarted; the first starts the table update
  // and the login, a later one marks the connection logged in and runs ReFunction. The first
  // ping reply after a reconnect other than "ok" means the server refused the stored user id:
  // the reconnect failed and ends through the lost-connection path.
  void Connectok(const engine::Json& jData);

  // Exit paths. The three quits need no connection manager, so box buttons may outlive it.
  void ExitGame();
  void GoTitle();
  static void _closeClient();
  static void _SystemFunc();
  static void UpdatePage();
  void Restart();
  void GoHome();
  // Pushes of the session.
  void ExitClient(const engine::Json& jData);
  void BlockingUser(const engine::Json& jData);
  void GoHome(const engine::Json& jData);
  void Restart(const engine::Json& jData);

  // The frame rules both server connections share. CutFrame takes one whole frame's body from
  // `buffer` at `at` (the bytes before it are taken already; they are dropped when they are
  // most of the buffer) and returns Frame, waits for more bytes (None), or names why the stream
  // is broken (Broken): a length outside 4..cap, or more than cap plus one read buffered.
  // DecodeFrame inflates (within 16 MiB) and reads one BSON document.
  enum class Cut { None, Frame, Broken };
  static Cut CutFrame(engine::Bytes& buffer, std::size_t& at, std::uint32_t cap, engine::Bytes& body, std::string& why);
  static std::optional<engine::Json> DecodeFrame(engine::ByteView body, std::string& why);
  // A reply whose "Result" says "ok"; false for anything else, a reply that is no object included.
  static bool IsResultOk(const engine::Json& jData);

  // Routines.
  engine::Routine SendRun();
  engine::Routine PingSend();
  engine::Routine TimeOut();
  engine::Routine ICheckRun();
  // The routines that run (tests).
  bool IsSending() const;
  bool IsTimeOutRunning() const;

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

  // The rest of the world script ("./file/WorldManager", by "CT"). L: only while logged in; LM:
  // logged in and not in single play. A request that fails its guard queues nothing.
  // CT 1, L: enters room nRoom with the player ship's HP, grade, name and a spawn point on an
  // edge of the face (SpawnPoint).
  void ConnectWorld(int nRoom, RECEIVEFUCION fuc, const std::string& fucname);
  void SendWorldClose();                                          // CT 2, LM
  void SendUserAttackStart(int nHitter, int nTargetId, RECEIVEFUCION fuc, const std::string& fucname);  // CT 5, LM
  void SendEmoticon(ZREnum::Emoticon kind);                       // CT 7, LM
  void CheckRoom(int nRoom, RECEIVEFUCION fuc, const std::string& fucname);  // CT 10, LM
  // CT 11, L. In single play nothing is sent or created (logged).
  void SendCreateNpc(int nParent, int nLevel, const engine::Vec3& vPos);
  // CT 12, LM: "CT" stands before "File"; the mining bag's items as "Tempinven".
  void SendTempinven(int nTargetId);
  void AskRoomNumberWorld(int nStep, RECEIVEFUCION fuc, const std::string& fucname);  // CT 13, L
  void ConnectWoarldbyTuto(RECEIVEFUCION fuc);                   // CT 14, L
  void SendMusuk(bool bFlag);                                     // CT 15, LM
  // Refills the player's ship, then reports damage 0 from hitter 0 on it.
  void SendResetHP();
  // "./file/UserBlockDBManager" CT 2, L: restores the room's terrain.
  void SendRestoreUserBlock();
  // The spawn point of a room entry: Y 60, and X or Z 10 with the other from 10 to 245.
  static engine::Vec3 SpawnPoint(engine::Random& random);
  // Any object of the world by id: the users first, then the computer units; null when none.
  ZRObject* GetUser(int nID) const;
  // What the world pushes ask of the folders above.
  struct WorldServices {
    ZRSlot<void(int nCount), "ZRSocketManager::MultiKill", "GamePlay"> MultiKill;  // installed by GamePlay (shell)
    // The mining bag's items [{"Item", "Count"}] and the bag handed over.
    ZRSlot<engine::Json(), "ZRSocketManager::ExportTempInven", "TempInvenDlg">
        ExportTempInven;  // installed by TempInvenDlg (dialogs)
    ZRSlot<void(const engine::Json& kList), "ZRSocketManager::TakeInven", "TempInvenDlg">
        TakeInven;  // installed by TempInvenDlg (dialogs)
  };
  static inline WorldServices g_kWorldServices;

  // --- The request catalogue (ZRSocketManagerRequests.cpp) ---------------------------------
  // Each checks its own guard: L (logged in), L+S (logged in with a player ship of a non-zero
  // id) or none; true when the request was queued. A request without a reply handler carries no
  // "Func".
  // L, and first-use event nNum (0..99) not reported yet; the flag is set before queuing.
  bool SendFirstData(int nNum);
  bool SendName(const std::string& szName, RECEIVEFUCION fuc);  // L
  bool UpdateQuest(int nQuest, int nCount);                      // L
  bool SendUseGamePlay(double fSeconds);                         // L
  bool SendUpdateStage(int nStage, RECEIVEFUCION fuc, const std::string& fucname);  // L
  bool UseMail(int nMailId, RECEIVEFUCION fuc, const std::string& fucname);         // L
  // Ship and slot requests; "BlockData" is the player ship's document.
  bool UpdateAirObject(const engine::Bytes& kShip);                 // L
  bool SendUpdateMySlot(bool bNewSlot, RECEIVEFUCION fuc);          // L+S
  bool SendSelectMySlot(int nSlot, RECEIVEFUCION fuc);              // L+S
  bool SendSelectMyAirSlot(int nSlot, RECEIVEFUCION fuc);           // L+S
  bool UpdateWeaponSlot(int nGold, RECEIVEFUCION fuc);              // L+S
  // L, and a non-empty image.
  bool RegFaceImage(const engine::Bytes& kImage, RECEIVEFUCION fuc, const std::string& fucname);
  // L; the icon goes as PNG (empty without one).
  bool SendAddUserGoods(const engine::render::Texture* kIcon, const std::string& szName);
  bool SendDeleteMyAir(int nGoodsId, RECEIVEFUCION fuc, const std::string& fucname);  // L
  bool GetUploadCount(RECEIVEFUCION fuc, const std::string& fucname);                 // L
  // Shop reports.
  bool UseShop(const std::string& szProductId);             // L
  bool UseGemShop(const std::string& szType, int nCount);   // L
  // L: "UseADLog", then the profile's advert count raised and sent as its column.
  bool UseADShop();
  // Ranking, duel and social requests.
  bool SendMyRanking(RECEIVEFUCION fuc);          // L+S
  bool FindPVPUser(int nCount, RECEIVEFUCION fuc);  // L; the count is not sent
  bool UpdatePVP(bool bWin, RECEIVEFUCION fuc);   // L
  bool SendMultiTimer(int CT, RECEIVEFUCION fuc); // L+S
  bool Rankinglist(RECEIVEFUCION fuc, const std::string& fucname);  // L
  // L: the members of the JSON object text (its "File", "IDX" and "Func" dropped with a
  // warning), then "File" and "IDX". A text that is no object sends nothing.
  bool SendDlg(const std::string& szFile, const std::string& szJson, RECEIVEFUCION fuc, const std::string& fucname);
  // Operator and developer requests.
  bool SendManagerTool(RECEIVEFUCION fuc, const std::string& fucname);  // L
  bool SendResetFunction();                                             // no guard
  bool SendRefreshFile(const std::string& szFile);                      // L
  bool SendAskMakeruser(RECEIVEFUCION fuc);                             // L
  // Sends nothing.
  void SendLog(const std::string& szLog);

  // --- Wallet and inventory uploads (ZRSocketManagerWallet.cpp) ------------------------------
  // Two currencies in one "./file/UseCoin"; only the first spend is checked against the wallet.
  bool UseCoin2(int nType1, int nCoin1, int nType2, int nCoin2, RECEIVEFUCION fuc, const std::string& fucname);
  // UseCoin with a handler that, on "ok", sets the wallet from "Coins" and then runs fuc.
  bool UseCoinEx(int nType, int nCoin, CBFunction fuc, const std::string& fucname);
  // L+S: the marked slots of the list ("inven" of {"Slot", "Item", "Count"}), each mark
  // cleared; nothing when no slot is marked.
  bool UpdateInven(const std::vector<std::shared_ptr<ZRStruct::SLOTITEM>>& kList);
  // L: every slot of the inventory, every mark cleared.
  bool UpdateInvenAll();

  // --- Requests no part of the game sends (ZRSocketManagerUncalled.cpp) ---------------------
  // Each only while logged in; true when queued. "CT" or "type" stands before "File" where the
  // server script reads it first. Ship values (level, name, face picture) are 0 or "" without a
  // ship.
  // Mail and messages; "Subject" and "Maintext" are text ids.
  bool SendMail(int nType, int nSendId, int nReceiveId, int nSubject, int nMaintext, int nCash, int nItem, int nCount);
  bool SendSystemMail(int nReceiveId, int nSubject, int nMaintext, int nCash, int nItem, int nCount);
  // "Msg" names the push in which the server passes the line on.
  bool SendChatting(const std::string& szText);
  bool Sendkill(int nKillerID, int nHitID, int ptype, int nLevel1, int nLevel2);
  bool FriendRewardMail(const std::string& szName, const std::string& szFace, int nFriendID, RECEIVEFUCION fuc,
                        const std::string& fucname);
  bool RequestAlarm(RECEIVEFUCION fuc, const std::string& fucname);
  // Friends and likes.
  bool SendFriendAsk(int nAskID, int nFlag, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendFriendAccept(int nAskID, int nRefuse, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendFriendCancel(int nUserID, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendTakeLikeDB(RECEIVEFUCION fuc, const std::string& fucname);
  // Owners of multiplayer maps ("MapOwner") and clans ("ClanManager"), by "CT"; the room is
  // ZRGlobal::m_nMultiRoomNumber, the clan the profile's.
  bool SendRegMapOwner(const std::string& szTitle, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendContinueMapOwner(RECEIVEFUCION fuc, const std::string& fucname);
  bool SendChangeNameMapOwner(const std::string& szTitle, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanInfo(RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanAsk(int nLeaderId, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanAskRefuse(int nAskID, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanAskAccept(int nAskID, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanKickUser(int nUserId, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendClanOut(RECEIVEFUCION fuc, const std::string& fucname);
  // Station units, planets and upgrades.
  bool SendChargeStage(int nUnitId);
  bool SendTakeMineral(int nUnitId);
  bool SendRepairStage(int nUnitId);
  bool SendCoreLevel(int nCoreLevel);
  bool SendUserPlanetInfo(int nGalaxy, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendUpdatePlanet(int nGalaxyNumber, int nPlanetNumber);
  bool SendWeaponSlotUpgrade(int nType, int nSlot, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendBusterSlotUpgrade(int nSlot, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendBusterSlotRLUpgrade(int nSlot, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendUpgrade(int nNum, int nGem, RECEIVEFUCION fuc, const std::string& fucname);
  bool SendTimerUpgrade(int nCooltime, int nTerm, RECEIVEFUCION fuc, const std::string& fucname);
  bool BattleSuccess(int nGold, int nReward, int nExp, RECEIVEFUCION fuc, const std::string& fucname);
  bool AutoBattleRestTime(int nRestTime);
  // The given document with "File" = "./file/" + szFile added, nothing else.
  bool SendQueryList(engine::Json D, const std::string& szFile, RECEIVEFUCION fuc, const std::string& fucname);
  // Sends nothing.
  void UpdateStats(int nNumber, RECEIVEFUCION fuc);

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
  // "ChattingMsg": a world chat line, "Name" and "Chatt" (texts), to the chat manager.
  void ChattingMsg(const engine::Json& jData);

  // World pushes (ZRSocketManagerWorldPush.cpp). Ids name users (the player's own ship
  // included) or computer units; a push naming one no registry holds does nothing, except the
  // kill credit of "UserDie" and "ReceiveKill".
  void AddUser(const engine::Json& jData);
  void AddUserFacker(const engine::Json& jData);
  void UserRest(const engine::Json& jData);
  void UserDamage(const engine::Json& jData);
  void UserDie(const engine::Json& jData);
  void PvPStart(const engine::Json& jData);
  void Musuk(const engine::Json& jData);
  void SetEmoticon(const engine::Json& jData);
  void ShootFunc(const engine::Json& jData);
  void ShootPosFunc(const engine::Json& jData);
  void ReceiveKill(const engine::Json& jData);
  // An "NpcId" outside the computer units' range is refused.
  void CreateNpc(const engine::Json& jData);
  void DeleteNpc(const engine::Json& jData);
  void RvTempInven(const engine::Json& jData);
  void ClanMessage(const engine::Json& jData);
  void ClanDelete(const engine::Json& jData);
  // "DeleteMapOwner" and "EnergyOut": nothing.
  void IgnorePush(const engine::Json& jData);

 private:
  // Received bytes and the I/O thread's signal, shared with the socket's callbacks.
  struct Inbox {
    std::mutex lock;
    engine::Bytes bytes;  // guarded by lock
    std::size_t at = 0;   // bytes of `bytes` already cut; guarded by lock
    std::atomic<bool> lost{false};
    // Drops every buffered byte; the caller holds the lock.
    void Clear() {
      bytes.clear();
      at = 0;
    }
  };
  // Cuts one whole frame's body out of the receive buffer.
  Cut TakeFrame(engine::Bytes& body);
  // Runs the reply's handler and the push's; never throws: what a handler throws is logged.
  void Dispatch(const engine::Json& doc);
  // Awaits the reply named `name` for `seconds` from now, unless it is awaited already.
  void AwaitReply(const std::string& name, float seconds);
  // Settles the deadline of the reply `doc` answers; false when it answers none.
  bool SettleReply(const engine::Json& doc);
  void RestartTimeOut();
  void ShowCover(bool bOpen);
  void _Connect();
  // The lost-connection path: one log line, then close, queue and flags cleared, ExitGame.
  void LostConnection(const std::string& why);
  void CloseSocket();
  void SendFrame(engine::Bytes frame);
  void _GoTitle(int nExitCode);
  void ShowBox(const std::string& title, const std::string& text, CBFunction action);

  std::shared_ptr<ZRSocketTransport> m_kTransport;
  std::shared_ptr<Inbox> m_kInbox = std::make_shared<Inbox>();
  std::set<std::string> m_kUnknownPush;  // push names already logged as unknown
  engine::RoutineHandle m_kSendRun, m_kPingSend, m_kTimeOut, m_kCheckRun;
  // Awaited replies by callback name: their real-time deadlines.
  std::map<std::string, double> m_kAwaited;
  bool m_bCoverOpen = false;  // opened by the time-out
  bool m_bCheckIDX = false;   // reconnected; the next ping reply tells whether the id was taken
  int m_nExitCode = kExitLost;  // the status of the next ExitGame
  bool m_bEnding = false;       // an exit path has run; the app quits
  std::unique_ptr<engine::net::TcpClient> m_Socket;  // last: closed first
};
