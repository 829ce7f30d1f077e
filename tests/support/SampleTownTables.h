#pragma once
// The sample town's building tables, read from the packaged masters, for the
// fixtures that lay out a town.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "CastleTown/MasterData/MasterData.h"

namespace towntest {

// The value table is left out for fixtures that set their own values.
inline ::testing::AssertionResult loadSampleTownTables(DataBase::MasterData& master, bool withValues) {
    for (auto [table, file] : std::initializer_list<std::pair<DataBase::MasterBaseArray*, const char*>>{
             {&master.mMasterLabArray, "MasterLab.json"},
             {&master.mMasterTrainingArray, "MasterTraining.json"},
             {&master.mMasterCastleArray, "MasterCastle.json"},
             {&master.mMasterVaultArray, "MasterVault.json"},
             {&master.mMasterStorageArray, "MasterStorage.json"},
             {&master.mMasterFarmArray, "MasterFarm.json"},
             {&master.mMasterWallArray, "MasterWall.json"},
             {&master.mMasterCannonArray, "MasterCannon.json"},
             {&master.mMasterEventArray, "MasterEvent.json"},
             {&master.mMasterValueArray, "MasterValue.json"}}) {
        if (table == &master.mMasterValueArray && !withValues) continue;
        if (!table->initWithJsonFile(file)) return ::testing::AssertionFailure() << file;
    }
    if (!master.mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json"))
        return ::testing::AssertionFailure() << "MasterBuguCastle.json";
    return ::testing::AssertionSuccess();
}

}  // namespace towntest
