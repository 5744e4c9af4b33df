#include "ui/register_types.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "net/services/ZRADManager.hpp"
#include "ui/covers/AccountDlgs.hpp"
#include "ui/covers/FadeInOutDlg.hpp"
#include "ui/framework/register_window.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/list/SlotItemUI.hpp"
#include "ui/covers/LoadingDlg.hpp"
#include "ui/framework/MainUI.hpp"
#include "ui/popups/ClickHelpDlg.hpp"
#include "ui/popups/MessageBoxDlg.hpp"
#include "ui/popups/NoticeMessage.hpp"
#include "ui/popups/TextEffectDlg.hpp"
#include "ui/popups/TipMessageDlg.hpp"
#include "net/users/ZRUser.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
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

namespace ui {

namespace {

void installServices() {
  // Remote players' overhead panels.
  ZRUser::g_kServices.SetWarmode = [](ZRObject& kObject) {
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->SetWarmode();
  };
  ZRUser::g_kServices.SetMusukBar = [](ZRObject& kObject, int state) {
    if (BaseUnitUI* panel = kObject.object().getComponentInChildren<BaseUnitUI>(true)) panel->SetMusukBar(state);
  };
  ZRGlobal::g_kServices.ShowNotice = [](const std::string& szMessage) {
    if (NoticeMessage* notice = NoticeMessage::Instance()) {
      notice->Show(szMessage);
    } else {
      engine::log::warn("NoticeMessage: no toast window for \"" + szMessage + "\"");
    }
  };
  ZRRotateCtrl::g_kServices.ShowTip = [](const std::string& szText) {
    if (TipMessageDlg* tip = TipMessageDlg::Instance()) {
      tip->Show(szText, nullptr);
    } else {
      engine::log::warn("TipMessageDlg: no tip window for \"" + szText + "\"");
    }
  };
  // The server link's cover, boxes and usage log.
  auto& link = ZRSocketManager::g_kServices;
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
    if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) {
      box->Show(std::move(action), title, text);
    } else {
      engine::log::warn("MessageOneBoxDlg: no box for \"" + title + "\": " + text);
    }
  };
  link.GetOpenList = [] { return BaseUI::g_kOpenList; };
  ShootCursor::g_kServices.SetOverlayTarget = [](engine::SceneObject& cursor, engine::SceneObject* gTarget) {
    if (UIOverlayPos* overlay = cursor.getComponent<UIOverlayPos>()) {
      overlay->m_gTarget = engine::Ref<engine::SceneObject>(gTarget);
    }
  };
  MobFucusUI::g_kServices.SetOverlay = [](engine::SceneObject& element, engine::SceneObject* target,
                                          float fXoff) {
    UIOverlayPos* overlay = element.getComponent<UIOverlayPos>();
    if (overlay == nullptr) return false;
    overlay->m_gTarget = engine::Ref<engine::SceneObject>(target);
    overlay->Xoff = fXoff;
    return true;
  };

  // The adverts' question box and usage log.
  auto& ads = ZRADManager::g_kServices;
  ads.ShowMessageBox = [](ZRADManager::Action ok, ZRADManager::Action cancel, const std::string& title,
                          const std::string& text) {
    if (MessageBoxDlg* box = MessageBoxDlg::Instance()) {
      box->Show(std::move(ok), std::move(cancel), title, text);
    } else {
      engine::log::warn("MessageBoxDlg: no box for \"" + title + "\": " + text);
    }
  };
  ads.AddOpenLog = [](int code) { BaseUI::g_kOpenList.push_back(code); };
}

}  // namespace

void registerTypes(engine::TypeRegistry& r) {
  r.enumeration<BaseUI::SHOWTYPE>("WindowUI.SHOWTYPE", {{"NONE", BaseUI::SHOWTYPE::NONE},
                                                        {"SCALE", BaseUI::SHOWTYPE::SCALE},
                                                        {"BKIMAGE", BaseUI::SHOWTYPE::BKIMAGE}});
  r.enumeration<ScrollListUI::TYPE>("ScrollListUI.TYPE", {{"TABLE", ScrollListUI::TYPE::TABLE},
                                                          {"DB", ScrollListUI::TYPE::DB},
                                                          {"RESOURCE", ScrollListUI::TYPE::RESOURCE},
                                                          {"LIST", ScrollListUI::TYPE::LIST},
                                                          {"NONE", ScrollListUI::TYPE::NONE}});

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
  r.component<ZRDlgClose>("ZRDlgClose").message("OnClick", &ZRDlgClose::OnClick);
  r.component<MainUI>("MainUI")
      .field("m_gStartOpen", &MainUI::m_gStartOpen)
      .field("m_gClickCursor", &MainUI::m_gClickCursor)
      .field("m_gTempUI", &MainUI::m_gTempUI);
  r.component<ZRMainUI>("ZRMainUI");
  r.component<UIOverlayPos>("UIOverlayPos")
      .field("Xoff", &UIOverlayPos::Xoff)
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
  r.component<ItemInfoBox>("ItemInfoBox").field("m_nItemID", &ItemInfoBox::m_nItemID).routine("IRun", &ItemInfoBox::IRun);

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
  registerWindow<NoticeMessage>(r, "NoticeMessage").field("m_Message", &NoticeMessage::m_Message);
  registerWindow<TipMessageDlg>(r, "TipMessageDlg")
      .field("m_Message", &TipMessageDlg::m_Message)
      .field("m_fStart", &TipMessageDlg::m_fStart)
      .field("m_fEnd", &TipMessageDlg::m_fEnd)
      .field("m_fTime", &TipMessageDlg::m_fTime);
  registerWindow<TextEffectDlg>(r, "TextEffectDlg")
      .field("m_kText", &TextEffectDlg::m_kText)
      .field("m_kOverlay", &TextEffectDlg::m_kOverlay);
  registerWindow<ClickHelpDlg>(r, "ClickHelpDlg").field("m_gTarget", &ClickHelpDlg::m_gTarget);

  registerWindow<LoadingDlg>(r, "LoadingDlg")
      .field("m_bMapLoad", &LoadingDlg::m_bMapLoad)
      .field("m_kFadeImage", &LoadingDlg::m_kFadeImage);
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
  registerWindow<FirstLoginDlg>(r, "FirstLoginDlg")
      .message("OnGoogle", &FirstLoginDlg::OnGoogle)
      .message("OnFaceBoook", &FirstLoginDlg::OnFaceBoook)
      .message("OnGuest", &FirstLoginDlg::OnGuest);
  registerWindow<ChangeNameDlg>(r, "ChangeNameDlg")
      .field("m_kInput", &ChangeNameDlg::m_kInput)
      .field("m_kCoinText", &ChangeNameDlg::m_kCoinText)
      .message("OnChange", &ChangeNameDlg::OnChange);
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

  installServices();
}

}  // namespace ui
