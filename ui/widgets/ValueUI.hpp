#pragma once
// ValueWidget: the machinery of a data-bound value widget. A key typed into it in the editor is
// looked up every m_fDelay seconds while play runs, and the answer is shown the way the element
// suits: a text, a slider, a texture, an item icon, a sprite, a fill, an item panel, a shown or
// hidden child, or a number that counts up. A subclass answers the keys.
// ValueUI: the game's value widget and its key table; the shared hand-off slots between dialogs
// and the keys live here too.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/framework/ZRStruct.hpp"

namespace engine::ui {
class Text;
class Slider;
class TextureImage;
class Image;
}  // namespace engine::ui
class ItemInfoSlot;

class ValueWidget : public engine::Component {
 public:
  // How the value is shown; AUTO is resolved when the component wakes.
  enum class UITYPE : std::int32_t {
    AUTO = 0,
    TEXT = 1,
    SLIDER = 2,
    FACE = 3,
    TEXTURE = 4,
    ICON = 5,
    SPRITE = 6,
    SPRITESLIDER = 7,
    ITEMSLOT = 8,
    SHOWHIDE = 9,
    INC_NUMBER = 10,
  };

  // Fields, in declared order. Set in the editor:
  std::string m_szValues;     // the key
  std::string m_szFormat;     // optional "{0}" format
  std::string m_szMaxValues;  // optional second key: after "/", the denominator, or a bound
  float m_fDelay = 0.3f;      // seconds between two refreshes
  UITYPE m_Type = UITYPE::AUTO;
  // Found on the same element when the component wakes:
  engine::Ref<engine::ui::Text> m_kText;
  engine::Ref<engine::ui::Slider> m_kSlider;
  engine::Ref<engine::ui::TextureImage> m_kRawImage;
  engine::Ref<engine::ui::Image> m_kSprite;
  engine::Ref<ItemInfoSlot> m_kItemInfo;
  // Run-time state:
  std::int32_t m_nTempValue = 0;     // the number the count-up shows now
  std::int32_t m_nTempMaxValue = 0;  // the number the running count-up moves to
  bool m_bTempRun = false;           // a count-up runs
  bool m_bDWTFlag = false;           // a show/hide scale animation runs

  void onWake() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  // The answer to a key as text; "" for a key that is not listed and for an empty key.
  virtual std::string GetValueString(std::string_view szValue) = 0;
  // The elapsed part of the countdown for "남은시간", else the answer read as a float. A
  // result that is not a finite number is 0.
  float GetValueRate(std::string_view szValue);
  // One refresh by m_Type.
  void UpdateData();
  // Ends a running count-up at once, showing its target.
  void EndTask();

  // The refresh loop and the count-up.
  engine::Routine IRun();
  engine::Routine IncRun();

 protected:
  // The countdown behind "남은시간": its start in game time and its length.
  virtual float TimerStart() const = 0;
  virtual float TimerLength() const = 0;
  // A text as shown: the answer and the format pass through it (unchanged by default).
  virtual std::string Localize(const std::string& sz) const { return sz; }

 private:
  bool m_bStarted = false;  // the first start has run; later enables restart the loop
  void StartLoop();
  void ShowHide(std::int32_t nValue);
  void StartCount(std::int32_t nValue);
  void SetText(const std::string& sz);
};

class ValueUI : public ValueWidget {
 public:
  // Game time in seconds at which the shared timer started, and its length.
  static inline float g_fStartTimer = 0.0f;
  static inline float g_fLifeTimer = 0.0f;
  // The open purchase confirmation: goods name and description keys, currency, price text.
  static inline std::string g_szGoodsName;
  static inline std::string g_szGoodsHelp;
  static inline std::int32_t g_nCoinType = 0;
  static inline std::string g_szPrice;
  // The item record last selected in a list row, in the ship editor or in the shop preview.
  static inline ZRStruct::GITEMDATA g_kSelectItemData{};

  // By the game's key table (below); the format and the answer shown with it are localized.
  std::string GetValueString(std::string_view szValue) override;
  // An upgrade of weapon slot 1 (damage or range) is affordable with the wallet's gold.
  static bool Check_Enchant();

  // The keys the table answers, in table order.
  static std::vector<std::string_view> KeyList();

 protected:
  float TimerStart() const override { return g_fStartTimer; }
  float TimerLength() const override { return g_fLifeTimer; }
  std::string Localize(const std::string& sz) const override;
};
