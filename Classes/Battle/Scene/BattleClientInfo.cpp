/*
 * Holds the state of the player's current battle in one global record: server address, mode,
 * teams, quest and tournament details, counters and result. clear resets it for a new user and
 * ends in clearToContinuanceBattle, which resets just what belongs to a single battle; both
 * discard the restart backup. That backup is created by the first backup call and holds values as
 * JSON text, which the getBackuped methods parse back. getToJsonValue and setByJson are the two
 * halves of the "bci" form and have to agree on keys and defaults.
 */
#include "Battle/Scene/BattleClientInfo.h"

#include <cstdlib>
#include <cstring>

#include "Battle/Protocol/ReplayText.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

BattleClientInfo gBattleClientInfo;

namespace {
// Tests start every battle from the process-start record.
const bool kResetRegistered = (engine::registerStateReset("gBattleClientInfo",
                                                          [] {
                                                              gBattleClientInfo.clear(0);
                                                              gBattleClientInfo.clearClientInfo();
                                                          }),
                               true);

using Util::JsonValue;

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

int flag(bool on) { return on ? 1 : 0; }

// A "bci" flag: present and not 0; anything else keeps the default.
bool readFlag(const Json::Value& json, const char* key, bool def) {
    // With a default of true, a missing member gives true, 0 gives false and 2 gives true.
    const Json::Value& v = JsonValue::member(json, key);
    if (v.isNull()) return def;
    return JsonValue::toInt(v, def ? 1 : 0) != 0;
}
}  // namespace

BattleClientInfo::BattleClientInfo() = default;
// Defined here, where RestartData is a complete type, because destroying the owned backup requires
// that.
BattleClientInfo::~BattleClientInfo() = default;

void BattleClientInfo::clear(unsigned userID) {
    (void)kResetRegistered;
    releaseRestartData();
    myUserID = userID;
    ipAddr[0] = '\0';
    port = 0;
    battleID = 0;
    roomID = 0;
    myTeam = 1;
    battleMode = Battle::BattleMode::None;
    subMode = Battle::SubMode::None;
    evenLv = false;
    fromRendezvous = false;
    teamIDA = 0;
    teamIDB = 0;
    audience = false;
    noReplay = false;
    memberCountA = 0;
    memberCountB = 0;
    audienceMemberCount = 0;
    leaderUnitID = kDefaultLeaderUnitID;
    enemyUserID = 0;
    subdueStageID = 0;
    subdueBossCount = 0;
    btlFieldID = 0;
    // -1 means no rank, the same value an unmapped result gets in
    // setReplayResultRankWithDefenceResultAndOption.
    replayResultRank = -1;
    keenCalcFactor.clear();
    name.clear();
    subLeaderUnitIDs.clear();
    replayData.clearData();
    noCountDown = false;
    canShareVideo = false;
    videoRecording = false;
    chatRoomID = 0;
    tournamentID = 0;
    tournamentParent = false;
    leaderUnitName.clear();
    castleLv = 0;
    tournamentReward.clear();
    tournamentReEntry = false;
    restartInTheMiddle = false;
    useDefenseDeck = false;
    useSpAntiParam = false;
    subLeaderMaxCount = 0;
    subLeaderAbilityCount = 0;
    selectMaxLevelUnitCount = -1;
    overWriteFortHp = -1;
    struggleEventID = 0;
    struggleBattleID = 0;
    replayMarker = 0;
    // Resets the remaining fields, among them the result, fort and summon counters; their start
    // values are kept in that one method.
    clearToContinuanceBattle(0);
    // loadReplayToWatch may have set a dummy user ID outside this object, and it would otherwise
    // outlast the replay it was set for.
    CLDB::ClearDummyCurrentUserIDForCheckReplay();
}

// Mode, teams, address, room and the quest and tournament fields keep their values, so a following
// battle can run under the same setup. A new field that counts or records something within one
// battle belongs here, and clear then covers it as well.
void BattleClientInfo::clearToContinuanceBattle(int newBattleID) {
    releaseRestartData();
    battleID = newBattleID;
    maxFortCount = 3;
    // -1 stands for no result yet, since 0 is a value of its own; kindSummon and summonLSize start
    // at -1 in the same way.
    winLose = -1;
    fortCount = 0;
    enemyFortCount = 0;
    keenActionCounter.reset();
    remainSec = 0;
    enemyDmgWall = 0;
    kindSummon = -1;
    summonLSize = -1;
    summonUnitCount = 0;
    summonSumCost = 0;
    cannonShotCount = 0;
}

