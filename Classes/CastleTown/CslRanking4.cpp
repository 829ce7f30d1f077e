/*
 * Runs a ranking window as a state machine: update() calls the step function that mStep selects,
 * then takes the frame's Back and Close buttons and the tab presses. A tab press empties the shown
 * ranking, sends the new one's request and parks the machine in STEP_WAIT. The answer's callback
 * first goes through failed(), then reads the rows, lets answered() make the pending step current
 * and calls the builder that fills the view. Widgets are found by name, and the same names are
 * compared with the last released button, so a tab's number, its widget name and its step belong
 * together. Closing drops the queued requests before the window leaves the frame; the destructor
 * then restores the HUD and the opener's menu.
 */
#include "CastleTown/CslRanking4.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// One tab's caption and icon: textID is the text key and icon is cast to EBasisIcon when the tab
// is built.
struct TabRow {
    const char* textID;
    int icon;
};
// Indexed by tab number, so entry 0 is a blank that keeps tab 1 at index 1. Tab 9 is the shared
// entrance to the tag and trio rankings, whose own tabs 2 and 3 stay hidden in the main row.
const TabRow kTabs[CslRanking4::kTabCount + 1] = {
    {"", 0},
    {"RANKING_SINGLE", 66},
    {"RANKING_TAG", 67},
    {"RANKING_TRIO", 69},
    {"RANKING_GROUP_CHAT", 68},
    {"RANKING_FRIEND", 70},
    {"RANKING_DEFENSE", 71},
    {"RANKING_TSUYOP", 72},
    {"RANKING_CHARA", 73},
    {"RANKING_TAG_TRIO", 69},
};

// The views init() disables and hides; the character view is not among them, as init() hides it
// separately by visibility alone.
const char* const kViews[] = {"ScrollView_single", "ScrollView_double", "ScrollView_friend", "ScrollView_trio",
                              "ScrollView_chat",   "ScrollView_defense", "ScrollView_tsuyop"};
const char* const kDetailsButton = "CsltRanking4.button_details";
const char* const kInfoButton = "CsltRanking4.button_info";
const char* const kCloseButton = "CsltRanking4.button_close";
const char* const kUnitCell = "rank_unit_";

// Passes a null parent through as null, so lookups can be nested and a missing outer widget gives
// null instead of a crash.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// Visibility and touch change together, so a hidden widget takes no presses. A null widget is
// ignored, which lets callers pass a lookup's result unchecked.
void showTouch(Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setTouchEnabled(on);
}

// The input manager's name counts as a press only when it is neither null nor empty.
bool released(const char* name) { return name && *name; }

// Icon and text fit the narrow tabs of nine rankings.
constexpr float kTabTextFactor = 0.8f;

}  // namespace

// Indexed by mStep, so the order must follow the Step enum. Slot 0 is null and update() skips it.
// The tag and trio steps need nothing beyond the single ranking's handler, which tells the steps
// apart by mStep.
const CslRanking4::StepFunc CslRanking4::mStepFunctions[STEP_WAIT + 1] = {
    nullptr,
    &CslRanking4::stepFunc_STEP_SINGLE,
    &CslRanking4::stepFunc_STEP_SINGLE,
    &CslRanking4::stepFunc_STEP_SINGLE,
    &CslRanking4::stepFunc_STEP_CHAT,
    &CslRanking4::stepFunc_STEP_FRIEND,
    &CslRanking4::stepFunc_STEP_DEFENSE,
    &CslRanking4::stepFunc_STEP_TSUYOP,
    &CslRanking4::stepFunc_STEP_CHARA_LEAGUE,
    &CslRanking4::stepFunc_STEP_SINGLE,
    &CslRanking4::stepFunc_STEP_WAIT,
};

CslRanking4::CslRanking4(MainController& town)
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority),
      Singleton<CslRanking4>(this),
      mTown(town) {}

CslRanking4* CslRanking4::create(MainController& town) {
    // The HUD is closed and the frame opened only after this line: a window that is replaced here
    // reopens the HUD and closes the frame in its destructor, which would undo both if they came
    // earlier.
    CslRanking4* window = createTakingOver<CslRanking4>([&town] { return new CslRanking4(town); });
    if (!window) return nullptr;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->closeGauges();
        hud->close();
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        frame->setContent(window);
    } else {
        // Without a frame the window hangs directly in the town's GUI layer; close() has a
        // matching branch that removes it from its parent.
        town.addNodeToGUILayer(window);
    }
    return window;
}

