/*
 * Runs the lobby screen on which the player picks a kind of battle, each frame button leading to
 * another mode. It has two forms, fixed at construction: the normal one with the attack, league,
 * versus, subdue and, when available, tournament and special subdue frames, and the code room one
 * with only the versus frame and a stadium versus copy beside it. init() builds the screen at once
 * or, after a battle started from a chat room, hides it until the league information has arrived.
 * setup() then chooses the scroll view, lays out the frames and fills badges, bands, periods and
 * rotations, in an order the later steps rely on. From then on updateMain() runs once a frame,
 * handles the released button first and then moves timers, rotations and the weekday event on.
 */
#include "BattleEntry/AuiMulti.h"

#include <cmath>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr int kTitleIcon = 10;
constexpr int kRubyItemType = 5;
constexpr int kSpecialSubdueEvent = 2001;

// The order matters: setAllText() writes the first 10 entries for the five-frame layout and all 12
// with the special subdue frame, so the texts of frame 6 must stay last.
const GUIBase::LabelTextEntry kTexts[] = {
    {"title1", "AUI_TXT_CORP_ATK"}, {"title2", "AUI_TXT_LG"},        {"title3", "AUI_TXT_VS"},
    {"title4", "GCT_TITLE"},        {"title5", "AUI_TXT_CORP_SUBDUE"}, {"text1", "AUI_TXT_CORP_ATK_DESC"},
    {"text2", "AUI_TXT_LG_DESC"},   {"text3", "AUI_TXT_VS_DESC"},    {"text4", "GCT_DESC"},
    {"text5", "AUI_TXT_CORP_SUBDUE_DESC"}, {"title6", "AUI_TXT_SPECIAL_SUBDUE"},
    {"text6", "AUI_TXT_SPECIAL_SUBDUE_DESC"},
};
// Labels whose colours setAllText() saves and colorPartReset() restores. The count of 10 passed
// there must follow this list.
const char* const kSavedLabels[] = {"title1", "title2", "title3", "title4", "title5",
                                    "text1",  "text2",  "text3",  "text4",  "text5"};
// Indexed by the day of the week, with Sunday as 0.
const char* const kKeenKeys[] = {"BTLEVT_KX_SUN", "BTLEVT_KX_MON", "BTLEVT_KX_TUE", "BTLEVT_KX_WED",
                                 "BTLEVT_KX_THU", "BTLEVT_KX_FRI", "BTLEVT_KX_SAT"};
const int kFreeKinds[] = {5, 6, 7};
// fillRotation() recognises the stadium versus by the address of this array, so pass the array
// itself and not a copy with the same numbers.
const int kStVersusKinds[] = {22, 23, 24};

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

void showPanel(engine::ui::Widget* panel, bool on) {
    if (!panel) return;
    panel->setEnabled(on);
    panel->setVisible(on);
}

// May be null; the callers in this screen then fall back to state 0, no tickets or a closed
// period.
const PlayerInfo* player() { return GetCurrentPlayerInfo(); }

bool myRealEvent() {
    const PlayerInfo* p = player();
    return p && p->mBattleEventSchedule.isMyRealEvent();
}
}  // namespace

// The three pairs tie the league, the subdue and the special subdue to the frames 2, 5 and 6 and
// to their ribbons for the shared period handling. The room mode is read only here, so a later
// change of siRoomMode does not alter a screen that already exists.
AuiMulti::AuiMulti()
    : AuiPeriodScreen(kScreenName, kLayoutFile, {2, "league_ribbon"}, {5, "subdue_ribbon"}, {6, "subdue_s_ribbon"}),
      Singleton<AuiMulti>(this),
      mbCodeRoom(AuiCtrl::siRoomMode == kCodeRoom) {}

AuiMulti::~AuiMulti() = default;

AuiMulti* AuiMulti::create() { return AuiEntryKit::makeScreen<AuiMulti>([] { return new AuiMulti(); }); }

// Coming back from a battle to a chat room, the league period held by the player may be outdated,
// so the screen asks for it and stays hidden in step 1. In other cases it is built at once and
// starts in step 2.
bool AuiMulti::init() {
    if (!BuiBase::init()) return false;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (lobby && lobby->mChatRoomID != 0 && lobby->mbChatReturnAfterBattle) {
        if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->sendCmd_leagueInfo(true);
        setVisible(false);
        mStep = 1;
    } else {
        setup();
        mStep = 2;
    }
    scheduleUpdate();
    return true;
}

