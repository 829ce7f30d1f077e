/*
 * Switches the event frames of a battle entry screen between open, closed, level-locked and
 * maintenance looks, and turns them over when their periods run out. The open and close routines
 * set up a frame's button, ribbon and panel together and start a timer towards the next change.
 * updatePeriodTimers polls those timers and calls the open and close handlers, so the flags and
 * last states kept here decide whether a finished timer has any effect. Label colours must be
 * saved with saveColours before a frame can get them back. The ticket bands and event boards are
 * filled separately from the periods.
 */
#include "BattleEntry/AuiPeriodScreen.h"

#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Label.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr float kBandSeconds = 3.f;

engine::ui::Widget* under(engine::ui::Widget* parent, const char* name) {
    return GUIBase::getChildByNameRec(parent, name);
}

// Enabled and visible change together, so a hidden panel is also disabled. A missing panel is
// ignored.
void showPanel(engine::ui::Widget* panel, bool on) {
    if (!panel) return;
    panel->setEnabled(on);
    panel->setVisible(on);
}
}  // namespace

// The screen name is used twice: BuiBase receives it, and it becomes the prefix of the frame
// button names.
AuiPeriodScreen::AuiPeriodScreen(const char* name, const char* layout, PeriodFrame league, PeriodFrame subdue,
                                 PeriodFrame special)
    : BuiBase(name, layout), mButtonPrefix(name), mLeague(league), mSubdue(subdue), mSpecial(special) {}

// Button names carry the screen prefix: prefix "AuiMulti" and index 2 look up
// "AuiMulti.frame2_button". Panel names have no such prefix.
engine::ui::Widget* AuiPeriodScreen::frameButton(int index) const {
    const std::string name = mButtonPrefix + ".frame" + std::to_string(index) + "_button";
    return getChildByNameRec(getRootWidget(), name.c_str());
}

// Names and colours are parallel lists, replaced as a whole on each call. Call it while the labels
// still have their original colours, because restoreColours treats whatever is stored here as the
// open look.
void AuiPeriodScreen::saveColours(const char* const* names, int count) {
    mSavedColours.clear();
    mSavedNames.clear();
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* label = widget(names[i]);
        mSavedNames.emplace_back(names[i]);
        // A missing label still gets an entry, so that both lists keep the same indices.
        mSavedColours.push_back(label ? label->getColor() : kit::kOpen);
    }
}

// Only the saved labels "title<index>" and "text<index>" are touched. The comparison is exact, so
// index 1 leaves "title10" alone. Before saveColours has run this does nothing.
void AuiPeriodScreen::restoreColours(int index) {
    const std::string title = "title" + std::to_string(index), text = "text" + std::to_string(index);
    for (size_t i = 0; i < mSavedNames.size(); ++i) {
        if (mSavedNames[i] != title && mSavedNames[i] != text) continue;
        if (engine::ui::Widget* label = widget(mSavedNames[i].c_str())) label->setColor(mSavedColours[i]);
    }
}

static std::string panelName(int index) { return "frame" + std::to_string(index) + "_panel"; }

// With `open` set, the ribbon counts down to `end` and the boards are hung. Otherwise the panel
// covers the frame with `notOpenLead` as its lead text, and `end` and the board arguments go
// unused.
void AuiPeriodScreen::openLeagueForm(bool open, const Util::DateTime& end, const int* boardKinds, int kindCount,
                                     const char* notOpenLead) {
    engine::ui::Widget* button = frameButton(mLeague.index);
    engine::ui::Widget* ribbon = widget(mLeague.ribbon);
    engine::ui::Widget* panel = widget(panelName(mLeague.index).c_str());
    if (open) {
        kit::unlock(button);
        restoreColours(mLeague.index);
        kit::show(ribbon, true);
        kit::show(under(panel, "icon_lock"), true);
        kit::show(under(ribbon, "icon_time"), true);
        showPanel(panel, false);
        // The timer is only set here, not armed: updatePeriodTimers acts on its end only while
        // mbLeagueTimerArmed is true.
        mLeagueTimer.init(end, this, ribbon, "SC_time", "icon_time", 1.f);
        // The league record's wins to go and reward come with the league
        // master table; without it the frame stays away.
        kit::show(widget("league_frame"), false);
        mbLeagueShownOpen = true;
        // The boards are added before setUp, which then works on the full set.
        if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
            addBoards(boards, boardKinds, kindCount, "pivot_league_signboard", 0, 0);
            boards->setUp();
        }
        return;
    }
    showPanel(panel, true);
    kit::setText(panel, "text_title", kit::text("ENTRY_EVENT_LEAGUE_TITLE"));
    kit::setText(panel, "text_lead", kit::text(notOpenLead));
    kit::lock(button);
    // The timer gets an empty date here, so it must be disarmed too, or updatePeriodTimers could
    // take it for a league that has just ended.
    mbLeagueTimerArmed = false;
    mLeagueTimer.init(Util::DateTime(), this, nullptr, "", "", 1.f);
    mbLeagueShownOpen = true;
    kit::show(ribbon, false);
    kit::show(under(panel, "icon_lock"), false);
}

