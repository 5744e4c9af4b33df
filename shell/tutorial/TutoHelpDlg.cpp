/*
 * Drives a help bubble from opening to destruction. The two cursor variants go through the plain
 * Show, which resets the shared state and starts the typing routine, and then fill in the control,
 * its former place and the press mode. The routine waits a frame before reading that state, types
 * the pages, and closes the bubble on a tap or a press. Closing returns a lifted control before
 * the close action runs and the bubble is destroyed.
 */
#include "shell/tutorial/TutoHelpDlg.hpp"

#include <string>
#include <utility>

#include "engine/scene/destroy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/popups/TalkMessageDlg.hpp"

namespace {

using ZRVexalLib::ZRLib;

void SetActive(const engine::Ref<engine::SceneObject>& g, bool bActive) {
  if (engine::SceneObject* o = g.get()) o->setActive(bActive);
}

void SetLocalPosition(const engine::Ref<engine::SceneObject>& g, const engine::Vec3& v) {
  if (engine::SceneObject* o = g.get()) o->transform().setLocalPosition(v);
}

void SetPosition(const engine::Ref<engine::SceneObject>& g, const engine::Vec3& v) {
  if (engine::SceneObject* o = g.get()) o->transform().setPosition(v);
}

// Number of UTF-8 characters in sz (a stray continuation byte counts as one).
std::size_t CharCount(const std::string& sz) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < sz.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only the other bytes start a character:
    // a three-byte Hangul syllable followed by "A" is 4 bytes but counts 2. The first byte counts
    // whatever it is, which keeps the count in step with Prefix.
    if ((static_cast<unsigned char>(sz[i]) & 0xC0) != 0x80 || i == 0) ++n;
  }
  return n;
}

// The first n UTF-8 characters of sz.
std::string Prefix(const std::string& sz, std::size_t n) {
  // Each round takes one byte and the continuation bytes after it, so the cut never splits a
  // character. An n beyond the end gives the whole string.
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < sz.size(); ++k) {
    ++i;
    while (i < sz.size() && (static_cast<unsigned char>(sz[i]) & 0xC0) == 0x80) ++i;
  }
  return sz.substr(0, i);
}

void PlayVoice() {
  if (ZRResourceManager* res = ZRResourceManager::Instance()) {
    res->PlaySound("v" + std::to_string(ZRLib::Random(1, 4)), nullptr, 1.0f);
  }
}

// The talk part of the cursor view by direction: 0 left-bottom, 1 right, 2 top, 3 right-top.
bool CursorTalkPosition(int ndir, engine::Vec3& v) {
  // The offsets combine like bits: 1 moves x by -1200, 2 moves y by -204, and 3 does both. Another
  // value leaves v untouched, and ShowCursor then keeps the talk part where it is.
  switch (ndir) {
    case 0:
      v = {0.0f, 0.0f, 0.0f};
      return true;
    case 1:
      v = {-1200.0f, 0.0f, 0.0f};
      return true;
    case 2:
      v = {0.0f, -204.0f, 0.0f};
      return true;
    case 3:
      v = {-1200.0f, -204.0f, 0.0f};
      return true;
    default:
      return false;
  }
}

}  // namespace

void TutoHelpDlg::Show(bool bBkimage, const std::string& szTitle, int nSelect, CBClose cbfuc) {
  SetActive(m_gBkImage, bBkimage);
  szTemp = szTitle;
  SetActive(m_gNormalTalkDir, ZRLib::IsString(szTitle));
  m_bClickButton = false;
  // The cursor variants must set the control, its parent and the press mode after calling Show,
  // since these resets would wipe them.
  m_tTarget = {};
  m_tParent = {};
  CloseFuction = std::move(cbfuc);
  m_nSelectMode = nSelect;
  m_kList = ZRSplitPages(szTitle, true);
  // A routine still typing an earlier text would write into the same widgets, so it is stopped
  // first.
  stopRoutine("ITalk");
  startRoutine(ITalk(0), "ITalk");
  Open();
}

void TutoHelpDlg::ShowCursor(bool bBkimage, int ndir, engine::SceneObject* tTarget, bool bClickBtn,
                             const engine::Vec3& pos, const std::string& szTitle, CBClose cbfuc) {
  SetActive(m_gTalkDir, ZRLib::IsString(szTitle));
  if (engine::Vec3 v; CursorTalkPosition(ndir, v)) SetLocalPosition(m_gTalkDir, v);
  Show(bBkimage, szTitle, 1, std::move(cbfuc));
  m_tTarget = engine::Ref<engine::SceneObject>(tTarget);
  SetPosition(m_gCursor, pos);
  if (tTarget != nullptr) {
    m_tParent = engine::Ref<engine::SceneObject>(tTarget->parent());
    // The index has to be read before the control is moved to a layer, because the move gives it a
    // new place among other siblings.
    _nSiblingIndex = tTarget->siblingIndex();
    // A control the player must press goes above the backdrop; one only shown, below the cursor.
    if (engine::SceneObject* layer = (bClickBtn ? m_tParentDir : m_tDontClick).get()) tTarget->setParent(layer);
  }
  SetActive(m_gCursor1, bClickBtn);
  SetActive(m_gCursor2, !bClickBtn);
  SetActive(m_gCursor, true);
  if (tTarget != nullptr) tTarget->transform().setLocalScale(engine::Vec3::one());
  m_bClickButton = bClickBtn;
}

