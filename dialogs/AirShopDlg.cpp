/*
 * Runs the ship page: a list of ships by group, a preview of the chosen row in the capture box,
 * and the ways a previewed or stored ship becomes the player's own. OnSelect shows the row's ship
 * and works out its prices; the buttons then read the row under the list's cursor and send a
 * request. The server's replies arrive in handlers that use no page instance, so they look up the
 * profile, link, player's ship and preview afresh. The player's ship changes only after a reply
 * has been accepted, and is sent to the server after the change.
 */
#include "dialogs/AirShopDlg.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/BuyMessageDlg.hpp"
#include "dialogs/UpgradeDlg.hpp"
#include "dialogs/ships/UpLoadAirDlg.hpp"
#include "dialogs/ships/ZRCaptureBox.hpp"
#include "dialogs/shop/ShopDlg.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data/ZRArrayManager.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/framework/ZRGlobal.hpp"
#include "foundation/lib/ZRLib.hpp"
#include "foundation/storage/ZRJSon.hpp"
#include "net/economy/ZRCoinManager.hpp"
#include "net/link/ZRSocketManager.hpp"
#include "ui/list/ListSource.hpp"
#include "ui/list/ScrollListUI.hpp"
#include "ui/popups/TalkMessageDlg.hpp"
#include "world/profile/ZRHeroManager.hpp"
#include "world/ship/ZRAirObject.hpp"
#include "world/ship/ZRHero.hpp"

using ZRVexalLib::ZRLib;

namespace {

// Toast passes its text through ZRLib::Localize, so editing one of these strings also changes what
// Localize is asked for. The two help lines go to the confirmation window as they stand.
constexpr const char* kFirstOpen = "내 비행기 가격으로 멋있는 비행기로 교체 할 수 있어요~";
constexpr const char* kBuyHelp = "주의 : 전 비행기는 슬롯에 보관이 됩니다";
constexpr const char* kChangeHelp = "주의 : 모든 블록이 교체가 됩니다.";
constexpr const char* kBought = "구입을 완료하였습니다!";
constexpr const char* kSaveFailed = "비행기를 슬롯에 보관하지 못했습니다!";
constexpr const char* kSelected = "비행기를 선택하였습니다";
constexpr const char* kSelectFailed = "비행기를 선택하지 못했습니다!";
constexpr const char* kDesignBought = "{0}의 설계도를 구입했습니다. 블록으로 교체해서 사용해야 합니다";
constexpr const char* kShipBought = "설계도의 모형으로 모두 바꿨습니다!";
constexpr const char* kExhibited = "이제 자신이 만든 비행기가 전시가 됩니다!";
constexpr const char* kLevel = "Lv.{0}";
// Compared with an item's type in ReceiveAirDesignBuy to find the cells that turn into design
// blocks.
constexpr const char* kShipBlock = "shipblock";
// How often a purchase's slot save is sent in all.
constexpr int kSlotSaveTries = 2;
// Seconds between sending a like and calling OnUser.
constexpr float kLikeWait = 2.0f;
// Seconds IDBRun waits before each look at the list.
constexpr float kPageWait = 0.5f;
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void Toast(const std::string& sz) {
  if (ZRGlobal::g_kServices.ShowNotice) {
    ZRGlobal::g_kServices.ShowNotice(ZRLib::Localize(sz));
  } else {
    engine::log::warn("AirShopDlg: no toast for \"" + sz + "\"");
  }
}

// Unlike Toast this does not localize: callers do so first, because a name may have to be put into
// the localized text.
void Talk(const std::string& sz) {
  if (TalkMessageDlg* talk = TalkMessageDlg::Instance()) {
    talk->Show(sz, nullptr);
  } else {
    engine::log::warn("AirShopDlg: no talk window for \"" + sz + "\"");
  }
}

// A reply that says anything but "ok" in its "Result".
bool IsRefused(const engine::Json& jData) {
  // A reply without "Result" does not count as refused, which is looser than !IsResultOk. A slot
  // reply that carries only "BlockBuffer" therefore passes.
  return jData.is_object() && jData.contains("Result") && !ZRSocketManager::IsResultOk(jData);
}

void SetWallet(const engine::Json& jData) {
  ZRCoinManager* wallet = ZRCoinManager::Instance();
  if (wallet == nullptr) {
    engine::log::warn("AirShopDlg: no wallet to take the reply's \"Coins\"");
    return;
  }
  // A reply that is no object and one that lacks "Coins" both give end(), so either way the wallet
  // is handed null.
  const auto it = jData.is_object() ? jData.find("Coins") : jData.end();
  wallet->SetData(it != jData.end() ? &*it : nullptr);
}

ZRSocketManager* Link() {
  ZRSocketManager* link = ZRSocketManager::Instance();
  if (link == nullptr) engine::log::warn("AirShopDlg: no server link");
  return link;
}

ZRCaptureBox* CaptureBox() {
  ZRCaptureBox* box = ZRCaptureBox::Instance();
  if (box == nullptr) engine::log::warn("AirShopDlg: no capture box");
  return box;
}

// The previewed ship, when it is a ship.
ZRAirObject* Previewed() { return dynamic_cast<ZRAirObject*>(ZRObject::g_kSelectObject.get()); }

// The player's ship and the previewed one; both null, logged, when either is missing.
std::pair<ZRHero*, ZRAirObject*> HeroAndPreview(const char* szWhat) {
  // Either both pointers are set or both are null, so callers need to test only the first.
  ZRHero* hero = ZRHero::Instance();
  ZRAirObject* preview = Previewed();
  if (hero == nullptr || preview == nullptr) {
    engine::log::warn(std::string("AirShopDlg: no player's ship or previewed ship for ") + szWhat);
    return {nullptr, nullptr};
  }
  return {hero, preview};
}

// Reads the ship's buffer at the moment of the call, so every change to the ship has to be
// finished before it. When logged out the local change stays and only a log line is written.
void SendShip(ZRHero& hero) {
  if (ZRSocketManager* link = Link()) {
    if (!link->UpdateAirObject(hero.GetBuffer())) engine::log::info("AirShopDlg: not logged in; the ship is not sent");
  }
}

int SlotCount(int nLevel) {
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  return profile != nullptr ? profile->GetSlotBlockCount(nLevel) : 0;
}

}  // namespace