// --- Restart backup

void BattleClientInfo::releaseRestartData() { restartBackup.reset(); }

// Creates the backup on first use, so the backup methods need no setup call. This object owns the
// result, and the pointer dies with the next releaseRestartData, which clear and
// clearToContinuanceBattle both call.
BtlClient::RestartData* BattleClientInfo::restartBackupData() {
    if (!restartBackup) restartBackup = std::make_unique<BtlClient::RestartData>();
    return restartBackup.get();
}

bool BattleClientInfo::isBackupedBattleInTheMiddle() const {
    // Asks without creating: having no backup simply reads as false.
    return restartBackup != nullptr && restartBackup->isBackupedBattleInTheMiddle();
}

namespace {

// The IDs 3 and 7 become the text [3,7]. An empty list becomes [], which readIDs later reports as
// not found.
std::string idsText(const std::vector<int>& ids) {
    Json::Value list(Json::arrayValue);
    for (int id : ids) list.append(id);
    return JsonValue::toCompactString(list);
}

// Works for any element type with getToJsonValue; readList is its counterpart and also needs
// setByJson and a default constructor.
template <class T>
std::string listText(const std::vector<T>& list) {
    Json::Value array(Json::arrayValue);
    for (const T& element : list) {
        Json::Value json(Json::objectValue);
        element.getToJsonValue(json);
        array.append(json);
    }
    return JsonValue::toCompactString(array);
}

// Callers fill text inside the expression passed as found. This works in any order of argument
// evaluation, because text is a reference and is read only in the body. Without a usable array ids
// stays as it was; an empty array empties it and still returns false.
bool readIDs(bool found, const std::string& text, std::vector<int>& ids) {
    if (!found) return false;
    Json::Value list;
    if (!JsonValue::parse(text, list) || !list.isArray()) return false;
    ids.clear();
    for (const Json::Value& id : list) ids.push_back(JsonValue::toInt(id, 0));
    return !ids.empty();
}

// The member pointer selects which stored text to read, so units and bullets share this code.
// Unlike readIDs, it empties the list before any test, and it counts an empty array as success.
template <class T>
bool readList(const BtlClient::RestartData* backup, std::string BtlClient::RestartData::*member,
              std::vector<T>& list) {
    list.clear();
    if (!backup || (backup->*member).empty()) return false;
    Json::Value array;
    if (!JsonValue::parse(backup->*member, array) || !array.isArray()) return false;
    for (const Json::Value& json : array) {
        T element;
        element.setByJson(json);
        list.push_back(element);
    }
    return true;
}

}  // namespace

void BattleClientInfo::backupUserInfoResponse(const Json::Value& answer, uint32_t user) {
    restartBackupData()->backupUserInfoResponseStr(user, JsonValue::toCompactString(answer));
}
void BattleClientInfo::backupSelectedUnitIDArray(const std::vector<int>& ids, uint32_t user) {
    restartBackupData()->backupSelectedUnitIDArrayStr(user, idsText(ids));
}
void BattleClientInfo::backupSelectedSubLeaderUnitIDArray(const std::vector<int>& ids, uint32_t user) {
    restartBackupData()->backupSelectedSubLeaderUnitIDArrayStr(user, idsText(ids));
}
void BattleClientInfo::backupBadgeInfoArray(const std::vector<int>& ids, uint32_t user) {
    restartBackupData()->backupBadgeInfoArrayStr(user, idsText(ids));
}
void BattleClientInfo::backupedPauseParams(const Battle::PauseParams& params) {
    Json::Value json(Json::objectValue);
    params.getToJsonValue(json);
    restartBackupData()->backupedPauseParamsStr(JsonValue::toCompactString(json));
}
void BattleClientInfo::backupedUnitLocation(const std::vector<Battle::UnitLocationInfo>& list) {
    restartBackupData()->backupedUnitLocationStr(listText(list));
}
void BattleClientInfo::backupedBulletLocation(const std::vector<Battle::BulletLocationInfo>& list) {
    restartBackupData()->backupedBulletLocationStr(listText(list));
}
void BattleClientInfo::backupedSubdueLocData(const BattleQuestLocData& placement) {
    Json::Value json(Json::objectValue);
    placement.getToJsonValue(json, true);
    restartBackupData()->backupedSubdueStr(JsonValue::toCompactString(json));
}

