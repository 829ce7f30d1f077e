/*
 * Shows the player's battle reports in five tabs, loading a tab's lists from the server and
 * turning touches on its plates into player cards, rewards, revenge battles and replays. It runs
 * as a step machine in update: a touch handler starts a request and sets the step that waits for
 * it, the callback stores the answer and ends the wait, and a later update acts on the result. A
 * tab's answers are merged into one list, and the number in a button's name is an index into that
 * list, or into the replay list for replays. The list must therefore not change while plates made
 * from it can be touched. The chosen tab and the scroll position are static, because revenge and
 * replay leave the window.
 */
#include "CastleTown/UIBtlReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdNews.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VideoShareCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "SceneUtil.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

// These five values outlive the window. A window opened later starts on the tab that was last
// chosen, and the scroll values count only while sbScrollPositionRecover is set.
int UIBtlReport::sTabNo = 0;
engine::Point UIBtlReport::sScrollPoint;
engine::Size UIBtlReport::sBeforeScrollViewSize;
bool UIBtlReport::sbScrollPositionRecover = false;
uint64_t UIBtlReport::sRevengeDefenseReportID = 0;

namespace {

// Runs during static initialisation, so the reset is registered before any window exists. A new
// static of this class has to be added to the lambda as well, or its value would survive a state
// reset.
const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::UIBtlReport", [] {
        UIBtlReport::sTabNo = 0;
        UIBtlReport::sScrollPoint = engine::Point();
        UIBtlReport::sBeforeScrollViewSize = engine::Size();
        UIBtlReport::sbScrollPositionRecover = false;
        UIBtlReport::sRevengeDefenseReportID = 0;
    });
    return true;
}();

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);

// One row for each tab, in tab order: the caption's text ID and the icon drawn before it.
struct TabRow {
    const char* textID;
    int icon;
};
const TabRow kTabs[UIBtlReport::kTabCount] = {
    {"BREP_TAB_DEFENSE", 146}, {"BREP_TAB_ATTACK", 1}, {"BREP_TAB_BATTLE", 53}, {"BREP_TAB_OTHER", 100},
    {"BREP_TAB_ASSIST", 74}};

// The badge counting's kind of each list request.
const UIBtlReport::EReportKind kBadgeKindOfApi[PHP_API_COUNT] = {
    UIBtlReport::REPORT_KIND_DEFENSE, UIBtlReport::REPORT_KIND_ATTACK,     UIBtlReport::REPORT_KIND_LEAGUE,
    UIBtlReport::REPORT_KIND_VERSUS,  UIBtlReport::REPORT_KIND_TROPHY,     UIBtlReport::REPORT_KIND_SUBDUE,
    UIBtlReport::REPORT_KIND_TOURNAMENT, UIBtlReport::REPORT_KIND_ASSIST, UIBtlReport::REPORT_KIND_STADIUM,
    UIBtlReport::REPORT_KIND_STVERSUS};

// Accepts a null parent and then returns null, so lookups can be made without testing the root or
// the plate first.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// The decimal number right after `prefix` in `name`; -1 without one.
int numberAfter(const std::string& name, const char* prefix) {
    // Takes the first place where the prefix occurs, since the names carry the screen's name in
    // front. A name ending in "DEF12" gives 12 for "DEF"; one ending in "DEF" gives -1.
    const size_t at = name.find(prefix);
    if (at == std::string::npos) return -1;
    size_t i = at + std::char_traits<char>::length(prefix);
    if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
    long n = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        n = n * 10 + (name[i] - '0');
        // Tested after each digit, so a long run of digits is given up before the number can
        // overflow: 1000000 is still accepted, 1000001 gives -1.
        if (n > 1000000) return -1;
    }
    return static_cast<int>(n);
}

// Error dialogs go on the basis window when there is one, and otherwise on the running scene.
engine::Node* errorLayer() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) return frame;
    return engine::Director::getInstance()->getRunningScene();
}

// The first member's user ID of a side; 0 for an empty side.
int firstUserID(const BattleMemberList& side) { return side.empty() ? 0 : side.front().mUserID; }

// The first enemy of the kinds whose plates open the enemy's card.
const BattleMemberList* enemyTeamOf(const CommonInfo& e) {
    // Both versus kinds keep their members in mVersus. Kinds that are not listed give null, and
    // the touch is then dropped.
    switch (e.mKind) {
    case CommonInfo::KIND_LEAGUE: return &e.mLeague.mEnemyTeamMember;
    case CommonInfo::KIND_TROPHY: return &e.mTrophy.mEnemyTeamMember;
    case CommonInfo::KIND_STADIUM: return &e.mStadium.mEnemyTeamMember;
    case CommonInfo::KIND_VERSUS:
    case CommonInfo::KIND_STVERSUS: return &e.mVersus.mEnemyTeamMember;
    default: return nullptr;
    }
}

}  // namespace

// --- creation -------------------------------------------------------------------------------------

UIBtlReport::UIBtlReport()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIBtlReport>(this) {
    mRequestQueue.reserve(10);
    mPlates.reserve(kMaxPlates);
    mMergedList.reserve(kMaxEntries);
}

// Builds the window, then hides the town's widget and gauges, which close() opens again. The
// window is added to the basis window if there is one, else to the town's interface layer; with
// neither it is returned without a parent. When construction fails, null is returned before
// anything in the town has been hidden.
UIBtlReport* UIBtlReport::create() {
    (void)kResetRegistered;
    engine::log("UIBtlReport: the battle reports are asked for");
    UIBtlReport* window = createTakingOver<UIBtlReport>([] { return new UIBtlReport(); });
    if (!window) {
        engine::log("UIBtlReport: %s lacks its list; no report window", kLayoutFile);
        return nullptr;
    }
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->close();
        hud->closeGauges();
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        // Beside the frame's content: a player card opened over the reports leaves them in place.
        frame->addChild(window);
    } else if (MainController* town = MainController::mpInstance) {
        town->addNodeToGUILayer(window);
    }
    return window;
}

