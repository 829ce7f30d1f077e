// The ready sequence of the battle room: between the close of the join and
// the count-down, one step per room frame prepares the field, the castles,
// bases and field objects, the users' cost gauges and decks, tells every
// client the decks and unit statuses, and restores a resumed battle.

#include "Battle/Server/BattleServerFacilitator.h"

#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {

using DataBase::UnitInfo;
using DataBase::UserInfo;

// A user whose data never comes over HTTP, even with an empty deck.
constexpr unsigned kNeverFetchedUserID = 999999;

// The cost limits by the number of users on a team, 0 to 6.
constexpr int kMaxCostByTeamSize[] = {30, 30, 20, 15, 12, 10, 10};
// A user whose maximum comes from a summons-ball record that is missing.
constexpr int kDefaultRecordMaxCost = 30;

// The master values of the cost limit by mode and team size 1 to 3, and the
// league's bonus columns.
constexpr const char* kSiegeBallKeys[] = {"BTL_GHOST1_BALL", "BTL_GHOST2_BALL", "BTL_GHOST3_BALL"};
// These tables hold team sizes 1 to 3, so they are indexed by size minus one and the callers must
// check the range first.
constexpr const char* kLeagueBallKeys[] = {"BTL_LEAGUE1_BALL", "BTL_LEAGUE2_BALL", "BTL_LEAGUE3_BALL"};
constexpr const char* kVersusBallKeys[] = {"BTL_VS1_BALL", "BTL_VS2_BALL", "BTL_VS3_BALL"};
// Three tables for a deck above, below or exactly at the league's base unit count; getBonusCost
// picks one.
constexpr const char* kLeaguePlusKeys[] = {"ADD_COST_LEAGUE_1VS1_PLUS", "ADD_COST_LEAGUE_2VS2_PLUS",
                                           "ADD_COST_LEAGUE_3VS3_PLUS"};
constexpr const char* kLeagueMinusKeys[] = {"ADD_COST_LEAGUE_1VS1_MINUS", "ADD_COST_LEAGUE_2VS2_MINUS",
                                            "ADD_COST_LEAGUE_3VS3_MINUS"};
constexpr const char* kLeagueEqualKeys[] = {"ADD_COST_LEAGUE_1VS1_EQUAL", "ADD_COST_LEAGUE_2VS2_EQUAL",
                                            "ADD_COST_LEAGUE_3VS3_EQUAL"};

// Guards the per-team wall array in readyCastleAndBase, which is indexed directly by the team.
bool isCastleTeam(int team) { return team == DataBase::TEAM_INDEX_A || team == DataBase::TEAM_INDEX_B; }

}  // namespace

// The sequence ------------------------------------------------------------------

void BattleServerFacilitator::setReadyStep(int step) {
    // Every change of step also rewinds the user and unit positions, so step 15 starts with the
    // first unit of the first user.
    readyStep = step;
    readyUserIndex = 0;
    readyUnitIndex = 0;
}

// Turns the listed IDs into users on each call. A user that has left the table is skipped, and
// without a list or a table the result is empty.
std::vector<UserInfo*> BattleServerFacilitator::getReadyUserInfos() const {
    std::vector<UserInfo*> list;
    DataBase::AllUsers* users = SVDB();
    if (!readyUsers || !users) return list;
    for (uint32_t id : *readyUsers) {
        if (UserInfo* user = users->GetUserInfo(id)) list.push_back(user);
    }
    return list;
}

