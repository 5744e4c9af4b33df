#pragma once
// ValueUI: the data-bound value widget. The shared hand-off slots between dialogs and the value
// keys live here.

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "foundation/framework/ZRStruct.hpp"

class ValueUI : public engine::Component {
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
};
