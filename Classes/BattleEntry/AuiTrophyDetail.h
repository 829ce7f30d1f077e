#pragma once
// One trophy battle in full: its entry and point-gain conditions, the
// trophies it requires, the field, the point gauge, the rewards, the
// player's tickets, the open or close count-down, the sub reward and the
// rare items, and the battle button, which enters with a ticket or, without
// one, through a ruby confirmation (with a bonus entry). It pages through
// the trophies of the same grade. Made from the list (mode 77) or directly
// after a battle (mode 78), when it first asks for the list again.
// AuiTrophyMulti chooses the team size of a team trophy battle.

#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ui/CsltTimer.h"
#include "Util/Singleton.h"
#include "engine/base/Geometry.h"

namespace engine {
class Action;
class Node;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

struct TrophySubReward;

class AuiTrophyDetail : public BuiBase, public Singleton<AuiTrophyDetail> {
public:
    static constexpr const char* kScreenName = "AuiTrophyDetails";
    static constexpr const char* kLayoutFile = "cbz_trophy_details.ExportJson";
    static constexpr int kChildRoom = 128;
    static constexpr int kGridValueID = 614;
    static constexpr int kPagingValueID = 615;
    static constexpr int kConditionShopValueID = 601;
    static constexpr int kBonusEntryValueID = 602;
    static constexpr float kBlinkSeconds = 3.f;

    // The trophy shown last, -1 for none.
    static int sDisplayTrophyID;

    // From the list: filled from the selected trophy at once.
    static AuiTrophyDetail* create();
    // After a battle: filled once the list of the current tab has arrived.
    static AuiTrophyDetail* createDirect();
    ~AuiTrophyDetail() override;
    bool init() override;
    void update(float dt) override;

    void setupTrophyDetail();
    void setupTimer();
    void updateTimer();
    // The first of that grade; `out` untouched without one.
    static void getSubReward(int grade, TrophySubReward& out);
    static bool get200RubyEntryReward(int grade, int& out);
    void setUpTimerIcon(engine::ui::Widget* widget, const Util::DateTime& time, CsltTimer& timer);
    void moveObject(const char* name, const engine::Point& base, const engine::Point& offset);

    int getStep() const { return mStep; }
    int getTicketCount() const { return mTicketCount; }
    int getTimerState() const { return mTimerState; }
    int getPagingCount() const { return mPagingCount; }

private:
    AuiTrophyDetail();
    engine::ui::Widget* widget(const char* name) const;
    void fillConditions();
    void fillRequiredTrophies(engine::ui::Widget* trop, float& extraRowsHeight, int& shownRows);
    void fillRewards(bool& setCaution);
    void fillTickets();
    void fillFrames();
    void fillButtons();
    void setBattleButton(bool on);
    void startBlink(engine::ui::Widget* first, engine::ui::Widget* second, int slot);
    void stopBlinks();
    void enterBattle();
    void switchMode(int mode);
    void pollButtons();
    void addMade(engine::ui::Widget* parent, engine::ui::Widget* made);

    int mStep = 0;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::Size mInnerSize;
    CsltTimer mOpenTimer;
    CsltTimer mCloseTimer;
    engine::ui::Widget* mpOpenTimerIcon = nullptr;
    engine::ui::Widget* mpCloseTimerIcon = nullptr;
    engine::ui::Widget* mpPreLabel = nullptr;
    int mTimerState = 0;
    engine::ui::Widget* mpConditionIcon = nullptr;
    int mTicketCount = 0;
    int mListKind = 1;
    engine::ui::Widget* mpConditionButton = nullptr;
    std::vector<engine::ui::Widget*> mMade;
    engine::Action* mpBlinks[4] = {};
    engine::Node* mpBlinkTargets[4] = {};
    float mTropY = 0.f;
    engine::Point mSectionPositions[4];
    std::vector<engine::ui::Widget*> mChildren;
    std::vector<engine::Point> mChildPositions;
    engine::Point mPivotPositions[3];
    int mCountLabels[3] = {-1, -1, -1};
    int mPagingCount = 0;
    engine::ui::Widget* mpRibbonCaptions[2] = {};
    int mPointLabel = -1;
};

class AuiTrophyMulti : public BuiBase, public Singleton<AuiTrophyMulti> {
public:
    static constexpr const char* kScreenName = "AuiTrophyMulti";
    static constexpr const char* kLayoutFile = "cbz_league_team.ExportJson";

    static AuiTrophyMulti* create();
    ~AuiTrophyMulti() override;
    bool init() override;
    void update(float dt) override;

private:
    AuiTrophyMulti();
    int mStep = 0;
};

}  // namespace CslTown
