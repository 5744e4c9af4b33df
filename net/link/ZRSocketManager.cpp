/*
 * Runs the game-server connection: requests become length-prefixed BSON packets in a queue that
 * SendRun empties one per engine frame, and received bytes wait in a locked inbox until onUpdate
 * cuts and decodes a frame. "Func" in a frame runs the one-time handler stored under that unique
 * name, and "Msg" runs an entry of the push table. m_kAwaited holds the deadline of each awaited
 * reply for the TimeOut routine. A missed deadline, a lost socket or a broken stream leads through
 * ExitGame to the start scene and a scheduled quit, while the reconnect path tears down with
 * DisConnect, connects again and skips the login.
 */
#include "net/link/ZRSocketManager.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/codec/bson.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "engine/net/tcp_client.hpp"
#include "engine/routine/routine.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_world.hpp"
#include "foundation/data/ZRTableManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/LinkHelpers.hpp"
#include "net/link/ZRNetSettings.hpp"

namespace {

using ZRVexalLib::ZRLib;

// Received bodies inflate to at most this many bytes.
constexpr std::size_t kInflateCap = std::size_t{16} << 20;
// The socket's read size: the receive buffer may pass the frame cap by this much.
constexpr std::size_t kReadBytes = 1024;

using zrlink::MyID;

// Falls back to the log when no notice hook is installed, so callers need no check of their own.
void Toast(const std::string& text) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(text);
  } else {
    engine::log::info(text);
  }
}

}  // namespace

// Builds the complete wire frame at once. On failure m_SendArray stays empty, which AddDatatList
// takes as the sign to drop the packet. A request without a handler carries no "Func" of its own
// making and starts no time-out.
ZRSocketManager::PacketData::PacketData(ZRSocketManager& owner, engine::Json D, std::string_view base,
                                        RECEIVEFUCION handler) {
  std::string name;
  if (handler) {
    // The unique name goes out in "Func" and serves as the key in m_FuctionList and m_kAwaited, so
    // two requests with the same base can be in flight together.
    name = owner.GetUniqFuncname(base);
    D["Func"] = name;
    m_szFunc = name;
  } else {
    m_bReceive = false;
  }
  if (const auto file = D.find("File"); file != D.end() && file->is_string()) {
    m_szName = file->get<std::string>();
    // The label for g_OnRequestSent: "./file/ServerFile" becomes "ServerFile", and with an integer
    // "CT" of 3 it becomes "ServerFile:3".
    if (m_szName.rfind("./file/", 0) == 0) m_szName.erase(0, 7);
    if (const auto ct = D.find("CT"); ct != D.end() && ct->is_number_integer()) {
      m_szName += ":" + std::to_string(ct->get<long long>());
    }
  }
  // The server reads every integer as 64 bits.
  std::optional<engine::Bytes> block;
  try {
    block = ZRLib::ConvertBin(&D, engine::bson::IntWidth::Int64);
  } catch (const ZRDataError& e) {
    engine::log::error(std::string("ZRSocketManager: a request was not sent: ") + e.what());
  }
  if (!block) return;
  // The length counts its own 4 bytes, as CutFrame expects of received frames: a 100-byte block
  // gives 104, sent low byte first as 68 00 00 00.
  const std::uint64_t total = block->size() + 4;
  if (total > owner.m_nFrameCap) {
    const auto file = D.find("File");
    engine::log::error("ZRSocketManager: the request " +
                       (file != D.end() && file->is_string() ? file->get<std::string>() : std::string("?")) +
                       " of " + std::to_string(total) + " bytes passes the frame cap of " +
                       std::to_string(owner.m_nFrameCap) + "; not sent");
    return;
  }
  // Stored after the conversion and the size check, so a request that is not sent leaves no
  // handler behind. The handler is in place before the packet can reach the queue.
  if (handler && !base.empty() && !owner.m_FuctionList.contains(name)) owner.m_FuctionList[name] = std::move(handler);
  m_SendArray.reserve(total);
  for (int i = 0; i < 4; ++i) m_SendArray.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  m_SendArray.insert(m_SendArray.end(), block->begin(), block->end());
}

ZRSocketManager::ZRSocketManager() = default;
// Copies settings and no live state: the new manager has its own inbox, queue and handlers and is
// not connected.
ZRSocketManager::ZRSocketManager(const ZRSocketManager& other) : ZRManager<ZRSocketManager>(other) {
  m_nPort = other.m_nPort;
  m_nFrameCap = other.m_nFrameCap;
}
ZRSocketManager::~ZRSocketManager() = default;

