#pragma once
// The first screen of the battle entry: four large frames lead to the solo
// battles, the group battles, the trophy battles and the stadium. Nothing
// shows until the league information (and, during a real-venue festival,
// the festival information) has come; then the frames get their ticket
// badges, their locks and maintenance panels, the trophy period ribbon and
// the maintenance notice.

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ui/CsltTimer.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiTop : public BuiBase, public Singleton<AuiTop> {
public:
    static constexpr const char* kScreenName = "AuiTop";
    static constexpr const char* kLayoutFile = "cbz_main.ExportJson";
    // Master values read here.
    static constexpr int kValueRubyPrice = 8;
    static constexpr int kValueThreeFrames = 483;
    static constexpr int kValueOpenEventsOnly = 581;
    static constexpr int kDefaultStadiumLevel = 10;
    // Left shifts of the columns when the stadium frame is there.
    static constexpr float kShiftGroup = 20.f;
    static constexpr float kShiftTrophy = 40.f;
    static constexpr float kShiftStadium = 60.f;

    static AuiTop* create();
    ~AuiTop() override;
    bool init() override;
    void update(float dt) override;

    void setup();
    void setupBattleMaintenancePanel(const char* panelName, const char* buttonName);
    void setupTrophyPanel(const Util::DateTime& start, const Util::DateTime& end, int state);

    int getStep() const { return mStep; }
    engine::ui::Widget* getFrameGroup() const { return mpFrameGroup; }
    // The widget of that name under the frame group.
    engine::ui::Widget* frameWidget(const char* name) const;
    // The castle level that opens the stadium (10 when the schedule says 0 or less).
    static int stadiumUnlockLevel();

protected:
    AuiTop();

private:
    void chooseLayout();
    void setupBadges();
    void setupNotice();
    void shiftForStadium();

    CsltTimer mTrophyTimer;
    int mStep = 0;
    engine::ui::Widget* mpFrameGroup = nullptr;
    bool mbTrophyLocked = false;
    int mTrophyState = 0;
    bool mbTrophyTimerActive = true;
};

}  // namespace CslTown
