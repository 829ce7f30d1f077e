// The raid placement record as the game server sends it: arbitrary bytes as
// its JSON text. Nothing may crash; what reads back must write the same text
// again, and every query must stay within the record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleQuestLocData.h"
#include "Util/JsonValue.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string written(const BattleQuestLocData& q) {
    Json::Value out(Json::objectValue);
    q.getToJsonValue(out, true);
    return Util::JsonValue::toCompactString(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BattleQuestLocData q;
    if (!q.setWithJsonString(text)) {
        check(!q.isEffective() && q.lines.empty());
        return 0;
    }

    const int units = q.getLocUnitCount();
    check(q.isEffective() == (units > 0));
    check(q.getBossUnitCount() <= units);
    for (int i = -1; i <= units; ++i) {
        IXYH cell;
        check(q.getUnitMyIPosWithLocIndex(i, cell) == (i >= 0 && i < units));
        q.getUnitIDWithLocIndex(i);
        q.isBossUnitWithLocIndex(i);
    }
    std::vector<BattleQuestLocData::UnitIDPos> placed;
    std::vector<unsigned> indices;
    size_t listed = 0;
    for (const BattleQuestLocData::LocLine& line : q.lines) {
        q.getUnitIDPosArrayWithLineIndex(placed, line.idx);
        q.editEnumerateLocUnitIndexWithLineIndex(indices, line.idx);
        for (unsigned i : indices) check(static_cast<int>(i) < units);
        listed += placed.size();
    }
    q.getUnitIDPosArrayWithLineIndex(placed, 0);
    check(listed + placed.size() <= static_cast<size_t>(units) * (q.lines.size() + 1));

    // The battle room's walk over the lines ends: each trigger flags one line.
    for (size_t steps = 0; steps <= q.lines.size() + 1; ++steps) {
        const int line = q.getClearLineIndex(INT32_MIN);
        if (line == -1) break;
        q.setCheckClearLine(line);
    }
    check(q.getClearLineIndex(INT32_MIN) == -1);

    // Written, read and written again: the same text.
    const std::string first = written(q);
    BattleQuestLocData back;
    check(back.setWithJsonString(first));
    check(written(back) == first);

    // Editing never reaches outside the lists.
    back.editMovePos(back.getMaxLineIndex(), -1000000);
    back.editAppendLocUnit(1, back.getMaxLineIndex(), IXYH(3, 3, 0), true);
    back.editSetLocUnitPos(0, IXYH(INT32_MAX, INT32_MIN, 0));
    back.editRemoveLine(back.getMaxLineIndex());
    back.editRemoveLocUnit(back.getLocUnitCount() - 1);
    IXYH cell;
    back.getUnitMyIPosWithLocIndex(0, cell);
    return 0;
}
