#pragma once
// The trophy battle list: for the single or multi tab, the trophies of the
// three grades in three horizontal strips, each with its icon (dark until
// won), a pulsing next or now mark, and a gauge of its points. The list is
// asked for only when the server's release version of the trophy data
// changed (a tab switch always asks), and again after a tuning value's
// seconds. A tapped trophy opens its detail. The pulsing mark is AnmPanel.

#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

struct AuiTrophyInfo;

// A sprite of the trophy sheet whose opacity pulses with sin(angle) x 255.
class AnmPanel : public engine::Node {
public:
    // Null when the sheet lacks the frame.
    static AnmPanel* create(const char* spriteName, float phase);
    void update(float dt) override;
    engine::Sprite* getSprite() const { return mpSprite; }
    float getAngle() const { return mAngle; }

private:
    AnmPanel() = default;
    bool init(const char* spriteName, float phase);

    engine::Sprite* mpSprite = nullptr;
    float mAngle = 0.f;
};

struct TrophyUpdateInfo {
    int mTrophyID = 0;
    float mRemainSec = 0.f;
    engine::ui::Widget* mpIcon = nullptr;  // a widget of the strip
    int mState = 0;                        // 0 nothing pending, 1 opens later, 2 open now
    Util::DateTime mEndDate;
    int mIndex = 0;  // its place in the strip (the mark's phase)
};

class AuiTrophy : public BuiBase, public Singleton<AuiTrophy> {
public:
    static constexpr const char* kScreenName = "AuiTrophy";
    static constexpr const char* kLayoutFile = "cbz_trophy_main.ExportJson";
    static constexpr int kUpdateRoom = 300;
    static constexpr int kStrips = 3;
    static constexpr int kReloadValueID = 487;
    static constexpr int kMarkScaleValueID = 477;
    static constexpr int kSingleTicketItem = 36;
    static constexpr int kMultiTicketItem = 42;

    // The trophy last tapped, -1 for none.
    static int sTrophyID;
    // 1 single, 2 multi.
    static int sTabNo;
    static bool sScrollPositionReset;
    static bool sScrollViewSizeEnabled[2];
    static engine::Size sScrollViewSizes[6];
    static engine::Point sScrollPoint[6];
    // The release version the kept list belongs to, -1 for none; kept across
    // visits so that an unchanged version asks for no list.
    static int sReleaseVersion;

    static AuiTrophy* create();
    ~AuiTrophy() override;
    bool init() override;
    void update(float dt) override;

    bool setTab(int tab);
    void stockScrollPosition();
    void setUpHaveTrophy();
    void clearClones();
    void setupTrophy(engine::ui::ScrollView* view, const engine::Size& size, int grade, int tab);
    void updateTrophyInfo(float dt);
    void gotoNextMode() {}

    // The detail's paging in the displayed trophy's grade and the current
    // tab, wrapping at the ends; false when nothing can be paged.
    static bool nextTrophy();
    static bool preTrophy();
    // Point x 100 / maximum within 0 to 100 (0 for a maximum below 1).
    static int gaugePercent(const AuiTrophyInfo& trophy);

    int getStep() const { return mStep; }
    const std::vector<TrophyUpdateInfo>& getUpdateInfos() const { return mUpdateInfos; }
    engine::ui::ScrollView* getScrollView(int column) const { return mpScrollViews[column]; }

private:
    AuiTrophy();
    static bool page(int delta);
    void setupStrips();
    void updateMain();
    // The widget named `name` in the strips, null when none.
    engine::ui::Widget* stripWidget(const std::string& name) const;
    void removeMade(engine::ui::Widget* widget);

    int mStep = 0;
    engine::ui::ScrollView* mpScrollViews[kStrips] = {};
    engine::ui::Widget* mpComingSoon = nullptr;
    std::vector<engine::ui::Widget*> mComingSoons;
    std::vector<engine::ui::Widget*> mMade;
    std::vector<TrophyUpdateInfo> mUpdateInfos;
    engine::Size mFirstInnerSize;
    Util::DateTime mLoadTime;
};

}  // namespace CslTown