void ZRSocketManager::onWake() {
  ZRManager<ZRSocketManager>::onWake();
  const ZRNetSettings settings = ZRNetSettings::Load();
  if (m_nPort == 0) m_nPort = settings.m_nGamePort;
  m_nFrameCap = settings.m_nFrameCap;
  // The hooks look the manager up at call time instead of capturing this, so they do nothing while
  // there is no instance; UseCoin then answers false.
  ZRResourceManager::g_kServices.AskServerFile = [](int nID, ZRResourceManager::RECEIVEFUCION fuc,
                                                    const std::string& fucname) {
    if (ZRSocketManager* s = ZRSocketManager::Instance()) s->AskServerFile(nID, std::move(fuc), fucname);
  };
  auto& global = ZRGlobal::g_kServices;
  global.UseCoin = [](int nType, int nCoin, ZRGlobal::RECEIVEFUCION fuc, const std::string& fucname) {
    ZRSocketManager* s = ZRSocketManager::Instance();
    return s != nullptr && s->UseCoin(nType, nCoin, std::move(fuc), fucname);
  };
  global.UpdateUser = [](const std::string& szColumn, const std::string& szValues) {
    if (ZRSocketManager* s = ZRSocketManager::Instance()) s->UpdateUser(szColumn, szValues);
  };
}

void ZRSocketManager::onDestroy() {
  CloseSocket();
  // Another connection manager may have taken over; only the last one clears the hooks.
  if (Instance() != nullptr && Instance() != this) return;
  ZRResourceManager::g_kServices.AskServerFile = nullptr;
  ZRGlobal::g_kServices.UseCoin = nullptr;
  ZRGlobal::g_kServices.UpdateUser = nullptr;
}

// The counter goes up before use: at 7, the base "CheckMail" gives "CheckMail8". DisConnect leaves
// the counter alone, so names go on rising across reconnects.
std::string ZRSocketManager::GetUniqFuncname(std::string_view base) {
  ++m_Uniqe;
  return std::string(base) + std::to_string(m_Uniqe);
}

void ZRSocketManager::AddDatatList(PacketData packet) {
  // An empty array marks a packet its constructor refused; that was logged or dropped there, so
  // callers queue without checking.
  if (packet.m_SendArray.empty()) return;
  m_DataList.push_back(std::move(packet));
}

void ZRSocketManager::RemoveDataList(const PacketData& packet) {
  m_DataList.remove_if([&](const PacketData& p) { return &p == &packet || p.m_SendArray == packet.m_SendArray; });
}

