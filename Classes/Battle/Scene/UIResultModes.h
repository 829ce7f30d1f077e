#pragma once
// The result screens of the battle modes: siege, struggle, raid, trophy
// battle, stadium, versus (every mode without a screen of its own), the
// tournament player, the spectator and the tournament spectator. They share
// the result base and one more step: the start of their set-up (read the
// text, register, hide, fixed texts) and the step that waits for a button.

#include <functional>
#include <string>
#include <vector>

#include "Battle/Scene/UIResultBase.h"

class GUITrophyIcon;
namespace engine {
namespace ui {
class LoadingBar;
}
}  // namespace engine

namespace BtlClient {

// What the mode screens share on top of the result base.
class UIResultModeScreen : public UIResultBase {
public:
    enum ButtonStep { kStepStart = 0, kStepWaiting = 1, kStepDone = 4 };

    void update(float dt) override;
    int getButtonStep() const { return buttonStep; }

protected:
    UIResultModeScreen(const std::string& name, const std::string& layoutFile) : UIResultBase(name, layoutFile) {}

    // Reads the text, registers the widgets, hides the common ones (and the
    // left button when the text parsed) and sets the fixed texts; returns
    // whether the text parsed.
    bool beginInitWidget();
    // Unparsed text: the left button alone, none on tournament screens.
    void showUnparsed();
    // The timed sequence: a call `delay` seconds from now.
    void after(float delay, std::function<void()> call);
    void lineAt(float delay) { after(delay, [this] { dispLineOne(); }); }
    void leftButtonAt(float delay) { after(delay, [this] { dispLeftButtonOn(); }); }

    // A released name this screen answers; true when it took it. The left
    // button by default, the tutorial consulted.
    virtual bool takeReleased(const std::string& name);
    // Greys the buttons, plays the OK sound and ends the step.
    virtual void acceptChoice(int action);
    struct FixedText {
        const char* parent;
        const char* label;
        const char* id;
        bool decorated;
    };
    void setFixedTexts(const FixedText* texts, size_t count);
    template <size_t N>
    void setFixedTexts(const FixedText (&texts)[N]) {
        setFixedTexts(texts, N);
    }
    // The reward icons: one in the middle, two apart, else the first three.
    void createRewardIcons();
    // With rewards: line, chapter and the get marks from t; the time after.
    float showRewardsFrom(float t, std::function<void()> chapter);

    int buttonStep = kStepStart;
    bool parsed = false;
};

class UIResultSiege : public UIResultModeScreen {
public:
    static UIResultSiege* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultSiege"; }
    const char* getButtonNameToCastle() const override { return "ResultSiege.button_castle"; }
    void initWidget() override;

protected:
    UIResultSiege() : UIResultModeScreen("ResultSiege", "BTL_result_siege.ExportJson") {}
};

class UIResultStruggle : public UIResultModeScreen {
public:
    static UIResultStruggle* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultSiege"; }
    const char* getButtonNameToCastle() const override { return "ResultSiege.button_news"; }
    void initWidget() override;

protected:
    UIResultStruggle() : UIResultModeScreen("ResultSiege", "BTL_result_siege.ExportJson") {}
};

class UIResultSubdue : public UIResultModeScreen {
public:
    static UIResultSubdue* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultSubdue"; }
    const char* getButtonNameToCastle() const override { return "ResultSubdue.button_subdue"; }
    void initWidget() override;

protected:
    UIResultSubdue() : UIResultModeScreen("ResultSubdue", "BTL_result_subdue.ExportJson") {}
    void dispStar(int k);
};

class UIResultTrophyBattle : public UIResultModeScreen {
public:
    static UIResultTrophyBattle* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultTrophy"; }
    const char* getButtonNameToCastle() const override { return "ResultTrophy.button_trophy"; }
    void initWidget() override;

    enum IconState { kIconNone = 0, kIconNewlyReached = 1, kIconAlreadyReached = 2, kIconNotReachable = 3 };
    static constexpr int kMirroredIconFrom = 10000;
    static int TrophyIconState(const Param& param);
    int getTrophyIconState() const { return trophyIconState; }
    GUITrophyIcon* getTrophyIcon() const { return trophyIcon; }

protected:
    UIResultTrophyBattle() : UIResultModeScreen("ResultTrophy", "BTL_result_trophy.ExportJson") {}
    void dispTrophyIcon();
    void dispGetMarkOnTrophyIcon();

