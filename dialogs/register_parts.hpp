#pragma once
// Registration of the dialogs' feature groups, called from registerTypes.

namespace engine {
class TypeRegistry;
}

namespace dialogs {

// The upgrade page, its rows and the enchant choice.
void registerUpgrades(engine::TypeRegistry& r);
// The hangar.
void registerHangar(engine::TypeRegistry& r);
// The editor's block change dialog.
void registerChangeBlock(engine::TypeRegistry& r);
// The shape shop, its rows and the palette's shape buttons.
void registerShapes(engine::TypeRegistry& r);
// The capture box.
void registerCaptureBox(engine::TypeRegistry& r);
// The ship catalogue and the uploaded ship's purchase window.
void registerAirShop(engine::TypeRegistry& r);
// The ship upload and the starter ship offer.
void registerUpload(engine::TypeRegistry& r);
// The goods shop with its daily shop and rows.
void registerGoodsShop(engine::TypeRegistry& r);
// The item shop, its count window, the currency shop and the shelf rows.
void registerItemShop(engine::TypeRegistry& r);
// The duel window and its entry window.
void registerDuel(engine::TypeRegistry& r);
// The rankings page, the season list and the grade chart.
void registerRankings(engine::TypeRegistry& r);

}  // namespace dialogs
