/*
 * Moves a battle's start parameters and its backup between memory, the save records and the local
 * battle server. Saving builds one record, sets it and the restart flag, and only then writes the
 * store out; loading parses the parameter text first, fills the info from it and then fills the
 * backup the info hands out. Loading looks at neither the enable flag nor the battle version, so
 * isExistRestartData and isEnableVersion are separate questions for the caller. The tournament
 * functions work on a record of their own through gBattleClientInfo and do not depend on the
 * switch that turns restart saving on.
 */
#include "Battle/Scene/RestartData.h"

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Server/ReadyStartParams.h"
#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/BattleRecords.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace BtlClient {

// Starts off, so until setSaveEnabled(true) is called saveRestartData stores no battle and clears
// the flag instead.
bool RestartData::msbEnableSave = false;

namespace {

using Util::JsonValue;

// The initialiser runs the registration once, while the program's static objects are set up; the
// constant's value itself carries nothing. The callback puts the switch back to its starting
// value, off.
const bool kResetRegistered = [] {
    engine::registerStateReset("BtlClient::RestartData", [] { RestartData::setSaveEnabled(false); });
    return true;
}();

// Start-up marks both records enciphered; a test or tool that writes them
// first gets the same form.
void useCipher() {
    // Both record writers call this before they set anything, so it runs many times; the test
    // before adding keeps a record from being marked twice.
    for (int no : {RestartData::kRecord, RestartData::kFlagRecord}) {
        if (!Util::SaveData::isEncryptDataType(no)) Util::SaveData::addEncryptDataType(no);
    }
}

// An entry that exists with an empty text still answers true, unlike copyText below. When the user
// has no entry, `out` keeps what it held.
bool copyEntry(const RestartData::TextByUser& map, uint32_t user, std::string& out) {
    const auto found = map.find(user);
    if (found == map.end()) return false;
    out = found->second;
    return true;
}

// The single texts have no separate presence flag: empty means not taken, and `out` is then left
// alone.
bool copyText(const std::string& text, std::string& out) {
    if (text.empty()) return false;
    out = text;
    return true;
}

// [{"id": user, "st": text}] in ascending user order, as compact text.
std::string mapText(const RestartData::TextByUser& map) {
    // The result is a string that itself holds JSON, so a reader has to parse twice: first the
    // record, then this member. A map of user 7 with the text "[1,2]" becomes
    // [{"id":7,"st":"[1,2]"}], where "st" is again text and not an array.
    Json::Value list(Json::arrayValue);
    for (const auto& [user, text] : map) {
        Json::Value entry(Json::objectValue);
        entry["id"] = user;
        entry["st"] = text;
        list.append(entry);
    }
    return JsonValue::toCompactString(list);
}

// An empty map leaves its key out altogether, and the loader relies on that: without the selected
// unit key it stops after the parameters and the user info responses. A backup with no unit
// selection therefore reads back without its snapshot, even if the snapshot texts were written.
void putMap(Json::Value& record, const char* key, const RestartData::TextByUser& map) {
    if (!map.empty()) record[key] = mapText(map);
}

void putText(Json::Value& record, const char* key, const std::string& text) {
    if (!text.empty()) record[key] = text;
}

// The map emptied, then rebuilt from a text member that parses to an array;
// elements without a non-zero unsigned "id" or a text "st" are skipped.
void rebuildMap(const Json::Value& record, const char* key, RestartData::TextByUser& map) {
    // Clearing comes before the checks, so a missing or malformed member ends as an empty map and
    // never as a mix of old and new entries.
    map.clear();
    const Json::Value& member = JsonValue::member(record, key);
    if (!member.isString()) return;
    Json::Value list;
    if (!JsonValue::parse(member.asString(), list) || !list.isArray()) return;
    for (const Json::Value& entry : list) {
        const Json::Value& id = JsonValue::member(entry, "id");
        // isUInt turns down negative numbers and anything above 32 bits, which makes the
        // conversion on the next line exact.
        if (!id.isUInt()) continue;
        const uint32_t user = id.asUInt();
        const Json::Value& text = JsonValue::member(entry, "st");
        if (user == 0 || !text.isString()) continue;
        // When an id appears twice, the later element replaces the earlier one.
        map[user] = text.asString();
    }
}

// Unlike rebuildMap, nothing is cleared here: a missing member or one of another type leaves the
// text that `out` already had.
void readText(const Json::Value& record, const char* key, std::string& out) {
    const Json::Value& member = JsonValue::member(record, key);
    if (member.isString()) out = member.asString();
}

}  // namespace

