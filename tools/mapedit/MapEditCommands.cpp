// The command line's editing commands: each turns its argument words into one edit of the
// tool face map.

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "tools/mapedit/MakeMapTool.hpp"
#include "tools/mapedit/MapEditManager.hpp"

namespace {

using Line = MapCommandLine;

void UpChange(MakeMapTool& t, const Line& l) { t.UpChangeMapBlock(l.Int(1)); }
void Change(MakeMapTool& t, const Line& l) { t.ChangeMapBlock(l.Int(1), l.Int(2)); }
void All(MakeMapTool& t, const Line& l) { t.ChangeAllMapBlock(l.Int(1)); }
void Fill(MakeMapTool& t, const Line& l) { t.FillBlock(l.Int(1)); }
void Full(MakeMapTool& t, const Line&) {
  // The search starts in the cell above the marker: a marker at (10, 5, 10) starts it at (10, 6,
  // 10). This call only starts the fill; the cells are written by FinishFull once the search is
  // done.
  const engine::Vec3Int m = t.GetMarker();
  t.FullPlandrix(m.x, m.y + 1, m.z);
}
void Chess(MakeMapTool& t, const Line& l) { t.Full1(l.Int(1), l.Int(2), l.Int(3), l.Int(4)); }
void LineOf(MakeMapTool& t, const Line& l) { t.Line(l.Point(1), l.Point(4), t.m_kblock()); }
void LineEX(MakeMapTool& t, const Line& l) {
  t.LineEX(l.Point(1), l.Point(4), l.Int(7), l.Int(8), l.Int(9), t.m_kblock());
}
void UnderRes(MakeMapTool& t, const Line& l) {
  // Count() includes the command word, so more than 1 means an argument was given. The id stays in
  // m_PattenID afterwards, so a later "MakeMap" uses it too.
  if (l.Count() > 1) t.m_PattenID = l.Int(1);
  t.UpdateUnderResBlock();
}
void UnderFull(MakeMapTool& t, const Line& l) { t.UpdateUnderFullBlock(l.Count() > 1 ? l.Int(1) : 0); }
void Tree(MakeMapTool& t, const Line& l) { t.TreeBatch(l.Int(1), l.Int(2)); }
void HeightMap(MakeMapTool& t, const Line& l) { t.MakeHeightMap(l.Int(1)); }
void MakePlanet(MakeMapTool& t, const Line&) {
  // Each planet row in sheet order; a row whose mask is missing ends the run there.
  const std::vector<int> ids = [&t] {
    // The ids are copied out first, so the loop below holds no iterator into m_kPlanetList while
    // maps are generated and saved.
    std::vector<int> v;
    for (const auto& [id, row] : t.m_kPlanetList) v.push_back(id);
    return v;
  }();
  for (int id : ids) {
    // MakeMap takes its picture from m_kWorldImage, not from the planet row, so the mask must be
    // put there before the call.
    t.m_kWorldImage = t.GetMask(t.GetPatternData(id).m_szMask);
    if (!t.m_kWorldImage) {
      t.MakeMap(false, id);  // clears the face and says so
      return;
    }
    t.m_PattenID = id;
    t.MakeMap(false, id);
    if (MapEditManager* face = t.m_gBlockMap.get()) {
      // The id is set before Save, so the face already carries this planet's id when it is saved.
      face->m_nMapID = id;
      face->Save();
    }
  }
}
// Block groups: the name is kept for later commands; the position is the given cell with five
// words or more, else the marker.
void Export(MakeMapTool& t, const Line& l) {
  t.m_szBlockGroup = l.Word(1);
  t.ExportBlock();
  engine::log::info("Export " + l.Word(1));
}
void ImportOld(MakeMapTool& t, const Line& l) {
  t.m_szBlockGroup = l.Word(1);
  const engine::Vec3Int p = l.Position(2).value_or(t.GetMarker());
  t.ImportBlockOld(p.x, p.y, p.z);
  engine::log::info("ImportOld " + l.Word(1));
}
void Import(MakeMapTool& t, const Line& l) {
  t.m_szBlockGroup = l.Word(1);
  const engine::Vec3Int p = l.Position(2).value_or(t.GetMarker());
  t.ImportBlock(p.x, p.y, p.z);
  engine::log::info("Import " + l.Word(1));
}
// The level word of "LOD", "LODUP" and "Plan", when given; a level below 1 refuses the command.
bool TakeLevel(const char* szWhat, const Line& l) {
  // Without a level word the command goes ahead and ZRGlobal::LOD keeps its value. A refusal
  // leaves it alone too, because it is set only past the check.
  if (l.Count() < 2) return true;
  const int n = l.Int(1);
  if (n < 1) {
    engine::log::warn(engine::text::format("{0}: a level of {1} is refused; it must be 1 or more", {szWhat, n}));
    return false;
  }
  ZRGlobal::LOD = n;
  return true;
}
void Lod(MakeMapTool& t, const Line& l) {
  if (!TakeLevel("LOD", l)) return;
  // Without a word "LOD" goes back to level 2, while "LODUP" and "Plan" reuse the last level:
  // after "LOD 4", a plain "LODUP" works at 4.
  if (l.Count() < 2) ZRGlobal::LOD = 2;
  t.MakeLODBlock();
  if (MapEditManager* face = t.m_gBlockMap.get()) face->MakeAsset();
  engine::log::info("LOD: the face asset is not written here; maps are written by \"zrtool map\"");
}
void LodUp(MakeMapTool& t, const Line& l) {
  if (TakeLevel("LODUP", l)) t.MakeLODBlockUP(ZRGlobal::LOD);
}
void AutoLOD(MakeMapTool& t, const Line&) { t.StartBatch("AutoLOD"); }
void CalBlockCount(MakeMapTool& t, const Line&) { t.StartBatch("CalBlockCount"); }
void AutoTestLOD(MakeMapTool& t, const Line&) { t.StartBatch("AutoTestLOD"); }
void Capture(MakeMapTool& t, const Line&) {
  if (const MapEditManager* face = t.m_gBlockMap.get()) t.CaptureImage(face->m_nMapID);
}
void Plan(MakeMapTool& t, const Line& l) {
  if (TakeLevel("Plan", l)) t.MakePlan();
}
void AirCopy(MakeMapTool& t, const Line&) { t.CopyAirBlock(32); }
void ColorTable(MakeMapTool& t, const Line&) { t.MakeColorTable(); }
void MakeMap(MakeMapTool& t, const Line&) {
  // The mask is looked up afresh for the row of m_PattenID. Unlike MakePlanet, this command ends
  // with MakeMesh and does not call Save.
  t.m_kWorldImage = t.GetMask(t.GetPatternData(t.m_PattenID).m_szMask);
  t.MakeMap(false, t.m_PattenID);
  if (MapEditManager* face = t.m_gBlockMap.get()) face->MakeMesh();
}

// Each row holds a name, an optional short name, the number of arguments needed and the handler.
// The number must cover the highest word the handler reads without checking Count(): Chess reads
// words 1 to 4 and asks for 4, while UnderRes checks for itself and asks for 0. The array size
// must follow the rows: too small does not compile, too large leaves empty entries at the end.
constexpr std::array<MakeMapTool::MAPCOMMAND, 26> kEditCommands{{
    {"Upchange", "uc", 1, &UpChange},
    {"change", "cg", 2, &Change},
    {"all", "al", 1, &All},
    {"Fill", nullptr, 1, &Fill},
    {"Full", "Fl", 0, &Full},
    {"Chess", nullptr, 4, &Chess},
    {"Line", nullptr, 6, &LineOf},
    {"LineEX", nullptr, 9, &LineEX},
    {"Export", nullptr, 1, &Export},
    {"ImportOld", nullptr, 1, &ImportOld},
    {"Import", nullptr, 1, &Import},
    {"LOD", nullptr, 0, &Lod},
    {"LODUP", nullptr, 0, &LodUp},
    {"AutoLOD", nullptr, 0, &AutoLOD},
    {"CalBlockCount", nullptr, 0, &CalBlockCount},
    {"AutoTestLOD", nullptr, 0, &AutoTestLOD},
    {"Capture", nullptr, 0, &Capture},
    {"Plan", nullptr, 0, &Plan},
    {"UnderRes", nullptr, 0, &UnderRes},
    {"UnderFull", nullptr, 0, &UnderFull},
    {"Tree", nullptr, 2, &Tree},
    {"aircopy", nullptr, 0, &AirCopy},
    {"HeightMap", nullptr, 1, &HeightMap},
    {"test", nullptr, 0, &ColorTable},
    {"MakePlanet", nullptr, 0, &MakePlanet},
    {"MakeMap", nullptr, 0, &MakeMap},
}};

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const MakeMapTool::MAPCOMMAND> MakeMapTool::EditCommands() { return kEditCommands; }