bool BattleClientInfo::getBackupedUserInfoResponse(Json::Value& out, uint32_t user) const {
    std::string text;
    // Without a stored text for this user, out is left untouched.
    if (!restartBackup || !restartBackup->getBackupedUserInfoResponseStr(user, text)) return false;
    return JsonValue::parse(text, out);
}
bool BattleClientInfo::getBackupedSelectedUnitIDArray(std::vector<int>& ids, uint32_t user) const {
    std::string text;
    return readIDs(restartBackup && restartBackup->getBackupedSelectedUnitIDArrayStr(user, text), text, ids);
}
bool BattleClientInfo::getBackupedSelectedSubLeaderUnitIDArray(std::vector<int>& ids, uint32_t user) const {
    std::string text;
    return readIDs(restartBackup && restartBackup->getBackupedSelectedSubLeaderUnitIDArrayStr(user, text), text,
                   ids);
}
bool BattleClientInfo::getBackupedBadgeInfoArray(std::vector<int>& ids, uint32_t user) const {
    std::string text;
    return readIDs(restartBackup && restartBackup->getBackupedBadgeInfoArrayStr(user, text), text, ids);
}
bool BattleClientInfo::getBackupedPauseParams(Battle::PauseParams& params) const {
    std::string text;
    if (!restartBackup || !restartBackup->getBackupedPauseParamsStr(text)) return false;
    Json::Value json;
    // The text "null" is valid JSON but carries no parameters, so it counts as no backup.
    if (!JsonValue::parse(text, json) || json.isNull()) return false;
    // Starting from a fresh value keeps old settings of the caller from showing through where
    // setByJson leaves a member alone.
    params = Battle::PauseParams();
    params.setByJson(json);
    return true;
}
bool BattleClientInfo::getBackupedUnitLocation(std::vector<Battle::UnitLocationInfo>& list) const {
    return readList(restartBackup.get(), &BtlClient::RestartData::unitLocationText, list);
}
bool BattleClientInfo::getBackupedBulletLocation(std::vector<Battle::BulletLocationInfo>& list) const {
    return readList(restartBackup.get(), &BtlClient::RestartData::bulletLocationText, list);
}
// There are three outcomes. Without a backup it returns false and leaves placement alone; a backup
// without a placement text gives true with placement cleared; otherwise the result of parsing the
// text decides.
bool BattleClientInfo::getBackupedSubdueLocData(BattleQuestLocData& placement) const {
    if (!restartBackup) return false;
    placement.clear();
    std::string text;
    if (!restartBackup->getBackupedSubdueStr(text)) return true;
    return placement.setWithJsonString(text);
}

// --- Setters

void BattleClientInfo::setMode(Battle::BattleMode mode, Battle::SubMode sub, bool evenLevel) {
    battleMode = mode;
    subMode = sub;
    evenLv = evenLevel;
}

bool BattleClientInfo::storeAddress(const char* ip, int newPort) {
    // Emptied before the checks, so after a refusal no earlier address remains in use. The port is
    // changed only on success.
    ipAddr[0] = '\0';
    const char* text = ip ? ip : "";
    // strnlen reads at most kIpAddrSize characters, so even a text without a terminator is not
    // read beyond that. The longest accepted text is one shorter, which leaves room for the
    // terminator written below.
    const size_t length = strnlen(text, kIpAddrSize);
    if (length >= kIpAddrSize) {
        engine::log("BattleClientInfo : battle server address refused (more than %zu characters)", kIpAddrSize - 1);
        return false;
    }
    if (newPort < 1 || newPort > 65535) {
        engine::log("BattleClientInfo : battle server port %d refused (not 1-65535)", newPort);
        return false;
    }
    std::memcpy(ipAddr, text, length);
    ipAddr[length] = '\0';
    port = newPort;
    return true;
}

bool BattleClientInfo::setIpAddrAndPort(const char* ip, int newPort, int newBattleID, int newRoomID, int countA,
                                        int countB) {
    // Tested first, so a refused address changes neither the IDs nor the member counts.
    if (!storeAddress(ip, newPort)) return false;
    battleID = newBattleID;
    roomID = newRoomID;
    setMemberCount(countA, countB);
    return true;
}