void ZRSocketManager::AskServerFile(int nID, RECEIVEFUCION fuc, const std::string& fucname) {
  // Before the login the request is dropped silently and fuc is not called.
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ServerFile";
  D["Id"] = nID;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

// --- The socket ------------------------------------------------------------------------------

void ZRSocketManager::SetTransport(std::shared_ptr<ZRSocketTransport> transport) {
  m_kTransport = std::move(transport);
  // When routines cannot run yet, onEnable starts the sender later. IsSending() keeps a second
  // SendRun from draining the same queue.
  if (m_kTransport && !IsSending() && canRunRoutines()) m_kSendRun = startRoutine(SendRun(), "SendRun");
}

void ZRSocketManager::onEnable() {
  if (m_kTransport && !IsSending()) m_kSendRun = startRoutine(SendRun(), "SendRun");
}

// A transport takes precedence: while one is set, the state of the socket is not looked at.
bool ZRSocketManager::IsConnected() const {
  if (m_kTransport) return m_kTransport->IsConnected();
  return m_Socket && m_Socket->connected();
}

// Appends without a limit of its own; if the inbox grows too large, the next CutFrame reports it
// as broken.
void ZRSocketManager::OnReceive(engine::ByteView bytes) {
  std::lock_guard lock(m_kInbox->lock);
  m_kInbox->bytes.insert(m_kInbox->bytes.end(), bytes.begin(), bytes.end());
}

// Raises the flag and nothing more; the next onUpdate does the closing and the exit.
void ZRSocketManager::OnLost() { m_kInbox->lost = true; }

void ZRSocketManager::CloseSocket() {
  // Never under the inbox's lock: close() waits for a running callback, which may take it.
  if (m_Socket) {
    m_Socket->close();
    m_Socket.reset();
  }
  if (m_kTransport) m_kTransport->Close();
}

void ZRSocketManager::SendFrame(engine::Bytes frame) {
  if (m_kTransport) {
    m_kTransport->Send(std::move(frame));
  } else if (m_Socket) {
    m_Socket->send(std::move(frame));
  }
}

void ZRSocketManager::Connect(const std::string& szIP) {
  m_szIP = szIP;
  engine::log::info("Connecting!!");
  // DisConnect empties the handler table and a greeting uses up its entry, so the handler is put
  // back for each new connection.
  if (!m_FuctionList.contains("Connectok")) {
    m_FuctionList["Connectok"] = [this](const engine::Json& jData) { Connectok(jData); };
  }
  _Connect();
}

void ZRSocketManager::_Connect() {
  // Also ends a long wait set by TimeDelay(true), which lets the pings go out again. It must
  // precede AwaitReply, which takes the value for the greeting's deadline.
  m_fTimeOut = 10.0f;
  // A retry keeps the deadline of the first attempt's greeting.
  AwaitReply("Connectok", m_fTimeOut);
  if (!IsSending()) m_kSendRun = startRoutine(SendRun(), "SendRun");
  // A transport stands in for the socket: it is connected as it says.
  if (m_kTransport) return;
  // Closed before the inbox is cleared, so that leftover bytes of the old stream cannot stand in
  // front of the new one's first length. The lost flag is reset after that for the same reason:
  // the old socket's end must not count against the new one.
  if (m_Socket) m_Socket->close();
  {
    std::lock_guard lock(m_kInbox->lock);
    m_kInbox->Clear();
  }
  m_kInbox->lost = false;
  if (!m_Socket) m_Socket = g_MakeClient ? g_MakeClient() : engine::net::makeTcpClient();
  if (!m_Socket) return;
  if (m_nPort <= 0 || m_nPort > 65535) {
    engine::log::error("ZRSocketManager: the game server's port " + std::to_string(m_nPort) + " is not a port");
    return;
  }
  // The client looks the name up and takes a numeric address as it stands. Completions run on
  // the I/O thread and touch only the inbox.
  std::shared_ptr<Inbox> inbox = m_kInbox;
  // With a cap of 1000 the limit is 2024. A read that arrives at 2024 buffered bytes is still
  // appended, which lifts the count past the limit, and CutFrame then answers Broken.
  const std::size_t limit = static_cast<std::size_t>(m_nFrameCap) + kReadBytes;
  m_Socket->connect(
      m_szIP, static_cast<std::uint16_t>(m_nPort),
      [](bool ok, const std::string& error) {
        if (!ok) engine::log::warn("Error " + error);
      },
      [inbox, limit](const std::uint8_t* data, std::size_t n) {
        std::lock_guard lock(inbox->lock);
        // Past the cap plus one read no frame can complete: stop buffering, report it.
        if (inbox->bytes.size() - inbox->at > limit) return;
        inbox->bytes.insert(inbox->bytes.end(), data, data + n);
      },
      [inbox](const std::string&) { inbox->lost = true; });
}

// The one-way end of a connection: it drops the buffered input, the login state and the queued
// requests, then leaves the game with kExitLost. It takes the inbox's lock, so callers must not
// hold it.
void ZRSocketManager::LostConnection(const std::string& why) {
  engine::log::error("ZRSocketManager: " + why + "; the connection is closed");
  {
    std::lock_guard lock(m_kInbox->lock);
    m_kInbox->Clear();
  }
  m_kInbox->lost = false;
  CloseSocket();
  m_bLogined = false;
  m_DataList.clear();
  m_nExitCode = kExitLost;
  ExitGame();
}

// Takes one frame from the front of buf, where at counts the bytes already consumed and must not
// exceed buf.size(). body is written for Frame alone and why for Broken alone; None means that
// more bytes are needed. With a cap of 1000, the bytes 0A 00 00 00 announce 10 bytes: with 8
// buffered the answer is None, with 12 the body gets 6 bytes, at moves on by 10 and 2 bytes stay
// for the next frame. The caller holds the lock that guards buf.
ZRSocketManager::Cut ZRSocketManager::CutFrame(engine::Bytes& buf, std::size_t& at, std::uint32_t cap,
                                               engine::Bytes& body, std::string& why) {
  const std::size_t buffered = buf.size() - at;
  if (buffered > static_cast<std::size_t>(cap) + kReadBytes) {
    why = std::to_string(buffered) + " bytes buffered pass the frame cap of " + std::to_string(cap);
    return Cut::Broken;
  }
  if (buffered < 4) return Cut::None;
  const std::uint8_t* p = buf.data() + at;
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  // Read as signed and then widened, so FF FF FF FF becomes -1 and fails the lower bound instead
  // of passing for a huge length.
  const std::int64_t total = static_cast<std::int32_t>(u);
  if (total < 4 || total > cap) {
    // The length cannot be trusted, so no later frame boundary can be found either.
    why = "received a frame length of " + std::to_string(total) + " bytes (allowed 4.." + std::to_string(cap) + ")";
    return Cut::Broken;
  }
  if (buffered < static_cast<std::size_t>(total)) return Cut::None;
  body.assign(p + 4, p + total);
  at += static_cast<std::size_t>(total);
  // Taken bytes go once they are most of the buffer, so a backlog is not moved per frame.
  if (at == buf.size()) {
    buf.clear();
    // Both branches reset at together with the bytes it counted. In a 100-byte buffer, at 30
    // nothing moves, while at 60 the front 60 bytes go and the other 40 shift down.
    at = 0;
  } else if (at >= buf.size() / 2) {
    buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(at));
    at = 0;
  }
  return Cut::Frame;
}