CslRanking4::~CslRanking4() {
    // Only empties the rankings. With false, close() returns before it touches the frame or the
    // parent, which must not happen again while the window is already being destroyed.
    close(false);
    releasePanelLabels();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    CslTownWidget* hud = CslTownWidget::mpInstance;
    // mbReturnByBack starts true and is set anew when Back or Close is pressed. Back leads to the
    // building's menu; Close also shuts that menu and brings up the whole HUD.
    if (mbFromBuilding && mbReturnByBack) {
        // Back to the building's menu, still open under the frame.
        if (hud) {
            hud->openWithoutGauges();
            hud->openGauges();
        }
    } else {
        if (mbFromBuilding && mpBuilding) mpBuilding->closeMenu();
        if (hud) hud->open();
    }
    // Balances the retain in setOpener(), and comes last because the building's menu may still
    // have to be closed above.
    if (mpBuilding) mpBuilding->release();
}

void CslRanking4::setOpener(BldgTouchBase* building, bool fromBuilding) {
    // The new building is retained before the old one is released, so passing the same building
    // twice cannot drop its last reference in between.
    if (building) building->retain();
    if (mpBuilding) mpBuilding->release();
    mpBuilding = building;
    mbFromBuilding = fromBuilding;
}

bool CslRanking4::init() {
    if (!GUIBase::init()) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ui_rank_info.plist");
    frames->addSpriteFramesWithFile("ui_class_emblem.plist");
    setEnabledAndVisibility("info_league", false, false);
    for (const char* name : kViews) {
        if (Widget* view = child(mpRootWidget, name)) {
            view->setEnabled(false);
            showTouch(view, false);
        }
    }
    for (const char* name : {"ScrollView_kyara", "ScrollView_class", "class_template"})
        setVisibility(name, false);
    // The rows' templates: the list builders clone them.
    const struct {
        const char* view;
        const char* my;
        const char* others;
    } templates[] = {{"ScrollView_single", "single_list_my", "single_list_others"},
                     {"ScrollView_friend", "friend_list_my", "friend_list_others"},
                     {"ScrollView_double", "double_list_my", "double_list_others"},
                     {"ScrollView_chat", "double_list_my", "double_list_others"},
                     {"ScrollView_tsuyop", "double_list_my", "double_list_others"},
                     {"ScrollView_trio", "trio_list_my", "trio_list_others"},
                     {"ScrollView_defense", "defense_list_my", "defense_list_others"}};
    for (const auto& t : templates) {
        // Templates are looked up inside their own view, not from the root: the double, chat and
        // tsuyop views use the same template names, and a search from the root could not tell them
        // apart.
        Widget* view = child(mpRootWidget, t.view);
        for (const char* name : {t.my, t.others})
            if (Widget* row = child(view, name)) row->setVisible(false);
    }
    // The inner sizes are recorded as laid out, before a list is built, so that the original size
    // of each scroll view stays known by its name.
    for (const char* name : {"ScrollView_single", "ScrollView_double", "ScrollView_friend", "ScrollView_trio",
                             "ScrollView_chat", "ScrollView_defense", "ScrollView_tsuyop", "ScrollView_kyara",
                             "ScrollView_class"})
        if (auto* view = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, name)))
            mInitInnerSizes[name] = view->getInnerContainerSize();
    showTouch(child(mpRootWidget, "image_league"), false);
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    if (Widget* others = child(mpRootWidget, "friend_list_others")) enableButton(child(others, kDetailsButton), false);
    // The unit chosen last time, written by stepFunc_STEP_CHARA_LEAGUE(); the default applies when
    // nothing is saved.
    mCharaUnit = Util::SaveData::getInt(kCharaSaveRecord, kCharaSaveKey, kDefaultCharaUnit);
    // The window stays hidden until the first single ranking has arrived; afterSingleAnswer()
    // shows it.
    setVisible(false);
    return true;
}

bool CslRanking4::ccTouchBegan(engine::Touch* touch, engine::Event* event) { return GUIBase::ccTouchBegan(touch, event); }

// Only marks the window as opening and starts the updates. The first request and the tab set-up
// happen in the next update(), through windowOpen().
void CslRanking4::open() {
    mOpenState = OPEN_OPENING;
    scheduleUpdate();
    Sound::SoundManager::playSE4UI_Open();
}

// Works in two halves: the emptying runs on each call, the removal once. The destructor uses the
// first half alone.
void CslRanking4::close(bool remove) {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->openGauges();
    closeCharLeagueRanking();
    closeFriendDetail();
    closeSingleRanking();
    closeFriendRanking();
    closeTagRanking(2);
    closeTagRanking(3);
    closeChatRanking();
    closeDefenseRanking();
    closeTsuyopRanking();
    closeLeagueInfo();
    // mbClosing keeps the removal from running twice, and update() reads it to stop working on a
    // window that is on its way out.
    if (!remove || mbClosing) return;
    mbClosing = true;
    // Requests still queued for this window are dropped first; otherwise an answer could be
    // delivered to a window that is gone.
    mTown.removeActCmdByTarget(this);
    WaitingMark::waitOff();
    // Leaving the frame ends the window: nothing of it may be touched after.
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // The frame is only emptied when it still holds this window, so content that has replaced it
    // is left alone.
    if (frame && frame->getContent() == this) {
        frame->setContent(nullptr);
    } else if (getParent()) {
        removeFromParent();
    }
}

