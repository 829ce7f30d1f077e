/*
 * Runs the choice of a treasure hunt as a step machine kept in mStep. init() asks the server for
 * the fields, the list callback builds one card per entry, and update() then polls for a released
 * card and for the buttons of whichever dialog is open. A tapped entry is copied to mChosen, which
 * the price check, the start request and the start callback all rely on. However the window is
 * left, close() sets mbLeft, and from then on update() and the list callback do nothing. mbToShop
 * and mbClosedByBack tell restoreTown() which state to leave the town in, so they must be set
 * before close() runs.
 */
#include "Event/UITreasureSelect.h"

#include "Animation/ChrNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(255, 0, 0);
// Tint for a keen price the player cannot pay in full; the card can still be tapped, since the
// ruby offer follows.
const engine::Color3B kShortColour(255, 115, 163);
constexpr int kStartSkit = 87;
constexpr float kStartWarningSec = 1.5f;
// Out of 255, so a locked hunter is drawn at about 82 per cent.
constexpr uint8_t kLockedHunterOpacity = 208;
constexpr float kHunterScale = 1.2f;

// A null parent gives null, so lookups can be chained without a check at each level.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// The cast covers both a missing widget and one that is no label: either way nothing is written,
// and a layout lacking the text still works.
void setText(Widget* parent, const char* name, const std::string& text, const engine::Color3B& colour) {
    auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name));
    if (!label) return;
    label->setText(text);
    label->setColor(colour);
}

const DataBase::MasterTreasureHuntIcon* fieldRecord(int fieldID) {
    return DataBase::MasterData::sharedMasterData()->mMasterTreasureHuntIconArray.getRecord(fieldID, true);
}

// Takes the pointer by reference so that the member itself becomes null, which is how the step
// methods tell that no dialog is open. The window's own reference keeps the dialog alive through
// removeFromParent() and is given up only after it.
template <class D>
void dropDialog(D*& dialog) {
    if (!dialog) return;
    dialog->removeFromParent();
    dialog->release();
    dialog = nullptr;
}

engine::Node* sceneLayer() {
    MainController* town = MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

}  // namespace

// --- requests -------------------------------------------------------------------------------------

void ActCmdTreasureHuntList::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdTreasureHuntStart::toJson(Json::Value& out) const {
    writeAct(out);
    // StaticString lets JsonCpp keep the key's address instead of copying it, which is sound here
    // because the keys are literals.
    out[Json::StaticString("mapID")] = mMapID;
    out[Json::StaticString("rareFlg")] = mRareFlg;
    out[Json::StaticString("vaultID")] = mVaultID;
}

// --- the window -----------------------------------------------------------------------------------

UITreasureSelect::UITreasureSelect()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UITreasureSelect>(this) {}

UITreasureSelect* UITreasureSelect::create() {
    UITreasureSelect* window = createTakingOver<UITreasureSelect>([] { return new UITreasureSelect(); });
    if (!window) return nullptr;
    CslTownBasisWindow::showWindow(window, false);
    return window;
}

// Gives back whatever close() has not. The busy mark is put out here only if close() never ran, as
// otherwise it would be put out twice for one waitOn(). The touch controller goes last because
// restoreTown() reads it.
UITreasureSelect::~UITreasureSelect() {
    if (!mbLeft && (mStep == STEP_WAIT_LIST || mStep == STEP_WAIT_START)) WaitingMark::waitOff();
    dropDialog(mpFieldDialog);
    dropDialog(mpLackDialog);
    if (mpCardTemplate) mpCardTemplate->release();
    // Gone without closing (taken over, or the town went): the frame is put
    // back only while no other window has taken it.
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!mbLeft && (!frame || !frame->getContent())) restoreTown();
    // However it went, the help requests go on (unless a new selection holds them).
    const UITreasureSelect* live = Singleton<UITreasureSelect>::mpInstance;
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud && (!live || live == this)) hud->setHelpRequestSuspended(false);
    if (mpTouchCtrl) mpTouchCtrl->release();
}