// Called once per room frame; returns true when the battle is ready. Most cases end in a break and
// move on by one step, while a case that returns false itself either stays where it is or has
// already set the next step.
bool BattleServerFacilitator::updateReadyBattle(BattleData& data) {
    // True while no user list exists or an HTTP answer is outstanding. Steps that need the fetched
    // data test it and simply try again in the next frame.
    const bool waiting = !readyUsers || pendingHttp > 0;
    const int step = readyStep;
    switch (step) {
        case 0: {
            // IDs are kept instead of pointers, since the sequence spans many frames and a user
            // may vanish between them. The order of the list stays fixed from here on.
            readyUsers = std::make_unique<std::vector<uint32_t>>();
            if (DataBase::AllUsers* users = SVDB()) {
                std::vector<UserInfo*> list;
                users->GetUserInfoPtrArray(list);
                for (const UserInfo* user : list) readyUsers->push_back(user->userID);
            }
            char text[160];
            std::snprintf(text, sizeof(text), "ENTRY Mode=%d Sub=%d BattleID=%d RoomID=%d Mem(%d %d %d/%d)",
                          static_cast<int>(battleMode), subMode, battleID, roomID, teamMemberCountA,
                          teamMemberCountB, static_cast<int>(audiences.size()), audienceMemberCount);
            sendLog(text);
            sendMasterValueLog();
            // Step 0 sets its successor itself, as the waiting flag was computed before the list
            // existed.
            setReadyStep(1);
            return false;
        }
        case 1:
        case 3:
        case 19:
            // Steps 1 and 3 do nothing but wait for outstanding answers; step 19 passes a single
            // frame without waiting.
            if (step != 19 && waiting) return false;
            setReadyStep(step + 1);
            return false;
        case 2:
            if (waiting) return false;
            // Settled before the notice below tells the clients, and before step 5 reads unit
            // levels that depend on it.
            if (Battle::IsModeGroupChatTournament(battleMode)) evenLv = tournamentEvenLv != 0;
            sendServerVersion();
            sendEvenLevelFlagForLeaderSkill();
            sendAbilityCountForLeaderSkill();
            break;
        case 4:
            if (waiting) return false;
            for (const UserInfo* user : getReadyUserInfos()) {
                // A deck that already has units needs no request. The reserved ID is passed over
                // even with an empty deck.
                if (user->userID != kNeverFetchedUserID && user->deck.getUnitCount() == 0) {
                    PhpUserInfoSet fetch;
                    fetch.userID = user->userID;
                    userInfoFetches.push_back(fetch);
                }
            }
            break;
        case 5:
            if (waiting) return false;
            // Reached with an empty list only after the last answer, because the waiting test
            // above holds the step until then.
            if (userInfoFetches.empty()) break;
            {
                const uint32_t userID = userInfoFetches.front().userID;
                // Taken off the list before the start, so that a call which makes no request
                // cannot bring the same user back for ever. With two users the step sends one
                // request, waits, sends the second, waits, and then goes on.
                userInfoFetches.erase(userInfoFetches.begin());
                DataBase::AllUsers* users = SVDB();
                startPhpBattleUserInfoForOffline(userID, users ? users->GetUserInfo(userID) : nullptr);
            }
            // One request per answer: the step stays until the list is empty.
            return false;
        case 6:
            if (waiting) return false;
            // Has to come before step 7, which hands the field's type to every unit.
            readyField(data);
            break;
        case 7:
            if (waiting) return false;
            // Runs after the last fetch, so a deck still empty here is one that no answer has
            // filled.
            readyMinimumDecks(data);
            break;
        case 8:
        case 13:
            // Sent twice: once with the minimum decks in place, and again after step 12 has
            // selected the decks.
            sendJoinUserBasicInfo();
            break;
        case 9:
            readyCastleAndBase(data);
            break;
        case 10:
            if (waiting) return false;
            for (UserInfo* user : getReadyUserInfos()) {
                // The cost comes first, as the comparison below needs the maximum and the starting
                // amount it sets.
                setCostParameterToUserInfo(*user, data);
                sendPlayClientInfo(*user);
                // A user who starts with a full gauge gets no separate cost message.
                if (user->cost.getHaveCost() < user->cost.max) sendCmdBallCost(*user);
            }
            sendKeenCalcFactor(data);
            break;
        case 11:
            // The leaders' status effects are put into the decks before step 12 selects from them.
            for (const Battle::LeaderStatusEffect& effect : leaderStatusEffects) {
                if (!effect.isEffective()) continue;
                for (UserInfo* user : getReadyUserInfos()) user->deck.setLeaderAddStatusPermillage(effect);
            }
            break;
        case 12:
            // The development mode keeps its decks as they are, without any selection.
            if (!Battle::IsDevelopement(battleMode)) {
                for (UserInfo* user : getReadyUserInfos()) readySelectDeck(*user, data);
            }
            break;
        case 14:
            for (UserInfo* user : getReadyUserInfos()) sendCmdBuildDeck(*user);
            break;
        case 15:
            // Takes as many frames as there are units to announce, so it stays at this step until
            // told that it is done.
            if (!readyUnitStatusStep()) return false;
            break;
        case 16:
            // Restores a kept battle after the decks have been announced and before step 18 sends
            // the objects on the field.
            readyResume(data);
            break;
        case 17:
            sendTeamInfo(data);
            break;
        case 18:
            // The objects are sent first, because the condition, flight and parent messages that
            // follow name them by ID. The units are started again once all of that has gone out.
            sendCmdRelocateAllUnit(0, data);
            sendConditionOfAllUnit(data);
            sendParentOfAllUnit(data);
            restartInitAllUnit(data);
            break;
        case 20:
            // Dropping the list marks the end of the sequence; a new one begins with a fresh list
            // in step 0.
            readyUsers.reset();
            return true;
        default:
            // Not a step of the sequence: finish it rather than hang the room.
            readyUsers.reset();
            return true;
    }
    setReadyStep(step + 1);
    return false;
}

// Announces one unit per call to spread the messages over the frames. Two users with 2 and 1 units
// take six calls: three for units, two for moving on to the next user and one for the end mark.
bool BattleServerFacilitator::readyUnitStatusStep() {
    const std::vector<UserInfo*> users = getReadyUserInfos();
    // Also covers an empty user list, in which case the end mark goes out at once.
    if (readyUserIndex >= static_cast<int>(users.size())) {
        sendEndOfCmdUnitStatus();
        return true;
    }
    const UserInfo* user = users[static_cast<size_t>(readyUserIndex)];
    // Moving to the next user takes a call of its own and sends nothing.
    if (readyUnitIndex >= user->deck.getUnitCount()) {
        ++readyUserIndex;
        readyUnitIndex = 0;
        return false;
    }
    sendCmdUnitStatusAndEquipment(*user, user->deck.getUnitInfoWithDeckIndex(readyUnitIndex));
    ++readyUnitIndex;
    return false;
}

// Steps 6 and 7: the field and the minimum decks --------------------------------

void BattleServerFacilitator::readyField(BattleData& data) {
    // The world learns the mode; the team size stands for the sub-mode.
    data.setBattleMode(battleMode, static_cast<Battle::SubMode>(teamMemberCountA));
    // A factor held in the start parameters replaces the one in the battle data before step 10
    // sends it to the clients.
    if (readyStartParams.hasKeenCalcFactor) data.setKeenCalcFactor(readyStartParams.keenCalcFactor);
    // The subdue's own field goes first, then the one from the start parameters. If neither is
    // above zero the battle data keeps the field it has.
    if (Battle::IsModeSubdue(battleMode) && subdueParamsValid && subdueParams.btlFldID > 0) {
        data.setBtlFieldID(subdueParams.btlFldID);
    } else if (readyStartParams.fieldID > 0) {
        data.setBtlFieldID(readyStartParams.fieldID);
    }
    // Sent after the field has been chosen, since the message is filled from the battle data.
    sendCmdFieldBasicInfo(data, fieldBasicInfoParam);
    // Both pieces of music come from the subdue's parameters, so other modes send neither.
    if (Battle::IsModeSubdue(battleMode) && subdueParamsValid) {
        sendBgmNameStreamIfNeed(0, subdueParams.bgmS);
        sendBgmNameStreamIfNeed(1, subdueParams.bgmAL);
    }
}

void BattleServerFacilitator::readyMinimumDecks(BattleData& data) {
    for (UserInfo* user : getReadyUserInfos()) {
        // Gives users whose data could not be fetched something to play with, so that later steps
        // find no empty deck.
        if (user->deck.getUnitCount() == 0) user->deck.initMinimumUnit();
        // In a subdue the CPU's side is the one that defends, whichever team it was put on.
        if (Battle::IsModeSubdue(battleMode) && user->isCpu()) data.setDefendTeamIndex(user->teamIndex);
    }
    const int fieldType = data.getFieldInfo().getFieldType(master);
    // A second loop, so that the units just added by the minimum decks receive the field's values
    // as well.
    for (UserInfo* user : getReadyUserInfos()) {
        user->deck.setFieldTypeValueAndUserSpAntiParameterToAllUnit(fieldType, userSpAntiParameter);
    }
}

// Step 9: castles, bases and field objects ------------------------------------

