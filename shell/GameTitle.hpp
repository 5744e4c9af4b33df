#pragma once
// GameTitle: the title page. Here only the login notice it keeps for showing: the login reply
// hands it over when the server sends a notice that is still due. One instance, found through
// Instance(); main thread only.

#include <string>

#include "foundation/framework/ZRBaseManager.hpp"

class GameTitle : public ZRSingleton<GameTitle> {
 public:
  bool m_bNotice = false;  // a notice waits to be shown
  int m_nNoticeType = 0;
  std::string m_szNoticeTitle;
  std::string m_szNoticeText;
  std::string m_szNoticeDate;
  int m_nNoticeReward = 0;

  // Stores the five values and sets m_bNotice.
  void ShowNotice(int nType, const std::string& szTitle, const std::string& sztext, const std::string& szDate,
                  int Reward);
};
