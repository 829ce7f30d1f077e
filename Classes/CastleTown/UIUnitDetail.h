#pragma once
// The unit detail panel beside the unit screens: a simple view (model, name,
// level, type marks, skill, condition mark) and a detailed, scrolling view
// (battle values, bonuses, experience, skills, leader skills, the advantage
// diagram), with the decide-like button its owner polls, the egg prices and
// hatch time, cursor arrows and the unit's rename. Presses are reported only
// through flags the owner reads and clears. One live instance.

#include <json/json.h>

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
class EditBox;
class Node;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;

class UIUnitDetail : public GUIBase, public Singleton<UIUnitDetail> {
public:
    static constexpr const char* kName = "CsltUnitDtl";
    static constexpr const char* kLayoutFile = "cld_view.ExportJson";
    static constexpr int kTouchPriority = 8;
    static constexpr const char* kModelName = "casGUIAEAnmUnit";
    static constexpr const char* kDefaultBackground = "ui_view_btlbg01";
    // Frames after a unit change in which a tap on the panel does not toggle the view.
    static constexpr int kTapGuardFrames = 3;
    // Seconds the kibidango gain and the plain value each show in turn.
    static constexpr float kGainAlternateSeconds = 3.f;

    // Display types.
    enum {
        DISPLAY_UNIT_LIST = 0,
        DISPLAY_UNIT_LIST2 = 1,
        DISPLAY_SELECT = 2,
        DISPLAY_EGG_BUY = 3,
        DISPLAY_HATCH = 4,
        DISPLAY_ON_HOLD = 5,
        DISPLAY_SUB_LEADER = 6,
    };
    // Background kinds.
    enum { BG_BATTLE = 0, BG_CASTLE = 1, BG_LAB = 2, BG_TRAINING = 3, BG_EGG = 4, BG_BENCH = 5 };

    struct Config {
        int mUnitID = 0;
        int mDisplayType = DISPLAY_SELECT;
        bool mbSimple = true;
        int mBgKind = BG_CASTLE;
        int mBgRecordID = 1;
        bool condButtonAllowed = false;
        bool arrowsAllowed = true;
    };

    // Auto-released; null when its layout cannot be read. A live panel gives way.
    static UIUnitDetail* create(MainController* controller);
    // A panel beside `screen` (on its parent, else on it), held by the caller: one reference is theirs.
    static UIUnitDetail* createBeside(engine::Node* screen, MainController* controller);
    ~UIUnitDetail() override;
    bool init() override;
    void update(float dt) override;

    virtual void setup(const Config& config);
    virtual void setup(int unitID, int displayType, bool isSimple);
    virtual void open();
    virtual void close() {}
    virtual bool isBackPushed() const { return false; }
    virtual bool isClosePushed() const { return false; }
    virtual bool isDecidePushed(bool clear);
    virtual void clearDecidePush() { mbDecidePushed = false; }
    virtual bool isUnitChgPushed(bool clear);
    virtual bool isNameChgPushed(bool clear);
    virtual bool isDetailToggled(bool clear);
    virtual bool isCondUpperPushed(bool clear);
    virtual void setupSimple();
    virtual void setupDetail();

    void changeUnit(int unitID, bool force, bool equipmentModel = false, bool animate = false);
    void changeDisplayType(int type, bool force);
    void displaySimple();
    void displayDetail();
    void toggleMode();
    void setEnableDecideBtn(bool on);
    void animateDecideButtons(int unitID);
    void setCP(int price, bool isShort, int board);
    void setRuby(int price, bool isShort, bool precede, int board, bool paidRubyOnly);
    void visiblePresentBox();
    void setHatchMinute(int minutes);
    void setSelectUnitID(int unitID) { mRenameUnitID = unitID; }

    // The rename controls of the detailed view.
    void openNameChange();
    void releaseEditBox();
    void pushNameChangeButton(bool start, bool send);
    void sendCmd_UnitRename();
    void recCmd_UnitRename(const Json::Value& response);
    void resetUnitLabel();

