#pragma once
// The battle report window of the town: the tab it opens with and the
// revenge it hands to a siege; the least town window (TownWindow) until its
// screen is built. It places itself on the town's interface layer.

#include <json/json.h>

#include <cstdint>

#include "CastleTown/TownWindow.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"

namespace CslTown {

class UIBtlReport : public TownWindow, public Singleton<UIBtlReport> {
public:
    static constexpr const char* kScreenName = "UIBtlReport";

    // The tab the window opens with next time.
    static int sTabNo;
    // The list opens where it was left; the field's report board clears it.
    static bool sbScrollPositionRecover;
    // The defence report of the revenge chosen in the window; a revenge
    // siege start sends it.
    static uint64_t sRevengeDefenseReportID;
    // Opens the window; auto-released, null when it cannot be made. A live
    // one closes first.
    static UIBtlReport* create();
    ~UIBtlReport() override;

    static constexpr int kStruggleRewardCmdID = 218;  // "news/getStruggleReward"
    static constexpr size_t kStruggleRewardMax = 40;

    // A defence report's award: the battle's result, the rubies and the date.
    void openDefenseAward(int resultKind, int rubies, const Util::DateTime& date);
    // A struggle report's rewards, asked of the server, then shown with the
    // result and date; false while an earlier ask is unanswered.
    bool requestStruggleReward(int64_t reportID, int resultKind, const Util::DateTime& date);
    void struggleRewardCallback(const Json::Value& answer);
    // The answer's "rewardList" (at most 40; anything else reads as none).
    static void readStruggleRewards(const Json::Value& answer, UIStruggleRewardDialog::RewardInfoList& out);
    // Removes a reward dialog once it has answered.
    void update(float dt) override;
    UIDialogBase* getRewardDialog() const { return mpRewardDialog; }

private:
    UIBtlReport() : TownWindow(kScreenName), Singleton<UIBtlReport>(this) {}
    void showReward(UIDialogBase* dialog);

    UIDialogBase* mpRewardDialog = nullptr;  // retained while shown
    bool mbAskingStruggle = false;
    int mStruggleResult = 0;
    Util::DateTime mStruggleDate;
};

}  // namespace CslTown
