// Client request execution of the room: the queue, the binding of a request
// to the user of the channel message it came with, and every request's work.
#include "Battle/Server/BattleServerFacilitator.h"

#include <memory>
#include <vector>

#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {

using BattleClientReqCmd::ReqCmdBase;

// System request codes.
enum SystemCode : uint32_t {
    // These numbers are compared with getCmdIndex() and written into cmdIdx, so a changed value
    // must change for whoever builds the requests too.
    kSysKeepAlive = 0,
    kSysConnected = 101,
    kSysDisconnected = 102,
    kSysCloseRoom = 103,
    kSysReady = 200,
    kSysForcedCpu = 201,
    kSysContinueYes = 300,
    kSysContinueNo = 301,
    kSysContinueWithdraw = 302,
    // For this code and the next, getParam0() carries the payload: a unit ID here, a deck set
    // index for 320.
    kSysLeader = 310,
    kSysDeckIndex = 320,
};

// The floor a special summon places on each field type, and its frames.
constexpr int kFieldTypeSpecialCost = 6;
constexpr int kFieldTypeCastle = 7;
constexpr int kSpecialFloorFramesCastle = 60;
constexpr int kSpecialFloorFrames = 140;
// The room's shout that shows a streamed text, and its stream.
constexpr int kShoutFreeText = 199;
// The same number goes to sendStringStream and into the shout command, which is how the shout
// finds its text.
constexpr int kFreeTextStream = 9;
// Debug request 207 tries this many dummy entries at most.
constexpr int kMaxDummyAttempts = 100;
// The stadium kind whose leader gets its best condition.
constexpr int kStadiumKindMaxCondition = 5;

// In these three states pushClientReqCmd drops requests, connectedUser does nothing and a close
// request is ignored. disconnectedUser tests kStateClosed alone, so departures are still queued
// while the room winds down.
bool isClosingState(int state) {
    return state == BattleServerFacilitator::kStateDisconnect || state == BattleServerFacilitator::kStateClosing ||
           state == BattleServerFacilitator::kStateClosed;
}

}  // namespace

// The queue -------------------------------------------------------------------------

void BattleServerFacilitator::pushClientReqCmd(ReqCmdBase* request) {
    // Takes ownership in every case: the request is either deleted here or held by the queue until
    // execClientReqCmd or releaseAllReqCmd frees it.
    if (!request) return;
    if (isClosingState(state)) {
        delete request;
        return;
    }
    forcedPushClientReqCmdForced(request);
}

// Appends without looking at the room state, which is why the room's own connect and disconnect
// reports come through here. The queue owns the raw pointer from this point.
void BattleServerFacilitator::forcedPushClientReqCmdForced(ReqCmdBase* request) {
    if (request) requestQueue.push_back(request);
}

// Entry for requests that came from a client. True means the checks passed, not that the request
// was queued: in a closing state the other overload still deletes it.
bool BattleServerFacilitator::pushClientReqCmd(std::unique_ptr<ReqCmdBase> request, unsigned senderUserID) {
    if (!request) return false;
    // A client speaks for itself only: the channel's user is the one that
    // sent the message; a request naming someone else is refused.
    if (senderUserID != 0 && request->userID != senderUserID) {
        // For example, a request naming user 12 in a message from user 34 ends here. The
        // unique_ptr frees the refused request on return.
        ++refusedRequestCount;
        return false;
    }
    // Connections and the switch to the computer are the room's own reports;
    // a client cannot make them.
    if (const BattleClientReqCmd::ReqCmdSystem* system = request->classReqCmdSystem()) {
        const uint32_t code = system->getCmdIndex();
        // Codes 101, 102 and 201 stop here. Other system codes pass, and execReqCmdSystem decides
        // about them when they run; 103, for instance, is judged there by who sent it.
        if (code == kSysConnected || code == kSysDisconnected || code == kSysForcedCpu) {
            ++refusedRequestCount;
            return false;
        }
    }
    // Ownership moves to the raw-pointer overload, so request is null afterwards and must not be
    // read below this line.
    pushClientReqCmd(request.release());
    return true;
}

