// zrtool: the content command line; see tools/ZRTool.hpp for the sub-commands.
#include <iostream>
#include <string>
#include <vector>

#include "app/game_types.hpp"
#include "tools/ZRTool.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ZRTool::Run(args, std::cout, std::cerr, app::registerGameTypes);
}