std::string CslRanking4::getTabName(int tab, bool on) {
    char name[64];
    std::snprintf(name, sizeof name, on ? "%s.tab%d_on" : "%s.tab%d_off", kScreenName, tab);
    return name;
}

Widget* CslRanking4::getTab(int tab, bool on) const {
    return child(child(mpRootWidget, "tabs"), getTabName(tab, on).c_str());
}

void CslRanking4::setVisibleTouch(const char* name, bool on) { showTouch(child(mpRootWidget, name), on); }

const char* CslRanking4::viewName(int step) {
    switch (step) {
    case STEP_SINGLE: return "ScrollView_single";
    case STEP_TAG: return "ScrollView_double";
    case STEP_TRIO: return "ScrollView_trio";
    case STEP_CHAT: return "ScrollView_chat";
    case STEP_FRIEND: return "ScrollView_friend";
    case STEP_DEFENSE: return "ScrollView_defense";
    case STEP_TSUYOP: return "ScrollView_tsuyop";
    case STEP_CHARA_LEAGUE: return "ScrollView_kyara";
    default: return nullptr;
    }
}

// Steps 1 to 8 each have a view name, so the loop never looks up a null name. A step outside that
// range hides all the views.
void CslRanking4::showView(int step) {
    // The view alone: its templates stay hidden.
    for (int s = STEP_SINGLE; s <= STEP_CHARA_LEAGUE; ++s) {
        if (Widget* view = child(mpRootWidget, viewName(s))) {
            view->setEnabled(s == step);
            showTouch(view, s == step);
        }
    }
}

// --- tabs ------------------------------------------------------------------------------------------

void CslRanking4::SettingTab(int tab) {
    if (Widget* on = getTab(tab, true)) {
        on->setVisible(true);
        on->setTouchEnabled(false);
    }
}

// First shows each "off" tab, then lets setupLeagueTypeTab() hide those that do not apply now. The
// order matters, since this loop would bring the hidden ones back.
void CslRanking4::resetTab() {
    for (int tab = 1; tab <= kTabCount; ++tab) {
        showTouch(getTab(tab, false), true);
        showTouch(getTab(tab, true), false);
    }
    setupLeagueTypeTab();
}

// Tabs 2 and 3 are reached through tab 9 and the pair inside the tag and trio views, so their
// widgets in the main row are kept hidden.
void CslRanking4::DisebleButton() {
    for (int tab : {2, 3}) {
        showTouch(getTab(tab, false), false);
        showTouch(getTab(tab, true), false);
    }
}

// Shows tab 4 for sub-league type 1, tab 6 for type 2 and neither for 0, then closes the gaps in
// the row by shifting the tabs half a width at a time.
void CslRanking4::setupLeagueTypeTab() {
    showTouch(getTab(4, false), mSubLeagueType == 1);
    showTouch(getTab(6, false), mSubLeagueType == 2);
    showTouch(getTab(4, true), false);
    showTouch(getTab(6, true), false);
    for (int tab = 1; tab <= kTabCount; ++tab) {
        const float half = [&] {
            Widget* off = getTab(tab, false);
            return off ? off->getSize().width / 2.f : 0.f;
        }();
        // Starts from the laid-out position saved by setUpCommon(), not from the current one, so
        // repeated calls do not add up. Example with tabs 100 wide, type 0 and the character
        // league closed: a tab 1 laid out at 200 moves by 50 + 50 to 300, a tab 5 at 600 by -50 -
        // 50 to 500, and tab 9 by 50 - 50, so it stays.
        float x = mTabX[tab];
        if (mSubLeagueType == 0) x += tab == 5 || tab == 7 ? -half : half;
        if (!mbCharaLeagueOpen) x += tab == 1 ? half : -half;
        for (bool on : {false, true}) {
            if (Widget* w = getTab(tab, on)) w->setPosition(engine::Point(x, w->getPosition().y));
        }
    }
    if (mbCharaLeagueOpen) {
        showTouch(getTab(8, false), true);
        showTouch(getTab(8, true), false);
    } else {
        showTouch(getTab(8, false), false);
        showTouch(getTab(8, true), false);
    }
    DisebleButton();
}

