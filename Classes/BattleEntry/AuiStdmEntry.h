#pragma once
// The stadium: its front screen (the reception, the locked lounge and the
// tutorial) and its main screen, whose single and multi tabs show either the
// passes the player holds (the reception view) or the pass in use with its
// wins and losses against the schedule's limits (the room view), with the
// battle or reward button. Both keep the stadium's background and music.
// The two requests the main screen sends itself come with it.

#include <map>
#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ActCmdBase.h"
#include "CastleTown/EventInfo.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"
#include "CastleTown/ui/UIStadiumDialogs.h"
#include "Util/Singleton.h"

namespace CslTown {

// "stadium/receiveReward" {"kind": 0 single, 1 multi}.
class ActCmdStadiumReceiveReward : public ActCmdBase {
public:
    static constexpr int kCmdID = 223;
    explicit ActCmdStadiumReceiveReward(int kind) : mKind(kind) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mKind;
};

// "stadium/checkJoinBattle" {"battleMode": 1 single, 2 multi}.
class ActCmdStadiumCheckJoinBattle : public ActCmdBase {
public:
    static constexpr int kCmdID = 235;
    explicit ActCmdStadiumCheckJoinBattle(int battleMode) : mBattleMode(battleMode) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mBattleMode;
};

class AuiStadiumEntry : public BuiBase, public Singleton<AuiStadiumEntry> {
public:
    static constexpr const char* kScreenName = "AuiStdmEntry";
    static constexpr const char* kLayoutFile = "cbz_stadium_entry.ExportJson";
    static constexpr const char* kBackground = "ui_stadium_bg.png";
    // Save record 26: the stadium tutorial's step.
    static constexpr int kTutorialRecord = 26;
    static constexpr const char* kTutorialKey = "TUTO_STEP";

    static AuiStadiumEntry* create();
    // The stadium's background (when none is shown) and music, which every
    // stadium screen and room keeps.
    static void setStadiumLook();
    ~AuiStadiumEntry() override;
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    bool hasSpecialBG() const override { return true; }
    bool hasSpecialSoundBGM() const override { return true; }

    // Closes an open one; for step 0 opens the tutorial on the window frame
    // and answers it, else none.
    virtual UIStadiumTutorialDialog* createTutorialDialog(int step);
    virtual void closeTutorialDialog();
    // False while the dialog is open; then it is closed and true.
    virtual bool updateTutorialDialog(float dt);

    int getStep() const { return mStep; }
    UIStadiumTutorialDialog* getTutorialDialog() const { return mpTutorial; }

protected:
    AuiStadiumEntry();

private:
    int mStep = 0;
    UIStadiumTutorialDialog* mpTutorial = nullptr;  // retained
};

class AuiStadiumMain : public BuiBase, public Singleton<AuiStadiumMain> {
public:
    enum ETab { TAB_SINGLE = 1, TAB_MULTI = 2 };
    static constexpr const char* kScreenName = "AuiStdmEntry";
    static constexpr const char* kLayoutFile = "cbz_stadium_main.ExportJson";
    // The pass the server no longer has.
    static constexpr int kNoPassCode = 10020;
    static constexpr const char* kPassButtonPrefix = "passBtn";

    // The tab shown last, for the next opening.
    static int msLastTab;

    static AuiStadiumMain* create();
    // The same (the lobby makes it without its background and music rules).
    static AuiStadiumMain* createDirect();
    ~AuiStadiumMain() override;
    bool init() override;
    virtual bool init(int tab);
    void update(float dt) override;
    void onExit() override;
    bool hasSpecialBG() const override { return true; }
    bool hasSpecialSoundBGM() const override { return true; }

    // True when a tab was switched this frame.
    virtual bool updateTab(float dt);
    // True when a pass button was released (its pass is remembered).
    virtual bool updateStadiumPass(float dt);

    void sendCmd_stadiumReceiveReward(bool single);
    void sendCmd_stadiumAbleBattle(bool single);
    void acc_ready();
    void acc_end();
    bool isAccEnd() const { return mAccResult != -1; }
    void stadiumReceiveRewardCallback(const Json::Value& answer);
    void stadiumAbleBattleCallback(const Json::Value& answer);
    // The rewards of a "stadium/receiveReward" answer: none unless it is an
    // array; at most 100.
    static void readRewards(const Json::Value& answer, std::vector<UIStadiumResultRewardDialog::RewardInfo>& out);

    void changeTab(ETab tab, bool force);
    void changeView(ETab tab);
    void buildView(const StadiumInfo::Standing& side);
    void setupTab();
    void setupView();
    void setupEntryMark();
    void setupPassButton();
    void setupMatchResult(const StadiumInfo::Standing& side);
    void setupMatchCountFrame(const char* path, int count, int limit, bool highlight);
    // The one interface sound of a run's end by its wins (the lose count and
    // the flag are not used).
    static const char* rewardSE(int win, int winLimit, int lose, int loseLimit, bool flag);
    static void playRewardSE(int win, int winLimit, int lose, int loseLimit, bool flag);

    int getStep() const { return mStep; }
    int getTab() const { return mTab; }
    int getAccResult() const { return mAccResult; }
    int getChosenPass() const { return mChosenPass; }
    const std::vector<UIStadiumResultRewardDialog::RewardInfo>& getRewards() const { return mRewards; }
    const std::map<std::string, int>& getPassButtons() const { return mPassButtons; }
    UIDialogBase* getDialog() const { return mpDialog; }

protected:
    AuiStadiumMain();

private:
    // Queued and forced out at once, the access in flight meanwhile.
    void send(ActCmdBase& cmd, SEL_ActCmdCallback callback, bool badges);
    const StadiumInfo::Standing& sideOf(ETab tab) const;
    void removeCreated();
    void keep(engine::ui::Widget* made);
    void setComment(const std::string& text);
    void openDialog(UIDialogBase* dialog);
    void closeDialog();
    void errorText(int code);

    int mStep = 0;
    int mTab = TAB_SINGLE;
    int mAccResult = -1;
    engine::ui::Widget* mpPass = nullptr;
    engine::ui::Widget* mpRoom = nullptr;
    engine::ui::Widget* mpPassTemplate = nullptr;
    engine::ui::Widget* mpTabs[4] = {nullptr, nullptr, nullptr, nullptr};  // 1 on, 1 off, 2 on, 2 off
    float mWinBgWidth = 0.f;
    int mChosenPass = -1;
    UIDialogBase* mpDialog = nullptr;  // retained
    std::vector<UIStadiumResultRewardDialog::RewardInfo> mRewards;
    std::map<std::string, int> mPassButtons;
    std::vector<engine::ui::Widget*> mCreated;  // retained
    int mWinLabel = -1;
    int mLoseLabel = -1;
};

}  // namespace CslTown
