/*
 * Builds the battle entry's opening screen and sends the player on to the mode behind the tapped
 * frame. init picks one of two frame groups, writes the captions and leaves the screen hidden
 * while requests run. update then walks mStep from 0 to 3: wait for replies, run setup once, open
 * the pending town windows, then read taps. The frame group must be chosen before any text, lock
 * or badge is applied, because those are looked up inside it. After setup, a timer re-reads the
 * trophy period and swaps the ribbon and the panel when its state changes.
 */
#include "BattleEntry/AuiTop.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr int kTitleIcon = 100;
constexpr int kRubyItemType = 5;

// Label widget name and text ID, written under the chosen frame group by init. A label pair
// belongs to a frame by its number, so title4 and text4 go with the stadium.
const GUIBase::LabelTextEntry kFrameTexts[] = {
    {"title1", "AUI_TXT_ALONE"}, {"text1", "AUI_TXT_ALONE_DESC"}, {"title2", "AUI_TXT_CORP2"},
    {"text2", "AUI_TXT_CORP_DESC2"}, {"title3", "TRP_TITLE"},      {"text3", "TRP_DESC"},
    {"title4", "AUI_TXT_STADIUM"}, {"text4", "AUI_TXT_STADIUM_DESC"},
};

struct FrameShift {
    const char* name;
    float by;
};
// Frame 1 has no entry and stays where the layout put it. The other columns move further left the
// further right they stand, which closes the gaps to make room for the fourth frame.
const FrameShift kStadiumShifts[] = {
    {"AuiTop.frame2_button", AuiTop::kShiftGroup},    {"frame2_panel", AuiTop::kShiftGroup},
    {"free_frame", AuiTop::kShiftGroup},              {"pivot_group_signboard", AuiTop::kShiftGroup},
    {"AuiTop.frame3_button", AuiTop::kShiftTrophy},   {"frame3_panel", AuiTop::kShiftTrophy},
    {"frame3_ribbon", AuiTop::kShiftTrophy},          {"pivot_trophy_signboard", AuiTop::kShiftTrophy},
    {"AuiTop.frame4_button", AuiTop::kShiftStadium},  {"frame4_panel", AuiTop::kShiftStadium},
    {"pivot_stadium_signboard", AuiTop::kShiftStadium},
};

// Without player data the stadium counts as disabled, so setup hides its frame.
bool stadiumEnabled() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mStadiumSchedule.isEnable();
}
}  // namespace

AuiTop::AuiTop() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiTop>(this) {}

AuiTop::~AuiTop() = default;

AuiTop* AuiTop::create() { return AuiEntryKit::makeScreen<AuiTop>([] { return new AuiTop(); }); }

// The screen stays invisible from here until setup runs, so the player does not see frames without
// their locks and badges.
bool AuiTop::init() {
    if (!BuiBase::init()) return false;
    setVisible(false);
    // Step 0 of update waits for mLeagueInfoReceived, so the request has to go out before updates
    // start.
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->sendCmd_leagueInfo(true);
    if (!TutorialManager::isTutorialManagerEnabled()) {
        if (CslTownLocation* location = CslTownLocation::mpInstance) location->setGpsLocationUpdate(true);
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "AUI_TXT_BATTLE", nullptr);
    chooseLayout();
    // Needs mpFrameGroup, so it has to follow chooseLayout.
    for (const LabelTextEntry& entry : kFrameTexts)
        kit::setText(mpFrameGroup, entry.name, kit::text(entry.textId));
    if (engine::ui::Widget* title4 = frameWidget("title4")) title4->setScaleX(0.925f);
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mbRealEvent = false;
    scheduleUpdate();
    AuiCtrl::sbViewerMode = false;
    return true;
}

engine::ui::Widget* AuiTop::frameWidget(const char* name) const { return getChildByNameRec(mpFrameGroup, name); }

// Keeps one of the two frame groups and removes the other from the tree, so later lookups by name
// cannot hit a widget of the unused group. The three-frame group is taken only when it exists and
// its master value is 1.
void AuiTop::chooseLayout() {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* two = getChildByNameRec(root, "null_two");
    engine::ui::Widget* three = getChildByNameRec(root, "null_three");
    if (three && kit::masterValue(kValueThreeFrames) == 1) {
        if (two) two->removeFromParent();
        mpFrameGroup = three;
    } else {
        if (three) three->removeFromParent();
        mpFrameGroup = two;
    }
    // With neither group in the layout, lookups run over the whole root instead of failing.
    if (!mpFrameGroup) mpFrameGroup = root;
    if (mpFrameGroup) {
        mpFrameGroup->setEnabled(true);
        mpFrameGroup->setVisible(true);
    }
}

