#pragma once
// The town's ranking window, in the town's window frame: eight league
// rankings behind a row of tabs, each asked of the server when its tab is
// chosen, the shown one asked again once when its period runs out, and the
// side views of the league rules, a friend's detail page and the character
// ranking's unit choice. One live instance while it is open.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "CastleTown/CslRanking4Records.h"
#include "CastleTown/ui/CsltTimer.h"
#include "GUI/GUIBase.h"
#include "GUI/UIDialogBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

namespace CslTown {

class BldgTouchBase;
class MainController;
class UIFriendDetail;
}  // namespace CslTown

class GUIFont;
class GUILeagueIcon;
class WidgetSwitchingDisplayCtrl;

namespace CslTown {

class CslRanking4 : public GUIBase, public Singleton<CslRanking4>, public CslRanking4Records {
public:
    static constexpr const char* kScreenName = "CsltRanking4";
    static constexpr const char* kLayoutFile = "chr_main4.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 144;
    static constexpr int kReloadFrames = 60;
    static constexpr int kTabCount = 9;
    static constexpr int kCharaSaveRecord = 17;
    static constexpr const char* kCharaSaveKey = "CHARA_RANKING_SELECT";
    static constexpr int kFriendDetailType = 5;
    static constexpr int kFriendDetailMode = 12;
    static constexpr int kTipFrames = 120;
    static constexpr const char* kInfoButtonName = "CsltRanking4.button_info";
    static constexpr const char* kDetailsButtonName = "CsltRanking4.button_details";
    static constexpr const char* kUnitButtonName = "CsltRanking4.unit_button";
    static constexpr const char* kUnitCellPrefix = "rank_unit_";

    enum Step : int {
        STEP_NONE = 0,
        STEP_SINGLE = 1,
        STEP_TAG = 2,
        STEP_TRIO = 3,
        STEP_CHAT = 4,
        STEP_FRIEND = 5,
        STEP_DEFENSE = 6,
        STEP_TSUYOP = 7,
        STEP_CHARA_LEAGUE = 8,
        STEP_TAG_TRIO = 9,
        STEP_WAIT = 10,
    };
    enum OpenState : int { OPEN_IDLE = 0, OPEN_OPENING = 1, OPEN_RUNNING = 2, OPEN_MAINTENANCE = 3 };

    // In the town's window frame with the HUD closed; null when the layout
    // cannot be used. A live window goes first.
    static CslRanking4* create(MainController& town);
    ~CslRanking4() override;
    bool init() override;
    virtual void open();
    // Empties every ranking; with `remove` the window's queued requests go
    // and the window leaves the frame, which ends it.
    virtual void close(bool remove);
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The building whose menu opened the window (null for none) and whether
    // it was opened from one.
    void setOpener(BldgTouchBase* building, bool fromBuilding);

    void sendCmd_RankingSingle();
    void sendCmd_RankingFriend();
    void sendCmd_RankingTag();
    void sendCmd_RankingTrio();
    void sendCmd_RankingChat();
    void sendCmd_RankingDefense();
    void sendCmd_RankingTsuyop();
    void sendCmd_RankingCharactor(int mode);
    void recCmd_RankingSingleCallBack(const Json::Value& answer);
    void recCmd_RankingFriendCallBack(const Json::Value& answer);
    void recCmd_RankingTsuyopCallBack(const Json::Value& answer);
    void recCmd_RankingTagCallBack(const Json::Value& answer);
    void recCmd_RankingChatCallBack(const Json::Value& answer);
    void recCmd_RankingDefenseCallBack(const Json::Value& answer);
    void recCmd_RankingCharactorCallBack(const Json::Value& answer);

    // "CsltRanking4.tab<N>_off", or "_on".
    static std::string getTabName(int tab, bool on);
    // Visibility and touch of a widget of the window (nothing when missing).
    void setVisibleTouch(const char* name, bool on);
    void SettingTab(int tab);
    void resetTab();
    void setupLeagueTypeTab();

    int getOpenState() const { return mOpenState; }
    int getStep() const { return mStep; }
    int getPendingStep() const { return mPendingStep; }
    int getTagKind() const { return mTagKind; }
    bool isCountdownRunning() const { return mbCountdownRunning; }
    bool isReloadAllowed() const { return mbReloadAllowed; }
    bool isReturnByBack() const { return mbReturnByBack; }
    UIFriendDetail* getFriendDetail() const { return mpFriendDetail; }
    // The view of a step ("ScrollView_single" ...); null for none.
    static const char* viewName(int step);
    // Where a tab's off-widget was laid out.
    float getTabBaseX(int tab) const { return tab >= 1 && tab <= kTabCount ? mTabX[tab] : 0.f; }
    engine::ui::Widget* getTab(int tab, bool on) const;

