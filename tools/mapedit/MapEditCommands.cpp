// The command line's editing commands: each turns its argument words into one edit of the
// tool face map.

#include <array>

#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"

namespace {

using Line = MapCommandLine;

void UpChange(MakeMapTool& t, const Line& l) { t.UpChangeMapBlock(l.Int(1)); }
void Change(MakeMapTool& t, const Line& l) { t.ChangeMapBlock(l.Int(1), l.Int(2)); }
void All(MakeMapTool& t, const Line& l) { t.ChangeAllMapBlock(l.Int(1)); }
void Fill(MakeMapTool& t, const Line& l) { t.FillBlock(l.Int(1)); }
void Full(MakeMapTool& t, const Line&) {
  const engine::Vec3Int m = t.GetMarker();
  t.FullPlandrix(m.x, m.y + 1, m.z);
}
void Chess(MakeMapTool& t, const Line& l) { t.Full1(l.Int(1), l.Int(2), l.Int(3), l.Int(4)); }
void LineOf(MakeMapTool& t, const Line& l) { t.Line(l.Point(1), l.Point(4), t.m_kblock()); }
void LineEX(MakeMapTool& t, const Line& l) {
  t.LineEX(l.Point(1), l.Point(4), l.Int(7), l.Int(8), l.Int(9), t.m_kblock());
}
void UnderRes(MakeMapTool& t, const Line& l) {
  if (l.Count() > 1) t.m_PattenID = l.Int(1);
  t.UpdateUnderResBlock();
}
void UnderFull(MakeMapTool& t, const Line& l) { t.UpdateUnderFullBlock(l.Count() > 1 ? l.Int(1) : 0); }
void Tree(MakeMapTool& t, const Line& l) { t.TreeBatch(l.Int(1), l.Int(2)); }
void HeightMap(MakeMapTool& t, const Line& l) { t.MakeHeightMap(l.Int(1)); }
void MakePlanet(MakeMapTool& t, const Line&) {
  // Each planet row in sheet order; a row whose mask is missing ends the run there.
  const std::vector<int> ids = [&t] {
    std::vector<int> v;
    for (const auto& [id, row] : t.m_kPlanetList) v.push_back(id);
    return v;
  }();
  for (int id : ids) {
    t.m_kWorldImage = t.GetMask(t.GetPatternData(id).m_szMask);
    if (!t.m_kWorldImage) {
      t.MakeMap(false, id);  // clears the face and says so
      return;
    }
    t.m_PattenID = id;
    t.MakeMap(false, id);
    if (MapEditManager* face = t.m_gBlockMap.get()) {
      face->m_nMapID = id;
      face->Save();
    }
  }
}
void MakeMap(MakeMapTool& t, const Line&) {
  t.m_kWorldImage = t.GetMask(t.GetPatternData(t.m_PattenID).m_szMask);
  t.MakeMap(false, t.m_PattenID);
  if (MapEditManager* face = t.m_gBlockMap.get()) face->MakeMesh();
}

constexpr std::array<MakeMapTool::MAPCOMMAND, 14> kEditCommands{{
    {"Upchange", "uc", 1, &UpChange},
    {"change", "cg", 2, &Change},
    {"all", "al", 1, &All},
    {"Fill", nullptr, 1, &Fill},
    {"Full", "Fl", 0, &Full},
    {"Chess", nullptr, 4, &Chess},
    {"Line", nullptr, 6, &LineOf},
    {"LineEX", nullptr, 9, &LineEX},
    {"UnderRes", nullptr, 0, &UnderRes},
    {"UnderFull", nullptr, 0, &UnderFull},
    {"Tree", nullptr, 2, &Tree},
    {"HeightMap", nullptr, 1, &HeightMap},
    {"MakePlanet", nullptr, 0, &MakePlanet},
    {"MakeMap", nullptr, 0, &MakeMap},
}};

}  // namespace

std::span<const MakeMapTool::MAPCOMMAND> MakeMapTool::EditCommands() { return kEditCommands; }
