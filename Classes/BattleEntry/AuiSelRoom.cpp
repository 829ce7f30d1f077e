/*
 * Lists the battle rooms a player can join or watch and sends the lobby to the mode of the chosen
 * one. update() drives a step machine: room info, the location if usable, the room list, then
 * input, where a press picks a room, changes the tab or list, or opens the choice for hosting a
 * new room. Rooms are shown as clones of hidden templates whose buttons carry the index into
 * mNearParentList. Tab, viewer mode and room mode live in the lobby controller and outlast this
 * screen. The trophy and stadium variants reuse all this with another select mode and other texts.
 */
#include "BattleEntry/AuiSelRoom.h"

#include <cstdio>
#include <cstring>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/WaitingMark.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibLocationSensing/LocationSensing.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBlack(0, 0, 0);
constexpr int kNumberFontType = 1;
constexpr float kColumnGap = 58.f;
constexpr float kRowGap = 40.f;
constexpr float kTopMargin = 20.f;
constexpr float kInnerTrim = 12.f;
// Room indexes beyond this are no answer's.
constexpr int kMaxRoomIndex = 99999;

const char* text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

constexpr int kRoomTitleIcon = 10;
constexpr int kTrophyTitleIcon = 101;
constexpr int kStadiumTitleIcon = 103;

void setFrameTitle(int icon, const char* textID) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(icon, textID, nullptr);
}

struct TabRow {
    const char* textID;
    int icon;
};
// The row order is the tab number. That number is saved in the lobby, sent with the room request
// and used for kSiegeTab, kRaidTab and kLowerComments, so a row cannot be moved alone.
const TabRow kTabs[AuiSelRoom::kTabCount] = {
    {"AUI_ROOM_LIST_TAB_ALL", 100}, {"AUI_ROOM_LIST_TAB_SIEGE", 1},  {"AUI_ROOM_LIST_TAB_LEAGUE", 9},
    {"AUI_ROOM_LIST_TAB_SUBDUE", 152}, {"AUI_ROOM_LIST_TAB_VERSUS", 11},
};
// The tabs watching has no rooms for.
constexpr int kSiegeTab = 1;
constexpr int kRaidTab = 3;

const char* const kLowerComments[AuiSelRoom::kTabCount] = {
    "AUI4_MULTI_SIEGE_GUIDE_ALL", "AUI4_MULTI_SIEGE_GUIDE_SIEGE", "AUI4_MULTI_SIEGE_GUIDE_LEAGUE",
    "AUI4_MULTI_SIEGE_GUIDE_SUBDUE", "AUI4_MULTI_SIEGE_GUIDE_VERSUS",
};

// The format must take a string and then an int: "%s.tab%d_off" with 1 gives the screen's name
// followed by ".tab1_off". Longer results are cut to 63 characters.
std::string nameOf(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, AuiSelRoom::kName, n);
    return name;
}

// Grey or white over the widget and every widget below it.
void setColorRec(Widget* widget, const engine::Color3B& colour) {
    // Accepting null here lets callers pass the result of a lookup directly.
    if (!widget) return;
    widget->setColor(colour);
    for (Widget* child : widget->getWidgetChildren()) setColorRec(child, colour);
}

InputManager* input() { return InputManager::getInstance(); }

// A screen whose set-up failed may already sit in the town's interface
// layer: let it go from there rather than delete it under its parent.
void discard(engine::Node* screen) {
    // Two references go: the parent's, if there is one, and the one from new. The screen must not
    // have been autoreleased before, or it would be released twice.
    screen->removeFromParent();
    screen->release();
}

}  // namespace

// --- tabs

AuiSelRoom::TabController::Button::Button(Widget* off, Widget* on) : mpOff(off), mpOn(on) {}

// A disabled tab refuses and keeps its off look; the result tells the caller. Exactly one of the
// two widgets is shown and touchable after a change.
bool AuiSelRoom::TabController::Button::setOn() {
    if (mbDisabled) return false;
    GUIBase::setEnabledAndVisibility(mpOn, true, true);
    GUIBase::setEnabledAndVisibility(mpOff, false, false);
    return true;
}

// Works on a disabled tab too, so a selected tab can be disabled first and switched off
// afterwards.
void AuiSelRoom::TabController::Button::setOff() {
    GUIBase::setEnabledAndVisibility(mpOff, true, true);
    GUIBase::setEnabledAndVisibility(mpOn, false, false);
}

void AuiSelRoom::TabController::Button::setDisabled(bool disabled) {
    mbDisabled = disabled;
    // Only the off widget is coloured, because a disabled tab is not shown in its on form.
    setColorRec(mpOff, disabled ? kGrey : kWhite);
}

const std::string& AuiSelRoom::TabController::Button::getName() const { return mpOff->getName(); }

AuiSelRoom::TabController::TabController(int count, AuiSelRoom* target, Callback callback)
    : mCount(count), mpTarget(target), mCallback(callback) {
    // A negative count would turn into a huge size_t, so it is taken as 0.
    mButtons.reserve(static_cast<size_t>(count > 0 ? count : 0));
}

void AuiSelRoom::TabController::addButton(Widget* off, Widget* on) {
    if (!off || !on) return;
    // A tab's index is its place in this vector, so the pairs have to be added in tab order.
    mButtons.push_back(std::make_unique<Button>(off, on));
    mButtons.back()->setOff();
}

// The old tab goes off before the new one goes on, so choosing the selected tab again leaves it
// on. A negative index switches the old tab off and selects none. The callback runs last, when
// mSelected is already the new index, and it runs even if the tab did not change.
void AuiSelRoom::TabController::changeTab(int index) {
    if (index >= mCount) return;
    if (mSelected >= 0 && mSelected < static_cast<int>(mButtons.size())) mButtons[mSelected]->setOff();
    if (index >= 0 && index < static_cast<int>(mButtons.size())) mButtons[index]->setOn();
    mSelected = index;
    if (mpTarget && mCallback) (mpTarget->*mCallback)(index);
}

// Puts the widgets back in line with mSelected without calling the callback. backToList uses it
// after the whole tab group was hidden.
void AuiSelRoom::TabController::resetTab() {
    for (int i = 0; i < static_cast<int>(mButtons.size()); ++i) {
        if (i == mSelected) mButtons[i]->setOn();
        else mButtons[i]->setOff();
    }
}