// Turns a frame's body into JSON in two steps, zlib and then BSON. Inflating stops at 16 MiB, so a
// small frame cannot claim unbounded memory. A failed step returns nullopt with the reason in why,
// which callers log before they close the connection.
std::optional<engine::Json> ZRSocketManager::DecodeFrame(engine::ByteView body, std::string& why) {
  std::optional<engine::Bytes> raw = engine::zlib::inflate(body, kInflateCap);
  if (!raw) {
    why = "a received frame of " + std::to_string(body.size()) + " bytes does not inflate";
    return std::nullopt;
  }
  try {
    return engine::bson::decode(*raw);
  } catch (const engine::bson::Error& e) {
    why = "a received frame is not one BSON document: " + std::string(e.what());
    return std::nullopt;
  }
}

ZRSocketManager::Cut ZRSocketManager::TakeFrame(engine::Bytes& body) {
  std::string why;
  Cut cut;
  {
    std::lock_guard lock(m_kInbox->lock);
    cut = CutFrame(m_kInbox->bytes, m_kInbox->at, m_nFrameCap, body, why);
  }
  // Called after the lock is released, because LostConnection takes that lock again and closes the
  // socket.
  if (cut == Cut::Broken) LostConnection(why);
  return cut;
}

// The server pushes this connection handles, by the name a frame carries in "Msg". Only these
// names run anything; a name the table lacks is logged once and dropped.
//   "ReceveDelBlock"  {"blocks": [{"x", "y", "z", "block"} ...]}  terrain cells set by others
//   "RestoreBlockMap" {"BlockBuffer": bytes, 256 x 256 x 64}      the room's terrain restored
//   "AddOwner"        {"AiId", "id"}                              a unit's owner, first one wins
//   "DelOwner"        {"AiId"}                                    a unit lost its owner
//   "WorldOut"        {"id"}                                      a player left the world
//   "ChattingMsg"     {"Name", "Chatt"}                           a world chat line
//   "AddUser" .. "EnergyOut"                                      the world's pushes
//                     (ZRSocketManagerWorldPush.cpp)
//   "ExitClient"      {}                                          the update box, then quit
//   "BlockingUser"    {}                                          the hacking box, then quit
//   "GoHome"          {}                                          the space map, in the world
//   "Restart"         {}                                          back to the start scene
static const std::map<std::string_view, void (ZRSocketManager::*)(const engine::Json&)>& PushTable() {
  // Built once, on first use. GoHome and Restart also have overloads without arguments, so their
  // casts pick the one that takes the frame.
  static const std::map<std::string_view, void (ZRSocketManager::*)(const engine::Json&)> table = {
      {"AddOwner", &ZRSocketManager::AddOwner},
      {"DelOwner", &ZRSocketManager::DelOwner},
      {"WorldOut", &ZRSocketManager::WorldOut},
      {"ChattingMsg", &ZRSocketManager::ChattingMsg},
      // The world's users, units, damage, shots and kills.
      {"AddUser", &ZRSocketManager::AddUser},
      {"AddUserFacker", &ZRSocketManager::AddUserFacker},
      {"UserRest", &ZRSocketManager::UserRest},
      {"UserDamage", &ZRSocketManager::UserDamage},
      {"UserDie", &ZRSocketManager::UserDie},
      {"PvPStart", &ZRSocketManager::PvPStart},
      {"Musuk", &ZRSocketManager::Musuk},
      {"SetEmoticon", &ZRSocketManager::SetEmoticon},
      {"ShootFunc", &ZRSocketManager::ShootFunc},
      {"ShootPosFunc", &ZRSocketManager::ShootPosFunc},
      {"ReceiveKill", &ZRSocketManager::ReceiveKill},
      {"CreateNpc", &ZRSocketManager::CreateNpc},
      {"DeleteNpc", &ZRSocketManager::DeleteNpc},
      {"RvTempInven", &ZRSocketManager::RvTempInven},
      {"ClanMessage", &ZRSocketManager::ClanMessage},
      {"ClanDelete", &ZRSocketManager::ClanDelete},
      {"DeleteMapOwner", &ZRSocketManager::IgnorePush},
      {"EnergyOut", &ZRSocketManager::IgnorePush},
      {"ReceveDelBlock", &ZRSocketManager::ReceveDelBlock},
      {"RestoreBlockMap", &ZRSocketManager::RestoreBlockMap},
      {"ExitClient", &ZRSocketManager::ExitClient},
      {"BlockingUser", &ZRSocketManager::BlockingUser},
      {"GoHome", static_cast<void (ZRSocketManager::*)(const engine::Json&)>(&ZRSocketManager::GoHome)},
      {"Restart", static_cast<void (ZRSocketManager::*)(const engine::Json&)>(&ZRSocketManager::Restart)},
  };
  return table;
}