// Picks one of three ways out. With neither flag set, the whole town window is closed. After the
// back button only the frame closes and nothing else is touched. On the way to the shop the frame
// closes too, then the building's menu and the HUD make room.
void UITreasureSelect::restoreTown() {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setHelpRequestSuspended(false);
    if (!mbToShop && !mbClosedByBack) {
        CslTownBasisWindow::closeWindow();
        return;
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (!mbToShop || !hud) return;
    // The shop takes the town with the HUD closed and the gauges in sight.
    if (mpTouchCtrl) mpTouchCtrl->closeMenu();
    hud->close();
    hud->openGauges();
}

void UITreasureSelect::setTouchCtrl(BldgTouchBase* ctrl) {
    // The new controller is retained before the old one is released, so passing the one already
    // held cannot destroy it in between. Null just lets go of the old one.
    if (ctrl) ctrl->retain();
    if (mpTouchCtrl) mpTouchCtrl->release();
    mpTouchCtrl = ctrl;
}

bool UITreasureSelect::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "TREASURE_SELECT_TITLE", nullptr);
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"));
    if (mpScrollView) {
        // The layout's own inner size is noted now because setUp() may widen the container; it
        // serves there as the least width and as the fixed height.
        mInnerWidth = mpScrollView->getInnerContainerSize().width;
        mInnerHeight = mpScrollView->getInnerContainerSize().height;
        if ((mpCardTemplate = child(mpScrollView, "treasure_point"))) {
            // The template stays in the scroll view but is retained as well, so it outlives any
            // clearing of that view. It is hidden and deaf to touches, and its clones have to be
            // switched back on one by one in setUp().
            mpCardTemplate->retain();
            mpCardTemplate->setVisible(false);
            mpCardTemplate->setTouchEnabled(false);
        }
    }
    // Hidden until setUp() knows how many tickets the player holds.
    setVisibility("frame_ticket", false);
    // The help requests wait while the hunt is chosen.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setHelpRequestSuspended(true);
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    send_treasureList();
    return true;
}

std::string UITreasureSelect::getButtonName(int index) { return kButtonPrefix + std::to_string(index); }

// Looks for the name a card bears once setUp() has registered it, screen prefix included: index 0
// is "TreasureSelect.selec_button_0". Before the list has arrived there is nothing to find.
Widget* UITreasureSelect::getCard(int index) const {
    const std::string name = std::string(kScreenName) + "." + getButtonName(index);
    return mpScrollView ? child(mpScrollView, name.c_str()) : nullptr;
}

void UITreasureSelect::send_treasureList() {
    mStep = STEP_WAIT_LIST;
    MainController* town = MainController::mpInstance;
    if (!town) return;
    // Each waitOn() here and in send_treasureStart() is matched by one waitOff(): in the callback,
    // or in close() or the destructor if the window goes first. mStep records that the mark is
    // still owed.
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdTreasureHuntList cmd;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UITreasureSelect::recCmd_send_treasureListCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// Reached from the field dialog when the price is covered and from the shortage dialog when the
// rubies are. Both send the same request, built from mChosen, so a card must have been picked
// before.
void UITreasureSelect::send_treasureStart() {
    mStep = STEP_WAIT_START;
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!town || !player) return;
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    // No rare maps are offered: the flag always goes as 0.
    ActCmdTreasureHuntStart cmd(mChosen.mapID, 0, player->mVault.getID());
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UITreasureSelect::recCmd_send_treasureStartCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

std::vector<CsltUITreasureDialog::TreasureParam> UITreasureSelect::readList(const Json::Value& response) {
    std::vector<CsltUITreasureDialog::TreasureParam> list;
    if (!response.isArray()) return list;
    for (const Json::Value& entry : response) {
        // An entry that is no object is read as an empty one instead of being skipped, so places
        // in the list stay those of the answer. Of [{..}, 7, {..}] three entries come out, the
        // middle one built from {}.
        CsltUITreasureDialog::TreasureParam param(entry.isObject() ? entry : Json::Value(Json::objectValue));
        param.reserved = 0;
        list.push_back(param);
    }
    return list;
}

void UITreasureSelect::recCmd_send_treasureListCallBack(const Json::Value& response) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    // After close() the mark is already out and the cards would have no window to go to, so a late
    // answer is dropped.
    if (mbLeft) return;
    if (ActCmdMgr::msLastErr != 0 && player && player->mVault.openErrorDialog(ActCmdMgr::msLastErr)) {
        WaitingMark::waitOff();
        // Must precede close(), which would otherwise still see STEP_WAIT_LIST and put the busy
        // mark out a second time.
        mStep = STEP_LISTED;  // nothing to wait for any more
        close();
        return;
    }
    mList = readList(response);
    setUp();
    WaitingMark::waitOff();
    mStep = STEP_LISTED;
}

