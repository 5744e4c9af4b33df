/*
 * Fills the popup, books the ticket and drives the timed sequence with two routines. Show resets
 * m_bBomb and m_nCount, hides the stars and starts IRun; IRun plays the star effect towards end
 * point 0, may start IMoveStar for entry 1, and closes the window. Stars, end points and start
 * positions are paired by index, so their lists must keep the same order.
 */
#include "dialogs/MultiRewardDlg.hpp"

#include <algorithm>

#include "dialogs/TempInvenDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/text.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "shell/Analytics.hpp"
#include "ui/popups/NoticeMessage.hpp"

using ZRVexalLib::ZRLib;

namespace {

constexpr float kNearEnough = 0.1f;   // a star this close to its end point has arrived
constexpr float kFollowRate = 10.0f;  // share of the remaining way a star flies per second

}  // namespace

engine::SceneObject* MultiRewardDlg::Star(int num) const {
  if (num < 0 || num >= static_cast<int>(m_gStar.size())) return nullptr;
  return m_gStar[static_cast<std::size_t>(num)].get();
}

void MultiRewardDlg::Show(CBClose Function) {
  if (engine::services::Analytics* a = ShellAnalytics()) a->event("post_score", {});
  engine::log::info("MultiRewardDlg: draw " + std::to_string(engine::globalRandom().range(0, 100)));
  // IRun reads this flag about 0.3 s after the opening, so it holds the star back only when set
  // after Show and before that moment.
  m_bBomb = false;
  if (engine::ui::Text* t = m_kResultText.get()) {
    // The text takes m_nCount before it returns to 1 below, so a count holds for one opening: with
    // 3 set beforehand this Show prints 3, and the next one prints 1 unless the count is set
    // again.
    t->setText(engine::text::format(ZRLib::Localize("{0}개의 랭킹포인트와 입장교환권 획득!"), {m_nCount}));
  }
  if (engine::ui::Text* t = m_kResultText2.get()) t->setText("입장권으로 교환해서 사용하세요!");
  if (engine::SceneObject* item = m_kItem.get()) item->setActive(false);
  m_nCount = 1;
  if (NoticeMessage* toast = NoticeMessage::Instance()) toast->Close();
  for (const auto& star : m_gStar) {
    if (engine::SceneObject* s = star.get()) s->setActive(false);
  }
  CloseFuction = std::move(Function);
  if (TempInvenDlg* bag = TempInvenDlg::Instance()) {
    bag->AddItem(kTicketItem);
    bag->UpdateData();
  } else {
    engine::log::warn("MultiRewardDlg: no mining bag; the ticket is not kept");
  }
  Open();
  // Ends the run of an opening still on screen, whose Close would otherwise cut this one short.
  stopRoutine("IRun");
  startRoutine(IRun(), "IRun");
  if (engine::ui::Image* bk = m_bkImage.get()) {
    // The earlier fade has to stop before alpha returns to 1, or two tweens would write the same
    // colour.
    m_kFade.Kill();
    bk->color.a = 1.0f;
    m_kFade.p = engine::tween::fade(*bk, 0.0f, kFadeTime);
  }
}

engine::Routine MultiRewardDlg::IRun() {
  co_await engine::nextFrame();
  if (ZRResourceManager* resources = ZRResourceManager::Instance(); resources != nullptr && !m_gStarEndPos.empty()) {
    resources->MoveObjectStar(m_gStarEndPos[0].get(), 1, m_gStarImage.get());
  }
  co_await engine::seconds(0.3f);
  if (!m_bBomb) {
    stopRoutine("IMoveStar");
    startRoutine(IMoveStar(1), "IMoveStar");
  }
  co_await engine::seconds(2.0f);
  Close();
}

engine::Routine MultiRewardDlg::IMoveStar(int num) {
  engine::SceneObject* star = Star(num);
  const engine::SceneObject* end = num >= 0 && num < static_cast<int>(m_gStarEndPos.size())
                                       ? m_gStarEndPos[static_cast<std::size_t>(num)].get()
                                       : nullptr;
  // A negative num has already left both pointers null, so only the upper bound of m_vStartPos
  // needs a test.
  if (star == nullptr || end == nullptr || num >= static_cast<int>(m_vStartPos.size())) {
    engine::log::warn("MultiRewardDlg: star " + std::to_string(num) + " or its end point is missing");
    co_return;
  }
  engine::Ref<engine::SceneObject> ref(star);
  engine::Ref<engine::SceneObject> target(const_cast<engine::SceneObject*>(end));
  if (auto* particles = star->getComponentInChildren<engine::render::ParticleEmitter>(true)) particles->play();
  star->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  star->transform().setPosition(m_vStartPos[static_cast<std::size_t>(num)]);
  star->setActive(true);
  co_await engine::seconds(1.0f);
  if (engine::SceneObject* s = ref.get()) m_kStarScale.p = engine::tween::scale(s->transform(), 0.5f, 0.6f);
  // The star and its end point may go with the scene: the flight ends then.
  while (true) {
    engine::SceneObject* s = ref.get();
    const engine::SceneObject* e = target.get();
    if (s == nullptr || e == nullptr) co_return;
    const engine::Vec3 to = e->transform().position();
    const engine::Vec3 at = s->transform().position();
    if ((to - at).magnitude() < kNearEnough) break;
    // At a frame time of 0.02 s the step is 20% of the rest: 10 units shrink to 8, then 6.4, and
    // fall below 0.1 after 21 frames. The cap at 1 keeps a frame longer than 0.1 s from
    // overshooting.
    s->transform().setPosition(at + (to - at) * std::min(1.0f, kFollowRate * engine::Time::delta()));
    co_await engine::nextFrame();
  }
  co_await engine::seconds(1.0f);
  if (engine::SceneObject* s = ref.get()) s->setActive(false);
  co_await engine::nextFrame();
}