void BattleServerFacilitator::readyCastleAndBase(BattleData& data) {
    // One entry per castle team, gathered over all its users before anything is built.
    BattleData::CastleWallInfo walls[BattleData::kTeamCount];
    const bool subdueCpuLevels = Battle::IsModeSubdue(battleMode) && subdueParamsValid;
    for (UserInfo* user : getReadyUserInfos()) {
        if (!isCastleTeam(user->teamIndex)) continue;
        BattleData::CastleWallInfo& w = walls[user->teamIndex];
        // The first user found on a team becomes the castle's owner, and it is this user's looks
        // that are sent below.
        if (w.userID == -1) w.userID = static_cast<int32_t>(user->userID);
        // A subdue's CPU sets its levels outright from the parameters, without comparing them with
        // those gathered so far.
        if (subdueCpuLevels && user->isCpu()) {
            w.castleID = subdueParams.eCslLv;
            w.centerWallID = subdueParams.eCenWallLv;
            w.sideWallID = subdueParams.eSdWallLv;
        } else {
            // The best level on the team counts: users with castles 8 and 12 share one of 12. The
            // walls are compared separately, so they may come from different users.
            w.castleID = std::max(w.castleID, user->castleLv);
            w.centerWallID = std::max(w.centerWallID, user->centerWallLv);
            w.sideWallID = std::max(w.sideWallID, user->sideWallLv);
        }
        // Even levels give every cannon 5 at first; a versus room may replace that just below.
        w.cannonLevel = evenLv ? 5 : std::max(w.cannonLevel, user->cannonLv);
        if (Battle::IsModeVersus(battleMode) && evenLv) {
            // -1 leaves the level as gathered; any other value set for the room is taken for both
            // teams.
            if (evenCenterWallLevel != -1) w.centerWallID = evenCenterWallLevel;
            if (evenSideWallLevel != -1) w.sideWallID = evenSideWallLevel;
            if (evenCannonLevel != -1) w.cannonLevel = evenCannonLevel;
        }
    }

    // Needs the finished levels of the whole team, hence a loop of its own. The cannon's skill
    // level is passed back unchanged.
    for (UserInfo* user : getReadyUserInfos()) {
        if (!isCastleTeam(user->teamIndex)) continue;
        if (UnitInfo* cannon = user->deck.getUnitInfoWithUnitID(BattleData::kCannonUnitID)) {
            cannon->setLevel(walls[user->teamIndex].cannonLevel, cannon->getSkillLevel(), master);
        }
    }

    if (Battle::GetMasterBattleValueIsExist(master, "CASTLE_CHANGE_VISIBLE") &&
        Battle::GetMasterBattleValueGetInt(master, "CASTLE_CHANGE_VISIBLE", 0) > 0)
    {
        for (UserInfo* user : getReadyUserInfos()) {
            for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
                // Only the owner of a castle matches, so each castle's three notices go out once,
                // however many users share the team.
                if (walls[team].userID != static_cast<int32_t>(user->userID)) continue;
                sendChangeCastleCenterWall(*user, team);
                sendChangeCastleSideWall(*user, team);
                sendChangeCastleCannon(*user, team);
            }
        }
    }

    // The wall entries must be complete by now. The castles are built first, then the bases, then
    // the objects that belong to the field's type.
    data.buildCastle(walls[DataBase::TEAM_INDEX_A], walls[DataBase::TEAM_INDEX_B], evenLv);
    readyBases(data);
    data.buildLocObjOfFieldType();
}

// Chooses between bases placed by a user and the field's own. The first suitable user with a
// placement wins, and without one the default bases are built.
void BattleServerFacilitator::readyBases(BattleData& data) {
    if (Battle::IsModeStruggle(battleMode)) {
        for (UserInfo* user : getReadyUserInfos()) {
            // In a struggle the bases of a human on team A count; CPU users and team B are passed
            // over.
            if (user->isCpu() || user->teamIndex != DataBase::TEAM_INDEX_A) continue;
            if (user->defenseUnits.mBases.empty()) continue;
            data.buildBase(user->defenseUnits.mBases);
            return;
        }
        data.buildBase();
        return;
    }
    // A siege uses the CPU defender's placement on team B, but only if no field was fixed by the
    // start parameters.
    if (Battle::IsModeSiege(battleMode) && readyStartParams.fieldID <= 0) {
        for (UserInfo* user : getReadyUserInfos()) {
            if (!user->isCpu() || user->teamIndex != DataBase::TEAM_INDEX_B) continue;
            if (user->defenseUnits.mBases.empty()) continue;
            // The defender placed its bases on its own side: the field has them mirrored.
            std::vector<IXYH> cells = user->defenseUnits.mBases;
            // Works on a copy, so the user's own placement stays unmirrored. On a field 20 wide, x
            // 0 becomes 19 and x 5 becomes 14.
            const int width = data.getFieldWidth();
            for (IXYH& cell : cells) cell.x = width - cell.x - 1;
            data.buildBase(cells);
            return;
        }
    }
    data.buildBase();
}

// Step 10: cost parameters -----------------------------------------------------------

int BattleServerFacilitator::getBonusCost(int leagueClass, int unitCount, int teamSize) const {
    // The key tables have entries for sizes 1 to 3, so any other size gets no bonus.
    if (!master || teamSize < 1 || teamSize > 3) return 0;
    const DataBase::MasterLeague* league = master->mMasterLeagueArray.getRecord(leagueClass, false);
    // An unknown league or a base count of zero or less also means no bonus.
    if (!league || league->ballBaseUnitCount <= 0) return 0;
    const int threshold = league->ballBaseUnitCount;
    // With a base count of 30 in a two-user team, 35 units read ADD_COST_LEAGUE_2VS2_PLUS, 25 the
    // MINUS key and exactly 30 the EQUAL key.
    const char* key = unitCount > threshold   ? kLeaguePlusKeys[teamSize - 1]
                      : unitCount < threshold ? kLeagueMinusKeys[teamSize - 1]
                                              : kLeagueEqualKeys[teamSize - 1];
    if (!Battle::GetMasterBattleValueIsExist(master, key)) return 0;
    // Returned as stored and added by the caller, so a reduction has to be a negative number in
    // the master data.
    return Battle::GetMasterBattleValueGetInt(master, key, 0);
}