bool BattleServerFacilitator::pushClientReqCmdFromChannel(const BattleCommand& message) {
    std::unique_ptr<ReqCmdBase> request = ReqCmdBase::recvCmd(message);
    // A message that decodes to no request is counted here, because the overload called below
    // returns false on null without counting.
    if (!request) {
        ++refusedRequestCount;
        return false;
    }
    // The ID in the message, not the one inside the request, is the identity the request is
    // measured against.
    return pushClientReqCmd(std::move(request), message.userID);
}

// Only queues a report; the user is reconnected when execClientReqCmd reaches it, in order with
// the requests already waiting. Going straight to the forced push avoids the check that refuses
// code 101 from clients.
void BattleServerFacilitator::connectedUser(unsigned userID) {
    if (isClosingState(state)) return;
    auto* request = new BattleClientReqCmd::ReqCmdSystem();
    request->userID = userID;
    request->cmdIdx = kSysConnected;
    forcedPushClientReqCmdForced(request);
}

void BattleServerFacilitator::disconnectedUser(unsigned userID) {
    // Weaker test than in connectedUser: a user who leaves during the disconnect or closing state
    // is still recorded.
    if (state == kStateClosed) return;
    auto* request = new BattleClientReqCmd::ReqCmdSystem();
    request->userID = userID;
    request->cmdIdx = kSysDisconnected;
    forcedPushClientReqCmdForced(request);
}

void BattleServerFacilitator::releaseAllReqCmd() {
    std::deque<ReqCmdBase*> doomed;
    // The swap empties the member queue before the first delete, so the queue never holds a
    // pointer that is already freed.
    doomed.swap(requestQueue);
    for (ReqCmdBase* request : doomed) delete request;
}

// Shared gate for summons, cannon shots and damage floors. A missing user table or an unknown ID
// fails just like a user who may not summon.
bool BattleServerFacilitator::isReqCmdUserOk(const ReqCmdBase& request) const {
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(request.getUserID()) : nullptr;
    return user && user->isSummonedPossibleUser();
}

void BattleServerFacilitator::updateFrameOfAllClient() {
    DataBase::AllUsers* users = SVDB();
    if (!users) return;
    std::vector<DataBase::UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (DataBase::UserInfo* user : list) {
        // Counts consecutive calls spent disconnected: three calls give 1, 2, 3, and the first
        // call after a reconnect puts it back to 0.
        user->disconnectFrames = user->isDisconnectedUser() ? user->disconnectFrames + 1 : 0;
        // Stays at 0 for computer users and for users switched over by kSysForcedCpu. For the
        // others it grows on each call until a keep-alive request resets it.
        user->idleFrames = (user->isCpu() || user->thinkLikeCpu) ? 0 : user->idleFrames + 1;
    }
}

void BattleServerFacilitator::execClientReqCmd(BattleData& data) {
    // The cap bounds the work of one call. Requests beyond it stay queued in order for the next
    // call.
    for (int n = 0; n < kMaxRequestsPerFrame && !requestQueue.empty(); ++n) {
        // Out of the queue before it runs: a handler may queue more.
        std::unique_ptr<ReqCmdBase> request(requestQueue.front());
        // The unique_ptr above already owns the request, so popping only removes the pointer, and
        // the request is freed at the end of each pass, including those left by continue.
        requestQueue.pop_front();
        const ReqCmdBase& r = *request;
        // Each handler returns false for a request of another type, which passes it down the
        // chain. True means consumed, not successful: a summon that is refused also returns true.
        if (execReqCmdSummonUnit(r, data)) continue;
        if (execReqCmdShotCannonball(r, data)) continue;
        if (execReqCmdSummonDamageFloor(r, data)) continue;
        if (execReqCmdDeclareJoinBattle(&r, data)) continue;
        if (execReqCmdShout(r)) continue;
        if (execReqCmdMission(r)) continue;
        if (execReqCmdSystem(r, data)) continue;
        if (execReqCmdDebug(r, data)) continue;
        if (execReqCmdTournamentEntry(r)) continue;
        if (execReqCmdTournamentExit(r)) continue;
        if (execReqCmdTournamentRejectUser(r)) continue;
        if (execReqCmdTournamentStart(r)) continue;
        if (execReqCmdTournamentChangeEvenLv(r)) continue;
    }
}