void AuiMulti::update(float dt) {
    BuiBase::update(dt);
    if (mStep == 1) {
        const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
        // Without a request controller no answer can come, so that counts as received; otherwise
        // the screen would stay hidden for good. Buttons and timers start with the next frame,
        // because this branch returns after setup().
        if (!req || req->mLeagueInfoReceived) {
            setup();
            mStep = 2;
        }
        return;
    }
    if (mStep == 2) updateMain();
}

// A named chat room shows its own name, other rooms the standard title. Also called when the name
// changes, so it must not depend on anything setup() builds.
void AuiMulti::setTitleStr() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    if (lobby && !lobby->mChatRoomName.empty())
        frame->setTitleDirect(kTitleIcon, lobby->mChatRoomName, kit::text("AUI_TXT_CORP_DESC2"));
    else frame->setTitle(kTitleIcon, "AUI_TXT_CORP2", "AUI_TXT_CORP_DESC2");
}

void AuiMulti::onChatRoomNameChanged(const std::string&) { setTitleStr(); }

// The first argument is ignored, and the result is 1 even when there is no scroll view to move.
int AuiMulti::tutorialCameraMove(int, float x) {
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView)) scroll->scrollToRight(x, true);
    return 1;
}

void AuiMulti::setScrollInertiaEnabled(bool enabled) {
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView)) scroll->setInertiaScrollEnabled(enabled);
}

void AuiMulti::setAllText(bool six) {
    const int count = six ? 12 : 10;
    for (int i = 0; i < count; ++i) kit::setText(getRootWidget(), kTexts[i].name, kit::text(kTexts[i].textId));
    saveColours(kSavedLabels, 10);
}

void AuiMulti::colorPartReset(int frame) { restoreColours(frame); }

