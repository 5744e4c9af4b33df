/*
 * Tells the type registry which components, windows and enumerations the UI has, and connects
 * other layers to the UI through function slots. registerTypes goes through the types one by one,
 * giving each a text name and binding names to its data members, methods and coroutines. Last it
 * calls installServices, which fills the g_kServices structures of world, network and resource
 * classes with small lambdas. A call to ZRMissile's ShowNotice slot thus ends in
 * NoticeMessage::Show. The lambdas that need a window look it up at the moment of the call, so no
 * window has to exist when the slots are filled.
 */
#include "ui/register_types.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "ui/covers/AccountDlgs.hpp"
// buttons, self-formatting texts and small widgets
#include "ui/buttons/ShowTip.hpp"
#include "ui/buttons/ZRButton.hpp"
#include "ui/buttons/ZRText.hpp"
#include "ui/widgets/AutoImage.hpp"
#include "ui/widgets/ChangeText.hpp"
#include "ui/widgets/CircleValue.hpp"
#include "ui/widgets/Coinfinfo.hpp"
#include "ui/widgets/DragSnapper.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_input.hpp"
#include "ui/widgets/MoveCoinUI.hpp"
#include "ui/widgets/ZRCharacter.hpp"
#include "ui/widgets/ZRInput.hpp"
#include "ui/widgets/ZRTweenColor.hpp"
#include "foundation/scene/ZRResourceManager.hpp"
#include "world/effects/ZRHitEffect.hpp"
#include "ui/covers/FadeInOutDlg.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/ListSource.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/framework/MainUI.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
// talk, help and pointer windows
#include "ui/popups/ClickEventDlg.hpp"
#include "ui/popups/HelpDlg.hpp"
#include "ui/popups/HelpMessageDlg.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TextEffectDlg.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "net/users/ZRUser.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/animators/DragRotators.hpp"
#include "ui/animators/Movers.hpp"
#include "ui/animators/RotateAround.hpp"
#include "ui/animators/ScreenBox.hpp"
#include "ui/animators/TweenAddons.hpp"
#include "ui/widgets/BaseUnitUI.hpp"
#include "ui/widgets/PostionLink.hpp"
#include "ui/widgets/UIOverlayPos.hpp"
#include "ui/widgets/ItemInfoSlot.hpp"
#include "ui/widgets/ValueUI.hpp"
#include "ui/widgets/ZRShowUI.hpp"
#include "world/controls/ZRRotateCtrl.hpp"
#include "world/effects/MobFucusUI.hpp"
#include "world/object/ZRObject.hpp"
#include "world/weapons/ShootCursor.hpp"
#include "world/weapons/ZRMissile.hpp"
// the older window kit
#include "ui/legacy/ZRWindow.hpp"