Widget* UITreasureSelect::loadField(int fieldID, bool locked) {
    const DataBase::MasterTreasureHuntIcon* record = fieldRecord(fieldID);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be loaded before the frame is asked for by name below, as the lookup goes
    // by what the cache holds.
    if (!record->fieldPlist.empty()) frames->addSpriteFramesWithFile(record->fieldPlist);
    engine::Sprite* picture = !record->fieldName.empty() && frames->spriteFrameByName(record->fieldName)
                                  ? engine::Sprite::createWithSpriteFrameName(record->fieldName)
                                  : nullptr;
    if (picture && locked) picture->setColor(kGrey);
    // Without a picture an empty node is wrapped instead, so the card is still built, just with
    // nothing in its barrel.
    return GUINode::create(picture ? static_cast<engine::Node*>(picture) : engine::Node::create());
}

// Null when the field names no hunter model or the model cannot be made; setUp() then leaves the
// card's unit empty. A locked hunter is tinted black, so only its outline can be made out.
Widget* UITreasureSelect::loadChar(int fieldID, bool locked) {
    const DataBase::MasterTreasureHuntIcon* record = fieldRecord(fieldID);
    if (record->hunterModel.empty()) return nullptr;
    ObjNode* hunter = ObjNode::createWithEquipIdx(record->hunterModel.c_str(), record->hunterAnm.c_str(), 1);
    if (!hunter) return nullptr;
    if (locked) {
        if (AEAnm::ChrNode* model = hunter->getAnmNode()) {
            model->setColor(kBlack);
            model->setOpacity(kLockedHunterOpacity);
            model->setDirection(0);
        }
    }
    return GUINode::create(hunter);
}