// Follows the same order as setIpAddrAndPort, with the address first and the rest only if it was
// accepted. The battle ID and the member counts are not touched here.
bool BattleClientInfo::setIpAddrAndPortAndTournamentParameter(const char* ip, int newPort, int newRoomID,
                                                              uint64_t newChatRoomID, uint64_t newTournamentID,
                                                              bool parent, const std::string& newName,
                                                              int newLeaderUnitID, const std::string& newLeaderName,
                                                              unsigned newCastleLv, const std::string& reward) {
    if (!storeAddress(ip, newPort)) return false;
    roomID = newRoomID;
    chatRoomID = newChatRoomID;
    tournamentID = newTournamentID;
    tournamentParent = parent;
    name = newName;
    leaderUnitID = newLeaderUnitID;
    leaderUnitName = newLeaderName;
    castleLv = newCastleLv;
    tournamentReward = reward;
    return true;
}

bool BattleClientInfo::loadReplayToWatch(const char* text, size_t size, size_t maxSize, Battle::SubMode sub,
                                         unsigned viewer, std::string& error) {
    // A failed decode leaves mode and name as they were, but replayData is empty afterwards.
    if (!Battle::decodeReplayText(text, size, maxSize, replayData, error)) return false;
    setMode(Battle::BattleMode::Replay, sub);
    name = "UserName";
    // A viewer who did not fight in the replay gets the first user of team 2 as dummy current
    // user. With user 10 in team 1 and users 20 and 30 in team 2, viewer 50 watches as 20. If team
    // 2 lists nobody, no dummy is set.
    if (!replayData.isExistUser(viewer)) {
        std::vector<unsigned> teamB;
        if (replayData.getUserIDWithTeamIndex(teamB, 2) > 0) CLDB::SetDummyCurrentUserIDForCheckReplay(teamB[0]);
    }
    return true;
}

// The option matters only for results 2 and 4: result 2 with option 3 gives 5, and result 4 with
// option 1 gives 0, while result 1 gives 6 whatever the option. A pair without a mapping stores -1
// and so overwrites an earlier rank.
void BattleClientInfo::setReplayResultRankWithDefenceResultAndOption(int result, int option) {
    int rank = -1;
    switch (result) {
    case 1:
        rank = 6;
        break;
    case 2:
        rank = option == 2 ? 4 : option == 3 ? 5 : -1;
        break;
    case 3:
        rank = 3;
        break;
    case 4:
        rank = option == 1 ? 0 : option == 2 ? 2 : option == 3 ? 1 : -1;
        break;
    default:
        break;
    }
    replayResultRank = rank;
}

void BattleClientInfo::setBtlFieldIDByJson(const Json::Value& json) {
    // Outside the subdue modes the server's field is used only when the master value allows it.
    if (!Battle::IsModeSubdue(battleMode) && masterValue(kMasterValueFieldFromServer) == 0) return;
    // 0 means not chosen yet, and the first other ID stays until the record is reset. After a 5
    // was stored, a later 8 is ignored, whereas a stored 0 still lets the 8 in.
    if (btlFieldID != 0) return;
    const Json::Value& v = JsonValue::member(json, "btlFldID");
    if (!v.isNull()) btlFieldID = JsonValue::toInt(v, 0);
}

void BattleClientInfo::setBtlEventParameterForOffline(const Json::Value& json) {
    int v = 0;
    // Writes v only when it returns true, so v must be read only after a successful call. A number
    // given as a string does not count as numeric.
    auto numeric = [&json, &v](const char* key) {
        const Json::Value& m = JsonValue::member(json, key);
        if (!m.isNumeric()) return false;
        v = JsonValue::toInt(m, 0);
        return true;
    };
    if (numeric("useDefenseDeck")) useDefenseDeck = v != 0;
    if (numeric("useSpAntiParam")) useSpAntiParam = v != 0;
    if (numeric("subleaderMaxCount")) subLeaderMaxCount = v;
    if (numeric("subleaderAbilityCount")) subLeaderAbilityCount = v;
    if (numeric("overWriteFortHp")) overWriteFortHp = v;
    // This field and the two struggle IDs fall back to their defaults when missing, while the five
    // above keep their earlier values. An answer with only overWriteFortHp 500 therefore sets that
    // one and resets these three.
    selectMaxLevelUnitCount = numeric("selectMaxLevelUnitCount") ? v : -1;
    struggleEventID = 0;
    struggleBattleID = 0;
    if (numeric("struggleEventID")) struggleEventID = v;
    if (numeric("struggleBattleID")) struggleBattleID = v;
}

