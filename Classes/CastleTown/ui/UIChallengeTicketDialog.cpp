/*
 * Lets the player use one challenge letter or decline them all, as a small state machine. init()
 * places the window and sends the request; the answer becomes plain data from which setUp() builds
 * the rows, and the state goes from waiting to list. From then on update() polls the last released
 * widget name and opens a question or a confirmation with the window hidden, and that dialog's
 * callback acts or shows the list again. The player record is shared with the rest of the town:
 * its origin decides which screens close() restores, and its mSendUseItem state tells update()
 * that a letter has been used.
 */
#include "CastleTown/ui/UIChallengeTicketDialog.h"

#include <cstring>

#include "Animation/CreateInfo.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/JsonValue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;
using Util::JsonValue;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
constexpr float kBackdropAlpha = 0.67f;
constexpr float kBadgeX = 45.f;
constexpr int kNumberFont = 3;

// Without master data this gives the empty record, whose id is 0, where itemOf() gives null;
// makeRow() therefore tests both the pointer and the id.
const DataBase::MasterChallengeTicket* ticketOf(int itemID) {
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterChallengeTicketArray.getRecordItemID(itemID, true) : &DataBase::MasterChallengeTicket::empty();
}

const DataBase::MasterItem* itemOf(int itemID) {
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterItemArray.getRecord(itemID, true) : nullptr;
}

// The town's layer for dialogs; the running scene outside the town.
engine::Node* dialogLayer() {
    if (CslTown::MainController* town = CslTown::MainController::mpInstance)
        if (engine::Node* layer = town->getGUILayer()) return layer;
    return engine::Director::getInstance()->getRunningScene();
}

// A member that is no integer (text, a fraction, missing) reads as the default.
int intOf(const Json::Value& object, const char* key, int def = 0) {
    return JsonValue::isInt(object, key) ? JsonValue::getInt(object, key) : def;
}

void setText(Widget* root, const char* name, const std::string& text) {
    GUIBase::setLabelText(root, name, text, true, kWhite, 0.f);
}

}  // namespace

// --- the answer

UIChallengeTicketDialog::Answer UIChallengeTicketDialog::readAnswer(const Json::Value& response) {
    Answer answer;
    for (const Json::Value& entry : JsonValue::getArray(response, "challengeItemList")) {
        Item item;
        item.itemID = intOf(entry, "itemID");
        item.count = intOf(entry, "itemCount");
        answer.items.push_back(item);
    }
    answer.leagueClass = intOf(response, "class", 1);
    const Json::Value& rewards = JsonValue::getObject(response, "rewardList");
    // The rewards come as numbered pairs, "item1" with "number1" up to 3. A pair with a missing or
    // non-positive half is dropped and later ones move up: if item1 is 0 and item2 is 7 with
    // number2 20, rewards[0] is item 7, 20 pieces.
    for (int n = 1; n <= kMaxRewards; ++n) {
        const std::string index = std::to_string(n);
        Reward reward;
        reward.itemID = intOf(rewards, ("item" + index).c_str());
        reward.number = intOf(rewards, ("number" + index).c_str());
        if (reward.itemID >= 1 && reward.number >= 1) answer.rewards.push_back(reward);
    }
    return answer;
}

int UIChallengeTicketDialog::itemIDOfRow(const std::string& name) {
    return CslTown::UIUtil::numberAfter(name, kRowPrefix);
}

// --- making and placing

UIChallengeTicketDialog::UIChallengeTicketDialog()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority),
      Singleton<UIChallengeTicketDialog>(this) {}

UIChallengeTicketDialog* UIChallengeTicketDialog::create() {
    // A live window gives its screens back as it goes, the origin with them:
    // the new one is placed by the origin it was opened with.
    const int origin = CslTown::GetCurrentPlayerInfo()->mChallengeWindowOrigin;
    return createTakingOver<UIChallengeTicketDialog>([origin] {
        // close() of the old window has set the origin to ORIGIN_TOWN, so it is written back
        // before place() reads it for the new one.
        CslTown::GetCurrentPlayerInfo()->mChallengeWindowOrigin = origin;
        return new UIChallengeTicketDialog();
    });
}