// Gives back the two references the window holds itself: the reward dialog, if one is still open,
// and the plate template retained in init.
UIBtlReport::~UIBtlReport() {
    showRewardDialog(nullptr);
    if (mpTemplate) mpTemplate->release();
}

// Finds the parts the window cannot work without, the scroll view and the plate template, and
// fails if either is missing, which makes create() return null. No request is sent here; the first
// list is asked for by update.
bool UIBtlReport::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "BREP_TITLE", nullptr);
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (const char* state : {"on", "off"}) {
            char name[32];
            std::snprintf(name, sizeof name, "text_tab%d_%s", tab + 1, state);
            if (Widget* label = child(mpRootWidget, name)) {
                createIconPlusText(label, static_cast<EBasisIcon>(kTabs[tab].icon), UIUtil::textOf(kTabs[tab].textID).c_str(),
                                   1, false, kGrey, 0.f);
            }
        }
    }
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"));
    if (!mpScrollView) return false;
    mInitInnerSize = mpScrollView->getInnerContainerSize();
    mpTemplate = child(mpRootWidget, "base_list");
    if (!mpTemplate) return false;
    // Kept out of the list: plates are its clones.
    mpTemplate->retain();
    mpTemplate->removeFromParent();
    mpTemplate->setVisible(false);
    mPlateSize = mpTemplate->getSize();
    mpNoDataLabel = dynamic_cast<engine::ui::Label*>(child(mpRootWidget, "text_nodata"));
    if (mpNoDataLabel) mpNoDataLabel->setVisible(false);
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    // An optional kind is on only when its master value is exactly 1. Without master data all the
    // optional kinds stay off, and their lists are then neither requested nor counted.
    auto on = [master](int id) { return master && master->mMasterValueArray.getRecordValueByID(id, false) == 1; };
    mFlags[REPORT_KIND_DEFENSE] = mFlags[REPORT_KIND_ATTACK] = mFlags[REPORT_KIND_LEAGUE] = true;
    mFlags[REPORT_KIND_VERSUS] = mFlags[REPORT_KIND_ASSIST] = true;
    mFlags[REPORT_KIND_SUBDUE] = on(kValueSubdue);
    mFlags[REPORT_KIND_TROPHY] = on(kValueTrophy);
    mFlags[REPORT_KIND_TOURNAMENT] = on(kValueTournament);
    mFlags[REPORT_KIND_STADIUM] = on(kValueStadium);
    mFlags[REPORT_KIND_STVERSUS] = on(kValueStVersus);
    InputManager* input = InputManager::getInstance();
    setupTouchEvent();
    // The tabs are panels, which the layout's registration passes by.
    for (int tab = 1; tab <= kTabCount; ++tab) {
        char name[16];
        std::snprintf(name, sizeof name, "null_tab%d", tab);
        if (Widget* panel = child(mpRootWidget, name)) input->_setupTouchEventOne(panel, 0, kScreenName);
    }
    setTouchEnabled(true);
    // Zero keeps the remembered tab and only brings the tab images into line with it.
    setTab(0);
    scheduleUpdate();
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->PauseField(false);
    if (Widget* balloon = child(mpRootWidget, "null_everyplay")) balloon->setVisible(true);
    if (Widget* video = child(mpRootWidget, "button_everyplay")) {
        video->setVisible(true);
        video->setEnabled(false);
    }
    return true;
}

bool UIBtlReport::isKindEnabled(EReportKind kind) const { return kind >= 0 && kind < REPORT_KIND_COUNT && mFlags[kind]; }

// --- tabs and badges ------------------------------------------------------------------------------

bool UIBtlReport::setTab(int n) {
    if (n > kTabCount) return false;
    if (n >= 1) {
        // The tab being left counts as read, so its number is cleared before sTabNo moves on.
        mNewCounts[sTabNo] = 0;
        sTabNo = n - 1;
    }
    for (int tab = 0; tab < kTabCount; ++tab) {
        char name[32];
        std::snprintf(name, sizeof name, "tab%d_on", tab + 1);
        // The selected image is hidden on the other tabs, while the unselected image is only
        // tinted and keeps its visibility.
        if (Widget* on = child(mpRootWidget, name)) on->setVisible(tab == sTabNo);
        for (const char* part : {"tab%d_on", "tab%d_off"}) {
            std::snprintf(name, sizeof name, part, tab + 1);
            if (Widget* image = child(mpRootWidget, name)) setColorAll(image, tab == sTabNo ? kWhite : kGrey);
        }
    }
    return true;
}

// Row 0 holds the badges on the selected images, row 1 those on the unselected ones; a tab outside
// the range gives null.
GUIBadge* UIBtlReport::getTabBadge(int tab, bool selected) const {
    return tab >= 0 && tab < kTabCount ? mTabBadges[selected ? 0 : 1][tab] : nullptr;
}

// Makes each badge once and afterwards only changes its number, so it can run after every load. A
// badge that could not be made stays null and is tried again on the next call.
void UIBtlReport::setupBadge() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int state = 0; state < 2; ++state) {
            GUIBadge*& badge = mTabBadges[state][tab];
            if (!badge) {
                char name[32];
                std::snprintf(name, sizeof name, state == 0 ? "tab%d_on" : "tab%d_off", tab + 1);
                Widget* image = child(mpRootWidget, name);
                // A badge 20 wide on an image 100 by 40 is placed at (40, 10), so its right half
                // ends exactly at the image's edge, 50 from the centre.
                if (!image || !(badge = GUIBadge::create(static_cast<EBadgeType>(0), mNewCounts[tab]))) continue;
                const engine::Size size = image->getSize();
                // From the image's centre to its top right corner, inside it.
                badge->setPosition(engine::Point(size.width / 2.f - badge->getSize().width / 2.f, size.height / 4.f));
                image->addChild(badge);
            }
            badge->setNumber(mNewCounts[tab]);
        }
    }
}

