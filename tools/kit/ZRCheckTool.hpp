#pragma once
// ZRCheckTool: the "check" sub-command of zrtool, which loads every file under a content root
// back through the game's own readers: the data pack and its sheets, the face maps, the ship and
// build-object documents, the other game documents, the settings file, the block groups,
// pictures, sounds, meshes, materials, sprites, fonts and templates. A kind the game has no
// reader for is noted and skipped, never a failure. Writes nothing.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/ZRTool.hpp"

namespace ZRCheckTool {

struct Result {
  int loaded = 0;
  std::vector<std::string> skipped;   // "path: why", in path order
  std::vector<std::string> failures;  // "path: why", in path order
};

// Every regular file under root (paths relative to it, in byte order). Templates need a
// running scene world with the game's types registered; the current resources are pointed at
// root for the run, and the previous ones are current again after it.
Result Check(const std::filesystem::path& root);

// zrtool check <content root>: one line per failure and a summary; 0 only when all of it loads.
// The templates are made with the types registerGameTypes registers; without it nothing is checked.
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ZRTool::TypeRegistration& registerGameTypes);

}  // namespace ZRCheckTool
