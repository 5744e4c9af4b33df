/*
 * Tells the player what destroyed the ship and leads back to the space map on closing; a second
 * window lets a talk follow a grade-up. Both Close overrides do their own work before the
 * framework's close, and a missing map or talk window is only logged.
 */
#include "dialogs/DieMessageDlg.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "shell/Space_Map.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

void DieMessageDlg::Show(const std::string& szname) {
  if (engine::ui::Text* text = m_kName.get()) {
    text->object().setActive(true);
    const ZRHero* hero = ZRHero::Instance();
    // Without a player ship only an empty name counts as a collision; any other name is shown as
    // the killer, put into the sentence after it is localised.
    const bool bSelf = szname.empty() || (hero != nullptr && szname == hero->object().name());
    text->setText(bSelf ? std::string("블록 충돌로 파괴되었습니다.")
                        : engine::text::format(ZRLib::Localize("[{0}]에게 당했습니다!!!"), {szname}));
  }
  Open();
}

void DieMessageDlg::Close() {
  if (Space_Map* map = Space_Map::Instance()) {
    map->Show(-1);
  } else {
    engine::log::warn("DieMessageDlg: no space map page");
  }
  CloseTempInven();
  WindowUI<DieMessageDlg>::Close();
}

void GradeUpDlg::Close() {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  // The grade is tested at closing, not when the talk starts kTalkDelay later.
  if (profile != nullptr && profile->m_nGrade == 1) callLater([this] { BeginTalk(); }, kTalkDelay, "BeginTalk");
  EffectUIDlg<GradeUpDlg>::Close();
}

void GradeUpDlg::BeginTalk() {
  if (TalkMessageDlg* talk = TalkMessageDlg::Instance()) {
    talk->Show("행성 정복을 축하해요!&이제! 행성의 모든 블록을 캘 수 있어요~", nullptr);
  } else {
    engine::log::warn("GradeUpDlg: no talk window");
  }
}
