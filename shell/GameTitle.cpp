#include "shell/GameTitle.hpp"

void GameTitle::ShowNotice(int nType, const std::string& szTitle, const std::string& sztext,
                           const std::string& szDate, int Reward) {
  m_nNoticeType = nType;
  m_szNoticeTitle = szTitle;
  m_szNoticeText = sztext;
  m_szNoticeDate = szDate;
  m_nNoticeReward = Reward;
  m_bNotice = true;
}
