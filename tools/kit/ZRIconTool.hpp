#pragma once
// ZRIconTool: the item icon list of the item sheet, and the "icons" sub-command of zrtool, which
// photographs the item models through Make3DIcon's capture run.
//
//   zrtool icons <data pack file> <content root> <output folder>
//
// The content root is a resource folder (e.g. the build's content/Resources) holding the item
// models as "ItemObject/{filename}" templates; each model stands for the icon name of the first
// item row naming its file. Icons go to "{output folder}/ItemIcon/{icon name}.png". The capture
// runs on the offscreen GL renderer when this build has one and a context can be made, else on
// the null renderer, which draws nothing: then no icon is written, and the run says so.

#include <ostream>
#include <string>
#include <vector>

class ZRTableManager;

#include "tools/ZRTool.hpp"

namespace ZRIconTool {

inline constexpr const char* kItemSheet = "QRD_아이템 - 아이템";

struct ICONDATA {
  std::string szName;  // the item sheet's "iconame"
  std::string szType;  // the "type" of the first row naming it
  std::string szFile;  // that row's "filename", its model's template
};

// One entry per non-empty icon name of the item sheet, for keys 1 .. its row count, in the order
// of each name's first row, with that row's type and file. Empty without the sheet.
std::vector<ICONDATA> MakeIconList(const ZRTableManager& tables);

// zrtool icons: 0 when the run ends (with or without icons); 1, writing nothing, when the pack
// cannot be read, has no item sheet, or the content root is not a folder. The models are made
// with the types registerGameTypes registers; without it nothing is run.
int RunIcons(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ZRTool::TypeRegistration& registerGameTypes);

}  // namespace ZRIconTool
