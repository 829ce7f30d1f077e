#pragma once
// The badge detail (exchange mode 6): the three grades of the unit in view
// with the effects of its current badge, the conditions and effects of the
// grade to obtain next and the coin price of that grade only; a grade's
// button opens the exchange dialog, and an agreed exchange is sent, the
// badge list loaded again and the new badge flown into its slot. Next and
// previous step through the holder's order without leaving the screen.

#include <vector>

#include "CastleTown/UIExchangeBase.h"
#include "Util/Singleton.h"
#include "engine/base/Geometry.h"

class UIExchangeBadgeDialog;

namespace engine::ui {
class ScrollView;
}

namespace CslTown {

class ExchangeCtrl;
class FriendActCmdCtrl;

class UIExchangeBadgeDetail : public UIExchangeBase, public Singleton<UIExchangeBadgeDetail> {
public:
    static constexpr const char* kScreenName = "UIExchange";
    static constexpr const char* kLayoutFile = "cex_badge_detail.ExportJson";
    static constexpr const char* kNextButton = "UIExchange.next_bt";
    static constexpr const char* kPreButton = "UIExchange.pre_bt";
    static constexpr int kTitleIcon = 115;
    static constexpr int kGrades = 3;
    static constexpr float kIconScale = 0.8f;
    static constexpr float kNameMinWidth = 400.f;
    static const engine::Color3B kShortColour;

    // The widget names of a grade (1 to 3).
    struct GradeNames {
        const char* iconHolder;
        const char* button;
        const char* effectHolder;
        const char* gradeText;
        const char* conditionsTitle;
    };
    static const GradeNames kGradeNames[kGrades];

    static UIExchangeBadgeDetail* create();
    ~UIExchangeBadgeDetail() override;
    bool init() override;
    void update(float dt) override;

    void setupCharaBadge();

    const CharaBadgeDispInfo& getSlot(int grade) const { return mSlots[grade - 1]; }
    const CharaBadgeDispInfo* getCurrent() const { return mpCurrent; }
    const CharaBadgeDispInfo* getTarget() const { return mpTarget; }
    int getTargetBadgeID() const { return mTargetBadgeID; }
    bool isComplete() const { return mbComplete; }
    bool isAllConditionsMet() const { return mbAllConditionsMet; }
    int getCoinShown() const { return mCoinCount; }
    int getStep() const { return mStep; }
    UIExchangeBadgeDialog* getDialog() const { return mpDialog; }
    // The price label a grade shows (null when it shows none).
    engine::ui::Widget* getPriceLabel(int grade) const { return mpPriceLabels[grade - 1]; }
    engine::ui::Widget* getNameLabel() const { return mpNameClone; }

private:
    UIExchangeBadgeDetail();
    void removeMadeWidgets();
    void keep(engine::ui::Widget* widget);
    GUICharaBadgeIcon* makeIcon(int badgeID, int grade, bool owned);
    void setupLeftPanel();
    void setupRightPanel();
    void setupGradeButtons();
    // Lines of a template into a view downwards from y; the y after them.
    float addLines(engine::ui::ScrollView* view, engine::ui::Widget* templ, float x, float y,
                   const std::vector<std::pair<std::string, bool>>& lines);
    void redrawCoins();
    // The request in flight has been answered with success; on a failure
    // the screen returns to its input step.
    bool answered(FriendActCmdCtrl* req, ExchangeCtrl* ctrl);
    void updateInput();
    void removeDialog();
    // The exchanged badge is seen here: kept in the saved new-badge list, so
    // the holder shows it without a new mark.
    static void UpdateCharaBadgeNewFlag(int badgeID);
    // The holder's order after an exchange changed the badges shown.
    void updateCharaBadgeIDList(ExchangeCtrl* ctrl);
    void setBadgeEffect();
    // The flying icon has landed: its outline comes back.
    static void effectEnd(engine::Node* icon);

    CharaBadgeDispInfo mSlots[kGrades];
    CharaBadgeDispInfo* mpCurrent = nullptr;
    CharaBadgeDispInfo* mpTarget = nullptr;
    UIExchangeBadgeDialog* mpDialog = nullptr;  // retained while open
    int mBadgeID = 0;
    int mUnitID = 0;
    int mTargetBadgeID = 0;
    bool mbAllConditionsMet = false;
    bool mbComplete = false;
    int mCoinCount = 0;
    int mPrice = 0;
    int mExchangeIndex = -1;
    int mStep = 0;
    float mNameWidth = 128.f;
    engine::Point mLeftStart;
    engine::ui::Widget* mpLeft = nullptr;
    engine::ui::ScrollView* mpLeftView = nullptr;
    engine::ui::Widget* mpLeftBar = nullptr;
    engine::ui::Widget* mpLeftEffects = nullptr;
    engine::ui::Widget* mpLeftLine = nullptr;
    float mLeftViewHeight = 0.f;
    engine::ui::Widget* mpRight = nullptr;
    engine::ui::ScrollView* mpRightView = nullptr;
    engine::ui::Widget* mpRightBar = nullptr;
    engine::ui::Widget* mpRightEffects = nullptr;
    engine::ui::Widget* mpRightConditions = nullptr;
    engine::ui::Widget* mpRightLine = nullptr;
    float mRightViewHeight = 0.f;
    engine::ui::Widget* mpButtons[kGrades] = {};
    engine::ui::Widget* mpGradeUpOn[kGrades] = {};
    engine::ui::Widget* mpGradeUpOff[kGrades] = {};
    engine::ui::Widget* mpPriceTemplates[kGrades] = {};
    engine::ui::Widget* mpPriceLabels[kGrades] = {};
    engine::ui::Widget* mpArrow = nullptr;
    engine::ui::Widget* mpNameClone = nullptr;
    std::vector<engine::ui::Widget*> mMadeWidgets;
};

}  // namespace CslTown