void AuiSelRoom::TabController::setButtonDisabled(int index, bool disabled) {
    if (index < 0 || index >= static_cast<int>(mButtons.size())) return;
    mButtons[index]->setDisabled(disabled);
}

// Matches the released name against the off widgets' names, so touching the tab that is already on
// does nothing. A press on a disabled tab is consumed but returns false; true means the tab was
// changed and the caller should load the list again.
bool AuiSelRoom::TabController::checkTouch() {
    const char* released = input()->getLastReleasedName(false);
    if (!released || !*released) return false;
    for (int i = 0; i < static_cast<int>(mButtons.size()); ++i) {
        if (!std::strstr(released, mButtons[i]->getName().c_str())) continue;
        input()->clearLastReleased();
        if (mButtons[i]->isDisabled()) return false;
        Sound::SoundManager::playSE4UI_Ok();
        changeTab(i);
        return true;
    }
    return false;
}

void AuiSelRoom::TabController::clear() { mButtons.clear(); }

// --- the screen

AuiSelRoom::AuiSelRoom() : BuiBase(kName, kLayoutFile) {
    // changeTabCallback stores the tab in the lobby, so a screen opened later starts on the tab
    // used last.
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) mSelectedTab = lobby->mRoomListTab;
}

AuiSelRoom::~AuiSelRoom() {
    if (mpTabController) mpTabController->clear();
}

