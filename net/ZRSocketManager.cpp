/*
 * Sends queued requests and hands received frames to their handlers. A request becomes a
 * PacketData, whose constructor stores the reply handler in m_FuctionList and builds the frame;
 * onUpdate sends it once the transport is connected. OnReceive only appends bytes to _ReceiveArray
 * under the lock; onUpdate later cuts one frame out with TakeFrame, decodes it outside the lock
 * and gives it to Dispatch. Dispatch serves the reply handler named by "Func" first, then the push
 * named by "Msg"; one frame may carry both.
 */
#include "net/ZRSocketManager.hpp"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/storage/ZRDataError.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"

namespace {

using ZRVexalLib::ZRLib;

// Needs at least 4 bytes, lowest first: 16, 1, 0, 0 gives 16 + 256 = 272. The casts keep a top
// byte of 128 or more out of an int's sign bit.
std::uint32_t ReadLength(const engine::Bytes& b) {
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace

ZRSocketManager::PacketData::PacketData(ZRSocketManager& owner, engine::Json D, std::string_view base,
                                        RECEIVEFUCION handler) {
  if (handler) {
    const std::string name = owner.GetUniqFuncname(base);
    D["Func"] = name;
    // The handler is stored before the packet can be queued, so a reply cannot arrive ahead of it.
    // With an empty base the name is sent but no handler is kept.
    if (!base.empty() && !owner.m_FuctionList.contains(name)) owner.m_FuctionList[name] = std::move(handler);
  } else {
    m_bReceive = false;
  }
  // The server reads every integer as 64 bits.
  std::optional<engine::Bytes> block = ZRLib::ConvertBin(&D, engine::bson::IntWidth::Int64);
  // An empty m_SendArray marks a document that could not be converted; onUpdate drops it unsent.
  if (!block) return;
  // The total counts its own 4 bytes, as TakeFrame expects: a block of 268 bytes gives 272,
  // written as 16, 1, 0, 0.
  const std::uint32_t total = static_cast<std::uint32_t>(block->size() + 4);
  m_SendArray.reserve(total);
  for (int i = 0; i < 4; ++i) m_SendArray.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
  m_SendArray.insert(m_SendArray.end(), block->begin(), block->end());
}

void ZRSocketManager::onWake() {
  ZRManager<ZRSocketManager>::onWake();
  // The hooks look up the current manager at each call instead of holding this one, so they follow
  // a change of manager. Without one, UseCoin reports false and the other two do nothing.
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
  // Another connection manager may have taken over; only the last one clears the hooks.
  if (Instance() != nullptr && Instance() != this) return;
  ZRResourceManager::g_kServices.AskServerFile = nullptr;
  ZRGlobal::g_kServices.UseCoin = nullptr;
  ZRGlobal::g_kServices.UpdateUser = nullptr;
}

std::string ZRSocketManager::GetUniqFuncname(std::string_view base) {
  // One counter serves all bases, so two requests with the base "Coin" get, say, "Coin2" and
  // "Coin3" and their replies stay apart.
  ++m_Uniqe;
  return std::string(base) + std::to_string(m_Uniqe);
}

void ZRSocketManager::AskServerFile(int nID, RECEIVEFUCION fuc, const std::string& fucname) {
  if (!m_bLogined) return;
  engine::Json D = engine::Json::object();
  D["File"] = "./file/ServerFile";
  D["Id"] = nID;
  AddDatatList(PacketData(*this, std::move(D), fucname, std::move(fuc)));
}

void ZRSocketManager::OnReceive(engine::ByteView bytes) {
  // May run beside onUpdate on another thread. A chunk can hold part of a frame or several, so
  // nothing is parsed here.
  std::lock_guard lock(m_kReceiveLock);
  _ReceiveArray.insert(_ReceiveArray.end(), bytes.begin(), bytes.end());
}

bool ZRSocketManager::TakeFrame(engine::Bytes& body) {
  std::lock_guard lock(m_kReceiveLock);
  if (_ReceiveArray.size() < 4) return false;
  const std::uint32_t total = ReadLength(_ReceiveArray);
  // A total below 4 would not cover its own header, and the body range below would run backwards.
  if (total < 4 || total > kMaxFrameBytes) {
    // The length cannot be trusted, so no later frame boundary can be found either.
    engine::log::error("ZRSocketManager: received a frame length of " + std::to_string(total) +
                       " bytes (allowed 4.." + std::to_string(kMaxFrameBytes) + "); closing the connection");
    _ReceiveArray.clear();
    m_bLogined = false;
    if (m_kTransport) m_kTransport->Close();
    return false;
  }
  // The rest of the frame is still to come; its bytes stay in the buffer and the next update
  // checks again.
  if (_ReceiveArray.size() < total) return false;
  body.assign(_ReceiveArray.begin() + 4, _ReceiveArray.begin() + total);
  _ReceiveArray.erase(_ReceiveArray.begin(), _ReceiveArray.begin() + total);
  return true;
}

// The server pushes this connection handles, by the name a frame carries in "Msg":
//   "ReceveDelBlock"  {"blocks": [{"x", "y", "z", "block"} ...]}  terrain cells set by others
//   "RestoreBlockMap" {"BlockBuffer": bytes, 256 x 256 x 64}      the room's terrain restored
//   "AddOwner"        {"AiId", "id"}                              a unit's owner, first one wins
//   "DelOwner"        {"AiId"}                                    a unit lost its owner
//   "WorldOut"        {"id"}                                      a player left the world
static const std::map<std::string_view, void (ZRSocketManager::*)(const engine::Json&)>& PushTable() {
  static const std::map<std::string_view, void (ZRSocketManager::*)(const engine::Json&)> table = {
      {"AddOwner", &ZRSocketManager::AddOwner},
      {"DelOwner", &ZRSocketManager::DelOwner},
      {"WorldOut", &ZRSocketManager::WorldOut},
      {"ReceveDelBlock", &ZRSocketManager::ReceveDelBlock},
      {"RestoreBlockMap", &ZRSocketManager::RestoreBlockMap},
  };
  return table;
}

void ZRSocketManager::Dispatch(const engine::Json& doc) {
  if (!doc.is_object()) return;
  if (auto func = doc.find("Func"); func != doc.end() && func->is_string()) {
    auto it = m_FuctionList.find(func->get_ref<const std::string&>());
    if (it != m_FuctionList.end()) {
      // Forgotten before the call, so a handler runs once even when it throws.
      RECEIVEFUCION fuc = std::move(it->second);
      m_FuctionList.erase(it);
      if (fuc) fuc(doc);
    }
  }
  auto msg = doc.find("Msg");
  if (msg == doc.end() || !msg->is_string()) return;
  const std::string& name = msg->get_ref<const std::string&>();
  auto push = PushTable().find(name);
  // At most 64 names are remembered, each cut to 64 bytes, so neither the set nor the log grows
  // without limit; further unknown names are dropped silently.
  if (push == PushTable().end()) {
    // Each unknown name is reported once; the server may push it many times.
    if (m_kUnknownPush.size() < 64 && m_kUnknownPush.insert(name.substr(0, 64)).second) {
      engine::log::warn("ZRSocketManager: the push \"" + name.substr(0, 64) + "\" has no handler; dropped");
    }
    return;
  }
  (this->*(push->second))(doc);
}

void ZRSocketManager::onUpdate() {
  // Packets wait in the queue while the transport is not connected.
  if (m_kTransport && m_kTransport->IsConnected() && !m_DataList.empty()) {
    engine::Bytes frame = std::move(m_DataList.front().m_SendArray);
    m_DataList.pop_front();
    if (!frame.empty()) m_kTransport->Send(std::move(frame));
  }

  engine::Bytes body;
  if (!TakeFrame(body)) return;
  std::optional<engine::Json> doc;
  // This text stands when ConvertJSon returns nothing; a ZRDataError replaces it with its own.
  std::string why = "it does not inflate";
  try {
    doc = ZRLib::ConvertJSon(body);
  } catch (const ZRDataError& e) {
    why = e.what();
    doc.reset();
  }
  // Only this frame is lost: its bytes are already out of the buffer, so the next update starts at
  // the following frame.
  if (!doc) {
    engine::log::warn("ZRSocketManager: dropped a received frame of " + std::to_string(body.size()) +
                      " bytes: " + why);
    return;
  }
  Dispatch(*doc);
}
