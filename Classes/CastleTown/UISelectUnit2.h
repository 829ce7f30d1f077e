#pragma once
// The training ground's bench and sub-leader selection as far as it goes so
// far: a list of the caller's units, one button per unit named
// "CsltSelUnt2.unit_<unit ID>" in rows of six from the top left, and beside
// it the held unit's detail with a decide button. A tap holds a unit; decide
// pushes the held unit. A unit on hold is not pushed: a notice offers the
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

class UISelectUnit2 : public GUIBase, public Singleton<UISelectUnit2> {
public:
    static constexpr const char* kName = "CsltSelUnt2";
    static constexpr const char* kLayoutFile = "unit_select.ExportJson";
    static constexpr int kColumns = 6;
    // Explanation kinds: the leader texts, and the favourite-unit text.
    static constexpr int kExplainLeader = 0;
    static constexpr int kExplainFavorite = 3;
    static constexpr const char* kLeaderExplainFormat = "UI_TXT_UNI_LEADER_EXPLAIN%d";
    static constexpr const char* kFavoriteExplainTextID = "UI_TXT_UNI_FAVORITE_EXPLAIN";

    struct Config {
        int mSelectedUnitID = 0;  // held from the start when listed
        const char* mTitleTextID = "UI_TTL_UNIT_SEL";
        int mTitleIcon = 5;
        int mValue = 0;
        int mLevel = 0;
        int mLastValue = 0;
    };

    // Auto-released, hidden until opened; null when its layout cannot be
    // read. A live selector leaves its parent and gives way first.
    static UISelectUnit2* create(MainController* controller);
    ~UISelectUnit2() override;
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
    UISelectUnit2();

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
    int mExplainKind = 1;  // the castle
    int mBgRecordID = 1;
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

class UISelectSubLeader : public UISelectUnit2 {
public:
    static UISelectSubLeader* create(MainController*) {
        return createTakingOver<UISelectSubLeader, UISelectUnit2>([] { return new UISelectSubLeader(); });
    }

protected:
    friend class UISelectUnit2;
    UISelectSubLeader() = default;
};

}  // namespace CslTown