void CslRanking4::setUpCommon() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "RANKING_TITLE", nullptr);
    for (int tab = 1; tab <= kTabCount; ++tab) {
        for (bool on : {false, true}) {
            Widget* w = getTab(tab, on);
            if (!w) continue;
            // The child count before the call marks where the icon and text added by
            // setupTabButton() begin, so only those are shifted and the layout's own children keep
            // their places.
            const std::size_t before = w->getChildren().size();
            setupTabButton(w, kTabs[tab].textID, static_cast<EBasisIcon>(kTabs[tab].icon), 0, kTabTextFactor);
            // The tab's children stand about its centre: the pair is laid out from its left edge.
            const std::vector<engine::Node*> added = w->getChildren();
            for (std::size_t i = before; i < added.size(); ++i) {
                const engine::Point p = added[i]->getPosition();
                // Moves the origin from the left edge to the centre: on a tab 120 wide, a child
                // placed at x = 60 ends at 0.
                added[i]->setPosition(engine::Point(p.x - w->getSize().width / 2.f, p.y));
            }
            if (on) showTouch(w, false);
        }
        // Must be saved before setupLeagueTypeTab() runs below, which moves the tabs and reads
        // mTabX as its base.
        if (Widget* off = getTab(tab, false)) mTabX[tab] = off->getPosition().x;
    }
    DisebleButton();
    // The tag and trio views carry their own tabs 2 and 3, named like those of the main row. A
    // press on the inner "off" tab therefore reaches update() as an ordinary press of tab 2 or 3.
    auto innerText = [this](const char* view, int tab, bool on, const char* textID) {
        Widget* w = child(child(mpRootWidget, view), getTabName(tab, on).c_str());
        setLabelTextWithWidget(w, "tab_text", Util::TextManager::getInstance()->getText(textID), true, false);
    };
    innerText("ScrollView_double", 2, true, "RANKING_TAG");
    innerText("ScrollView_double", 3, false, "RANKING_TRIO");
    innerText("ScrollView_trio", 3, true, "RANKING_TRIO");
    innerText("ScrollView_trio", 2, false, "RANKING_TAG");
    setLabelTextWithWidget(child(mpRootWidget, "wood_kyara"), "wood_text",
                           Util::TextManager::getInstance()->getText("RANKING_CHARA_UNIT_SELECT"), true, false);
    setupLeagueTypeTab();
}

// Only forgets the page; it belongs to the friend controller, which removes it.
void CslRanking4::closeFriendDetail() { mpFriendDetail = nullptr; }

// --- requests --------------------------------------------------------------------------------------

void CslRanking4::send(ActCmdBase& cmd, int step, SEL_ActCmdCallback callback) {
    WaitingMark::waitOn();
    // Remembers which step the answer belongs to. answered() makes it current, so mStep itself can
    // stay at STEP_WAIT while the request is out.
    mPendingStep = step;
    HTTPDataMediator::msbAcceptEncodeing = true;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, callback);
    mTown.addActCmd(cmd);
    mTown.sendActCmdForce();
}

void CslRanking4::sendCmd_RankingSingle() {
    ActCmdRankingSingle cmd;
    send(cmd, STEP_SINGLE, actcmd_selector(CslRanking4::recCmd_RankingSingleCallBack));
}
void CslRanking4::sendCmd_RankingFriend() {
    ActCmdRankingFriend cmd;
    send(cmd, STEP_FRIEND, actcmd_selector(CslRanking4::recCmd_RankingFriendCallBack));
}
void CslRanking4::sendCmd_RankingTsuyop() {
    CslTownActCmdRankingTsuyop cmd;
    send(cmd, STEP_TSUYOP, actcmd_selector(CslRanking4::recCmd_RankingTsuyopCallBack));
}
void CslRanking4::sendCmd_RankingTag() {
    // The tag and trio requests share one callback, and mTagKind (2 or 3) tells it which rows to
    // read and which list to build.
    mTagKind = 2;
    ActCmdRankingTag cmd;
    send(cmd, STEP_TAG, actcmd_selector(CslRanking4::recCmd_RankingTagCallBack));
}
void CslRanking4::sendCmd_RankingTrio() {
    mTagKind = 3;
    ActCmdRankingTrio cmd;
    send(cmd, STEP_TRIO, actcmd_selector(CslRanking4::recCmd_RankingTagCallBack));
}
void CslRanking4::sendCmd_RankingChat() {
    ActCmdRankingChat cmd;
    send(cmd, STEP_CHAT, actcmd_selector(CslRanking4::recCmd_RankingChatCallBack));
}
void CslRanking4::sendCmd_RankingDefense() {
    ActCmdRankingDefense cmd;
    send(cmd, STEP_DEFENSE, actcmd_selector(CslRanking4::recCmd_RankingDefenseCallBack));
}
void CslRanking4::sendCmd_RankingCharactor(int mode) {
    // The mode is kept until the answer, where readChara() gets it: 0 when the tab is chosen, 2
    // when another unit is picked.
    mCharaMode = mode;
    ActCmdRankingChara cmd(mCharaUnit);
    send(cmd, STEP_CHARA_LEAGUE, actcmd_selector(CslRanking4::recCmd_RankingCharactorCallBack));
}