// Must agree with the requests loadTab queues for each tab, because the badge counting uses it to
// tell which kinds are still to be answered. Versus, tournament, stadium and the second versus
// kind fall to tab 3.
int UIBtlReport::tabOfKind(EReportKind kind) {
    switch (kind) {
    case REPORT_KIND_DEFENSE: return 0;
    case REPORT_KIND_ATTACK:
    case REPORT_KIND_SUBDUE: return 1;
    case REPORT_KIND_LEAGUE:
    case REPORT_KIND_TROPHY: return 2;
    case REPORT_KIND_ASSIST: return 4;
    default: return 3;
    }
}

const char* UIBtlReport::badgeKey(EReportKind kind) {
    // The keys stand in the order of EReportKind, which differs from the order of the list
    // requests. A new kind needs its key at the matching place.
    static const char* const kKeys[REPORT_KIND_COUNT] = {"defense", "attack",     "subdue", "league",  "trophy",
                                                         "versus",  "tournament", "assist", "stadium", "stversus"};
    return kind >= 0 && kind < REPORT_KIND_COUNT ? kKeys[kind] : "";
}

// Adds the server's counts of new reports to the tabs. If the first answer on tab 1 is the attack
// list, the attack count and the counts of the other tabs are added, but subdue is left for its
// own answer; adding it now would count it twice. Later answers add only their own kind, since the
// other tabs are already counted.
void UIBtlReport::updateBadgeCount(const Json::Value& answer, EReportKind kind) {
    // An answer without counts leaves mbFirstAnswer as it is, so the next answer that has them is
    // treated as the first.
    if (!JsonValue::has(answer, "badgeCount")) return;
    const Json::Value& counts = JsonValue::member(answer, "badgeCount");
    for (int k = 0; k < REPORT_KIND_COUNT; ++k) {
        const auto other = static_cast<EReportKind>(k);
        if (!isKindEnabled(other)) continue;
        // The first answer counts every tab but the kinds its own tab's other answers bring.
        const bool counted = mbFirstAnswer ? (other == kind || tabOfKind(other) != tabOfKind(kind)) : other == kind;
        if (!counted) continue;
        const bool optional = other == REPORT_KIND_SUBDUE || other == REPORT_KIND_TROPHY ||
                              other == REPORT_KIND_TOURNAMENT || other == REPORT_KIND_STADIUM ||
                              other == REPORT_KIND_STVERSUS;
        // A missing key of an optional kind is skipped, while the other kinds are read in any
        // case.
        if (optional && !JsonValue::has(counts, badgeKey(other))) continue;
        const int n = JsonValue::getInt(counts, badgeKey(other));
        int& total = mNewCounts[tabOfKind(other)];
        // Counts come from outside: kept within an int.
        total = static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + n, 0, 999999));
    }
    mbFirstAnswer = false;
}

// --- requests -------------------------------------------------------------------------------------

void UIBtlReport::acc_end() { mAccResult = ActCmdMgr::msLastErr; }

// Sends the one request at mRequestPos; update moves the position on once the answer is in. The
// caller must have called acc_start first.
void UIBtlReport::sendApiRequest() {
    MainController* town = MainController::mpInstance;
    if (!town || mRequestPos < 0 || mRequestPos >= static_cast<int>(mRequestQueue.size())) {
        // No callback will come when nothing was sent, so the failure is stored here by hand;
        // otherwise the loading step would wait without end.
        mAccResult = 1;
        return;
    }
    HTTPDataMediator::msbAcceptEncodeing = true;
    auto queue = [&](ActCmdBase&& cmd, SEL_ActCmdCallback callback) {
        cmd.setAcceptEncoding(true);
        // The window is the callback's target, which is also how onExit finds the requests it has
        // to withdraw.
        cmd.setCallback(this, callback);
        town->addActCmd(cmd);
    };
    switch (mRequestQueue[static_cast<size_t>(mRequestPos)]) {
    case PHP_API_DEFENSE: queue(ActCmdNewsDefenseInfo(), actcmd_selector(UIBtlReport::DefenseInfoCallback)); break;
    case PHP_API_ATTACK: queue(ActCmdNewsAttackInfo(), actcmd_selector(UIBtlReport::AttackInfoCallback)); break;
    case PHP_API_LEAGUE: queue(ActCmdNewsLeagueInfo(), actcmd_selector(UIBtlReport::LeagueInfoCallback)); break;
    case PHP_API_VERSUS: queue(ActCmdNewsVersusInfo(), actcmd_selector(UIBtlReport::VersusInfoCallback)); break;
    case PHP_API_TROPHY: queue(ActCmdNewsTrophyInfo(), actcmd_selector(UIBtlReport::TrophyInfoCallback)); break;
    case PHP_API_SUBDUE: queue(ActCmdNewsSubdueInfo(), actcmd_selector(UIBtlReport::SubdueInfoCallback)); break;
    case PHP_API_TOURNAMENT:
        queue(ActCmdNewsTournamentInfo(), actcmd_selector(UIBtlReport::TournamentInfoCallback));
        break;
    case PHP_API_ASSIST: queue(ActCmdNewsAssistInfo(), actcmd_selector(UIBtlReport::AssistInfoCallback)); break;
    case PHP_API_STADIUM:
        queue(ActCmdNewsStadiumRepInfo(), actcmd_selector(UIBtlReport::StadiumRepInfoCallback));
        break;
    case PHP_API_STVERSUS: queue(ActCmdNewsStVersusInfo(), actcmd_selector(UIBtlReport::StVersusInfoCallback)); break;
    default: mAccResult = 1; return;
    }
    town->sendActCmdForce();
}

