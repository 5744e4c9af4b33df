#pragma once
// ZRMapTool: the "map" sub-command of zrtool, which makes a sample planet-face map file from a
// seed and a few terrain settings: rolling hills with steep knolls, plains, caves near the
// surface, the layers of a block pattern, a surface of grass (or desert sand) with sandy shores
// by the water, bare stone on crests and steep slopes and worn dirt banks, veins of the resource
// and gem placeholders thickening with depth, and the computer's turrets, stations and drones.
// The same seed and settings give the same bytes on every machine. Each call is independent and
// keeps nothing.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"

namespace ZRMapTool {

struct Settings {
  std::uint32_t seed = 1;
  int width = 256;      // face width W: a multiple of 128 from 128 to 1024 (ZRMapFile::IsWidth)
  float hills = 12.0f;  // height amplitude in cells (0..40), stored as the file's "Amp"; knolls rise half of it
  int ground = 28;      // mean surface height (4..56)
  float plains = 0.35f; // share of the face flattened to the mean height (0..1)
  float caves = 0.5f;   // cave density near the surface (0..1)
  int water = 20;       // water level: columns up to one over it are sand (0 for none, up to 60)
  // The block pattern, a row key of "QRD_블록 - 패턴" read from the surface down: 1 "기본"
  // (sand shores, grass, three cells of dirt, stone, granite deepest), 2 "사막" (sand shores and
  // surface, three cells of stone, granite, marble deepest). The deepest band holds the floor
  // rows and rises to 20..28 cells under the surface.
  int pattern = 1;
  // The surface lines (0..64): ground over the grass line, and any step of 2 cells or more to
  // a neighbour, is bare stone; below the dirt line, patches of banks falling 2 cells within 3
  // are worn to dirt (the basic pattern only). Off the shores, the rest is the pattern's surface.
  int grassline = 30;
  int dirtline = 26;
  // Placeholders lie in flat lenses a few cells across, reaching up to two cells under grass
  // or dirt and one under bare stone (within the miners' reach of the ground), never into the
  // sand of the shores: resource veins grow with depth and are thickest below the resource
  // line, gems come from ten cells down.
  int resline = 18;
  float ores = 1.0f;  // placeholder density (0..4): 1 fills about 4 % of the cells below the line
  // The computer's units of the turret section, standing on the terrain: ids from 10,000,000 up
  // in ascending order, turrets "AI_Turret_1", stations "AI_Station_1", drones of the ship
  // family "NPC_S_{family}_1" hovering 16 cells above the ground.
  int turrets = 0;   // 0..16
  int stations = 0;  // 0..4
  int drones = 0;    // 0..16
  int family = 1;    // 1..3
  int level = 1;     // unit level 1..60
};

// "seed=7,hills=14,water=0": comma-separated key=value pairs over the defaults; "" keeps them.
// Nothing, with the reason in error, for an unknown key, a malformed number or a value out of
// range.
std::optional<Settings> ParseSettings(std::string_view text, std::string& error);

// The map: cells, shading, start marker over the centre column, the turret section.
ZRMapFile Generate(const Settings& settings);

// args: {"<output file>", "<settings>"}. 0 when written, 1 when a step failed, 2 for bad settings.
int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRMapTool
