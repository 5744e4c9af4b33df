/*
 * Turns a press into a state change and a release into the action: OnPointerDown settles _bShow
 * and repaints, then OnPointerUp calls OnRun, which applies that state to the linked objects and
 * invokes ClickFunction. Painting goes through UpdateData and Paint to ShowType1, apart from the
 * action, so a look can change without a click. Tabs and toggles are told apart at press time by
 * looking through the parent's children.
 */
#include "ui/buttons/ZRButton.hpp"

#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/operations.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "ui/framework/BaseUI.hpp"
#include "ui/popups/NoticeMessage.hpp"

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGreyImage{0.25f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color kGreyText{0.4f, 0.4f, 0.4f, 1.0f};

// An exact (0, 0, 0, 0) marks a label colour that has not been read yet.
bool IsClear(const engine::Color& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

void SetObjectsActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool bActive) {
  for (const engine::Ref<engine::SceneObject>& g : objects) {
    if (engine::SceneObject* o = g.get()) o->setActive(bActive);
  }
}

}  // namespace

void ZRButton::onWake() {
  SetObjectsActive(m_gToggle, !_bShow);
  // Keeps the authored sprite so that ShowType1 can put it back after showing m_kSelectImage.
  if (!m_kImage) {
    if (const engine::ui::Image* image = object().getComponent<engine::ui::Image>()) m_kImage = image->sprite;
  }
}

void ZRButton::onEnable() {
  // Must come before UpdateData, which may paint the label grey and lose its own colour.
  RememberTextColor();
  m_bClicked = false;
  // m_bToggle is set by the first toggle press, so a fresh toggle keeps its starting _bShow and
  // begins switched off only on enables after that.
  if (m_bToggle) _bShow = false;
  UpdateData();
  if (m_bFirstSelect) SetTapSelect();
  object().transform().setLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
}

std::vector<ZRButton*> ZRButton::Siblings() const {
  std::vector<ZRButton*> out;
  const engine::SceneObject* parent = object().parent();
  // A button without a parent is its own only sibling, so CheckTap finds no partner and a nonzero
  // group number makes it a toggle.
  if (parent == nullptr) {
    out.push_back(const_cast<ZRButton*>(this));
    return out;
  }
  for (int i = 0; i < parent->childCount(); ++i) {
    if (ZRButton* b = parent->child(i)->getComponent<ZRButton>()) out.push_back(b);
  }
  return out;
}

void ZRButton::OnPointerDown() {
  if (m_bDisable) return;
  // For example, number 0 is plain; two siblings numbered 2 are tabs; a lone 3 flips _bShow at
  // each press.
  if (m_nLayer == 0) {
    _bShow = true;
  } else if (CheckTap()) {
    SetTapSelect();
  } else {
    m_bToggle = true;
    _bShow = !_bShow;
    SetObjectsActive(m_gToggle, !_bShow);
  }
  UpdateData();
  if (m_ShowType != ShowType::NONE) {
    // The tween's callback holds a reference it checks, as the object may be gone before the press
    // animation ends.
    engine::Ref<engine::SceneObject> self = object().ref();
    engine::tween::scale(object().transform(), kPressScale, kPressTime)->onComplete([self] {
      if (engine::SceneObject* o = self.get()) engine::tween::scale(o->transform(), 1.0f, kReleaseTime);
    });
  }
  if (ZRResourceManager* res = ZRResourceManager::Instance()) res->PlaySound(kSound, &object(), 1.0f);
  if (m_bPressflag) startRoutine(IPress(), "IPress");
}

void ZRButton::OnPointerUp() {
  if (!m_bDisable) {
    // m_bToggle lets a toggle that was just switched off run too, so that OnRun can hide what it
    // had shown.
    if (_bShow || m_bToggle) OnRun();
    // Ends the IPress loop, which has no exit of its own. The click from OnRun comes on top of the
    // repeated ones.
    stopAllRoutines();
    return;
  }
  // A disabled button without a message shows nothing.
  if (m_szDisableMessage.empty()) return;
  if (NoticeMessage* notice = NoticeMessage::Instance()) notice->Show(m_szDisableMessage);
}

void ZRButton::OnClickEvent() {
  OnPointerDown();
  OnPointerUp();
}