// Settles the maximum cost, the gain per frame and the starting cost. A negative value means not
// yet set: each source below is tried only while that holds, so the order of the blocks is their
// priority and a value set beforehand stays.
void BattleServerFacilitator::setCostParameterToUserInfo(UserInfo& user, BattleData& data) {
    int n = 0;
    if (readyUsers) {
        // Counts the user itself as well. Without the ready list the team size comes from the user
        // table.
        for (const UserInfo* other : getReadyUserInfos()) {
            if (other->teamIndex == user.teamIndex) ++n;
        }
    } else if (DataBase::AllUsers* users = SVDB()) {
        n = users->GetUserCountOfTeam(user.teamIndex);
    }
    // Kept within 0 to 6 because it indexes the seven entries of kMaxCostByTeamSize.
    n = std::min(std::max(n, 0), 6);
    const bool human = !user.isCpu();
    const bool struggle = Battle::IsModeStruggle(battleMode);

    // Defence costs: the siege's defender and every struggle user.
    const bool defenceCost = user.defenseCostID != 0 &&
                             ((Battle::IsModeSiege(battleMode) && user.isCpu() &&
                               user.teamIndex == DataBase::TEAM_INDEX_B) ||
                              struggle);
    // Stays null without a defence cost or without its record, and the default of 30 then takes
    // its place.
    const DataBase::MasterSummonsBall* ball =
        defenceCost && master ? master->mMasterSummonsBallArray.getRecord(user.defenseCostID, false) : nullptr;
    // The local player in a struggle, and every other user while the
    // client's table holds the current user, take the record's maximum, or
    // 30 without one (with or without a defence-cost ID).
    if (user.maxCost < 0) {
        const bool local = user.userID == CLDB::GetCurrentUserID();
        const bool tableHasCurrent = CLDB::IsExistUser(CLDB::GetCurrentUserID());
        if ((local && struggle) || (!local && tableHasCurrent)) user.maxCost = ball ? ball->cost : kDefaultRecordMaxCost;
    }

    const bool smallTeam = n >= 1 && n <= 3;
    // maxC is indexed by the team size itself, unlike the key tables below, which use the size
    // minus one. Zero counts as not given, and CPU users skip this source.
    if (user.maxCost < 0 && human && smallTeam && subdueParamsValid && subdueParams.maxC[n] > 0) {
        user.maxCost = subdueParams.maxC[n];
    }
    if (user.maxCost < 0 && smallTeam) {
        const char* key = nullptr;
        if (Battle::IsModeSiege(battleMode)) {
            key = kSiegeBallKeys[n - 1];
        } else if (Battle::IsModeLeague(battleMode)) {
            key = kLeagueBallKeys[n - 1];
        } else if (Battle::IsModeVersus(battleMode)) {
            key = kVersusBallKeys[n - 1];
        }
        // A mode without a key, or a key absent from the master data, leaves the maximum negative
        // for the table below.
        if (key && Battle::GetMasterBattleValueIsExist(master, key)) {
            user.maxCost = Battle::GetMasterBattleValueGetInt(master, key, 0);
            if (Battle::IsModeLeague(battleMode) && human) {
                // One unit is left out of the count that is compared with the league's base. A
                // master value of 20 with a bonus of 2 gives a human 22; a CPU user stays at 20.
                user.maxCost += getBonusCost(user.leagueClass, user.deck.getUnitCount() - 1, n);
            }
        }
    }
    // The last resort, which leaves no maximum negative: a team of 4 gets 12, and an empty count
    // of 0 gets 30.
    if (user.maxCost < 0) user.maxCost = kMaxCostByTeamSize[n];

    // An rCSec of 4 gives 1/120, so one unit of cost takes 120 frames; without subdue parameters
    // it takes 180. The test for a positive value also keeps the division away from zero.
    if (user.costPerFrame < 0.f) {
        user.costPerFrame = subdueParamsValid && subdueParams.rCSec > 0
                                ? 1.0f / (static_cast<float>(subdueParams.rCSec) * 30.0f)
                                : 1.0f / 180.0f;
    }

    // Comes after the maximum and the gain are settled and before a subdue's starting cost, which
    // would otherwise be overwritten.
    user.initCost();
    if (Battle::IsModeSubdue(battleMode) && human && smallTeam && subdueParamsValid &&
        subdueParams.staC[n] > 0)
    {
        user.cost.setHaveCost(subdueParams.staC[n]);
    }
    initNKHCostToUserInfo(user, data);
}

void BattleServerFacilitator::initNKHCostToUserInfo(UserInfo& user, BattleData& data) {
    if (!master) return;
    const int fieldType = data.getFieldInfo().getFieldType(master);
    // Only field types 6 and 7 have this second cost; on others the user is left as it is.
    if (fieldType != 6 && fieldType != 7) return;
    const DataBase::MasterBtlField* field = master->mMasterBtlFieldArray.getMasterBtlField(data.getFieldInfo().btlFldID);
    if (!field) return;
    // The two types read different columns of the same field record.
    const int amount = fieldType == 6 ? field->param1 : field->param4;
    // The second value is a whole-number ninth: 100 gives 11, and an amount below 9 gives 0. An
    // amount of zero or less sets nothing.
    if (amount > 0) user.initNKHCost(amount, amount / 9);
}

// Step 12: deck selection -------------------------------------------------------------

namespace {

// The deck of a defence placement: the castle's own kind first, then the placed kinds in placement order.
std::vector<int> locatedUnitIDs(const DefenseUnitsInfo& defence) {
    std::vector<int> ids;
    defence.getLocatedUnitIDArray(ids, true);
    return ids;
}

// The number of deck sets from the units beyond the castle level.
int setCountByUnits(int unitCount, int castleLevel) {
    // The difference is taken without one unit of the deck. At castle level 20, 25 units give 4
    // and so 5 sets, 18 units give -3 and so 4 sets, and 14 units give -7 and so 2.
    const int g = unitCount - 1 - castleLevel;
    if (g > 6) return 6;
    if (g > 3) return 5;
    if (g > -4) return 4;
    if (g > -7) return 3;
    return 2;
}

}  // namespace

