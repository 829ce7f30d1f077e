// The tutorial's "replay.txt" as it may arrive in a downloaded archive: read
// with a small cap. A refusal gives a reason and leaves the replay empty; an
// accepted text holds commands and its decoded bytes load again the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Battle/Protocol/ReplayData.h"
#include "Tutorial/TutorialReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kCap = 1u << 20;
    Battle::ReplayData replay;
    std::string error;
    const bool ok = Tutorial::decodeReplayText(reinterpret_cast<const char*>(data), size, kCap, replay, error);
    if (!ok) {
        if (error.empty() || replay.isEffective()) __builtin_trap();
        return 0;
    }
    if (!error.empty() || !replay.isEffective() || size > kCap) __builtin_trap();
    const auto bytes = replay.getSaveDataBytes();
    Battle::ReplayData again;
    if (!again.setSaveData(bytes.data(), bytes.size())) __builtin_trap();
    if (again.getProtocolCount() != replay.getProtocolCount()) __builtin_trap();
    return 0;
}
