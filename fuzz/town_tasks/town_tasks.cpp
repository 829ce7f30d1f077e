// Feeds arbitrary text as the task files, as the "user/queryTask" statuses
// and the "user/getTaskBonus" answer's task, and as the "help/info" answer
// to the HUD's help list.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/UIActivity.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"

// Parses the input twice: once into the rows used as both tasks and bases, once into a value that
// supplies the statuses, the id of the task to mark as prized and the help answer. The task lists
// are built from the store, sorted and queried before the HUD takes that same value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const Json::Value files = CslTown::UIActivity::paramArrayOf(text, text + size);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Whatever a failed parse left behind is replaced by null, so the later readers never see half
    // an answer.
    if (!reader->parse(text, text + size, &value, &errors)) value = Json::Value();
    CslTown::ActivityStore store;
    store.tasks = files;
    store.bases = files;
    store.statuses = Util::JsonValue::member(value, "statuses");
    Util::DateTime now;
    // A fixed time instead of the clock lets an input build the same lists on every run.
    now.parse("2026-12-29 08:00:00");
    auto tabs = CslTown::UIActivity::buildTasks(store, now);
    for (auto& [type, list] : tabs) {
        std::stable_sort(list.begin(), list.end());
        for (CslTown::ActivityData& d : list) {
            (void)d.canGetAward();
            (void)d.getPriority();
            if (d.getID() == Util::JsonValue::getInt(value, "taskid")) d.setPrized();
        }
    }
    CslTownWidget hud;
    hud.recvGetHelpRequest(value);
    hud.updateHelpInfoSec(1.f);
    (void)hud.getHelpCount();
    return 0;
}