AuiSelRoom* AuiSelRoom::create() {
    auto* screen = new AuiSelRoom();
    if (!screen->init(true, SELECT_FREE)) {
        discard(screen);
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Gives 0 without master data. Callers read 0 as the feature being off or unlimited: no tabs, or
// the infinity icon in place of a range.
int AuiSelRoom::masterValue(int id) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master ? master->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// Reads the decimal number after the button prefix and returns -1 for a null name, no prefix, no
// digits or any other character behind it. A template's button, named with the bare prefix,
// therefore gives -1.
int AuiSelRoom::roomIndexOf(const char* name) {
    const char* at = name ? std::strstr(name, kRoomButtonPrefix) : nullptr;
    if (!at) return -1;
    at += std::strlen(kRoomButtonPrefix);
    if (!*at) return -1;
    int index = 0;
    for (; *at; ++at) {
        if (*at < '0' || *at > '9') return -1;
        // Tested before multiplying, so the int cannot overflow. "99999" passes, since 9999 is not
        // above (99999 - 9) / 10 = 9999; "100000" fails at its sixth digit, since 10000 is above
        // 99999 / 10 = 9999.
        if (index > (kMaxRoomIndex - (*at - '0')) / 10) return -1;
        index = index * 10 + (*at - '0');
    }
    return index;
}

// Builds the screen up to its first frame; requests are sent later from update(). The comment
// getters are virtual and are called here rather than in the constructor, where the trophy and
// stadium overrides would not be reached yet.
bool AuiSelRoom::init(bool setTitle, int selectMode) {
    if (!BuiBase::init()) return false;
    Widget* root = getRootWidget();
    if (!root) return false;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    if (lobby) lobby->mbRoomFixedLeader = false;
    // Viewer mode is static and may come from an earlier screen, so the list can open straight in
    // watching. LIST_NONE means there is no switching between the two lists.
    mListMode = lobby && DataBase::isEnabledAudience() ? (AuiCtrl::sbViewerMode ? LIST_WATCHING : LIST_ROOMS)
                                                       : LIST_NONE;
    if (setTitle) setFrameTitle(kRoomTitleIcon, "AUI_TXT_CORP2");
    setLabelText("window_title", text("AUI_TXT_CORP2"), true);
    setLabelText("frame_title", text("AUI_TXT_ROOM_LIST"), true);
    setLabelText("frame_text", text("AUI_TXT_ROOM_DESC"), true);

    mSelectMode = selectMode;
    if (selectMode == SELECT_STADIUM) {
        // Trophy and stadium rooms have no code rooms, and a room hosted from them goes to its own
        // next mode.
        mbCodeRoomEnabled = false;
        mNextMode = 124;
    } else if (selectMode == SELECT_TROPHY) {
        mbCodeRoomEnabled = false;
        mNextMode = 85;
    } else {
        mNextMode = 26;
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const bool realEvent = player && player->mBattleEventSchedule.isRealEvent();
        mbEventStaff = realEvent && requests && requests->isRealEventStaff();
        const bool entered = player && player->mBattleEventSchedule.isMyRealEvent();
        // Outside a real event code rooms are open to everyone; during one, only to event staff
        // and to players who entered it.
        mbCodeRoomEnabled = !realEvent || mbEventStaff || entered;
        mbTabsEnabled = masterValue(kMasterValueTabs) != 0;
        setVisibility("tab", mbTabsEnabled);
        if (mbTabsEnabled) {
            // The controller has to be stored before changeTab is called below, and mbTabsEnabled
            // set before that, because the callback picks the frame comment from it.
            mpTabController = std::make_unique<TabController>(kTabCount, this, &AuiSelRoom::changeTabCallback);
            for (int n = 1; n <= kTabCount; ++n) {
                Widget* off = getChildByNameRec(root, nameOf("%s.tab%d_off", n));
                Widget* on = getChildByNameRec(root, nameOf("%s.tab%d_on", n));
                const TabRow& tab = kTabs[n - 1];
                for (Widget* button : {off, on}) {
                    if (button) setupTabButton(button, tab.textID, static_cast<EBasisIcon>(tab.icon), 0, 1.f);
                }
                mpTabController->addButton(off, on);
            }
            // A saved tab outside 0 to kTabCount - 1 falls back to the first tab.
            mpTabController->changeTab(mSelectedTab >= 0 && mSelectedTab < kTabCount ? mSelectedTab : 0);
        }
    }

    // The cell templates and their scroll view.
    mpAttackList = getChildByNameRec(root, "Attack_list");
    mpSubdueList = getChildByNameRec(root, "Subdue_list");
    mpLeagueList = getChildByNameRec(root, "League_list");
    mpOpposeList = getChildByNameRec(root, "Oppose_list");
    mpObserveList = getChildByNameRec(root, "Observe_list");
    mpTrophyList = getChildByNameRec(root, "Trophy_list");
    mpSubdueListS = getChildByNameRec(root, "Subdue_list_s");
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView1"));
    if (mpScrollView) {
        // Kept as the smallest inner size. setupNearsInfo replaces the container's size with each
        // list, so it could not be read back later.
        mInitialInnerWidth = mpScrollView->getInnerContainerSize().width;
        mInitialInnerHeight = mpScrollView->getInnerContainerSize().height;
    }
    for (Widget* templ : {mpAttackList, mpSubdueList, mpLeagueList, mpOpposeList, mpObserveList, mpTrophyList,
                          mpSubdueListS}) {
        // The templates are only copied, never shown themselves; fillCell's clones are enabled one
        // by one.
        if (templ) setEnabledAndVisibility(templ, false, false);
    }
    if (mpScrollView) {
        mpScrollView->setEnabled(true);
        mpScrollView->setVisible(true);
        mpScrollView->setTouchEnabled(true);
    }
    Widget* newRoom = getChildByNameRec(root, "AuiSelRoom.new_room_button");
    if (newRoom) {
        newRoom->setVisible(true);
        setLabelTextWithWidget(newRoom, "title_text", text("AUI_TXT_NEW_ROOM"), true, false);
        setLabelTextWithWidget(newRoom, "lead_text", text("AUI_TXT_NEW_ROOM_DESC"), true, false);
    }
    setVisibility("scrol_bar", false);
    if (Widget* code = getChildByNameRec(root, "AuiSelRoom.code_room_button")) {
        setLabelTextWithWidget(code, "title_text", text("AUI_TXT_CODE_ROOM"), true, false);
        setLabelTextWithWidget(code, "lead_text", text("AUI_TXT_CODE_ROOM_DESC"), true, false);
    }
    setLabelTextWithWidget(getChildByNameRec(root, "AuiSelRoom.room_renew_boutton"), "text", text("UI_TXT_UPDATE"),
                           true, false);
    std::string tid;
    getBackCommentTid(tid);
    setVisibility("room_desc", true);
    setLabelText("room_desc", text(tid.c_str()), true);
    updateFrameComment();

    // How far a new room is offered.
    setModeButton("AuiSelRoom.button_long", "AUI4_MODE_FAR", "AUI4_MODE_FAR_DESC", kMasterValueFarRange);
    setModeButton("AuiSelRoom.button_short", "AUI4_MODE_NEAR", "AUI4_MODE_NEAR_DESC", kMasterValueNearRange);
    setModeButton("AuiSelRoom.button_friend", "AUI4_MODE_FRIEND", "AUI4_MODE_FRIEND_DESC", kMasterValueFriendRange);
    setModeButton("AuiSelRoom.button_code", "AUI4_MODE_CODE", "AUI4_MODE_CODE_DESC", 0);
    setVisibility("AuiSelRoom.button_code", false);
    getModeCommentTid(tid);
    setLabelText("frame_mode_comment", text(tid.c_str()), true);

    setRoomSelectEnabled(false);
    // Comes after the select mode, the tabs and the code-room flags are set, because it derives
    // the locks and the visible buttons from them.
    setRoomButtonName(mListMode, true);
    AuiCtrl::siRoomMode = 0;
    scheduleUpdate();
    return true;
}

void AuiSelRoom::setModeButton(const char* name, const char* titleTid, const char* leadTid, int rangeValueID) {
    Widget* button = getChildByNameRec(getRootWidget(), name);
    if (!button) return;
    setLabelTextWithWidget(button, "title_text", text(titleTid), true, false);
    setLabelTextWithWidget(button, "lead_text", text(leadTid), true, false);
    // An ID of 0 means no range value. A value below 1 shows the infinity icon and no number; a
    // value of 5 hides the icon and adds the number 5.
    const int range = rangeValueID > 0 ? masterValue(rangeValueID) : 0;
    setVisibility(button, "icon_infinity", range < 1);
    // The number is found by its name, so a second call does not stack another one on the button.
    if (range >= 1 && !getChildByNameRec(button, "gpsRange")) {
        // Sprite letters take their own size, not the placeholder's.
        if (GUIFont* font =
                createGUIFontForNumberWithParent(button, "NC_number", "gpsRange", range, kNumberFontType, 0, kWhite)) {
            font->ignoreContentAdaptWithSize(true);
        }
    }
}

void AuiSelRoom::getBackCommentTid(std::string& out) const { out = "AUI_MULTI_PLAY_DESC"; }

void AuiSelRoom::getLowerFrameCommentTid(std::string& out) const {
    if (!mbTabsEnabled) {
        out = "AUI4_MULTI_SIEGE_GUIDE";
        return;
    }
    // Without a valid tab the id is empty, and updateFrameComment then shows an empty label
    // instead of looking up a text.
    out = mSelectedTab >= 0 && mSelectedTab < kTabCount ? kLowerComments[mSelectedTab] : "";
}

void AuiSelRoom::getModeCommentTid(std::string& out) const { out = "AUI4_FREE_PLAY_DESC"; }

void AuiSelRoom::updateFrameComment() {
    std::string tid;
    getLowerFrameCommentTid(tid);
    setLabelText("frame_comment", tid.empty() ? "" : text(tid.c_str()), true);
}

// Runs for touches as well as for changes made by code, so mSelectedTab and the lobby's copy stay
// equal to the controller's selection. It does not ask for rooms; that is left to the step
// machine.
void AuiSelRoom::changeTabCallback(int index) {
    mSelectedTab = index;
    updateFrameComment();
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mRoomListTab = index;
}

// Brings the switch buttons, list frames, tabs and code-room lock in line with a list mode. Any
// value but LIST_WATCHING counts as LIST_ROOMS. The texts need setting only once, so later calls
// pass false.
void AuiSelRoom::setRoomButtonName(int listMode, bool setTexts) {
    Widget* root = getRootWidget();
    if (setTexts) {
        setLabelTextWithWidget(getChildByNameRec(root, "AuiSelRoom.room_boutton"), "text", text("AUI_TXT_ROOM"), true,
                               false);
        setLabelTextWithWidget(getChildByNameRec(root, "AuiSelRoom.observe_boutton"), "text", text("AUI_TXT_VIEW"),
                               true, false);
    }
    mbCodeRoomLocked = false;
    // Trophy and stadium lists, and a game without the audience feature, end in LIST_NONE whatever
    // mode was passed, with both switch buttons off.
    if (mSelectMode != SELECT_FREE || !DataBase::isEnabledAudience()) {
        mListMode = LIST_NONE;
        setEnabledAndVisibility("AuiSelRoom.room_boutton", false, false);
        setEnabledAndVisibility("AuiSelRoom.observe_boutton", false, false);
        setVisibility("observe_list", false);
        setVisibility("room_list", true);
        mbCodeRoomLocked = !mbCodeRoomEnabled;
        updateCodeRoomButton(mStep != STEP_HOSTING);
        return;
    }
    mListMode = listMode == LIST_WATCHING ? LIST_WATCHING : LIST_ROOMS;
    const bool watching = mListMode == LIST_WATCHING;
    // Each switch button leads to the other list.
    setEnabledAndVisibility("AuiSelRoom.room_boutton", watching, watching);
    setVisibility("observe_list", watching);
    setVisibility("room_list", !watching);
    setEnabledAndVisibility("AuiSelRoom.observe_boutton", !watching, !watching);
    if (watching) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const bool realEvent = player && player->mBattleEventSchedule.isRealEvent();
        // During a real event the two lists lock for opposite people. Staff may use a code only
        // while watching, and a player who entered only in the normal list. Without an event
        // neither list is locked.
        mbCodeRoomLocked = !(mbCodeRoomEnabled && (!realEvent || mbEventStaff));
        setColorAll("AuiSelRoom.new_room_button", kGrey);
    } else {
        mbCodeRoomLocked = !mbCodeRoomEnabled || mbEventStaff;
    }
    if (mpTabController) {
        mpTabController->setButtonDisabled(kSiegeTab, watching);
        mpTabController->setButtonDisabled(kRaidTab, watching);
        const int selected = mpTabController->getSelectedIndex();
        // A tab saved as siege or raid would stay selected though watching has no such rooms, so
        // it moves to the first tab. With tab 3 selected, the callback also writes 0 to the lobby.
        if (watching && (selected == kSiegeTab || selected == kRaidTab)) mpTabController->changeTab(0);
    }
    updateCodeRoomButton(mStep != STEP_HOSTING);
}

bool AuiSelRoom::codeRoomHidden() const { return !mbCodeRoomEnabled || mbEventStaff; }

void AuiSelRoom::updateCodeRoomButton(bool withList) {
    // Offered beside the list wherever code rooms exist, grey while locked.
    Widget* code = getChildByNameRec(getRootWidget(), "AuiSelRoom.code_room_button");
    if (!code) return;
    // Visibility follows whether code rooms exist, colour follows the lock. A locked button stays
    // visible, and updateInput drops its press.
    code->setVisible(withList && mbCodeRoomEnabled);
    setColorAll(code, mbCodeRoomLocked ? kGrey : kWhite);
}

// Opens or closes the choice of range for a new room. The code-room button belongs to the list, so
// it gets the opposite state. Closing ends after that; opening also replays the pop and refreshes
// the infinity icons.
void AuiSelRoom::setRoomSelectEnabled(bool enabled) {
    Widget* root = getRootWidget();
    setEnabledAndVisibility("mode_select", enabled, enabled);
    updateCodeRoomButton(!enabled);
    if (!enabled) return;
    popModeButtons();
    for (const char* name : {"AuiSelRoom.button_long", "AuiSelRoom.button_short", "AuiSelRoom.button_friend"}) {
        Widget* button = getChildByNameRec(root, name);
        if (!button) continue;
        const int id = std::strcmp(name, "AuiSelRoom.button_long") == 0    ? kMasterValueFarRange
                       : std::strcmp(name, "AuiSelRoom.button_short") == 0 ? kMasterValueNearRange
                                                                           : kMasterValueFriendRange;
        setVisibility(button, "icon_infinity", masterValue(id) < 1);
    }
    if (Widget* code = getChildByNameRec(root, "AuiSelRoom.button_code")) {
        setVisibility(code, "icon_infinity", true);
        code->setVisible(false);
        code->setTouchEnabled(false);
        if (codeRoomHidden()) setColorAll(code, kGrey);
    }
    setVisibility("frame_mode_comment", true);
}

void AuiSelRoom::popModeButtons() {
    const struct {
        const char* name;
        float delay;
    } pops[] = {{"AuiSelRoom.button_long", 0.01f},
                {"AuiSelRoom.button_short", 0.05f},
                {"AuiSelRoom.button_friend", 0.1f},
                {"AuiSelRoom.button_code", 0.15f}};
    for (const auto& pop : pops) {
        Widget* button = getChildByNameRec(getRootWidget(), pop.name);
        if (!button) continue;
        // A pop still running is stopped and the scale set back, or opening the choice again
        // quickly would start from a half-scaled button. The delays make the buttons pop one after
        // another: the friend button starts at 0.1 s and ends at 0.5 s.
        button->stopAllActions();
        button->setScale(1.f);
        button->runAction(engine::Sequence::create(
            {engine::DelayTime::create(pop.delay), engine::ScaleTo::create(0.1f, 0.9f),
             engine::ScaleTo::create(0.1f, 1.0f), engine::ScaleTo::create(0.1f, 1.1f),
             engine::ScaleTo::create(0.1f, 1.0f)}));
    }
}

void AuiSelRoom::setScrollViewEnabled(bool enabled) {
    if (mpScrollView) {
        mpScrollView->setEnabled(enabled);
        mpScrollView->setVisible(enabled);
        mpScrollView->setTouchEnabled(enabled);
    }
    setVisibility("frame_comment", enabled);
    setVisibility("room_line", enabled);
    setVisibility("AuiSelRoom.new_room_button", enabled);
}

// Viewer mode, room mode and the friend flag are written before setMode, so they hold the new
// values by the time the lobby changes mode.
void AuiSelRoom::setNextParams(int roomMode, bool friendRoom) {
    AuiCtrl::sbViewerMode = false;
    setRoomButtonName(LIST_ROOMS, false);
    AuiCtrl::siRoomMode = roomMode;
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        lobby->mbFriendRoom = friendRoom;
        lobby->setMode(mNextMode);
    }
}

