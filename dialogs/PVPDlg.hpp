#pragma once
// PVPDlg: the duel window (WindowUI) with its usage code 7, reached through Instance(). It runs a
// whole duel: the opponent's search, the map load, the camera introduction, the fight against
// the clock, the result screen and the report. The count of duels won makes the next opponent
// stronger. Main thread only.

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui/framework/WindowUI.hpp"

class ZRFightUser;

class PVPDlg : public WindowUI<PVPDlg> {
 public:
  // Waits and limits, seconds.
  static constexpr float kWaitStart = 0.4f;       // before the search
  static constexpr float kSearchTimeout = 10.0f;  // one search request
  static constexpr int kSearchTries = 3;
  static constexpr float kWaitFound = 1.0f;    // after the opponent arrived
  static constexpr float kMapTimeout = 4.0f;   // the map load
  static constexpr float kWaitIntro = 1.0f;    // before the introduction
  static constexpr float kCameraMove = 10.0f;  // the introduction cameras' travel along z
  static constexpr float kWaitEndIntro = 0.4f;
  static constexpr float kWaitResult = 1.0f;
  static constexpr int kFirstUseFlag = 30;   // the profile's first-duel flag
  static constexpr int kHelpRankPoint = 10;  // rank points from which the help follows the advert
  static constexpr int kValueListFlag = 6;   // the scripted UI flag of the result

  // View groups of m_gObject.
  static constexpr int kViewSearch = 0;
  static constexpr int kViewFight = 1;
  static constexpr int kViewPrompt = 2;
  static constexpr int kViewResult = 3;

  // Fields, in declared order; the scene sets the objects.
  bool m_bContinueGame = false;  // the duel was started by the play-again button
  static constexpr int COUNT = 7;
  std::vector<engine::Ref<engine::SceneObject>> m_gHide;       // play-screen objects hidden during a duel
  std::vector<int> MAPARRAY;                                   // map ids a duel may be fought on
  int m_nMAXTime = 100;                                        // duel length, seconds
  std::vector<engine::Ref<engine::SceneObject>> m_gObject;     // view groups: search, fight, prompt, result
  engine::Ref<engine::ui::Text> m_kCount;                      // text: the introduction countdown
  engine::Ref<engine::ui::Text> m_kTimerText;                  // text: time left
  int m_nTargetUser = 0;                                       // the opponent's user id
  engine::Ref<engine::SceneObject> m_gPVP;                     // object: the duel's HUD
  engine::Ref<engine::SceneObject> m_gInfo;                    // object: the introduction info panel
  std::vector<engine::Ref<engine::SceneObject>> m_gPos;        // objects: placement points, [0] player, [1] opponent
  std::vector<engine::Ref<engine::render::Camera>> m_gCamera;  // cameras: the two introduction cameras
  float m_fCamPos[2] = {0.0f, 0.0f};                           // their starting z, taken on the first frame
  std::vector<engine::Ref<engine::SceneObject>> m_gResult;     // objects: [0] win picture, [1] loss picture
  engine::Ref<ZRFightUser> m_gTarget;                          // the opponent; none while searching or destroyed
  std::vector<engine::Ref<engine::ui::Text>> m_kName;          // texts: [0] player, [1] opponent
  std::vector<engine::Ref<engine::ui::Text>> m_kScore;         // texts: rank points
  std::vector<engine::Ref<engine::ui::Text>> m_kDamage;        // texts: damage
  std::vector<engine::Ref<engine::ui::Text>> m_kHP;            // texts: hit points
  engine::Ref<engine::ui::Text> m_TargetRanking;               // text: the opponent's ranking
  std::vector<engine::Ref<engine::ui::TextureImage>>
      m_gGradeImage;                                 // texture images: [0] player's grade, [1] opponent's
  engine::Ref<engine::ui::Slider> m_kMyHP;           // slider 0..1: the player's hit points
  engine::Ref<engine::ui::Slider> m_kTgHP;           // slider 0..1: the opponent's hit points
  engine::Ref<engine::SceneObject> m_tGoldPos;       // object: where the won tickets fly to
  engine::Ref<engine::SceneObject> m_gStarPos;       // object: where the stars fly to
  engine::Ref<engine::SceneObject> m_tStartStarPos;  // object: where the stars start
  engine::Ref<engine::SceneObject> m_gImage;         // object: the picture shaken on a loss
  engine::Ref<engine::SceneObject> m_bCloseBtn;      // object: the close button
  std::string m_szTargetname;                        // the opponent's name
  bool m_bResult = false;                            // result of the last finished duel
  int m_nTargetScore = 0;                            // not used
  int m_nTargetGrade = 0;                            // not used
  int m_nTargetDamage = 0;                           // not used
  int m_nTargetHP = 0;                               // not used
  static inline int m_nPVPCount = 0;                 // duels won since the app started
  bool m_bExitflag = false;                          // the result prompt's button was pressed

  int GetUINumber() override { return 7; }
  // OpenGame, then the framework's open.
  void Open() override;
  // Leaves the duel: routines stopped, the play page closed, the space map shown; a lost duel
  // plays a rewarded advert except the very first; then the framework's close.
  void Close() override;

  // Opens the window.
  void Show();
  // Resets the window and starts the duel routine.
  void OpenGame();
  // The play-again button: a new duel on the same play page.
  void OnContinuGame();
  // The result prompt's button.
  void CloseEnd();
  // The help bubble shown after the advert of a lost duel.
  void CloseHelpAD();
  // Restarts the app from the boot scene.
  void GoExit();

  // A duel opponent for nID; none for 0 or the player's own id.
  ZRFightUser* MakeUser(int nID);
  // Shows view group nType only.
  void SetActiveObject(int nType);
  // Names, scores, damage, hit points, ranking and grades of both ships; only with an opponent.
  void UpdateUserInfo();

  void onStart() override;

  // The routines.
  engine::Routine IRun();
  engine::Routine FindUser();
  engine::Routine LoadMap();
  engine::Routine CameraWalking();
  engine::Routine StartEffect();
  engine::Routine ResultGame(bool bResult);

  // The search reply.
  void OnFindUser(const engine::Json& jData);
  // The report reply.
  void OnUpdatePVP(const engine::Json& jData);

 private:
  bool m_bReportDone = false;
};