// Summons, cannon shots and floors ------------------------------------------------------

bool BattleServerFacilitator::execReqCmdSummonUnit(const ReqCmdBase& base, BattleData& data) {
    const BattleClientReqCmd::ReqCmdSummonUnit* request = base.classReqCmdSummonUnit();
    if (!request) return false;
    // senderCheckOff skips only this gate. The user must still be found below, since the summon is
    // made in that user's name.
    if (!request->senderCheckOff && !isReqCmdUserOk(*request)) return true;
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(request->getUserID()) : nullptr;
    if (!user) return true;

    const IXYH cell(request->getMyPos());
    // A computer user in subdue mode summons without the isEnableSummonUnit test; everyone else
    // must pass it.
    const bool subdueCpu = Battle::IsModeSubdue(battleMode) && user->isCpu();
    if (!subdueCpu &&
        !user->isEnableSummonUnit(request->getUnitID(), cell, data.basePositions, master, request->summonLimitFactor)) {
        // The refusal is the same command type with character ID 0, and it reports the requested
        // cell because no character exists to take a position from.
        BattleServerCmd::CmdSummonUnit refused(user->userID, 0, user->teamIndex, request->getUnitID(), cell, false);
        refused.sendCmd(hostFor(&data));
        return true;
    }

    const unsigned chrID = data.summonUnit(user->userID, request->getUnitID(), cell, false,
                                           state == kStateCountDown, 0);
    // With no character for the returned ID the request ends here, before doneSummon, so nothing
    // is registered with the user and no command goes out.
    ChrParam* chr = data.getChrParam(chrID);
    if (!chr) return true;
    // Must be set before the command below is built, because the command reads chr->boss.
    chr->boss = request->getBoss() != 0;
    user->doneSummon(chr->unitID);
    IXYH push;
    // isOutOfField fills push with the correction. A character at (10, 5, 0) with a push of (-2,
    // 0, 0) ends at (8, 5, 0). This comes before the command so that the corrected position is the
    // one sent.
    if (chr->isOutOfField(push)) {
        const IXYH& at = chr->getMyIPos();
        chr->setMyPosAndCollision(IXYH(at.x + push.x, at.y + push.y, at.h + push.h));
    }
    BattleServerCmd::CmdSummonUnit cmd(chr->getUserID(), chrID, chr->getTeamIndexOfObj(), request->getUnitID(),
                                       chr->getMyIPos(), chr->boss);
    cmd.sendCmd(hostFor(&data));
    // Runs after the summon command has gone out, so anything this call or the badge notice sends
    // follows the command that introduces the character.
    if (const DataBase::UnitInfo* info = chr->getUnitInfo()) chr->initAfterSummonUnit(*info);
    chr->noticeBadgeEffect_in_SummonUnit();

    // A localPlayerUserID of 0 turns these tallies off. They are reached only by summons that
    // produced a character.
    if (localPlayerUserID != 0 && user->userID == localPlayerUserID) {
        ++localPlayerCounts.summons;
        if (const DataBase::UnitInfo* info = chr->getUnitInfo()) localPlayerCounts.summonedCost += info->getCost();
    }
    return true;
}

bool BattleServerFacilitator::execReqCmdShotCannonball(const ReqCmdBase& base, BattleData& data) {
    const BattleClientReqCmd::ReqCmdShotCannonball* request = base.classReqCmdShotCannonball();
    if (!request) return false;
    if (!isReqCmdUserOk(*request)) return true;
    DataBase::UserInfo* user = SVDB() ? SVDB()->GetUserInfo(request->getUserID()) : nullptr;
    if (!user || !user->isEnableShotCannon(master)) return true;
    // Tested before doneShotCannon, so a user on neither team does not have a shot registered.
    if (user->teamIndex != DataBase::TEAM_INDEX_A && user->teamIndex != DataBase::TEAM_INDEX_B) return true;
    user->doneShotCannon(master);
    // The shot is only stacked in the battle data here; this handler sends no command for it.
    data.stackUserShot(user->userID, user->teamIndex, request->getUnitID(), IXYH(request->getMyPos()));
    if (localPlayerUserID != 0 && user->userID == localPlayerUserID) ++localPlayerCounts.cannonShots;
    return true;
}

