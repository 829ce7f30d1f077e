// Answers the town reads: the first byte picks the reader (0 the loading
// scene's town data batch, 1 its login, 2 the town controller's field badge
// counts; bit 2 makes it a later visit), the rest is the answer's JSON (a text
// that does not parse arrives as no answer at all). Nothing may crash; the
// batch leaves the scene waiting, answered or empty, the defence cost is at
// least 1, a login is done only without an error, and the badge counts stay
// in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    static bool first = true;
    if (first) engine::resetAllState();
    first = false;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Json::Value answer;
    const bool parsed = Util::JsonValue::parse(text, answer);
    Entry::sbFirstLogin = (data[0] & 4) == 0;
    {
        engine::AutoreleasePool pool;
        switch (data[0] & 3) {
            case 0: {
                CastleTownEntry* scene = CastleTownEntry::create(false);
                if (!scene) std::abort();
                scene->onHttpReceiveCB_All(parsed ? &answer : nullptr, static_cast<int>(text.size()), "", nullptr);
                const int state = scene->getRequestState();
                if (state != CastleTownEntry::kReqSending && state != CastleTownEntry::kReqAnswered &&
                    state != CastleTownEntry::kReqEmpty)
                    std::abort();
                if (scene->getDefenseCostID() < 1) std::abort();
                scene->onExit();
                break;
            }
            case 1: {
                CastleTownEntry* scene = CastleTownEntry::create(false);
                if (!scene) std::abort();
                scene->loginCallback(parsed ? &answer : nullptr, static_cast<int>(text.size()), "", nullptr);
                const Json::Value& first = Util::JsonValue::at(Util::JsonValue::getArray(answer, "actResult"), 0);
                if (scene->isLoginDone() && Util::JsonValue::getInt(first, "err", 1) != 0) std::abort();
                scene->onExit();
                break;
            }
            default: {
                CslTown::MainController* town = CslTown::MainController::create();
                if (!town) std::abort();
                CslTown::ActCmdMgr::msLastErr = 0;
                town->requestFieldBadgeCountCallback(answer);
                if (town->getAbleOnHoldCount() < 0) std::abort();
                if (town->getFriendBadgeCount() != 0) std::abort();  // no badge was made
                break;
            }
        }
    }
    engine::resetAllState();
    return 0;
}