// Picks a user's units in three stages: it finds a given list or a number of sets, works out the
// limits, and lets the deck select. Two offline modes then store the result for a resumed battle.
void BattleServerFacilitator::readySelectDeck(UserInfo& user, BattleData& data) {
    DataBase::DeckInfo& deck = user.deck;
    const int teamSize = teamMemberCountA;
    const bool human = !user.isCpu();
    const bool struggle = Battle::IsModeStruggle(battleMode);

    std::vector<int> list;
    bool kept = false;
    // A local copy, so a defence deck can bring its own leader without changing the user's.
    int leader = user.leaderUnitID;
    int setCount = 1;
    // A stored selection goes before every other source, so that a resumed battle is played with
    // the same units.
    auto keptIt = readyStartParams.selectedUnitIDs.find(user.userID);
    if (keptIt != readyStartParams.selectedUnitIDs.end()) {
        list = keptIt->second;
        kept = true;
    } else if (!human || struggle) {
        // CPU users, and everybody in a struggle, play the units they placed. The number of sets
        // stays at 1, as it does for a stored list.
        list = locatedUnitIDs(user.defenseUnits);
    } else if (IsEnableUseDefenseDeck(battleMode, teamSize) && user.defenseUnits.getLocatedCountOfAll() > 0) {
        list = locatedUnitIDs(user.defenseUnits);
        // Here the leader comes from the placement too, or is the basic unit if the placement has
        // none.
        leader = user.defenseUnits.getLeaderUnitID() > 0 ? user.defenseUnits.getLeaderUnitID()
                                                          : DataBase::DeckInfo::kBasicUnitID;
    } else if (deck.getUnitCount() >= 4) {
        // Reached with at least four units in the deck; a smaller one keeps a single set. A result
        // of 0 leaves the number to the deck's size and the castle level.
        setCount = GetSetOfDeckCount(battleMode, teamSize);
        if (setCount == 0) setCount = setCountByUnits(deck.getUnitCount(), user.castleLv);
        if (user.mulliganCount > 0 && IsChangeMulliganCountForFullUser()) {
            // The user's own number can raise the sets but not lower them: 2 sets and a number of
            // 3 give 3.
            setCount = std::max(setCount, user.mulliganCount);
        }
        // The first rule that yields a count of zero or more decides and replaces the number found
        // so far, even a higher one. A count of 0 therefore means one set.
        for (const Battle::MulliganRule& rule : mulliganRules) {
            int count = rule.getMulliganCountByEventNotDependLeader();
            // A rule is asked about the leader only if it has no count that holds for every
            // leader.
            if (count < 0) count = rule.getMulliganCount(leader);
            if (count >= 0) {
                setCount = count + 1;
                break;
            }
        }
    }

    // CPU users and stored selections pass these starting values on unchanged, so no mode limit is
    // applied to them.
    int maxLarge = -1;
    int maxDefType = -1;
    int highLevel = 0;
    int raised = 0;
    int half = 0;
    if (human && !kept) {
        // This override has to be above zero, whereas the high-level one below also accepts zero
        // as a real setting.
        maxLarge = limitLSizeOverride > 0 ? limitLSizeOverride : GetLimitLSizeUnitCount(battleMode, teamSize);
        maxDefType = GetLimitDefTypeUnitCount(battleMode, teamSize);
        highLevel = highLevelSelectOverride >= 0 ? highLevelSelectOverride
                                                 : GetSelectHighLevelUnitCount(battleMode, teamSize);
        raised = GetSelectIkuseiUnitCount(deck.getUnitCount() - 1, user.castleLv);
        // The number from the game server is used only where the deck's size and castle level
        // grant none.
        if (raised < 1 && user.selectRaisedUnitCountForFullUser > 0) raised = user.selectRaisedUnitCountForFullUser;
        // Half of the deck without one unit, rounded down: a count of 32 gives 15. It stays 0 if
        // no raised unit is to be chosen.
        if (raised > 0) half = (deck.getUnitCount() - 1) / 2;
        // Even levels make raised units meaningless, so neither number is used.
        if (evenLv) raised = half = 0;
    }

    const bool stadiumBadges = IsApplyStadiumBadgeEffect(battleMode, evenLv);
    const bool stadium = Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode);
    // A subdue's CPU brings all its units instead of a selected set, together with its extra ones.
    if (Battle::IsModeSubdue(battleMode) && user.isCpu()) {
        deck.selectAllUnit();
        deck.selectExtendUnitForSubdueCPU(master);
    } else {
        // Cleared even when badges do not apply, so that no count remains from an earlier
        // selection.
        deck.clearHaveBadgeCount();
        if (stadiumBadges) {
            deck.setHaveBadgeCount();
            deck.selectRandomBadgeInfo();
        }
        const int fieldType = data.getFieldInfo().getFieldType(master);
        // The same field types for which initNKHCostToUserInfo sets up its cost; a CPU user gets
        // no extra unit there.
        const bool extraUnitField = human && (fieldType == 6 || fieldType == 7);
        // Gets the list together with the flag that says whether it was stored, so that the deck
        // can tell a repeated selection from a placed one.
        deck.selectEightUnit(leader,
                             Battle::IsEffectiveUnitCondition(battleMode, user.isCpu(), conditionReflection),
                             maxLarge, maxDefType, list, highLevel, setCount, false, kept, extraUnitField, half,
                             raised, master);
        if (Battle::IsModeVersus(battleMode) && !evenLv &&
            Battle::GetMasterBattleValueGetInt(master, "BTLFLAG_SET_LEADER_CONDITION_MAX_VERSUS_EVENLV_OFF", 0) == 1)
        {
            // Applies to the leader alone, and only in a versus without even levels whose master
            // value is exactly 1.
            deck.setLeaderConditionMax(leader);
        }
        // Done after the selection, which still needed the leader; the stadium modes play without
        // one.
        if (stadium) {
            deck.renumberingLSizeUnitForStadium(0);
            deck.clearLeader();
        }
        // Uses the local leader, since the deck's own may just have been cleared.
        if (stadiumBadges) deck.selectBadge(setCount, leader);
        // GAP: the user record has no sub-leader flag yet (human, sub-leader
        // limit above 0, no even level, no stadium mode).
    }

    if (battleMode == Battle::BattleMode::SiegeOffline || battleMode == Battle::BattleMode::SubdueOffline) {
        // What is stored here under the user's ID is what the search at the top of this method
        // finds when the battle is resumed.
        std::vector<int> selected;
        deck.enumerateUnitIDOfSetOfDeck(deck.getSelectedSetIndex(), selected, false);
        readyStartParams.selectedUnitIDs[user.userID] = selected;
        auto subLeaders = readyStartParams.selectedSubLeaderIDs.find(user.userID);
        // Sub-leaders stored earlier replace the ones just selected. If there are none, the new
        // ones are stored instead, so the first start decides.
        if (subLeaders != readyStartParams.selectedSubLeaderIDs.end() && !subLeaders->second.empty()) {
            deck.selectedSubLeaderIDs.assign(subLeaders->second.begin(), subLeaders->second.end());
        } else {
            readyStartParams.selectedSubLeaderIDs[user.userID].assign(deck.selectedSubLeaderIDs.begin(),
                                                                      deck.selectedSubLeaderIDs.end());
        }
        auto badges = readyStartParams.badgeIDs.find(user.userID);
        if (badges != readyStartParams.badgeIDs.end() && !badges->second.empty()) {
            // A negative set index counts as the first set.
            const size_t index = static_cast<size_t>(std::max(deck.getSelectedSetIndex(), 0));
            // New places are filled with -1, meaning no badge. With one entry and set 2 the list
            // grows to three: the middle one is -1 and the last takes the stored badge.
            if (deck.badgeIDsByDeckIndex.size() <= index) deck.badgeIDsByDeckIndex.resize(index + 1, -1);
            deck.badgeIDsByDeckIndex[index] = badges->second.front();
        }
    }
}