// Fills the ticket display first, so that it is right even if the layout has no scroll view or
// card template, then adds the cards. Earlier cards are not removed: a second call would add a
// second row under the same names.
void UITreasureSelect::setUp() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterItem* ticket = master->mMasterItemArray.getRecord(kTicketItem, true);
    setText(mpRootWidget, "text_ticket", UIUtil::textOf(ticket->nameTid.c_str()), engine::Color3B::white());
    const int tickets = player ? player->getItemCount(kTicketItem) : 0;
    UIUtil::setupLabelASAndIcon(this, child(mpRootWidget, "image_ticket"), kTicketItem, tickets,
                                engine::Color3B::white());
    setVisibility("frame_ticket", tickets > 0);
    if (!mpScrollView || !mpCardTemplate) return;

    const float width = mpCardTemplate->getSize().width;
    // Positions are cut to whole units at each step. With cards 201 wide the first stands at 100,
    // the next at 301, then 502.
    float x = static_cast<float>(static_cast<int>(width / 2.f));
    const int castleLevel = player ? player->getCastleLevel() : 0;
    for (std::size_t i = 0; i < mList.size(); ++i) {
        const CsltUITreasureDialog::TreasureParam& entry = mList[i];
        const DataBase::MasterTreasureHuntIcon* record = fieldRecord(entry.fieldID);
        // Reaching the level exactly unlocks the field: one that asks for 5 is locked at 4 and
        // open at 5. Without a player the level counts as 0, so a field that asks for 1 or more is
        // locked.
        const bool locked = castleLevel < entry.castleLevel;
        Widget* card = mpCardTemplate->clone();
        // x is not advanced for a card that could not be cloned, but i is, so the names of the
        // other cards still match their places in mList.
        if (!card) continue;
        card->setPositionX(x);
        card->setVisible(true);
        card->setTouchEnabled(true);
        x = static_cast<float>(static_cast<int>(x + card->getSize().width));

        if (Widget* barrel = child(card, "image_barrel")) {
            if (Widget* field = loadField(entry.fieldID, locked)) barrel->addChild(field);
        }
        if (Widget* unit = child(card, "unit")) {
            unit->setOpacity(0);
            if (Widget* hunter = loadChar(entry.fieldID, locked)) {
                hunter->setScale(kHunterScale);
                unit->addChild(hunter);
            }
        }
        Widget* price = child(card, "SC_purchase");
        if (entry.costItem == CsltUITreasureDialog::kKeenItem) {
            // Short means strictly less: a price of 5000 is tinted at 4999 keen and white at 5000.
            // A ticket price below stays white whatever the player holds.
            const bool short_ = !player || player->getKeenCount() < entry.cost;
            UIUtil::setupLabelASAndIcon(this, price, entry.costItem, entry.cost,
                                        short_ ? kShortColour : engine::Color3B::white());
        } else if (entry.costItem == CsltUITreasureDialog::kTicketItem) {
            UIUtil::setupLabelASAndIcon(this, price, entry.costItem, entry.cost, engine::Color3B::white());
        }
        setText(card, "title", UIUtil::textOf(record->fieldNameTID.c_str()), kBlack);
        setText(card, "details_text", UIUtil::textOf(record->fieldDetailListTID.c_str()), kBlack);
        card->setName(getButtonName(static_cast<int>(i)));
        // The card reports (and is named) "TreasureSelect.selec_button_<i>".
        InputManager::getInstance()->_setupTouchEventOne(card, 0, kScreenName);
        if (locked) {
            if (Widget* node = child(card, "node")) setColorAll(node, kGrey);
            // Undoes the setTouchEnabled(true) given to every clone above and comes after the
            // touch registration, so a locked card does not answer taps.
            card->setTouchEnabled(false);
            setVisibility(card, "icon_key_lock", true);
            // A field that asks for level 1 is locked only while the castle level reads 0; it gets
            // the lock icon but no level text.
            if (entry.castleLevel > 1) {
                if (Widget* lock = child(card, "text_cstlv_lock")) {
                    createGUIFontWithParent(lock, "SL_LV", "SL_LV_text", UIUtil::textOf("UI_TXT_LV").c_str(), 1,
                                            0, kRed);
                    createGUIFontForNumberWithParent(lock, "NL_number", "NL_number_text", entry.castleLevel, 1, 0,
                                                     kRed);
                    lock->setVisible(true);
                }
            }
        }
        mpScrollView->addChild(card);
    }
    const float total = static_cast<float>(mList.size()) * width;
    // The container only ever grows: five cards of 201 need 1005, so an inner width of 960 is
    // raised to 1005, while two cards leave it as the layout has it.
    if (total > mInnerWidth) mpScrollView->setInnerContainerSize(engine::Size(total, mInnerHeight));
}