// --- the backup's members

bool RestartData::getBackupedUserInfoResponseStr(uint32_t user, std::string& out) const {
    return copyEntry(userInfoResponses, user, out);
}
bool RestartData::getBackupedSelectedUnitIDArrayStr(uint32_t user, std::string& out) const {
    return copyEntry(selectedUnitIDArrays, user, out);
}
bool RestartData::getBackupedSelectedSubLeaderUnitIDArrayStr(uint32_t user, std::string& out) const {
    return copyEntry(selectedSubLeaderUnitIDArrays, user, out);
}
bool RestartData::getBackupedBadgeInfoArrayStr(uint32_t user, std::string& out) const {
    return copyEntry(badgeInfoArrays, user, out);
}
bool RestartData::getBackupedPauseParamsStr(std::string& out) const { return copyText(pauseParamsText, out); }
bool RestartData::getBackupedUnitLocationStr(std::string& out) const { return copyText(unitLocationText, out); }
bool RestartData::getBackupedBulletLocationStr(std::string& out) const { return copyText(bulletLocationText, out); }
bool RestartData::getBackupedSubdueStr(std::string& out) const { return copyText(subdueText, out); }

// --- the restart flag and record

bool RestartData::isExistRestartData() { return Util::SaveData::getInt(kFlagRecord, kKeyEnable, 0) != 0; }

bool RestartData::isEnableVersion() {
    const Json::Value* flag = Util::SaveData::get(kFlagRecord);
    // A missing record, a missing version and one that is not an integer all end as a value that
    // fails isInt, so the answer is false in each case.
    const Json::Value& version = flag ? JsonValue::member(*flag, kKeyVersion) : JsonValue::null();
    return version.isInt() && version.asInt() == Battle::BATTLE_VERSION;
}

// The fallback is 0, so a flag record without an edition counts as the latest one; isEnableVersion
// answers the other way when its member is missing.
bool RestartData::isLatestEdition() { return Util::SaveData::getInt(kFlagRecord, kKeyEdition, 0) == 0; }

void RestartData::writeRestartData(const Json::Value& record) {
    useCipher();
    Util::SaveData::set(kRecord, record);
}

void RestartData::writeRestartFlag(bool on) {
    useCipher();
    // The record is built anew on each call, so clearing the flag also stamps the current version.
    // After an erase isEnableVersion still answers true, and only "enable" tells that there is
    // nothing to resume.
    Json::Value flag(Json::objectValue);
    flag[kKeyEnable] = on ? 1 : 0;
    flag[kKeyVersion] = Battle::BATTLE_VERSION;
    flag[kKeyEdition] = 0;
    Util::SaveData::set(kFlagRecord, flag);
}

void RestartData::flashSaveData() { Util::SaveData::save(); }

void RestartData::eraseRestartFlag() {
    writeRestartFlag(false);
    flashSaveData();
}

bool RestartData::saveRestartData(const BattleClientInfo& info) {
    // A null backup means none was ever made for this info; the temporary below then yields a
    // record with the parameters alone.
    if (const RestartData* backup = info.getRestartBackup()) return saveRestartData(info, *backup);
    return saveRestartData(info, RestartData());
}

Json::Value RestartData::makeRecord(const BattleClientInfo& info, const RestartData& backup) {
    Json::Value bci(Json::objectValue);
    info.getToJsonValue(bci);
    Json::Value record(Json::objectValue);
    // The parameters go in as text, not as a nested object, and getBattleCliendInfo accepts only
    // text here. The tournament record uses the same key for a real object, so the two forms
    // cannot be read by each other's loader.
    record[kKeyClientInfo] = JsonValue::toCompactString(bci);
    putMap(record, kKeyUserInfoResponses, backup.userInfoResponses);
    putMap(record, kKeySelectedUnitIDs, backup.selectedUnitIDArrays);
    putText(record, kKeyPauseParams, backup.pauseParamsText);
    putText(record, kKeyUnitLocation, backup.unitLocationText);
    putText(record, kKeyBulletLocation, backup.bulletLocationText);
    putText(record, kKeySubdue, backup.subdueText);
    putMap(record, kKeySelectedSubLeaderIDs, backup.selectedSubLeaderUnitIDArrays);
    putMap(record, kKeyBadgeIDs, backup.badgeInfoArrays);
    return record;
}