bool BattleServerFacilitator::execReqCmdSummonDamageFloor(const ReqCmdBase& base, BattleData& data) {
    const BattleClientReqCmd::ReqCmdSummonDamageFloor* request = base.classReqCmdSummonDamageFloor();
    if (!request) return false;
    if (!isReqCmdUserOk(*request)) return true;
    DataBase::UserInfo* user = SVDB() ? SVDB()->GetUserInfo(request->getUserID()) : nullptr;
    if (!user) return true;
    // The unit must be in the user's own deck; its attack power becomes the floor's.
    const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(request->getUnitID());
    if (!unit || !user->nkhCost.finalConfirmForNKHOnBattleServer()) return false;

    const bool castleField = data.getFieldInfo().getFieldType(master) == kFieldTypeCastle;
    // A castle field gets floor type 8 and 60 frames, any other field type 5 and 140 frames. Both
    // choices hang on castleField and must stay in step.
    const auto type = static_cast<DataBase::DamageFloorType>(castleField ? 8 : 5);
    const unsigned floorID = data.createDamageFloorWithUnspecifiedID(user->userID, type);
    DamageFloorParam* floor = data.getDamageFloorParam(floorID);
    if (!floor) return false;
    const IXYH cell(request->getMyPos());
    floor->setMyPosAndCollision(cell);
    // Has to follow setMyPosAndCollision, which could otherwise put the collision back.
    if (castleField) floor->clearCollision();
    floor->teamIndex = user->teamIndex;
    floor->powAtk = unit->getPowAtk();
    BattleServerCmd::CmdCreateDamageFloor cmd(user->userID, floorID, static_cast<int>(type), user->teamIndex, 0,
                                              castleField ? kSpecialFloorFramesCastle : kSpecialFloorFrames, cell, 0);
    cmd.sendCmd(hostFor(&data));
    // Reached only once the floor exists and its command is sent; the earlier returns leave the
    // cost as it was.
    user->resetNKHCost();
    return true;
}

// Shouts, missions ------------------------------------------------------------------------

bool BattleServerFacilitator::execReqCmdShout(const ReqCmdBase& base) {
    const BattleClientReqCmd::ReqCmdShout* request = base.classReqCmdShout();
    if (!request) return false;
    BattleServerCmd::CmdShout cmd(request->getUserID(), request->getShoutIndex());
    // This handler is given no battle data, hence the null argument.
    cmd.sendCmd(hostFor(nullptr));
    return true;
}

// Mission requests are consumed without any effect, which keeps them from travelling down the rest
// of the chain.
bool BattleServerFacilitator::execReqCmdMission(const ReqCmdBase& base) { return base.classReqCmdMission() != nullptr; }

// System requests ------------------------------------------------------------------------

