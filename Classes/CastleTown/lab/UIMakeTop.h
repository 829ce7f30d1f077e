#pragma once
// The laboratory's crafting screen: for the chosen unit, its offers sorted
// into tabs (weapon, body, head, ability): equipment and kibidango
// equipment wearing the unit's model with costs and time, the next skill
// level and the next leader-skill level, locked offers marked with the
// reason. It only reports what was pressed; the crafting controller polls
// it. One live instance, inside the town's window frame.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;

class UIMakeTop : public GUIBase, public Singleton<UIMakeTop> {
public:
    static constexpr const char* kName = "CsltMakeTop";
    static constexpr const char* kLayoutFile = "cld_main.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 22;
    static constexpr int kTabCount = 6;
    static constexpr int kAbilityTab = 5;
    static constexpr float kInnerPadding = 22.f;

    enum EResult { RESULT_NONE = 0, RESULT_SKILL = 2, RESULT_LEADER_SKILL = 3, RESULT_UNIT_LIST = 4 };
    // Skill and leader-skill button states.
    enum ESkillState { SKILL_OPEN = 0, SKILL_UNIT_LOW = 1, SKILL_LAB_LOW = 2, SKILL_UMAP_LOW = 3 };

    struct TabInfo {
        const char* titleTextID;
        int buguEqPos;  // 0: none
        int kibiEqPos;
        int icon;
        int colourType;
    };
    static const TabInfo kTabs[kTabCount];

    struct BuguParam {
        int kind = 1;  // 1 equipment, 2 kibidango equipment
        int ID = 0;
        int unitLvNeeded = 0;
        int labLvNeeded = 0;
        bool locked = false;
    };

    // Auto-released, hidden until set up and opened; null when its layout cannot be read.
    static UIMakeTop* create(MainController& controller);
    ~UIMakeTop() override;
    bool init() override;
    void update(float dt) override;

    virtual void setup(int unitID, int labLevel);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    virtual int getPushedBuguID() { return mPushedBuguID; }
    virtual void clearPushedBuguID() { mPushedBuguID = 0; }
    virtual int getPushedBuguKibiID() { return mPushedKibiID; }
    virtual void clearPushedBuguKibiID() { mPushedKibiID = 0; }
    virtual void clearResult() { mResult = RESULT_NONE; }
    virtual int getResult() { return mResult; }

    // The tabs a unit shows, one bit per tab type.
    static int getTabType(int unitID);
    static int getBadgeCount(int unitID, int tabType, int labLevel);
    // The offers of an equipment tab: rare equipment, kibidango equipment, then the rest.
    static std::vector<BuguParam> filterBuguList(int unitID, int labLevel, int buguEqPos, int kibiEqPos);
    static bool isKibidangoAvailable(int unitID, int kibiID, int labLevel);
    static int skillState(int unitID, int labLevel);
    // -1 when the unit shows no leader-skill button.
    static int leaderSkillState(int unitID, int labLevel);
    // The first "%d" of the text replaced by n.
    static std::string lockText(const char* textID, int n);
    // The number after a prefix such as ".bgu"; 0 when it is none or overflows.
    static int parseID(const char* text);

    void selectTab(int index);
    int getSelectedTab() const { return mSelected; }
    const std::vector<int>& getTabTypes() const { return mTabTypes; }
    const std::vector<engine::ui::Widget*>& getClones() const { return mClones; }
    int getTabMask() const { return mTabMask; }

protected:
    UIMakeTop();

private:
    using GUIBase::init;
    void setupCouponFrame();
    void setupTabs();
    void setupEquipTab(engine::ui::Widget* view, const std::vector<BuguParam>& offers);
    void setupSkillTab(engine::ui::Widget* view);
    void clearClones();
    engine::ui::Widget* templateOf(const char* name) const;
    engine::ui::Widget* setupCloneButton(engine::ui::Widget* templ, const BuguParam& offer);
    engine::ui::Widget* setupCloneSkillButton(engine::ui::Widget* templ);
    engine::ui::Widget* setupCloneLeaderSkillButton(engine::ui::Widget* templ);
    void addModel(engine::ui::Widget* button, int buguID, int eqPos, bool dark);
    bool abilityHasOffer() const;

    int mPushedBuguID = 0;
    int mPushedKibiID = 0;
    int mResult = RESULT_NONE;
    engine::ui::Widget* mpTabRoot = nullptr;
    std::vector<int> mTabTypes;
    std::vector<engine::ui::Widget*> mViews;
    std::vector<engine::ui::Widget*> mClones;
    std::vector<engine::ui::Widget*> mTemplates;  // retained, from the layout's first scroll view
    int mUnitID = 0;
    int mLabLevel = 1;
    int mTabMask = 0;
    int mSelected = -1;
};

}  // namespace CslTown