// A missing player, or a scheduled level of 0 or less, gives the default 10. A scheduled 15 is
// returned as it is.
int AuiTop::stadiumUnlockLevel() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int level = player ? player->mStadiumSchedule.mCastleLv : 0;
    return level > 0 ? level : kDefaultStadiumLevel;
}

// Steps: 0 waits for the league information, 1 for the festival information, 2 for the scene
// transition, and 3 handles taps. setup runs on leaving step 0 or step 1, so once per screen.
void AuiTop::update(float dt) {
    BuiBase::update(dt);
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    switch (mStep) {
    case 0: {
        if (!req || !req->mLeagueInfoReceived) break;
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // Step 1 is entered only if the festival request was really sent. If sending returns
        // false, control falls through to setup at once, since there would be no reply to wait
        // for.
        if (player && player->mBattleEventSchedule.isRealEvent() && req->sendCmd_festivalInfo()) {
            mStep = 1;
            break;
        }
        setup();
        mStep = 2;
        break;
    }
    case 1:
        if (!req || !req->isAccEnd()) break;
        setup();
        mStep = 2;
        break;
    case 2: {
        const CastleTownMain* townScene = CastleTownMain::mpInstance;
        // The windows below are held back until the town scene has finished its transition.
        if (townScene && !townScene->isSceneTransitionFinished()) break;
        if (MainController* town = MainController::mpInstance) {
            PlayerInfo* player = GetCurrentPlayerInfo();
            // Both marks are set before the windows are opened, and taken back afterwards for a
            // window that did not open.
            player->mChallengeWindowOrigin = 2;
            player->mClassUpInfo.mPresentationState = 2;
            const bool challenge = town->openUseChallengeWindow();
            const bool classUp = town->openClassUpWindow() != 0;
            // Left set, the next window opened in the town would be placed as this one's.
            if (!classUp) player->mClassUpInfo.mPresentationState = 0;
            // The origin stays set if either window opened, and goes back to 0 only when neither
            // did.
            if (!classUp && !challenge) player->mChallengeWindowOrigin = 0;
        }
        // Drops a release left over from the waiting steps, so a tap made before the frames were
        // ready does not open a mode in step 3.
        if (input) input->clearLastReleased();
        mStep = 3;
        break;
    }
    case 3: {
        if (!released) break;
        const std::string name = released;
        AuiCtrl* lobby = AuiCtrl::getInstance();
        if (!lobby) break;
        int next = 0;
        // Matched as a substring, so the released name may carry more text around the button name.
        // A name that matches none of the four leaves next at 0 and nothing happens.
        if (name.find("AuiTop.frame1_button") != std::string::npos) {
            next = 8;
        } else if (name.find("AuiTop.frame2_button") != std::string::npos) {
            AuiCtrl::sbViewerMode = false;
            next = 25;
        } else if (name.find("AuiTop.frame3_button") != std::string::npos) {
            next = 76;
        } else if (name.find("AuiTop.frame4_button") != std::string::npos) {
            next = 117;
        }
        if (next == 0) break;
        // Returns straight after leaving, so the trophy timer below is not touched once the screen
        // is on its way out.
        kit::leaveFor(this, next);
        return;
    }
    default:
        break;
    }

    // When the timer's update returns false, the period is read again. The panel is rebuilt only
    // if the state differs from the last one. While it is unchanged the timer is not restarted, so
    // the check repeats on the next frame.
    if (mbTrophyTimerActive && !mTrophyTimer.update()) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        Util::DateTime start, end;
        const int state = player ? player->getTrophyBattleStartEndDate(start, end, false) : 0;
        if (state != mTrophyState) {
            mTrophyState = state;
            setupTrophyPanel(start, end, state);
        }
    }
}