// Notices of the ready sequence ------------------------------------------------------

void BattleServerFacilitator::sendServerVersion() {
    sendSystemNotice(0, BattleServerCmd::CmdSystemNotice::ServerVersion, std::stoi("3080000"));
}

void BattleServerFacilitator::sendEvenLevelFlagForLeaderSkill() {
    // Step 2 settles the flag for a tournament before this is called.
    sendSystemNotice(0, BattleServerCmd::CmdSystemNotice::EvenLevelFlag, evenLv ? 1 : 0);
}

void BattleServerFacilitator::sendAbilityCountForLeaderSkill() {
    sendSystemNotice(0, BattleServerCmd::CmdSystemNotice::AbilityCountForLeaderSkill, leaderAbilityCount);
}

// The castle equipment notices are addressed by team index.
void BattleServerFacilitator::sendChangeCastleCenterWall(const UserInfo& user, int team) {
    sendSystemNotice(static_cast<unsigned>(team), BattleServerCmd::CmdSystemNotice::CastleCenterWall,
                     user.centerWallBuguID);
}

void BattleServerFacilitator::sendChangeCastleSideWall(const UserInfo& user, int team) {
    sendSystemNotice(static_cast<unsigned>(team), BattleServerCmd::CmdSystemNotice::CastleSideWall,
                     user.sideWallBuguID);
}

void BattleServerFacilitator::sendChangeCastleCannon(const UserInfo& user, int team) {
    sendSystemNotice(static_cast<unsigned>(team), BattleServerCmd::CmdSystemNotice::CastleCannon, user.cannonBuguID);
}

// Field, keen factors, decks and unit statuses -------------------------------------

void BattleServerFacilitator::sendCmdFieldBasicInfo(BattleData& data, int pointScale) {
    BattleServerCmd::CmdFieldBasicInfo cmd;
    // The message takes its content from the battle data, so field and mode must be set by then.
    cmd.setFieldBasicInfo(data, pointScale);
    cmd.sendCmd(hostFor(&data));
}

void BattleServerFacilitator::sendKeenCalcFactor(BattleData& data) {
    BattleServerCmd::CmdKeenCalcFactor cmd;
    cmd.setKeenCalcFactor(data);
    cmd.sendCmd(hostFor(&data));
}

// Sends everything the clients need to know about one user's deck: a message for each set, then
// the optional parts where they apply.
void BattleServerFacilitator::sendCmdBuildDeck(const UserInfo& user) {
    const DataBase::DeckInfo& deck = user.deck;
    std::vector<int> ids;
    // All sets are sent, not just the selected one, each in its own message and in the order of
    // their index.
    for (int set = 0; set < deck.getSetOfDeckCount(); ++set) {
        deck.enumerateUnitIDOfSetOfDeck(set, ids, false);
        sendCmdBuildDeck(user.userID, ids);
    }
    // Extra units go separately and only if there are some, as with a subdue's CPU after
    // readySelectDeck.
    if (!deck.getExtendUnitIDs().empty()) sendCmdBuildDeckExtend(user.userID, deck.getExtendUnitIDs());
    // Shown to the clients only when the room's display setting is above zero.
    if (dispSubLeaderSignboard > 0 && !deck.selectedSubLeaderIDs.empty()) {
        sendCmdBuildDeckSelectedSubLeader(user.userID,
                                          std::vector<int>(deck.selectedSubLeaderIDs.begin(),
                                                           deck.selectedSubLeaderIDs.end()));
    }
    if (IsApplyStadiumBadgeEffect(battleMode, evenLv)) {
        BattleServerCmd::CmdBadgeShuffleInfo cmd(user.userID);
        // Switched on only for a user with at least one badge; both badge lists are sent either
        // way.
        cmd.setShuffleOnOff(deck.getBadgeCountOfMyUnit() > 0);
        cmd.setBattleBadges(std::vector<int>(deck.badgeIDsByDeckIndex.begin(), deck.badgeIDsByDeckIndex.end()));
        cmd.setRandomBadges(std::vector<int>(deck.randomBadgeIDs.begin(), deck.randomBadgeIDs.end()));
        cmd.sendCmd(hostFor(frameData));
    }
}

void BattleServerFacilitator::sendCmdBuildDeck(unsigned userID, const std::vector<int>& ids) {
    BattleServerCmd::CmdBuildDeck cmd(userID, ids);
    cmd.sendCmd(hostFor(frameData));
}

void BattleServerFacilitator::sendCmdBuildDeckExtend(unsigned userID, const std::vector<int>& ids) {
    BattleServerCmd::CmdBuildDeckExtend cmd(userID, ids);
    cmd.sendCmd(hostFor(frameData));
}

void BattleServerFacilitator::sendCmdBuildDeckSelectedSubLeader(unsigned userID, const std::vector<int>& ids) {
    BattleServerCmd::CmdBuildDeckSelectedSubLeader cmd(userID, ids);
    cmd.sendCmd(hostFor(frameData));
}