// Moves at most one step per tick. A step method returns true when it has acted on a dialog, and
// the frame's buttons are then left for a later tick, so one tick cannot both answer a dialog and
// close the window.
void UITreasureSelect::update(float dt) {
    GUIBase::update(dt);
    if (mbLeft) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    bool handled = false;
    switch (mStep) {
        case STEP_LISTED:
            // One tick passes between building the cards and acting on a tap; a release read in
            // this tick opens nothing.
            mStep = STEP_CHOOSE;
            break;
        case STEP_CHOOSE:
            if (released) stepChoose(released);
            break;
        case STEP_FIELD_DIALOG:
            handled = stepFieldDialog();
            break;
        case STEP_SHORTAGE:
            handled = stepShortage();
            break;
        case STEP_SHOP_OFFER:
            handled = stepShopOffer();
            break;
        // Both server waits land here. They end in the callbacks, but the frame's buttons below
        // are still read, so the player can leave while an answer is pending.
        default:
            break;
    }
    if (handled || mbLeft) return;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    if (frame->isClosePushed()) {
        frame->clearPushed();
        if (mpTouchCtrl) mpTouchCtrl->closeMenu();
        close();
    } else if (frame->isBackPushed()) {
        frame->clearPushed();
        // Set before close(), because restoreTown() runs inside it and would otherwise close the
        // whole town window.
        mbClosedByBack = true;
        close();
    }
}

// The name comes in as a std::string, a copy that does not depend on the input manager's own
// record, which is cleared on a match. A release that fits no card is left as it is.
void UITreasureSelect::stepChoose(const std::string& released) {
    for (std::size_t i = 0; i < mList.size(); ++i) {
        // Whole names: card 12's "selec_button_11" holds card 2's "selec_button_1".
        if (released != std::string(kScreenName) + "." + getButtonName(static_cast<int>(i))) continue;
        // The release is used up here, so the same tap does not open the dialog again once the
        // step is back at STEP_CHOOSE.
        Singleton<InputManager>::mpInstance->clearLastReleased();
        Sound::SoundManager::playSE4UI_Ok();
        mChosen = mList[i];
        dropFieldDialog();
        if ((mpFieldDialog = CsltUITreasureDialog::create(mChosen))) mpFieldDialog->retain();
        mStep = STEP_FIELD_DIALOG;
        return;
    }
}

// The price button is acted on at once, without waiting for the dialog to finish closing. Any
// other way out counts only when the dialog reports STATE_CLOSED; until then false is returned and
// the frame's buttons stay live.
bool UITreasureSelect::stepFieldDialog() {
    if (!mpFieldDialog) {
        mStep = STEP_CHOOSE;
        return false;
    }
    if (mpFieldDialog->getLastButton() != UIDialogBase::DLG_BTN_MONEY) {
        if (mpFieldDialog->getState() != UIDialogBase::STATE_CLOSED) return false;
        dropFieldDialog();
        mStep = STEP_CHOOSE;
        return true;
    }
    // Read before the dialog is dropped, since the reference given up there may be the last one.
    const bool enough = mpFieldDialog->isEnough();
    const int shortage = mpFieldDialog->getShortage();
    const int rubies = mpFieldDialog->getRubies();
    dropFieldDialog();
    if (enough) {
        send_treasureStart();
        return true;
    }
    dropLackDialog();
    // Kept because the shortage dialog is gone by the time stepShortage() compares it with the
    // player's rubies and passes it on to the shop offer.
    mLackRubies = rubies;
    const std::string title = UIUtil::textOf("TREASURE_SELECT_TITLE");
    UILackDialog* lack = UILackDialog::create();
    if (lack && lack->keenOpen("DLT_MSG_confirm_shortage_Keen", title.c_str(), shortage, rubies, sceneLayer())) {
        // Retained only once it has opened; if it did not, the player is back at the cards with no
        // dialog held.
        lack->retain();
        mpLackDialog = lack;
        mStep = STEP_SHORTAGE;
    } else {
        mStep = STEP_CHOOSE;
    }
    return true;
}

