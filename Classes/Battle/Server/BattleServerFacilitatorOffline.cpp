// Offline user data: the battle data of a user the room knows only by its
// declaration, fetched from the game server during the ready sequence and
// kept in the battle start parameters, so that a resumed battle reads it
// again without a request.
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/DeviceInfo.h"
#include "Util/JsonValue.h"
#include "Util/net/HttpManager.h"

namespace BtlServer {

namespace {

using DataBase::UnitInfo;
using DataBase::UserInfo;
using Util::JsonValue;

constexpr const char* kUserInfoPath = "gameApi/battle?action=userInfo&online=0&battleID=0";
constexpr const char* kUserInfoTag = "battleUserInfo";
constexpr const char* kViewerIDHeader = "ViewerID";
// Leader for a CPU user without one and for a struggle's human whose defence leader is below 1.
// Step 15 also compares against it to see whether a user still plays the fallback.
constexpr int kBasicLeaderUnitID = 10000;
// Leader-skill kinds: the user's leader, a sub-leader, any other unit.
constexpr int kLeaderSkillOfLeader = 2;
constexpr int kLeaderSkillOfSubLeader = 1;
constexpr int kLeaderSkillOfOther = 0;
constexpr int kCpuLeaderSkillLevel = 3;
// The set-up failure the clients are told of.
constexpr int kErrorSetUp = 1;

// Leaves the target untouched when the key is absent or not a number, so a partial answer keeps
// whatever the user already had.
bool readIntIfNumber(const Json::Value& json, const char* key, int32_t& out) {
    if (!JsonValue::isNumber(json, key)) return false;
    out = JsonValue::getInt(json, key);
    return true;
}

}  // namespace

// One slot shared by all rooms: a target that is not null means a request is under way, and the
// callback is set and cleared together with it.
BattleServerFacilitator* BattleServerFacilitator::mspTarget = nullptr;
BattleServerFacilitator::UserInfoCallback BattleServerFacilitator::msCallback = nullptr;
// Number of the latest request. It travels with the request and comes back with the answer, which
// tells a late answer from the current one.
uint32_t BattleServerFacilitator::msTicket = 0;

// Gives up the slot only if this room holds it, so a closing room cannot cut off another room's
// request. The answer that still arrives finds no target and is dropped before any room is
// touched.
void BattleServerFacilitator::releaseHttpSlots() {
    if (mspTarget != this) return;
    mspTarget = nullptr;
    msCallback = nullptr;
}

// Fills the user from the kept answer if there is one, otherwise starts a request whose answer
// comes through sOnHttpForOffline. The user is not remembered across the request, only its ID.
void BattleServerFacilitator::startPhpBattleUserInfoForOffline(uint32_t userID, DataBase::UserInfo* user) {
    if (!user) return;
    // The kept path finishes within this call and leaves pendingHttp alone, so the ready sequence
    // can go on with its next frame.
    if (const std::string* kept = readyStartParams.getBackupedUserInfoResponse(userID)) {
        Json::Value json;
        if (JsonValue::parse(*kept, json)) setDeckFromPhpBattleUserInfo(*user, json);
        return;
    }
    // One request at a time; a second one would lose the first one's answer.
    if (mspTarget) {
        // A request refused because the slot is taken counts as a failed one; it is not queued.
        noteUserInfoFailure();
        return;
    }
    // The longest text fits: 7 characters of key, 10 digits, 9 of the second key, 11 for a signed
    // number and the final zero make 38 of the 64.
    char body[64];
    std::snprintf(body, sizeof(body), "userID=%u&btlMode=%d", userID,
                  Battle::GetWebBattleModeValue(battleMode, static_cast<Battle::SubMode>(subMode), teamMemberCountA));
    // The HTTP manager is a shared instance, so headers of an earlier request are cleared first;
    // the viewer header has to be added after that.
    Util::HttpManager* http = Util::HttpManager::getInstance();
    // The game server still knows the asker by its account; the viewer is the device.
    http->clearHeaderExceptAccount();
    http->addHeader(kViewerIDHeader, Util::DeviceInfo::getInstance()->getUUID().c_str());
    http->addOption_AcceptEncording();
    // The slot, the user ID and the ticket are all set before the post, so that the answer finds
    // them complete whenever it comes.
    mspTarget = this;
    msCallback = &BattleServerFacilitator::onHttpToBattleUserInfoForOffline;
    fetchUserID = userID;
    // If request 4 is abandoned and request 5 takes the slot, the answer to 4 still carries 4,
    // differs from the current 5 and is ignored.
    ++msTicket;
    // Holds back the waiting steps of updateReadyBattle until the answer has lowered it again.
    pendingHttp += 1;
    // A transfer given up answers too, so that the ready sequence goes on.
    http->postCallingBackOnFailure(kUserInfoPath, body, &BattleServerFacilitator::sOnHttpForOffline, kUserInfoTag,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(msTicket)));
}