void BattleServerFacilitator::sendCmdUnitStatus(unsigned userID, const UnitInfo* unit) {
    // A missing unit sends nothing, which lets callers pass on the result of a lookup without a
    // test.
    if (!unit) return;
    BattleServerCmd::CmdUnitStatus cmd;
    cmd.setUnitStatus(userID, *unit);
    cmd.sendCmd(hostFor(frameData));
}

void BattleServerFacilitator::sendCmdUnitStatusAndEquipment(const UserInfo& user, const UnitInfo* unit) {
    // Tested here as well, because the unit is read directly for its equipment below.
    if (!unit) return;
    sendCmdUnitStatus(user.userID, unit);
    std::vector<int> equips;
    // Empty places are left out, so the message lists the equipment without telling its position.
    for (const DataBase::MasterUnitBugu* bugu : unit->equipBugu) {
        if (bugu) equips.push_back(bugu->bguID);
    }
    // Sent even with an empty list, which tells the clients that the unit wears nothing.
    BattleServerCmd::CmdUnitEquipment cmd(user.userID, unit->getUnitID(), equips);
    cmd.sendCmd(hostFor(frameData));
}

void BattleServerFacilitator::sendEndOfCmdUnitStatus() {
    // Unit ID 0 tells the clients every status has come.
    BattleServerCmd::CmdUnitStatus cmd = BattleServerCmd::CmdUnitStatus::endOfUnitStatus();
    cmd.sendCmd(hostFor(frameData));
}

// Steps 16 and 18: resume and relocation ----------------------------------------------

void BattleServerFacilitator::readyResume(BattleData& data) {
    ReadyStartParams& kept = readyStartParams;
    // A frame count of 0 is treated as a battle that had not begun, and the fresh set-up of the
    // earlier steps stays in force.
    if (kept.hasPauseParams && kept.pauseParams.frame.tmF != 0) {
        resumeFrameParam = kept.pauseParams.frame;
        teamParamA = kept.pauseParams.teamParamA;
        teamParamB = kept.pauseParams.teamParamB;
        // The running scene may be absent; the room and the users are restored all the same.
        if (BattleSceneOnline* scene = Battle::GetRunningBSOPtr()) scene->setPauseParams(kept.pauseParams);
        setPauseParamsOfUsers(kept.pauseParams);
    }
    // Locations are restored independently of the pause parameters. The objects put back here are
    // the ones step 18 announces to the clients.
    if (!kept.unitLocations.empty()) data.setUnitLocation(kept.unitLocations);
    if (!kept.bulletLocations.empty()) data.setBulletLocation(kept.bulletLocations);
}

// Counterpart of getPauseParamsOfUsers: puts back each user's cost and summon counts.
void BattleServerFacilitator::setPauseParamsOfUsers(const Battle::PauseParams& params) {
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    for (const Battle::PauseParams::UserParam& kept : params.users) {
        UserInfo* user = users->GetUserInfo(kept.sID);
        // Entries for a user who is no longer there or for a placeholder ID are passed over.
        if (!user || DataBase::UserTable::isPlaceholderID(kept.sID)) continue;
        // Replaces the starting cost that step 10 has just given the user, which is why the
        // restoring comes later.
        user->cost = kept.cost;
        for (const auto& count : kept.summonCounts) user->setSummonCount(count.first, count.second);
    }
}

// Collects what setPauseParamsOfUsers puts back. The list is emptied first, so without a user
// table the result holds no users.
void BattleServerFacilitator::getPauseParamsOfUsers(Battle::PauseParams& params) {
    params.users.clear();
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    std::vector<UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (const UserInfo* user : list) {
        Battle::PauseParams::UserParam entry;
        entry.sID = user->userID;
        entry.cost = user->cost;
        for (const auto& count : user->summonCounts) entry.summonCounts[count.first] = count.second;
        params.users.push_back(entry);
    }
}

// Takes a picture of the running battle in the form that readyResume restores. On false the
// outputs may be partly filled and are not to be used.
bool BattleServerFacilitator::getPauseParamsAndUnitLocationAndBullet(
    Battle::PauseParams& params, std::vector<Battle::UnitLocationInfo>& units,
    std::vector<Battle::BulletLocationInfo>& bullets, BattleData& data) {
    // There is nothing to store before the battle has started or without its layer.
    if (!isStepOfStartedBattle() || !getBSLayer()) return false;
    if (!data.getPauseParamsOfFrameAndServerAndTeam(params)) return false;
    // The users are added last among the parameters, after the battle data has filled in frame,
    // server and teams.
    getPauseParamsOfUsers(params);
    // GAP: subdue modes also hand out the CPU user's quest location data.
    return data.getUnitAndBulletLocation(units, bullets);
}

// Describes the whole field as one bundle of creating commands. Three passes over the same IDs fix
// the order: buildings, then units, then damage floors. Each pass skips the IDs that are not of
// its kind.
void BattleServerFacilitator::SetCmdRelocateAllUnit(BattleServerCmd::CmdRelocateAllUnit& cmd, BattleData& data) {
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        const BuildingParam* building = data.getBuildingParam(id);
        if (!building) continue;
        cmd.pushCmd(std::make_unique<BattleServerCmd::CmdBuildBuilding>(
            building->getChrID(), building->getTeamIndexOfObj(), building->getBuildingType(), building->getMaxHp(),
            building->variant, building->getMyIPos()));
    }
    // Flight, condition and parent are not part of this command; separate messages bring them
    // later in step 18.
    for (unsigned id : ids) {
        const ChrParam* chr = data.getChrParam(id);
        if (!chr) continue;
        cmd.pushCmd(std::make_unique<BattleServerCmd::CmdSummonUnit>(chr->getUserID(), chr->getChrID(),
                                                                     chr->getTeamIndexOfObj(), chr->unitID,
                                                                     chr->getMyIPos(), chr->boss));
    }
    for (unsigned id : ids) {
        const DamageFloorParam* floor = data.getDamageFloorParam(id);
        // Only floors that belong to a location are sent; other kinds are left out of the bundle.
        if (!floor || floor->getDamageFloorType() != DataBase::DAMAGE_FLOOR_TYPE_LOCATION) continue;
        cmd.pushCmd(std::make_unique<BattleServerCmd::CmdCreateDamageFloor>(
            floor->getUserID(), floor->getChrID(), floor->getDamageFloorType(), floor->getTeamIndexOfObj(),
            floor->getMakerChrID(), 2147483647, floor->getMyIPos(), floor->getMasterUnitID()));
    }
}

