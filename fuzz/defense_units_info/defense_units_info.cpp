// Feeds arbitrary text as a stored defence placement to the placement
// record's reader, then writes it back and reads that again: a text that is
// read must round-trip, and the placement rules must answer for what it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CastleTown/DefenseUnitsInfo.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::resetAllState();
    DefenseUnitsInfo info;
    if (info.setWithJsonText(text)) {
        const std::string written = info.getJsonText();
        DefenseUnitsInfo back;
        if (!back.setWithJsonText(written)) __builtin_trap();
        if (back.mLocations.size() != info.mLocations.size() || back.mBases.size() != info.mBases.size())
            __builtin_trap();
        if (back.getJsonText() != written) __builtin_trap();
        info.isEnableLocateUnitID_RC(info.refLastLocation().unitID, true);
        info.popLocation_RC();
        std::vector<int> deck;
        info.getLocatedUnitIDArray(deck, true);
    } else if (info.getLocatedCountOfAll() != 0 || !info.mBases.empty()) {
        __builtin_trap();
    }
    engine::resetAllState();
    return 0;
}
