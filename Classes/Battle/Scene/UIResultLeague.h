#pragma once
// The league result screen: the common result chapters and the decision
// whether the series goes on. One button on the right offers the next
// battle after a win or a rematch (rubies, free or a ticket) after a loss;
// a centre frame counts down, a balloon tells what the opponents do and a
// row per teammate shows their decision.

#include <functional>
#include <string>
#include <vector>

#include "Battle/Scene/UIResultBase.h"
#include "Battle/Simulation/UserInfo.h"

namespace BtlClient {

class UIResultLeague : public UIResultBase {
public:
    enum RightButtonMode {
        kModeNone = 0,
        kModeBattle = 1,
        kModeEnd = 2,
        kModeRevenge = 3,
        kModeRevengeFree = 4,
        kModeRevengeShort = 5,
        kModeRevengeLimit = 6,
        kModeWatch = 7,
        kModeRevengeTicket = 8,
    };
    enum Balloon { kBalloonComment = 0, kBalloonNextBattle = 1, kBalloonRevenge = 2 };
    static constexpr int kNoRematchLimit = 100;
    static constexpr float kBlinkSeconds = 1.5f;

    // The user is looked up again at each refresh: its decision changes.
    struct MemberWidget {
        unsigned userID = 0;
        engine::ui::Widget* row = nullptr;
    };

    static UIResultLeague* create(int winLose, int memberCount, const std::string& resultText);
    bool init(int winLose, int memberCount, const std::string& resultText);
    const char* getUIBaseName() const override { return "ResultLeague"; }
    const char* getButtonNameToCastle() const override { return "ResultLeague.button_castle"; }
    void initWidget() override;
    void update(float dt) override;
    void setCountDown(int count) override;
    void updateStatus() override;

    // The right button of a result; `canContinue` false after a series' last win.
    static int ChooseRightButtonMode(int winLose, const Param& param, bool& canContinue);
    static const char* getRightButtonName(int mode);

    void dispCenterFrame(bool on) { setVisibility("null_center", on); }
    void dispRightButtonEnabled(bool on);
    void dispRightBalloon(bool on) { setVisibility("frame_enemy", on); }
    void dispAllContinuanceButtonOn();
    void setRightButtonPushEnabled(bool on);
    void dispSelectRightButton(int mode);
    void dispSelectRightBalloon(int type);
    void setRightBalloonToSelecting();
    void setRightBalloonToCastle();
    void setRightBalloonToNextBattle() { dispSelectRightBalloon(kBalloonNextBattle); }
    void setRightBalloonToRevenge() { dispSelectRightBalloon(kBalloonRevenge); }
    void initRightMemberList(int count);
    void initRightMember(MemberWidget& member);
    void dispRightMember(MemberWidget& member);
    void dispRightMemberOff(engine::ui::Widget* row);
    void appendUserInfoToMemberWidget(const DataBase::UserInfo& user, engine::ui::Widget* row);
    void dispKakuueStamp();

    int getButtonStep() const { return buttonStep; }
    int getRightButtonMode() const { return rightButtonMode; }
    bool getCanContinue() const { return canContinue; }
    bool isRevengeShown() const { return revengeShown; }
    const std::vector<MemberWidget>& getMembers() const { return members; }
    int getCountDownLabelIndex() const { return countDownLabelIndex; }

protected:
    UIResultLeague() : UIResultBase("ResultLeague", "BTL_result_league2.ExportJson") {}

private:
    void initCenterFrameLabels();
    void initRightButtonLabels();
    void setCenterFrameCountDown(int count);
    void after(float delay, std::function<void()> call);
    void accept(int action);

    int buttonStep = 0;
    int countDownLabelIndex = -1;
    int rightButtonMode = kModeNone;
    bool rightButtonPushEnabled = true;
    bool revengeShown = false;
    bool canContinue = true;
    std::vector<MemberWidget> members;
};

}  // namespace BtlClient
