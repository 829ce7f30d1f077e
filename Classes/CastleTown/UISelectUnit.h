#pragma once
// The shared unit selector of the unit screens, as far as its callers use it
// so far: a list of the caller's units, one button per unit named
// "UISelectUnit.unit_<unit ID>" in rows of six from the top left, and beside
// it the held unit's detail with a decide button and a condition-raise
// button. A tap holds a unit; decide pushes the held unit (without the detail
// a tap pushes at once). A unit on hold is not pushed: a notice offers the
// shop instead. Its own back and close buttons show only while the town's
// window frame is not open (the frame's serve then). The caller polls the
// results. One live instance while it exists.

#include <string>
#include <vector>

#include "CastleTown/UISelectUnitElement.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;

class UISelectUnit : public GUIBase, public Singleton<UISelectUnit> {
public:
    static constexpr const char* kName = "UISelectUnit";
    static constexpr const char* kLayoutFile = "unit_select.ExportJson";
    static constexpr int kColumns = 6;
    // Explanation kinds: the leader texts, and the favourite-unit text.
    static constexpr int kExplainLeader = 0;
    static constexpr int kExplainFavorite = 3;
    // The detail panel's background kinds that show a building at a level.
    static constexpr int kBgCastle = 1;
    static constexpr int kBgLab = 2;
    static constexpr int kBgTraining = 3;
    static constexpr const char* kLeaderExplainFormat = "UI_TXT_UNI_LEADER_EXPLAIN%d";
    static constexpr const char* kFavoriteExplainTextID = "UI_TXT_UNI_FAVORITE_EXPLAIN";

    struct Config {
        int mSelectedUnitID = 0;  // held from the start when listed
        const char* mTitleTextID = "UI_TTL_UNIT_SEL";
        int mTitleIcon = 5;
        bool mbShowDetail = true;
        // The detail panel's background kind (it also picks the explain texts)
        // and, for the castle, laboratory and training ground, the building's level.
        int mExplainKind = 1;
        int mBgRecordID = 1;
        bool mbShowCondition = false;  // the condition marks and the condition-raise button
        const char* mpCustomExplain = nullptr;  // shown instead of the kind's texts
    };

    // Auto-released, hidden until opened; null when its layout cannot be
    // read. A live selector leaves its parent and gives way first.
    static UISelectUnit* create(MainController* controller);
    ~UISelectUnit() override;
    bool init() override;
    // Polls its buttons.
    void update(float dt) override;

    // The units in the list's order (a second call replaces the first list).
    virtual void setup(const UISelectUnitElement::UnitParamList& units, const Config& config);
    void open();
    // Hidden, its buttons untouchable; the owner removes it.
    void close();

    // The unit pushed, 0 when none.
    int getPushedUnitID() const { return mPushedUnitID; }
    // The unit held, 0 when none.
    int getTemporaryUnitID() const { return mHeldUnitID; }
    // Forgets what was pushed (the held unit stays).
    void clearResult();
    bool isCondUpperBtnPushed(bool clear);
    bool isBackPushed() const { return mbBackPushed; }
    bool isClosePushed() const { return mbClosePushed; }
    // The on-hold notice's shop button was pushed.
    bool isGoToShop() const { return mbGoToShop; }

    // The button name of a unit before the screen prefix ("unit_10001").
    static std::string unitButtonName(int unitID);

protected:
    UISelectUnit();

private:
    using GUIBase::init;
    void handle(const std::string& button);
    const UISelectUnitElement::UnitParam* findUnit(int unitID) const;
    void hold(int unitID);
    void push(int unitID);
    void showExplanation();
    void refreshDetail();
    void removeUnitButtons();
    engine::ui::Widget* makeUnitButton(const UISelectUnitElement::UnitParam& unit, int index, float innerHeight);

    UISelectUnitElement::UnitParamList mUnits;
    Config mConfig;
    std::string mTitleTextID;
    std::string mCustomExplain;
    engine::ui::ScrollView* mpView = nullptr;          // in the layout
    engine::ui::Widget* mpTemplate = nullptr;          // retained, out of the tree
    std::vector<engine::ui::Widget*> mUnitButtons;     // children of the view
    int mHeldUnitID = 0;
    int mPushedUnitID = 0;
    bool mbCondUpperPushed = false;
    bool mbBackPushed = false;
    bool mbClosePushed = false;
    bool mbGoToShop = false;
};

// The same selector for the training ground's on-hold units and
// sub-leaders, set up with its own configuration (the list kind's value and
// the training ground's level are shown with the title). It is the
// selector's live instance while it exists.
class UISelectUnit2 : public UISelectUnit {
public:
    struct Config {
        int mSelectedUnitID = 0;
        const char* mTitleTextID = "UI_TTL_UNIT_SEL";
        int mTitleIcon = 5;
        int mValue = 0;
        int mLevel = 0;
        int mLastValue = 0;
    };

    static UISelectUnit2* create(MainController* controller);
    using UISelectUnit::setup;
    void setup(const UISelectUnitElement::UnitParamList& units, const Config& config);

protected:
    UISelectUnit2() = default;

private:
    Config mConfig2;
};

class UISelectSubLeader : public UISelectUnit2 {
public:
    static UISelectSubLeader* create(MainController*) {
        return createTakingOver<UISelectSubLeader, UISelectUnit>([] { return new UISelectSubLeader(); });
    }

protected:
    friend class UISelectUnit2;
    UISelectSubLeader() = default;
};

}  // namespace CslTown