// --- Opening and closing ---

void AirShopDlg::Show(int nType) {
  // Set before Open because OnOpen picks the tab and the table by this value.
  m_nGroupType = nType;
  Open();
}

void AirShopDlg::OnOpen() {
  ++g_nCount;
  if (g_nCount == 1) Toast(kFirstOpen);
  PageUI<AirShopDlg>::OnOpen();
  // The scene's tab of the group switches the panels and, for the server groups, gives the list
  // its source; the table groups fill below.
  for (ListSource* tab : object().getComponentsInChildren<ListSource>(true)) {
    // The owner test passes over tabs that belong to another page but share the group number; the
    // first match ends the search.
    if (tab->m_nGroupType == m_nGroupType && tab->m_kOwner.get() == this) {
      tab->OnClick();
      break;
    }
  }
  if (m_nGroupType == kGroupAir) OnAir();
  if (m_nGroupType == kGroupPackage) OnPackage();
}

void AirShopDlg::OnAir() { ShowTable(kGroupAir, kAirSheet); }

void AirShopDlg::OnPackage() { ShowTable(kGroupPackage, kPackageSheet); }

void AirShopDlg::ShowTable(int nGroup, const char* szSheet) {
  // Ends a running IDBRun, which would otherwise go on asking for database pages for a list that
  // now shows a table.
  stopAllRoutines();
  // Set here too, since OnSelect decides by this group how a row's ship is shown.
  m_nGroupType = nGroup;
  ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr) {
    engine::log::warn("AirShopDlg: no list for \"" + std::string(szSheet) + "\"");
    return;
  }
  list->m_Type = ScrollListUI::TYPE::TABLE;
  list->m_szValues = szSheet;
  if (engine::SceneObject* info = m_gInfoType.get()) info->setActive(true);
  // Filled first, so that the preview reads a row of this sheet.
  list->UpdateData(nullptr);
  const std::string szFile = list->GetSelectValue("파일");
  // A sheet without a file in its selected row still fills the list; only the preview is left out.
  if (szFile.empty()) return;
  if (ZRCaptureBox* box = CaptureBox()) box->ShowAirPlane(szFile);
}