// Builds the whole screen in one pass. The order is part of the logic: the scroll view comes
// before the frames, the tournament before its character, the stadium versus copies before badges,
// rotations and boards.
void AuiMulti::setup() {
    const PlayerInfo* p = player();
    Util::DateTime start, end;
    // State 1 means the period is running. It selects the six-frame layout for the life of the
    // screen, because the view that is not used gets removed below.
    mSpecialSubdueState = p ? p->getSpecialSubdueEventStartEndDate(kSpecialSubdueEvent, start, end, true) : 0;
    const bool six = mSpecialSubdueState == 1;
    engine::ui::Widget* plain = widget("ScrollView");
    engine::ui::Widget* wide = widget("ScrollView_s");
    if (six) {
        // Removed and not just hidden, and before the lookups that follow, so that a search by
        // name cannot end in the view that is not shown.
        if (plain) plain->removeFromParent();
        mpScrollView = wide;
        if (wide) wide->setTouchEnabled(true);
    } else {
        if (wide) wide->removeFromParent();
        mpScrollView = plain;
    }
    if (mpScrollView) mpScrollView->setVisible(true);
    setTitleStr();
    if (engine::ui::Widget* versus = frameButton(3)) {
        versus->setEnabled(true);
        versus->setVisible(true);
    }

    // Frames wider on narrow windows.
    float scale = getTabletWidgetScaleOnScreen();
    const engine::Size window = engine::Director::getInstance()->getFrameSize();
    // Applies up to an aspect of 3 to 2 when the tablet scale brings no enlargement. A 1024 by 768
    // window has 1.33 and gets 1.5; a 1280 by 720 one has 1.78 and keeps its scale. The height
    // test keeps the division from running on 0.
    if (scale <= 1.f && window.height > 0.f && window.width / window.height <= 1.5f) scale = 1.5f;

    // Has to run before the characters are added, since it sets mbTournamentShown, which decides
    // on the one in "chara4".
    setupTournament(scale, six);

    if (mbCodeRoom) {
        setupCodeRoom();
    } else {
        setAllText(six);
        kit::addChara(widget("chara1"), "MENU_btl", "btl_que02");
        kit::addChara(widget("chara2"), "MENU_btl", "btl_leag01");
        kit::addChara(widget("chara5"), "MENU_btl", "btl_tbt");
        if (mbTournamentShown) kit::addChara(widget("chara4"), "MENU_btl", "btl_tmt");
        kit::addChara(widget("chara3"), "MENU_btl", "btl_btl01");
        if (six) {
            kit::setText(widget("subdue_s_ribbon"), "text_information", kit::text("AT_SUBDUE_END"));
            kit::addChara(widget("chara6"), "MENU_btl", "btl_tbtsp");
            const int passes = kit::itemCount(49);
            kit::badge(widget("frame6"), "ticketBadge03", passes);
            ticketBand("subdue_s_obi", "subdueTicket", passes, "AUI_TXT_SPECIAL_SUBDUE_M_TICKET");
            // Uses the start and end filled at the top of setup(). It must stay ahead of the
            // getSubdueStartEndDate() call below, which writes the dates of the normal subdue into
            // the same two variables.
            openSpecialSubdue(start, end, mSpecialSubdueState);
        } else {
            mbSpecialSubdueTimerActive = false;
        }
    }

    // Versus tickets, or in a code room during the player's festival its tickets.
    const int versusTickets = (mbCodeRoom && myRealEvent()) ? kit::itemCount(41) : (p ? p->mVersusTicketCount : 0);
    kit::badge(widget("frame3"), "ticketBadge02", versusTickets);
    // "udestaBadge" is the badge holder of the copied button and exists only once setupCodeRoom()
    // has renamed it.
    if (mbCodeRoom) kit::badge(widget("udestaBadge"), "ticketBadge02", versusTickets);

    if (!mbCodeRoom) {
        const int castle = kit::castleLevel();
        const int unlock = kit::leagueUnlockLevel();
        const int leagueTickets = p ? p->mLeagueTeamTicketCount : 0;
        // Below the unlock level the badge gets 0 even if the player holds tickets, as they can't
        // be used yet.
        kit::badge(widget("frame2"), "ticketBadge01", castle < unlock ? 0 : leagueTickets);
        const int passes = kit::itemCount(28);
        kit::badge(widget("frame5"), "ticketBadge05", passes);
        ticketBand("subdue_obi", "subdueTicket", passes, "AUI_TXT_SUBDUE_M_TICKET");
        mSubdueState = p ? p->getSubdueStartEndDate(start, end, true) : 0;
        if (mSubdueState == 1) openSubdue(start, end, mSubdueState);
        else closeSubdue(start, end, mSubdueState);
        kit::setText(widget("league_ribbon"), "text_information", kit::text("RANKING_NOW_LEAGUE_END"));
        kit::setText(widget("subdue_ribbon"), "text_information", kit::text("AT_SUBDUE_END"));
        leagueBands(leagueTickets, 51, "AUI_TXT_MULTI_TICKET");
        // The reasons are tested from the strongest to the weakest: a castle level that is too low
        // hides the maintenance, and the maintenance hides the period. Only when neither applies
        // does the end date decide; without a player the league is closed.
        if (castle < unlock) {
            lockLeagueByLevel(unlock, true);
        } else if (kit::battleMaintenance()) {
            const char* hidden[] = {"league_obi", "league_obi_dtl"};
            lockForMaintenance(mLeague, hidden, 2);
        } else if (p && p->mLeaguePeriodInfo.mEndDate > HTTPDataMediator::getVirtualServerTime()) {
            openLeague(false);
        } else {
            closeLeague();
        }
    }

    setupFreePlays();

    // Rotations of the free frame (and the stadium versus frame in code rooms).
    for (engine::ui::Widget* holder : {widget("free_frame"), mpStVersusFrame}) {
        // Everything starts hidden and fillRotation() shows what it accepts. The search runs
        // inside each holder because the stadium versus frame is a clone with the same child
        // names.
        for (const char* name : {"null_day", "null_event1", "null_event2"})
            kit::show(getChildByNameRec(holder, name), false);
    }
    // fillRotation() appends, so both lists have to be empty first.
    mFreeRotation.clear();
    mStVersusRotation.clear();
    const bool anyFree = fillRotation(widget("free_frame"), kFreeKinds, 3, mFreeRotation);
    if (!anyFree) kit::show(widget("free_frame"), false);
    if (mpStVersusFrame && !fillRotation(mpStVersusFrame, kStVersusKinds, 3, mStVersusRotation))
        mpStVersusFrame->setVisible(false);

    // Event boards.
    if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
        const int attack[] = {1};
        addBoards(boards, attack, 1, "pivot_attack_signboard", 0, 0);
        addBoards(boards, kFreeKinds, 3, "pivot_free_signboard", 1, 0);
        // The third signboard pivot is a clone made together with the stadium versus button, hence
        // the test for that button.
        if (mbCodeRoom && widget("AuiMulti.udesta_button"))
            addBoards(boards, kStVersusKinds, 3, "pivot_udeste_signboard", 2, 0);
        boards->setUp();
    }

    checkKeenEvent();
    setVisible(true);
    mStep = 2;
    // Comes last because it needs both the period state from setupCodeRoom() and the finished
    // rotation.
    showStVersusFrame();
}

