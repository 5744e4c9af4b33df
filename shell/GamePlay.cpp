#include "shell/GamePlay.hpp"

bool GamePlay::IsTutoMulti() {
  const GamePlay* page = Instance();
  return page != nullptr && page->m_bTutoMulti;
}

void GamePlay::SetDieDrone() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}

void GamePlay::SetBossDie() {
  m_nKillCount(m_nKillCount() + 1);
  UpdateWarInfo();
}
