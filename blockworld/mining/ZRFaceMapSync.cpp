// The face's side of the shared terrain of the multiplayer world: the queue of cell edits sent
// to the server in batches, the server's block map that comes with the world reply, the restore
// push that applies a server buffer, and the push that sets single cells. All of it is outside
// input: every length, index and value is checked before it touches the face.

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/codec/zlib.hpp"
#include "engine/core/log.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"

namespace {

// A removal is sent as 128 or more: bit 7 marks a removed cell in the server's maps.
constexpr int kRemovedBit = 128;

// A server map byte's index of cell (x, y, z), or false outside the server's face.
bool ServerIndex(int x, int y, int z, std::size_t& i) {
  const int w = ZRFaceMap::kServerWidth;
  if (x < 0 || z < 0 || y < 0 || x >= w || z >= w || y >= ZRMapFile::HEIGHT) return false;
  i = static_cast<std::size_t>(y) +
      static_cast<std::size_t>(ZRMapFile::HEIGHT) * (static_cast<std::size_t>(z) + static_cast<std::size_t>(w) * static_cast<std::size_t>(x));
  return true;
}

// An integer member of a push entry; false when it is missing, not an integer or beyond 32 bits.
bool ReadInt(const engine::Json& o, const char* key, int& out) {
  auto it = o.find(key);
  if (it == o.end()) return false;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

void ZRFaceMap::AddDelBlock(int x, int y, int z) {
  if (ZRGlobal::g_bSingleGame) return;
  if (GetBlock(x, y, z) != 0) AddSendBlock(x, y, z, 0);
}

void ZRFaceMap::AddSendBlock(int x, int y, int z, int nBlock) {
  UpdateBlock(x, y, z, nBlock, false);
  int v = 0;
  if (nBlock == kRemovedBit) {
    v = kRemovedBit;
  } else if (nBlock != 0) {
    const ZRArrayManager* data = ZRArrayManager::Instance();
    v = data != nullptr ? data->GetItemFromBlock(nBlock) : 0;
    if (v == 0) return;  // a block without an item cannot be told to the server
  } else {
    const int s = GetServerBlock(x, y, z);
    v = s >= kRemovedBit ? s : s + kRemovedBit;
  }
  m_kSendDeleteSell.push_back(MAPBLOCK{x, y, z, v});
}

int ZRFaceMap::GetServerBlock(int x, int y, int z) const {
  std::size_t i = 0;
  if (!m_bServerBlock || !ServerIndex(x, y, z, i) || i >= m_bServerBlock->size()) return 0;
  return (*m_bServerBlock)[i];
}

void ZRFaceMap::SendBlock() {
  if (m_kSendDeleteSell.empty()) return;
  // Kept until the link takes them: edits made while not logged in go out once it is.
  if (g_kServices.SendUserBlock && g_kServices.SendUserBlock(m_kSendDeleteSell)) m_kSendDeleteSell.clear();
}

engine::Routine ZRFaceMap::BlockSendRun() {
  // Close stops this routine.
  for (;;) {
    SendBlock();
    co_await engine::seconds(kSendInterval);
  }
}

void ZRFaceMap::ServerBlock(engine::ByteView bBuffer) {
  m_bServerBlock.reset();
  const std::size_t size = ServerMapSize();
  // Until a usable map arrives, nothing counts as removed (never the last stage's removals).
  auto fresh = [&] {
    if (ZRGlobal::g_bEditmode) return;
    m_bDelBuffer = engine::Bytes(size, 0);
  };
  if (bBuffer.empty()) {
    fresh();
    return;
  }
  // The map never inflates beyond one byte per cell of the server's face.
  std::optional<engine::Bytes> map = engine::zlib::inflate(bBuffer, size);
  if (!map || map->size() != size) {
    engine::log::warn("ZRFaceMap::ServerBlock: the world reply's block map " +
                      (map ? "inflates to " + std::to_string(map->size()) + " bytes, not " + std::to_string(size)
                           : std::string("does not inflate")) +
                      "; the face keeps no server map and nothing counts as removed");
    fresh();
    return;
  }
  m_bServerBlock = std::move(map);
  if (ZRGlobal::g_bEditmode) return;
  engine::Bytes del(size, 0);
  for (std::size_t i = 0; i < size; ++i) del[i] = (*m_bServerBlock)[i] != 0 ? 1 : 0;
  m_bDelBuffer = std::move(del);
}

void ZRFaceMap::RestoreBlock(engine::ByteView bBuffer) {
  if (bBuffer.empty()) return;
  const ZRArrayManager* data = ZRArrayManager::Instance();
  const int w = kServerWidth;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < ZRMapFile::HEIGHT; ++y) {
      for (int z = 0; z < w; ++z) {
        std::size_t i = 0;
        ServerIndex(x, y, z, i);
        if (i >= bBuffer.size()) continue;
        const int b = bBuffer[i];
        if (b == 0) continue;
        if ((b & kRemovedBit) != 0) {
          UpdateBlock(x, y, z, 0, false);
          continue;
        }
        // An item that places no block would empty the cell instead; it is left as it is.
        const int block = data != nullptr ? data->GetBlockFromItem(b) : 0;
        if (block > 0) UpdateBlock(x, y, z, block, false);
      }
    }
  }
}

void ZRFaceMap::ReceveDelBlock(const engine::Json& jData) {
  const engine::Json* blocks = nullptr;
  if (jData.is_object()) {
    auto it = jData.find("blocks");
    if (it != jData.end() && it->is_array()) blocks = &*it;
  }
  if (blocks == nullptr) {
    engine::log::warn("ZRFaceMap::ReceveDelBlock: the push has no \"blocks\" array; nothing changes");
    return;
  }
  int bad = 0;
  for (const engine::Json& e : *blocks) {
    int x = 0, y = 0, z = 0, v = 0;
    if (!e.is_object() || !ReadInt(e, "x", x) || !ReadInt(e, "y", y) || !ReadInt(e, "z", z) || !ReadInt(e, "block", v)) {
      ++bad;
      continue;
    }
    if (v == 0 || v == 1) continue;
    // A cell holds an 8-bit block id; any other value names no block.
    if (v < 0 || v > 255) {
      ++bad;
      continue;
    }
    if (v == GetBlock(x, y, z)) continue;
    UpdateBlock(x, y, z, v, false);
  }
  if (bad > 0) {
    engine::log::warn("ZRFaceMap::ReceveDelBlock: " + std::to_string(bad) + " of " + std::to_string(blocks->size()) +
                      " entries are not {\"x\", \"y\", \"z\", \"block\"} integers with a block id up to 255; they were skipped");
  }
}
