// Feeds an arbitrary answer to the readers of the training answers: the
// friends' thanks ("traAssist"), the dispatch of a friend training
// ("winLoseData" with "resultList") and the collection of its ball, as the
// whole answer and as each member of an object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CastleTown/growth/ExpBallCtrl.h"
#include "CastleTown/growth/FriendTrainingCtrl.h"
#include "CastleTown/growth/TrainingCtrl.h"
#include "Util/JsonValue.h"

namespace {

void feed(const Json::Value& v) {
    std::vector<CslTown::TrainingCtrl::AssistThanks> thanks;
    CslTown::TrainingCtrl::readAssistThanks(v, thanks);
    if (thanks.size() > CslTown::TrainingCtrl::kMaxThanks) __builtin_trap();
    CslTown::FriendTrainingCtrl::DispatchResult result;
    if (CslTown::FriendTrainingCtrl::readDispatchAnswer(v, result) &&
        (result.results.empty() || result.results.size() > CslTown::ExpBallCtrl::kMaxResults))
        __builtin_trap();
    std::vector<CslTown::ExpBallCtrl::Result> results;
    CslTown::ExpBallCtrl::readWinLoseData(Util::JsonValue::member(v, "winLoseData"), results);
    CslTown::ExpBallCtrl::readWinLoseData(v, results);
    if (results.size() > CslTown::ExpBallCtrl::kMaxResults) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    feed(value);
    for (const auto& name : Util::JsonValue::memberNames(value)) feed(value[name]);
    return 0;
}
