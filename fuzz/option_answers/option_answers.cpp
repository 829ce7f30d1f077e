// The option screens' server answers: arbitrary bytes as the shout list,
// the ruby breakdown and the trophy points. Nothing may crash; the shout
// list keeps at most the layout's four slots, each with the ID the element
// carried, and the record figures fall back to zeros.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Event/UIOptionRecords.h"
#include "Event/UIOptionShout.h"
#include "Util/JsonValue.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    static const char kEmpty[1] = {0};
    if (!begin) begin = kEmpty;
    Json::Value answer;
    Util::JsonValue::parse(std::string(begin, size), answer);

    const auto slots = CslTown::UIOptionShout::readSlots(answer);
    check(slots.size() <= static_cast<std::size_t>(CslTown::UIOptionShout::kSlotCount));
    if (!answer.isArray()) check(slots.empty());
    Json::ArrayIndex next = 0;
    for (const auto& slot : slots) {
        // Each slot is the next element in order that carries an integer "shoutID".
        while (next < answer.size() && !Util::JsonValue::isInt(answer[next], "shoutID")) ++next;
        check(next < answer.size());
        check(answer[next]["shoutID"].asInt() == slot.shoutID);
        ++next;
    }

    const auto rubies = CslTown::UIOptionRuby::readCounts(answer);
    if (!answer.isObject()) check(rubies.paid == 0 && rubies.free == 0);
    const auto points = CslTown::UIOptionTrophyPt::readPoints(answer);
    if (!answer.isObject()) check(points.solo == 0 && points.multi == 0 && points.grade[2] == 0);
    return 0;
}