    int getUnitID() const { return mUnitID; }
    int getDisplayType() const { return mConfig.mDisplayType; }
    const Config& getConfig() const { return mConfig; }
    // The sheet the left background was taken from ("ui_view_hq01").
    const std::string& getBackgroundName() const { return mBackgroundName; }
    int getDiagramColumns() const { return mDiagramColumns; }
    // The text shown by a number label placed on the placeholder of that
    // name in the view (empty when none was made).
    std::string getLettersText(engine::ui::Widget* view, const char* placeholder) const;
    engine::ui::Widget* getSimpleView() const { return mpSimple; }
    engine::ui::Widget* getDetailView() const { return mpDetail; }
    engine::EditBox* getEditBox() const { return mpEditBox; }
    // The previous/next arrows' reports, read and cleared by the owner.
    bool mbPrevPushed = false;
    bool mbNextPushed = false;
    bool mbSimple = true;

    // The sheet a background kind loads (without ".plist"); a name from the
    // master tables that is not a plain file name gives the default.
    static std::string backgroundNameFor(int kind, int recordID);
    // The free-battle modes of the battle entry, and whether the battle
    // event schedule lets unit condition count in one of them.
    static bool isFreeBattleMode(int mode);
    static bool freeBattleConditionCounts(int mode);
    // A bar's percent of bonus over max: 0 when max is below 1, at least 1 for a bonus above 0.
    static int bonusPercent(float bonus, float max);

protected:
    UIUnitDetail();

private:
    using GUIBase::init;
    void setupBackground();
    void setupFixedTexts();
    bool conditionButtonOffered() const;
    bool conditionMarkShown() const;
    void setViewLabels(engine::ui::Widget* view);
    // The equipment-change model, sparkling, with `equipmentModel`.
    void setupModel(bool equipmentModel);
    void setupSimpleSkill();
    void layoutDetail();
    float setupDiagram();
    void setupDetailValues();
    void setupExperience();
    void setupBattleValues();
    void setupSkills();
    void setupLeaderSkills();
    void updateScrollArrows(float dt);
    void updateGainAlternation(float dt);
    engine::ui::Label* letters(engine::ui::Widget* view, const char* placeholder);
    void showButton(const char* name, bool on);
    void handleReleased();

    Config mConfig;
    int mUnitID = -1;  // none shown yet
    int mRenameUnitID = 0;
    bool mbDecidePushed = false;
    bool mbUnitListPushed = false;
    bool mbUnitListPushed2 = false;
    bool mbDetailToggled = false;
    bool mbCondPushed = false;
    int mTapGuard = 0;
    engine::ui::Widget* mpSimple = nullptr;
    engine::ui::Widget* mpDetail = nullptr;
    engine::ui::Widget* mpScroll = nullptr;  // the detailed view's ScrollView
    engine::ui::Widget* mpArrowUp = nullptr;
    engine::ui::Widget* mpArrowDown = nullptr;
    float mArrowUpBaseY = 0.f;
    float mArrowDownBaseY = 0.f;
    float mArrowPhase = 0.f;
    bool mbArrowsActive = false;
    float mScrollTop = 0.f;
    float mBaseContentHeight = 0.f;
    float mBaseContentWidth = 0.f;
    struct BaseHeight {
        engine::ui::Widget* widget;
        float y;
    };
    std::vector<BaseHeight> mBaseHeights;
    std::vector<engine::ui::Widget*> mUnitRows;  // diagram icons and leader-skill rows, rebuilt per unit
    // The kibidango gains: the value and the gain label, each shown in turn.
    struct GainPair {
        engine::ui::Widget* value;
        engine::ui::Widget* gain;
    };
    std::vector<GainPair> mGains;
    float mGainClock = 0.f;
    std::string mBackgroundName;
    bool mbBackgroundLoaded = false;
    bool mbDetailReady = false;
    int mDiagramColumns = 4;
    float mExtraWidth = 0.f;
    engine::EditBox* mpEditBox = nullptr;  // retained
};

}  // namespace CslTown
