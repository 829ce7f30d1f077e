#pragma once
// The stadium's three dialogs, as far as the stadium screens use them: the
// pass dialog (a pass's name, picture, text and the count held; asking to
// use it, or only telling about it), the reward dialog of a finished run
// (its pass and the rewards the server gave) and the tutorial. Each is
// closed by its buttons ("<screen>.dialog_ok" 3, "<screen>.dialog_no" 1,
// "<screen>.dialog_close" 2), so a script or a test can press them, and
// leaves the button in its last button (27 while open).

#include <json/json.h>

#include <vector>

#include "GUI/UIDialogBase.h"

namespace CslTown {

// The common part: a layout, texts from the text table, the buttons.
class UIStadiumDialogBase : public UIDialogBase {
public:
    EDialogButton btnNameToType(const std::string& name) override;

protected:
    UIStadiumDialogBase(const char* screenName, const char* layoutFile, const engine::Point& position, int zOrder,
                        int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    // Only the OK button, or OK and No.
    void showButtons(bool withNo);
    void setLabel(const char* name, const std::string& text);
    // The item's picture ("modelName", "animeName") on the placeholder; false without one.
    bool showItemPicture(const char* holderName, int itemID);
};

class UIStadiumPassDialog : public UIStadiumDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStdmPs";
    static constexpr const char* kLayoutFile = "dialog_stadium_entry.ExportJson";

    // Initialised, not opened; null when the layout cannot be loaded. It
    // takes touches among the top dialogs, `layer` after the first of them.
    static UIStadiumPassDialog* create(const engine::Point& position, int zOrder, int layer);
    // OK (3) uses the pass, No (1) and close (2) do not.
    bool openForConfirmation(int passID, int count, engine::Node* parent, engine::Ref* target,
                             SEL_DialogButton callback);
    // Only OK.
    bool openForInformation(int passID, int count, engine::Node* parent, engine::Ref* target,
                            SEL_DialogButton callback);

    int getPassID() const { return mPassID; }
    int getCount() const { return mCount; }
    bool isConfirmation() const { return mbConfirmation; }

protected:
    UIStadiumPassDialog(const engine::Point& position, int zOrder, int layer);

private:
    bool openFor(bool confirmation, int passID, int count, engine::Node* parent, engine::Ref* target,
                 SEL_DialogButton callback);

    int mPassID = 0;
    int mCount = 0;
    bool mbConfirmation = false;
};

class UIStadiumResultRewardDialog : public UIStadiumDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStdmRwd";
    static constexpr const char* kLayoutFile = "dialog_stadium_reward.ExportJson";
    // Rows shown at most; the rest are counted in the last one.
    static constexpr int kRowMax = 20;

    // One reward of a run; a record of the wrong kind reads as zeros.
    struct RewardInfo {
        explicit RewardInfo(const Json::Value& record);
        RewardInfo() = default;
        int rewardNum = 0;
        int itemKind = 0;
        int itemID = 0;
        int itemCount = 0;
    };

    // Opened on `parent`; null without a parent or a layout.
    static UIStadiumResultRewardDialog* create(engine::Node* parent, int ticketID,
                                               const std::vector<RewardInfo>& rewards);

    int getTicketID() const { return mTicketID; }
    const std::vector<RewardInfo>& getRewards() const { return mRewards; }
    // The rows the list shows.
    int getShownRowCount() const { return mShownRows; }

protected:
    UIStadiumResultRewardDialog();

private:
    void fill(int ticketID, const std::vector<RewardInfo>& rewards);

    int mTicketID = 0;
    std::vector<RewardInfo> mRewards;
    int mShownRows = 0;
};

class UIStadiumTutorialDialog : public UIStadiumDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStdmTuto";
    static constexpr const char* kLayoutFile = "dialog_stadium_tutorial.ExportJson";

    // Initialised, not opened; null when the layout cannot be loaded.
    static UIStadiumTutorialDialog* create();
    bool open(engine::Node* parent);

protected:
    UIStadiumTutorialDialog();
};

}  // namespace CslTown