// Shared end of the list callbacks. A null answer adds no reports and no counts but still ends the
// wait, so one failed list does not keep the tab's other lists from being loaded and shown.
void UIBtlReport::listAnswered(const Json::Value& answer, EPhpApiID kind) {
    if (!answer.isNull()) {
        mMergedList.appendAnswer(answer, kind);
        updateBadgeCount(answer, kBadgeKindOfApi[kind]);
    }
    acc_end();
}

void UIBtlReport::DefenseInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_DEFENSE); }
void UIBtlReport::AttackInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_ATTACK); }
void UIBtlReport::LeagueInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_LEAGUE); }
void UIBtlReport::VersusInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_VERSUS); }
void UIBtlReport::TrophyInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_TROPHY); }
void UIBtlReport::SubdueInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_SUBDUE); }
void UIBtlReport::TournamentInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_TOURNAMENT); }
void UIBtlReport::AssistInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_ASSIST); }
void UIBtlReport::StadiumRepInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_STADIUM); }
void UIBtlReport::StVersusInfoCallback(const Json::Value& a) { listAnswered(a, PHP_API_STVERSUS); }

void UIBtlReport::readStruggleRewards(const Json::Value& answer, UIStruggleRewardDialog::RewardInfoList& out) {
    // The list is emptied first, and rewards beyond kStruggleRewardMax are left out, so the length
    // of an answer cannot decide how many are kept.
    out.clear();
    for (const Json::Value& record : JsonValue::getArray(answer, "rewardList")) {
        if (out.size() >= kStruggleRewardMax) break;
        out.emplace_back(record);
    }
}

void UIBtlReport::greyRememberedButton() {
    // The entry does not lead to its plate, so each plate is searched for the remembered button
    // name. The button is greyed and stops taking touches.
    for (Widget* plate : mPlates) {
        if (Widget* button = child(plate, mReceivingButton.c_str())) {
            setColorAll(button, kGrey);
            button->setTouchEnabled(false);
        }
    }
}

CommonInfo* UIBtlReport::receivingEntry() {
    // The index was taken when the button was pressed, so it is checked against the present size
    // before use.
    if (mReceivingIndex < 0 || mReceivingIndex >= static_cast<int>(mMergedList.size())) return nullptr;
    return &mMergedList[static_cast<size_t>(mReceivingIndex)];
}

void UIBtlReport::rewardReceived() {
    greyRememberedButton();
    // Clearing the flag in the entry matters as much as greying the button: handleTouch tests it,
    // and plates made again later are built from the same entries.
    if (CommonInfo* entry = receivingEntry()) entry->base().mReceiveReward = 0;
}

// False has two meanings: the answer is still out, or it failed. In the second case the error
// dialog is already up and the step has changed, so callers just return on false and must not set
// a step themselves.
bool UIBtlReport::answeredWell() {
    if (!isAccEnd()) return false;
    if (mAccResult == 0) return true;
    showConnectionError(mAccResult);
    return false;
}

void UIBtlReport::getRubyCallback(const Json::Value& answer) {
    // A null answer counts as no rubies. The number is kept for the dialog that update opens in
    // the ruby step.
    mRubies = answer.isNull() ? 0 : JsonValue::toInt(answer);
    acc_end();
    if (mAccResult != 0) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->kickRubyEffect();
    rewardReceived();
}

void UIBtlReport::getStruggleRewardCallback(const Json::Value& answer) {
    acc_end();
    // Emptied before the error test, so a failed request cannot leave the rewards of an earlier
    // report behind.
    mStruggleRewards.clear();
    if (mAccResult != 0) return;
    rewardReceived();
    readStruggleRewards(answer, mStruggleRewards);
}

bool UIBtlReport::loadReplayText(const Json::Value& answer) {
    if (!answer.isString()) return false;
    const char* begin = nullptr;
    const char* end = nullptr;
    // The text is taken as begin and end pointers into the answer, so its length is known without
    // searching for a terminator, and the loader can hold it against kMaxReplayTextBytes. The
    // pointers are valid only while the answer lives.
    answer.getString(&begin, &end);
    std::string error;
    if (!gBattleClientInfo.loadReplayToWatch(begin, static_cast<size_t>(end - begin), kMaxReplayTextBytes,
                                             Battle::SubMode::None, GetCurrentUserID(), error)) {
        engine::log("UIBtlReport: the replay is refused (%s)", error.c_str());
        return false;
    }
    return true;
}

void UIBtlReport::getReplayDataCallback(const Json::Value& answer) {
    acc_end();
    // An answer that is no replay is refused, never launched as an empty battle.
    if (mAccResult == 0 && !loadReplayText(answer)) mAccResult = kErrIllegalReplay;
}

void UIBtlReport::newsGetUserDataCallback(const Json::Value& answer) {
    if (!answer.isNull()) {
        mLookedUpUser.initWithJson(answer);
        // The ID asked for is written over whatever the answer contained, so the card belongs to
        // the player who was touched.
        mLookedUpUser.mUserID = static_cast<unsigned int>(mLookedUpUserID);
    }
    acc_end();
}

// All three must hold: the device supports sharing, the report has a replay, and its video was
// uploaded.
bool UIBtlReport::canShareVideo(uint64_t replayID, bool uploaded) {
    return VideoShareCtrl::isSupportShare() && replayID != 0 && uploaded;
}

bool UIBtlReport::canShareVideo(const ReportBaseInfo& report) { return canShareVideo(report.mReplayID, report.mUploadFlg); }

