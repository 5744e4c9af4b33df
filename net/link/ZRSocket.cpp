/*
 * Receives one greeting from the address server: the socket's callback appends raw bytes to a
 * locked inbox, and onUpdate cuts a frame, decodes it and runs the handler stored under its "Func"
 * name. Connect stores Connectok there and starts the time-out before it opens the socket. The
 * wait then ends in Connectok, which stops the time-out and calls the start-up's callback, or in
 * Fail, which closes the socket and asks for the quit.
 */
#include "net/link/ZRSocket.hpp"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/net/tcp_client.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/destroy.hpp"
#include "net/link/ZRNetSettings.hpp"
#include "net/link/ZRSocketManager.hpp"

ZRSocket::ZRSocket() = default;
// A copy takes the address and port alone; the socket, the callback, the routine and the inbox
// start out new, so two components share no connection.
ZRSocket::ZRSocket(const ZRSocket& other) : ZRSingleton<ZRSocket>(other) {
  m_szIP = other.m_szIP;
  m_nPort = other.m_nPort;
}
ZRSocket::~ZRSocket() = default;

void ZRSocket::onWake() {
  ZRSingleton<ZRSocket>::onWake();
  const ZRNetSettings settings = ZRNetSettings::Load();
  // A port set before waking wins over the one in the settings.
  if (m_nPort == 0) m_nPort = settings.m_nAddressPort;
  m_nFrameCap = settings.m_nFrameCap;
}

void ZRSocket::onDestroy() { DisConnect(); }

bool ZRSocket::IsConnected() const { return m_Socket && m_Socket->connected(); }

void ZRSocket::DisConnect() {
  if (m_Socket) {
    m_Socket->close();
    m_Socket.reset();
  }
}

void ZRSocket::OnReceive(engine::ByteView bytes) {
  std::lock_guard lock(m_kInbox->lock);
  m_kInbox->bytes.insert(m_kInbox->bytes.end(), bytes.begin(), bytes.end());
}

void ZRSocket::Connect(ReceiveFunc fuc) {
  CBReceiveFunc = std::move(fuc);
  m_FuctionList["Connectok"] = [this](const engine::Json& jData) { Connectok(jData); };
  // Every attempt ends in the greeting or in the time-out.
  stopRoutine(m_kTimeOut);
  // Started ahead of the early returns below, so a missing client or a bad port still ends in
  // Fail() once the wait is over.
  m_kTimeOut = startRoutine(TimeOut(), "TimeOut");
  DisConnect();
  m_Socket = ZRSocketManager::g_MakeClient ? ZRSocketManager::g_MakeClient() : engine::net::makeTcpClient();
  if (!m_Socket) return;
  if (m_nPort <= 0 || m_nPort > 65535) {
    engine::log::error("ZRSocket: the address server's port " + std::to_string(m_nPort) + " is not a port");
    return;
  }
  // The callback holds the inbox itself and not this component, so bytes that come in late still
  // have somewhere valid to go.
  std::shared_ptr<Inbox> inbox = m_kInbox;
  const std::size_t limit = static_cast<std::size_t>(m_nFrameCap) + 1024;
  m_Socket->connect(
      m_szIP, static_cast<std::uint16_t>(m_nPort),
      [](bool ok, const std::string& error) {
        if (!ok) engine::log::warn("ZRSocket: Error " + error);
      },
      [inbox, limit](const std::uint8_t* data, std::size_t n) {
        std::lock_guard lock(inbox->lock);
        // Tested before the append, so one read may push the buffer past the limit; CutFrame then
        // sees the excess and reports the stream as broken.
        if (inbox->bytes.size() - inbox->at > limit) return;
        inbox->bytes.insert(inbox->bytes.end(), data, data + n);
      },
      [](const std::string&) {});
}

void ZRSocket::onUpdate() {
  if (m_bDone) return;
  engine::Bytes body;
  std::string why;
  ZRSocketManager::Cut cut;
  {
    // The lock covers the cutting alone. Inflating and decoding work on the copied body, so the
    // socket's callback is not held up by them.
    std::lock_guard lock(m_kInbox->lock);
    cut = ZRSocketManager::CutFrame(m_kInbox->bytes, m_kInbox->at, m_nFrameCap, body, why);
    if (cut == ZRSocketManager::Cut::Broken) {
      m_kInbox->bytes.clear();
      m_kInbox->at = 0;
    }
  }
  if (cut == ZRSocketManager::Cut::None) return;
  std::optional<engine::Json> doc;
  if (cut == ZRSocketManager::Cut::Frame) doc = ZRSocketManager::DecodeFrame(body, why);
  if (!doc) {
    // No greeting can follow a broken stream; the time-out ends the wait.
    engine::log::error("ZRSocket: " + why + "; the connection is closed");
    DisConnect();
    return;
  }
  if (auto func = doc->find("Func"); func != doc->end() && func->is_string()) {
    auto it = m_FuctionList.find(func->get<std::string>());
    if (it != m_FuctionList.end()) {
      // Moved out and erased before the call, so a repeated frame finds no handler and the handler
      // may change the map.
      RECEIVEFUCION fuc = std::move(it->second);
      m_FuctionList.erase(it);
      if (fuc) fuc(*doc);
    }
  }
  // Only the greeting ends the wait: any other frame leaves the time-out running.
}

void ZRSocket::Connectok(const engine::Json& jData) {
  m_bDone = true;
  stopRoutine(m_kTimeOut);
  m_kTimeOut = {};
  // Without a game server to go to, nothing more can come: the wait ends as the time-out's.
  const auto ip = jData.is_object() ? jData.find("IP") : jData.end();
  if (ip == jData.end() || !ip->is_string() || ip->get_ref<const std::string&>().empty()) {
    engine::log::error("ZRSocket: the greeting's \"IP\" names no game server");
    Fail();
    return;
  }
  ReceiveFunc fuc = std::move(CBReceiveFunc);
  CBReceiveFunc = nullptr;
  if (fuc) fuc(jData);
  // The destruction closes the socket.
  engine::destroy(&object());
}

engine::Routine ZRSocket::TimeOut() {
  const float wait = _TimeOut;
  co_await engine::realSeconds(wait);
  Fail();
}

void ZRSocket::Fail() {
  engine::log::error("접속실패");
  DisConnect();
  const auto& quit = ZRSocketManager::g_kServices.Quit;
  if (quit) {
    quit(ZRSocketManager::kExitTimeOut);
  } else if (engine::Runtime* rt = engine::Runtime::currentOrNull()) {
    rt->requestQuit(ZRSocketManager::kExitTimeOut);
  }
}
