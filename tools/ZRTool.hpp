#pragma once
// ZRTool: the content command, one sub-command per asset kind ("pack" builds the data pack
// from a folder of sheet files, "map" a sample face map, "ship" a ship document, "ai" a behaviour
// script, "sound" a sample clip, "tiles" the block tiles, "atlas" the block atlas,
// "placeholders" stand-in pictures for a list of picture names). The zrtool
// program passes its arguments here; tests call it directly. Each run is independent and keeps
// nothing.

#include <ostream>
#include <string>
#include <vector>

namespace ZRTool {

// args exclude the program name: {"pack", "<sheet folder>", "<output file>"}. Messages go to
// out, problems to err. 0 on success, 1 when the step failed, 2 for a wrong command line.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRTool
