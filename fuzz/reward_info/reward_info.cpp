// Feeds arbitrary JSON to the readers of reward lists and hunt fields that
// come from server answers: the struggle rewards of a battle report, the
// stadium's rewards, a treasure-hunt field, the hunt's field list and its
// completion (rewards, medals and their tap schedule). Members of the wrong type read
// as 0; nothing may throw or crash.
#include <cstddef>
#include <cstdint>

#include "BattleEntry/AuiStdmEntry.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/ui/CsltUITreasureDialog.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"
#include "Event/UITreasureResult.h"
#include "Event/UITreasureSelect.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const char*) {});
        return true;
    }();
    (void)quiet;
    Json::Value answer;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, answer);

    CslTown::UIStruggleRewardDialog::RewardInfoList struggle;
    CslTown::UIBtlReport::readStruggleRewards(answer, struggle);
    if (struggle.size() > CslTown::UIBtlReport::kStruggleRewardMax) __builtin_trap();
    std::vector<CslTown::UIStadiumResultRewardDialog::RewardInfo> stadium;
    CslTown::AuiStadiumMain::readRewards(answer, stadium);

    // Each element on its own, whatever its type.
    const CslTown::UIStruggleRewardDialog::RewardInfo one(answer);
    const CslTown::UIStadiumResultRewardDialog::RewardInfo other(answer);
    const CsltUITreasureDialog::TreasureParam field(answer);
    if (answer.isArray())
        for (const Json::Value& e : answer) {
            const CslTown::UIStruggleRewardDialog::RewardInfo a(e);
            const CslTown::UIStadiumResultRewardDialog::RewardInfo b(e);
            const CsltUITreasureDialog::TreasureParam c(e);
            (void)a;
            (void)b;
            (void)c;
        }
    (void)one;
    (void)other;
    (void)field;

    const auto fields = CslTown::UITreasureSelect::readList(answer);
    if (!answer.isArray() && !fields.empty()) __builtin_trap();
    const auto rewards = CslTown::UITreasureResult::readRewards(answer);
    if (rewards.counts.size() != rewards.itemIDs.size() || rewards.kinds.size() != rewards.itemIDs.size())
        __builtin_trap();
    // A small limit keeps the schedule's drawing short.
    const int medals = CslTown::UITreasureResult::readMedalCount(answer, 200);
    if (medals < 0 || medals > 200) __builtin_trap();
    int sum = 0;
    for (int tap : CslTown::UITreasureResult::drawTapSchedule(medals)) {
        if (tap < 1 || tap > 5) __builtin_trap();
        sum += tap;
    }
    if (sum != medals) __builtin_trap();
    if (CslTown::UITreasureResult::calcCountUpStep(medals) < 0) __builtin_trap();
    return 0;
}