UIChallengeTicketDialog::~UIChallengeTicketDialog() {
    // The dialogs have this window as their callback target, so they go before it does. close()
    // then restores the screens unless an earlier call has done so.
    dropDialogs();
    close();
    if (mpBackdrop) mpBackdrop->release();
}

bool UIChallengeTicketDialog::init() {
    // Added before the layout so that it is drawn beneath the window's widgets.
    mpBackdrop = GUIFadeNode::create(0.f);
    if (mpBackdrop) {
        // This own reference is paired with the release() in the destructor.
        mpBackdrop->retain();
        mpBackdrop->beBlack(0.5f, kBackdropAlpha);
        addChild(mpBackdrop, 0);
    }
    if (!GUIBase::init()) return false;
    place();
    scheduleUpdate();
    setTouchPriority(kTouchPriority);
    setupTouchEvent();
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, "ScrollView"));
    mpTemplate = getChildByNameRec(mpRootWidget, "CstDlgChallenge.null_template");
    if (mpTemplate) {
        // The template is only a pattern for makeRow(). Its clones start hidden like it, which is
        // why each row is made visible at the end.
        mpTemplate->setVisible(false);
        mpTemplate->setTouchEnabled(false);
    }
    // A STATE_DONE left by an earlier use would make the first update() close this window at once.
    CslTown::GetCurrentPlayerInfo()->mSendUseItem.mState = CslTown::SendUseItem::STATE_IDLE;
    sendCmd_challengeInfo();
    return true;
}

// For the ranking the frame is hidden, so the window hangs on the HUD's screen: as a child of the
// frame it would be hidden too. For the entry top it becomes the frame's child and only the back
// key is blocked. The town origin changes nothing, and without a HUD the dialog layer is the
// parent.
void UIChallengeTicketDialog::place() {
    const int origin = CslTown::GetCurrentPlayerInfo()->mChallengeWindowOrigin;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (origin == ORIGIN_RANKING && frame) {
        frame->setVisible(false);
        frame->setFrameTouchEnabled(false);
        if (engine::Node* back = frame->getBackgroundNode()) back->setVisible(false);
    }
    engine::Node* parent = nullptr;
    if (origin == ORIGIN_ENTRY_TOP && frame) {
        parent = frame;
        frame->setKeyBackEnabled(false);
    } else if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        parent = hud->getScreen();
    }
    if (!parent) parent = dialogLayer();
    if (parent) parent->addChild(this);
}

// What the origin put away comes back, once.
void UIChallengeTicketDialog::close() {
    if (mbClosed) return;
    // Set before anything else because removeFromParent() below can free the window, and the
    // destructor calls close() again.
    mbClosed = true;
    // Only its own registration is cleared; another window's pointer stays.
    if (Singleton<UIChallengeTicketDialog>::mpInstance == this) Singleton<UIChallengeTicketDialog>::mpInstance = nullptr;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int origin = player->mChallengeWindowOrigin;
    if (origin != ORIGIN_TOWN) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
            // The same calls serve both origins, although place() hid the frame only for the
            // ranking and blocked the back key only for the entry top.
            frame->setVisible(true);
            frame->setFrameTouchEnabled(true);
            frame->setKeyBackEnabled(true);
            if (engine::Node* back = frame->getBackgroundNode()) back->setVisible(true);
        }
        if (CslTownWidget* hud = CslTownWidget::mpInstance) {
            if (origin == ORIGIN_RANKING)
                hud->close();
            else
                hud->open();
        }
    }
    player->mChallengeWindowOrigin = ORIGIN_TOWN;
    // Last step, since the parent may hold the final reference: after it no member may be touched,
    // and callers return straight after close().
    if (getParent()) removeFromParent();
}

