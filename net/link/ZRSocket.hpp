#pragma once
// ZRSocket: the address-server connection of a release build. It connects, waits at most 3 s
// of real time for the server's one frame (the greeting, whose "IP" names the game server),
// hands it to the start-up's callback once and destroys its own scene object, which closes the
// socket. No greeting in time, or one that names no game server, quits the app. It sends
// nothing. One component, found through Instance(); main thread only, except the socket's
// completions, which only fill the inbox.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/codec/json.hpp"
#include "engine/core/bytes.hpp"
#include "engine/routine/routine.hpp"
#include "foundation/framework/ZRBaseManager.hpp"

namespace engine::net {
class TcpClient;
}

class ZRSocket : public ZRSingleton<ZRSocket> {
 public:
  using ReceiveFunc = std::function<void(const engine::Json& jData)>;
  using RECEIVEFUCION = std::function<void(const engine::Json& jData)>;

  ReceiveFunc CBReceiveFunc;
  float _TimeOut = 3.0f;  // seconds, real time
  std::map<std::string, RECEIVEFUCION> m_FuctionList;
  std::int32_t m_Uniqe = 1;
  bool m_bLogined = false;  // never set
  std::string m_szIP;       // the address server; the start-up sets it from "Config"
  std::int32_t m_nPort = 0;  // from the settings when 0

  ZRSocket();
  ZRSocket(const ZRSocket& other);
  ~ZRSocket() override;

  void onWake() override;
  void onDestroy() override;
  // At most one received frame per frame.
  void onUpdate() override;

  // Keeps the callback, connects, and starts the time-out.
  void Connect(ReceiveFunc fuc);
  void DisConnect();
  bool IsLogin() const { return m_bLogined; }
  bool IsConnected() const;
  const std::string& GetIP() const { return m_szIP; }
  // Received bytes; safe from any thread (the socket's, and tests').
  void OnReceive(engine::ByteView bytes);

  // The greeting; one whose "IP" is missing, empty or no text fails as the time-out does.
  void Connectok(const engine::Json& jData);
  engine::Routine TimeOut();

 private:
  struct Inbox {
    std::mutex lock;
    engine::Bytes bytes;  // guarded by lock
    std::size_t at = 0;   // bytes already cut; guarded by lock
  };
  // Logs "접속실패", closes the socket and quits with the time-out's status.
  void Fail();

  std::shared_ptr<Inbox> m_kInbox = std::make_shared<Inbox>();
  std::uint32_t m_nFrameCap = 0;
  bool m_bDone = false;  // the greeting was handled
  engine::RoutineHandle m_kTimeOut;
  std::unique_ptr<engine::net::TcpClient> m_Socket;  // last: closed first
};