// The timer is pointed at the next league's start, with no ribbon to show it. Without a player or
// a known date, `next` stays empty and the lead text says the league is in preparation.
void AuiPeriodScreen::closeLeagueForm() {
    engine::ui::Widget* panel = widget(panelName(mLeague.index).c_str());
    kit::show(widget("league_frame"), false);
    kit::show(widget(mLeague.ribbon), false);
    kit::show(under(panel, "icon_lock"), false);
    showPanel(panel, true);
    restoreColours(mLeague.index);
    kit::lock(frameButton(mLeague.index));
    kit::setText(panel, "text_title", kit::text("AUI_TXT_NOLG1"));
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const Util::DateTime next = player ? player->mLeaguePeriodInfo.mNextStartDate : Util::DateTime();
    kit::setText(panel, "text_lead",
                 next.getPastMsec() > 0 ? kit::withText("AUI_TXT_NOLG2", kit::regionDate(next))
                                        : kit::text("LEAGUE_PREPARATION"));
    mLeagueTimer.init(next, this, nullptr, "", "", 1.f);
    mbLeagueShownOpen = false;
}

// Clearing mbLeagueUnlocked also stops updatePeriodTimers from updating the league timer, so a
// period change cannot open the frame over this lock.
void AuiPeriodScreen::lockLeagueByLevel(int level, bool hideLeagueFrame) {
    kit::grey(frameButton(mLeague.index));
    for (const char* name : {mLeague.ribbon, "league_obi", "league_obi_dtl"}) kit::show(widget(name), false);
    if (hideLeagueFrame) kit::show(widget("league_frame"), false);
    engine::ui::Widget* panel = widget(panelName(mLeague.index).c_str());
    showPanel(panel, true);
    kit::setText(panel, "text_title", kit::withNumber("AUI_TXT_LG_LOCK", level));
    mbLeagueUnlocked = false;
}

// `hidden` names further widgets to hide besides the frame's ribbon. Timers are left as they are;
// for the league, updatePeriodTimers holds back while battle maintenance lasts.
void AuiPeriodScreen::lockForMaintenance(const PeriodFrame& frame, const char* const* hidden, int count) {
    kit::lock(frameButton(frame.index));
    engine::ui::Widget* panel = widget(panelName(frame.index).c_str());
    for (int i = 0; i < count; ++i) kit::show(widget(hidden[i]), false);
    kit::show(widget(frame.ribbon), false);
    kit::show(under(panel, "icon_lock"), false);
    showPanel(panel, true);
    const MaintenanceInfo* info = MaintenanceInfo::getInstance();
    kit::setText(panel, "text_title", kit::text("AUI_TXT_MNT1"));
    kit::setText(panel, "text_lead",
                 kit::withTexts("AUI_TXT_MNT2", kit::regionDate(info->mNoBattleStartTime),
                                kit::regionDate(info->mNoBattleEndTime)));
}

// Acts on state 1 only, and closePeriod on every other state, so calling both with the same state
// changes the frame just once. `timer` and `active` are passed by reference so that one routine
// can serve several periods.
void AuiPeriodScreen::openPeriod(const PeriodFrame& frame, CsltTimer& timer, bool& active, const Util::DateTime& end,
                                 int state) {
    if (state != 1) return;
    restoreColours(frame.index);
    kit::unlock(frameButton(frame.index));
    engine::ui::Widget* ribbon = widget(frame.ribbon);
    kit::show(ribbon, true);
    kit::show(under(ribbon, "icon_time"), true);
    showPanel(widget(panelName(frame.index).c_str()), false);
    timer.init(end, this, ribbon, "SC_time", "icon_time", 1.f);
    active = true;
}

void AuiPeriodScreen::closePeriod(const PeriodFrame& frame, CsltTimer& timer, bool& active,
                                  const Util::DateTime& start, int state, const char* titleID, const char* waitID,
                                  const char* preparationID) {
    if (state == 1) return;
    engine::ui::Widget* panel = widget(panelName(frame.index).c_str());
    showPanel(panel, true);
    restoreColours(frame.index);
    kit::lock(frameButton(frame.index));
    kit::show(widget(frame.ribbon), false);
    kit::setText(panel, "text_title", kit::text(titleID));
    // State 2 has a known start: the panel shows that date and the timer runs towards it. Any
    // other state has no date to wait for, so `active` goes false and the period is no longer
    // polled.
    if (state == 2) {
        kit::setText(panel, "text_lead", kit::withText(waitID, kit::regionDate(start)));
        timer.init(start, this, nullptr, "", "", 1.f);
        active = true;
    } else {
        kit::setText(panel, "text_lead", kit::text(preparationID));
        active = false;
    }
}

