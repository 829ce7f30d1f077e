#include "Battle/Scene/RestartData.h"

#include <json/json.h>

#include <cstring>

#include "Battle/Scene/BattleClientInfo.h"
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

bool RestartData::getBattleCliendInfo(BattleClientInfo& info) {
    const Json::Value* record = Util::SaveData::get(kRecord);
    if (!record || !record->isObject() || !(*record)["bci"].isObject()) return false;
    info.setByJson((*record)["bci"]);
    // The units' places, saved once the battle was under way.
    const Json::Value& location = (*record)[kUnitLocationKey];
    if (location.isString() && !location.asString().empty()) {
        info.restartBackupData()->unitLocationText = location.asString();
    }
    return true;
}

namespace {

const Json::Value& tournamentRecord() {
    static const Json::Value kNone;
    const Json::Value* record = Util::SaveData::get(kTournamentRecord);
    if (!record || !record->isObject() || !(*record)["bci"].isObject()) return kNone;
    return (*record)["bci"];
}

uint64_t readU64(const Json::Value& v, const char* key) {
    const Json::Value& m = v.isObject() ? v[key] : v;
    if (m.isUInt64()) return m.asUInt64();
    return 0;
}

}  // namespace

uint64_t GetLastTournamentIDFromSaveData() { return readU64(tournamentRecord(), "tid"); }

void ClearLastTournamentIDToSaveData() {
    Util::SaveData::set(kTournamentRecord, Json::Value(Json::objectValue));
    Util::SaveData::save();
}

void LoadBattleClientInfoOfTournament() {
    const Json::Value& bci = tournamentRecord();
    if (!bci.isObject()) return;
    gBattleClientInfo.setByJson(bci);
    // The battle form keeps no address; the tournament's record adds it.
    const Json::Value& ip = bci["ipAddr"];
    if (ip.isString() && ip.asString().size() < sizeof(gBattleClientInfo.ipAddr)) {
        std::memcpy(gBattleClientInfo.ipAddr, ip.asCString(), ip.asString().size() + 1);
    }
}

}  // namespace BtlClient