    int trophyIconState = kIconNone;
    engine::ui::LoadingBar* expGauge = nullptr;
    GUITrophyIcon* trophyIcon = nullptr;  // a child of "pivot_trophy"
};

class UIResultStadium : public UIResultModeScreen {
public:
    static UIResultStadium* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultStadium"; }
    const char* getButtonNameToCastle() const override { return "ResultStadium.button_stadium"; }
    void initWidget() override;
    int getCoinTotal() const { return coinTotal; }

protected:
    UIResultStadium() : UIResultModeScreen("ResultStadium", "BTL_result_stadium.ExportJson") {}
    void acceptChoice(int action) override;
    void dispTextCoin(const char* textID, int value);

    const engine::Color3B kCoinColour{255, 199, 35};
    int coinTotal = 0;
    bool coinLineShown = false;
};

class UIResultVersus : public UIResultModeScreen {
public:
    static constexpr const char* kReplayButton = "ResultVersus.button_replay";
    static UIResultVersus* create(int winLose, int memberCount, const std::string& resultText, bool watch);
    const char* getUIBaseName() const override { return "ResultVersus"; }
    const char* getButtonNameToCastle() const override { return "ResultVersus.button_castle"; }
    void initWidget() override;

    void dispReplayButtonEnabled(bool on) { setVisibility("null_center", on); }
    void dispReplayButtonOn() { dispReplayButtonEnabled(true); }
    void setReplayButtonPushEnabled(bool on) { setButtonBrightAndPushEnabled(kReplayButton, on); }
    const std::vector<engine::ui::Widget*>& getJudgementRows() const { return judgementRows; }

protected:
    UIResultVersus() : UIResultVersus("ResultVersus", "BTL_result_versus.ExportJson") {}
    UIResultVersus(const std::string& name, const std::string& layout) : UIResultModeScreen(name, layout) {}
    bool takeReleased(const std::string& name) override;
    void acceptChoice(int action) override;
    void makeJudgementInfoDisp();
    void appendJudgementInfoDisp(const std::string& name, int mine, int theirs);
    void dispJudgementTitle() { dispChapter("chapter_judgment", 25, 10); }
    void dispJudgementInfo();

    std::vector<engine::ui::Widget*> judgementRows;
    int nextJudgementRow = 0;
};

class UIResultTournamentBattleUser : public UIResultVersus {
public:
    static UIResultTournamentBattleUser* create(int winLose, int memberCount, const std::string& resultText);
    bool isTournament() const override { return true; }

protected:
    UIResultTournamentBattleUser() = default;
};

class UIResultAudience : public UIResultModeScreen {
public:
    static UIResultAudience* create(int winLose, int memberCount, const std::string& resultText);
    const char* getUIBaseName() const override { return "ResultAudience"; }
    const char* getButtonNameToCastle() const override { return "ResultAudience.button_castle"; }
    void initWidget() override;
    virtual const char* getParentWidgetName() const { return "null"; }
    const std::vector<engine::ui::Widget*>& getResultWidgets() const { return resultWidgets; }

    static constexpr float kRowSpacing = 120.f;
    static constexpr float kRaisePerRow = 60.f;

protected:
    UIResultAudience() : UIResultAudience("BTL_result_watch.ExportJson") {}
    explicit UIResultAudience(const std::string& layout) : UIResultModeScreen("ResultAudience", layout) {}
    virtual void otherVisibilityOff() {}
    int makeIconAndUserList();
    void dispWidgetOfIconAndUserList();

    std::vector<engine::ui::Widget*> resultWidgets;
    int nextResultWidget = 0;
};

class UIResultTournamentAudience : public UIResultAudience {
public:
    static UIResultTournamentAudience* create(int winLose, int memberCount, const std::string& resultText);
    bool isTournament() const override { return true; }
    const char* getParentWidgetName() const override { return "null_watching"; }

protected:
    UIResultTournamentAudience() : UIResultAudience("cbt_result.ExportJson") {}
    void otherVisibilityOff() override { setVisibility("null_player", false); }
};

}  // namespace BtlClient