void UIBtlReport::setVisibleVideoShareBalloon(Widget* plate, bool visible) {
    if (Widget* balloon = child(plate, "frame_share")) balloon->setVisible(visible);
}

// --- the plates -----------------------------------------------------------------------------------

void UIBtlReport::clearClones() {
    InputManager* input = InputManager::getInstance();
    input->clearLastReleased();
    for (Widget* plate : mPlates) {
        input->removeTouchEvent(plate);
        plate->removeFromParent();
    }
    mPlates.clear();
    // The caption labels went with their plates.
    for (CommonInfo& entry : mMergedList) {
        entry.mLeague.mCaption.mpLabel = nullptr;
        entry.mTrophy.mCaption.mpLabel = nullptr;
        entry.mStadium.mCaption.mpLabel = nullptr;
    }
}

// Saves the inner container's position together with its size, and marks both as valid. Leaving
// through the frame's back or close button drops the mark again, so the next opening does not use
// an old position.
void UIBtlReport::stockScrollPoint() {
    if (!mpScrollView) return;
    sScrollPoint = mpScrollView->getInnerContainer()->getPosition();
    sBeforeScrollViewSize = mpScrollView->getInnerContainerSize();
    sbScrollPositionRecover = true;
}

// --- the steps ------------------------------------------------------------------------------------

void UIBtlReport::loadTab() {
    mRequestQueue.clear();
    // The answers add to the tab's count, so loading the same tab again without this would double
    // it.
    mNewCounts[sTabNo] = 0;
    switch (sTabNo) {
    case 0: mRequestQueue.push_back(PHP_API_DEFENSE); break;
    case 1:
        mRequestQueue.push_back(PHP_API_ATTACK);
        if (mFlags[REPORT_KIND_SUBDUE]) mRequestQueue.push_back(PHP_API_SUBDUE);
        break;
    case 2:
        mRequestQueue.push_back(PHP_API_LEAGUE);
        if (mFlags[REPORT_KIND_TROPHY]) mRequestQueue.push_back(PHP_API_TROPHY);
        break;
    case 3:
        mRequestQueue.push_back(PHP_API_VERSUS);
        if (mFlags[REPORT_KIND_TOURNAMENT]) mRequestQueue.push_back(PHP_API_TOURNAMENT);
        if (mFlags[REPORT_KIND_STADIUM]) mRequestQueue.push_back(PHP_API_STADIUM);
        if (mFlags[REPORT_KIND_STVERSUS]) mRequestQueue.push_back(PHP_API_STVERSUS);
        break;
    default: mRequestQueue.push_back(PHP_API_ASSIST); break;
    }
    mRequestPos = 0;
    mMergedList.clear();
    acc_start();
    // Put up once for the whole queue; finishLoading takes it down, or onExit when the window goes
    // away earlier.
    WaitingMark::waitOn();
    sendApiRequest();
    mStep = STEP_LOADING;
}

void UIBtlReport::finishLoading() {
    WaitingMark::waitOff();
    // The lists were appended one behind the other, so the sort is what mixes, say, attack and
    // subdue reports by date.
    if (mMergedList.size() >= 2) mMergedList.sortByCreateDate();
    createCurrentTabReport();
    setupBadge();
    mOtherTabsNewCount = 0;
    // The open tab is left out because its reports are on screen. Counts of 4, 2, 0, 1 and 0 with
    // tab 0 open give the town's badge a 3.
    for (int tab = 0; tab < kTabCount; ++tab)
        if (tab != sTabNo) mOtherTabsNewCount += mNewCounts[tab];
    if (MainController* town = MainController::mpInstance) {
        town->setPlazaBadgeCount("INF", mOtherTabsNewCount, false);
        if (sTabNo == 0) town->frameOutWhiteFlagUnit();
    }
    mStep = STEP_IDLE;
}

// Shows the error under the general connection text and waits in the error step; showError does
// the same with a text of its own.
void UIBtlReport::showConnectionError(int code) {
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, errorLayer(), nullptr, nullptr);
    mStep = STEP_ERROR;
}

void UIBtlReport::showError(const char* id, int code) {
    ErrorDialog::createWithErrorCode(id, code, errorLayer(), nullptr, nullptr);
    mStep = STEP_ERROR;
}

// Holds at most one reward dialog, with a reference of its own, so that update can still ask a
// dialog for its button after it has closed. The old one is removed and released first; null only
// does that.
void UIBtlReport::showRewardDialog(UIDialogBase* dialog) {
    if (mpRewardDialog) {
        mpRewardDialog->removeFromParent();
        mpRewardDialog->release();
        mpRewardDialog = nullptr;
    }
    if (!dialog) return;
    dialog->retain();
    mpRewardDialog = dialog;
}

void UIBtlReport::openDetail(int type) {
    UIFriendDetail::setupInfoFromFriendInfo(static_cast<UIFriendDetail::EDetailType>(type), &mLookedUpUser);
    // The window stays alive under the card but can be neither seen nor touched. If no card could
    // be made, the detail step finds none on the next update and shows the window again.
    mpRootWidget->setVisible(false);
    mpRootWidget->setEnabled(false);
    if (FriendCtrl* detail = FriendCtrl::createDetail(kDetailMode, false, false)) {
        if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(detail);
        detail->mbListReachable = false;
    }
    mStep = STEP_DETAIL;
}

