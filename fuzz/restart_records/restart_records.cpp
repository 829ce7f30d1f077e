// The restart records as the device's store hands them back: arbitrary bytes
// as save record 8 (the restart data), 9 (its flag) and 22 (the tournament
// re-entry), each read by its reader. Nothing may crash or leak; a refused
// record leaves the parameters as they were, and an address is never longer
// than its buffer (a tournament record without one still loads).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../FuzzScratch.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int no : {BtlClient::RestartData::kRecord, BtlClient::RestartData::kFlagRecord, BtlClient::kTournamentRecord})
        Util::SaveData::set(no, text);

    BattleClientInfo& info = gBattleClientInfo;
    info.clear(7);
    BtlClient::RestartData::isExistRestartData();
    BtlClient::RestartData::isEnableVersion();
    BtlClient::RestartData::isLatestEdition();
    if (BtlClient::RestartData::getBattleCliendInfo(info)) {
        std::vector<int> ids;
        Json::Value answer;
        for (uint32_t user : {0u, 1u, 7u, 4294967295u}) {
            info.getBackupedUserInfoResponse(answer, user);
            info.getBackupedSelectedUnitIDArray(ids, user);
            info.getBackupedSelectedSubLeaderUnitIDArray(ids, user);
            info.getBackupedBadgeInfoArray(ids, user);
        }
        Battle::PauseParams params;
        info.getBackupedPauseParams(params);
        std::vector<Battle::UnitLocationInfo> units;
        info.getBackupedUnitLocation(units);
        std::vector<Battle::BulletLocationInfo> bullets;
        info.getBackupedBulletLocation(bullets);
        BattleQuestLocData subdue;
        info.getBackupedSubdueLocData(subdue);
        // What was read writes a record that reads back.
        BtlClient::RestartData::setSaveEnabled(true);
        check(BtlClient::RestartData::saveRestartData(info));
        info.clear(7);
        check(BtlClient::RestartData::getBattleCliendInfo(info));
    }
    check(!info.hasServerAddress());
    BtlClient::GetLastTournamentIDFromSaveData();
    // A record with "bci" loads, address or not; whatever it held fits its buffer.
    if (BtlClient::LoadBattleClientInfoOfTournament()) check(std::strlen(info.ipAddr) < BattleClientInfo::kIpAddrSize);
    info.clear(0);
    engine::resetAllState();
    return 0;
}