// The bundle goes out before the building events, so the clients know the buildings those events
// concern.
void BattleServerFacilitator::sendCmdRelocateAllUnit(unsigned userID, BattleData& data) {
    BattleServerCmd::CmdRelocateAllUnit cmd(userID);
    SetCmdRelocateAllUnit(cmd, data);
    cmd.sendCmd(hostFor(&data));
    sendCmdBuildingEventInitLocObj(data);
}

void BattleServerFacilitator::sendCmdBuildingEventInitLocObj(BattleData& data) {
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        // Asks each building to send its own starting event; IDs of other objects give null and
        // are skipped.
        if (BuildingParam* building = data.getBuildingParam(id)) building->sendEventInitLocObj();
    }
}

// Adds what the creating command does not say: a changed condition and whether the unit is in the
// air.
void BattleServerFacilitator::sendConditionOfAllUnit(BattleData& data) {
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        ChrParam* chr = data.getChrParam(id);
        if (!chr) continue;
        chr->sendServerCmd_ChangeConditionIfNeed();
        if (chr->flying) {
            // Frames 0: the client puts the unit in the air where it stands.
            BattleServerCmd::CmdUnitWalk walk(chr->getUserID(), chr->getChrID(), chr->getMyIPos(), 0, true, 0);
            walk.sendCmd(hostFor(&data));
        }
    }
}

// Tells the clients which units are attached to another one. It relies on all units having been
// sent before, since a parent may come later in the list than its child.
void BattleServerFacilitator::sendParentOfAllUnit(BattleData& data) {
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        ChrParam* chr = data.getChrParam(id);
        // A parent ID of 0 means the unit stands alone.
        if (!chr || chr->getParentChrID() == 0) continue;
        ChrParam* parent = data.getChrParam(chr->getParentChrID());
        if (!parent) continue;
        // Read from the parent; a negative index means there is no place to attach to, so nothing
        // is sent.
        const int index = parent->getParentConnectIndex();
        if (index < 0) continue;
        BattleServerCmd::CmdSetParent cmd(chr->getUserID(), chr->getChrID(), parent->getChrID(), index);
        cmd.sendCmd(hostFor(&data));
    }
}

// Runs last in step 18, when the clients have already been told of each unit's state.
void BattleServerFacilitator::restartInitAllUnit(BattleData& data) {
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        if (ChrParam* chr = data.getChrParam(id)) chr->restartInitSystem();
    }
}

// Badge effects at the start ----------------------------------------------------------

void BattleServerFacilitator::applyBadgeValueEffect() {
    // Applies the badge of each user's selected set to the unit it belongs to. Every lookup on the
    // way may fail, and that user is then skipped while the others still get their effect.
    if (!IsApplyStadiumBadgeEffect(battleMode, evenLv) || !master) return;
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    std::vector<UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (UserInfo* user : list) {
        DataBase::DeckInfo& deck = user->deck;
        if (deck.getHaveBadgeCount() <= 0) continue;
        // The badge follows the set that is selected now, so this must run after the selection; -1
        // again stands for no badge.
        const int badgeID = deck.getBadgeIDByDeckIndex(deck.getSelectedSetIndex());
        if (badgeID < 0) continue;
        const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(badgeID, false);
        if (!badge || !badge->isUsed()) continue;
        // A badge has no effect if its unit is not in this user's deck.
        UnitInfo* unit = deck.getUnitInfoWithUnitID(badge->bdgUnitID);
        if (!unit) continue;
        deck.appendBadgeParamRatioToUnit(*unit, *badge);
        // The status sent in step 15 did not include the badge, so the changed unit is announced
        // again.
        sendCmdUnitStatus(user->userID, unit);
    }
}

void BattleServerFacilitator::sendDeckIndexForBadgeRestart() {
    // Concerns the two offline modes for which readySelectDeck stores its result.
    if (battleMode != Battle::BattleMode::SiegeOffline && battleMode != Battle::BattleMode::SubdueOffline) return;
    if (!IsApplyStadiumBadgeEffect(battleMode, evenLv)) return;
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    std::vector<UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (const UserInfo* user : list) {
        // Users without a badge get no notice.
        if (user->deck.getHaveBadgeCount() > 0) {
            sendSystemNotice(user->userID, BattleServerCmd::CmdSystemNotice::DeckIndexForBadge, 0);
        }
    }
}

void BattleServerFacilitator::setBadgeEffectValues(unsigned userID, int unitID, int rank) {
    // One entry per user: a later effect replaces the earlier one.
    badgeEffectValues[userID] = BadgeEffectValues{unitID, rank};
}

BattleServerFacilitator::BadgeEffectValues BattleServerFacilitator::getBadgeEffectValues(unsigned userID) const {
    // A user without an entry gets default values, so the caller needs no separate test for it.
    auto it = badgeEffectValues.find(userID);
    return it == badgeEffectValues.end() ? BadgeEffectValues() : it->second;
}

void BattleServerFacilitator::sendBadgeDispCmdForRestart() {
    // Does nothing while the room has no frame data.
    if (frameData) sendBadgeDispCmdForRestart(*frameData);
}

// Shows badge effects again after a restart, from the unit ID and rank stored for each user.
void BattleServerFacilitator::sendBadgeDispCmdForRestart(BattleData& data) {
    if (battleMode != Battle::BattleMode::SiegeOffline && battleMode != Battle::BattleMode::SubdueOffline) return;
    if (!IsApplyStadiumBadgeEffect(battleMode, evenLv)) return;
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    std::vector<UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    std::vector<unsigned> ids;
    data.getChrIDOfAllObject(ids);
    for (const UserInfo* user : list) {
        const BadgeEffectValues effect = getBadgeEffectValues(user->userID);
        // Ranks 1 to 3 with a unit ID above zero count; any other entry is passed over.
        if (effect.unitID <= 0 || effect.rank < 1 || effect.rank > 3) continue;
        for (unsigned id : ids) {
            ChrParam* chr = data.getChrParam(id);
            if (!chr || chr->getTeamIndexOfObj() != user->teamIndex) continue;
            // Within the user's team, all of the user's own units show the effect, and so do
            // teammates' units of the badge's kind. With unit ID 205 a teammate's 205 is included,
            // but its other units are not.
            if (chr->getUserID() == user->userID || chr->unitID == effect.unitID) chr->noticeBadgeEffect();
        }
    }
}

}  // namespace BtlServer