void AirShopDlg::Close() {
  if (ZRCaptureBox* box = CaptureBox()) box->Close();
  PageUI<AirShopDlg>::Close();
}

void AirShopDlg::OnSelect(int num) {
  PageUI<AirShopDlg>::OnSelect(num);
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(num)) {
    engine::log::warn("AirShopDlg: no row " + std::to_string(num) + " to select");
    return;
  }
  ZRCaptureBox* box = CaptureBox();
  if (box != nullptr) {
    switch (m_nGroupType) {
      case kGroupAir:
      case kGroupPackage:
        box->ShowAirPlane(list->GetString(num, "파일"));
        break;
      case kGroupUser:
        box->ShowUserGoods(list->GetInt(num, "_id"));
        break;
      case kGroupMyAir: {
        const ZRHeroManager* profile = ZRHeroManager::Instance();
        ZRHero* hero = ZRHero::Instance();
        // The slot in use is drawn from the live ship, since the row holds just the bytes the list
        // was given. Other slots use the row's bytes, and an empty buffer leaves the box
        // untouched.
        if (profile != nullptr && hero != nullptr && list->GetInt(num, "SlotNumber") == profile->m_nSelectSlot) {
          const engine::Bytes ship = hero->GetBuffer();
          box->ShowAirBuffer(ship);
        } else if (const engine::Bytes ship = list->GetBytes(num, "BlockBuffer"); !ship.empty()) {
          box->ShowAirBuffer(ship);
        }
        break;
      }
      default:
        engine::log::warn("AirShopDlg: list group " + std::to_string(m_nGroupType) + " shows no ship");
        break;
    }
  }
  m_nCost = list->GetInt(num, "Price");
  const ZRHero* hero = ZRHero::Instance();
  // The trade-in price is the difference to the ship already owned, and never a refund. A ship of
  // 500 against one worth 320 costs 180; one of 300 costs max(0, -20) = 0. Without a player's ship
  // the full price stands.
  m_nChangePrice = std::max(0, m_nCost - (hero != nullptr ? hero->GetPrice() : 0));
  // Comes after the capture box call because it counts the blocks of the previewed ship.
  CheckBlockCount();
}

// --- Rows ---

int AirShopDlg::SelectRow() const {
  // Gives -1 both for a missing list and for a cursor that is on no row. The button handlers test
  // this before they use RowInt or RowString, which do not check the row themselves.
  const ScrollListUI* list = m_gScrollList.get();
  if (list == nullptr || !list->IsData(list->NCursor())) return -1;
  return list->NCursor();
}

std::string AirShopDlg::RowString(const char* szColumn) const {
  const ScrollListUI* list = m_gScrollList.get();
  return list != nullptr ? list->GetString(list->NCursor(), szColumn) : std::string();
}

int AirShopDlg::RowInt(const char* szColumn) const {
  const ScrollListUI* list = m_gScrollList.get();
  return list != nullptr ? list->GetInt(list->NCursor(), szColumn) : 0;
}

// --- Buttons ---

void AirShopDlg::OnBuy() {
  if (SelectRow() < 0) {
    engine::log::warn("AirShopDlg::OnBuy: no selected row");
    return;
  }
  BuyMessageDlg* confirm = BuyMessageDlg::Instance();
  if (confirm == nullptr) {
    engine::log::warn("AirShopDlg: no purchase confirmation; nothing bought");
    return;
  }
  // Type and price are copied into the callback, so the amount confirmed is the amount charged
  // even if the cursor moves while the window is open.
  const int nCoinType = RowInt("코인유형");
  const int nPrice = RowInt("Price");
  // Stops a bad row before the confirmation; a price of 0 goes through.
  if (nPrice < 0) {
    engine::log::warn("AirShopDlg: a price of " + std::to_string(nPrice) + " is refused");
    return;
  }
  // Agreeing leads to ZRGlobal::Buy, which is given BuyAllAir to carry on with. That step saves
  // the old ship to a slot, and only the save's reply replaces the player's ship.
  confirm->Show(RowString("Name"), kBuyHelp, RowString("IconImage"), 0, nCoinType, std::to_string(nPrice),
                [nCoinType, nPrice] { ZRGlobal::Buy(nCoinType, nPrice, "", BuyAllAir); });
}