bool RestartData::saveRestartData(const BattleClientInfo& info, const RestartData& backup) {
    (void)kResetRegistered;
    // The older battle's data stays in its record, so the flag has to go: left set, it would offer
    // that battle for resuming in place of the current one.
    if (!msbEnableSave) {
        eraseRestartFlag();
        return false;
    }
    // Data and flag are both set before the single save that follows, so one write carries the
    // pair. Saving between them could store a flag that belongs to other data.
    writeRestartData(makeRecord(info, backup));
    writeRestartFlag(true);
    flashSaveData();
    return true;
}

bool RestartData::getBattleCliendInfo(BattleClientInfo& info) {
    const Json::Value* record = Util::SaveData::get(kRecord);
    // All the checks up to the parse come before the first change to `info`; keep any new check
    // above setByJson, or a failed load would leave it half filled.
    if (!record || !record->isObject()) return false;
    const Json::Value& bciText = JsonValue::member(*record, kKeyClientInfo);
    if (!bciText.isString()) return false;
    Json::Value bci;
    if (!JsonValue::parse(bciText.asString(), bci) || !bci.isObject()) {
        engine::log("RestartData: the restart record's parameters do not read");
        return false;
    }
    info.setByJson(bci);
    // Used without a null test, since restartBackupData makes the backup when there is none;
    // getRestartBackup, in contrast, may return null.
    RestartData* backup = info.restartBackupData();
    // The presence test matters because rebuildMap clears first: without the key, the responses
    // already in the backup are kept.
    if (JsonValue::has(*record, kKeyUserInfoResponses))
        rebuildMap(*record, kKeyUserInfoResponses, backup->userInfoResponses);
    // A record of the entry time holds the parameters only.
    if (!JsonValue::has(*record, kKeySelectedUnitIDs)) return true;
    // From here the keys are not tested one by one, so a missing sub-leader or badge member
    // empties its map.
    rebuildMap(*record, kKeySelectedUnitIDs, backup->selectedUnitIDArrays);
    rebuildMap(*record, kKeySelectedSubLeaderIDs, backup->selectedSubLeaderUnitIDArrays);
    rebuildMap(*record, kKeyBadgeIDs, backup->badgeInfoArrays);
    // Another edition's snapshot is not this one's to rebuild.
    if (!isLatestEdition()) return true;
    // A unit location that is not empty is also what makes isBackupedBattleInTheMiddle true, and
    // so what later lets the snapshot through to the server.
    readText(*record, kKeyPauseParams, backup->pauseParamsText);
    readText(*record, kKeyUnitLocation, backup->unitLocationText);
    readText(*record, kKeyBulletLocation, backup->bulletLocationText);
    // The raid placement is not read back: the local server makes it again.
    return true;
}

// --- the local battle server's share

void KeepReadyStartParamsInRestartBackup(const BtlServer::ReadyStartParams& kept, BattleClientInfo& info) {
    RestartData* backup = info.restartBackupData();
    // A user already in the backup gets the newer text, and users absent from `kept` keep their
    // entries. The id lists below go through `info` because the backup stores them as text.
    for (const auto& [user, text] : kept.userInfoResponses) backup->backupUserInfoResponseStr(user, text);
    for (const auto& [user, ids] : kept.selectedUnitIDs) info.backupSelectedUnitIDArray(ids, user);
    for (const auto& [user, ids] : kept.selectedSubLeaderIDs) info.backupSelectedSubLeaderUnitIDArray(ids, user);
    for (const auto& [user, ids] : kept.badgeIDs) info.backupBadgeInfoArray(ids, user);
}

void GiveRestartBackupToReadyStartParams(const BattleClientInfo& info, BtlServer::ReadyStartParams& kept) {
    const RestartData* backup = info.getRestartBackup();
    if (backup == nullptr) return;
    // For a map, a range insert does not replace existing keys, so a response the server already
    // holds wins over the backup's. The id lists below are assigned and do replace what was there.
    kept.userInfoResponses.insert(backup->userInfoResponses.begin(), backup->userInfoResponses.end());
    // One vector serves all three loops; it is copied into `kept` only when the getter has
    // answered true, so a list that could not be read adds no entry.
    std::vector<int> ids;
    for (const auto& entry : backup->selectedUnitIDArrays)
        if (info.getBackupedSelectedUnitIDArray(ids, entry.first)) kept.selectedUnitIDs[entry.first] = ids;
    for (const auto& entry : backup->selectedSubLeaderUnitIDArrays)
        if (info.getBackupedSelectedSubLeaderUnitIDArray(ids, entry.first)) kept.selectedSubLeaderIDs[entry.first] = ids;
    for (const auto& entry : backup->badgeInfoArrays)
        if (info.getBackupedBadgeInfoArray(ids, entry.first)) kept.badgeIDs[entry.first] = ids;
    // The unit location text alone decides this: pause parameters or bullets stored without it are
    // not handed over.
    if (!backup->isBackupedBattleInTheMiddle()) return;
    Battle::PauseParams params;
    if (info.getBackupedPauseParams(params)) {
        kept.hasPauseParams = true;
        kept.pauseParams = params;
    }
    info.getBackupedUnitLocation(kept.unitLocations);
    info.getBackupedBulletLocation(kept.bulletLocations);
}