    // The list builders: each fills its view from the rows read, and its
    // twin empties the view again.
    void setUpSingleRanking();
    void setUpFriendRanking();
    void setUpTagRanking(int kind);
    void setUpChatRanking();
    void setUpDefenseRanking();
    void setUpTsuyopRanking();
    void setUpCharRanking();
    void setUpCharLeagueRankingUnit();
    void closeSingleRanking();
    void closeFriendRanking();
    void closeTagRanking(int kind);
    void closeChatRanking();
    void closeDefenseRanking();
    void closeTsuyopRanking();
    void closeCharLeagueRanking();
    // The league panel over the single ranking, and the class table.
    void setUpInfo();
    void closeInfo();
    void setUpLeagueInfo();
    void closeLeagueSystem();
    void closeLeagueInfo();
    // A sprite-letter label sized to the named child, aligned by the child's
    // name prefix and shrunk to its width; null when the child is missing.
    static GUIFont* createGUIFontWithParentTest(engine::ui::Widget* parent, const char* childName,
                                                const char* labelName, const char* text, int fontType, float size,
                                                const engine::Color3B& colour);

    // One class of the class table.
    struct LEAGUE_INFO {
        int requirement = 0;
        int lowestUmap = 0;
        int highestUmap = 0;
        std::string groundTex, rankTex, emblemNoRankTex, barTex;
        int use = 0;
        int line = 0;
    };
    static constexpr int kRookieRequirement = 1;
    static constexpr int kUnusedClass = 2;
    static constexpr int kValueTsuyopClass = 455;
    static constexpr int kValueUmapMax = 27;
    static constexpr int kCycleFrames = 60;
    static constexpr int kStrengthSwitchFrames = 60;

    // What the builders made, for the emptying twins.
    const std::vector<engine::ui::Widget*>& getRows(int step) const;
    const std::vector<std::vector<LEAGUE_INFO>>& getClassLines() const { return mClassLines; }
    const std::vector<engine::ui::Widget*>& getClassLineWidgets() const { return mClassLineWidgets; }
    GUIFont* getPanelLabel(const std::string& key) const;
    WidgetSwitchingDisplayCtrl* getStrengthSwitch() const { return mpStrengthSwitch; }

private:
    explicit CslRanking4(MainController& town);
    using StepFunc = int (CslRanking4::*)(float);
    static const StepFunc mStepFunctions[STEP_WAIT + 1];

    int stepFunc_STEP_SINGLE(float dt);
    int stepFunc_STEP_CHAT(float dt);
    int stepFunc_STEP_FRIEND(float dt);
    int stepFunc_STEP_DEFENSE(float dt);
    int stepFunc_STEP_TSUYOP(float dt);
    int stepFunc_STEP_CHARA_LEAGUE(float dt);
    int stepFunc_STEP_WAIT(float dt);

    void windowOpen();
    void setUpCommon();
    void DisebleButton();
    // The ranking's request of a tab or a step.
    void sendFor(int tab);
    // Empties the ranking shown in the step.
    void closeStepRanking(int step);
    void closeFriendDetail();
    // Shows the step's view alone.
    void showView(int step);
    // The common end of an answer: the step it selects, its tab and view.
    void answered(bool restartsCountdown);
    // A failed request: the battle maintenance dialog, else back to the step shown.
    bool failed(const Json::Value& answer);
    void openMainteDialog();
    void battleMainteDialogCallBack(UIDialogBase::EDialogButton button);
    void closeSelectLeague();
    void rotateTips(int step, const std::vector<std::string>& tips, int& counter);
    void setCheckUnit(int index);
    void afterSingleAnswer();
    void send(ActCmdBase& cmd, int step, SEL_ActCmdCallback callback);

    static void showTouchOf(engine::ui::Widget* w, bool on);