// Static entry for the HTTP manager, which knows no room: it checks the ticket carried in the user
// argument and passes the answer on to the member function held in the slot.
void BattleServerFacilitator::sOnHttpForOffline(void* answer, int status, const char* data, void* userArg) {
    // An answer for a room that is gone, or for an earlier request, finds no slot.
    if (!mspTarget || !msCallback || static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userArg)) != msTicket) return;
    // The slot is copied and emptied before the call, so it is already free for a new request
    // while the handler runs.
    BattleServerFacilitator* target = mspTarget;
    UserInfoCallback callback = msCallback;
    mspTarget = nullptr;
    msCallback = nullptr;
    (target->*callback)(answer, status, data, target->fetchUserID);
}

// Checks the answer, fills the user if it still exists, and keeps the answer for a resumed battle.
void BattleServerFacilitator::onHttpToBattleUserInfoForOffline(void* answer, int, const char*, uint32_t userID) {
    // Lowered before any check, because a failed or malformed answer must release the waiting
    // steps as well. The count never goes below zero.
    pendingHttp = std::max(0, pendingHttp - 1);
    const Json::Value* json = static_cast<const Json::Value*>(answer);
    DataBase::AllUsers* users = SVDB();
    // The user is looked up anew, since it may have left the table while the request was under
    // way.
    UserInfo* user = users ? users->GetUserInfo(userID) : nullptr;
    // A usable answer is a non-empty array whose first element is an object; a null answer, an
    // empty array or anything else is noted as a failure.
    if (!json || !json->isArray() || json->empty() || !(*json)[0u].isObject()) {
        noteUserInfoFailure();
        return;
    }
    const Json::Value& element = (*json)[0u];
    if (user) setDeckFromPhpBattleUserInfo(*user, element);
    // Kept even when the user is no longer there. Only the element is stored, not the array around
    // it, because the kept path parses the text and hands it over as a single object.
    readyStartParams.backupUserInfoResponse(userID, JsonValue::toCompactString(element, false));
}

// Other modes carry on after a failure: a deck that is still empty gets its minimum unit in
// readyMinimumDecks.
void BattleServerFacilitator::noteUserInfoFailure() {
    // In an offline siege or subdue the opponent's data is the battle: without
    // it the battle cannot count.
    if (battleMode == Battle::BattleMode::SiegeOffline || battleMode == Battle::BattleMode::SubdueOffline ||
        battleMode == Battle::BattleMode::SubdueSpecialOffline)
        userInfoFailed = true;
}

// Ends the ready sequence after a noted failure and returns true if it did so. Clearing the flag
// first makes the error go out once per failure.
bool BattleServerFacilitator::failReadyOnMissingUserInfo() {
    // Waits for the request under way, so that no answer comes in after the room has changed its
    // state.
    if (!userInfoFailed || pendingHttp > 0) return false;
    userInfoFailed = false;
    // The fetches not yet started are dropped together with the list of ready users.
    userInfoFetches.clear();
    readyUsers.reset();
    sendErrorDialog(0, kErrorSetUp);
    changeState(kStateEndWait);
    return true;
}