void AuiPeriodScreen::updatePeriodTimers(bool multi) {
    // The order of the tests matters: under maintenance or a level lock the timer is not even
    // updated. Once it has run out, the frame flips to the opposite of what mbLeagueShownOpen
    // says, and clearing the armed flag keeps that from repeating every frame.
    if (!kit::battleMaintenance() && mbLeagueUnlocked && !mLeagueTimer.update() && mbLeagueTimerArmed) {
        if (mbLeagueShownOpen) closeLeague();
        else openLeague(true);
        mbLeagueTimerArmed = false;
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    Util::DateTime start, end;
    // A finished timer does not decide the new look; the player's data does. It is asked on each
    // call until the state differs from the stored one, so a handler runs once per change. For
    // example, when a wait in state 2 ends and the data gives 1, openSubdue runs; a later 0 or 2
    // goes to closeSubdue.
    if (mbSubdueTimerActive && !mSubdueTimer.update()) {
        const int state = player->getSubdueStartEndDate(start, end, multi);
        if (state != mSubdueState) {
            mSubdueState = state;
            if (state != 0 && state != 2) openSubdue(start, end, state);
            else closeSubdue(start, end, state);
        }
    }
    if (mbSpecialSubdueTimerActive && !mSpecialSubdueTimer.update()) {
        const int state = player->getSpecialSubdueEventStartEndDate(2001, start, end, multi);
        if (state != mSpecialSubdueState) {
            mSpecialSubdueState = state;
            // Every change goes to closeSpecialSubdue, whatever the new state, so an override has
            // to expect state 1 as well.
            closeSpecialSubdue(start, end, state);
        }
    }
}

void AuiPeriodScreen::ticketBand(const char* band, const char* fontName, int count, const char* textID) {
    engine::ui::Widget* at = widget(band);
    if (!at) return;
    at->setVisible(true);
    kit::ticketNumber(at, fontName, "NR_number", count);
    kit::setText(at, "ticket_text", kit::text(textID));
}

// `tickets` is the total including the free ones. The total band is always filled; the paid and
// free split appears only if its band and both texts exist and the player holds free tickets.
void AuiPeriodScreen::leagueBands(int tickets, int freeItem, const char* textID) {
    ticketBand("league_obi", "leagueTicket", tickets, textID);
    engine::ui::Widget* total = widget("league_obi");
    engine::ui::Widget* detail = widget("league_obi_dtl");
    if (!detail || !kit::hasText("AUI_TXT_TICKET_DETAIL_PAID") || !kit::hasText("AUI_TXT_TICKET_DETAIL_FREE")) return;
    const int free = kit::itemCount(freeItem);
    if (free <= 0) {
        detail->setVisible(false);
        return;
    }
    const engine::Color3B colour = tickets > 0 ? kit::kOpen : kit::kNoTickets;
    // Numbers from an earlier call are removed first, or the new ones would be drawn on top of
    // them.
    for (const char* old : {"leagueTicketP", "leagueTicketF"})
        if (engine::ui::Widget* w = under(detail, old)) w->removeFromParent();
    // Paid tickets are the remainder: 5 tickets with 2 free show 3 on the right and 2 on the left.
    GUIBase::createGUIFontForNumberWithParent(detail, "NR_number_right", "leagueTicketP", tickets - free, 1, 1, colour);
    GUIBase::createGUIFontForNumberWithParent(detail, "NR_number_left", "leagueTicketF", free, 1, 1, colour);
    kit::setText(detail, "ticket_text_right", kit::text("AUI_TXT_TICKET_DETAIL_PAID"));
    kit::setText(detail, "ticket_text_left", kit::text("AUI_TXT_TICKET_DETAIL_FREE"));
    if (total) {
        total->setVisible(true);
        // The two bands take turns. The total starts visible and hides after 3 seconds, the detail
        // starts hidden and shows at that moment, and both switch back at 6 seconds. Equal delays
        // keep them in step, so change both sequences together.
        total->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kBandSeconds), engine::Hide::create(), engine::DelayTime::create(kBandSeconds),
            engine::Show::create())));
    }
    detail->setVisible(false);
    detail->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kBandSeconds), engine::Show::create(), engine::DelayTime::create(kBandSeconds),
        engine::Hide::create())));
}

// `holder` is the name of a widget on this screen, looked up here before the shared kit routine
// hangs the boards on it.
void AuiPeriodScreen::addBoards(CsltBattleEventBoradCtrl* boards, const int* kinds, int count, const char* holder,
                                int group, int skippedEventID) {
    kit::addBoards(boards, widget(holder), kinds, count, group, skippedEventID);
}

}  // namespace CslTown