void UIChallengeTicketDialog::dropDialogs() {
    // Takes the member by reference to null it, so a second call finds nothing to do. The
    // release() gives back the reference safeAssign() took when the dialog was opened.
    auto drop = [](auto*& dialog) {
        if (!dialog) return;
        dialog->closeAndRemove(true);
        if (dialog->getParent()) dialog->removeFromParent();
        dialog->release();
        dialog = nullptr;
    };
    drop(mpOpenDialog);
    drop(mpConfirm);
}

bool UIChallengeTicketDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Nothing below a shown window gets the touch; a hidden one (a question
    // over it) takes none.
    if (mbClosed || !isVisibleThroughAncestors()) return false;
    GUIBase::ccTouchBegan(touch, event);
    return true;
}

// --- the request

void UIChallengeTicketDialog::sendCmd_challengeInfo() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    // Without a town nothing is sent, so the waiting mark must not go up either: only the answer
    // takes it down.
    if (!town) return;
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    CslTown::ActCmdChallengeItemInfo cmd;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIChallengeTicketDialog::recCmd_challengeInfoCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UIChallengeTicketDialog::recCmd_challengeInfoCallBack(const Json::Value& response) {
    // Comes before the closed test so that the mark also goes down when the window was closed
    // while the request was under way.
    WaitingMark::waitOff();
    if (mbClosed) return;
    // A failed answer would leave an empty list whose only way out declines
    // the letters: the error is shown and the letters stay for the next time.
    if (const int code = CslTown::ActCmdMgr::msLastErr; code != 0) {
        // The error hangs on the dialog layer, not on this window, because close() takes the
        // window away next.
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, dialogLayer(), nullptr, nullptr);
        close();
        return;
    }
    Answer answer = readAnswer(response);
    mItems = std::move(answer.items);
    mClass = answer.leagueClass;
    mRewards = std::move(answer.rewards);
    setUp();
}

// --- the list

Widget* UIChallengeTicketDialog::makeRow(const Item& item, float x) {
    const DataBase::MasterChallengeTicket* ticket = ticketOf(item.itemID);
    const DataBase::MasterItem* master = itemOf(item.itemID);
    // A letter unknown to either table gets no row. setUp() moves x on only after a row is made,
    // so no gap is left in the list.
    if (!ticket || ticket->id == 0 || !master || master->id == 0) return nullptr;
    Widget* row = mpTemplate->clone();
    if (!row) return nullptr;
    row->setPositionX(x);
    if (Widget* pivot = getChildByNameRec(row, "pivot")) {
        if (!master->modelName.empty()) {
            AEAnm::CreateInfo info;
            info.setModelName(master->modelName);
            info.addEquipItem("Main", 1);
            if (GUIAEAnm* model = GUIAEAnm::create(info, master->animeName.c_str(), 0, false)) pivot->addChild(model);
        }
        if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, item.count)) {
            badge->setPositionX(kBadgeX);
            pivot->addChild(badge);
        }
        pivot->setOpacity(0);
    }
    setText(row, "text_title", CslTown::UIUtil::textOf(master->nameTid.c_str()));
    setText(row, "text_lead", CslTown::UIUtil::textOf(master->detailTid.c_str()));
    // The 1 matches the mUseCount that sendCallBack() sends; the number owned is on the badge.
    setText(row, "text_price", CslTown::UIUtil::formatText(CslTown::UIUtil::textOf("TEXT_USE_NUM"), {1}));
    createGUIFontForNumberWithParent(row, "NC_number", "number", ticket->valueFactor, kNumberFont, 1, kWhite);
    createGUIFontWithParent(row, "SC_percent", "percent", CslTown::UIUtil::textOf("TEXT_PERCENT").c_str(),
                            kNumberFont, 1, kWhite);
    row->setVisible(true);
    if (item.count > 0) {
        // The name carries the item ID to update(), which has nothing but the released name to go
        // by: item 12 becomes "letterButton_12" and is read back by itemIDOfRow().
        row->setName(kRowPrefix + std::to_string(item.itemID));
        row->setTouchEnabled(true);
        InputManager::getInstance()->setupTouchEvent(row, kScreenName);
    } else {
        // Shown for what the player had, not to be chosen.
        setColorAll(row, kGrey);
        row->setTouchEnabled(false);
    }
    return row;
}