// Runs one step per frame. Loading goes from STEP_LOAD through STEP_LOADING to STEP_IDLE, the only
// step that reads touches. From there a touch leads to a waiting step, which polls its answer and
// goes on to a dialog, a card, another scene or back to idle. STEP_ENDED falls to the default and
// does nothing, so a window that is leaving starts no further action.
void UIBtlReport::update(float dt) {
    GUIBase::update(dt);
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    switch (mStep) {
    case STEP_LOAD: loadTab(); return;
    case STEP_IDLE:
        // A player card or the lobby over the window owns the frame's buttons.
        if (FriendCtrl::mpInstance || AuiCtrl::getInstance()) return;
        if (sTabNo == 2) advanceRewardCaptions(dt);
        if (frame && (frame->isBackPushed() || frame->isClosePushed())) {
            // The player leaves by choice, so the saved scroll position is dropped.
            sbScrollPositionRecover = false;
            mStep = STEP_CLOSE;
            return;
        }
        handleTouch();
        return;
    case STEP_ERROR:
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
        mStep = STEP_IDLE;
        return;
    case STEP_CLOSE: close(); return;
    case STEP_LOADING:
        if (!isAccEnd()) return;
        // The next list is asked for only when the last one is in; after the final answer the
        // position equals the queue's size and the plates are built.
        if (++mRequestPos < static_cast<int>(mRequestQueue.size())) {
            acc_start();
            sendApiRequest();
            return;
        }
        finishLoading();
        return;
    case STEP_RUBY:
        if (!answeredWell()) return;
        // The entry is looked up again by index. Without one, no dialog is made, and the next step
        // finds none and returns to idle at once.
        if (const CommonInfo* entry = receivingEntry()) {
            const DefenseInfo& report = entry->mDefense;
            showRewardDialog(UIDefenseAwardDialog::create(this, report.mDefenseResult, mRubies, report.mDefenseDate));
        }
        mStep = STEP_AWARD_DIALOG;
        return;
    case STEP_AWARD_DIALOG:
    case STEP_REWARD_DIALOG:
        // A missing dialog passes this test, so a dialog that could not be created does not hold
        // the window here.
        if (mpRewardDialog && mpRewardDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
        showRewardDialog(nullptr);
        mStep = STEP_IDLE;
        return;
    case STEP_ASSIST_USER: {
        if (!answeredWell()) return;
        // The friend status decides which card is opened. A status outside the three known ones
        // gives -1, and the window returns to idle without a card.
        const int status = mLookedUpUser.mStatus;
        const int type = status == FRIEND_STATUS_APPLY    ? UIFriendDetail::DETAIL_TYPE_REQUESTED
                         : status == FRIEND_STATUS_FRIEND ? UIFriendDetail::DETAIL_TYPE_FRIEND
                         : status == FRIEND_STATUS_NONE   ? UIFriendDetail::DETAIL_TYPE_NOT_FRIEND
                                                          : -1;
        if (type < 0) {
            mStep = STEP_IDLE;
            return;
        }
        openDetail(type);
        return;
    }
    case STEP_OTHER_USER: {
        if (!answeredWell()) return;
        static const int kTypeByTab[kTabCount] = {
            UIFriendDetail::DETAIL_TYPE_REPORT_DEF_SINGLE, UIFriendDetail::DETAIL_TYPE_REPORT_SIEGE,
            UIFriendDetail::DETAIL_TYPE_REPORT_OPPONENT, UIFriendDetail::DETAIL_TYPE_REPORT_OPPONENT,
            UIFriendDetail::DETAIL_TYPE_REPORT_DETAIL};
        // A friend gets the friend card on whichever tab the touch was made; for others the tab
        // decides, so tab 0 opens the single defence card. The tab cannot have changed since the
        // touch, as touches are read only in the idle step.
        openDetail(mLookedUpUser.mStatus == FRIEND_STATUS_FRIEND ? UIFriendDetail::DETAIL_TYPE_FRIEND
                                                                  : kTypeByTab[sTabNo]);
        return;
    }
    case STEP_DETAIL:
        if (FriendCtrl::mpInstance || AuiCtrl::getInstance()) return;
        // The touch and the button that closed the card are forgotten before the window goes idle;
        // otherwise the same back press would close the reports too.
        InputManager::getInstance()->clearLastReleased();
        if (frame) {
            frame->clearPushed();
            frame->setTitle(kTitleIcon, "BREP_TITLE", nullptr);
        }
        mpRootWidget->setVisible(true);
        mpRootWidget->setEnabled(true);
        // The plates are made anew from the entries already loaded, without asking the server.
        clearClones();
        createCurrentTabReport();
        mStep = STEP_IDLE;
        return;
    case STEP_REVENGE: {
        AuiActCmdCtrl* entry = AuiActCmdCtrl::mpInstance;
        if (entry && !entry->isAccEnd()) return;
        // The answer belongs to the battle entry's own request object and is polled there; if that
        // object is gone, it counts as a failure.
        const int result = entry ? entry->getAccResult() : 1;
        if (result == 0) {
            InputManager::getInstance()->clearLastReleased();
            if (frame) frame->clearPushed();
            mpRootWidget->setVisible(true);
            mStep = STEP_ENDED;
            // Leaving the parent could free the window in the middle of its own update, so it is
            // held until the lobby is made. After the release no member may be touched.
            retain();
            AuiCtrl::create(kLobbyModeRevenge, 0, 0);
            if (getParent()) removeFromParent();
            release();
        } else if (result == kErrLoginUser) {
            showError("DLT_ERR_LOGIN_USER", result);
        } else {
            showConnectionError(result);
        }
        return;
    }
    case STEP_REPLAY: {
        if (!isAccEnd()) return;
        // Tested before the general failure, because a replay that arrived but could not be read
        // has its own message.
        if (mAccResult == kErrIllegalReplay) {
            showError("DLT_ILLIGAL_REPLAY_DATA", mAccResult);
            return;
        }
        if (mAccResult != 0) {
            showConnectionError(mAccResult);
            return;
        }
        mStep = STEP_ENDED;
        engine::Scene* scene = BattleSceneWaiting::scene();
        if (!scene) return;
        if (CastleTownMain* town = CastleTownMain::mpInstance) town->setEnableForegroundReentry(false);
        AddChildSystemLayer(scene);
        engine::TransitionScene* moving = CreateTransition(scene);
        // The waiting scene is shown through a transition when one can be made, and directly
        // otherwise.
        engine::Director::getInstance()->replaceScene(moving ? static_cast<engine::Scene*>(moving) : scene);
        return;
    }
    case STEP_VIDEO: {
        VideoShareCtrl* video = VideoShareCtrl::getInstance();
        // Waits while the sharing screen is open. If it was never created, the test passes at once
        // and the window is idle again.
        if (video && video->isOpenUI()) return;
        VideoShareCtrl::purge();
        mStep = STEP_IDLE;
        return;
    }
    case STEP_STRUGGLE: {
        if (!answeredWell()) return;
        if (const CommonInfo* entry = receivingEntry()) {
            const DefenseInfo& report = entry->mDefense;
            UIStruggleRewardDialog* dialog =
                UIStruggleRewardDialog::create(this, report.mDefenseResult, mStruggleRewards, report.mDefenseDate);
            showRewardDialog(dialog);
            // The sound is played only when the dialog exists; without one the next step simply
            // returns to idle.
            if (dialog) {
                if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
                    sound->playSE("SE_HAPPY", 1.f, 0.f);
            }
        }
        mStep = STEP_REWARD_DIALOG;
        return;
    }
    default: return;
    }
}

// Reports past kMaxPlates are loaded but get no plate, so a number in that range is refused like
// one past the end of the list.
bool UIBtlReport::isShown(int n) const { return n >= 0 && n < static_cast<int>(mMergedList.size()) && n < kMaxPlates; }

// Finds the action from letters inside the released button's name and the report from the number
// behind them. The tests run in a fixed order and the first match ends the search, so a new button
// name must not contain the letters of an earlier one. A touch that cannot be acted on is cleared,
// or it would be read again on the next frame.
void UIBtlReport::handleTouch() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    // Copied because the branches below clear the input manager's released name while this one may
    // still be needed.
    const std::string name = released;
    const CommonInfo* entry = nullptr;
    // Sets both the number and the entry, and leaves the entry null when the report is not shown;
    // the conditions below rely on this test coming first.
    auto shown = [&](const char* prefix, int& n) {
        n = numberAfter(name, prefix);
        entry = isShown(n) ? &mMergedList[static_cast<size_t>(n)] : nullptr;
        return entry != nullptr;
    };
    int n = -1;
    if (const int tab = numberAfter(name, "null_tab"); tab >= 0) {
        if (setTab(tab)) {
            input->clearLastReleased();
            // Has to happen before the load step empties the list. Pressing the tab that is
            // already open takes the same path and loads it again.
            clearClones();
            Sound::SoundManager::playSE4UI_Ok();
            mStep = STEP_LOAD;
        } else {
            input->clearLastReleased();
        }
        return;
    }
    if (name.find("DEF") != std::string::npos) {
        // Struggle reports and attackers with an ID below kFirstRealUserID have no player card to
        // open.
        if (shown("DEF", n) && entry->mKind == CommonInfo::KIND_DEFENSE && entry->mDefense.mIsStruggle == 0 &&
            entry->mDefense.mAtkUserID >= kFirstRealUserID) {
            lookUpUser(entry->mDefense.mAtkUserID, STEP_OTHER_USER);
        } else {
            input->clearLastReleased();
        }
        return;
    }
    if (name.find("ATK") != std::string::npos) {
        if (shown("ATK", n) && entry->mKind == CommonInfo::KIND_ATTACK &&
            firstUserID(entry->mAttack.mDefenseMember) >= kFirstRealUserID) {
            lookUpUser(firstUserID(entry->mAttack.mDefenseMember), STEP_OTHER_USER);
        } else {
            input->clearLastReleased();
        }
        return;
    }
    for (const char* prefix : {"LEA", "STA", "TRO", "VER"}) {
        if (name.find(prefix) == std::string::npos) continue;
        const BattleMemberList* enemies = shown(prefix, n) ? enemyTeamOf(*entry) : nullptr;
        if (enemies && firstUserID(*enemies) >= kFirstRealUserID) lookUpUser(firstUserID(*enemies), STEP_OTHER_USER);
        else input->clearLastReleased();
        return;
    }
    if (name.find("AWD") != std::string::npos) {
        // The flag in the entry is tested and not the button's look, so a reward already received
        // is not asked for a second time.
        if (shown("AWD", n) && entry->base().mReceiveReward != 0) receiveReward(name, n);
        else input->clearLastReleased();
        return;
    }
    if (name.find("REP") != std::string::npos) {
        n = numberAfter(name, "REP");
        // Replays have a list of their own, so this number is checked against that list and not
        // against the plates.
        if (n >= 0 && n < static_cast<int>(mReplayEntries.size())) launchReplay(n);
        else input->clearLastReleased();
        return;
    }
    if (name.find("FRE") != std::string::npos) {
        if (shown("FRE", n) && entry->mKind == CommonInfo::KIND_ASSIST &&
            entry->mAssist.mAssistUserID >= static_cast<unsigned>(kFirstRealUserID)) {
            lookUpUser(static_cast<int>(entry->mAssist.mAssistUserID), STEP_ASSIST_USER);
        } else {
            input->clearLastReleased();
        }
        return;
    }
    if (name.find("REV") != std::string::npos) {
        if (shown("REV", n) && entry->base().mRevengePossibleFlag != 0) revenge(n);
        else input->clearLastReleased();
        return;
    }
    if (name.find("button_everyplay") != std::string::npos) {
        if (!VideoShareCtrl::getInstance()) openVideo();
        else input->clearLastReleased();
    }
}