void AuiSelRoom::clearClones() {
    if (mpScrollView) {
        for (Widget* cell : mCells) {
            // The touch entry goes before the cell is removed, since removing the cell from its
            // parent may destroy it.
            if (InputManager* manager = InputManager::mpInstance) manager->removeTouchEvent(cell);
            cell->removeFromParent();
        }
    }
    mCells.clear();
}

void AuiSelRoom::setRoomMemberNum(Widget* cell, const AuiNearParent& room) {
    std::string first;
    std::string both;
    UIUtil::replaceString(text("AUI_TXT_INROOM"), "%d", std::to_string(room.mJoinMemberCount), first);
    UIUtil::replaceString(first, "%d", std::to_string(room.mFullMemberCount), both);
    setLabelTextWithWidget(cell, "text_vacancy", both.c_str(), true, false);
    if (Widget* label = getChildByNameRec(cell, "text_vacancy")) label->setColor(kBlack);
}

// --- the cells

namespace {

struct CellKind {
    Widget* templ = nullptr;
    const char* textID = nullptr;
    const char* buttonName = nullptr;
    bool freePlayTicket = false;
};

// The raid button's text id by the stage's difficulty; null (the cell keeps
// its own text) without a stage, a difficulty or a text of that id.
const char* raidText(const char* format, int stageID) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterSubdueStage* stage = master ? master->mMasterSubdueStageArray.getRecord(stageID) : nullptr;
    if (!stage || stage->diffID <= 0) return nullptr;
    // The buffer is shared by all calls, so the result has to be used before the next one.
    // fillCell turns it into the label's text at once. A difficulty of 3 with "AUI_SUBDUE_BTN%d"
    // gives "AUI_SUBDUE_BTN3".
    static char id[48];
    std::snprintf(id, sizeof id, format, stage->diffID);
    return Util::TextManager::getInstance()->isExist(id) ? id : nullptr;
}

}  // namespace

