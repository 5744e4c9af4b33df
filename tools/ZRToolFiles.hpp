#pragma once
// File output shared by the content tools.

#include <filesystem>
#include <string>

#include "engine/core/bytes.hpp"

namespace ZRTool {

// Writes next to the target and renames over it, so a failed step leaves the old file whole.
// False with the reason in error.
bool WriteFileAtomically(const std::filesystem::path& target, const engine::Bytes& bytes, std::string& error);

}  // namespace ZRTool