void UIChallengeTicketDialog::setUp() {
    // Old rows are taken out first, so setUp() can run again without doubling the list.
    for (Widget* row : mRows) row->removeFromParent();
    mRows.clear();
    if (mpScrollView && mpTemplate) {
        const float w = mpTemplate->getSize().width;
        // With rows 200 wide, five letters need 8 + 5 * 200 = 1008. A container 900 wide grows to
        // that, while three letters (608) leave it at 900, as it is never made narrower.
        const float inner = kRowMargin + static_cast<float>(mItems.size()) * w;
        const engine::Size size = mpScrollView->getInnerContainerSize();
        if (inner > size.width) mpScrollView->setInnerContainerSize(engine::Size(inner, size.height));
        mpScrollView->jumpToBottomLeft();
        // Rows are placed by their centre: at width 200 the first stands at 8 + 100 = 108, the
        // next at 308.
        float x = kRowMargin + w / 2.f;
        for (const Item& item : mItems) {
            Widget* row = makeRow(item, x);
            if (!row) continue;
            // Rows join the template's own parent so that their x is counted in the same space as
            // the template's.
            mpTemplate->getParent()->addChild(row);
            mRows.push_back(row);
            x += w;
        }
    }
    if (Widget* plain = getChildByNameRec(mpRootWidget, "frame_text")) {
        // Hidden but still given its texts, because setUpRewards() shows this frame in place of
        // the class frame when there are no rewards.
        plain->setVisible(false);
        setText(plain, "text_title", CslTown::UIUtil::textOf("CHALLENGE_LETTER_WINDOW_TITLE"));
        setText(plain, "text_caution", CslTown::UIUtil::textOf("CHALLENGE_LETTER_WINDOW_NOTES"));
    }
    setUpRewards();
    // Set last: update() ignores released names until the state is STATE_LIST.
    mState = STATE_LIST;
}

void UIChallengeTicketDialog::setUpRewards() {
    Widget* classFrame = getChildByNameRec(mpRootWidget, "frame_text2");
    if (!classFrame) return;
    classFrame->setVisible(true);
    if (GUILeagueIcon* icon = GUILeagueIcon::create(GUILeagueIcon::KIND_TEXT, mClass))
        icon->attach(getChildByNameRec(classFrame, "image_text_class"));
    setText(classFrame, "text_title_class", CslTown::UIUtil::textOf("CHALLENGE_CLASS"));
    Widget* first = getChildByNameRec(classFrame, "icon_league_reward1");
    Widget* second = getChildByNameRec(classFrame, "icon_league_reward2");
    for (Widget* panel : {first, second})
        if (panel) panel->setVisible(false);
    if (mRewards.empty()) {
        classFrame->setVisible(false);
        if (Widget* plain = getChildByNameRec(mpRootWidget, "frame_text")) plain->setVisible(true);
        return;
    }
    // The panels are alternatives, not one per reward. A single reward uses the first, with
    // "num_medal" alone; two or more use the second, where rewards[0] fills "num_medal" and
    // rewards[1] "num_dango".
    Widget* panel = first;
    if (mRewards.size() >= 2) {
        panel = second;
        if (panel) setText(panel, "num_dango", "x" + std::to_string(mRewards[1].number));
    }
    if (!panel) return;
    setText(panel, "num_medal", "x" + std::to_string(mRewards[0].number));
    setText(panel, "text_title_reward", CslTown::UIUtil::textOf("RANKING_TOP_REWARD"));
    panel->setVisible(true);
}

// --- the choice