// Picks template, text and button by the room's mode, then fills a clone. It returns null for a
// mode it does not know, for siege and raid rooms while watching, and when the template was not
// found, and setupNearsInfo skips such a room. The unit, owner name and position are set there,
// not here.
Widget* AuiSelRoom::fillCell(const AuiNearParent& room, bool watching) {
    CellKind kind;
    switch (room.mMode) {
        case 11:
        case 12:
        case 13:
        case 14: {
            // Modes 11 and 12 share the first text, 13 takes the second and 14 the third: 14 - 12
            // = 2.
            const int n = room.mMode <= 12 ? 0 : room.mMode - 12;
            static const char* const kView[] = {"AUI_TXT_VIEW_LG", "AUI_TXT_VIEW_LG2", "AUI_TXT_VIEW_LG3"};
            static const char* const kJoin[] = {"AUI_TXT_JOIN_LG", "AUI_TXT_JOIN_LG2", "AUI_TXT_JOIN_LG3"};
            kind = watching ? CellKind{mpObserveList, kView[n], "AuiSelRoom.room_oppose_button", true}
                            : CellKind{mpLeagueList, kJoin[n], "AuiSelRoom.room_league_button", true};
            break;
        }
        case 32:
            if (!watching) kind = {mpAttackList, "AUI_TXT_JOIN_ATK", "AuiSelRoom.room_attack_button", false};
            break;
        case 51:
        case 52:
        case 53: {
            const int n = room.mMode - 51;
            static const char* const kView[] = {"AUI_TXT_VIEW_VS1", "AUI_TXT_VIEW_VS2", "AUI_TXT_VIEW_VS3"};
            static const char* const kJoin[] = {"AUI_TXT_JOIN_VS1", "AUI_TXT_JOIN_VS2", "AUI_TXT_JOIN_VS3"};
            kind = {watching ? mpObserveList : mpOpposeList, watching ? kView[n] : kJoin[n],
                    "AuiSelRoom.room_oppose_button", true};
            break;
        }
        case 62:
            if (!watching) kind = {mpSubdueList, raidText("AUI_SUBDUE_BTN%d", room.mStageID),
                                   "AuiSelRoom.room_subdue_button", true};
            break;
        case 64:
            if (!watching) kind = {mpSubdueListS, raidText("AUI_SPECIAL_SUBDUE_BTN%d", room.mStageID),
                                   "AuiSelRoom.room_subdue_button", true};
            break;
        case 72:
        case 73:
            kind = {mpTrophyList, room.mMode == 72 ? "TRP_ROOM_2vs2" : "TRP_ROOM_3vs3",
                    "AuiSelRoom.room_trophy_button", false};
            break;
        case 112:
        case 113:
            kind = {mpTrophyList, room.mMode == 112 ? "STADIUM_ROOM_2vs2" : "STADIUM_ROOM_3vs3",
                    "AuiSelRoom.room_trophy_button", false};
            break;
        default:
            break;
    }
    if (!kind.templ) return nullptr;
    Widget* cell = kind.templ->clone();
    if (!cell) return nullptr;
    if (kind.textID) setLabelTextWithWidget(cell, "text", text(kind.textID), true, false);
    if (room.mMode == 32) setLabelTextWithWidget(cell, "ticket_text", text("AUI_TXT_FREEPLAY_F"), true, false);
    if (kind.freePlayTicket) setLabelTextWithWidget(cell, "ticket_text", text("AUI_TXT_FREEPLAY"), true, false);
    // The ruby amount appears only on versus rooms to join, and only when the player's
    // mIsPlayVersus is 0.
    if (room.mMode >= 51 && room.mMode <= 53 && !watching) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        if (player && player->mIsPlayVersus == 0) {
            if (Widget* ruby = getChildByNameRec(cell, "NC_ruby")) {
                createIconPlusText(ruby, static_cast<EBasisIcon>(6),
                                   std::to_string(masterValue(kMasterValueVersusRuby)).c_str(), 1, true, kWhite, 1.f);
            }
        }
    }
    setLabelTextWithWidget(cell, "entry_text", text("AUI_TXT_WANTED"), true, false);
    setRoomMemberNum(cell, room);
    // The templates' buttons have different names. A common one lets setupNearsInfo find the
    // button in any cell and add the room's index.
    if (Widget* button = getChildByNameRec(cell, kind.buttonName)) button->setName(kRoomButtonPrefix);
    return cell;
}

