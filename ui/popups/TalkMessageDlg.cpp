/*
 * Splits a talk into pages, then types them in a coroutine while the robot is held in front of the
 * camera. Show sets up the pages, robot and bubble before it starts ShowText, which closes the
 * window after the last page. Taps reach the running coroutine through m_nClickCount, which it
 * checks before each character. A window type of 2 is passed to HelpMessageDlg instead.
 */
#include "ui/popups/TalkMessageDlg.hpp"

#include <utility>

#include "engine/scene/scene_object.hpp"
#include "foundation/data/ZRLocalization.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/popups/HelpMessageDlg.hpp"
#include "ui/widgets/ZRCharacter.hpp"

namespace {

std::string Localize(const std::string& sz) {
  const ZRLocalization* loc = ZRLocalization::Instance();
  return loc != nullptr ? loc->GetLanguage(sz) : sz;
}

// Byte length of the UTF-8 character starting at sz[i] (1 for a stray continuation byte).
std::size_t CharLen(const std::string& sz, std::size_t i) {
  // Continuation bytes look like 10xxxxxx, so masking with 0xC0 leaves 0x80; for the bytes E2 82
  // AC starting at i the loop ends with n = 3. The size check stops it at a truncated end.
  std::size_t n = 1;
  while (i + n < sz.size() && (static_cast<unsigned char>(sz[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

// Localizing the whole first lets one key stand for a text that itself holds '&'. Empty parts are
// kept as pages: splitting "a&&b" gives three and "a&" gives two.
std::vector<std::string> ZRSplitPages(const std::string& szText, bool bWhole) {
  const std::string whole = bWhole ? Localize(szText) : szText;
  std::vector<std::string> pages;
  std::size_t start = 0;
  while (true) {
    std::size_t at = whole.find('&', start);
    pages.push_back(Localize(whole.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return pages;
}

void TalkMessageDlg::Show(const std::string& szText, CBClose CloseFunc) {
  m_fLifetime = 3.0f;
  m_nClickCount = 0;
  CloseFuction = std::move(CloseFunc);
  Show(1, ZREnum::TALKTYPE::HAPPY, szText, {-3.43f, -1.64f, 8.65f}, {-335.0f, 219.0f}, 0.0f, 0.0f);
}

void TalkMessageDlg::Show(int nWtype, ZREnum::TALKTYPE tType, const std::string& szText2, engine::Vec3 vDummypos,
                          engine::Vec2 vUIPos, float fDist, float fDelaytime) {
  if (nWtype == 2) {
    if (HelpMessageDlg* help = HelpMessageDlg::Instance()) {
      help->Show(szText2, nullptr, 5.0f);
    } else {
      engine::log::warn("TalkMessageDlg: no HelpMessageDlg");
    }
    return;
  }
  // A talk shown over a running one replaces it: the old pages stop typing.
  stopRoutine("ShowText");
  // Must be zero before ShowText starts, or its typing loop would skip straight to whole pages.
  m_nClickCount = 0;
  m_kList = ZRSplitPages(szText2, true);
  m_nSelectMode = nWtype;
  if (engine::SceneObject* group = SelectGroup()) group->makeUi().setAnchoredPosition(vUIPos);
  m_Actor = tType == ZREnum::TALKTYPE::ENEMY ? m_kEnemyActor : m_kFriendActor;
  m_fDist = fDist;
  m_szSound = tType == ZREnum::TALKTYPE::ENEMY ? "Robots3" : "Robots2";
  if (ZRCharacter* actor = m_Actor.get()) actor->Show(tType);
  m_vDummy = vDummypos;
  // The timer runs beside the typing, and whichever ends first closes the window: with 2 s and one
  // page of five characters the timer wins, as the typing path needs 0.3 + 5 * 0.05 + 1 + 2 = 3.55
  // s.
  if (fDelaytime > 0.0f) {
    stopRoutine("DelayClose");
    startRoutine(DelayClose(fDelaytime), "DelayClose");
    m_fLifetime = fDelaytime;
  }
  startRoutine(ShowText(0), "ShowText");
  Open();
}

engine::Routine TalkMessageDlg::DelayClose(float fTime) {
  co_await engine::seconds(fTime);
  Close();
}

engine::ui::Text* TalkMessageDlg::ShownText() const {
  if (m_nSelectMode < 0 || m_nSelectMode >= static_cast<int>(m_kText.size())) return nullptr;
  return m_kText[static_cast<std::size_t>(m_nSelectMode)].get();
}

engine::Routine TalkMessageDlg::ShowText(std::size_t nPage) {
  for (std::size_t k = nPage; k < m_kList.size(); ++k) {
    PlaceActor();
    const std::string page = m_kList[k];
    if (engine::ui::Text* t = ShownText()) t->setText("");
    co_await engine::seconds(kStartWait);
    std::string shown;
    int nIndex = 0;
    for (std::size_t i = 0; m_nClickCount == 0 && i < page.size(); ++nIndex) {
      // i counts bytes and nIndex characters, so the sound plays at characters 0, 10, 20, about
      // every 0.5 s.
      if (nIndex % 10 == 0) {
        if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound(m_szSound, nullptr, 1.0f);
      }
      std::size_t n = CharLen(page, i);
      shown += page.substr(i, n);
      i += n;
      if (engine::ui::Text* t = ShownText()) t->setText(shown);
      co_await engine::seconds(kCharTime);
    }
    if (engine::ui::Text* t = ShownText()) t->setText(page);
    co_await engine::seconds(kPageWait);
  }
  // The last page has already had kPageWait, so a 3 s lifetime keeps it for 4 s once complete.
  co_await engine::seconds(m_fLifetime);
  Close();
}

void TalkMessageDlg::OnClick() {
  ++m_nClickCount;
  if (m_nClickCount >= 2) Close();
}

void TalkMessageDlg::ShowChar() {
  m_nClickCount = 0;
  if (ZRCharacter* actor = m_Actor.get()) actor->Show(ZREnum::TALKTYPE::HAPPY);
}

void TalkMessageDlg::UpdateChar(float fDist, const engine::Vec3& vDummy) {
  m_fDist = fDist;
  m_vDummy = vDummy;
}

void TalkMessageDlg::PlaceActor() {
  ZRCharacter* actor = m_Actor.get();
  engine::render::Camera* cam = m_gCamera.get();
  if (actor == nullptr || cam == nullptr) return;
  const engine::Transform& ct = cam->transform();
  const engine::Vec3 camPos = ct.position();
  engine::Transform& at = actor->transform();
  // m_vDummy is added as it stands, in world axes, and does not turn with the camera.
  at.setPosition(camPos + ct.forward() * m_fDist + m_vDummy);
  at.lookAt(camPos);
}

void TalkMessageDlg::onUpdate() {
  if (bShow) PlaceActor();
}

void TalkMessageDlg::Close() {
  // Both robots are closed, since a replacing talk may have switched m_Actor from one to the
  // other.
  if (ZRCharacter* a = m_kFriendActor.get()) a->Close();
  if (ZRCharacter* a = m_kEnemyActor.get()) a->Close();
  MessageWindow<TalkMessageDlg>::Close();
}