// Decides whether the tournament frame is shown and makes the scroll area wide enough for the
// frames in use. The tournament needs its master value at 1, a scroll view and a chat room.
void AuiMulti::setupTournament(float scale, bool six) {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    engine::ui::Widget* tournament = frameButton(4);
    engine::ui::Widget* subdue = frameButton(5);
    engine::ui::Widget* special = frameButton(6);
    const float layoutWidth = getRootWidget() ? getRootWidget()->getSize().width : 0.f;
    auto width = [](engine::ui::Widget* w) { return w ? w->getSize().width : 0.f; };
    float inner = layoutWidth;
    if (kit::masterValue(kValueTournament) == 1 && scroll && lobby && lobby->mChatRoomID != 0) {
        mbTournamentShown = true;
        kit::show(tournament, true);
        const int free = kit::itemCount(38);
        // Free plays go before tickets: while some remain, their number is shown and the ticket
        // band is hidden. The band and the badge are filled only when none are left.
        if (free > 0) {
            kit::show(widget("tournament_obi"), false);
            kit::show(widget("frame_tournament"), true);
            kit::setText(widget("frame_tournament"), "text_tournament", kit::withNumber("GCHAT_FREE_PLAY_REMAIN", free));
        } else {
            kit::show(widget("frame_tournament"), false);
            const int tickets = kit::itemCount(37);
            ticketBand("tournament_obi", "gctTicket", tickets, "GCT_TICKET");
            kit::badge(widget("frame4"), "ticketBadge04", tickets);
        }
        inner += scale * width(tournament) + scale * width(subdue) + (six ? width(special) : 0.f);
    } else {
        mbTournamentShown = false;
        kit::show(tournament, false);
        kit::show(widget("tournament_obi"), false);
        // The layout width covers the first frames and each further one adds to it. With a layout
        // of 1136, a subdue frame of 300, scale 1.5 and no sixth frame the area becomes 1136 + 450
        // = 1586.
        inner += scale * width(subdue) + (six ? scale * width(special) : 0.f);
    }
    // Only the width is set; the height is read back and kept.
    if (scroll) scroll->setInnerContainerSize(engine::Size(inner, scroll->getInnerContainerSize().height));
}