namespace ui {

namespace {

// The world's overhead panels.
void installPanelServices() {
  // Taken by reference so that the assignments below reach the static structure; a copy would be
  // filled and thrown away.
  auto& objects = ZRObject::g_kServices;
  objects.UpdateUnitPanel = [](ZRObject& kObject) {
    // The panel is searched for under the object's scene node on each call, and an object without
    // one is skipped. Nothing is cached, so a panel added or removed later needs no extra step
    // here.
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->UpdateData();
  };
  objects.UnitPanelMessage = [](ZRObject& kObject, const std::string& szText, float fSeconds) {
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->Message(szText, fSeconds);
  };
  objects.UnitPanel = [](ZRObject& kObject) -> engine::SceneObject* {
    // Returns the panel's own scene object, not the unit's, and null when the unit has no panel,
    // so a caller has to test the result.
    BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true);
    return panel != nullptr ? &panel->object() : nullptr;
  };
}

// The scene animators.
void registerAnimators(engine::TypeRegistry& r) {
  // Each string pairs with the member pointer beside it, and the compiler does not compare the
  // two: renaming a member in C++ leaves the text name as it was. A new member that the registry
  // should know needs its own entry.
  r.component<RotateAround>("RotateAround")
      .field("Target", &RotateAround::Target)
      .field("m_fSpeed", &RotateAround::m_fSpeed)
      .field("m_fOvalMin", &RotateAround::m_fOvalMin)
      .field("m_fOvalMax", &RotateAround::m_fOvalMax)
      .field("m_fAngle", &RotateAround::m_fAngle);
  r.component<ScreenBox>("ScreenBox")
      .field("m_fLifetime", &ScreenBox::m_fLifetime)
      .field("m_gRenderer", &ScreenBox::m_gRenderer)
      .field("m_visible", &ScreenBox::m_visible)
      .field("m_kRotate", &ScreenBox::m_kRotate);
  r.component<ZRRotate>("ZRRotate").field("m_fSpeed", &ZRRotate::m_fSpeed).field("m_vAnlge", &ZRRotate::m_vAnlge);
  r.component<AxisRotate>("AxisRotate").field("m_vAxis", &AxisRotate::m_vAxis).field("m_fSpeed", &AxisRotate::m_fSpeed);
  r.component<Rotate>("Rotate").field("m_gTarget", &Rotate::m_gTarget).field("m_fSpeed", &Rotate::m_fSpeed);
  r.component<ZRLookAt>("ZRLookAt").field("m_gTarget", &ZRLookAt::m_gTarget);
  r.component<LookAtScript>("LookAtScript");
  r.component<BillboardPlan>("BillboardPlan").field("bFixUpDown", &BillboardPlan::bFixUpDown);
  r.component<RotateLink>("RotateLink")
      .field("m_LinkPostion", &RotateLink::m_LinkPostion)
      .field("GlobalValue", &RotateLink::GlobalValue);
  r.component<RollingBall>("RollingBall").field("m_tTarget", &RollingBall::m_tTarget).field("rotSpeed", &RollingBall::rotSpeed);
  // RollBall and RollingBall are different types that share the field name rotSpeed; a name is
  // bound per component, so the two do not collide.
  r.component<RollBall>("RollBall").field("rotSpeed", &RollBall::rotSpeed);
  r.component<ZRSpinWithMouse>("ZRSpinWithMouse")
      .field("m_fSpeed", &ZRSpinWithMouse::m_fSpeed)
      .field("m_vRotate", &ZRSpinWithMouse::m_vRotate)
      .field("m_gCube", &ZRSpinWithMouse::m_gCube);
  r.component<Tailmove>("Tailmove").field("m_gParent", &Tailmove::m_gParent).field("m_fSpeed", &Tailmove::m_fSpeed);
  // Close is bound as a message, so it is reached by name like a handler and not set like a value.
  r.component<TweenClose>("TweenClose").message("Close", &TweenClose::Close);
  r.component<ActiveTweenRun>("ActiveTweenRun");
}

// The lambdas have no captures and hold no window pointer, so a slot cannot be left pointing at a
// destroyed window; those that need a window or component ask Instance() or the scene object when
// they run. Running this a second time assigns the same behaviour again.
void installServices() {
  installPanelServices();
  // Remote players' overhead panels.
  ZRUser::g_kServices.SetWarmode = [](ZRObject& kObject) {
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->SetWarmode();
  };
  ZRUser::g_kServices.SetMusukBar = [](ZRObject& kObject, int state) {
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->SetMusukBar(state);
  };
  ZRGlobal::g_kServices.ShowNotice = [](const std::string& szMessage) {
    // The one-argument Show uses the 3 s default. A toast already on screen wins, and the new
    // message is then dropped without the warning, which is logged just for a missing window.
    if (NoticeMessage* notice = NoticeMessage::Instance()) {
      notice->Show(szMessage);
    } else {
      engine::log::warn("NoticeMessage: no toast window for \"" + szMessage + "\"");
    }
  };
  ZRMissile::g_kServices.ShowNotice = [](float fHeight, const std::string& szMessage, float fTime) {
    // The caller chooses height and duration; the shift to fHeight is undone when the toast
    // closes.
    if (NoticeMessage* notice = NoticeMessage::Instance()) {
      notice->Show(fHeight, szMessage, fTime);
    } else {
      engine::log::warn("NoticeMessage: no toast window for \"" + szMessage + "\"");
    }
  };
  ZRRotateCtrl::g_kServices.ShowTip = [](const std::string& szText) {
    // The null callback means nobody is told when the tip ends. During the tutorial, or while
    // another tip shows, Show returns early and no warning is logged.
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
      tip->Show(szText, nullptr);
    } else {
      engine::log::warn("TipMessageDlg: no tip window for \"" + szText + "\"");
    }
  };
  // The server link's cover, boxes and usage log.
  auto& link = ZRSocketManager::g_kServices;
  // One slot serves both directions. A close is passed on only while the cover shows, so a false
  // with no matching true changes nothing; an open is passed on each time. A missing cover is
  // ignored without a log entry.
  link.ShowNetworkWait = [](bool bOpen) {
    NetworkWaitDlg* cover = NetworkWaitDlg::Instance();
    if (cover == nullptr) return;
    if (bOpen) {
      cover->Open();
    } else if (cover->IsShow()) {
      cover->Close();
    }
  };
  link.ShowMessageOneBox = [](ZRSocketManager::CBFunction action, const std::string& title, const std::string& text) {
    // action was taken by value, so it can be moved into the box instead of copied. The box closes
    // an earlier message first, so the newest text wins and the earlier action is not run. Without
    // a box the title and text go to the log and action is not run either.
    if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) {
      box->Show(std::move(action), title, text);
    } else {
      engine::log::warn("MessageOneBoxDlg: no box for \"" + title + "\": " + text);
    }
  };
  // The return type is deduced as a plain value, so the lambda hands out a copy of the list as it
  // stands; codes pushed afterwards do not show up in that copy. AddOpenLog at the end of this
  // function pushes onto the same list.
  link.GetOpenList = [] { return BaseUI::g_kOpenList; };
  ShootCursor::g_kServices.SetOverlayTarget = [](engine::SceneObject& cursor, engine::SceneObject* gTarget) {
    // gTarget may be null, and the null is stored too, which clears the cursor's target. A cursor
    // without an overlay component is left alone.
    if (UIOverlayPos* overlay = cursor.getComponent<UIOverlayPos>()) {
      overlay->m_gTarget = engine::Ref<engine::SceneObject>(gTarget);
    }
  };
  MobFucusUI::g_kServices.SetOverlay = [](engine::SceneObject& element, engine::SceneObject* target,
                                          float fXoff) {
    // The result tells the caller whether the element has an overlay: false means nothing was
    // written, true means both target and offset were. As with the cursor, a null target is stored
    // as it is.
    UIOverlayPos* overlay = element.getComponent<UIOverlayPos>();
    if (overlay == nullptr) return false;
    overlay->m_gTarget = engine::Ref<engine::SceneObject>(target);
    overlay->Xoff = fXoff;
    return true;
  };

  // The coin flight and the hit flash's colour tween.
  ZRResourceManager::g_kServices.SetMoveCoin = [](engine::SceneObject& coin, int nCount, engine::SceneObject* gTarget) {
    MoveCoinUI* flight = coin.getComponent<MoveCoinUI>();
    if (flight == nullptr) return;
    // The count is written for each flight, but a null gTarget keeps the target the component
    // already has; in the overlay slots above, null replaces it.
    flight->m_nCount = nCount;
    if (gTarget != nullptr) flight->m_gTarget = engine::Ref<engine::SceneObject>(gTarget);
  };
  // Productions are made under the main UI's "Productiondir".
  ZRResourceManager::g_kServices.MainUIObject = []() -> engine::SceneObject* {
    // Looked up on each call; the result is null while there is no main UI, and the caller must
    // expect that.
    MainUI* main = MainUI::Instance();
    return main != nullptr ? &main->object() : nullptr;
  };
  ZRHitEffect::g_kServices.BeginTweenColor = [](engine::SceneObject& overlay) {
    // The tween may sit on a child of the overlay. Begin runs before Play, and an overlay with no
    // tween is left as it is.
    if (ZRTweenColor* tween = overlay.getComponentInChildren<ZRTweenColor>(true)) {
      tween->Begin();
      tween->Play();
    }
  };

  // The adverts' question box and usage log.
  auto& ads = ZRADManager::g_kServices;
  ads.ShowMessageBox = [](ZRADManager::Action ok, ZRADManager::Action cancel, const std::string& title,
                          const std::string& text) {
    // Both actions are moved into the box, which runs the one that matches the click. Unlike the
    // one-button box, this one does not close first: a second question replaces the texts and both
    // callbacks in place. With no box neither callback runs and the question is logged.
    if (MessageBoxDlg* box = MessageBoxDlg::Instance()) {
      box->Show(std::move(ok), std::move(cancel), title, text);
    } else {
      engine::log::warn("MessageBoxDlg: no box for \"" + title + "\": " + text);
    }
  };
  // Appends to the list that GetOpenList copies for the server link. Nothing is filtered: pushing
  // code 7 twice gives two entries, in call order.
  ads.AddOpenLog = [](int code) { BaseUI::g_kOpenList.push_back(code); };
}

}  // namespace