// Replaces the cells with one per usable room, in two columns from the top. All cells are laid out
// by the attack template's size, so without that template or the scroll view the old cells are
// removed and nothing else happens.
void AuiSelRoom::setupNearsInfo(const std::vector<AuiNearParent>& rooms) {
    clearClones();
    if (!mpScrollView || !mpAttackList) return;
    const float h = mpAttackList->getSize().height;
    const float w = mpAttackList->getSize().width;
    const int n = static_cast<int>(rooms.size());
    // Two rooms share a row, and an odd last one takes its own. With h = 100 and 5 rooms there are
    // 3 rows: 20 + 3 * 140 = 440. If the first inner height was 300, the inner height becomes 440
    // - 12 = 428.
    const float c = kTopMargin + static_cast<float>((n + 1) / 2) * (h + kRowGap);
    const float inner = mInitialInnerHeight < c ? c - kInnerTrim : mInitialInnerHeight;
    mpScrollView->setInnerContainerSize(engine::Size(mInitialInnerWidth, inner));
    // Positions count up from the bottom, so rows go downwards from the inner height. With the
    // numbers above the first row is at 428 - 70 - 20 = 338 and the next at 198.
    const float firstRowY = inner - (h + kRowGap) / 2.f - kTopMargin;
    mpScrollView->jumpToTop();

    const bool watching = mListMode == LIST_WATCHING;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const bool freeRooms = mSelectMode == SELECT_FREE;
    for (int i = 0; i < n; ++i) {
        const AuiNearParent& room = rooms[static_cast<size_t>(i)];
        Widget* cell = fillCell(room, watching);
        if (!cell) continue;
        // Counts cells, not rooms, so a skipped room leaves no gap. Cell 3 lands in the right
        // column of the second row: 3 % 2 = 1 and 3 / 2 = 1.
        const int made = static_cast<int>(mCells.size());
        setEnabledAndVisibility(cell, true, true, true);
        const float x = mpAttackList->getPositionX() + (made % 2 == 1 ? w + kColumnGap : 0.f);
        const float y = firstRowY - static_cast<float>(made / 2) * (h + kRowGap);
        cell->setPosition(engine::Point(x, y));
        mpScrollView->addChild(cell);
        char cellName[32];
        std::snprintf(cellName, sizeof cellName, "unit_list%03d", made);
        cell->setName(cellName);
        cell->setVisible(true);
        setVisibility(cell, "time_limit", false);
        if (player && player->mIsPlayVersus != 0) setVisibility(cell, "free_frame", false);
        if (freeRooms) {
            setUnitIconToImageView(cell, "unit", room.mUnitID, room.mUnitName.c_str(), true);
        } else {
            // Trophy and stadium rooms show the same unit and name for every owner instead of the
            // room's own unit.
            setUnitIconToImageView(cell, "unit", 1, text("TRP_UN_NAME"), true);
        }
        setLabelTextWithStretch(cell, "user_name", room.mName.c_str(), true, false, true, false, true);
        enableButton(cell, "icon_friend", room.mIsFriend != 0);
        if (Widget* button = getChildByNameRec(cell, kRoomButtonPrefix)) {
            char buttonName[32];
            // The button gets the index in the room list, not the cell number. If room 0 is
            // skipped, the first cell's button still ends in 1, and selectRoom picks the right
            // room.
            std::snprintf(buttonName, sizeof buttonName, "%s%d", kRoomButtonPrefix, i);
            button->setName(buttonName);
        }
        input()->setupTouchEvent(cell, kName);
        mCells.push_back(cell);
    }
    // Asks the cells rather than the room count, so the hints also appear when rooms came but none
    // could be shown.
    const bool none = mCells.empty();
    setVisibility("room_desc", none);
    setVisibility("frame_comment", none);
}

// --- the steps

void AuiSelRoom::showLoadStatus() {
    const AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    const float rate = requests ? requests->mRate : 0.f;
    const char* tid = "AUI_ROOM_STAT3";
    engine::Color3B colour = kRed;
    // A rate equal to a limit already belongs to the next level. With limits of 50 and 80, a rate
    // of 50 is yellow and 80 is red. Without master data both limits are 0, so even a rate of 0
    // shows red.
    if (rate < static_cast<float>(masterValue(kMasterValueRateYellow))) {
        tid = "AUI_ROOM_STAT1";
        colour = kWhite;
    } else if (rate < static_cast<float>(masterValue(kMasterValueRateRed))) {
        tid = "AUI_ROOM_STAT2";
        colour = kYellow;
    }
    setLabelText("text_status", text(tid), true);
    setLabelColor("text_status", colour);
}

void AuiSelRoom::askForRooms() {
    if (AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance) {
        // Carries the trophy, viewer mode, select mode and tab, which is why changing any of these
        // on screen leads back here through the steps. With tabs off, tab 0 is sent.
        requests->sendCmd_gpsInfo(0, true, mTrophyID, AuiCtrl::sbViewerMode, mSelectMode,
                                  mbTabsEnabled ? mSelectedTab : 0);
    }
    mStep = STEP_ROOMS;
}