// Asks for a player's data; nextStep names the step that will choose the card from the answer.
void UIBtlReport::lookUpUser(int userID, int nextStep) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    mLookedUpUserID = userID;
    // The wait is started before the command goes out, so that the result acc_end stores cannot be
    // wiped by a later start.
    acc_start();
    ActCmdNewsGetUserData cmd(userID);
    cmd.setCallback(this, actcmd_selector(UIBtlReport::newsGetUserDataCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
    stockScrollPoint();
    accept(false);
    mStep = nextStep;
}

// Asks for the reward of report n. The button's name and the index are remembered, because the
// callback has to grey the button and mark the entry when the answer comes.
void UIBtlReport::receiveReward(const std::string& button, int n) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    // As the input manager named it: the screen's prefix and the button's name.
    mReceivingButton = button;
    mReceivingIndex = n;
    accept(false);
    acc_start();
    const CommonInfo& entry = mMergedList[static_cast<size_t>(n)];
    const uint64_t reportID = entry.mKind == CommonInfo::KIND_DEFENSE ? entry.mDefense.mDefenseReportID : 0;
    // A struggle defence brings a list of rewards, the others an amount of rubies, and each has
    // its own callback and waiting step.
    if (entry.mKind == CommonInfo::KIND_DEFENSE && entry.mDefense.mIsStruggle != 0) {
        ActCmdNewsGetStruggleReward cmd(reportID);
        cmd.setCallback(this, actcmd_selector(UIBtlReport::getStruggleRewardCallback));
        town->addActCmd(cmd);
        mStruggleRewards.clear();
        mStep = STEP_STRUGGLE;
    } else {
        ActCmdNewsGetRuby cmd(reportID);
        cmd.setCallback(this, actcmd_selector(UIBtlReport::getRubyCallback));
        town->addActCmd(cmd);
        mStep = STEP_RUBY;
    }
    // Queued behind the reward request, so both go out with the same forced send.
    town->requestFieldBadgeCount(true);
    town->sendActCmdForce();
}