// --- the tournament re-entry

namespace {

// The result refers into the stored record and is not a copy, so read from it before record 22 is
// set again.
const Json::Value& tournamentRecord() {
    const Json::Value* record = Util::SaveData::get(kTournamentRecord);
    if (!record) return JsonValue::null();
    const Json::Value& bci = JsonValue::member(*record, RestartData::kKeyClientInfo);
    return bci.isObject() ? bci : JsonValue::null();
}

}  // namespace

void SaveBattleClientInfoOfTournament() {
    const BattleClientInfo& info = gBattleClientInfo;
    Json::Value bci(Json::objectValue);
    bci["bm"] = static_cast<int>(info.battleMode);
    bci["sm"] = static_cast<int>(info.subMode);
    bci["ipa"] = info.ipAddr;
    bci["pt"] = info.port;
    bci["rid"] = info.roomID;
    // The 64-bit type keeps ids above 4294967295 whole; the reader asks for the same width.
    bci["crid"] = Json::UInt64(info.chatRoomID);
    bci["tid"] = Json::UInt64(info.tournamentID);
    bci["prnt"] = info.tournamentParent ? 1 : 0;
    bci["luid"] = info.leaderUnitID;
    bci["lunm"] = info.leaderUnitName;
    bci["csllv"] = static_cast<int>(info.castleLv);
    bci["rew"] = info.tournamentReward;
    Json::Value record(Json::objectValue);
    record[RestartData::kKeyClientInfo] = bci;
    Util::SaveData::set(kTournamentRecord, record);
    Util::SaveData::save();
}

// 0 stands for no tournament: a missing or emptied record gives a null value here, which fails the
// isUInt64 test.
uint64_t GetLastTournamentIDFromSaveData() {
    const Json::Value& tid = JsonValue::member(tournamentRecord(), "tid");
    return tid.isUInt64() ? tid.asUInt64() : 0;
}

// With "bci" gone, the id reads as 0 and LoadBattleClientInfoOfTournament answers false.
void ClearLastTournamentIDToSaveData() {
    Util::SaveData::set(kTournamentRecord, Json::Value(Json::objectValue));
    Util::SaveData::save();
}

bool LoadBattleClientInfoOfTournament() {
    const Json::Value& bci = tournamentRecord();
    if (!bci.isObject()) return false;
    BattleClientInfo& info = gBattleClientInfo;
    // Reached only once the record is known to be there, so without one the global info is
    // untouched. A refusal further down leaves it cleared, with the mode already set.
    info.clear(CslTown::GetCurrentUserID());
    info.setMode(static_cast<Battle::BattleMode>(JsonValue::getInt(bci, "bm")),
                 static_cast<Battle::SubMode>(JsonValue::getInt(bci, "sm")), false);
    // The address buffer is 128 bytes: a longer text is refused, not cut.
    const std::string address = JsonValue::getString(bci, "ipa");
    // The longest address that fits is 127 characters plus the terminator. A zero character inside
    // is refused as well, because c_str() below would end the text at that point.
    if (address.size() >= BattleClientInfo::kIpAddrSize || address.find('\0') != std::string::npos) {
        engine::log("RestartData: the tournament record's address is refused");
        return false;
    }
    // The user's name is the current one, not a stored one; the record supplies the leader, castle
    // level and reward. The setter's answer is passed on as the result.
    return info.setIpAddrAndPortAndTournamentParameter(
        address.c_str(), JsonValue::getInt(bci, "pt"), JsonValue::getInt(bci, "rid"),
        JsonValue::getUInt64(bci, "crid"), JsonValue::getUInt64(bci, "tid"), JsonValue::getInt(bci, "prnt") != 0,
        CslTown::GetCurrentUserName(), JsonValue::getInt(bci, "luid"), JsonValue::getString(bci, "lunm"), JsonValue::getUInt(bci, "csllv"),
        JsonValue::getString(bci, "rew"));
}

}  // namespace BtlClient