void AirShopDlg::OnChange() {
  if (SelectRow() < 0) {
    engine::log::warn("AirShopDlg::OnChange: no selected row");
    return;
  }
  BuyMessageDlg* confirm = BuyMessageDlg::Instance();
  if (confirm == nullptr) {
    engine::log::warn("AirShopDlg: no purchase confirmation; nothing traded in");
    return;
  }
  // Copied because OnSelect rewrites the member with each valid row. The copy is shown as a
  // positive number and sent negated: 180 on the window becomes -180 in the wallet request.
  const int nPrice = m_nChangePrice;
  const int nGem = ZREnum::ToInt(ZREnum::COIN::GEM);
  confirm->Show(RowString("Name"), kChangeHelp, RowString("IconImage"), 0, nGem, std::to_string(nPrice),
                [nPrice, nGem] {
                  ZRSocketManager* link = Link();
                  if (link == nullptr) return;
                  // The wallet request sets the wallet from "Coins" and runs this on "ok" only.
                  link->UseCoinEx(
                      nGem, -nPrice,
                      [] {
                        // Looked up when the reply comes, so no raw pointer is held across the
                        // wait.
                        auto [hero, preview] = HeroAndPreview("the trade-in");
                        if (hero == nullptr) return;
                        hero->CopyObject(preview);
                        // Runs before SendShip so that the buffer sent is the one left after this
                        // check.
                        hero->CheckEquip();
                        SendShip(*hero);
                      },
                      "Air Change");
                });
}

void AirShopDlg::OnSelectMyAir() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr || SelectRow() < 0) {
    engine::log::warn("AirShopDlg::OnSelectMyAir: no profile or selected row");
    return;
  }
  const int nSlot = RowInt("SlotNumber");
  // The slot already in use needs neither a save nor a switch.
  if (nSlot == profile->m_nSelectSlot) return;
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  // The switch takes two requests: this one saves the current ship, and ReceiveSaveSlot then asks
  // for the new slot. The flag is false here and true in SendBuySlot, whose reply names the slot
  // to select.
  if (!link->SendUpdateMySlot(false, [nSlot](const engine::Json& jData) { ReceiveSaveSlot(jData, nSlot); })) {
    engine::log::info("AirShopDlg: not logged in; the slot switch is not sent");
  }
}

void AirShopDlg::ReceiveSaveSlot(const engine::Json& jData, int nSlot) {
  // A failed save would lose the current ship at the switch: the switch goes on only on "ok".
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("AirShopDlg: the server refused to save the ship before the switch to slot " +
                      std::to_string(nSlot));
    Toast(kSelectFailed);
    return;
  }
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRSocketManager* link = Link();
  if (profile == nullptr || link == nullptr) {
    engine::log::warn("AirShopDlg: no profile for the slot switch's reply");
    return;
  }
  // Read before the next line overwrites it, and carried along so that ReceiveSelectSlot can put
  // it back when the switch is refused.
  const int nPrevSlot = profile->m_nSelectSlot;
  profile->m_nSelectSlot = nSlot;
  Toast(kSelected);
  if (!link->SendSelectMySlot(
          nSlot, [nSlot, nPrevSlot](const engine::Json& jSelect) { ReceiveSelectSlot(jSelect, nSlot, nPrevSlot); })) {
    engine::log::info("AirShopDlg: not logged in; the slot is not asked for");
  }
}

