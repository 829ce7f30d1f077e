#pragma once
// What the solo and the group entry screens share: the league frame with its
// lock, its open and closed forms and its one flip, the subdue and special
// subdue frames with their periods and count-down ribbons, the saved label
// colours of the frames, the ticket bands and the event boards.

#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ui/CsltTimer.h"
#include "Util/DateTime.h"
#include "engine/base/Color.h"

class CsltBattleEventBoradCtrl;

namespace CslTown {

class AuiPeriodScreen : public BuiBase {
public:
    // The widgets of one period frame.
    struct PeriodFrame {
        int index;           // the frame's number: "frame<index>_button", "frame<index>_panel"
        const char* ribbon;  // its count-down ribbon
    };

    bool isLeagueUnlocked() const { return mbLeagueUnlocked; }
    bool isLeagueShownOpen() const { return mbLeagueShownOpen; }
    int getSubdueState() const { return mSubdueState; }
    int getSpecialSubdueState() const { return mSpecialSubdueState; }

    // "<screen>.frame<index>_button".
    engine::ui::Widget* frameButton(int index) const;
    engine::ui::Widget* widget(const char* name) const { return getChildByNameRec(getRootWidget(), name); }

protected:
    AuiPeriodScreen(const char* name, const char* layout, PeriodFrame league, PeriodFrame subdue,
                    PeriodFrame special);

    // The labels' colours kept, in the order of `names`, to come back after a lock.
    void saveColours(const char* const* names, int count);
    // The saved colours of frame `index`'s "title<index>" and "text<index>".
    void restoreColours(int index);

    // The league's open form from the current or the next period (`open`
    // its flag, `end` its end), or its not-open form; its boards.
    void openLeagueForm(bool open, const Util::DateTime& end, const int* boardKinds, int kindCount,
                        const char* notOpenLead);
    void closeLeagueForm();
    // Below the unlock level: greyed but touchable, only a warning.
    void lockLeagueByLevel(int level, bool hideLeagueFrame);
    void lockForMaintenance(const PeriodFrame& frame, const char* const* hidden, int count);

    void openPeriod(const PeriodFrame& frame, CsltTimer& timer, bool& active, const Util::DateTime& end, int state);
    void closePeriod(const PeriodFrame& frame, CsltTimer& timer, bool& active, const Util::DateTime& start,
                     int state, const char* titleID, const char* waitID, const char* preparationID);

    // The league flips at most once; the subdue follows its period; the
    // special subdue only closes. `multi` picks the group periods.
    void updatePeriodTimers(bool multi);
    virtual void openLeague(bool next) = 0;
    virtual void closeLeague() = 0;
    virtual void openSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) = 0;
    virtual void closeSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) = 0;
    virtual void closeSpecialSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) = 0;

    // The band's ticket number and text.
    void ticketBand(const char* band, const char* fontName, int count, const char* textID);
    // The two league bands: the total, and, with free tickets (item
    // `freeItem`), the paid and free parts in a second band the two take
    // turns with every 3 s.
    void leagueBands(int tickets, int freeItem, const char* textID);
    // Event boards of the schedule's kinds on the holder, as board group `group`.
    void addBoards(CsltBattleEventBoradCtrl* boards, const int* kinds, int count, const char* holder,
                   int group, int skippedEventID);

    std::string mButtonPrefix;
    PeriodFrame mLeague;
    PeriodFrame mSubdue;
    PeriodFrame mSpecial;

    bool mbLeagueUnlocked = true;
    bool mbLeagueShownOpen = false;
    bool mbLeagueTimerArmed = true;
    CsltTimer mLeagueTimer;
    int mSubdueState = 0;
    bool mbSubdueTimerActive = true;
    CsltTimer mSubdueTimer;
    int mSpecialSubdueState = 0;
    bool mbSpecialSubdueTimerActive = true;
    CsltTimer mSpecialSubdueTimer;
    std::vector<engine::Color3B> mSavedColours;
    std::vector<std::string> mSavedNames;
};

}  // namespace CslTown
