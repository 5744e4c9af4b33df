#pragma once
// ZRPlaceholderTool: the "placeholders" sub-command of zrtool, which writes a small stand-in
// picture for every picture name of a list, so that a lookup by name finds a picture until the
// real one ships. Each call is independent and keeps nothing; a picture is a pure function of
// its name.
//
// The list is text, one resource path a line ("Texture/Gold_1", "Sprite/gem",
// "ItemIcon/icon_grass"), written as "{output folder}/{path}.png". Blank lines and lines
// starting with "#" are skipped; a path may be followed by the word "clear" for a fully
// transparent picture (the empty slot pictures). A path must be relative, with a folder and a
// name and no empty, "." or ".." part; a list with any other line writes nothing.
//
// Each picture is kSize x kSize, opaque, one flat colour picked from the path (its hue spread
// over the wheel, never too dark or too pale) inside a kBorder-pixel rim of half its brightness.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/image.hpp"

namespace ZRPlaceholderTool {

constexpr int kSize = 32;
constexpr int kBorder = 2;

struct Entry {
  std::string path;    // resource path without extension
  bool clear = false;  // fully transparent
};

// The entries of a list in their order, a repeated path once. Nothing when a line is refused;
// problems then holds one line per refused line ("line 3: \"../x\" refused: ...").
std::optional<std::vector<Entry>> ReadList(std::string_view text, std::vector<std::string>& problems);

// The picture of one entry.
engine::Image Paint(const Entry& entry);

// zrtool placeholders <list file> <output folder>: "{output folder}/{path}.png" for every entry.
int RunPlaceholders(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ZRPlaceholderTool