// "Func" and "Msg" are looked at independently, so a frame with both runs the reply handler first
// and the push handler after it. An unknown "Func" is ignored without a log line.
void ZRSocketManager::Dispatch(const engine::Json& doc) {
  if (!doc.is_object()) return;
  if (auto func = doc.find("Func"); func != doc.end() && func->is_string()) {
    auto it = m_FuctionList.find(func->get_ref<const std::string&>());
    if (it != m_FuctionList.end()) {
      // Forgotten before the call, so a handler runs once even when it throws.
      RECEIVEFUCION fuc = std::move(it->second);
      // Copied while the entry still exists; the guard's label needs the name after the erase.
      const std::string name = it->first;
      m_FuctionList.erase(it);
      // Through the engine's guard, so what it throws is logged and the dispatch and the
      // bookkeeping after it go on.
      if (fuc) object().world().guard(*this, "reply handler \"" + name + "\"", [&] { fuc(doc); });
    }
  }
  auto msg = doc.find("Msg");
  if (msg == doc.end()) return;
  // A "Msg" that is no string still gets a readable name for the log, such as "(number)", and is
  // treated as unknown.
  std::string name = msg->is_string() ? msg->get<std::string>() : std::string("(") + msg->type_name() + ")";
  auto push = msg->is_string() ? PushTable().find(name) : PushTable().end();
  if (push == PushTable().end()) {
    // Each unknown name is reported once; the server may push it many times.
    name = name.substr(0, 64);
    // At most 64 names of up to 64 characters are remembered, so a stream of made-up names can
    // fill neither the set nor the log; further new names are dropped silently.
    if (m_kUnknownPush.size() < 64 && m_kUnknownPush.insert(name).second) {
      engine::log::warn("ZRSocketManager: the push \"" + name + "\" has no handler; dropped");
    }
    return;
  }
  object().world().guard(*this, "push handler \"" + name + "\"", [&] { (this->*(push->second))(doc); });
}

void ZRSocketManager::onUpdate() {
  // exchange reads and clears the flag in one step, so one loss is handled once. It comes before
  // the cutting: frames still in the inbox are discarded by LostConnection.
  if (m_kInbox->lost.exchange(false)) {
    engine::log::warn("소켓끊어졌다!");
    LostConnection("the server closed the connection or it failed");
    return;
  }
  engine::Bytes body;
  if (TakeFrame(body) != Cut::Frame) return;
  std::string why;
  std::optional<engine::Json> doc = DecodeFrame(body, why);
  if (!doc) {
    LostConnection(why);
    return;
  }
  // Settled before the dispatch, so a wait that the handler starts under the same name is not
  // erased as if this frame had answered it.
  const bool bReply = SettleReply(*doc);
  Dispatch(*doc);
  // A reply settles its own deadline only; a push stops the time-out.
  if (bReply && !m_kAwaited.empty()) {
    RestartTimeOut();
  } else {
    StopTimeOut();
  }
}

// --- Routines --------------------------------------------------------------------------------

bool ZRSocketManager::IsSending() const { return m_kSendRun.running(); }
bool ZRSocketManager::IsTimeOutRunning() const { return m_kTimeOut.running(); }

// Sends at most one packet per engine frame, in queue order. While there is no connection the
// packets stay queued, and the loop runs until the routine is stopped.
engine::Routine ZRSocketManager::SendRun() {
  while (true) {
    if (IsConnected() && !m_DataList.empty()) {
      PacketData packet = std::move(m_DataList.front());
      m_DataList.pop_front();
      const bool bReceive = packet.m_bReceive;
      SendFrame(std::move(packet.m_SendArray));
      if (g_OnRequestSent) g_OnRequestSent(packet.m_szName);
      // The deadline counts from the sending and not from the queueing, so time spent waiting for
      // a connection does not use it up.
      if (bReceive) StartTimeOut(packet);
    }
    co_await engine::nextFrame();
  }
}

void ZRSocketManager::StartTimeOut(const PacketData& packet) {
  if (!packet.m_bReceive) return;
  AwaitReply(packet.m_szFunc, m_fTimeOut);
}

