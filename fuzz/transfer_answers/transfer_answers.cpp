// The data transfer's server answers: arbitrary bytes as a one-action answer
// and as the responses of the code look-up and the transfer. Nothing may
// crash; an answer without an "actResult" element is a failed request, an
// account found keeps its defaults where a member is absent or of the wrong
// type, and a moved account without a text "authID" names none.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Event/UIOptionDataChange.h"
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
    using CslTown::UIOptionDataChange;

    Json::Value response;
    const int err = UIOptionDataChange::readAlone(&answer, response);
    const Json::Value& list = answer.isObject() ? answer["actResult"] : Json::Value::nullSingleton();
    if (!list.isArray() || list.empty() || !list[0].isObject()) check(err == -1 && response.isNull());
    check(UIOptionDataChange::readAlone(nullptr, response) == -1);

    for (const Json::Value* r : {&answer, &response}) {
        const CslTown::FriendInfo found = UIOptionDataChange::readAccount(*r);
        if (!Util::JsonValue::isInt(*r, "unitID")) check(found.mLeaderUnitID == 10000);
        if (!Util::JsonValue::isInt(*r, "castleLv")) check(found.mCastleLv == 1);
        if (!Util::JsonValue::isInt(*r, "leagueClass")) check(found.mLeagueClass == 0);
        const UIOptionDataChange::MovedAccount moved = UIOptionDataChange::readMoved(*r);
        if (!Util::JsonValue::isString(*r, "authID")) check(moved.authID.empty());
        if (!Util::JsonValue::isString(*r, "name")) check(moved.name == "UNKNOWN");
    }
    return 0;
}