void CslRanking4::sendFor(int tab) {
    switch (tab) {
    case STEP_SINGLE: sendCmd_RankingSingle(); break;
    case STEP_TAG:
    // Tab 9 opens the tag ranking, and the pending step becomes STEP_TAG. STEP_TAG_TRIO thus names
    // a tab and does not become the current step here.
    case STEP_TAG_TRIO: sendCmd_RankingTag(); break;
    case STEP_TRIO: sendCmd_RankingTrio(); break;
    case STEP_CHAT: sendCmd_RankingChat(); break;
    case STEP_FRIEND: sendCmd_RankingFriend(); break;
    case STEP_DEFENSE: sendCmd_RankingDefense(); break;
    case STEP_TSUYOP: sendCmd_RankingTsuyop(); break;
    case STEP_CHARA_LEAGUE: sendCmd_RankingCharactor(0); break;
    default: break;
    }
}

// Expects the step being left, before mStep changes. STEP_WAIT has no list of its own and falls to
// the default.
void CslRanking4::closeStepRanking(int step) {
    switch (step) {
    case STEP_SINGLE: closeSingleRanking(); break;
    case STEP_TAG: closeTagRanking(2); break;
    case STEP_TRIO: closeTagRanking(3); break;
    case STEP_CHAT: closeChatRanking(); break;
    case STEP_FRIEND: closeFriendRanking(); break;
    case STEP_DEFENSE: closeDefenseRanking(); break;
    case STEP_TSUYOP: closeTsuyopRanking(); break;
    case STEP_CHARA_LEAGUE: closeCharLeagueRanking(); break;
    default: break;
    }
}

// --- answers ---------------------------------------------------------------------------------------

bool CslRanking4::failed(const Json::Value& answer) {
    WaitingMark::waitOff();
    if (!answer.isNull()) return false;
    openMainteDialog();
    if (mOpenState != OPEN_MAINTENANCE && mStep == STEP_WAIT) {
        // The tabs work again on the ranking that was shown.
        mStep = mShownStep;
        resetTab();
        // The tag and trio rankings light tab 9, as their own tabs are hidden in the main row.
        SettingTab(mStep == STEP_TAG || mStep == STEP_TRIO ? STEP_TAG_TRIO : mStep);
    }
    return true;
}

// Does nothing unless battle maintenance is on, so failed() can go on to restore the tabs.
// Otherwise OPEN_MAINTENANCE halts update() until the dialog's button closes the window.
void CslRanking4::openMainteDialog() {
    const MaintenanceInfo* mainte = MaintenanceInfo::getInstance();
    if (!mainte || !mainte->mbBattleMainte) return;
    ErrorDialog::createForCurScene("DLT_ERR_BTL_MAINTE", -1, this,
                                   dialogbutton_selector(CslRanking4::battleMainteDialogCallBack));
    mOpenState = OPEN_MAINTENANCE;
}

void CslRanking4::battleMainteDialogCallBack(UIDialogBase::EDialogButton) { close(true); }

// Callers read their rows before this and build the list after it. With restartsCountdown the one
// automatic reload is granted again; the friend and character rankings pass false.
void CslRanking4::answered(bool restartsCountdown) {
    mStep = mPendingStep;
    mShownStep = mStep;
    if (restartsCountdown) {
        mbReloadAllowed = true;
        mbCountdownRunning = true;
    }
    resetTab();
    SettingTab(mStep == STEP_TAG || mStep == STEP_TRIO ? STEP_TAG_TRIO : mStep);
    showView(mStep);
}

void CslRanking4::recCmd_RankingSingleCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    readSingle(answer, HTTPDataMediator::getVirtualServerTime());
    answered(true);
    setUpInfo();
    setUpSingleRanking();
    afterSingleAnswer();
}

// Both marks are set before the windows are tried, as they tell them where they are opened from.
// The class-up window is tried only when no challenge window opened. Example: if the challenge
// window opens, mPresentationState goes back to 0, mChallengeWindowOrigin stays 1, and the frame
// and HUD are left untouched.
void CslRanking4::afterSingleAnswer() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    player->mChallengeWindowOrigin = 1;
    player->mClassUpInfo.mPresentationState = 1;
    const bool letters = mTown.openUseChallengeWindow();
    const bool classUp = !letters && mTown.openClassUpWindow() != 0;
    const bool dialog = letters || classUp;
    // Left set, the next window opened in the town would be placed as this one's.
    if (!classUp) player->mClassUpInfo.mPresentationState = 0;
    if (!dialog) player->mChallengeWindowOrigin = 0;
    setVisible(true);
    if (dialog) return;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setVisible(true);
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud && mbFromBuilding) hud->openWithoutGauges();
}