void TutoHelpDlg::ShowSimpleCursor(bool bRight, engine::SceneObject* tTarget, bool bClickBtn, const engine::Vec3& pos,
                                   const std::string& szTitle, CBClose cbfuc) {
  SetActive(m_gSimpleTalkDir, ZRLib::IsString(szTitle));
  SetLocalPosition(m_gSimpleTalkDir, bRight ? engine::Vec3{-1200.0f, 0.0f, 0.0f} : engine::Vec3::zero());
  Show(false, szTitle, 2, std::move(cbfuc));
  // m_tParent stays empty in this view, so Close neither moves the control nor resets its scale.
  m_tTarget = engine::Ref<engine::SceneObject>(tTarget);
  SetPosition(m_gSimpleCursor, pos);
  SetActive(m_gSimpleCursor1, bClickBtn);
  SetActive(m_gSimpleCursor2, !bClickBtn);
  SetActive(m_gSimpleCursor, true);
  if (tTarget != nullptr) tTarget->transform().setLocalScale(engine::Vec3::one());
  m_bClickButton = bClickBtn;
}

void TutoHelpDlg::Open() {
  bShow = true;
  for (auto& view : m_visible) SetActive(view, false);
  // A mode without a view leaves the whole set hidden.
  if (m_nSelectMode >= 0 && m_nSelectMode < static_cast<int>(m_visible.size())) {
    SetActive(m_visible[static_cast<std::size_t>(m_nSelectMode)], true);
  }
}

void TutoHelpDlg::Close() {
  engine::SceneObject* target = m_tTarget.get();
  engine::SceneObject* parent = m_tParent.get();
  // The control goes back before the close action, which may open the next step's bubble: that one
  // would otherwise record this bubble's layer as the control's parent. Left in the layer, the
  // control would also be destroyed with the bubble.
  if (target != nullptr && parent != nullptr) {
    // A control that was never lifted, because the layer was absent, keeps its current place among
    // its siblings.
    if (target->parent() != parent) {
      target->setParent(parent);
      target->setSiblingIndex(_nSiblingIndex);
    }
    target->transform().setLocalScale(engine::Vec3::one());
  }
  m_tParent = {};
  SetActive(m_gCursor, false);
  bShow = false;
  BaseUI::Close();
  engine::destroy(&object());
}

engine::ui::Text* TutoHelpDlg::ViewText() const {
  if (m_nSelectMode < 0 || m_nSelectMode >= static_cast<int>(m_kText.size())) return nullptr;
  return m_kText[static_cast<std::size_t>(m_nSelectMode)].get();
}

void TutoHelpDlg::SetText(const std::string& sz) const {
  if (engine::ui::Text* t = ViewText()) t->setText(sz);
}

bool TutoHelpDlg::TargetPressed(const engine::Ref<ZRButton>& button) {
  const ZRButton* b = button.get();
  // Without a button no press could ever arrive, so a null one ends the wait instead of holding
  // the bubble open forever.
  return b == nullptr || b->m_bClicked;
}

engine::Routine TutoHelpDlg::ITalk(int nPage) {
  _nPage = nPage > 0 ? static_cast<std::size_t>(nPage) : 0;
  while (true) {
    // This wait lets ShowCursor and ShowSimpleCursor finish setting the control and the press mode
    // after Show has started the routine.
    co_await engine::nextFrame();
    // A page outside the list is typed as empty text, so an empty list still gives a bubble that a
    // tap closes.
    const std::string text = _nPage < m_kList.size() ? m_kList[_nPage] : std::string();
    const std::size_t count = CharCount(text);
    SetText("");
    for (std::size_t n = 0; n < count; ++n) {
      // A tap shows the whole page and is used up.
      if (m_bClick) {
        m_bClick = false;
        break;
      }
      // A page of 23 characters plays a voice at n = 0, 10 and 20 and takes about 23 · 0.05 = 1.15
      // s to type.
      if (n % kVoiceEvery == 0) PlayVoice();
      SetText(Prefix(text, n + 1));
      co_await engine::seconds(kCharTime);
    }
    // Needed after a tap has broken off the typing, when only a prefix is on screen.
    SetText(text);
    ++_nPage;

    if (m_bClickButton) {
      // Only this page shows; the bubble goes once the highlighted control was pressed.
      const engine::SceneObject* target = m_tTarget.get();
      const engine::Ref<ZRButton> button(target != nullptr ? target->getComponentInChildren<ZRButton>() : nullptr);
      while (!TargetPressed(button)) co_await engine::nextFrame();
      Close();
      co_return;
    }
    while (!m_bClick) co_await engine::nextFrame();
    // The tap is used up here, or it would also cut short the typing of the next page.
    m_bClick = false;
    // _nPage has already moved on: with two pages it is 1 after the first, which continues, and 2
    // after the second, which closes.
    if (_nPage >= m_kList.size()) {
      Close();
      co_return;
    }
  }
}