bool BattleServerFacilitator::execReqCmdSystem(const ReqCmdBase& base, BattleData&) {
    const BattleClientReqCmd::ReqCmdSystem* request = base.classReqCmdSystem();
    if (!request) return false;
    DataBase::AllUsers* users = SVDB();
    // May be null, for instance for an audience member's ID, so each case below tests it before
    // use.
    DataBase::UserInfo* user = users ? users->GetUserInfo(request->getUserID()) : nullptr;
    const int param = request->getParam0();
    switch (request->getCmdIndex()) {
    case kSysKeepAlive:
        if (user) user->idleFrames = 0;
        break;
    case kSysConnected:
        if (Battle::IsModeGroupChatTournament(battleMode) || !user) break;
        // Acts only when reconnect() returns true. Clearing the reply removes the refusal that a
        // disconnect may have entered, so the user can answer again.
        if (user->reconnect()) {
            user->continuanceReply = DataBase::CONTINUANCE_REPLY_NONE;
            sendJoinUserBasicInfo();
        }
        break;
    case kSysDisconnected:
        // Placed before the null test so that it also runs for IDs that have no UserInfo.
        setTournamentUserLeft(request->getUserID());
        if (!user) {
            if (!isAudienceWithUserID(request->getUserID())) ++foreignDisconnects;
            break;
        }
        if (user->disconnect()) {
            // Leaving without an answer counts as a refusal, while a reply already given stands.
            if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE) {
                user->continuanceReply = DataBase::CONTINUANCE_REPLY_NG;
            }
            sendJoinUserBasicInfo();
        }
        break;
    case kSysCloseRoom:
        // Only a player of this room may close it.
        if (isClosingState(state)) break;
        if (!user || user->audience) {
            ++refusedRequestCount;
            break;
        }
        // Only raises a flag; this handler does not change the room state itself.
        disconnectRequested = true;
        break;
    case kSysReady:
        if (user) {
            user->notified = true;
        } else {
            setAudienceNotifiedReadyToStartBattle(request->getUserID());
        }
        break;
    case kSysForcedCpu:
        if (user) user->thinkLikeCpu = true;
        break;
    case kSysContinueYes:
        if (!user) break;
        // The first answer holds: a yes sent after a no leaves the reply at NG.
        if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE) user->continuanceReply = DataBase::CONTINUANCE_REPLY_OK;
        continuanceFlag = true;
        // The first non-audience user outside the winning team claims this slot, and later ones do
        // not replace them.
        if (continuanceUserID == 0 && !user->audience && user->teamIndex != winTeamIndex) {
            continuanceUserID = user->userID;
        }
        break;
    case kSysContinueNo:
        if (!user) break;
        if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE) user->continuanceReply = DataBase::CONTINUANCE_REPLY_NG;
        continuanceFlag = true;
        break;
    case kSysContinueWithdraw:
        if (!user) break;
        // Withdrawing turns no reply into NG and OK into OK_FINAL; a reply that is already NG
        // stays.
        if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE) {
            user->continuanceReply = DataBase::CONTINUANCE_REPLY_NG;
        } else if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_OK) {
            user->continuanceReply = DataBase::CONTINUANCE_REPLY_OK_FINAL;
        }
        continuanceFlag = true;
        break;
    case kSysLeader:
        if (!user) break;
        user->leaderUnitID = param;
        // In these two modes the choice must reach the deck as well. The old leader is cleared
        // first, and the condition is raised last, for the unit just made leader.
        if (Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode)) {
            user->deck.clearLeader();
            user->deck.setLeaderWithUnitID(param);
            if (stadiumKind == kStadiumKindMaxCondition) user->deck.setLeaderConditionMax(param);
        }
        break;
    case kSysDeckIndex:
        // With three sets, indices 0 to 2 are accepted; -1 or 3 leaves the selection unchanged.
        if (user && param >= 0 && param < user->deck.getSetOfDeckCount()) user->deck.setSelectedSetIndex(param);
        break;
    default:
        break;
    }
    // Unknown codes also end here as handled, so they never reach the later handlers.
    return true;
}

// Debug requests ---------------------------------------------------------------------------

bool BattleServerFacilitator::isDebugCodeInWindow(uint32_t code) const {
    // Each hundred of codes has its own span of room states. Code 205 runs in state 2, while 408
    // in state 2 is dropped.
    if (code >= 100 && code <= 199) return true;
    if (code >= 200 && code <= 299) return state >= 0 && state <= 3;
    if (code >= 300 && code <= 399) return state == kStateJoinClosed || state == kStateReady;
    // The exact complement of the two windows above: the 400 codes run in every state that neither
    // the 200 nor the 300 codes accept.
    if (code >= 400 && code <= 499) return !(state >= 0 && state <= 3) && state != kStateJoinClosed && state != kStateReady;
    return false;
}