// emplace keeps an existing entry, so waiting again for the same name does not extend its
// deadline. Once m_bEnding is set no new wait begins, which keeps the time-out from firing during
// the exit.
void ZRSocketManager::AwaitReply(const std::string& name, float seconds) {
  if (m_bEnding || !m_kAwaited.emplace(name, engine::Time::realNow() + seconds).second) return;
  RestartTimeOut();
}

bool ZRSocketManager::SettleReply(const engine::Json& doc) {
  // A frame with "Msg" counts as a push even if it also carries "Func", so it settles no deadline
  // by name.
  if (!doc.is_object() || doc.contains("Msg")) return false;
  const auto func = doc.find("Func");
  return func != doc.end() && func->is_string() && m_kAwaited.erase(func->get_ref<const std::string&>()) > 0;
}

void ZRSocketManager::RestartTimeOut() {
  // The routine reads the deadlines afresh, so a restart loses none.
  stopRoutine(m_kTimeOut);
  m_kTimeOut = startRoutine(TimeOut(), "TimeOut");
}

// Forgets every awaited reply, not just one. The hide call goes out whatever m_bCoverOpen says, so
// the cover ends up closed even if the flag and the screen disagree.
void ZRSocketManager::StopTimeOut() {
  m_kAwaited.clear();
  stopRoutine(m_kTimeOut);
  m_kTimeOut = {};
  m_bCoverOpen = false;
  if (g_kServices.ShowNetworkWait) g_kServices.ShowNetworkWait(false);
}

void ZRSocketManager::ShowCover(bool bOpen) {
  if (m_bCoverOpen == bOpen) return;
  m_bCoverOpen = bOpen;
  if (g_kServices.ShowNetworkWait) g_kServices.ShowNetworkWait(bOpen);
}

// Follows the earliest deadline in three stages. With deadlines at 15 and 18 and the clock at 12,
// it sleeps 3 s; at 15 the cover opens for 2 s; at 17 the game is left with kExitTimeOut. The loop
// works the deadlines out again after each sleep, and the tolerance keeps a wake-up slightly early
// from causing another tiny sleep.
engine::Routine ZRSocketManager::TimeOut() {
  constexpr double kCoverSeconds = 2.0;
  while (!m_kAwaited.empty()) {
    double due = m_kAwaited.begin()->second;
    for (const auto& [name, at] : m_kAwaited) due = std::min(due, at);
    const double now = engine::Time::realNow();
    if (now + engine::kRoutineTimeTolerance < due) {
      ShowCover(false);
      co_await engine::realSeconds(static_cast<float>(due - now));
    } else if (now + engine::kRoutineTimeTolerance < due + kCoverSeconds) {
      ShowCover(true);
      co_await engine::realSeconds(static_cast<float>(due + kCoverSeconds - now));
    } else {
      ShowCover(false);
      engine::log::error("Time out 서버연결 실패!");
      m_nExitCode = kExitTimeOut;
      ExitGame();
      co_return;
    }
  }
  ShowCover(false);
}

// One pass every 10 s. Mail is checked on passes 1, 11, 21 and so on; since n is raised before the
// second test and must exceed 10, coins are first reported on pass 20, about 190 s after the
// start, and then on every tenth pass.
engine::Routine ZRSocketManager::PingSend() {
  for (int n = 0;; ) {
    PingFuc();
    if (n % 10 == 0) CheckMail();
    ++n;
    if (n > 10 && n % 10 == 0) CoinData();
    co_await engine::seconds(10.0f);
  }
}