    // --- list building (CslRanking4Lists.cpp) -------------------------------------------------
    // A row cloned from the view's template, filled by the caller, kept in `rows`.
    engine::ui::Widget* cloneRow(engine::ui::Widget* view, const char* templ, std::vector<engine::ui::Widget*>& rows);
    void setRank(engine::ui::Widget* row, int rank);
    void setUnit(engine::ui::Widget* row, const char* name, int unitID, const std::string& unitName);
    void setName(engine::ui::Widget* row, const char* name, const std::string& text);
    void setNumber(engine::ui::Widget* row, const char* name, int n, const engine::Color3B& colour);
    void setText(engine::ui::Widget* row, const char* name, const std::string& text);
    void setLevelMark(engine::ui::Widget* row);
    // The single and friend rows' player: name, leader unit, umap, "Lv" and castle level.
    void setPlayer(engine::ui::Widget* row, const std::string& name, int unitID, const std::string& unitName, int umap,
                   int castleLv);
    void setSingleReward(engine::ui::Widget* row, const SINGLE_RANKING& r);
    void setChatBonus(engine::ui::Widget* row, const CHAT_RANKING& r);
    void setCharaReward(engine::ui::Widget* row, const CHAR_RANKING& r);
    // The single and character view's rows (`lists` lists of `sizes` rows).
    void placePanelRows(bool single, const std::vector<engine::ui::Widget*>& rows, std::size_t firstCount);
    // The banner views' rows below the banner; `bounds` are where each
    // following list starts.
    void placeBannerRows(int step, const std::vector<engine::ui::Widget*>& rows, const std::vector<std::size_t>& bounds,
                         const char* separator, bool cloneSeparator);
    void setBanner(int step, const CHAT_INFO* info, const std::vector<TAG_REWARD>* tagRewards, bool inPeriod,
                   const Util::DateTime& date);
    void clearRows(int step);
    // Both lists' rows cloned from the own or the others' template, ranked,
    // filled and shown in the view; where the second list starts (none when it is empty).
    template <class Row, class Own, class Fill>
    std::vector<std::size_t> buildRows(engine::ui::Widget* view, const Rows<Row>& lists, const char* my,
                                       const char* others, std::vector<engine::ui::Widget*>& rows, Own own, Fill fill);
    void startBannerCountdown(CsltTimer& timer, const CHAT_INFO& info, engine::ui::Widget* view);
    void clearUnitCells();
    // The step's view hidden with its no-data text, its rows removed.
    void emptyView(int step);
    void restoreView(int step);
    void cycleOwnRows();

    // --- league panels (CslRanking4League.cpp) ------------------------------------------------
    GUIFont* panelLabel(const std::string& key, engine::ui::Widget* parent, const char* child, const std::string& text,
                        const engine::Color3B& colour);
    void readClassLines();
    void releasePanelLabels();

    MainController& mTown;
    bool mbFromBuilding = false;
    bool mbReturnByBack = true;
    bool mbClosing = false;
    BldgTouchBase* mpBuilding = nullptr;  // retained
    int mOpenState = OPEN_IDLE;
    int mStep = STEP_SINGLE;
    int mPendingStep = STEP_SINGLE;
    int mShownStep = STEP_SINGLE;  // the step a request in flight left
    int mTagKind = 2;
    int mCharaMode = 0;
    CsltTimer mMainTimer;
    CsltTimer mChatTimer;
    CsltTimer mDefenseTimer;
    bool mbCountdownRunning = true;
    bool mbReloadAllowed = true;
    int mReloadCounter = 0;
    int mChatTipCounter = 0;
    int mDefenseTipCounter = 0;
    int mTsuyopTipCounter = 0;
    float mTabX[kTabCount + 1] = {};
    UIFriendDetail* mpFriendDetail = nullptr;  // the friend controller's page

    // Row widgets per step (steps 1 .. 8; 2 and 3 hold the tag views' cloned separators too).
    std::vector<engine::ui::Widget*> mRows[STEP_CHARA_LEAGUE + 1];
    std::vector<engine::ui::Widget*> mUnitCells;
    std::map<std::string, engine::Size> mInitInnerSizes;  // per view, as laid out
    // The own single rows' reward and challenge lines, one list per own row.
    std::vector<engine::ui::Widget*> mCycleLists[2];
    int mCycleCounter = 0;
    bool mbTsuyopTextSet = false;
    // League panel: labels by key, made once; the current rank label anew each build.
    std::map<std::string, GUIFont*> mPanelLabels;  // retained
    GUIFont* mpRankLabel = nullptr;                 // retained
    engine::ui::Widget* mpInfoAnm = nullptr;
    GUILeagueIcon* mpLeagueIcons[3] = {nullptr, nullptr, nullptr};
    WidgetSwitchingDisplayCtrl* mpStrengthSwitch = nullptr;
    std::vector<std::vector<LEAGUE_INFO>> mClassLines;
    std::vector<engine::ui::Widget*> mClassLineWidgets;
};

}  // namespace CslTown