bool BattleServerFacilitator::execReqCmdDebug(const ReqCmdBase& base, BattleData& data) {
    const BattleClientReqCmd::ReqCmdDebug* request = base.classReqCmdDebug();
    if (!request) return false;
    // Development tools only: a release room refuses them whoever asks.
    if (!debugRequestsEnabled) {
        ++refusedRequestCount;
        return true;
    }
    const uint32_t code = request->getCmdIndex();
    // A code outside its window is consumed quietly and, unlike a refusal above, not counted.
    if (!isDebugCodeInWindow(code)) return true;
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(request->getUserID()) : nullptr;
    const int p0 = request->getParam0();
    switch (code) {
    case 201:
        if (user && user->teamIndex != p0) {
            user->teamIndex = p0;
            sendJoinUserBasicInfo();
        }
        break;
    case 202:
        if (user) user->leaderUnitID = p0;
        break;
    case 203:
        closeJoinWaiting();
        changeState(kStateJoinClosed);
        break;
    case 205:
        if (users) {
            std::vector<DataBase::UserInfo*> list;
            users->GetUserInfoPtrArray(list);
            for (DataBase::UserInfo* u : list) {
                // The else-if matters: with two separate tests a user moved from A to B would be
                // moved straight back. Users on other teams keep theirs.
                if (u->teamIndex == DataBase::TEAM_INDEX_A) {
                    u->teamIndex = DataBase::TEAM_INDEX_B;
                } else if (u->teamIndex == DataBase::TEAM_INDEX_B) {
                    u->teamIndex = DataBase::TEAM_INDEX_A;
                }
            }
        }
        sendJoinUserBasicInfo();
        break;
    case 400:
        // A toggle: 0 becomes 3, and any other value returns to 0.
        extraSteps = extraSteps == 0 ? 3 : 0;
        break;
    case 401:
        // Only queues the summon. This form gives the first parameter alone, while 403 adds a cell
        // from the next two parameters with height 0.
        cpuSummonRequests.emplace_back(p0);
        break;
    case 403:
        cpuSummonRequests.emplace_back(p0, IXYH(request->getParam1(), request->getParam2(), 0));
        break;
    case 404:
        // One parameter drives both switches, so units and computer users start or stop thinking
        // together.
        unitThinkEnabled = p0 != 0;
        cpuThinkEnabled = p0 != 0;
        break;
    case 405:
        if (BuildingParam* castle = data.getBuildingParam(data.getCastleChrID(p0))) {
            // The type is checked because the ID is looked up from a request parameter, and only a
            // castle may be made invulnerable here.
            if (castle->getBuildingType() == DataBase::BUILDING_TYPE_CASTLE) castle->setInvulnerable(true);
        }
        break;
    case 407:
        if (users) {
            std::vector<DataBase::UserInfo*> list;
            users->GetUserInfoPtrArray(list);
            for (DataBase::UserInfo* u : list) u->debugSkillLevelMaxOfAllUnit(master);
        }
        // The text goes out before the shout that refers to its stream, so it is there when the
        // shout arrives.
        sendStringStream(kFreeTextStream, "Skill Level MAX!");
        {
            BattleServerCmd::CmdShout shout(0, kShoutFreeText, kFreeTextStream);
            shout.sendCmd(hostFor(&data));
        }
        break;
    case 408:
        forceFinish = true;
        break;
    case 206:
        if (Battle::IsModeGroupChatTournament(battleMode) &&
            static_cast<int>(tournamentUsers.size()) < Battle::GetMaxTournamentUserCount(battleMode, static_cast<Battle::SubMode>(subMode)) - 1) {
            appendTournamentEntryDummyCpuUser();
        }
        break;
    case 207:
        if (Battle::IsModeGroupChatTournament(battleMode)) {
            const int max = Battle::GetMaxTournamentUserCount(battleMode, static_cast<Battle::SubMode>(subMode));
            // Fills every place, unlike 206. The attempt limit ends the loop even if appending
            // fails to make the list grow.
            for (int attempt = 0; attempt < kMaxDummyAttempts && static_cast<int>(tournamentUsers.size()) < max; ++attempt) {
                appendTournamentEntryDummyCpuUser();
            }
        }
        break;
    case 402:
        recvDataViaPHP("dummy");
        break;
    default:
        break;
    }
    return true;
}

}  // namespace BtlServer
