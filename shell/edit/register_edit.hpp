#pragma once
// Registration of the ship editor's types, one function per part.

namespace engine {
class TypeRegistry;
}

namespace shell {

// GameEdit and its slots (register_page.cpp).
void registerEditPage(engine::TypeRegistry& r);
// ZREditCtrl, DetectEditChang and the camera stubs (register_controls.cpp).
void registerEditControls(engine::TypeRegistry& r);
// EditInvenDlg (register_palette.cpp).
void registerEditPalette(engine::TypeRegistry& r);

}  // namespace shell