void AirShopDlg::ReceiveSelectSlot(const engine::Json& jData, int nSlot, int nPrevSlot) {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  ZRHero* hero = ZRHero::Instance();
  if (profile == nullptr || hero == nullptr) {
    engine::log::warn("AirShopDlg: no profile or player's ship for the slot's reply");
    return;
  }
  // A refused switch leaves the server on the old slot, which holds the current ship.
  const auto refuse = [&](const std::string& szWhy) {
    engine::log::warn("AirShopDlg: slot " + std::to_string(nSlot) + ": " + szWhy + "; the ship and slot " +
                      std::to_string(nPrevSlot) + " kept");
    // Put back only while the profile still names the slot of this request. If slot 2 is refused
    // after the selection has moved on to 3, it stays 3.
    if (profile->m_nSelectSlot == nSlot) profile->m_nSelectSlot = nPrevSlot;
    Toast(kSelectFailed);
  };
  if (IsRefused(jData)) {
    refuse("the server refused the switch (\"" + ZRJSon::GetString(&jData, "Result") + "\")");
    return;
  }
  const auto block = jData.is_object() ? jData.find("BlockBuffer") : jData.end();
  // No ship data is not a refusal: here, and for the empty binary below, the new slot stays
  // selected and the player's ship stays as it is.
  if (block == jData.end() || !ZRLib::IsJSonData(&*block)) return;
  // get_binary throws on any other JSON type, so the type is tested first.
  if (!block->is_binary()) {
    refuse(std::string("\"BlockBuffer\" is ") + block->type_name() + ", not a ship document");
    return;
  }
  if (block->get_binary().empty()) return;
  // CopyBuffer in its two steps, the decode checked between them.
  hero->SetBuffer(block->get_binary());
  // Load must not run on a document that failed to decode. Closing it and returning here leaves
  // the ship as built.
  if (!hero->m_kJSon.IsLoad()) {
    hero->m_kJSon.Close();
    refuse("the ship does not decode");
    return;
  }
  hero->Load(hero->object().name());
}

void AirShopDlg::OnUpLoadMyAirDlg() {
  if (UpLoadAirDlg* upload = UpLoadAirDlg::Instance()) {
    upload->Open();
  } else {
    engine::log::warn("AirShopDlg: no upload dialog");
  }
}

void AirShopDlg::OnUpLoadMyAir() {
  // The picture is taken while the upload dialog still shows the ship: its close clears the
  // capture box.
  ZRCaptureBox* box = CaptureBox();
  const engine::Bytes kImage = box != nullptr ? box->GetCaptureImage() : engine::Bytes();
  if (UpLoadAirDlg* upload = UpLoadAirDlg::Instance()) upload->Close();
  // Covers both a missing box and a box without a picture, and comes before the spend so that
  // nothing is paid for an empty upload.
  if (kImage.empty()) {
    engine::log::warn("AirShopDlg: the capture box shows no ship; nothing exhibited or paid");
    return;
  }
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  // The picture travels by value inside the callback, as the dialog that showed it is closed by
  // now. The order is spend, then upload, then the notice, and each step needs the "ok" of the one
  // before.
  if (!link->UseCoin(
          ZREnum::ToInt(ZREnum::COIN::GOLD), -ZRGlobal::UPLOADCASH,
          [kImage](const engine::Json& jData) { ReceiveUpLoadMyAir(jData, kImage); }, "ReceiveUpLoadMyAir")) {
    engine::log::info("AirShopDlg: the exhibition's spend was refused");
  }
}

void AirShopDlg::ReceiveUpLoadMyAir(const engine::Json& jData, const engine::Bytes& kImage) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("AirShopDlg: the exhibition's spend failed");
    return;
  }
  // This spend goes through UseCoin, so the handler sets the wallet itself, where the trade-in
  // leaves that to UseCoinEx.
  SetWallet(jData);
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  if (!link->RegFaceImage(kImage, ReceiveUpLoadMyFace, "ReceiveUpLoadMyFace")) {
    engine::log::warn("AirShopDlg: the ship picture is not uploaded (logged out or no picture)");
  }
}

void AirShopDlg::ReceiveUpLoadMyFace(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info("AirShopDlg: the ship picture was refused");
    return;
  }
  Toast(kExhibited);
  if (ZRCaptureBox* box = CaptureBox()) box->RotateBegin();
}

void AirShopDlg::OnLike() {
  ZRHeroManager* profile = ZRHeroManager::Instance();
  if (profile == nullptr || SelectRow() < 0) {
    engine::log::warn("AirShopDlg::OnLike: no profile or selected row");
    return;
  }
  const int nUser = RowInt("UserID");
  // The player's own ship and a user already liked send nothing.
  if (nUser == profile->GetIDX() || profile->IsLikeUser(nUser)) return;
  profile->SendAddLike(nUser);
  // The page may be gone when the wait is over, so the callback holds a Ref and tests it instead
  // of using this.
  engine::Ref<AirShopDlg> self(this);
  InvokeFunc(kLikeWait, [self] {
    if (AirShopDlg* page = self.get()) page->OnUser();
  });
}