// Fills the whole screen in one pass. The order matters: the maintenance panels come first,
// because outside maintenance they hide the very panels that the level locks then show again, and
// the stadium shift comes last.
void AuiTop::setup() {
    setVisible(true);
    const bool stadium = stadiumEnabled();
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(frameWidget("ScrollView"))) {
        scroll->setClippingEnabled(false);
        // Without the fourth frame there is no need to scroll sideways, so the direction is
        // switched off.
        if (!stadium) scroll->setDirection(engine::ui::ScrollViewDirection::NONE);
    }
    kit::addChara(frameWidget("chara1"), "MENU_ppl", "btl_ppl01");
    kit::addChara(frameWidget("chara2"), "MENU_ppl", "btl_ppl02");
    kit::addChara(frameWidget("chara3"), "MENU_ppl", "btl_ppl03");
    if (stadium) kit::addChara(frameWidget("chara4"), "MENU_ppl", "btl_ppl04");

    setupBadges();

    const bool maintenance = kit::battleMaintenance();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (engine::ui::Widget* free = frameWidget("free_frame")) {
        // The free offer disappears during battle maintenance and once mIsPlayVersus is nonzero.
        // Otherwise it shows the ruby price taken from the master value.
        if (maintenance || (player && player->mIsPlayVersus != 0)) {
            free->setVisible(false);
        } else {
            free->setVisible(true);
            UIUtil::setupLabelASAndIcon(this, getChildByNameRec(free, "NC_ruby"), kRubyItemType,
                                        kit::masterValue(kValueRubyPrice), kit::kOpen);
        }
    }

    setupBattleMaintenancePanel("frame2_panel", "AuiTop.frame2_button");
    setupBattleMaintenancePanel("frame3_panel", "AuiTop.frame3_button");

    const bool trophyOpen = player && player->mBattleEventSchedule.mTrophyOpenFlg;
    // Maintenance takes precedence: its panel is already up and its button locked, so the level
    // lock is applied only outside it.
    if (!maintenance && !trophyOpen) {
        // Nothing in this class clears this flag again. It also makes setupTrophyPanel return
        // early, so the timer cannot replace the lock panel with a period text.
        mbTrophyLocked = true;
        kit::lock(frameWidget("AuiTop.frame3_button"));
        if (engine::ui::Widget* panel = frameWidget("frame3_panel")) {
            panel->setEnabled(true);
            panel->setVisible(true);
            if (kit::hasText("AUI_TXT_TROPHY_LOCK"))
                kit::setText(panel, "text_title",
                             kit::withNumber("AUI_TXT_TROPHY_LOCK", player ? player->mBattleEventSchedule.mTrophyOpenLv : 0));
            kit::show(getChildByNameRec(panel, "icon_lock"), true);
        }
    }

    engine::ui::Widget* ribbon = getChildByNameRec(getRootWidget(), "frame3_ribbon");
    // With the trophy frame locked or under maintenance there is no period to count, so the ribbon
    // is hidden and the timer check in update is switched off.
    if (mbTrophyLocked || maintenance) {
        kit::show(ribbon, false);
        mTrophyTimer.init(Util::DateTime(), this, nullptr, "", "", 1.f);
        mbTrophyTimerActive = false;
    } else {
        kit::setText(ribbon, "text_information", kit::text("AUI_TXT_TROPHY_END"));
        Util::DateTime start, end;
        // The state is remembered here so that update can tell a real change of period from a
        // repeated reading.
        mTrophyState = player ? player->getTrophyBattleStartEndDate(start, end, false) : 0;
        setupTrophyPanel(start, end, mTrophyState);
    }

    if (stadium) {
        setupBattleMaintenancePanel("frame4_panel", "AuiTop.frame4_button");
        const int level = stadiumUnlockLevel();
        // With an unlock level of 10, castle level 9 locks the frame and level 10 leaves it open.
        if (!maintenance && kit::castleLevel() < level) {
            kit::lock(frameWidget("AuiTop.frame4_button"));
            if (engine::ui::Widget* panel = frameWidget("frame4_panel")) {
                panel->setEnabled(true);
                panel->setVisible(true);
                if (kit::hasText("AUI_TXT_STDM_LOCK_FMT"))
                    kit::setText(panel, "text_title", kit::withNumber("AUI_TXT_STDM_LOCK_FMT", level));
                kit::show(getChildByNameRec(panel, "icon_lock"), true);
            }
        }
    } else {
        // The layout contains the fourth frame in any case, so it has to be hidden when the
        // stadium is disabled.
        kit::show(frameWidget("AuiTop.frame4_button"), false);
        kit::show(frameWidget("frame4_panel"), false);
    }

    setupNotice();
    // The shift is relative to the current positions, so a second run of setup would move the
    // columns again.
    if (stadium) shiftForStadium();
}

