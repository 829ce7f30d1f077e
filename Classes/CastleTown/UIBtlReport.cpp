#include "CastleTown/UIBtlReport.h"

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int UIBtlReport::sTabNo = 0;
bool UIBtlReport::sbScrollPositionRecover = false;
uint64_t UIBtlReport::sRevengeDefenseReportID = 0;

namespace {

const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::UIBtlReport", [] {
        UIBtlReport::sTabNo = 0;
        UIBtlReport::sbScrollPositionRecover = false;
        UIBtlReport::sRevengeDefenseReportID = 0;
    });
    return true;
}();

// "news/getStruggleReward" {"reportID"}: the rewards of one struggle report.
class ActCmdGetStruggleReward : public ActCmdBase {
public:
    explicit ActCmdGetStruggleReward(int64_t reportID) : mReportID(reportID) {}
    int getCmdID() const override { return UIBtlReport::kStruggleRewardCmdID; }
    void toJson(Json::Value& out) const override {
        out[KeyStr::KEY_ACT] = getCmdString();
        out["reportID"] = Json::Value(static_cast<Json::Int64>(mReportID));
    }

private:
    int64_t mReportID;
};

}  // namespace

UIBtlReport* UIBtlReport::create() {
    (void)kResetRegistered;
    engine::log("UIBtlReport: the battle reports are asked for");
    return placeOnTown(make<UIBtlReport>([] { return new UIBtlReport(); }));
}


UIBtlReport::~UIBtlReport() {
    if (mpRewardDialog) mpRewardDialog->release();
}

void UIBtlReport::showReward(UIDialogBase* dialog) {
    if (mpRewardDialog) {
        mpRewardDialog->removeFromParent();
        mpRewardDialog->release();
        mpRewardDialog = nullptr;
    }
    if (!dialog) return;
    dialog->retain();
    mpRewardDialog = dialog;
    scheduleUpdate();
}

void UIBtlReport::openDefenseAward(int resultKind, int rubies, const Util::DateTime& date) {
    showReward(UIDefenseAwardDialog::create(this, resultKind, rubies, date));
}

bool UIBtlReport::requestStruggleReward(int64_t reportID, int resultKind, const Util::DateTime& date) {
    MainController* town = MainController::mpInstance;
    if (!town || mbAskingStruggle) return false;
    mbAskingStruggle = true;
    mStruggleResult = resultKind;
    mStruggleDate = date;
    ActCmdGetStruggleReward cmd(reportID);
    cmd.setCallback(this, actcmd_selector(UIBtlReport::struggleRewardCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

void UIBtlReport::readStruggleRewards(const Json::Value& answer, UIStruggleRewardDialog::RewardInfoList& out) {
    out.clear();
    for (const Json::Value& record : Util::JsonValue::getArray(answer, "rewardList")) {
        if (out.size() >= kStruggleRewardMax) break;
        out.emplace_back(record);
    }
}

void UIBtlReport::struggleRewardCallback(const Json::Value& answer) {
    mbAskingStruggle = false;
    if (ActCmdMgr::msLastErr != 0) return;
    UIStruggleRewardDialog::RewardInfoList rewards;
    readStruggleRewards(answer, rewards);
    showReward(UIStruggleRewardDialog::create(this, mStruggleResult, rewards, mStruggleDate));
}

void UIBtlReport::update(float dt) {
    TownWindow::update(dt);
    if (mpRewardDialog && mpRewardDialog->getLastButton() != UIDialogBase::DLG_BTN_NONE) showReward(nullptr);
}

}  // namespace CslTown