// Moves one answer into the user and its deck. The steps depend on their order: units are read
// with the leader known so far, and later steps may replace that leader and give it its skill
// again.
void BattleServerFacilitator::setDeckFromPhpBattleUserInfo(DataBase::UserInfo& user, const Json::Value& json) {
    // An object without a user ID is ignored as a whole; the ID only has to be present and is not
    // compared with the user's.
    if (!json.isObject() || !json.isMember("userID")) return;
    const bool cpu = user.isCpu();
    const bool stadium = Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode);
    const bool versus = Battle::IsModeVersus(battleMode);
    DataBase::DeckInfo& deck = user.deck;

    // 1. The user's castle and purse.
    readIntIfNumber(json, "money", user.money);
    readIntIfNumber(json, "food", user.food);
    readIntIfNumber(json, "ruby", user.ruby);
    readIntIfNumber(json, "umap", user.uma);
    if (JsonValue::isString(json, "name")) user.name = JsonValue::getString(json, "name");
    readIntIfNumber(json, "leagueClass", user.leagueClass);
    readIntIfNumber(json, "castleLv", user.castleLv);
    readIntIfNumber(json, "centerWallLv", user.centerWallLv);
    readIntIfNumber(json, "sideWallLv", user.sideWallLv);
    readIntIfNumber(json, "cannonLv", user.cannonLv);
    readIntIfNumber(json, "defenseCostID", user.defenseCostID);

    // 2. The castle's looks.
    if (master && master->mMasterValueArray.isExist("CASTLE_CHANGE_VISIBLE") &&
        master->mMasterValueArray.getRecordValue("CASTLE_CHANGE_VISIBLE", true) > 0) {
        // Read under the same master value that lets readyCastleAndBase send the castle's looks to
        // the clients.
        readIntIfNumber(json, "centerWallBuguID", user.centerWallBuguID);
        readIntIfNumber(json, "sideWallBuguID", user.sideWallBuguID);
        readIntIfNumber(json, "cannonBuguID", user.cannonBuguID);
    }

    // 3. Shouts.
    user.shoutTexts.clear();
    // The old shouts are already gone here, so an answer without any leaves none. Of two entries
    // with the same ID the later one stays; an ID below 1 or an empty message is skipped.
    const Json::Value& shouts = JsonValue::getArray(json, "shout");
    for (const Json::Value& shout : shouts) {
        const int id = JsonValue::getInt(shout, "shoutID");
        const std::string message = JsonValue::getString(shout, "message");
        if (id > 0 && !message.empty()) user.shoutTexts[id] = message;
    }

    // 4. The subdue's CPU may bring its quest instead of a deck.
    const bool subdueCpu = cpu && Battle::IsModeSubdue(battleMode);
    // An effective quest builds the whole deck and ends the method, so none of the later steps
    // runs. Otherwise the same text is read again in step 9 as a defence placement.
    if (subdueCpu && JsonValue::isString(json, "defenseUnits")) {
        user.questLocData.setWithJsonString(JsonValue::getString(json, "defenseUnits"));
        if (user.questLocData.isEffective()) {
            readSubdueQuestDeck(user);
            return;
        }
    }

    // 5. Units.
    std::map<int, int> subLeaderByIndex;
    // Leader skills need the master value to be exactly 1 and are left out in both stadium modes.
    const bool leaderSkills = Battle::GetMasterBattleValueGetInt(master, "BTLFLAG_LEADER_SKILL", 0) == 1 && !stadium;
    const bool stadiumBadge = Battle::IsApplyStadiumBadgeEffect(battleMode, evenLv, master);
    // Without a unit array the deck keeps its units, and the steps below still run on it.
    if (JsonValue::isArray(json, "unit")) {
        deck.clearAllUnit();
        // Comes first in the fresh deck; readyCastleAndBase later looks for the cannon there to
        // set its level.
        deck.appendDummyCannonUnit();
        for (const Json::Value& element : JsonValue::getArray(json, "unit")) {
            const int unitID = JsonValue::getInt(element, "unitID");
            int level = JsonValue::getInt(element, "unitLv");
            // Entries without an ID or with a level below 1 never reach the deck.
            if (unitID == 0 || level <= 0) continue;
            int skillLevel = JsonValue::getInt(element, "skillLv");
            // Even levels replace the user's own. Versus needs both room values: with 30 and -1
            // neither is used and the unit gets level 1 and skill level 5.
            if (evenLv) {
                if (versus && evenUnitLevel != -1 && evenSkillLevel != -1) {
                    level = evenUnitLevel;
                    skillLevel = evenSkillLevel;
                } else {
                    level = 1;
                    skillLevel = 5;
                }
            }
            UnitInfo* unit = deck.appendUnitWithUnitID(unitID, master);
            if (!unit) continue;
            // A stadium record has the last word on the levels, even over the even levels above.
            // Values below 1 change nothing: with unitLv 50 and sikllLv 0 the unit becomes level
            // 50 and keeps its skill level.
            if (stadium && master && JsonValue::isNumber(element, "stadiumUnitID")) {
                const int stadiumID = JsonValue::getInt(element, "stadiumUnitID");
                const DataBase::MasterStadiumUnit* record =
                    stadiumID >= 1 ? master->mMasterStadiumUnitArray.getRecord(stadiumID, false) : nullptr;
                if (record) {
                    if (record->unitLv >= 1) level = record->unitLv;
                    if (record->sikllLv >= 1) skillLevel = record->sikllLv;
                    // Compares with the leader known before this answer's defence placement is
                    // read in step 9.
                    const int skillUp = unitID == user.leaderUnitID ? record->skillUpLeader : record->skillUpMember;
                    unit->appendStadiumParamRatio(record->unitAtkUp, record->unitDefUp, record->unitHPUp, skillUp);
                }
            }
            // Set once both levels are final; giveLeaderSkill further down needs the master
            // parameters of the unit.
            unit->setMasterData(unitID, level, skillLevel, master);
            unit->setUnitCondition(JsonValue::getInt(element, "unitConditionLv"),
                                   JsonValue::getInt(element, "unitConditionMode"));
            // -1 stands for no badge and remains unless badge effects apply and the answer names
            // one.
            unit->badgeID = -1;
            if (stadiumBadge && JsonValue::isNumber(element, "badgeID")) unit->badgeID = JsonValue::getInt(element, "badgeID");
            bool subLeader = false;
            const int subIndex = JsonValue::getInt(element, "subleaderIndex");
            // Indexes count from 1. With leaderAbilityCount 2, a unit of index 3 is still listed
            // as a sub-leader in step 6 but does not get the sub-leader's skill kind here.
            if (subIndex >= 1) {
                subLeaderByIndex[subIndex] = unitID;
                subLeader = leaderAbilityCount >= subIndex;
            }
            if (leaderSkills && !evenLv && JsonValue::isNumber(element, "leaderSkillLevel")) {
                int kind = kLeaderSkillOfOther;
                // The leader goes before a sub-leader if a unit is both. A CPU user's sub-leaders
                // get the kind of ordinary units.
                if (unitID == user.leaderUnitID) kind = kLeaderSkillOfLeader;
                else if (!cpu && subLeader) kind = kLeaderSkillOfSubLeader;
                giveLeaderSkill(*unit, kind, JsonValue::getInt(element, "leaderSkillLevel"));
            }
            // The flag may arrive as a boolean or as a number, so both readings are tried.
            unit->onHold = JsonValue::getBool(element, "onHoldFlg") || JsonValue::getInt(element, "onHoldFlg") != 0;
            // Emptied before the list is appended, so the unit wears exactly what the answer
            // names.
            unit->clearMadeBugu();
            unit->clearEquipBugu();
            for (const Json::Value& bugu : JsonValue::getArray(element, "buguID")) unit->appendEquipBugu(JsonValue::toInt(bugu));
            if (JsonValue::isString(element, "unitName")) unit->unitName = JsonValue::getString(element, "unitName");
        }
    }

    // 6. Sub-leaders, by their index; a missing index keeps its place empty.
    if (subLeaderLimit > 0 && !subLeaderByIndex.empty()) {
        // The list runs to its highest index, gaps included.
        const int last = std::min(subLeaderByIndex.rbegin()->first, subLeaderLimit);
        // With unit 101 at index 1, unit 103 at index 3 and a limit of 5 the text is "101,,103".
        // With a limit of 2 the list ends at the gap and reads "101,".
        std::string text;
        for (int index = 1; index <= last; ++index) {
            if (index > 1) text += ",";
            const auto found = subLeaderByIndex.find(index);
            if (found != subLeaderByIndex.end()) text += std::to_string(found->second);
        }
        deck.setSubLeaderUnitIDs(text);
    }

    // 7. Made equipment.
    if (evenLv) {
        // Under even levels the user's own equipment does not count. The ratio comes from the room
        // in versus and is passed as -1 in other modes.
        deck.clearMadeBugu();
        deck.appendEvenVersusMaxParamRatio(versus ? evenParamRatio : -1);
    } else {
        for (const Json::Value& bugu : JsonValue::getArray(json, "bugu")) deck.appendMadeBugu(JsonValue::toInt(bugu), master);
        for (const Json::Value& bugu : JsonValue::getArray(json, "kibidangoBugu"))
            deck.appendMadeKibidango(JsonValue::toInt(bugu), master);
    }

    // 8. Units the stadium keeps out.
    user.notUseUnitIDs.clear();
    user.notUseUnitIDsFirstThree.clear();
    // Comes after step 7, so equipment just appended is removed again in both stadium modes.
    if (stadium) deck.clearMadeBugu();
    if (battleMode == Battle::BattleMode::Stadium) {
        // Of five listed units all five go into the full list and the first three also into the
        // short one.
        for (const Json::Value& id : JsonValue::getArray(json, "notUseUnitList")) {
            const int32_t unit = JsonValue::toInt(id);
            user.notUseUnitIDs.push_back(unit);
            if (user.notUseUnitIDsFirstThree.size() < 3) user.notUseUnitIDsFirstThree.push_back(unit);
        }
    }

    // 9. Defence placement; a CPU user plays its defence leader.
    user.defenseUnits.clear();
    // The text is parsed before the CPU test in this chain, so a human's placement is stored too;
    // only the change of leader is left to CPU users.
    if (JsonValue::isString(json, "defenseUnits") &&
        user.defenseUnits.setWithJsonText(JsonValue::getString(json, "defenseUnits")) && cpu &&
        user.defenseUnits.getLeaderUnitID() != 0)
        user.leaderUnitID = user.defenseUnits.getLeaderUnitID();

    // 10. and 11. A CPU user's leader and its leader skill.
    if (cpu && user.leaderUnitID <= 0) user.leaderUnitID = kBasicLeaderUnitID;
    // A CPU leader may hold level 3 without a skill, for instance when step 9 has just chosen it;
    // it then gets the leader's kind. A skill already present stays.
    if (cpu) {
        UnitInfo* leader = deck.getUnitInfoWithUnitID(user.leaderUnitID);
        if (leader && leader->getLeaderSkillLevel() == kCpuLeaderSkillLevel && !leader->getLeaderSkill())
            giveLeaderSkill(*leader, kLeaderSkillOfLeader, kCpuLeaderSkillLevel);
    }

    // 12. A struggle's human plays its defence leader.
    if (!cpu && Battle::IsModeStruggle(battleMode) && json.isMember("defenseUnits")) {
        const int leaderID = user.defenseUnits.getLeaderUnitID();
        // A placement without a usable leader gives the fallback, whatever leader the user had
        // before.
        user.leaderUnitID = leaderID < 1 ? kBasicLeaderUnitID : leaderID;
        // The level stays as it is; the skill is looked up again as the leader's kind, because
        // step 5 may have read this unit as an ordinary one.
        if (UnitInfo* leader = deck.getUnitInfoWithUnitID(user.leaderUnitID))
            giveLeaderSkill(*leader, kLeaderSkillOfLeader, leader->getLeaderSkillLevel());
    }

    // 13. and 14. A human's selection numbers.
    if (!cpu) readIntIfNumber(json, "selectRaisedUnitCountForFullUser", user.selectRaisedUnitCountForFullUser);
    // -1 means no number was given. A "mulligan" of 2 becomes 3, since readySelectDeck compares it
    // with a number of deck sets, which includes the first.
    user.mulliganCount = -1;
    if (!cpu && JsonValue::isNumber(json, "mulligan") && JsonValue::getInt(json, "mulligan") > 0)
        user.mulliganCount = JsonValue::getInt(json, "mulligan") + 1;

    // 15. The stand-in opponent of a league 1 vs 1 plays the real one's leader.
    if (battleMode == Battle::BattleMode::League && subMode == static_cast<int>(Battle::SubMode::OneVsOne) &&
        Battle::IsLeague1vs1DisconnectUserStartBattle(master) && !pretenseUserIDs.empty() &&
        pretenseUserIDs.front() == user.userID && user.leaderUnitID == kBasicLeaderUnitID &&
        JsonValue::isNumber(json, "leaderUnitID") && JsonValue::getInt(json, "leaderUnitID") > 0) {
        user.leaderUnitID = JsonValue::getInt(json, "leaderUnitID");
    }
}

// Builds a subdue CPU's deck from its quest. The quest's parameters are taken over before the deck
// is built, because the deck is given the unit and skill levels found in them.
void BattleServerFacilitator::readSubdueQuestDeck(DataBase::UserInfo& user) {
    user.defenseUnits.clear();
    user.deck.clearMadeBugu();
    setSubdueParams(user.questLocData.params);
    user.initDeckByBattleQuestLocData(subdueParams.eUnitLv, subdueParams.eSkillLv, master);
    // Held in the room and also in the start parameters, which outlast this battle start.
    bossUnitCount = user.questLocData.getBossUnitCount();
    readyStartParams.bossUnitCount = bossUnitCount;
}

// Finds the skill by kind, the unit's own leader-skill ID and level. Nothing happens without
// master data or before the unit has its master parameters.
void BattleServerFacilitator::giveLeaderSkill(DataBase::UnitInfo& unit, int kind, int level) {
    if (!master || !unit.getMasterUnitParameter()) return;
    const DataBase::MasterLeaderSkill* record =
        master->mMasterLeaderSkillArray.getRecordWithLevel(kind, unit.getMasterUnitParameter()->leaderSkillID, level);
    unit.setLeaderSkillData(level, record, master);
}

}  // namespace BtlServer
