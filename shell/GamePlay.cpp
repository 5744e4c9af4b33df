#include "shell/GamePlay.hpp"

bool GamePlay::IsTutoMulti() {
  const GamePlay* page = Instance();
  return page != nullptr && page->m_bTutoMulti;
}
