#include "dialogs/shop/ShopItemSlot.hpp"
