// The map tool's enclosed-space fill: a worker thread searches the cavity, the main thread
// writes what it found once the worker has finished.

#include <cstdint>

#include "blockworld/face/ZRFaceMap.hpp"
#include "engine/core/log.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"

namespace {

// Keys cover 8 bits per coordinate.
constexpr std::size_t kKeys = std::size_t{1} << 24;

}  // namespace

MakeMapTool::~MakeMapTool() {
  if (m_kFullThread.joinable()) m_kFullThread.join();
}

void MakeMapTool::FullPlandrix(int sx, int sy, int sz) {
  if (m_bFullPending) {
    engine::log::info("Full: a fill is still running; this one is ignored");
    return;
  }
  const SELECTBOX b = GetSelectBox();
  m_vFullMin = {b.sx, b.sy, b.sz};
  m_vFullMax = {b.ex, b.ey, b.ez};
  m_vFullStart = {sx, sy, sz};
  m_kUseBlock.clear();
  m_kFullSeen.assign(kKeys, false);
  m_kFullFace = m_gBlockMap.get();
  m_kFullRoll = Underground();
  // The shared generator is drawn here, on the main thread, once per fill.
  m_kFullRandom.emplace(ZRVexalLib::ZRLib::Random(0, 0x7fffffff));
  m_bFullPending = true;
  m_bThrFlag.store(true, std::memory_order_release);
  // The search keeps its own stack, so the thread needs no more than the default.
  m_kFullThread = engine::startThread([this] { ThreadFullPlandrix(); }, std::size_t{1} << 20);
  if (!m_kFullThread.joinable()) {
    // No thread could be made: the search runs here.
    ThreadFullPlandrix();
  }
  if (!startRoutine(IFullPlandrix(), "IFullPlandrix")) FinishFull();
}

void MakeMapTool::ThreadFullPlandrix() {
  FullPlandrixStep(0, m_vFullStart.x, m_vFullStart.y, m_vFullStart.z);
  m_bThrFlag.store(false, std::memory_order_release);
}

int MakeMapTool::FullPlandrixStep(int nCount, int sx, int sy, int sz) {
  const ZRFaceMap* face = m_kFullFace;
  if (face == nullptr) return nCount;
  // A cell's key is made only for a cell of the face (8 bits could not tell others apart).
  auto onFace = [face](int x, int y, int z) { return face->IsInside(x, y, z) && x < 256 && y < 256 && z < 256; };
  // 1 recorded, 0 met before, -1 over the limit.
  auto enter = [&](int x, int y, int z) {
    const int key = FullKey(x, y, z);
    if (m_kFullSeen[static_cast<std::size_t>(key)]) return 0;
    if (++nCount > MAXX) return -1;
    m_kFullSeen[static_cast<std::size_t>(key)] = true;
    m_kUseBlock.emplace_back(key, MapEdit::GetUnderGroundBlock(m_kFullRoll, false, *m_kFullRandom));
    return 1;
  };
  if (!onFace(sx, sy, sz)) return nCount;
  const int first = enter(sx, sy, sz);
  if (first <= 0) return first < 0 ? -1 : nCount;
  // Each frame is a cell and the next direction to try, as the recursion's locals were.
  struct FRAME {
    int x, y, z, d;
  };
  std::vector<FRAME> stack{{sx, sy, sz, 0}};
  const engine::Vec3Int lo = m_vFullMin, hi = m_vFullMax;
  while (!stack.empty()) {
    FRAME& f = stack.back();
    if (f.d == static_cast<int>(g_vDir.size())) {
      stack.pop_back();
      continue;
    }
    const engine::Vec3Int& d = g_vDir[static_cast<std::size_t>(f.d++)];
    const int nx = f.x + d.x, ny = f.y + d.y, nz = f.z + d.z;
    if (!(nx < hi.x && ny < hi.y && nz < hi.z && nx > lo.x && ny > lo.y && nz > lo.z)) continue;
    if (!onFace(nx, ny, nz) || face->GetBlock(nx, ny, nz) != 0) continue;
    const int r = enter(nx, ny, nz);
    if (r < 0) return -1;
    if (r > 0) stack.push_back({nx, ny, nz, 0});
  }
  return nCount;
}

engine::Routine MakeMapTool::IFullPlandrix() {
  // Polled from the next frame on, however soon the worker ends: the cells are always written in
  // a later frame than the command.
  do {
    co_await engine::nextFrame();
  } while (m_bThrFlag.load(std::memory_order_acquire));
  FinishFull();
}

void MakeMapTool::FinishFull() {
  if (!m_bFullPending) return;
  if (m_kFullThread.joinable()) m_kFullThread.join();
  m_bFullPending = false;
  m_kEdit.m_kMap = m_gBlockMap.get();
  // The fill is one undo group of its own, closed before a group that is open now (the command
  // that waited for it) goes on.
  std::optional<std::vector<UNDODATA>> open = std::move(m_kEdit.m_kUndoList);
  m_kEdit.m_kUndoList.reset();
  m_kEdit.BeginUndo();
  for (const auto& [key, block] : m_kUseBlock) m_kEdit.SetBlock(key & 255, (key >> 8) & 255, (key >> 16) & 255, block);
  m_kEdit.EndUndo();
  m_kEdit.m_kUndoList = std::move(open);
}
