#pragma once
// GameEdit: the player's ship block editor, a page (PageUI) reached through Instance(). What
// stands so far is the page itself, whose shown state pauses the inventory upload; the editing
// comes with the ship editor. Main thread only.

#include "ui/framework/PageUI.hpp"

class GameEdit : public PageUI<GameEdit> {};