// Gathers the ticket counts, sets to zero those that cannot be used now, and adds the rest up per
// frame.
void AuiTop::setupBadges() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // All counts start at 0, so a missing player or battle maintenance leads to a sum of 0 on each
    // badge.
    int league = 0, leagueTeam = 0, versus = 0, trophy36 = 0, trophy42 = 0, item27 = 0, item28 = 0, item48 = 0,
        item49 = 0, passSingle = 0, passMulti = 0;
    if (player && !kit::battleMaintenance()) {
        league = player->mLeagueTicketCount;
        leagueTeam = player->mLeagueTeamTicketCount;
        versus = player->mVersusTicketCount;
        trophy36 = player->getItemCount(36);
        trophy42 = player->getItemCount(42);
        item27 = player->getItemCount(27);
        item28 = player->getItemCount(28);
        item48 = player->getItemCount(48);
        item49 = player->getItemCount(49);
        passSingle = player->getStadiumPassTotalSingle();
        passMulti = player->getStadiumPassTotalMulti();
        // With this master value at 1, tickets count only while their event is running. The two
        // dates are mere out parameters here; just the returned state is used, and anything but 1
        // clears the count.
        if (kit::masterValue(kValueOpenEventsOnly) == 1) {
            const BattleEventSchedule& schedule = player->mBattleEventSchedule;
            const LeaguePeriodInfo& period = player->mLeaguePeriodInfo;
            Util::DateTime start, end;
            if (!schedule.isTrophyBattle(false)) trophy36 = 0;
            if (!schedule.isTrophyBattle(true)) trophy42 = 0;
            if (player->getSubdueStartEndDate(start, end, false) != 1) item27 = 0;
            if (player->getSubdueStartEndDate(start, end, true) != 1) item28 = 0;
            if (player->getSpecialSubdueEventStartEndDate(2001, start, end, false) != 1) item48 = 0;
            if (player->getSpecialSubdueEventStartEndDate(2001, start, end, true) != 1) item49 = 0;
            if (period.mEntryPossibleSingle == 0) league = 0;
            // Team tickets stay counted as long as either the tag or the trio entry is possible.
            if (period.mEntryPossibleTag == 0 && period.mEntryPossibleTrio == 0) leagueTeam = 0;
        }
        // Tickets for a mode the castle level has not opened are left out, so a badge does not
        // point at a locked mode.
        if (player->getCastleLevel() < kit::leagueUnlockLevel()) league = leagueTeam = 0;
        if (player->getCastleLevel() < stadiumUnlockLevel()) passSingle = passMulti = 0;
    }
    // For the badge, trophies count as open through the flag or through the castle level reaching
    // the required one.
    const bool trophyOpen = player && (player->mBattleEventSchedule.mTrophyOpenFlg ||
                                       player->getCastleLevel() >= player->mBattleEventSchedule.mTrophyOpenLv);
    // The solo frame adds three kinds: with 2 of item 48, 1 of item 27 and 3 league tickets the
    // sum is 6.
    kit::badge(frameWidget("frame1"), "ticketBadge01", item48 + item27 + league);
    kit::badge(frameWidget("frame2"), "ticketBadge02", versus + leagueTeam + item28 + item49);
    kit::badge(frameWidget("frame3"), "ticketBadge03", trophyOpen ? trophy36 + trophy42 : 0);
    kit::badge(frameWidget("frame4"), "ticketBadge04", passMulti + passSingle);
}

