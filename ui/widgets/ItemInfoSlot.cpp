/*
 * Fills text and icon children from the item and weapon tables, matching a text to its value by
 * the name of its object. ItemInfoSlot is filled on request and when enabled, while ItemInfoBox
 * refreshes itself from a routine and takes its count from the inventory instead of a field. The
 * table lookups fall back to default records without the data manager, so the fill code needs no
 * null checks of its own.
 */
#include "ui/widgets/ItemInfoSlot.hpp"

#include <string>

#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "net/economy/ZRInvenManager.hpp"

namespace {

using engine::text::equalsIgnoreCaseAscii;

// Children that are hidden still take their values, so a panel filled before it shows is right.
engine::ui::TextureImage* FirstTexture(const engine::SceneObject& gPanel) {
  return gPanel.getComponentInChildren<engine::ui::TextureImage>(true);
}

ZRStruct::GITEMDATA ItemData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetItemData(nItem) : ZRStruct::GITEMDATA{};
}

ZRStruct::WEAPON WeaponData(int nItem) {
  const ZRArrayManager* data = ZRArrayManager::Instance();
  return data != nullptr ? data->GetWeapon(nItem) : ZRStruct::WEAPON{};
}

void SetIcon(engine::ui::TextureImage* image, int nItem) {
  if (image == nullptr) return;
  // Without a resource manager the image keeps the texture it had.
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) image->texture = resources->GetItemIcon(nItem);
}

}  // namespace

void ItemInfoSlot::onEnable() {
  // Without the resource manager there are no icons to fetch, so the panel stays untouched until
  // UpdateData is called from elsewhere.
  if (ZRResourceManager::Instance() != nullptr) UpdateData();
}

void ItemInfoSlot::Empty() {
  engine::ui::TextureImage* image = FirstTexture(object());
  if (image == nullptr) return;
  if (ZRResourceManager* resources = ZRResourceManager::Instance()) image->texture = resources->GetTexture("Empty");
  for (engine::ui::Text* text : object().getComponentsInChildren<engine::ui::Text>(true)) text->setText("");
}

void ItemInfoSlot::UpdateData() {
  // Item 0 skips the table lookups and clears the "Count" text too, whatever m_nCount holds.
  if (m_nItem == 0) {
    Empty();
    return;
  }
  SetIcon(FirstTexture(object()), m_nItem);
  const ZRStruct::GITEMDATA r = ItemData(m_nItem);
  const ZRStruct::WEAPON w = WeaponData(m_nItem);
  for (engine::ui::Text* text : object().getComponentsInChildren<engine::ui::Text>(true)) {
    // A text whose name matches no branch keeps what it shows, so a panel can hold fixed captions.
    const std::string& name = text->object().name();
    if (equalsIgnoreCaseAscii(name, "Count")) {
      text->setText(std::to_string(m_nCount));
    } else if (equalsIgnoreCaseAscii(name, "Title")) {
      text->setText(r.m_szTitle);
    } else if (equalsIgnoreCaseAscii(name, "Grade")) {
      text->setText(ZRGlobal::GetGradeItemName(r.level));
    } else if (equalsIgnoreCaseAscii(name, "HP")) {
      text->setText(std::to_string(r.hp));
    } else if (equalsIgnoreCaseAscii(name, "Price")) {
      text->setText(std::to_string(r.price));
    } else if (equalsIgnoreCaseAscii(name, "Damage")) {
      text->setText(std::to_string(w.Damage));
    } else if (equalsIgnoreCaseAscii(name, "Speed")) {
      text->setText(std::to_string(w.Speed));
    } else if (equalsIgnoreCaseAscii(name, "Range")) {
      text->setText(std::to_string(w.Range));
    } else if (equalsIgnoreCaseAscii(name, "Powertitle")) {
      text->setText(GetPowerTitle(m_nItem));
    } else if (equalsIgnoreCaseAscii(name, "Power")) {
      const std::int32_t power = GetPower(m_nItem);
      // Zero power shows as an empty text rather than "0", in line with the empty caption of a
      // type that has no main power.
      text->setText(power != 0 ? std::to_string(power) : std::string());
    }
  }
}

// Type strings are compared with exact case, unlike the text names above. The branches have to
// list the same types as GetPower, or a caption would stand beside an empty value.
std::string ItemInfoSlot::GetPowerTitle(int nItem) {
  const std::string type = ItemData(nItem).type;
  if (type == "shipblock") return "HP";
  if (type == "weapon") return "공격";
  if (type == "Buster") return "속도";
  if (type == "폭탄") return "범위";
  return "";
}

// A block's power comes from the item record; the other three types need a second lookup, of the
// weapon record under the same id.
std::int32_t ItemInfoSlot::GetPower(int nItem) {
  const ZRStruct::GITEMDATA r = ItemData(nItem);
  if (r.type == "shipblock") return r.hp;
  if (r.type == "weapon") return WeaponData(nItem).Damage;
  if (r.type == "Buster") return WeaponData(nItem).Speed;
  if (r.type == "폭탄") return WeaponData(nItem).Range;
  return 0;
}

void ItemInfoBox::onEnable() { startRoutine(IRun(), "IRun"); }

void ItemInfoBox::UpdateData() {
  SetIcon(FirstTexture(object()), m_nItemID);
  const ZRInvenManager* inven = ZRInvenManager::Instance();
  // Count and title are fetched once before the loop, and texts sharing a name get the same value.
  // Without an inventory the count is 0.
  const std::string count = std::to_string(inven != nullptr ? inven->GetItemTotalCount(m_nItemID) : 0);
  const std::string title = ItemData(m_nItemID).m_szTitle;
  for (engine::ui::Text* text : object().getComponentsInChildren<engine::ui::Text>(true)) {
    const std::string& name = text->object().name();
    if (equalsIgnoreCaseAscii(name, "Count")) {
      text->setText(count);
    } else if (equalsIgnoreCaseAscii(name, "Title")) {
      text->setText(title);
    }
  }
}

engine::Routine ItemInfoBox::IRun() {
  while (true) {
    UpdateData();
    co_await engine::seconds(1.0f);
  }
}
