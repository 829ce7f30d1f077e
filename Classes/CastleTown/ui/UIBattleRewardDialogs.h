#pragma once
// What a battle earned, in three modal dialogs opened with everything they
// show and closed with their ok button (3) or close button (2): the rubies
// of a defended castle, the items of a struggle and the items the stadium
// gave for a pass. They open on the town's window frame whatever parent
// they are given (on the parent only while the town has no frame); none
// sends a request, and the openers poll getLastButton() and remove them.

#include <json/json.h>

#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"
#include "Util/DateTime.h"

namespace CslTown {

// The common part: layout, the frame, the ok button and the reward grid.
class UIBattleRewardDialogBase : public UIDialogBase {
public:
    static constexpr float kCellWidth = 116.f;
    static constexpr float kCellHeight = 112.f;
    static constexpr float kGapAcross = 24.f;
    static constexpr float kGapDown = 16.f;
    static constexpr int kPerRow = 4;

    EDialogButton btnNameToType(const std::string& name) override;
    // The text id of a battle's result; a kind outside 0 to 4 reads as 0 ("???").
    static const char* resultTextID(int resultKind);
    static std::string resultText(int resultKind);

    // One cell of the grid: kind, item ID and count.
    struct Cell {
        int kind = 0;
        int itemID = 0;
        int count = 0;
    };

protected:
    UIBattleRewardDialogBase(const char* screenName, const char* layoutFile, int touchPriority = 5);
    // The frame when the town has one, else `parent`.
    static engine::Node* frameOr(engine::Node* parent);
    // The title with its icon, the message in "title_text", the ok text.
    void fillCommon(const std::string& title, const std::string& message);
    // The grid of `cells` in "ScrollView" under the caption; false without the view.
    bool layoutGrid(const std::vector<Cell>& cells, const std::string& caption);
    std::string okButtonName() const;
};

class UIDefenseAwardDialog : public UIBattleRewardDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgDefenseAward";
    static constexpr const char* kLayoutFile = "dialog_preset.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_present_defence";

    static UIDefenseAwardDialog* create(engine::Node* parent, int resultKind, int rubies, const Util::DateTime& date);
    bool open(engine::Node* layer, int resultKind, int rubies, const Util::DateTime& date);
    using UIDialogBase::open;

protected:
    UIDefenseAwardDialog() : UIBattleRewardDialogBase(kScreenName, kLayoutFile) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    // Only while opening: written into the widgets, not kept.
    struct Pending {
        int resultKind = 0;
        int rubies = 0;
        Util::DateTime date;
    };
    const Pending* mpPending = nullptr;
};

class UIStruggleRewardDialog : public UIBattleRewardDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStglReward";
    static constexpr const char* kLayoutFile = "dialog_preset.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_present_defence";

    // One reward of a struggle; members of the wrong type read as 0.
    struct RewardInfo {
        RewardInfo() = default;
        RewardInfo(int k, int id, int n) : kind(k), itemID(id), count(n) {}
        explicit RewardInfo(const Json::Value& record);
        int kind = 0;
        int itemID = 0;
        int count = 0;
    };
    using RewardInfoList = std::vector<RewardInfo>;

    static UIStruggleRewardDialog* create(engine::Node* parent, int resultKind, const RewardInfoList& rewards,
                                          const Util::DateTime& date);
    bool open(engine::Node* layer, int resultKind, const RewardInfoList& rewards, const Util::DateTime& date);
    using UIDialogBase::open;

protected:
    UIStruggleRewardDialog() : UIBattleRewardDialogBase(kScreenName, kLayoutFile) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    struct Pending {
        int resultKind = 0;
        const RewardInfoList* rewards = nullptr;
        Util::DateTime date;
    };
    const Pending* mpPending = nullptr;
};

class UIStadiumResultRewardDialog : public UIBattleRewardDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStdmResRwd";
    static constexpr const char* kLayoutFile = "dialog_stadium_bonus.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_stdm_result_reward";

    // One reward of a stadium run; members of the wrong type read as 0.
    struct RewardInfo {
        RewardInfo() = default;
        RewardInfo(int num, int kind, int id, int count) : rewardNum(num), itemKind(kind), itemID(id), itemCount(count) {}
        explicit RewardInfo(const Json::Value& record);
        int rewardNum = 0;
        int itemKind = 0;
        int itemID = 0;
        int itemCount = 0;
    };
    using RewardInfoList = std::vector<RewardInfo>;

    static UIStadiumResultRewardDialog* create(engine::Node* parent, int passItemID, const RewardInfoList& rewards);
    bool open(engine::Node* layer, int passItemID, const RewardInfoList& rewards);
    using UIDialogBase::open;

protected:
    // Opened from the lobby: above its screens, among the top dialogs.
    UIStadiumResultRewardDialog() : UIBattleRewardDialogBase(kScreenName, kLayoutFile, kTouchPriorityTopDialog + 5) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    struct Pending {
        int passItemID = 0;
        const RewardInfoList* rewards = nullptr;
    };
    const Pending* mpPending = nullptr;
};

}  // namespace CslTown