// Follows the offer to make up the missing keen with rubies. The ruby count is read when the
// button is pressed: with 12 asked, 12 in hand starts the hunt and 11 leads to the shop offer. No
// rubies are deducted here.
bool UITreasureSelect::stepShortage() {
    if (!mpLackDialog) {
        mStep = STEP_CHOOSE;
        return false;
    }
    if (mpLackDialog->getLastButton() == UIDialogBase::DLG_BTN_RUBY) {
        // mpLackDialog serves both the ruby offer and the shop offer, so the first is dropped
        // before the second takes its place.
        dropLackDialog();
        const PlayerInfo* player = GetCurrentPlayerInfo();
        if (player && player->getRubyCount() >= mLackRubies) {
            send_treasureStart();
            return true;
        }
        const std::string title = UIUtil::textOf("TREASURE_SELECT_TITLE");
        UILackDialog* shop = UILackDialog::create();
        if (shop && shop->shopOpen("DLT_MSG_confirm_shortage_shop", title.c_str(), mLackRubies, sceneLayer(), false)) {
            shop->showShopButton();
            shop->retain();
            mpLackDialog = shop;
            mStep = STEP_SHOP_OFFER;
        } else {
            mStep = STEP_CHOOSE;
        }
        return true;
    }
    if (mpLackDialog->getState() != UIDialogBase::STATE_CLOSED) return false;
    dropLackDialog();
    mStep = STEP_CHOOSE;
    return true;
}

bool UITreasureSelect::stepShopOffer() {
    if (!mpLackDialog) {
        mStep = STEP_CHOOSE;
        return false;
    }
    if (mpLackDialog->getLastButton() == UIDialogBase::DLG_BTN_SHOP) {
        dropLackDialog();
        // Has to be set before close(), since restoreTown() chooses the way out by it. This object
        // can still be used after close(), which leaves its last release to the autorelease pool.
        mbToShop = true;
        // The frame is left before the shop takes it.
        close();
        if (MainController* town = MainController::mpInstance) town->openShop(3, true, false);
        return true;
    }
    if (mpLackDialog->getState() != UIDialogBase::STATE_CLOSED) return false;
    dropLackDialog();
    mStep = STEP_CHOOSE;
    return true;
}

// Also runs when the window has already been left: the busy mark is then not touched again and the
// close() at the end does nothing, but the hunt is still started.
void UITreasureSelect::recCmd_send_treasureStartCallBack(const Json::Value&) {
    if (!mbLeft) WaitingMark::waitOff();
    mStep = STEP_CHOOSE;  // the start is no longer awaited
    if (mpTouchCtrl) mpTouchCtrl->closeMenu();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const int err = ActCmdMgr::msLastErr;
    // openErrorDialog() is asked for every code, 0 included; its false is what lets the hunt
    // begin.
    if (player && !player->mVault.openErrorDialog(err)) {
        MainController* town = MainController::mpInstance;
        if (town) {
            town->getSkitManager().runSkit(kStartSkit);
            town->setWarningText(UIUtil::textOf("TREASURE_START").c_str(), kStartWarningSec,
                                 engine::Color3B::white());
        }
        // The vault's record is started before the menu's process, which comes second. The cast
        // skips that process when the window was opened without a controller or by one of another
        // kind.
        player->mVault.startTreasure(mChosen.waitMinutes);
        if (auto* vault = dynamic_cast<VaultTouchCtrl*>(mpTouchCtrl)) vault->tryStartTreasure();
    }
    close();
}

void UITreasureSelect::dropFieldDialog() { dropDialog(mpFieldDialog); }

void UITreasureSelect::dropLackDialog() { dropDialog(mpLackDialog); }

void UITreasureSelect::close() {
    // Makes further calls harmless, such as the one from a start answer that arrives after the
    // player has gone back.
    if (mbLeft) return;
    mbLeft = true;
    // Held to the end of the frame: the frame lets its content go on closing.
    retain();
    // A start still awaited is answered all the same (the queue holds the
    // window until then) and starts the hunt the server began; only the
    // busy mark goes now.
    if (mStep == STEP_WAIT_LIST || mStep == STEP_WAIT_START) WaitingMark::waitOff();
    restoreTown();
    // Cleared only if it is still this window, so one that has been replaced does not wipe out its
    // successor's entry.
    if (Singleton<UITreasureSelect>::mpInstance == this) Singleton<UITreasureSelect>::mpInstance = nullptr;
    if (getParent()) removeFromParent();
    autorelease();
}

}  // namespace CslTown
