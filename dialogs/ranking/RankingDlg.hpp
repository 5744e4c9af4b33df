#pragma once
// RankingDlg: the rankings page (PageUI), reached through Instance(). Its list shows the players
// of one grade, by ship price or by likes from the server, 30 rows a batch, or for a beginner
// (grade 0) a ranking built here from the other beginners' rows with invented scores. The
// selected row's ship is previewed in the capture box; the player can like the selected player.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "ui/framework/PageUI.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Slider;
}  // namespace ui
}  // namespace engine

class RankingDlg : public PageUI<RankingDlg> {
 public:
  // One row of the beginner ranking.
  struct CHODATA {
    int Id = 0;  // user id
    std::string Name;
    int RankPoint = 0;
    int Grade = 0;
    int Like = 0;
    int Price = 0;
    int Ranking = 0;
  };

  // Rows per server batch.
  static constexpr int MaxCount = 30;
  // The list requests by grade, by ship price and by likes.
  static constexpr const char* kGradeList = "RankingReceive2";
  static constexpr const char* kPriceList = "PriceRankingReceive";
  static constexpr const char* kLikeList = "LikeRankingReceive";
  // Tab groups (m_nGroupType): group m_nGroupType - 1 of m_gGroup is shown.
  static constexpr int kGroupGrade = 1;
  static constexpr int kGroupLike = 2;
  static constexpr int kGroupPrice = 3;
  // The preview slider's value on every refresh.
  static constexpr float kSliderDefault = 0.7f;
  // Seconds between two batches of IDBRun.
  static constexpr float kPageWait = 4.0f;

  // Fields, in declared order; the scene sets the references.
  std::vector<engine::Ref<engine::SceneObject>> m_gGroup;  // tab groups: 0 grades, 1 likes, 2 price
  engine::Ref<engine::ui::Slider> m_kSlider;               // zoom slider of the ship preview, 0..1
  int m_prnum = -1;                                        // the last selected row
  // The beginner ranking in its last built order, and the player's own row in it (null until
  // the beginner data has arrived).
  std::vector<std::shared_ptr<CHODATA>> m_kChoboDB;
  std::shared_ptr<CHODATA> m_kCHODATAByHero;

  // Usage-log code of the rankings page.
  int GetUINumber() override { return 6; }
  // UI type RANKING, then the framework's set-up.
  void OnceFunction() override;
  // Closes the space map page, hides the player's ship, then the page opens on the player's
  // grade.
  void Open() override;
  // Shows the player's ship again and closes the preview, then the page closes.
  void Close() override;

  // --- Tabs ---
  // The player's grade.
  void OnRanking();
  // Grades 1..7.
  void OnRank_bronze();
  void OnRank_silver();
  void OnRank_gold();
  void OnRank_Platinum();
  void OnRank_Diamond();
  void OnRank_Master();
  void OnRank_GrandMaster();
  void OnPriceRanking();
  void OnLikeRanking();

  // --- Rows and buttons ---
  // Tab groups, slider, then the list refreshed.
  void UpdateData() override;
  // The list's row num: its player's ship previewed; nothing for the row already selected.
  void OnSelect(int num) override;
  // The preview ship's scale from the slider: 1 - value + 0.2 on every axis.
  void OnScaleChange();
  // Likes or takes back the like of the selected row's player; nothing for the player's own row.
  void OnAddLike();

  // --- The beginner ranking ---
  // Asks the server once for the other beginners' rows; nothing once the own row exists.
  void InitChoboData();
  // The reply of InitChoboData: the own row, then the other beginners' rows (the player's id
  // skipped), at most MaxCount of them.
  void ReceiveChoboData(const engine::Json& jData);
  // Rebuilds the beginner ranking and sets the profile's ranking from the player's own row;
  // nothing before that row exists.
  void MakeChoboData();

  // Pages the server list: every kPageWait seconds the next MaxCount rows, until the list has
  // no more.
  engine::Routine IDBRun();

  // The list parameters: the first batch of a grade, of the price and like lists, a later batch.
  static std::string GradeParam(int nGrade);
  static std::string FirstParam();
  static std::string NextParam(int nStart);

 private:
  // Grade 0 shows the beginner ranking; any other the server list of that grade.
  void _OnRanking(int Grade);
  void _OnChoboRanking();
  // The server list szList with group nGroup and the first batch's parameters; then paging and
  // the player's own ranking asked.
  void ShowServerList(int nGroup, const char* szList, const std::string& szParam);
  // Stops paging, hides the preview ship and forgets the selected row.
  void ResetTab();
  // The beginner ranking's cell (nRow, nColumn) as text; "" outside.
  std::string ChoboValue(int nRow, int nColumn) const;
  void SetSlider();
};