void CslRanking4::recCmd_RankingFriendCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    readFriend(answer);
    answered(false);
    setUpFriendRanking();
}

void CslRanking4::recCmd_RankingTsuyopCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    readTsuyop(answer);
    // A new answer may bring other tips, so the rotation starts again at the first one.
    mTsuyopTipCounter = 0;
    answered(true);
    setUpTsuyopRanking();
}

void CslRanking4::recCmd_RankingTagCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    readTag(mTagKind, answer, HTTPDataMediator::getVirtualServerTime());
    answered(true);
    setUpTagRanking(mTagKind);
}

void CslRanking4::recCmd_RankingChatCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    // A false return means there is no such league to show: the player is told so and sent back to
    // the single ranking.
    if (!readChat(answer, HTTPDataMediator::getVirtualServerTime())) {
        closeSelectLeague();
        return;
    }
    answered(true);
    setUpChatRanking();
}

void CslRanking4::recCmd_RankingDefenseCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    if (!readDefense(answer, HTTPDataMediator::getVirtualServerTime())) {
        closeSelectLeague();
        return;
    }
    answered(true);
    setUpDefenseRanking();
}

void CslRanking4::recCmd_RankingCharactorCallBack(const Json::Value& answer) {
    if (failed(answer)) return;
    readChara(answer, mCharaMode);
    answered(false);
    setUpCharRanking();
}

void CslRanking4::closeSelectLeague() {
    if (UITextDialog* dialog = UITextDialog::create(engine::Point(0.f, 0.f), 0, kTouchPriorityDialog)) {
        // The notice hangs on the window frame when there is one, else on the town's GUI layer.
        engine::Node* parent = CslTownBasisWindow::mpInstance ? static_cast<engine::Node*>(CslTownBasisWindow::mpInstance)
                                                               : mTown.getGUILayer();
        dialog->open("DLT_MSG_league_end", parent, nullptr, nullptr);
    }
    // Type 0 takes both the chat and the defense tab out of the row, so the ended league cannot be
    // chosen again. It must be set before resetTab(), which reads it.
    mSubLeagueType = 0;
    resetTab();
    sendCmd_RankingSingle();
    mStep = STEP_WAIT;
}

// --- frames ----------------------------------------------------------------------------------------

void CslRanking4::windowOpen() {
    closeSingleRanking();
    sendCmd_RankingSingle();
    mStep = STEP_WAIT;
    setUpCommon();
    setUpLeagueInfo();
}

void CslRanking4::update(float dt) {
    GUIBase::update(dt);
    // A step may close the window: it lives to the end of the frame.
    retain();
    // Together with retain() this leaves the reference count as it was but delays the release, so
    // members may still be read after a step has called close().
    autorelease();
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (mOpenState == OPEN_IDLE || mOpenState == OPEN_MAINTENANCE) return;
    // The set-up takes a frame of its own; step functions and buttons start with the next one.
    if (mOpenState == OPEN_OPENING) {
        windowOpen();
        mOpenState = OPEN_RUNNING;
        return;
    }
    if (mbCountdownRunning) {
        // Chat and defense have their own timers, the other rankings share the main one. The
        // tsuyop step leaves the flag as it is, so no period runs out there.
        switch (mStep) {
        case STEP_CHAT: mbCountdownRunning = mChatTimer.update(); break;
        case STEP_DEFENSE: mbCountdownRunning = mDefenseTimer.update(); break;
        case STEP_TSUYOP: break;
        default: mbCountdownRunning = mMainTimer.update(); break;
        }
    }
    if (mStep < STEP_NONE || mStep > STEP_WAIT) return;
    // Copied out first: indexing the table inside the call confuses gcc's
    // bounds check, which then reads a wild index.
    const StepFunc run = mStepFunctions[mStep];
    if (!run) return;
    int next = (this->*run)(dt);
    // The step may have closed the window or brought up the maintenance dialog; the result and the
    // buttons no longer count then.
    if (mbClosing || mOpenState != OPEN_RUNNING) return;
    // While a friend's page is open, the frame's buttons belong to it and stepFunc_STEP_FRIEND()
    // handles them. Without this return, Back would leave the whole ranking window.
    if (mpFriendDetail) return;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        if (frame->isBackPushed() || frame->isClosePushed()) {
            // Read before clearPushed() wipes it; the destructor needs it to choose between the
            // building's menu and the plain town.
            mbReturnByBack = frame->isBackPushed();
            frame->clearPushed();
            close(true);
            return;
        }
    }
    // Read again, because the step function may have used up the press and cleared it.
    name = input->getLastReleasedName(false);
    if (released(name) && mStep == STEP_WAIT) {
        // A tab pressed while an answer is out is dropped, not taken after it.
        for (int tab = 1; tab <= kTabCount; ++tab)
            if (getTabName(tab, false) == name) input->clearLastReleased();
    } else if (released(name)) {
        for (int tab = 1; tab <= kTabCount; ++tab) {
            // The "off" widget of the chosen tab still takes touches under the "on" one, so a
            // press on the current tab is skipped here.
            if (tab == mStep || getTabName(tab, false) != name) continue;
            const bool tagView = mStep == STEP_TAG || mStep == STEP_TRIO;
            // In the tag or trio view mStep is 2 or 3, so the test above does not recognise tab 9
            // as the current one; it is dropped here instead of sending the tag request again.
            if (tagView && tab == STEP_TAG_TRIO) {
                input->clearLastReleased();
                break;
            }
            Sound::SoundManager::playSE4UI_Ok();
            closeStepRanking(mStep);
            mShownStep = mStep;
            // Switching between tag and trio leaves the row of tabs alone, since tab 9 stays lit
            // for both.
            if (tagView && (tab == STEP_TAG || tab == STEP_TRIO)) {
                sendFor(tab);
            } else {
                resetTab();
                sendFor(tab);
            }
            next = STEP_WAIT;
            input->clearLastReleased();
            break;
        }
    }
    // Written last, so that everything above still sees the step the frame began with.
    mStep = next;
}