void AirShopDlg::OnDelete() {
  if (SelectRow() < 0) {
    engine::log::warn("AirShopDlg::OnDelete: no selected row");
    return;
  }
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  // The row's "_id" names the ship to delete. The reply handler only logs a refusal and does not
  // touch the list.
  if (!link->SendDeleteMyAir(RowInt("_id"), ReceiveSlotData, "ReceiveSlotData")) {
    engine::log::info("AirShopDlg: not logged in; the ship is not deleted");
  }
}

void AirShopDlg::ReceiveSlotData(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) engine::log::info("AirShopDlg: the server refused to delete the ship");
}

void AirShopDlg::OnShop() {
  // Closing first also closes the capture box, before the next page opens.
  Close();
  if (ShopDlg* shop = ShopDlg::Instance()) {
    shop->Open();
  } else {
    engine::log::warn("AirShopDlg: no item shop page");
  }
}

void AirShopDlg::OnAirLevel() {
  Close();
  if (UpgradeDlg* upgrade = UpgradeDlg::Instance()) {
    upgrade->Show(2);
  } else {
    engine::log::warn("AirShopDlg: no upgrade page");
  }
}

// --- Steps ---

void AirShopDlg::CheckBlockCount() {
  const ZRAirObject* preview = Previewed();
  const ZRHeroManager* profile = ZRHeroManager::Instance();
  if (preview == nullptr || profile == nullptr) {
    engine::log::warn("AirShopDlg: no previewed ship or profile for the block levels");
    return;
  }
  const int nCount = preview->m_nBlockCount;
  const std::string szLevel = engine::text::format(kLevel, {FindBloclLevel(nCount)});
  // A ship exactly at the allowance is not over it: with 300 allowed, 300 blocks keep the normal
  // colour and 301 turn the labels red. The flag also shows exactly one of the two tips.
  const bool bOver = profile->m_nAirBlockCount < nCount;
  if (engine::SceneObject* tip = m_gHelpTip1.get()) tip->setActive(!bOver);
  if (engine::SceneObject* tip = m_gHelpTip2.get()) tip->setActive(bOver);
  for (const engine::Ref<engine::ui::Text>& label : {m_kBlockLvInfo, m_kBlockLvInfo2}) {
    if (engine::ui::Text* text = label.get()) {
      text->setText(szLevel);
      text->color = bOver ? kRed : m_kBlockLvColor;
    }
  }
}

int AirShopDlg::FindBloclLevel(int nCount) {
  if (ZRHeroManager::Instance() == nullptr) return 0;
  for (int k = 1; k <= ZRGlobal::SLOTMAXLEVEL; ++k) {
    // Finds the lowest level whose count is strictly above nCount. With counts of 100 and 200 for
    // levels 1 and 2, 99 blocks give 1 and 100 give 2. A ship too big for every level gives 0, as
    // does a missing profile.
    if (nCount < SlotCount(k)) return k;
  }
  return 0;
}

// The step after payment, starting the slot save at its first try.
void AirShopDlg::BuyAllAir() { SendBuySlot(1); }

void AirShopDlg::SendBuySlot(int nTry) {
  ZRSocketManager* link = Link();
  if (link == nullptr) return;
  if (!link->SendUpdateMySlot(true, [nTry](const engine::Json& jData) { ReceiveBuySlot(jData, nTry); })) {
    engine::log::warn("AirShopDlg: the bought ship's slot save is not sent (logged out)");
    Toast(kSaveFailed);
  }
}

