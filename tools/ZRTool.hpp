#pragma once
// ZRTool: the content command, one sub-command per asset kind ("pack" builds the data pack
// from a folder of sheet files, "map" a face map from settings or a recipe, "mask" a mask
// picture, "ship" a ship document from a layered source or a console script, "group" a block
// group or model, "ai" a behaviour script, "doc" a game document, "sound" a sample clip, "tiles"
// the block tiles, "atlas" the block atlas, "bake" a baked face mesh, "icons" the item icons,
// "placeholders" stand-in pictures for a list of picture names, "check" a content root loaded
// back). The zrtool program passes its arguments here; tests call it directly. Each run is
// independent and keeps nothing.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace ZRTool {

// Registers the game's scene types. The steps that load templates ("check", "icons") need it and
// refuse to run without it; the zrtool program passes the game's own registration.
using TypeRegistration = std::function<void(engine::TypeRegistry&)>;

// args exclude the program name: {"pack", "<sheet folder>", "<output file>"}. Messages go to
// out, problems to err. 0 on success, 1 when the step failed, 2 for a wrong command line.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const TypeRegistration& registerGameTypes = {});

}  // namespace ZRTool