int CslRanking4::stepFunc_STEP_WAIT(float) { return mStep; }

// The common handler: the other step functions, apart from the waiting one, run it first. It
// serves the league rules' buttons, cycles the own rows in the single step and starts the reload
// after a period's end.
int CslRanking4::stepFunc_STEP_SINGLE(float) {
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    // 24 is the length of the button's name (25 for the close button below), so this is a prefix
    // match and a longer name beginning the same way also counts.
    if (released(name) && std::strncmp(name, kInfoButton, 24) == 0) {
        setEnabledAndVisibility("info_league", true, true);
        setVisibleTouch(kCloseButton, true);
        setVisibility("ScrollView_class", true);
        Sound::SoundManager::playSE4UI_Open();
        input->clearLastReleased();
    } else if (released(name) && std::strncmp(name, kCloseButton, 25) == 0) {
        closeLeagueSystem();
        Sound::SoundManager::playSE4UI_Close();
        input->clearLastReleased();
    }
    if (mStep == STEP_SINGLE) {
        ++mCycleCounter;
        cycleOwnRows();
    }
    if (mbCountdownRunning) return mStep;
    // Counts frames once the countdown has stopped. At 60 the permission is taken back and one
    // request goes out; only an answer that restarts the countdown grants it again, so an ended
    // period does not cause a stream of requests.
    ++mReloadCounter;
    if (mReloadCounter == kReloadFrames && mbReloadAllowed) {
        mReloadCounter = 0;
        mbReloadAllowed = false;
        switch (mStep) {
        case STEP_SINGLE:
        case STEP_TAG:
        case STEP_TRIO:
        case STEP_CHAT:
        case STEP_DEFENSE:
            closeStepRanking(mStep);
            mShownStep = mStep;
            sendFor(mStep);
            return STEP_WAIT;
        default: break;
        }
    }
    return mStep;
}

// Each tip stays for 120 frames, counted by the caller's own counter. With three tips a counter of
// 250 gives 250 / 120 = 2, the third tip; at 360 it gives 3 % 3 = 0, the first again.
void CslRanking4::rotateTips(int step, const std::vector<std::string>& tips, int& counter) {
    Widget* frame = child(child(mpRootWidget, viewName(step)), "frame_comment");
    // Leaving here also keeps the modulo below from dividing by zero. The comment frame is hidden,
    // except in the tsuyop view, where it stays as it is.
    if (tips.empty()) {
        if (step != STEP_TSUYOP && frame) frame->setVisible(false);
        return;
    }
    if (frame) frame->setVisible(true);
    const std::string& tip = tips[static_cast<std::size_t>(counter / kTipFrames) % tips.size()];
    const char* text = Util::TextManager::getInstance()->getText(tip.c_str());
    setLabelTextWithWidget(frame, "text_comment", text ? text : "", true, false);
    ++counter;
}

int CslRanking4::stepFunc_STEP_CHAT(float dt) {
    const int next = stepFunc_STEP_SINGLE(dt);
    rotateTips(STEP_CHAT, mChatInfo.tips, mChatTipCounter);
    return next;
}

int CslRanking4::stepFunc_STEP_DEFENSE(float dt) {
    const int next = stepFunc_STEP_SINGLE(dt);
    rotateTips(STEP_DEFENSE, mDefenseInfo.tips, mDefenseTipCounter);
    return next;
}