void UIBtlReport::launchReplay(int n) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    const ReplayEntry& replay = mReplayEntries[static_cast<size_t>(n)];
    // The clear comes first, since the result, the sharing flag and the recording flag set below
    // have to survive it.
    gBattleClientInfo.clear(replay.viewerUserID);
    gBattleClientInfo.setReplayResultRankWithDefenceResultAndOption(replay.resultNumber, replay.resultOption);
    gBattleClientInfo.canShareVideo = canShareVideo(replay.replayID, replay.uploaded);
    gBattleClientInfo.videoRecording = false;
    acc_start();
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdGetReplayData cmd(replay.replayID);
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIBtlReport::getReplayDataCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
    stockScrollPoint();
    accept(false);
    mStep = STEP_REPLAY;
}

// Asks for the attacker's castle through the battle entry's request object, which is made if none
// is alive. No callback of this window is involved; the revenge step polls that object.
void UIBtlReport::revenge(int n) {
    const CommonInfo& entry = mMergedList[static_cast<size_t>(n)];
    acc_start();
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance ? AuiActCmdCtrl::mpInstance : AuiActCmdCtrl::create();
    const unsigned attacker = static_cast<unsigned>(entry.base().mAtkUserID);
    if (!requests || !requests->sendCmd_getCastleAttackForUserID(AuiActCmdCtrl::GHOST_KIND_USER, attacker, false, true)) {
        accept(false);
        showConnectionError(0);
        return;
    }
    if (MainController* town = MainController::mpInstance) town->sendActCmdForce();
    // Kept in a static because the window is gone by the time the revenge battle is fought; 0
    // stands for a report that is no defence.
    sRevengeDefenseReportID = entry.mKind == CommonInfo::KIND_DEFENSE ? entry.mDefense.mDefenseReportID : 0;
    stockScrollPoint();
    accept(false);
    mStep = STEP_REVENGE;
}

void UIBtlReport::openVideo() {
    if (!VideoShareCtrl::isSupportShare()) {
        // The text table's address, opened only when it is a web address.
        libplatformmisc::openUrl(UIUtil::textOf("EVERY_PLAY_UNSUPPORT_URL"));
        InputManager::getInstance()->clearLastReleased();
        return;
    }
    accept(false);
    if (VideoShareCtrl* video = VideoShareCtrl::create()) video->showAppTopUI();
    mStep = STEP_VIDEO;
}

// --- leaving --------------------------------------------------------------------------------------

void UIBtlReport::keyBackClicked() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->pushBack();
        return;
    }
    if (mStep == STEP_IDLE) mStep = STEP_CLOSE;
}

// Undoes what create() did to the town: the window leaves its parent, the frame closes, and the
// widget and its gauges open again.
void UIBtlReport::close() {
    mStep = STEP_ENDED;
    retain();
    if (getParent()) removeFromParent();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->open();
        hud->openGauges();
    }
    // The object lives on until the autorelease pool is emptied, so the instance pointer is
    // cleared now, and a search for a live window no longer finds this one.
    if (Singleton<UIBtlReport>::mpInstance == this) Singleton<UIBtlReport>::mpInstance = nullptr;
    // Balances the retain above but delays the deletion until update, which called this, has
    // returned.
    autorelease();
}

void UIBtlReport::onExit() {
    // A window taken away with a request out gets no answer: its queued
    // requests go with it, and the busy mark it put up comes down.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    if (!isAccEnd()) {
        // Only the loading step puts up the busy mark, so it is taken down only there; the other
        // requests wait without one.
        if (mStep == STEP_LOADING) WaitingMark::waitOff();
        // Should the window come back, the dropped request reads as failed.
        mAccResult = kErrDropped;
    }
    GUIBase::onExit();
}

}  // namespace CslTown
