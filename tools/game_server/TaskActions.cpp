// The development server's daily tasks and assist-level purchase:
// "user/queryTask" answers the sample player's task statuses (the tasks of
// Resources/MasterActivityList.json), "user/getTaskBonus" {"taskid"} claims
// a finished task's reward once (10063 an unknown task, 10067 not finished,
// 10068 claimed before) and pays its rubies, and "user/buyAssistPoint"
// {"assistLevel"} raises the assist-point level by one for the rubies of
// Resources/MasterAssistPoint.json (10501 when they do not cover it).

#include "DevGameServer.h"

#include <fstream>
#include <iterator>

#include "CastleTown/MasterData/MasterAssistPoint.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kErrTaskIllegal = 10063;
constexpr int kErrTaskNotCompleted = 10067;
constexpr int kErrTaskPrized = 10068;
constexpr int kErrBadRequest = 1;

// The sample statuses: a daily task to claim, one under way, one claimed,
// an achievement to claim that opens the next of its chain, the holiday
// task under way.
struct TaskState {
    int taskID;
    int complete;
    int rubies;  // the reward paid on the claim
};
const TaskState kTasks[] = {{101, 1, 10}, {102, 2, 0}, {103, 5, 0}, {201, 5, 50}, {202, 6, 100}, {301, 0, 30}};
const int kPrizedAtStart[] = {103};
constexpr int kTaskCount[] = {1, 3, 5, 5, 10, 1};

// The packaged assist-point table, read once; null when it cannot be read.
const DataBase::MasterAssistPointArray* sampleAssistTable() {
    static const DataBase::MasterAssistPointArray* table = [] {
        auto* t = new DataBase::MasterAssistPointArray();
        std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/MasterAssistPoint.json", std::ios::binary);
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in || !t->initWithJsonText(json.data(), json.data() + json.size())) {
            delete t;
            return static_cast<DataBase::MasterAssistPointArray*>(nullptr);
        }
        return t;
    }();
    return table;
}

}  // namespace

Json::Value DevGameServer::taskStatusesLocked() const {
    Json::Value list(Json::arrayValue);
    for (const TaskState& task : kTasks) {
        Json::Value status(Json::objectValue);
        status["taskid"] = task.taskID;
        status["completecount"] = task.complete;
        bool prized = tasksPrized_.count(task.taskID) != 0;
        for (int id : kPrizedAtStart) prized = prized || id == task.taskID;
        status["prized"] = prized ? 1 : 0;
        list.append(status);
    }
    return list;
}

void DevGameServer::scriptTasks() {
    game_->scriptWith("user/queryTask", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = taskStatusesLocked();
        return script;
    });
    game_->scriptWith("user/getTaskBonus", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const int taskID = Util::JsonValue::getInt(request, "taskid");
        const TaskState* found = nullptr;
        std::size_t index = 0;
        for (std::size_t i = 0; i < sizeof kTasks / sizeof kTasks[0]; ++i)
            if (kTasks[i].taskID == taskID) found = &kTasks[index = i];
        if (!found) {
            script.err = kErrTaskIllegal;
            return script;
        }
        bool prized = tasksPrized_.count(taskID) != 0;
        for (int id : kPrizedAtStart) prized = prized || id == taskID;
        if (prized) {
            script.err = kErrTaskPrized;
            return script;
        }
        if (found->complete < kTaskCount[index]) {
            script.err = kErrTaskNotCompleted;
            return script;
        }
        tasksPrized_.insert(taskID);
        shopRubiesSpent_ -= found->rubies;
        script.response["taskid"] = taskID;
        script.answerMembers["playerinfo"]["rubyCount"] = shopRubiesHeld();
        return script;
    });
    game_->scriptWith("user/buyAssistPoint", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Util::JsonValue::isInt(request, "assistLevel")) {
            script.err = kErrBadRequest;
            return script;
        }
        const int level = Util::JsonValue::getInt(request, "assistLevel");
        const DataBase::MasterAssistPointArray* table = sampleAssistTable();
        const auto* record = table ? table->getRecord(level, false) : nullptr;
        if (level != assistLevel_ || !record || record->ruby <= 0 || record->ruby > shopRubiesHeld()) {
            script.err = kRubyShortErr;
            return script;
        }
        shopRubiesSpent_ += record->ruby;
        ++assistLevel_;
        Json::Value& info = script.answerMembers["playerinfo"];
        info["rubyCount"] = shopRubiesHeld();
        info["assistPtLevel"] = assistLevel_;
        return script;
    });
}

}  // namespace devserver