void UIChallengeTicketDialog::update(float dt) {
    GUIBase::update(dt);
    if (mbClosed) return;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Tested before the window's own state, so a finished use closes the window whatever it is
    // showing. Clearing mShowChallengeItem ends the pending decision for which the town opens this
    // window.
    if (player->mSendUseItem.mState == CslTown::SendUseItem::STATE_DONE) {
        player->mLeagueUseItem.mShowChallengeItem = 0;
        close();
        return;
    }
    if (mState != STATE_LIST) return;
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (!released) return;
    const std::string name = released;
    if (name == kCloseButtonName) {
        cancel();
        setVisible(false);
        mState = STATE_DECLINE;
        engine::safeAssign(mpOpenDialog,
                           static_cast<UIDialogBase*>(CslTown::UITextDialog::createAndOpen(
                               kDeclineDialogID, dialogLayer(), this,
                               dialogbutton_selector(UIChallengeTicketDialog::endCallBack))));
        // The release is used up here; left in place, it would open the question again as soon as
        // showAgain() brings back STATE_LIST.
        input->clearLastReleased();
        // The window was hidden before the dialog was made, so a failed dialog must bring it back
        // or nothing would be left to press.
        if (!mpOpenDialog) showAgain();
        return;
    }
    if (name.find(kRowPrefix) == std::string::npos) return;
    const int itemID = itemIDOfRow(name);
    bool choosable = false;
    // The ID is checked against the answer's own list: a name with no valid number gives 0, and a
    // letter with none left is refused.
    for (const Item& item : mItems) choosable = choosable || (item.itemID == itemID && item.count > 0);
    input->clearLastReleased();
    if (!choosable) return;
    accept(true);
    // Kept for sendCallBack(), which is told only the button.
    mChosenItem = itemID;
    const DataBase::MasterChallengeTicket* ticket = ticketOf(itemID);
    engine::safeAssign(mpConfirm, UIBuyLuckyEggDialog::createAndOpen(
                                      ticket->confirmDialogID.c_str(), dialogLayer(), this,
                                      dialogbutton_selector(UIChallengeTicketDialog::sendCallBack)));
    // Here the window is hidden only once the dialog exists, so on failure the list simply stays
    // up.
    if (!mpConfirm) return;
    mpConfirm->setItemID(itemID);
    setVisible(false);
    mState = STATE_CONFIRM;
}

void UIChallengeTicketDialog::showAgain() {
    setVisible(true);
    mState = STATE_LIST;
}

void UIChallengeTicketDialog::endCallBack(UIDialogBase::EDialogButton button) {
    switch (button) {
    case UIDialogBase::DLG_BTN_YES:
    case UIDialogBase::DLG_BTN_OK: {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setKeyBackEnabled(true);
        CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        player->mSendUseItem.recCmd_notUseChallengeLetter();
        player->mLeagueUseItem.mShowChallengeItem = 0;
        // The dialogs go before close(), which may free this window.
        dropDialogs();
        close();
        break;
    }
    case UIDialogBase::DLG_BTN_NO:
    case UIDialogBase::DLG_BTN_CLOSE:
        showAgain();
        dropDialogs();
        break;
    default:
        break;
    }
}

void UIChallengeTicketDialog::sendCallBack(UIDialogBase::EDialogButton button) {
    switch (button) {
    case UIDialogBase::DLG_BTN_CLOSE:
        showAgain();
        dropDialogs();
        break;
    case UIDialogBase::DLG_BTN_OK: {
        CslTown::SendUseItem& use = CslTown::GetCurrentPlayerInfo()->mSendUseItem;
        // The shared use record is filled completely before sendUseItem() is called on it, so no
        // field keeps a value from an earlier use.
        use.mItemID = mChosenItem;
        use.mUseCount = 1;
        use.mState = CslTown::SendUseItem::STATE_IDLE;
        use.mUnitID = 0;
        use.mKick = true;
        use.mFastFriendTraining = -1;
        use.sendUseItem();
        // The list returns while the use is under way; update() closes the window once the record
        // reaches STATE_DONE.
        showAgain();
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setKeyBackEnabled(true);
        dropDialogs();
        break;
    }
    default:
        break;
    }
}