void AirShopDlg::ReceiveBuySlot(const engine::Json& jData, int nTry) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    // The ship is paid: the save is tried once more before giving up.
    engine::log::warn("AirShopDlg: the server refused to keep the old ship (try " + std::to_string(nTry) + " of " +
                      std::to_string(kSlotSaveTries) + ")");
    Toast(kSaveFailed);
    // Repeats the save alone, not the payment. Try 1 is below 2 and sends try 2; a refusal of try
    // 2 ends the chain.
    if (nTry < kSlotSaveTries) SendBuySlot(nTry + 1);
    return;
  }
  ZRHeroManager* profile = ZRHeroManager::Instance();
  auto [hero, preview] = HeroAndPreview("the bought ship");
  if (profile == nullptr || hero == nullptr) return;
  // Reached only once the server has kept the old ship, so the copy below cannot lose it. The
  // reply tells which slot is now selected.
  profile->m_nSelectSlot = ZRJSon::GetInt(&jData, "Selectnumber");
  hero->CopyObject(preview);
  SendShip(*hero);
  Toast(kBought);
  // One level for each block beyond the first level's count, plus one. With a count of 100, a ship
  // of 105 blocks needs 105 - 100 + 1 = 6 and one of 100 needs 1. Smaller ships give 0 or less,
  // and since the level is only ever raised here, they change nothing.
  const int nNeed = hero->m_nBlockCount - SlotCount(1) + 1;
  ZRSocketManager* link = Link();
  if (profile->NSlotLevel() < nNeed) {
    profile->NSlotLevel(nNeed);
    if (link != nullptr) link->UpdateUser("SlotLevel", std::to_string(nNeed));
  }
  if (link != nullptr) link->SendFirstData(kFirstBuy);
}

// Takes the previewed ship over as a design: cells whose item type is a ship block become design
// blocks, and the rest stay as copied.
void AirShopDlg::ReceiveAirDesignBuy(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info(" fail!!");
    return;
  }
  SetWallet(jData);
  auto [hero, preview] = HeroAndPreview("the bought design");
  if (hero == nullptr) return;
  hero->CopyObject(preview);
  const ZRArrayManager* data = ZRArrayManager::Instance();
  // Keys first: the cells are rewritten while walked, in z, y, x order.
  std::vector<int> kHull;
  for (const auto& [key, cell] : hero->GetData()) {
    // Without the item table no key is collected, and the ship keeps its copied blocks.
    if (data != nullptr && data->GetItemData(cell.nBlock).type == kShipBlock) kHull.push_back(key);
  }
  for (int key : kHull) {
    // Copied out before SetBlock rewrites the cell, so that its shape and colour carry over to the
    // design block.
    const ZRBuildObject::BlockData cell = hero->GetBlockData(key);
    hero->SetBlock(hero->GetSellX(key), hero->GetSellY(key), hero->GetSellZ(key), kDesignBlock, cell.nShape,
                   cell.nColor);
  }
  // Called once after all cells are set, and before the ship is sent.
  hero->UpdateBlock();
  SendShip(*hero);
  // The page may no longer exist when the reply comes; the message then has an empty name.
  const AirShopDlg* page = Instance();
  Talk(engine::text::format(ZRLib::Localize(kDesignBought), {page != nullptr ? page->RowString("Name") : ""}));
}

void AirShopDlg::ReceiveAirBuy(const engine::Json& jData) {
  if (!ZRSocketManager::IsResultOk(jData)) {
    engine::log::info(" fail!!");
    return;
  }
  SetWallet(jData);
  BuydAir();
}

void AirShopDlg::BuydAir() {
  auto [hero, preview] = HeroAndPreview("the bought ship");
  if (hero == nullptr) return;
  hero->CopyUserAir(*preview);
  SendShip(*hero);
  Talk(ZRLib::Localize(kShipBought));
}

engine::Routine AirShopDlg::IDBRun() {
  // Begins at the second page, as rows from 0 are not asked for here. With a MaxCount of 20 the
  // requests start at 20, 40, 60 and so on.
  int nStart = MaxCount;
  for (;;) {
    co_await engine::seconds(kPageWait);
    // Fetched again on each round because the list can go away during the wait; the routine then
    // ends.
    ScrollListUI* list = m_gScrollList.get();
    if (list == nullptr) co_return;
    // While the list is not ready for another request, the loop waits again and the start stays
    // put, so no page is skipped.
    if (!list->IsSendOK()) continue;
    // Doubled braces come out as single ones: for 20 and 40 the text reads {Limit:20,Start: 40
    // ,Sort :{Ranking : 1}}.
    list->m_szDBParam = engine::text::format("{{Limit:{0},Start: {1} ,Sort :{{Ranking : 1}}}}", {MaxCount, nStart});
    if (!list->AskDBList()) co_return;
    nStart += MaxCount;
  }
}