// --- Queries

bool BattleClientInfo::isEnableDecisionUnitEffect() const { return !Battle::IsDevelopement(battleMode); }

bool BattleClientInfo::isEnableShout() const {
    // All three conditions must hold, so a master value of 0 turns the shout off in every mode.
    return !Battle::IsOffline(battleMode) && !audience && masterValue(kMasterValueOnlineShout) != 0;
}

int BattleClientInfo::getMyTeamMemberCount() const {
    if (myTeam == 1) return memberCountA;
    if (myTeam == 2) return memberCountB;
    // A team number other than 1 or 2 has no member count of its own.
    return 0;
}

bool BattleClientInfo::isNeedCpuAtTeamB() const {
    // The modes are matched by number, so renumbering BattleMode would change the answer without a
    // compile error. Mode 10 gives true only with an enemy user ID set; mode 12 gives false in any
    // case.
    switch (static_cast<int>(battleMode)) {
    case 6:
    case 7:
    case 10:
    case 11:
    case 15:
    case 16:
    case 17:
        return enemyUserID != 0;
    default:
        return false;
    }
}

// Stores a copy, so the caller keeps its own counter; null removes the stored one.
void BattleClientInfo::setKeenActionCounter(const Battle::KeenActionCounter* counter) {
    if (!counter) {
        keenActionCounter.reset();
        return;
    }
    // An existing counter is assigned in place, which spares an allocation and keeps pointers to
    // it valid.
    if (!keenActionCounter) keenActionCounter = std::make_unique<Battle::KeenActionCounter>(*counter);
    else *keenActionCounter = *counter;
}

// --- The "bci" form

void BattleClientInfo::getToJsonValue(Json::Value& json) const {
    // An object passed in keeps its other members, so the form can be added to an existing record;
    // any other value is replaced.
    if (!json.isObject()) json = Json::Value(Json::objectValue);
    json["myID"] = myUserID;
    json["popo"] = port;
    json["btlID"] = battleID;
    json["roomID"] = roomID;
    json["team"] = myTeam;
    // Both modes travel as plain numbers, which makes the enum values part of the form.
    json["btlMode"] = static_cast<int>(battleMode);
    json["subMode"] = static_cast<int>(subMode);
    json["evenLv"] = flag(evenLv);
    json["rendezvous"] = flag(fromRendezvous);
    json["aud"] = flag(audience);
    json["noReplay"] = flag(noReplay);
    json["memA"] = memberCountA;
    json["memB"] = memberCountB;
    json["audiCnt"] = audienceMemberCount;
    json["leaderUnitID"] = leaderUnitID;
    json["enID"] = enemyUserID;
    json["subdueStgID"] = subdueStageID;
    json["subdueBossCnt"] = subdueBossCount;
    json["btlField"] = btlFieldID;
    json["wl"] = winLose;
    json["foCnt"] = fortCount;
    json["maxFoCnt"] = maxFortCount;
    json["enFoCnt"] = enemyFortCount;
    json["remSec"] = remainSec;
    json["cslMDmg"] = enemyDmgWall;
    json["smnLSize"] = summonLSize;
    json["kindSmn"] = kindSummon;
    json["suc"] = summonUnitCount;
    json["ssc"] = summonSumCost;
    json["csc"] = cannonShotCount;
    json["name"] = name;
    // The IDs travel as one text, which setByJson splits at the commas.
    json["subLeaderUnitIDs"] = getCombineStrSubLeaderIDs();
    Json::Value kcf(Json::objectValue);
    keenCalcFactor.getToJsonValue(kcf);
    json["kcf"] = kcf;
    // A cleared counter has no record; reading the form back then leaves it cleared.
    if (keenActionCounter) {
        Json::Value kac(Json::objectValue);
        keenActionCounter->getToJsonValue(kac);
        json["kac"] = kac;
    }
    // uint64_t may be a different type from Json::UInt64 on some platforms, and without the cast
    // the choice of Json::Value constructor would then be ambiguous.
    json["chatRoomID"] = Json::UInt64(chatRoomID);
    json["TmtID"] = Json::UInt64(tournamentID);
    json["TmtParent"] = flag(tournamentParent);
    json["leaderUnitName"] = leaderUnitName;
    json["castleLv"] = castleLv;
    json["tmtReward"] = tournamentReward;
}

