#pragma once
// The solo battle entry: frames for the castle attack, the 1-vs-1 league,
// the subdue and, while its event runs, the special subdue, with their
// tickets, open and closed periods, count-down ribbons, locks and event
// boards. The league is entered only after the server says a room can be
// used.

#include "BattleEntry/AuiPeriodScreen.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiAlone : public AuiPeriodScreen, public Singleton<AuiAlone> {
public:
    static constexpr const char* kScreenName = "AuiAlone";
    static constexpr const char* kLayoutFile = "cbz_only.ExportJson";
    // Boards of this event never show on the solo screen.
    static constexpr int kSkippedBoardEvent = 2000;

    static AuiAlone* create();
    ~AuiAlone() override;
    bool init() override;
    void update(float dt) override;

    void openLeague(bool next) override;
    void closeLeague() override;
    void openSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    void closeSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    void openSpecialSubdue(const Util::DateTime& start, const Util::DateTime& end, int state);
    void closeSpecialSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    // Frame 1 the league, 2 the subdue.
    void colorPartReset(int frame);

    int getStep() const { return mStep; }

protected:
    AuiAlone();

private:
    void setupLeague();
    void setupEventBoards();

    int mStep = 0;
};

}  // namespace CslTown
