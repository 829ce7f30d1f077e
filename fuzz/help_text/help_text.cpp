// Friends' help texts handed to a running offline room: each input line is
// one text ("dummy", a "data=" form, or anything). Nothing may crash, leak
// or overflow; every record is for team 0, 1 or 2 with its shots, no two
// records share a friend and an action, and battle frames with the records
// keep their shots between 0 and the count.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzRoom.h"
#include "../FuzzScratch.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr size_t kMaxLines = 64;
constexpr int kShots = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    // The master data stays empty and kept (FuzzRoom.h).
    static bool first = true;
    if (first) {
        engine::resetAllState();
        keepRoomMasterData([](DataBase::MasterData&) {});
    }
    first = false;
    useFuzzScratchFolder();
    Util::InitRand(3u);
    {
        FuzzRoom fixture(false);
        BtlServer::BattleServerFacilitator& room = fixture.room();
        room.setHelpShotCount(kShots);
        const std::string text(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        for (size_t line = 0; start <= text.size() && line < kMaxLines; ++line) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            room.recvDataViaPHP(text.substr(start, end - start));
            start = end + 1;
        }
        const auto& records = room.getHelpRequests();
        for (size_t i = 0; i < records.size(); ++i) {
            check(records[i].team >= 0 && records[i].team <= 2);
            for (size_t j = i + 1; j < records.size(); ++j)
                check(records[i].userID != records[j].userID || records[i].action != records[j].action);
        }
        BattleData& world = fixture.world();
        for (int frame = 0; frame < 90; ++frame) room.updateRecvDataViaPHP(world);
        for (const auto& record : records) check(record.shotsLeft >= 0 && record.shotsLeft <= kShots);
    }
    engine::resetAllStateKeepingMemos();
    return 0;
}