// A missing member takes the value clear would give it, for example team 1, three forts and a
// result of -1. Fields outside the form, such as replayData, useDefenseDeck and overWriteFortHp,
// keep what they held, so call clear first where a fresh record is wanted.
void BattleClientInfo::setByJson(const Json::Value& json) {
    auto getInt = [&json](const char* key, int def) { return JsonValue::getInt(json, key, def); };
    // The form carries the port but no address, so the old address is dropped here and not paired
    // with the new port.
    ipAddr[0] = '\0';
    // The one member whose default is its current value: a form without "myID" does not log the
    // user out of the record.
    myUserID = JsonValue::getUInt(json, "myID", myUserID);
    port = getInt("popo", 0);
    battleID = getInt("btlID", 0);
    roomID = getInt("roomID", 0);
    myTeam = getInt("team", 1);
    battleMode = static_cast<Battle::BattleMode>(getInt("btlMode", 0));
    subMode = static_cast<Battle::SubMode>(getInt("subMode", 0));
    evenLv = readFlag(json, "evenLv", false);
    fromRendezvous = readFlag(json, "rendezvous", false);
    audience = readFlag(json, "aud", false);
    noReplay = readFlag(json, "noReplay", false);
    memberCountA = getInt("memA", 0);
    memberCountB = getInt("memB", 0);
    audienceMemberCount = getInt("audiCnt", 0);
    leaderUnitID = getInt("leaderUnitID", kDefaultLeaderUnitID);
    enemyUserID = JsonValue::getUInt(json, "enID", 0);
    subdueStageID = getInt("subdueStgID", 0);
    subdueBossCount = getInt("subdueBossCnt", 0);
    btlFieldID = getInt("btlField", 0);
    winLose = getInt("wl", -1);
    fortCount = getInt("foCnt", 0);
    maxFortCount = getInt("maxFoCnt", 3);
    enemyFortCount = getInt("enFoCnt", 0);
    remainSec = getInt("remSec", 0);
    enemyDmgWall = getInt("cslMDmg", 0);
    summonLSize = getInt("smnLSize", -1);
    kindSummon = getInt("kindSmn", -1);
    summonUnitCount = getInt("suc", 0);
    summonSumCost = getInt("ssc", 0);
    cannonShotCount = getInt("csc", 0);
    name = JsonValue::getString(json, "name");
    subLeaderUnitIDs.clear();
    const std::string ids = JsonValue::getString(json, "subLeaderUnitIDs");
    // The text "12,34" gives the IDs 12 and 34. An empty text means no sub-leaders and is not
    // split, since atoi would turn an empty piece into the ID 0.
    if (!ids.empty()) {
        std::vector<std::string> pieces;
        Util::StringUtil::split(pieces, ids, ",");
        for (const std::string& piece : pieces) subLeaderUnitIDs.push_back(std::atoi(piece.c_str()));
    }
    if (JsonValue::isObject(json, "kcf")) keenCalcFactor.setByJson(JsonValue::getObject(json, "kcf"));
    else keenCalcFactor.clear();
    if (JsonValue::isObject(json, "kac")) {
        Battle::KeenActionCounter counter;
        counter.setByJson(JsonValue::getObject(json, "kac"));
        // The counter is local to this block, so it matters that setKeenActionCounter copies it.
        setKeenActionCounter(&counter);
    } else {
        keenActionCounter.reset();
    }
    chatRoomID = JsonValue::getUInt64(json, "chatRoomID", 0);
    tournamentID = JsonValue::getUInt64(json, "TmtID", 0);
    tournamentParent = readFlag(json, "TmtParent", false);
    leaderUnitName = JsonValue::getString(json, "leaderUnitName");
    castleLv = JsonValue::getUInt(json, "castleLv", 0);
    tournamentReward = JsonValue::getString(json, "tmtReward");
}
