#pragma once
// CoininfoDlg: the currency top bar, a popup (MessageWindow) reached through Instance(). What
// stands so far is its opening and closing, which every page does by its coin-bar setting; the
// icons, the pulse on a wallet change and the shop buttons come with the shop windows. Main
// thread only.

#include "ui/framework/MessageWindow.hpp"

class CoininfoDlg : public MessageWindow<CoininfoDlg> {};