// Reduces the layout to the versus frame and, if the master value allows it, builds the stadium
// versus frame by cloning widgets of the versus and free play parts. The clones get names of their
// own, under which setup() and the period methods find them later.
void AuiMulti::setupCodeRoom() {
    mbSpecialSubdueTimerActive = false;
    engine::ui::Widget* versus = frameButton(3);
    engine::ui::Widget* anchor = widget("null");
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    const float w = versus ? versus->getSize().width : 0.f;
    // Without the stadium versus the button stays here, alone on the anchor; with it the position
    // is changed again below.
    if (versus && anchor) versus->setPosition(engine::Point(anchor->getPosition().x, versus->getPosition().y));
    if (scroll) scroll->setInnerContainerSize(engine::Size(2.f * w, scroll->getInnerContainerSize().height));

    const bool stadiumVersus = kit::masterValue(kValueStadiumVersus) != 0;
    if (stadiumVersus && versus && anchor && versus->getParent()) {
        const float x = anchor->getPosition().x;
        engine::Node* column = versus->getParent();
        // The two buttons stand on either side of the anchor. With the anchor at 500, a width of
        // 300 and a gap of 10 the versus goes to 500 - 150 - 10 = 340 and the copy to 660.
        versus->setPosition(engine::Point(x - w / 2.f - kStVersusGap, versus->getPosition().y));
        engine::ui::Widget* copy = versus->clone();
        if (copy) {
            copy->setName("udesta_button");
            copy->setPosition(engine::Point(x + w / 2.f + kStVersusGap, versus->getPosition().y));
            column->addChild(copy);
            // A clone has to be registered for touches itself. The screen name goes in front,
            // which is why the lookups and updateMain() ask for "AuiMulti.udesta_button".
            InputManager::getInstance()->setupTouchEvent(copy, kScreenName);
            engine::ui::Widget* title = getChildByNameRec(copy, "title3");
            engine::ui::Widget* text = getChildByNameRec(copy, "text3");
            // Taken while the copy still has its open look, so that openStVersus() and
            // closeStVersus() can return to it after a lock.
            mStVersusTitleColour = title ? title->getColor() : kit::kOpen;
            mStVersusTextColour = text ? text->getColor() : kit::kOpen;
            if (auto* label = dynamic_cast<engine::ui::Label*>(title)) {
                const engine::Size area = label->getTextAreaSize();
                const float firstWidth = area.width > 0.f ? area.width : label->getSize().width;
                // The area is made half as wide again so that the longer title is not cut, and the
                // label is then squeezed to the old width. With a first width of 200 and a
                // rendered width of 260 the scale is 200 / 260, about 0.77; a title that fits is
                // left alone.
                label->setTextAreaSize(engine::Size(firstWidth * 1.5f, area.height));
                kit::setText(copy, "title3", kit::text("ST_VERSUS_TITLE"));
                const float rendered = label->getVirtualRendererSize().width * 1.3f / getWidgetScaleOnScreen();
                if (rendered > firstWidth && rendered > 0.f) label->setScaleX(firstWidth / rendered);
            }
            kit::setText(copy, "text3", kit::text("ST_VERSUS_DESC"));
            if (engine::ui::Widget* chara = getChildByNameRec(copy, "chara3")) {
                // Drops whatever figure the clone brought along before its own is added.
                chara->removeAllChildren();
                kit::addChara(chara, "MENU_btl", "btl_udeon");
            }
            // Renamed so that "frame3" stays unique and each badge can be addressed by itself.
            if (engine::ui::Widget* badgeHolder = getChildByNameRec(copy, "frame3")) badgeHolder->setName("udestaBadge");
            // Clones a widget next to its source under a new name, moved by dx. Returns null when
            // the source or its parent is not there, and the caller goes on without that copy.
            auto copyOf = [&](const char* source, const char* name, float dx) -> engine::ui::Widget* {
                engine::ui::Widget* from = widget(source);
                if (!from || !from->getParent()) return nullptr;
                engine::ui::Widget* twin = from->clone();
                if (!twin) return nullptr;
                twin->setName(name);
                twin->setPosition(from->getPosition() + engine::Point(dx, 0.f));
                from->getParent()->addChild(twin);
                return twin;
            };
            // Distance from the versus button to its copy: 660 - 340 = 320 in the example above,
            // which is the width plus two gaps.
            const float toCopy = copy->getPosition().x - (x - w / 2.f - kStVersusGap);
            if (engine::ui::Widget* panel = copyOf("frame2_panel", "udesta_panel", 0.f)) {
                // The panel was placed with an offset of 0 and gets its real x here, half a button
                // width to the left of the copy's position.
                panel->setPosition(engine::Point(copy->getPosition().x - w / 2.f, panel->getPosition().y));
            }
            // The free frame, the comment and the signboard: the stadium
            // versus keeps copies, the originals go to the versus column.
            const float versusX = versus->getPosition().x;
            engine::ui::Widget* free = widget("free_frame");
            // Moves the middle of the free frame onto the versus button. With the button at 340
            // and a frame at 100 that is 200 wide, the shift is 340 - 200 = 140.
            const float shift = free ? versusX - (free->getPosition().x + free->getSize().width / 2.f) : 0.f;
            // Shift and distance together put the copy's middle under the stadium versus button:
            // 100 + 140 + 320 + 100 = 660. mpStVersusFrame stays null when nothing could be
            // copied, and its users test for that.
            mpStVersusFrame = copyOf("free_frame", "udesta_frame", shift + toCopy);
            copyOf("frame_comment", "udesta_comment", shift + toCopy);
            copyOf("pivot_free_signboard", "pivot_udeste_signboard", shift + toCopy);
            // The originals move only after the copies are made. The other way round copyOf()
            // would start from the moved positions and the shift would count twice.
            for (const char* source : {"free_obi", "free_frame", "frame_comment", "pivot_free_signboard"})
                if (engine::ui::Widget* moved = widget(source))
                    moved->setPosition(moved->getPosition() + engine::Point(shift, 0.f));
        }
    }
    if (versus) {
        // Added after the cloning, so this figure does not end up in the copy as well.
        if (engine::ui::Widget* chara = getChildByNameRec(versus, "chara3")) kit::addChara(chara, "MENU_btl", "btl_btl01");
    }
    if (!stadiumVersus || !widget("AuiMulti.udesta_button")) {
        // With the timer off, updateMain() leaves the stadium versus alone.
        mbStVersusTimerActive = false;
    } else {
        Util::DateTime start, end;
        const PlayerInfo* p = player();
        mStVersusState = p ? p->getStVersusStartEndDate(start, end) : 0;
        if (mStVersusState == 1) openStVersus(start, end, mStVersusState);
        else closeStVersus(start, end, mStVersusState);
    }
    // Frame 3 is the one this form is about, and frame 4 has already been shown or hidden by
    // setupTournament().
    for (int i : {1, 2, 5, 6}) {
        kit::show(frameButton(i), false);
        kit::show(widget(("frame" + std::to_string(i) + "_panel").c_str()), false);
    }
    for (const char* name : {"league_obi", "league_obi_dtl", "subdue_obi", "subdue_s_obi", "league_ribbon",
                             "subdue_ribbon", "subdue_s_ribbon", "pivot_attack_signboard", "pivot_league_signboard",
                             "pivot_subdue_signboard", "pivot_subdue_s_signboard", "attack_day_frame", "league_frame"})
        kit::show(widget(name), false);
    // The ten texts are enough, as the sixth frame has just been hidden.
    setAllText(false);
}