// One step is handled per frame. STEP_LEAVING has no case, so after a choice the screen ignores
// further input until the lobby changes it. The request and lobby checks here also cover the step
// methods, which use both without testing them again.
void AuiSelRoom::update(float dt) {
    BuiBase::update(dt);
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!requests || !lobby) return;
    switch (mStep) {
        case STEP_START:
            if (LibLocationSensing::LocationSensing* sensing = LibLocationSensing::LocationSensing::getInstance()) {
                mbLocationUsable = sensing->getStatus() == LibLocationSensing::LocationSensing::kStatusAvailable;
            } else {
                mbLocationUsable = false;
            }
            // Set before the room info is requested; the same flag later decides whether the
            // location step is taken.
            requests->mUseGps = mbLocationUsable;
            requests->sendCmd_RoomInfo(true);
            mStep = STEP_ROOM_INFO;
            break;
        case STEP_TICKET_DIALOG:
            // Goes back to the room info step without sending that request again, and so on to a
            // fresh room list.
            if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = STEP_ROOM_INFO;
            break;
        case STEP_CONNECT_ERROR:
            if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) {
                mStep = STEP_LEAVING;
                lobby->setMode(7);
            }
            break;
        case STEP_ROOM_INFO: {
            if (!requests->isAccEnd()) break;
            // The server allows no entry: once the dialog is closed, the next step leaves for mode
            // 7 and no list is requested.
            if (requests->mEntryPossible == 0) {
                ErrorDialog::createForCurScene("DLT_BTLERR_CANNOT_CONNECT_SERVER", -1, nullptr, nullptr);
                mStep = STEP_CONNECT_ERROR;
                break;
            }
            showLoadStatus();
            CslTownLocation* location = CslTownLocation::mpInstance;
            if (location && mbLocationUsable) {
                location->setGpsLocationUpdate(true);
                WaitingMark::waitOn();
                mStep = STEP_LOCATION;
            } else {
                askForRooms();
            }
            break;
        }
        case STEP_LOCATION: {
            const CslTownLocation* location = CslTownLocation::mpInstance;
            // A positive count asks for rooms at once. Without a location object, or once its
            // state is past updating, the wait is given up and the rooms are asked for one frame
            // later. Otherwise this step repeats.
            if (CslTownLocation::siTotalCount > 0) askForRooms();
            else if (!location || location->getState() > CslTownLocation::kStateUpdating) mStep = STEP_ASK_ROOMS;
            break;
        }
        case STEP_ASK_ROOMS:
            askForRooms();
            break;
        case STEP_ROOMS: {
            // Needs both the list and the end of the access, so a list that arrives first waits
            // for the result.
            if (!requests->mNearListReceived || !requests->isAccEnd()) break;
            const int result = requests->getAccResult();
            // Results 0 and kAccNone count as success. Another result stops here only if a dialog
            // was opened for it; otherwise the list is built as usual.
            if (result != 0 && result != AuiActCmdCtrl::kAccNone && requests->createErrorDialog(result)) {
                WaitingMark::waitOff();
                mStep = STEP_ERROR_DIALOG;
                break;
            }
            setupNearsInfo(requests->mNearParentList);
            int success = 0;
            Util::HttpManager* http = Util::HttpManager::getInstance();
            // The cells are already built, so after the dialog is closed the player can choose
            // from this list.
            if (http && http->getStableStatus(success) == 2) {
                ErrorDialog::create("DLT_ERR_NOT_STABLE", CslTownBasisWindow::mpInstance, nullptr, nullptr);
                mStep = STEP_ERROR_DIALOG;
            } else {
                mStep = STEP_INPUT;
            }
            WaitingMark::waitOff();
            break;
        }
        case STEP_INPUT:
            updateInput();
            break;
        case STEP_HOSTING:
            updateHosting();
            break;
        case STEP_ERROR_DIALOG:
            if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = STEP_INPUT;
            break;
        default:
            break;
    }
}

// Turns a list entry into the lobby mode of its room. False means the entry could not be selected,
// and the caller then drops the press. The call to selectNearParent has to come first, because
// mSelectedParent is read right after it.
bool AuiSelRoom::selectRoom(int index) {
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!requests->selectNearParent(index)) return false;
    const AuiNearParent& room = AuiActCmdCtrl::mSelectedParent;
    lobby->mbRoomFixedLeader = room.mDefenseDeckBattle != 0;
    int mode = 0;
    switch (room.mMode) {
        case 11: mode = 21; break;
        case 12:
        case 13: mode = 38; break;
        case 14: mode = 44; break;
        case 32: mode = 31; break;
        case 41:
        case 42:
        case 51: mode = 51; break;
        case 52: mode = 57; break;
        case 53: mode = 63; break;
        case 62:
        case 64:
            // Modes 62 and 64 both lead to lobby mode 73, so this flag and the stage ID tell the
            // next screen which raid it is.
            AuiCtrl::mbSpecialSubdue = room.mMode == 64;
            requests->mSubdueStageID = room.mStageID;
            mode = 73;
            break;
        case 72: mode = 89; break;
        case 73: mode = 95; break;
        case 112: mode = 127; break;
        case 113: mode = 131; break;
        default:
            // A mode with no mapping is refused and the step stays at input. True is returned
            // because the press has been answered, so updateInput does not clear it itself.
            refuse();
            return true;
    }
    accept(false);
    mStep = STEP_LEAVING;
    lobby->setMode(mode);
    return true;
}

// Handles one released button per call, found by searching its name for the known parts. Each
// accepted press sets the next step, and leaving sets STEP_LEAVING before setMode is called.
void AuiSelRoom::updateInput() {
    const char* released = input()->getLastReleasedName(false);
    if (!released || !*released) return;
    const std::string name = released;
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    AuiCtrl* lobby = AuiCtrl::getInstance();

    if (has("AuiSelRoom.room_boutton") || has("AuiSelRoom.observe_boutton")) {
        const int mode = has("AuiSelRoom.observe_boutton") ? LIST_WATCHING : LIST_ROOMS;
        mListMode = mode;
        // Set before STEP_START, because the request for the new list reads this flag rather than
        // mListMode.
        AuiCtrl::sbViewerMode = mode == LIST_WATCHING;
        setRoomButtonName(mode, false);
        setColorAll("AuiSelRoom.new_room_button", mode == LIST_WATCHING ? kGrey : kWhite);
        accept(false);
        mStep = STEP_START;
        return;
    }
    if (has(kRoomButtonPrefix)) {
        const int index = roomIndexOf(name.c_str());
        const AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
        // The index is compared with the current list, since a cell may have been drawn from an
        // older one. A press that selects nothing is cleared, or it would be handled again next
        // frame.
        if (index < 0 || index >= static_cast<int>(requests->mNearParentList.size()) || !selectRoom(index)) {
            input()->clearLastReleased();
        }
        return;
    }
    if (has("AuiSelRoom.new_room_button")) {
        // While watching, the button is only greyed and still takes touches, so the press has to
        // be dropped here.
        if (mListMode == LIST_WATCHING) {
            input()->clearLastReleased();
            return;
        }
        mStep = STEP_HOSTING;
        setRoomSelectEnabled(true);
        setVisibility("frame_mode_comment", true);
        for (const char* hidden : {"frame_comment", "room_desc", "AuiSelRoom.room_renew_boutton",
                                   "AuiSelRoom.room_boutton", "AuiSelRoom.observe_boutton"}) {
            setVisibility(hidden, false);
        }
        if (mbTabsEnabled) setVisibility("tab", false);
        if (mpScrollView) {
            mpScrollView->setEnabled(false);
            mpScrollView->setTouchEnabled(false);
        }
        // During hosting, updateHosting reads the back press from the frame itself and returns to
        // the list, so the lobby must not act on it. Both ways out of hosting switch the button on
        // again.
        lobby->setBasisBackButtonEnabled(false);
        accept(false);
        return;
    }
    if (has("AuiSelRoom.code_room_button")) {
        if (!mbCodeRoomEnabled || mbCodeRoomLocked) {
            input()->clearLastReleased();
            return;
        }
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // A player entered in the real event needs at least one event ticket for a code room. The
        // step waits for the dialog to close, then loads the list again.
        if (player && player->mBattleEventSchedule.isMyRealEvent() && player->getItemCount(kEventTicketItem) < 1) {
            input()->clearLastReleased();
            ErrorDialog::create("DLT_MSG_no_event_ticket", CslTownBasisWindow::mpInstance, nullptr, nullptr);
            mStep = STEP_TICKET_DIALOG;
            return;
        }
        accept(false);
        mStep = STEP_LEAVING;
        lobby->setMode(115);
        return;
    }
    if (has("AuiSelRoom.room_renew_boutton")) {
        accept(false);
        mStep = STEP_START;
        return;
    }
    // A changed tab starts over from the beginning, so the room info is requested again before the
    // new tab's rooms.
    if (mpTabController && mpTabController->checkTouch()) mStep = STEP_START;
}