// Outside maintenance the panel is hidden and the button is left untouched, so this does not undo
// a lock. During maintenance the button is locked and the panel shows the start and end of the
// closed period. Empty names or missing widgets make it do nothing.
void AuiTop::setupBattleMaintenancePanel(const char* panelName, const char* buttonName) {
    if (!mpFrameGroup || !panelName || !*panelName || !buttonName || !*buttonName) return;
    engine::ui::Widget* panel = frameWidget(panelName);
    engine::ui::Widget* button = frameWidget(buttonName);
    if (!panel || !button) return;
    if (!kit::battleMaintenance()) {
        panel->setEnabled(false);
        panel->setVisible(false);
        return;
    }
    const MaintenanceInfo* info = MaintenanceInfo::getInstance();
    panel->setEnabled(true);
    panel->setVisible(true);
    kit::lock(button);
    kit::setText(panel, "text_title", kit::text("AUI_TXT_MNT1"));
    kit::setText(panel, "text_lead",
                 kit::withTexts("AUI_TXT_MNT2", kit::regionDate(info->mNoBattleStartTime),
                                kit::regionDate(info->mNoBattleEndTime)));
    // The padlock is kept for the locks by level; maintenance shows the same panel without it.
    kit::show(getChildByNameRec(panel, "icon_lock"), false);
}

// State 1 shows the ribbon with the time left, state 2 the panel with the coming start date, and
// any other state the panel with the preparation text. Called by setup and again by update when
// the state changes, so each branch has to set both the ribbon and the panel.
void AuiTop::setupTrophyPanel(const Util::DateTime& start, const Util::DateTime& end, int state) {
    if (kit::battleMaintenance() || mbTrophyLocked) return;
    engine::ui::Widget* ribbon = getChildByNameRec(getRootWidget(), "frame3_ribbon");
    engine::ui::Widget* panel = frameWidget("frame3_panel");
    auto showPanel = [&](const std::string& lead) {
        if (!panel) return;
        panel->setEnabled(true);
        panel->setVisible(true);
        kit::setText(panel, "text_title", kit::text("AUI_TXT_NOTROPHY"));
        kit::setText(panel, "text_lead", lead);
        kit::show(getChildByNameRec(panel, "icon_lock"), false);
    };
    if (state == 1) {
        // Counts towards the end of the period and writes into the ribbon. Once it has run out,
        // update asks for the state again.
        mTrophyTimer.init(end, this, ribbon, "SC_time", "icon_time", 1.f);
        mbTrophyTimerActive = true;
        kit::show(ribbon, true);
        if (panel) {
            panel->setEnabled(false);
            panel->setVisible(false);
        }
    } else if (state == 2) {
        // Counts towards the start with no widget to write to; it serves only to trigger the next
        // reading of the state.
        mTrophyTimer.init(start, this, nullptr, "", "", 1.f);
        mbTrophyTimerActive = true;
        kit::show(ribbon, false);
        showPanel(kit::withText("AUI_TXT_NOTROPHY_DATE", kit::regionDate(start)));
    } else {
        // With no date to wait for, the timer check stops and the panel stays as it is.
        mbTrophyTimerActive = false;
        kit::show(ribbon, false);
        showPanel(kit::text("TROPHY_PREPARATION"));
    }
}

// Announces a maintenance that is planned but has not begun. The notice is hidden first, so the
// early return with nothing to announce leaves it hidden.
void AuiTop::setupNotice() {
    engine::ui::Widget* notice = getChildByNameRec(getRootWidget(), "frame_notice");
    kit::show(notice, false);
    const MaintenanceInfo* info = MaintenanceInfo::getInstance();
    std::string text;
    // A general maintenance wins over a battle maintenance when both are announced.
    if (info->mbNoticeMainte && !info->mbMainte) text = kit::withText("AUI_TEXT_MNT4", kit::regionDate(info->mStartTime));
    else if (info->mbNoticeBattleMainte && !info->mbBattleMainte)
        text = kit::withText("AUI_TEXT_MNT3", kit::regionDate(info->mNoBattleStartTime));
    else return;
    if (!notice) return;
    kit::setText(notice, "text_notice", text);
    notice->setVisible(true);
    if (engine::ui::Widget* pivot = frameWidget("pivot_check"))
        createRedVortexText(pivot, kit::text("UI_TXT_CHECK").c_str(), 1, false, true, kit::kOpen, 1.f);
}

// Moves each listed widget left by its own amount: one of the fourth frame at x 900 ends at 840.
// The search starts at the root because it must also reach widgets outside the frame group;
// missing ones are skipped.
void AuiTop::shiftForStadium() {
    for (const FrameShift& shift : kStadiumShifts) {
        engine::ui::Widget* widget = getChildByNameRec(getRootWidget(), shift.name);
        if (widget) widget->setPosition(widget->getPosition() - engine::Point(shift.by, 0.f));
    }
}

}  // namespace CslTown