void AuiMulti::setupFreePlays() {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    kit::freePlayBand(getRootWidget(), mbCodeRoom && myRealEvent(), lobby ? lobby->getFreeBattlePassCount() : 0);
}

// Collects what a frame can show in turn and makes those entries visible: 0 stands for the daily
// entry, other numbers are event ids. Returns false when there is nothing to show, including the
// case of no frame.
bool AuiMulti::fillRotation(engine::ui::Widget* frame, const int* kinds, int count, std::vector<int>& rotation) {
    if (!frame) return false;
    const PlayerInfo* p = player();
    // The daily entry takes part only while the player's versus play mark is 0; its ruby price is
    // filled in at the same time.
    if (p && p->mIsPlayVersus == 0) {
        UIUtil::setupLabelASAndIcon(this, getChildByNameRec(frame, "NC_ruby"), kRubyItemType,
                                    kit::masterValue(kValueRubyPrice), kit::kOpen);
        kit::show(getChildByNameRec(frame, "null_day"), true);
        rotation.push_back(0);
    }
    const bool codeKinds = kinds == kStVersusKinds;
    if (p && (!codeKinds || mbCodeRoom)) {
        for (const BattleEventSchedule::OpenBattleEventPraram& e : p->mBattleEventSchedule.getOpenRecords(kinds, count)) {
            // Ids of 0 or less are dropped because 0 already means the daily entry; an event
            // without a positive value has no number to show.
            if (e.eid <= 0 || e.param1 <= 0) continue;
            const std::string name = "null_event" + std::to_string(e.eid);
            engine::ui::Widget* entry = getChildByNameRec(frame, name.c_str());
            // An event the frame has no place for is left out of the rotation.
            if (!entry) continue;
            entry->setVisible(true);
            // Removes the earlier number first, or two would lie on top of each other.
            if (engine::ui::Widget* old = getChildByNameRec(entry, "eventValue")) old->removeFromParent();
            createGUIFontForNumberWithParent(entry, "NC_victory", "eventValue", e.param1, 3, 1, kit::kOpen);
            rotation.push_back(e.eid);
        }
    }
    return !rotation.empty();
}

// Shows one entry at a time, each for kRotationFrames frames. For the list 0, 5, 6 the first
// stretch shows the daily entry, the next event 5, then event 6, and then it starts over. A list
// of one stays visible without a change.
void AuiMulti::rotate(engine::ui::Widget* frame, const std::vector<int>& rotation) {
    if (!frame || rotation.empty()) return;
    const int n = static_cast<int>(rotation.size());
    const int current = rotation[(mFrameCounter / kRotationFrames) % static_cast<unsigned>(n)];
    for (int entry : rotation) {
        const std::string name = entry == 0 ? "null_day" : "null_event" + std::to_string(entry);
        kit::show(getChildByNameRec(frame, name.c_str()), entry == current);
    }
}

void AuiMulti::showStVersusFrame() {
    // Both conditions are needed: an open period without entries would show an empty frame, and a
    // closed one must not advertise plays.
    if (mpStVersusFrame) mpStVersusFrame->setVisible(mStVersusState == 1 && !mStVersusRotation.empty());
}

