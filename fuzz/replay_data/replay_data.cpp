// Saved replay bytes as they arrive from outside (a downloaded battle
// report): loaded in either form; a loaded replay must save again in both
// forms and load back to the same texts, and its user list must read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Protocol/ReplayData.h"

namespace {
std::vector<std::string> textsOf(const Battle::ReplayData& data) {
    std::vector<std::string> out;
    for (size_t i = 0; i < data.getProtocolCount(); ++i) out.push_back(data.getProtocolString(i));
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Battle::ReplayData replay;
    if (!replay.setSaveData(data, size)) {
        if (replay.getLastError().empty()) __builtin_trap();
        return 0;
    }
    const std::vector<std::string> texts = textsOf(replay);
    std::vector<unsigned> users;
    replay.getUserIDWithTeamIndex(users, 1);
    (void)replay.isExistUser(1);

    if (texts.empty()) {
        if (replay.getSaveDataSize() != 0) __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> plain = replay.getSaveDataBytes();
    if (plain.size() != replay.getSourceSaveDataSize()) __builtin_trap();
    if (replay.compressAppendedData() == 0) __builtin_trap();
    const std::vector<uint8_t> packed = replay.getSaveDataBytes();
    for (const std::vector<uint8_t>* form : {&plain, &packed}) {
        Battle::ReplayData again;
        if (!again.setSaveData(form->data(), form->size())) __builtin_trap();
        if (textsOf(again) != texts) __builtin_trap();
    }
    return 0;
}
