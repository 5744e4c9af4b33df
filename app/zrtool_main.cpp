// zrtool: the content command line; see tools/ZRTool.hpp for the sub-commands.
#include <iostream>
#include <string>
#include <vector>

#include "tools/ZRTool.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ZRTool::Run(args, std::cout, std::cerr);
}