// One frame of the running screen. A button that leads away ends the frame at once; otherwise the
// periods, rotations and the weekday event are brought up to date.
void AuiMulti::updateMain() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (released && lobby) {
        const std::string name = released;
        int next = 0;
        if (contains(name, "AuiMulti.frame1_button")) {
            next = 27;
        } else if (contains(name, "AuiMulti.frame2_button")) {
            const int unlock = kit::leagueUnlockLevel();
            // Too low a castle level only brings up the refusal: `next` stays 0, so the screen
            // remains and this frame goes on as usual.
            if (kit::castleLevel() < unlock) {
                kit::refuseLeague(this, unlock);
            } else {
                next = 34;
            }
        } else if (contains(name, "AuiMulti.frame3_button")) {
            next = 47;
        } else if (contains(name, "AuiMulti.udesta_button")) {
            // The button belongs to code rooms only; elsewhere its release is discarded.
            if (mbCodeRoom) next = 133;
            else input->clearLastReleased();
        } else if (contains(name, "AuiMulti.frame5_button")) {
            // The frames 5 and 6 lead to the same mode 69, and this flag alone tells them apart.
            // Both branches have to set it, or the choice of an earlier visit would still hold.
            AuiCtrl::mbSpecialSubdue = false;
            next = 69;
        } else if (contains(name, "AuiMulti.frame4_button")) {
            next = 98;
        } else if (contains(name, "AuiMulti.frame6_button")) {
            AuiCtrl::mbSpecialSubdue = true;
            next = 69;
        }
        if (next != 0) {
            kit::leaveFor(this, next);
            // Nothing below may run once leaveFor() has been called, since the screen is on its
            // way out.
            return;
        }
    }

    if (!mbCodeRoom) {
        updatePeriodTimers(true);
    } else if (mbStVersusTimerActive && !mStVersusTimer.update()) {
        // The state is asked for again only after the timer has run out, and the frame is rebuilt
        // only if it has changed. State 2 turns to 1 when the start is reached and opens the
        // frame; when 1 ends, the frame closes.
        Util::DateTime start, end;
        const PlayerInfo* p = player();
        const int state = p ? p->getStVersusStartEndDate(start, end) : 0;
        if (state != mStVersusState) {
            mStVersusState = state;
            if (state == 1) openStVersus(start, end, state);
            else closeStVersus(start, end, state);
            showStVersusFrame();
        }
    }
    rotate(widget("free_frame"), mFreeRotation);
    rotate(mpStVersusFrame, mStVersusRotation);
    // Counted after both calls so that the two frames turn in the same step.
    ++mFrameCounter;
    checkKeenEvent();
}

// `next` takes the entry marks and end date of the coming period in place of the current one. The
// league counts as open for entry if either the tag or the trio may enter. Without a player
// nothing changes.
void AuiMulti::openLeague(bool next) {
    if (mbCodeRoom) return;
    const PlayerInfo* p = player();
    if (!p) return;
    const LeaguePeriodInfo& period = p->mLeaguePeriodInfo;
    const bool open = next ? (period.mNextEntryPossibleTag != 0 || period.mNextEntryPossibleTrio != 0)
                           : (period.mEntryPossibleTag != 0 || period.mEntryPossibleTrio != 0);
    const int kinds[] = {3, 4};
    openLeagueForm(open, next ? period.mNextEndDate : period.mEndDate, kinds, 2, "ENTRY_IMPOSSIBLE_EVENT_LEAGUE_GROUP");
}

void AuiMulti::closeLeague() {
    if (!mbCodeRoom) closeLeagueForm();
}

// This and the matching close do nothing in a code room, where the subdue frame is hidden.
void AuiMulti::openSubdue(const Util::DateTime&, const Util::DateTime& end, int state) {
    if (!mbCodeRoom) openPeriod(mSubdue, mSubdueTimer, mbSubdueTimerActive, end, state);
}

void AuiMulti::closeSubdue(const Util::DateTime& start, const Util::DateTime&, int state) {
    if (!mbCodeRoom)
        closePeriod(mSubdue, mSubdueTimer, mbSubdueTimerActive, start, state, "AUI_TXT_NOSUBDUE1", "AUI_TXT_NOSUBDUE2",
                    "SUBDUE_PREPARATION");
}

// Has no code room test of its own: setup() calls it only in the normal form with six frames.
void AuiMulti::openSpecialSubdue(const Util::DateTime&, const Util::DateTime& end, int state) {
    openPeriod(mSpecial, mSpecialSubdueTimer, mbSpecialSubdueTimerActive, end, state);
}

void AuiMulti::closeSpecialSubdue(const Util::DateTime& start, const Util::DateTime&, int state) {
    closePeriod(mSpecial, mSpecialSubdueTimer, mbSpecialSubdueTimerActive, start, state, "AUI_TXT_NOSUBDUE1",
                "AUI_TXT_NOSUBDUE2", "SUBDUE_PREPARATION");
}

