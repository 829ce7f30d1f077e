#include "Battle/Scene/RestartData.h"

#include <json/json.h>

#include "Battle/Simulation/BattleConst.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"

namespace BtlClient {

bool RestartData::msbEnableSave = false;

namespace {

const bool kResetRegistered = [] {
    engine::registerStateReset("BtlClient::RestartData", [] { RestartData::setSaveEnabled(false); });
    return true;
}();

void useCipher() {
    if (!Util::SaveData::isEncryptDataType(RestartData::kFlagRecord))
        Util::SaveData::addEncryptDataType(RestartData::kFlagRecord);
}

}  // namespace

bool RestartData::isExistRestartData() { return Util::SaveData::getInt(kFlagRecord, "enable", 0) != 0; }

void RestartData::writeRestartFlag(bool on) {
    useCipher();
    Json::Value flag(Json::objectValue);
    flag["enable"] = on ? 1 : 0;
    flag["ver"] = Battle::BATTLE_VERSION;
    flag["edi"] = 0;
    Util::SaveData::set(kFlagRecord, flag);
}

void RestartData::flashSaveData() { Util::SaveData::save(); }

void RestartData::eraseRestartFlag() {
    writeRestartFlag(false);
    flashSaveData();
}

}  // namespace BtlClient