void ZRButton::SetTapSelect() {
  for (ZRButton* b : Siblings()) {
    // Changes state and look only; m_gShow and m_gHide are applied when OnRun runs.
    b->_bShow = b == this;
    b->UpdateData();
  }
}

bool ZRButton::CheckTap() const {
  for (const ZRButton* b : Siblings()) {
    if (b != this && b->m_nLayer == m_nLayer) return true;
  }
  return false;
}

void ZRButton::AllClear() {
  for (ZRButton* b : Siblings()) {
    if (b != this && b->m_nLayer == m_nLayer) b->Clear();
  }
}

void ZRButton::Clear() {
  _bShow = false;
  HideObjects();
}

void ZRButton::HideObjects() {
  for (const engine::Ref<engine::SceneObject>& g : m_gHide) {
    engine::SceneObject* o = g.get();
    if (o == nullptr) continue;
    // Windows go through Close, so their own closing steps run; other objects are just
    // deactivated.
    if (BaseUI* window = o->getComponent<BaseUI>()) {
      window->Close();
    } else {
      o->setActive(false);
    }
  }
}

void ZRButton::OnRun() {
  if (m_bDisable) return;
  // Hiding comes first, so an object in both lists ends up as m_gShow leaves it.
  HideObjects();
  for (const engine::Ref<engine::SceneObject>& g : m_gShow) {
    engine::SceneObject* o = g.get();
    if (o == nullptr) continue;
    if (BaseUI* window = o->getComponent<BaseUI>()) {
      if (_bShow) {
        window->Open();
      } else {
        window->Close();
      }
    } else {
      o->setActive(_bShow);
    }
  }
  ClickFunction.invoke();
  m_bClicked = true;
}

void ZRButton::UpdateData() { Paint(m_bDisable); }

void ZRButton::Paint(bool bDisable) {
  if (m_ShowType == ShowType::NONE) return;
  if (bDisable) {
    ShowType1(false);
  } else if (m_ShowType == ShowType::NORMAL) {
    ShowType1(_bShow);
  }
}

void ZRButton::RememberTextColor() {
  if (!IsClear(m_kTextcolor)) return;
  if (const engine::ui::Text* label = object().getComponentInChildren<engine::ui::Text>(true)) {
    m_kTextcolor = label->color;
  }
}

void ZRButton::ShowType1(bool bfalse) {
  for (engine::ui::Image* image : object().getComponentsInChildren<engine::ui::Image>(true)) {
    // Painting sets alpha to 1, which would reveal fully transparent images. Images sitting on a
    // button object, this one included, are skipped too.
    if (image->color.a == 0.0f || image->object().getComponent<ZRButton>() != nullptr) continue;
    image->color = bfalse ? kWhite : kGreyImage;
  }
  if (engine::ui::Text* label = object().getComponentInChildren<engine::ui::Text>(true)) {
    if (bfalse) {
      if (!IsClear(m_kTextcolor)) label->color = m_kTextcolor;
    } else {
      // Reads the label's colour before grey replaces it, in case nothing has stored it yet.
      RememberTextColor();
      label->color = kGreyText;
    }
  }
  if (m_kSelectImage) {
    if (engine::ui::Image* own = object().getComponent<engine::ui::Image>()) own->sprite = bfalse ? m_kSelectImage : m_kImage;
  }
}

void ZRButton::SetDisable(bool bflag, const std::string& szMessage) {
  m_szDisableMessage = szMessage;
  m_bDisable = bflag;
  // While inactive, only the values are stored; onEnable paints them later.
  if (object().activeInHierarchy()) UpdateData();
}

void ZRButton::SetDisableView(bool bflag, const std::string& szMessage) {
  m_szDisableMessage = szMessage;
  // The look lasts until the next UpdateData, which paints by m_bDisable again.
  if (object().activeInHierarchy()) Paint(bflag);
}

void ZRButton::ResetTogle() {
  _bShow = true;
  UpdateData();
}

engine::Routine ZRButton::IPress() {
  co_await engine::seconds(0.5f);
  while (true) {
    co_await engine::seconds(0.1f);
    ClickFunction.invoke();
    m_bClicked = true;
  }
}
