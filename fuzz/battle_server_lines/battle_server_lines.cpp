// The development battle server's client lines: the input is what one client
// sends down its socket, cut into lines as the server cuts it; each complete
// line is handed to the room as that connection's, and the room takes a step
// after each. Nothing may crash, leak or overflow, and the room must stay in
// one of its states.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../FuzzRoom.h"
#include "../FuzzScratch.h"
#include "BattleRoomServer.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr size_t kMaxLines = 64;

}  // namespace

// Each input ends with the reset (all but the master data), so the one
// before the first input is all an input needs to start as every other does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::resetAllState();
    keepRoomMasterData([](DataBase::MasterData& master) {
        check(master.mMasterUnitParameterArray.initWithJsonText(
            "{\"ParamArray\":[{\"ID\":10000,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,\"cost\":1,"
            "\"tapAction\":1}]}"));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useFuzzScratchFolder();
    {
        battleserver::ServerOptions options;
        options.cpuUserID = 202;
        // Declarations with team counts seat these and made-up users beside them.
        options.moreCpuUserIDs = {203};
        options.allyUserIDs = {204};
        options.countDownSeconds = 0;
        battleserver::BattleRoomServer server(options);
        check(server.startRoom());
        std::string remainder;
        std::vector<std::string> lines;
        Util::JsonRPC::cutLines(remainder, reinterpret_cast<const char*>(data), size, lines);
        unsigned user = 0;
        size_t n = 0;
        for (const std::string& line : lines) {
            if (++n > kMaxLines) break;
            // The connection binds as the server binds it.
            const unsigned bound = server.handleLine(line, user);
            check(user == 0 || bound == user);
            user = bound;
            server.step();
            const int state = server.getRoomState();
            check(state >= 0 && state <= 29);
        }
        for (int i = 0; i < 8; ++i) server.step();
        check(server.getReceivedLineCount() == static_cast<int>(std::min(lines.size(), kMaxLines)));
    }
    engine::resetAllStateKeepingMemos();
    return 0;
}