void ZRSocketManager::PingFuc() {
  // The first test is true after TimeDelay(true), whose wait is 10000 s, so pings pause for that
  // time.
  if (m_fTimeOut > 100.0f || !m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/PingLog";
  D["IDX"] = MyID();
  D["Todaycount"] = m_nTodayCount;
  // m_fPlaytime is a point in time and not a duration; the difference to now is what gets sent.
  D["Playtime"] = engine::Time::nowPrecise() - static_cast<double>(m_fPlaytime);
  engine::Json log = engine::Json::array();
  if (g_kServices.GetOpenList) {
    for (int code : g_kServices.GetOpenList()) log.push_back(code);
  }
  D["Log"] = std::move(log);
  AddDatatList(PacketData(*this, std::move(D), "pingReceive", [this](const engine::Json& jData) {
    const bool bOk = IsResultOk(jData);
    if (!bOk) engine::log::info(" fail!!");
    // The first ping of a reconnected connection tells whether the server took the stored id.
    if (std::exchange(m_bCheckIDX, false) && !bOk) {
      LostConnection("the server refused the user id " + std::to_string(MyID()) + " on the reconnect");
    }
  }));
}

bool ZRSocketManager::IsResultOk(const engine::Json& jData) { return ZRJSon::GetString(&jData, "Result") == "ok"; }

void ZRSocketManager::CheckMail() {
  if (!m_bLogined || MyID() == 0) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/CheckMail";
  D["IDX"] = MyID();
  AddDatatList(PacketData(*this, std::move(D), "CheckMail",
                          [](const engine::Json& jData) { ZRGlobal::g_bIsMail = IsResultOk(jData); }));
}

void ZRSocketManager::CoinData() {
  const ZRCoinManager* wallet = ZRCoinManager::Instance();
  engine::Json D = engine::Json::object();
  D["File"] = "./file/CoinData";
  D["IDX"] = MyID();
  D["Coin1"] = wallet != nullptr ? wallet->GetCoin(ZREnum::COIN::GEM) : 0;
  D["Coin2"] = wallet != nullptr ? wallet->GetCoin(ZREnum::COIN::TICKET) : 0;
  // No handler, so the report carries no "Func", expects no reply and cannot cause a time-out.
  AddDatatList(PacketData(*this, std::move(D), "CoinData", nullptr));
}

// Has no login check, unlike AskServerFile, because Connectok asks for the tables before it starts
// the login.
bool ZRSocketManager::UpdateCSV(RECEIVEFUCION fuc, const std::string& fucname) {
  engine::Json D = engine::Json::object();
  D["File"] = "./file/updatecsv";
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
  return true;
}

void ZRSocketManager::TimeDelay(bool bFlag) {
  if (!m_bLogined) return;
  // Applies to requests sent from now on, including ones already queued; deadlines already in
  // m_kAwaited keep their time.
  m_fTimeOut = bFlag ? 10000.0f : 10.0f;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/Timedelay";
  D["Delay"] = bFlag ? 3600000 : 60000;
  AddDatatList(PacketData(*this, std::move(D), "Timedelay", nullptr));
}

// --- The greeting and reconnecting -----------------------------------------------------------

void ZRSocketManager::Connectok(const engine::Json&) {
  m_bConnected = true;
  // Drops what was queued before the greeting. It has to come before UpdateCSV and Login, whose
  // own requests would otherwise be lost.
  m_DataList.clear();
  stopRoutine(m_kPingSend);
  m_kPingSend = startRoutine(PingSend(), "PingSend");
  if (!m_bReconnected) {
    engine::log::info("Connected!");
    if (ZRTableManager* tables = ZRTableManager::Instance()) {
      UpdateCSV([](const engine::Json& jData) {
        if (ZRTableManager* t = ZRTableManager::Instance()) t->ReceiveCSV(jData);
      }, "ReceiveCSV");
      (void)tables;
    }
    if (g_kServices.Login) g_kServices.Login();
  } else {
    engine::log::info("접속성공");
    m_bLogined = true;
    // Moved out and both members emptied before the call, so the callback can ask for another
    // reconnect without having its new function wiped afterwards.
    CBFunction fuc = std::move(ReFunction);
    ReFunction = nullptr;
    m_CBFunction = nullptr;
    // No login goes out again: the server takes the user by the id the requests carry.
    m_bCheckIDX = true;
    if (fuc) fuc();
  }
}

// Tears the connection down but keeps the address and the callbacks, which ReConnect needs. The
// socket is closed before the inbox and the lost flag are cleared, so the closing itself is not
// taken for a loss. It also stops ICheckRun, so CheckReConnect must call it before starting that
// routine.
void ZRSocketManager::DisConnect() {
  engine::log::info("접속끊음");
  stopRoutine(m_kSendRun);
  stopRoutine(m_kPingSend);
  stopRoutine(m_kCheckRun);
  CloseSocket();
  m_DataList.clear();
  m_FuctionList.clear();
  {
    std::lock_guard lock(m_kInbox->lock);
    m_kInbox->Clear();
  }
  m_kInbox->lost = false;
  StopTimeOut();
  m_bLogined = false;
  m_bDisconnect = true;
}

void ZRSocketManager::CheckReConnect() {
  DisConnect();
  m_kCheckRun = startRoutine(ICheckRun(), "ICheckRun");
}

void ZRSocketManager::ReConectFunction(CBFunction fuc) {
  engine::log::info("접속연결시도-ReConectFunction");
  m_CBFunction = std::move(fuc);
  CheckReConnect();
}

void ZRSocketManager::ReConnect(CBFunction fuc) {
  if (g_kServices.IsMultiPlay && g_kServices.IsMultiPlay() && g_kServices.GoStage) g_kServices.GoStage();
  engine::log::info("접속시도");
  ReFunction = std::move(fuc);
  m_bDisconnect = false;
  // Makes the next Connectok take the reconnect branch, which sets the login state itself and does
  // not call Login.
  m_bReconnected = true;
  Connect(m_szIP);
}

engine::Routine ZRSocketManager::ICheckRun() {
  co_await engine::seconds(0.5f);
  while (true) {
    engine::log::info("checkrun -1");
    if (IsDisconnect()) {
      // Passes a copy: m_CBFunction stays set until Connectok clears it after a successful
      // greeting.
      ReConnect(m_CBFunction);
      engine::log::info("checkrun -2");
    }
    const double start = engine::Time::nowPrecise();
    // Waits for Connectok to set m_bLogined, for at most 5 s. After that the loop pauses for 1 s
    // and tests IsDisconnect() again.
    while (!m_bLogined) {
      if (engine::Time::nowPrecise() - start > 5.0) {
        engine::log::info("5초지남 재접속!");
        break;
      }
      co_await engine::nextFrame();
    }
    engine::log::info("checkrun -3");
    if (m_bLogined) {
      engine::log::info("접속 성공");
      co_return;
    }
    co_await engine::seconds(1.0f);
  }
}

void ZRSocketManager::onAppPause(bool bPaused) {
  // Acts on going into the background and not on coming back. Before the first greeting, during a
  // reconnect already under way or while the game is ending there is nothing to renew.
  if (!bPaused || !m_bConnected || m_bDisconnect || m_bEnding) return;
  Toast("재접속을 합니다!");
  CheckReConnect();
}

// --- Exit paths ------------------------------------------------------------------------------

void ZRSocketManager::ExitGame() {
  m_DataList.clear();
  StopTimeOut();
  stopRoutine(m_kPingSend);
  m_bConnected = false;
  _GoTitle(m_nExitCode);
}

void ZRSocketManager::GoTitle() { _GoTitle(0); }

void ZRSocketManager::_GoTitle(int nExitCode) {
  engine::log::info("LoadScene");
  // Set even when there is no runtime, so AwaitReply refuses new waits from here on.
  m_bEnding = true;
  engine::Runtime* rt = engine::Runtime::currentOrNull();
  if (rt == nullptr) return;
  // The quit lives on the runtime: the start scene's load destroys this manager.
  if (!rt->quitPending()) rt->scheduleQuit(2.0, nExitCode);
  if (rt->scenes().indexOf("Start") >= 0) {
    rt->scenes().load("Start");
  } else {
    engine::log::warn("ZRSocketManager: there is no scene \"Start\" to go back to");
  }
}

// An installed Quit hook replaces the runtime's own quit; the two are not both called.
void ZRSocketManager::_closeClient() {
  if (g_kServices.Quit) {
    g_kServices.Quit(0);
  } else if (engine::Runtime* rt = engine::Runtime::currentOrNull()) {
    rt->requestQuit(0);
  }
}

void ZRSocketManager::_SystemFunc() { _closeClient(); }

void ZRSocketManager::UpdatePage() {
  _closeClient();
  const ZRNetSettings settings = ZRNetSettings::Load();
  // An empty store address leaves just the quit.
  if (engine::Runtime* rt = engine::Runtime::currentOrNull(); rt != nullptr && !settings.m_szStoreUrl.empty()) {
    rt->application().openUrl(settings.m_szStoreUrl);
  }
}

void ZRSocketManager::Restart() {
  StopTimeOut();
  GoTitle();
}

void ZRSocketManager::GoHome() {
  if (g_kServices.IsMultiPlay && g_kServices.IsMultiPlay() && g_kServices.ShowSpaceMap) g_kServices.ShowSpaceMap(-1);
}

// The action is handed to the box hook, which decides when it runs. Without the hook the text is
// logged and the action is dropped, so a push such as ExitClient then quits nothing.
void ZRSocketManager::ShowBox(const std::string& title, const std::string& text, CBFunction action) {
  if (g_kServices.ShowMessageOneBox) {
    g_kServices.ShowMessageOneBox(std::move(action), title, text);
  } else {
    engine::log::info(title + ": " + text);
  }
}

void ZRSocketManager::ExitClient(const engine::Json&) {
  ShowBox("업데이트", "게임이 마음에 드셨다면 다운로드 받아주세요!", &ZRSocketManager::UpdatePage);
}

void ZRSocketManager::BlockingUser(const engine::Json&) {
  ShowBox("메세지", "해킹 시도 하였습니다!", &ZRSocketManager::_closeClient);
}

void ZRSocketManager::GoHome(const engine::Json&) { GoHome(); }

void ZRSocketManager::Restart(const engine::Json&) { Restart(); }