// Takes state 1 only. It undoes what closeStVersus() did: colours, lock and panel, and then lets
// the timer run to the end of the period.
void AuiMulti::openStVersus(const Util::DateTime&, const Util::DateTime& end, int state) {
    if (!mbCodeRoom || state != 1) return;
    engine::ui::Widget* button = widget("AuiMulti.udesta_button");
    if (engine::ui::Widget* title = getChildByNameRec(button, "title3")) title->setColor(mStVersusTitleColour);
    if (engine::ui::Widget* text = getChildByNameRec(button, "text3")) text->setColor(mStVersusTextColour);
    mStVersusTimer.init(end, this, nullptr, "", "", 1.f);
    kit::unlock(button);
    showPanel(widget("udesta_panel"), false);
    mbStVersusTimerActive = true;
}

// Shows the panel over the locked button with the reason. State 1 is refused, so a running period
// can't be closed by mistake.
void AuiMulti::closeStVersus(const Util::DateTime& start, const Util::DateTime&, int state) {
    engine::ui::Widget* panel = widget("udesta_panel");
    if (!mbCodeRoom || state == 1 || !panel) return;
    engine::ui::Widget* button = widget("AuiMulti.udesta_button");
    showPanel(panel, true);
    kit::show(getChildByNameRec(panel, "icon_lock"), false);
    // The open colours come back before the lock is applied, so closing twice in a row starts from
    // the same look each time.
    if (engine::ui::Widget* title = getChildByNameRec(button, "title3")) title->setColor(mStVersusTitleColour);
    if (engine::ui::Widget* text = getChildByNameRec(button, "text3")) text->setColor(mStVersusTextColour);
    kit::lock(button);
    kit::setText(panel, "text_title", kit::text("AUI_TXT_NOST_VERSUS"));
    // State 2 has a known start: the panel names the date and the timer runs towards it, after
    // which updateMain() asks again. In other states there is no date to wait for, so the timer
    // stays off and the frame remains closed until the screen is built anew.
    if (state == 2) {
        kit::setText(panel, "text_lead", kit::withText("AUI_TXT_NOST_VERSUS_DATE", kit::regionDate(start)));
        mStVersusTimer.init(start, this, nullptr, "", "", 1.f);
        mbStVersusTimerActive = true;
    } else {
        kit::setText(panel, "text_lead", kit::text("ST_VERSUS_PREPARATION"));
        mbStVersusTimerActive = false;
    }
}

// Called each frame, so the event follows the server's weekday even while the screen stays open
// past midnight. A value below 2 means no event today, as does a day outside 0 to 6.
void AuiMulti::checkKeenEvent() {
    if (mbCodeRoom) return;
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    const int day = now.GetDayOfWeek();
    const int value = day >= 0 && day < 7 ? kit::masterValue(kKeenKeys[day]) : 0;
    if (value < 2) closeKeenEvent();
    else openKeenEvent(value);
}

void AuiMulti::openKeenEvent(int value) {
    engine::ui::Widget* frame = widget("attack_day_frame");
    if (!frame) return;
    // Icon, text and timer are made only when the frame goes from hidden to shown; while it is
    // visible only the timer moves on. That makes the call from each frame cheap.
    if (!frame->isVisible()) {
        if (engine::ui::Widget* icon = getChildByNameRec(frame, "icon_money")) {
            icon->removeAllChildren();
            if (GUIMoneyUpIcon* mark = GUIMoneyUpIcon::create(value)) icon->addChild(mark);
        }
        frame->setVisible(true);
        frame->setTouchEnabled(false);
        kit::setText(frame, "text_title", kit::withNumber("AUI_TXT_KEEN_EVENT", value));
        const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
        Util::DateTime midnight;
        // Takes off the seconds already gone today and adds a full day. At 21:30:15 that is 77415
        // seconds, so the countdown starts at 86400 - 77415 = 8985.
        midnight.setPastSec(now.mPassedSec - (now.mHour * 3600 + now.mMin * 60 + now.mSec) + 86400);
        mKeenTimer.init(midnight, this, getChildByNameRec(frame, "null_set"), "SC_time", "icon_time", 1.f);
    }
    mKeenTimer.update();
}

void AuiMulti::closeKeenEvent() {
    engine::ui::Widget* frame = widget("attack_day_frame");
    // Hiding the frame is also what lets openKeenEvent() build it afresh with the value of a later
    // day.
    if (frame && frame->isVisible()) frame->setVisible(false);
}

}  // namespace CslTown
