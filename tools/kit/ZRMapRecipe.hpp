#pragma once
// ZRMapRecipe: the recipe form of zrtool's "map" sub-command. A recipe is a JSON file that
// designs a face map step by step with the map authoring tool's own operations, run headless
// over a tool face map: a base, an edit script in the tool's command-line commands, block-group
// stamps with resource seeding, the computer's units and the props. The map file it gives is a
// pure function of the recipe, the files it names and the data pack. Each call is independent.
//
//   {"note": "free text",
//    "seed": 7,
//    "base": {"settings": "seed=7,hills=12"}                     the sample-map generator, or
//            {"mask": "valley.json", "planet": 3,                a mask picture (".png") or mask
//             "amp": 0.03, "height": 64, "flatness": 0.2}        description (".json") with a row
//                                                                of "행성 - 맵생성" (needs the pack;
//                                                                amp, height, flatness override it), or
//            {"cone": "peaks.png", "amp": 0.1}                   a cone height picture (block 1),
//    "edit": ["box 0 20 0 255 63 255", "Fill 0", "block 4", "Line 10 30 10 200 30 10"],
//    "groups": [{"file": "../groups/Tower.bytes", "at": [64, 30, 64], "resources": true}],
//    "turrets": [{"name": "AI_Turret_1", "type": 0, "level": 4, "at": [100, 120]},
//                {"name": "NPC_S_1_1", "type": 1, "level": 4, "at": [90, 90], "lift": 16}],
//    "props": [{"name": "OilEffect", "pos": [10, 30, 10], "rot": [0, 90, 0], "scale": [1, 1, 1]}],
//    "start": {"pos": [128, 40, 128], "yaw": 0}}
//
// Paths are relative to the recipe. "seed" (default 1) seeds the shared generators the rolls draw
// from. The edit lines are the map tool's commands ("Upchange"/"uc", "change"/"cg", "all"/"al",
// "Fill", "Full"/"Fl", "Chess", "Line", "LineEX", "UnderRes", "UnderFull") with whole-number
// words, and the scene's controls they read: "box sx sy sz ex ey ez" shows the selection box over
// those cells, "box" hides it (the commands then take the tool's whole box, the first 256 x 256
// columns), "marker x y z", "block n" (the brush block, 0 the
// eraser) and "window down up" (the height window, -1 for no limit). Groups are block-group files,
// or their zrtool group sources (".json"), stamped centred on "at"; with "resources" (the
// default) every cell takes the resource roll.
// A unit stands on the ground at "at": [x, z] ("lift" cells over it) or at "pos": [x, y, z]; ids
// follow the base's units from 10,000,000 up. Without "start" the start marker floats 10 cells
// over the centre column (the settings base keeps its own).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "blockworld/face/ZRMapFile.hpp"
#include "engine/core/bytes.hpp"

namespace ZRMapRecipe {

// The map of the recipe at path, with the data pack's bytes when one was given; nothing, with
// the reason in error, for a malformed recipe or one that names what cannot be read.
std::optional<ZRMapFile> Build(const std::filesystem::path& recipe, const std::optional<engine::Bytes>& pack,
                               std::string& error);

// args: {"<output file>", "<settings>"} (the settings form, unchanged) or {"<output file>",
// "<recipe.json>" [, "<data pack>"]}. 0 when written; 1 (nothing written) when the recipe is
// refused or a step failed; 2 for bad settings or a pack given to the settings form.
int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRMapRecipe
