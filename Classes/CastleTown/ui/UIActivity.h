#pragma once
// The daily-task window in the town's window frame: the player's tasks in
// three tabs (daily, achievements, holiday) from the packaged task files,
// their progress from "user/queryTask" and the claim of a finished task's
// reward ("user/getTaskBonus"). The HUD's task badge is the sum of the
// tabs' claimable rewards. One live instance while it is open.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class GUIBadge;

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

// The task files and the last statuses, read once per process (a failed
// read is tried again by the next window).
struct ActivityStore {
    Json::Value tasks;     // "MasterActivityList.json"'s "ParamArray"
    Json::Value bases;     // "MasterActivityBase.json"'s "ParamArray"
    Json::Value statuses;  // the last "user/queryTask" answer; null when it was no array
    bool loaded = false;
    static ActivityStore& get();
};

// One task: its base record, its task record and its status (null when the
// server sent none).
class ActivityData {
public:
    ActivityData() = default;
    ActivityData(Json::Value base, Json::Value task, Json::Value status)
        : mBase(std::move(base)), mTask(std::move(task)), mStatus(std::move(status)) {}

    bool isCompleted() const;
    bool isPrized() const;
    bool canGetAward() const { return isCompleted() && !isPrized(); }
    // 1 claimable, 2 open, 3 claimed.
    int getPriority() const;
    // Outside its "starttime" .. "endtime" (both inclusive) at the server
    // time; an empty bound is open.
    bool isOutOfDate(const Util::DateTime& serverTime) const;
    bool isOutOfDate() const;
    // Claimable, then open, then claimed; then the higher "taskproperty";
    // then the lower "id".
    bool operator<(const ActivityData& o) const;

    int getID() const;
    int getType() const;
    int getProperty() const;
    int getCount() const;
    int getLastID() const;
    int getCompleteCount() const;
    void setPrized();

    const Json::Value& getBase() const { return mBase; }
    const Json::Value& getTask() const { return mTask; }
    const Json::Value& getStatus() const { return mStatus; }

private:
    Json::Value mBase;
    Json::Value mTask;
    Json::Value mStatus;
};

// "user/queryTask": the statuses of the player's tasks.
class ActCmdQueryTaskInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 12;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// "user/getTaskBonus": the reward of a finished task.
class ActCmdGetTaskBonus : public ActCmdBase {
public:
    static constexpr int kCmdID = 13;
    explicit ActCmdGetTaskBonus(int taskID) : mTaskID(taskID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mTaskID;
};

class UIActivity : public GUIBase, public Singleton<UIActivity> {
public:
    static constexpr const char* kScreenName = "UIActivity";
    static constexpr const char* kLayoutFile = "ct_activity.ExportJson";
    static constexpr const char* kBaseFile = "MasterActivityBase.json";
    static constexpr const char* kListFile = "MasterActivityList.json";
    static constexpr const char* kClaimButtonName = "UIActivity.button_arrow";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTabCount = 3;
    static constexpr int kTitleIcon = 94;
    static constexpr float kCellTopMargin = 11.f;

    // In the window frame with the HUD closed; null when the layout cannot
    // be read. A live window goes first.
    static UIActivity* create();
    ~UIActivity() override;
    bool init() override;
    void update(float dt) override;

    static void initMasterData();
    // A task file's "ParamArray"; null when the text is no JSON or has none.
    static Json::Value paramArrayOf(const char* begin, const char* end);
    // The tasks by "tasktype", in file order, without those whose base is
    // missing or whose dates leave them out at `now`.
    static std::map<int, std::vector<ActivityData>> buildTasks(const ActivityStore& store, const Util::DateTime& now);
    // The task lists from the store's files and statuses.
    void initActivityData();
    void sendCmd_queryTask();
    void sendCmd_getTaskBonus(int taskID);
    void recCmd_queryTaskCallBack(const Json::Value& response);
    void recCmd_getTaskBonusCallBack(const Json::Value& response);

    // Claimable tasks of a tab (1 .. 3), shown or not; 0 below 1.
    int getReceivableCount(int tab) const;
    void updateGuiBadge();
    void touchTab(int tab);
    void updateScrollView(int tab);

    int getCurrentTab() const { return mCurrentTab; }
    const std::vector<const ActivityData*>& getShownTasks() const { return mShown; }
    const std::vector<engine::ui::Widget*>& getCells() const { return mCells; }
    GUIBadge* getTabBadge(int tab) const;
    // The text of a failed claim's code.
    static const char* bonusErrorText(int code);

protected:
    UIActivity();

private:
    using GUIBase::init;
    void setUp();
    bool isActivityCanShow(const ActivityData& data) const;
    const ActivityData* findTask(int id) const;
    void clearScrollView();
    engine::ui::Widget* cloneCellView(const ActivityData& data);
    void setupTab(engine::ui::Widget* tab, const char* textID, int icon);

    std::map<int, std::vector<ActivityData>> mTasks;
    std::vector<const ActivityData*> mShown;
    int mCurrentTab = -1;
    int mCellCount = 0;
    std::vector<GUIBadge*> mBadges;  // children of the tab pivots
    engine::ui::ScrollView* mpScrollView = nullptr;
    float mInnerWidth = 0.f;
    float mInnerHeight = 0.f;
    engine::ui::Widget* mpCellTemplate = nullptr;
    std::vector<engine::ui::Widget*> mCells;  // children of the scroll view
};

}  // namespace CslTown
