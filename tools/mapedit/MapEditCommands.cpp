// The command line's editing commands: each turns its argument words into one edit of the
// tool face map.

#include <array>

#include "tools/mapedit/MakeMapTool.hpp"

namespace {

using Line = MapCommandLine;

void UpChange(MakeMapTool& t, const Line& l) { t.UpChangeMapBlock(l.Int(1)); }
void Change(MakeMapTool& t, const Line& l) { t.ChangeMapBlock(l.Int(1), l.Int(2)); }
void All(MakeMapTool& t, const Line& l) { t.ChangeAllMapBlock(l.Int(1)); }
void Fill(MakeMapTool& t, const Line& l) { t.FillBlock(l.Int(1)); }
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

constexpr std::array<MakeMapTool::MAPCOMMAND, 10> kEditCommands{{
    {"Upchange", "uc", 1, &UpChange},
    {"change", "cg", 2, &Change},
    {"all", "al", 1, &All},
    {"Fill", nullptr, 1, &Fill},
    {"Chess", nullptr, 4, &Chess},
    {"Line", nullptr, 6, &LineOf},
    {"LineEX", nullptr, 9, &LineEX},
    {"UnderRes", nullptr, 0, &UnderRes},
    {"UnderFull", nullptr, 0, &UnderFull},
    {"Tree", nullptr, 2, &Tree},
}};

}  // namespace

std::span<const MakeMapTool::MAPCOMMAND> MakeMapTool::EditCommands() { return kEditCommands; }