// The order of entries has a pattern to keep: an enumeration stands ahead of the component whose
// name it carries, and a component ahead of those that name it in base<>, where both are
// registered here. Services come last and do not depend on the entries, since they just assign
// function slots.
void registerTypes(engine::TypeRegistry& r) {
  // Registered as WindowUI.SHOWTYPE although the C++ enum lives in BaseUI; anything that refers to
  // it by text depends on this spelling, not on the class.
  r.enumeration<BaseUI::SHOWTYPE>("WindowUI.SHOWTYPE", {{"NONE", BaseUI::SHOWTYPE::NONE},
                                                        {"SCALE", BaseUI::SHOWTYPE::SCALE},
                                                        {"BKIMAGE", BaseUI::SHOWTYPE::BKIMAGE}});
  // Each label is paired with its enumerator by hand, so the order of the pairs does not matter,
  // but an enumerator added in C++ has no label until it gets a pair here.
  r.enumeration<ScrollListUI::TYPE>("ScrollListUI.TYPE", {{"TABLE", ScrollListUI::TYPE::TABLE},
                                                          {"DB", ScrollListUI::TYPE::DB},
                                                          {"RESOURCE", ScrollListUI::TYPE::RESOURCE},
                                                          {"LIST", ScrollListUI::TYPE::LIST},
                                                          {"NONE", ScrollListUI::TYPE::NONE}});

  // BaseUI is bound through pointers to its own methods. Where such a method is virtual, the call
  // still lands in the override of the object's class, so a window that extends Close gets its
  // extra work done.
  r.component<BaseUI>("BaseUI")
      .message("Open", &BaseUI::Open)
      .message("Close", &BaseUI::Close)
      .message("OnEscKey", &BaseUI::OnEscKey)
      .message("OnExit", &BaseUI::OnExit);
  r.component<ScrollListUI>("ScrollListUI")
      .field("m_bStartClick", &ScrollListUI::m_bStartClick)
      .field("m_Type", &ScrollListUI::m_Type)
      .field("m_szValues", &ScrollListUI::m_szValues)
      // the list widget's scene fields
      .field("m_bFixMove", &ScrollListUI::m_bFixMove)
      .field("m_gEmptyBox", &ScrollListUI::m_gEmptyBox)
      .field("m_bRefrshLoof", &ScrollListUI::m_bRefrshLoof)
      .field("m_fRefreshtime", &ScrollListUI::m_fRefreshtime)
      .field("m_nSelect", &ScrollListUI::m_nSelect)
      .field("m_kSlotTemplate", &ScrollListUI::m_kSlotTemplate)
      .field("m_bTwoClick", &ScrollListUI::m_bTwoClick)
      .field("m_szCondition", &ScrollListUI::m_szCondition)
      .field("m_szDBParam", &ScrollListUI::m_szDBParam)
      .field("m_kList", &ScrollListUI::m_kList);
  // list rows and the UI scaffolding
  r.component<SlotItemUI>("SlotItemUI")
      .field("m_gSelectBox", &SlotItemUI::m_gSelectBox)
      .field("m_gGroupType", &SlotItemUI::m_gGroupType)
      .message("OnClick", &SlotItemUI::OnClick)
      .message("OnSelect", &SlotItemUI::OnSelect)
      .message("OnBuy", &SlotItemUI::OnBuy);
  r.component<ShowHideSlot>("ShowHideSlot")
      .field("m_szColumn", &ShowHideSlot::m_szColumn)
      .field("m_gvisible", &ShowHideSlot::m_gvisible);
  r.component<ListSource>("ListSource")
      .field("m_kList", &ListSource::m_kList)
      .field("m_kOwner", &ListSource::m_kOwner)
      .field("m_nGroupType", &ListSource::m_nGroupType)
      .field("m_Type", &ListSource::m_Type)
      .field("m_szValues", &ListSource::m_szValues)
      .field("m_szDBParam", &ListSource::m_szDBParam)
      .field("m_gShow", &ListSource::m_gShow)
      .field("m_gHide", &ListSource::m_gHide)
      .message("OnClick", &ListSource::OnClick);
  r.component<ZRDlgClose>("ZRDlgClose").message("OnClick", &ZRDlgClose::OnClick);
  r.component<MainUI>("MainUI")
      .field("m_gStartOpen", &MainUI::m_gStartOpen)
      .field("m_gClickCursor", &MainUI::m_gClickCursor)
      .field("m_gTempUI", &MainUI::m_gTempUI);
  r.component<ZRMainUI>("ZRMainUI");
  // Nine anchors of a 3 by 3 grid, listed row by row from the top left. The labels carry no
  // numbers: each goes to an enumerator, so the enum's values can change without touching this
  // table.
  r.enumeration<UIOverlayPos::Anchor>("UIOverlayPos.Anchor", {{"TopLeft", UIOverlayPos::Anchor::TopLeft},
                                                              {"Top", UIOverlayPos::Anchor::Top},
                                                              {"TopRight", UIOverlayPos::Anchor::TopRight},
                                                              {"Left", UIOverlayPos::Anchor::Left},
                                                              {"Center", UIOverlayPos::Anchor::Center},
                                                              {"Right", UIOverlayPos::Anchor::Right},
                                                              {"BottomLeft", UIOverlayPos::Anchor::BottomLeft},
                                                              {"Bottom", UIOverlayPos::Anchor::Bottom},
                                                              {"BottomRight", UIOverlayPos::Anchor::BottomRight}});
  // m_gTarget and Xoff are starting values: the overlay services above write to them at run time,
  // and TextEffectDlg::Show3D sets the target as well.
  r.component<UIOverlayPos>("UIOverlayPos")
      .field("UIAnchor", &UIOverlayPos::UIAnchor)
      .field("Xoff", &UIOverlayPos::Xoff)
      .field("Yoff", &UIOverlayPos::Yoff)
      .field("Xcor", &UIOverlayPos::Xcor)
      .field("Ycor", &UIOverlayPos::Ycor)
      .field("Zcor", &UIOverlayPos::Zcor)
      .field("m_bFollow", &UIOverlayPos::m_bFollow)
      .field("m_fSpeed", &UIOverlayPos::m_fSpeed)
      .field("m_gTarget", &UIOverlayPos::m_gTarget);
  r.component<BaseUnitUI>("BaseUnitUI")
      .field("m_gVisible", &BaseUnitUI::m_gVisible)
      .field("m_kDamageText", &BaseUnitUI::m_kDamageText)
      .field("m_kName", &BaseUnitUI::m_kName)
      .field("m_kSliderbar", &BaseUnitUI::m_kSliderbar)
      .field("m_gWarmode", &BaseUnitUI::m_gWarmode)
      .field("m_gMusuk", &BaseUnitUI::m_gMusuk)
      .field("m_kMessage", &BaseUnitUI::m_kMessage)
      .field("m_gMessage", &BaseUnitUI::m_gMessage)
      .field("m_fLifetime", &BaseUnitUI::m_fLifetime)
      .field("m_fMin", &BaseUnitUI::m_fMin)
      .field("m_fStart", &BaseUnitUI::m_fStart)
      .field("m_fSpeed", &BaseUnitUI::m_fSpeed);
  // base<BaseUnitUI>() refers to the entry just above, so the panel's fields are not repeated for
  // StationUI.
  r.component<StationUI>("StationUI").base<BaseUnitUI>();
  r.component<PostionLink>("PostionLink")
      .field("m_LinkPostion", &PostionLink::m_LinkPostion)
      .field("GlobalValue", &PostionLink::GlobalValue)
      .field("m_bRotate", &PostionLink::m_bRotate);

  // Condition switch and item info.
  r.component<ZRShowUI>("ZRShowUI")
      .field("m_nValueList", &ZRShowUI::m_nValueList)
      .field("m_nTutoNumber", &ZRShowUI::m_nTutoNumber)
      .field("m_gShowtrue", &ZRShowUI::m_gShowtrue)
      .field("m_gShowfalse", &ZRShowUI::m_gShowfalse)
      .field("m_szValues", &ZRShowUI::m_szValues)
      .routine("IRun", &ZRShowUI::IRun);
  r.component<ItemInfoSlot>("ItemInfoSlot")
      .field("m_nItem", &ItemInfoSlot::m_nItem)
      .field("m_nCount", &ItemInfoSlot::m_nCount);
  // IRun goes through routine() where plain handlers go through message(); the two kinds of
  // binding are not interchangeable for a coroutine, which is started and then resumed.
  r.component<ItemInfoBox>("ItemInfoBox").field("m_nItemID", &ItemInfoBox::m_nItemID).routine("IRun", &ItemInfoBox::IRun);

  registerAnimators(r);

  // The two callbacks and m_bOk have no entry because Show sets them at run time; the entries
  // cover the text objects and the two click handlers. Whatever sends a click must use these
  // handler names exactly.
  registerWindow<MessageBoxDlg>(r, "MessageBoxDlg")
      .field("m_Title", &MessageBoxDlg::m_Title)
      .field("m_Message", &MessageBoxDlg::m_Message)
      .message("Click_OK", &MessageBoxDlg::Click_OK)
      .message("Click_Cancel", &MessageBoxDlg::Click_Cancel);
  registerWindow<MessageBoxDlg2>(r, "MessageBoxDlg2")
      .field("m_Title", &MessageBoxDlg2::m_Title)
      .field("m_Message", &MessageBoxDlg2::m_Message)
      .field("m_Message2", &MessageBoxDlg2::m_Message2)
      .message("Click_Close", &MessageBoxDlg2::Click_Close);
  registerWindow<MessageOneBoxDlg>(r, "MessageOneBoxDlg")
      .field("m_Title", &MessageOneBoxDlg::m_Title)
      .field("m_Message", &MessageOneBoxDlg::m_Message)
      .message("Click_Close", &MessageOneBoxDlg::Click_Close);
  // No click handler is listed, since the toast closes by its timer. m_visible, whose first group
  // Show moves, is not declared by NoticeMessage and so has no entry in this line.
  registerWindow<NoticeMessage>(r, "NoticeMessage").field("m_Message", &NoticeMessage::m_Message);
  // m_fTime is read when a tip is shown, so a changed value applies from the next tip on, not to
  // the slide already running.
  registerWindow<TipMessageDlg>(r, "TipMessageDlg")
      .field("m_Message", &TipMessageDlg::m_Message)
      .field("m_fStart", &TipMessageDlg::m_fStart)
      .field("m_fEnd", &TipMessageDlg::m_fEnd)
      .field("m_fTime", &TipMessageDlg::m_fTime);
  // m_kOverlay may stay empty for texts placed by position. Show3D needs it to follow an object;
  // without it the text still appears but follows nothing.
  registerWindow<TextEffectDlg>(r, "TextEffectDlg")
      .field("m_kText", &TextEffectDlg::m_kText)
      .field("m_kOverlay", &TextEffectDlg::m_kOverlay);
  // talk, help and pointer windows
  registerWindow<ClickHelpDlg>(r, "ClickHelpDlg")
      .field("m_gTarget", &ClickHelpDlg::m_gTarget)
      .message("OnClickBtn", &ClickHelpDlg::OnClickBtn);
  // m_kText is positional: Show's window type is the index, so type 1 types into the second entry,
  // and an index past the end shows no text. m_fDist, m_vDummy and m_szSound are starting values
  // that each talk in this window overwrites; m_fLifetime keeps its value when the long Show gets
  // no delay. The page list, tap count and current robot are run-time state and have no entry.
  registerWindow<TalkMessageDlg>(r, "TalkMessageDlg")
      .field("m_fDist", &TalkMessageDlg::m_fDist)
      .field("m_vDummy", &TalkMessageDlg::m_vDummy)
      .field("m_gCamera", &TalkMessageDlg::m_gCamera)
      .field("m_kFriendActor", &TalkMessageDlg::m_kFriendActor)
      .field("m_kEnemyActor", &TalkMessageDlg::m_kEnemyActor)
      .field("m_kText", &TalkMessageDlg::m_kText)
      .field("m_fLifetime", &TalkMessageDlg::m_fLifetime)
      .field("m_szSound", &TalkMessageDlg::m_szSound)
      .message("OnClick", &TalkMessageDlg::OnClick);
  // The order inside m_gButtons matters, since the two buttons are told apart by index. The pages
  // and both callbacks are left out, as they change with each message.
  registerWindow<HelpMessageDlg>(r, "HelpMessageDlg")
      .field("m_gRenderDir", &HelpMessageDlg::m_gRenderDir)
      .field("m_Message", &HelpMessageDlg::m_Message)
      .field("m_szSound", &HelpMessageDlg::m_szSound)
      .field("m_fLifetime", &HelpMessageDlg::m_fLifetime)
      .field("m_gButtons", &HelpMessageDlg::m_gButtons)
      .message("OnOK", &HelpMessageDlg::OnOK);
  registerWindow<HelpDlg>(r, "HelpDlg")
      .field("m_kWindow", &HelpDlg::m_kWindow)
      .field("m_kBkImage", &HelpDlg::m_kBkImage)
      .field("m_kText", &HelpDlg::m_kText)
      .message("CloseWindow", &HelpDlg::CloseWindow);
  registerWindow<ClickEventDlg>(r, "ClickEventDlg").field("m_gRing", &ClickEventDlg::m_gRing);
  // end of talk, help and pointer windows

  registerWindow<LoadingDlg>(r, "LoadingDlg")
      .field("m_bMapLoad", &LoadingDlg::m_bMapLoad)
      .field("m_kFadeImage", &LoadingDlg::m_kFadeImage);
  // No members of its own are bound. This is the cover that ShowNetworkWait opens and closes
  // through Instance().
  registerWindow<NetworkWaitDlg>(r, "NetworkWaitDlg");
  registerWindow<LoginDlg>(r, "LoginDlg")
      .field("m_kInput1", &LoginDlg::m_kInput1)
      .field("m_kInput2", &LoginDlg::m_kInput2)
      .message("OnOK", &LoginDlg::OnOK);
  registerWindow<ServiceDialogBox>(r, "ServiceDialogBox")
      .field("m_gCheck1", &ServiceDialogBox::m_gCheck1)
      .field("m_gCheck2", &ServiceDialogBox::m_gCheck2)
      .message("OnClick1", &ServiceDialogBox::OnClick1)
      .message("OnClick2", &ServiceDialogBox::OnClick2);

  // Covers and account dialogs.
  registerWindow<FadeInOutDlg>(r, "FadeInOutDlg")
      .field("m_kBkImage", &FadeInOutDlg::m_kBkImage)
      .field("m_bFlag", &FadeInOutDlg::m_bFlag);
  // OnFaceBoook has three o's in a row in both the string and the class, and a sender has to use
  // the same spelling.
  registerWindow<FirstLoginDlg>(r, "FirstLoginDlg")
      .message("OnGoogle", &FirstLoginDlg::OnGoogle)
      .message("OnFaceBoook", &FirstLoginDlg::OnFaceBoook)
      .message("OnGuest", &FirstLoginDlg::OnGuest);
  registerWindow<ChangeNameDlg>(r, "ChangeNameDlg")
      .field("m_kInput", &ChangeNameDlg::m_kInput)
      .field("m_kCoinText", &ChangeNameDlg::m_kCoinText)
      .message("OnChange", &ChangeNameDlg::OnChange);
  // On and off are separate messages, so no handler needs an argument to tell them apart.
  // OnEffVibrationFF follows the method's spelling, without the O that the other two OFF names
  // have; a sender must use it in that form.
  registerWindow<OptionDlg>(r, "OptionDlg")
      .field("m_kVerion", &OptionDlg::m_kVerion)
      .field("m_kLogin", &OptionDlg::m_kLogin)
      .field("m_nLanguage", &OptionDlg::m_nLanguage)
      .message("OnPrevLang", &OptionDlg::OnPrevLang)
      .message("OnNextLang", &OptionDlg::OnNextLang)
      .message("OnBgSoundON", &OptionDlg::OnBgSoundON)
      .message("OnBgSoundOFF", &OptionDlg::OnBgSoundOFF)
      .message("OnEffSoundON", &OptionDlg::OnEffSoundON)
      .message("OnEffSoundOFF", &OptionDlg::OnEffSoundOFF)
      .message("OnEffVibrationON", &OptionDlg::OnEffVibrationON)
      .message("OnEffVibrationFF", &OptionDlg::OnEffVibrationFF)
      .message("OnGoogle", &OptionDlg::OnGoogle);
  registerWindow<MailDlg>(r, "MailDlg");

  // Value widgets.
  r.enumeration<ValueUI::UITYPE>("ValueUI.UITYPE", {{"AUTO", ValueUI::UITYPE::AUTO},
                                                    {"TEXT", ValueUI::UITYPE::TEXT},
                                                    {"SLIDER", ValueUI::UITYPE::SLIDER},
                                                    {"FACE", ValueUI::UITYPE::FACE},
                                                    {"TEXTURE", ValueUI::UITYPE::TEXTURE},
                                                    {"ICON", ValueUI::UITYPE::ICON},
                                                    {"SPRITE", ValueUI::UITYPE::SPRITE},
                                                    {"SPRITESLIDER", ValueUI::UITYPE::SPRITESLIDER},
                                                    {"ITEMSLOT", ValueUI::UITYPE::ITEMSLOT},
                                                    {"SHOWHIDE", ValueUI::UITYPE::SHOWHIDE},
                                                    {"INC_NUMBER", ValueUI::UITYPE::INC_NUMBER}});
  r.component<ValueUI>("ValueUI")
      .field("m_szValues", &ValueUI::m_szValues)
      .field("m_szFormat", &ValueUI::m_szFormat)
      .field("m_szMaxValues", &ValueUI::m_szMaxValues)
      .field("m_fDelay", &ValueUI::m_fDelay)
      .field("m_Type", &ValueUI::m_Type);
  // Buttons, self-formatting texts and small widgets.
  r.enumeration<ZRButton::ShowType>("ZRButton.ShowType", {{"NORMAL", ZRButton::ShowType::NORMAL},
                                                          {"SIZE", ZRButton::ShowType::SIZE},
                                                          {"NONE", ZRButton::ShowType::NONE}});
  // ClickFunction and _bShow are bound as fields, so they are data members despite the verb in the
  // first name; calls by name go through the message entries below. IPress is a routine and can
  // spread its work over several frames.
  r.component<ZRButton>("ZRButton")
      .field("m_ShowType", &ZRButton::m_ShowType)
      .field("m_bPressflag", &ZRButton::m_bPressflag)
      .field("m_gShow", &ZRButton::m_gShow)
      .field("m_gHide", &ZRButton::m_gHide)
      .field("m_gToggle", &ZRButton::m_gToggle)
      .field("m_bFirstSelect", &ZRButton::m_bFirstSelect)
      .field("m_nLayer", &ZRButton::m_nLayer)
      .field("m_kSelectImage", &ZRButton::m_kSelectImage)
      .field("m_kImage", &ZRButton::m_kImage)
      .field("m_kTextcolor", &ZRButton::m_kTextcolor)
      .field("m_bDisable", &ZRButton::m_bDisable)
      .field("m_szDisableMessage", &ZRButton::m_szDisableMessage)
      .field("ClickFunction", &ZRButton::ClickFunction)
      .field("_bShow", &ZRButton::_bShow)
      .message("OnClickEvent", &ZRButton::OnClickEvent)
      .message("SetTapSelect", &ZRButton::SetTapSelect)
      .message("AllClear", &ZRButton::AllClear)
      .message("Clear", &ZRButton::Clear)
      .message("ResetTogle", &ZRButton::ResetTogle)
      .routine("IPress", &ZRButton::IPress);
  r.enumeration<ZRText::FONTTYPE>("ZRText.FONTTYPE", {{"NORMAL", ZRText::FONTTYPE::NORMAL},
                                                      {"NUMBER", ZRText::FONTTYPE::NUMBER},
                                                      {"HIGHWAY", ZRText::FONTTYPE::HIGHWAY}});
  // FONTTYPE and TEXTTYPE both have NORMAL and NUMBER; the class and enum prefix in the registered
  // name keeps the two sets apart, so NUMBER for the font says nothing about the text kind.
  r.enumeration<ZRText::TEXTTYPE>("ZRText.TEXTTYPE", {{"NORMAL", ZRText::TEXTTYPE::NORMAL},
                                                      {"NUMBER", ZRText::TEXTTYPE::NUMBER},
                                                      {"TRANSTEXT", ZRText::TEXTTYPE::TRANSTEXT}});
  // base<> names engine::ui::Text, so just the members that ZRText adds are listed. ZRInput does
  // the same with TextInput.
  r.component<ZRText>("ZRText")
      .base<engine::ui::Text>()
      .field("m_kFontType", &ZRText::m_kFontType)
      .field("m_kTextType", &ZRText::m_kTextType)
      .field("m_szLocalText", &ZRText::m_szLocalText)
      .message("OnChange", &ZRText::OnChange);
  r.component<TransNumber>("TransNumber")
      .field("m_szOrg", &TransNumber::m_szOrg)
      .field("szFormat", &TransNumber::szFormat)
      .routine("IRun", &TransNumber::IRun);
  r.component<TransText>("TransText").field("m_nNumber", &TransText::m_nNumber);
  r.component<TransMoney>("TransMoney");
  r.component<ShowTip>("ShowTip").field("m_szText", &ShowTip::m_szText);
  // SetMoveCoin overwrites m_nCount on each flight and m_gTarget when it is given one, so the
  // target already held is the fallback. m_nCoin is not touched by that service.
  r.component<MoveCoinUI>("MoveCoinUI")
      .field("m_nCount", &MoveCoinUI::m_nCount)
      .field("m_nCoin", &MoveCoinUI::m_nCoin)
      .field("m_gTarget", &MoveCoinUI::m_gTarget)
      .field("m_fTime", &MoveCoinUI::m_fTime)
      .field("m_gVisible", &MoveCoinUI::m_gVisible)
      .routine("IMove", &MoveCoinUI::IMove);
  r.enumeration<ZRTweenColor::Style>("ZRTweenColor.Style", {{"Once", ZRTweenColor::Style::Once},
                                                            {"Loop", ZRTweenColor::Style::Loop},
                                                            {"PingPong", ZRTweenColor::Style::PingPong}});
  // Begin can be sent by name; Play is called directly by the hit flash service and has no entry
  // here.
  r.component<ZRTweenColor>("ZRTweenColor")
      .field("Play_Type", &ZRTweenColor::Play_Type)
      .field("LifeTime", &ZRTweenColor::LifeTime)
      .field("From", &ZRTweenColor::From)
      .field("To", &ZRTweenColor::To)
      .field("PlayOnAwke", &ZRTweenColor::PlayOnAwke)
      .message("Begin", &ZRTweenColor::Begin);
  r.component<DragSnapper>("DragSnapper")
      .field("scrollRect", &DragSnapper::scrollRect)
      .field("direction", &DragSnapper::direction)
      .field("itemCount", &DragSnapper::itemCount)
      .field("CurrentitemCount", &DragSnapper::CurrentitemCount)
      .field("speed", &DragSnapper::speed)
      .message("NextSnap", &DragSnapper::NextSnap)
      .message("PreviousSnap", &DragSnapper::PreviousSnap);
  r.component<CircleValue>("CircleValue")
      .field("m_Count", &CircleValue::m_Count)
      .field("m_Number", &CircleValue::m_Number);
  r.component<Coinfinfo>("Coinfinfo").message("OnGold", &Coinfinfo::OnGold).message("OnGem", &Coinfinfo::OnGem);
  // TalkMessageDlg holds two of these, a friend and an enemy, and shows one per talk.
  r.component<ZRCharacter>("ZRCharacter").field("m_gObject", &ZRCharacter::m_gObject);
  r.component<ZRInput>("ZRInput").base<engine::ui::TextInput>();
  r.component<ChangeText>("ChangeText")
      .message("ChangeDir", &ChangeText::ChangeDir)
      .message("ChangeFont", &ChangeText::ChangeFont)
      .message("ShowHideWork", &ChangeText::ShowHideWork);
  r.enumeration<AutoImage::UITYPE>("AutoImage.UITYPE", {{"NONE", AutoImage::UITYPE::NONE},
                                                        {"SPRITE", AutoImage::UITYPE::SPRITE},
                                                        {"BUTTON", AutoImage::UITYPE::BUTTON},
                                                        {"RAWIMAGE", AutoImage::UITYPE::RAWIMAGE},
                                                        {"TEXT", AutoImage::UITYPE::TEXT}});
  r.component<AutoImage>("AutoImage")
      .field("Startx", &AutoImage::Startx)
      .field("Starty", &AutoImage::Starty)
      .field("Width", &AutoImage::Width)
      .field("Height", &AutoImage::Height)
      .field("RealWidth", &AutoImage::RealWidth)
      .field("RealHeight", &AutoImage::RealHeight)
      .field("Color", &AutoImage::Color)
      .field("UIType", &AutoImage::UIType)
      .field("m_kSprite", &AutoImage::m_kSprite)
      .message("DoFixPostion", &AutoImage::DoFixPostion);
  // End of buttons, texts and small widgets.

  // The older window kit.
  r.enumeration<ZRWindow::WINDOWTYPE>("ZRWindow.WINDOWTYPE",
                                      {{"POPUP", ZRWindow::WINDOWTYPE::POPUP}, {"WINDOW", ZRWindow::WINDOWTYPE::WINDOW}});
  // A separate enumeration from ScrollListUI.TYPE, which also has LIST; that label has no
  // counterpart here.
  r.enumeration<ZRBridgeList::TYPE>("ZRBridgeList.TYPE", {{"TABLE", ZRBridgeList::TYPE::TABLE},
                                                          {"DB", ZRBridgeList::TYPE::DB},
                                                          {"RESOURCE", ZRBridgeList::TYPE::RESOURCE},
                                                          {"NONE", ZRBridgeList::TYPE::NONE}});
  r.component<ZRWindow>("ZRWindow").field("NWinType", &ZRWindow::NWinType).field("m_nSelect", &ZRWindow::m_nSelect);
  r.component<DynamicScroll>("DynamicScroll")
      .field("m_SlotPreb", &DynamicScroll::m_SlotPreb)
      .field("_Loop", &DynamicScroll::_Loop)
      .field("_LocalPosition", &DynamicScroll::_LocalPosition)
      .field("_OffSet", &DynamicScroll::_OffSet)
      .field("_SizeDelta", &DynamicScroll::_SizeDelta);
  r.component<DynamicScrollItem>("DynamicScrollItem").message("OnClick", &DynamicScrollItem::OnClick);
  // The five DynamicScroll fields come in through base<>, so just the six of the bridge list are
  // given; a setting meant for both belongs in the DynamicScroll entry.
  r.component<ZRBridgeList>("ZRBridgeList")
      .base<DynamicScroll>()
      .field("m_nListCount", &ZRBridgeList::m_nListCount)
      .field("m_Type", &ZRBridgeList::m_Type)
      .field("m_szValues", &ZRBridgeList::m_szValues)
      .field("m_szCondition", &ZRBridgeList::m_szCondition)
      .field("m_szDBParam", &ZRBridgeList::m_szDBParam)
      .field("m_nPageCount", &ZRBridgeList::m_nPageCount);
  // OnClick is bound again although the base entry has it, so that for this type the name leads to
  // ZRSlotItem::OnClick.
  r.component<ZRSlotItem>("ZRSlotItem").base<DynamicScrollItem>().message("OnClick", &ZRSlotItem::OnClick);
  r.component<BaseSlot>("BaseSlot").base<ZRSlotItem>();
  r.component<SamplePopup>("SamplePopup")
      .field("m_gvisible", &SamplePopup::m_gvisible)
      .message("Open", &SamplePopup::Open)
      .message("Close", &SamplePopup::Close);
  r.component<GeneratePopup>("GeneratePopup").message("MakePopup", &GeneratePopup::MakePopup);

  // The slots are filled as part of registration, so a notice or box requested before
  // registerTypes has run does not reach these lambdas.
  installServices();
}

}  // namespace ui