// Undoes what opening the new-room choice hid or disabled. The cells are thrown away, because the
// list is requested again.
void AuiSelRoom::backToList() {
    // mStep is still STEP_HOSTING here, so this call hides the code-room button.
    // setRoomSelectEnabled(false) below shows it again and therefore has to come later.
    setRoomButtonName(mListMode, false);
    clearClones();
    setScrollViewEnabled(true);
    setRoomSelectEnabled(false);
    setVisibility("frame_mode_comment", false);
    for (const char* shown : {"frame_comment", "room_desc", "AuiSelRoom.room_renew_boutton"}) {
        setVisibility(shown, true);
    }
    if (mbTabsEnabled) {
        setVisibility("tab", true);
        mpTabController->resetTab();
    }
    // The press that led here is used up, so it is not read again the next time hosting starts.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBasisBackButtonEnabled(true);
    // Skips the location check and the room info request of STEP_START and goes on to a new room
    // list.
    mStep = STEP_ROOM_INFO;
}

// The back press is tested first, so it wins over a button released in the same frame. Each button
// maps to a room mode from 1 to 4; the friend and code buttons also mark the room as a friend
// room.
void AuiSelRoom::updateHosting() {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; frame && frame->isBackPushed()) {
        backToList();
        return;
    }
    const char* released = input()->getLastReleasedName(false);
    if (!released || !*released) return;
    const std::string name = released;
    auto is = [&](const char* button) { return name.find(button) != std::string::npos; };
    int roomMode = 0;
    bool friendRoom = false;
    if (is("AuiSelRoom.button_long")) {
        roomMode = 1;
    } else if (is("AuiSelRoom.button_short")) {
        roomMode = 2;
    } else if (is("AuiSelRoom.button_friend")) {
        roomMode = 3;
        friendRoom = true;
    } else if (is("AuiSelRoom.button_code")) {
        if (codeRoomHidden()) {
            input()->clearLastReleased();
            return;
        }
        roomMode = 4;
        friendRoom = true;
        lobby->mRoomCode = -1;  // the server gives a new code
        // The selected parent is static and may still hold the room chosen earlier, so its token
        // is reset for the new room.
        AuiActCmdCtrl::mSelectedParent.mToken = 0;
    } else {
        return;
    }
    accept(false);
    mStep = STEP_LEAVING;
    // Has to happen before the lobby leaves for the next mode, since this screen does not get
    // another step to restore it.
    lobby->setBasisBackButtonEnabled(true);
    setNextParams(roomMode, friendRoom);
}

// --- the trophy and stadium rooms

AuiSelTrophyRoom* AuiSelTrophyRoom::create() {
    auto* screen = new AuiSelTrophyRoom();
    if (!screen->init()) {
        discard(screen);
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool AuiSelTrophyRoom::init() {
    // The title is set here and the base init is told not to set one, or it would replace this
    // with the ordinary room title.
    setFrameTitle(kTrophyTitleIcon, "TRP_TITLE");
    if (!AuiSelRoom::init(false, SELECT_TROPHY)) return false;
    mListMode = LIST_ROOMS;
    // Setting the ID after the base init is early enough, because the first room request is sent
    // from update().
    mTrophyID = AuiActCmdCtrl::sSelectedTrophyInfo.mID;
    mSelectMode = SELECT_TROPHY;
    // The flag may still be on from watching in the ordinary list, and askForRooms would send it
    // with the trophy request.
    AuiCtrl::sbViewerMode = false;
    // With this select mode the call ends in LIST_NONE, so neither switch button is shown.
    setRoomButtonName(LIST_ROOMS, false);
    return true;
}

void AuiSelTrophyRoom::getBackCommentTid(std::string& out) const { out = "AUI_MULTI_PLAY_DESC_TRP"; }
void AuiSelTrophyRoom::getLowerFrameCommentTid(std::string& out) const { out = "AUI4_MULTI_SIEGE_GUIDE_TRP"; }
void AuiSelTrophyRoom::getModeCommentTid(std::string& out) const { out = "AUI4_FREE_PLAY_DESC_TRP"; }

AuiSelStadiumRoom* AuiSelStadiumRoom::create() {
    auto* screen = new AuiSelStadiumRoom();
    if (!screen->init()) {
        discard(screen);
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool AuiSelStadiumRoom::init() {
    setFrameTitle(kStadiumTitleIcon, "AUI_TXT_TTL_STADIUM");
    if (!AuiSelRoom::init(false, SELECT_STADIUM)) return false;
    mSelectMode = SELECT_STADIUM;
    mListMode = LIST_ROOMS;
    AuiCtrl::sbViewerMode = false;
    setRoomButtonName(LIST_ROOMS, false);
    // A background already in place is kept, so returning between stadium screens does not set it
    // again.
    if (AuiCtrl* lobby = AuiCtrl::getInstance(); lobby && !lobby->isExistSpecialBG()) lobby->setSpecialBG(kBackground);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playStadiumMenuBGM();
    return true;
}

void AuiSelStadiumRoom::getBackCommentTid(std::string& out) const { out = "AUI_MULTI_PLAY_DESC_STDM"; }
void AuiSelStadiumRoom::getLowerFrameCommentTid(std::string& out) const { out = "AUI4_MULTI_SIEGE_GUIDE_STDM"; }
void AuiSelStadiumRoom::getModeCommentTid(std::string& out) const { out = "AUI4_FREE_PLAY_DESC_STDM"; }

}  // namespace CslTown