int CslRanking4::stepFunc_STEP_TSUYOP(float dt) {
    const int next = stepFunc_STEP_SINGLE(dt);
    rotateTips(STEP_TSUYOP, mTsuyopTips, mTsuyopTipCounter);
    return next;
}

int CslRanking4::stepFunc_STEP_FRIEND(float dt) {
    const int next = stepFunc_STEP_SINGLE(dt);
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (!mpFriendDetail && released(name) && std::strstr(name, kDetailsButton)) {
        // The row's index follows the button's name: "CsltRanking4.button_details12" means row 12.
        const char* number = std::strstr(name, kDetailsButton) + std::strlen(kDetailsButton);
        const long index = std::strtol(number, nullptr, 10);
        input->clearLastReleased();
        // The test for an empty rest is needed because strtol() gives 0 for it, and a button
        // without a number would open the first friend.
        if (*number && index >= 0 && index < static_cast<long>(mFriends.size())) {
            const FRIEND_RANKING& row = mFriends[static_cast<std::size_t>(index)];
            const FriendInfo* known = GetCurrentPlayerInfo()->mFriends.findByID(row.userID);
            UIFriendDetail::setupInfoFromFriendInfo(static_cast<UIFriendDetail::EDetailType>(kFriendDetailType), known);
            if (FriendCtrl* friends = FriendCtrl::createDetail(kFriendDetailMode, false, false)) {
                mTown.addNodeToGUILayer(friends);
                friends->mbListReachable = false;
            }
            // A page set here stops update() from taking tabs and frame buttons until the pointer
            // is cleared again.
            mpFriendDetail = UIFriendDetail::mpInstance;
            if (mpFriendDetail) {
                mpFriendDetail->setTouchPriority(kTouchPriority);
                mpFriendDetail->setLocalZOrder(mpFriendDetail->getLocalZOrder() + 1);
                setEnabledAndVisibility("null", false, false);
            }
            Sound::SoundManager::playSE4UI_Ok();
        }
        return next;
    }
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Close pressed while the friend controller is up ends everything at once: the controller goes
    // first, then the window. mbReturnByBack is set false so that the building's menu is closed
    // too.
    if (FriendCtrl* friends = FriendCtrl::mpInstance; friends && frame && frame->isClosePushed()) {
        friends->releaseGUI();
        friends->removeFromParent();
        mpFriendDetail = nullptr;
        mbReturnByBack = false;
        frame->clearPushed();
        close(true);
        return next;
    }
    // The controller has gone by itself, so its page is gone too: the pointer is dropped and the
    // ranking takes over again.
    if (mpFriendDetail && !FriendCtrl::mpInstance) {
        mpFriendDetail = nullptr;
        setEnabledAndVisibility("null", true, true);
        if (frame) {
            // update() looks at the frame's buttons right after this step, now that mpFriendDetail
            // is null. A press left standing from the friend's page would close the ranking as
            // well.
            frame->clearPushed();
            frame->setTitle(kTitleIcon, "RANKING_TITLE", nullptr);
        }
    }
    return next;
}

void CslRanking4::setCheckUnit(int index) {
    // Marks one cell and unmarks the rest; an index that matches no cell leaves them all unmarked.
    for (std::size_t i = 0; i < mUnitCells.size(); ++i) setVisibility(mUnitCells[i], "unit_check", static_cast<int>(i) == index);
}

int CslRanking4::stepFunc_STEP_CHARA_LEAGUE(float dt) {
    const int next = stepFunc_STEP_SINGLE(dt);
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (!released(name) || !std::strstr(name, kUnitCell)) return next;
    input->clearLastReleased();
    // The index is what follows the last underscore: "rank_unit_7" gives 7.
    const char* last = std::strrchr(name, '_');
    char* end = nullptr;
    const long index = std::strtol(last + 1, &end, 10);
    // Rejects a name without digits after the underscore, where strtol() stops at its start, and
    // an index beyond the units read.
    if (end == last + 1 || index < 0 || index >= static_cast<long>(mCharaUnits.size())) return next;
    mCharaUnit = mCharaUnits[static_cast<std::size_t>(index)];
    setCheckUnit(static_cast<int>(index));
    // The old unit's rows and records go before the new request, so they are not shown under the
    // newly marked unit.
    clearRows(STEP_CHARA_LEAGUE);
    clearChara();
    // Saved at once, so the next window starts with this unit in init().
    Util::SaveData::setInt(kCharaSaveRecord, kCharaSaveKey, mCharaUnit);
    Util::SaveData::save();
    sendCmd_RankingCharactor(2);
    Sound::SoundManager::playSE4UI_Ok();
    return next;
}

}  // namespace CslTown
