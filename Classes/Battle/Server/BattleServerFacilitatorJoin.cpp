// The room's members: declarations examined one per frame, users added one
// per frame, audiences, the tests the state machine asks about presence and
// readiness, and the notices that end a battle or prepare the next match.

#include <algorithm>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/UserInfo.h"

namespace BtlServer {

namespace {

using BattleServerCmd::CmdSystemNotice;

// The leader unit and name put in a pretense declaration, which is built from the opponent's
// declaration and has neither of its own.
constexpr int kPretenseLeaderUnitID = 10000;
constexpr const char* kPretenseName = "NoName";
// The refusal codes of joining.
constexpr int kRejectNoRecord = 0;
// Sent for a declaration that names another room, battle or mode, for a user who already has the
// other role, and for an audience that comes too late.
constexpr int kRejectMismatch = 3;
// An audience may still join up to the tournament entry wait.
constexpr int kLastAudienceJoinState = 3;
constexpr int kForcedDisconnect = 100;

// Any value other than team A, including no team, gives A, so the result is one of the two real
// teams.
int otherTeam(int team) { return team == DataBase::TEAM_INDEX_A ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A; }

bool answeredYes(int reply) {
    return reply == DataBase::CONTINUANCE_REPLY_OK || reply == DataBase::CONTINUANCE_REPLY_OK_FINAL;
}

}  // namespace

// --------------------------------------------------------------- declaring

int BattleServerFacilitator::execReqCmdDeclareJoinBattle(const BattleClientReqCmd::ReqCmdBase* request,
                                                         BattleData& /*data*/) {
    // Returns 0 for a null request or one of another kind. Otherwise the declaration is only
    // queued here; askDeclareUserInfo judges it later against the room values set below.
    const BattleClientReqCmd::ReqCmdDeclareJoinBattle* decl =
        request ? request->classReqCmdDeclareJoinBattle() : nullptr;
    if (!decl) return 0;
    declareQueue.emplace_back(*decl);
    // An audience's declaration ends here, so it can't decide which battle the room holds.
    if (decl->getAudience()) return 1;

    // The first player's declaration defines the room. Once battleMode is set, later ones change
    // none of these values and are instead compared with battleMode, battleID and roomID.
    if (battleMode == Battle::BattleMode::None) {
        battleID = decl->getBattleID();
        roomID = decl->getRoomID();
        battleMode = static_cast<Battle::BattleMode>(decl->getBattleMode());
        subMode = static_cast<int>(decl->getSubMode());
        evenLv = decl->getEvenLv();
        if (Battle::IsModeVersus(battleMode) &&
            Battle::GetMasterBattleValueGetInt(master, "REVERSE_EVEN_LEVEL_OF_VIRSUS", 0) == 1)
            evenLv = !evenLv;
        fromRendezvous = decl->getFromRendezvous();
        enemyUserID = decl->getEnemyUserID();
        subdueStageID = decl->getSubdueStageID();
        teamMemberCountA = decl->getTeamMemberCountA();
        teamMemberCountB = decl->getTeamMemberCountB();
        audienceMemberCount = decl->getAudienceMemberCount();
        teamIDA = static_cast<int>(decl->getTeamID_A());
        teamIDB = static_cast<int>(decl->getTeamID_B());
    }
    // This stands outside the block above, so in these modes the flag ends up false even if the
    // master value has just reversed it to true.
    if (Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode)) evenLv = false;

    // Each player's declaration in a one-on-one league battle also prepares one for the named
    // enemy, on the opposite team. If user 5 declares against user 9, an entry for 9 waits; if 9
    // declares as well, there are two entries, and addPretenseUserInfoToDeclareArray_League1vs1
    // acts only on exactly one.
    if (Battle::IsModeLeague(battleMode) && subMode == static_cast<int>(Battle::SubMode::OneVsOne) &&
        Battle::IsLeague1vs1DisconnectUserStartBattle(master))
    {
        DeclareUserInfo pretense;
        pretense.battleVersion = static_cast<int32_t>(decl->getBattleVersion());
        pretense.battleMode = static_cast<int32_t>(decl->getBattleMode());
        pretense.battleID = decl->getBattleID();
        pretense.roomID = decl->getRoomID();
        pretense.joinUserID = decl->getEnemyUserID();
        pretense.teamIndex = decl->getTeamIndex() == static_cast<uint32_t>(DataBase::TEAM_INDEX_A)
                                 ? DataBase::TEAM_INDEX_B
                                 : DataBase::TEAM_INDEX_A;
        pretense.condition = decl->getRealUser() ? DeclareUserInfo::kConditionConnected : DeclareUserInfo::kConditionCpu;
        pretense.leaderUnitID = kPretenseLeaderUnitID;
        pretense.name = kPretenseName;
        pretenseDeclares.push_back(pretense);
    }
    return 1;
}

// Takes one declaration per call and sorts it: a new player goes on to joinQueue for joinUserInfo,
// an audience is entered at once, and the rest are refused. A player is not accepted here unless
// already in the user table.
void BattleServerFacilitator::askDeclareUserInfo() {
    if (declareQueue.empty()) return;
    // A copy, not a reference, because pop_front destroys the queued element.
    const DeclareUserInfo decl = declareQueue.front();
    declareQueue.pop_front();
    DataBase::AllUsers* users = SVDB();
    const bool matches = decl.battleMode == static_cast<int32_t>(battleMode) && decl.battleID == battleID &&
                         decl.roomID == roomID;
    // One user, one role: a player never watches and an audience never plays,
    // or the room would count and address it twice.
    const bool otherRole = decl.audience ? (users && users->IsExistUser(decl.joinUserID))
                                         : isAudienceWithUserID(decl.joinUserID);
    if (matches && otherRole) {
        sendRejectJoin(decl.joinUserID, kRejectMismatch);
        return;
    }
    if (matches && !decl.audience) {
        // A player who is already in gets the acceptance again and skips joinQueue, since
        // joinUserInfo would clear the record and build it anew.
        if (users && users->IsExistUser(decl.joinUserID)) {
            sendAcceptJoin(decl.joinUserID);
        } else {
            joinQueue.push_back(decl);
        }
        return;
    }
    // An audience that declares twice is answered twice but listed once, as appendAudience skips a
    // known ID.
    if (matches && state <= kLastAudienceJoinState) {
        appendAudience(decl.joinUserID, decl.name, DataBase::USER_STATE_CONNECTING);
        sendAcceptJoin(decl.joinUserID);
        sendJoinAudienceInfo();
        return;
    }
    sendRejectJoin(decl.joinUserID, kRejectMismatch);
}

void BattleServerFacilitator::joinUserInfo() {
    if (joinQueue.empty()) return;
    const DeclareUserInfo decl = joinQueue.front();
    joinQueue.pop_front();
    DataBase::AllUsers* users = SVDB();
    // The placeholder IDs are never users: no walk of the table would see
    // them, so the room could only wait for them until its time-out.
    if (!users || DataBase::UserTable::isPlaceholderID(decl.joinUserID)) {
        sendRejectJoin(decl.joinUserID, kRejectNoRecord);
        return;
    }
    // The old record is cleared before a blank one is appended, so nothing from it is meant to
    // carry over. The existence test that follows catches an append that did not take, and the
    // user is then refused.
    users->ClearUser(decl.joinUserID);
    users->AppendDummyUser(decl.joinUserID);
    DataBase::UserInfo* user = users->IsExistUser(decl.joinUserID) ? users->GetUserInfo(decl.joinUserID) : nullptr;
    if (!user) {
        sendRejectJoin(decl.joinUserID, kRejectNoRecord);
        return;
    }
    // The record must be filled before the notices go out, because sendJoinUserBasicInfo reads
    // team, leader, name and the rest straight from the table.
    decl.setupToUserInfo(*user);
    sendAcceptJoin(decl.joinUserID);
    sendJoinUserBasicInfo();
}

// The result is 1 for a duplicate too, and the entry already there keeps its name, condition and
// ready flag.
int BattleServerFacilitator::appendAudience(uint32_t userID, const std::string& name, int condition) {
    if (!isAudienceWithUserID(userID)) audiences.emplace_back(userID, name, condition);
    return 1;
}

bool BattleServerFacilitator::isAudienceWithUserID(uint32_t userID) const {
    return std::any_of(audiences.begin(), audiences.end(), [userID](const AudienceUser& a) { return a.userID == userID; });
}

// Sets the flag that isReadyToStartBattleAllAudience waits for; false tells the caller that the ID
// is not an audience's.
bool BattleServerFacilitator::setAudienceNotifiedReadyToStartBattle(uint32_t userID) {
    for (AudienceUser& a : audiences) {
        if (a.userID == userID) {
            a.readyNotified = true;
            return true;
        }
    }
    return false;
}

// The result tells whether the room is of the kind that allows a pretended opponent, not whether
// one was added on this call.
bool BattleServerFacilitator::addPretenseUserInfoToDeclareArray_League1vs1() {
    if (!Battle::IsModeLeague(battleMode) || subMode != static_cast<int>(Battle::SubMode::OneVsOne) ||
        !Battle::IsLeague1vs1DisconnectUserStartBattle(master))
        return false;
    DataBase::AllUsers* users = SVDB();
    // Exactly one entry means one player has declared and the other has not. The entry then takes
    // the normal way through declareQueue, and its ID is noted in pretenseUserIDs. Clearing the
    // list comes last, as both lines before it read its front, and it keeps the next call from
    // queueing the same user again.
    if (pretenseDeclares.size() == 1 && users && !users->IsExistUser(pretenseDeclares.front().joinUserID)) {
        declareQueue.push_back(pretenseDeclares.front());
        pretenseUserIDs.push_back(pretenseDeclares.front().joinUserID);
        pretenseDeclares.clear();
    }
    return true;
}

// Teams are settled first because the basic info copies each user's teamIndex when it is built.
// The closing notice follows both member lists.
void BattleServerFacilitator::closeJoinWaiting() {
    if (DataBase::AllUsers* users = SVDB()) users->SetRandomTeamIndexOfTeamNullUser();
    sendJoinUserBasicInfo();
    sendJoinAudienceInfo();
    sendCloseJoin();
}

// ----------------------------------------------------------------- answers

void BattleServerFacilitator::sendAcceptJoin(uint32_t userID, int errCode) {
    BattleServerCmd::CmdAcceptJoin cmd(userID, true, errCode);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendRejectJoin(uint32_t userID, int errCode) {
    BattleServerCmd::CmdAcceptJoin cmd(userID, false, errCode);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendCloseJoin() {
    BattleServerCmd::CmdCloseJoin cmd(0);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendJoinUserBasicInfo() {
    BattleServerCmd::CmdJoinClientBasicInfo cmd(0);
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        // Users beyond what the command can hold are left out, and the command is still sent with
        // those that fit.
        if (!cmd.isEnableAppendUserBasicInfo()) break;
        BattleServerCmd::UserBasicInfo info;
        info.userID = user->userID;
        info.teamIdx = static_cast<uint32_t>(user->teamIndex);
        info.cc = static_cast<uint32_t>(user->connectState);
        info.leadUnitID = user->leaderUnitID;
        info.uma = user->uma;
        info.consWin = user->consWin;
        info.setName(user->name);
        info.cslLv = user->castleLv;
        cmd.appendUserBasicInfo(info);
    }
    cmd.sendCmd(hostFor(nullptr));
}

// ------------------------------------------------------------------- tests

bool BattleServerFacilitator::isJoinAllClient() const {
    // Before a player has declared, both counts can be 0, and an empty room would pass the
    // comparison at the end.
    if (teamMemberCountA == 0 && teamMemberCountB == 0) return false;
    const bool onlineSiegeOrSubdue = Battle::IsOnline(battleMode) &&
                                     (Battle::IsModeSiege(battleMode) || Battle::IsModeSubdue(battleMode));
    if (onlineSiegeOrSubdue && teamMemberCountA <= 1) return false;
    const DataBase::AllUsers* users = SVDB();
    if (!users) return false;
    // At least the declared number is enough here: with 2 and 1 declared, 2 and 0 present fail,
    // and 2 and 1 pass. isMemberAllExist asks for the exact number.
    return users->GetUserCountOfTeam(DataBase::TEAM_INDEX_A) >= teamMemberCountA &&
           users->GetUserCountOfTeam(DataBase::TEAM_INDEX_B) >= teamMemberCountB;
}

bool BattleServerFacilitator::isEnableStartBattleBySubMode() const {
    if (!Battle::IsOnline(battleMode)) return true;
    const DataBase::AllUsers* users = SVDB();
    const int a = users ? users->GetUserCountOfTeam(DataBase::TEAM_INDEX_A) : 0;
    const int b = users ? users->GetUserCountOfTeam(DataBase::TEAM_INDEX_B) : 0;
    // Sub modes 1 to 3 need exactly that many on both sides, so 2 against 1 is refused in mode 2.
    // Other values only cap each side at 3, which lets 0 against 0 through; a missing user table
    // counts as that.
    switch (subMode) {
        case 1: return a == 1 && b == 1;
        case 2: return a == 2 && b == 2;
        case 3: return a == 3 && b == 3;
        default: return a <= 3 && b <= 3;
    }
}

// CPU users are not waited for. A disconnected user is passed over only in a tournament; in other
// modes one who has not notified holds the start back. An empty list counts as ready.
bool BattleServerFacilitator::isReadyToStartBattleAllClient() const {
    const bool tournament = Battle::IsModeGroupChatTournament(battleMode);
    std::vector<DataBase::UserInfo*> list;
    if (const DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        if (user->isCpu()) continue;
        if (tournament && user->isDisconnectedUser()) continue;
        if (!user->notified) return false;
    }
    return true;
}

// The same rule for audiences, whose condition is a plain value here, and a room without an
// audience is ready.
bool BattleServerFacilitator::isReadyToStartBattleAllAudience() const {
    const bool tournament = Battle::IsModeGroupChatTournament(battleMode);
    for (const AudienceUser& a : audiences) {
        if (tournament && (a.condition == DataBase::USER_STATE_DISCONNECTED || a.condition == DataBase::USER_STATE_CPU))
            continue;
        if (!a.readyNotified) return false;
    }
    return true;
}

// Tells whether a team is complete and still responding, which decides who may be offered a
// rematch. A team ID of 0 fails at once, whatever the number of users.
bool BattleServerFacilitator::isMemberAllExist(int team) const {
    int needed = 0;
    if (team == DataBase::TEAM_INDEX_A) {
        if (teamIDA == 0) return false;
        needed = teamMemberCountA;
    } else if (team == DataBase::TEAM_INDEX_B) {
        if (teamIDB == 0) return false;
        needed = teamMemberCountB;
    } else {
        return false;
    }
    const DataBase::AllUsers* users = SVDB();
    // One user too many fails just as one too few does.
    if (!users || users->GetUserCountOfTeam(team) != needed) return false;
    std::vector<DataBase::UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        if (user->teamIndex != team || user->isCpu()) continue;
        // CPU users were passed over above, so only people are tested. The limit itself is already
        // too long: with disconnectThinkFrames at 300, 299 idle frames pass and 300 fail.
        if (!user->isConnectingUser() || user->idleFrames >= disconnectThinkFrames) return false;
    }
    return true;
}

bool BattleServerFacilitator::isAllClientBattleVersion01Over() const {
    std::vector<DataBase::UserInfo*> list;
    if (const DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    // With no users, or no user table, all_of is true, so an empty room counts as up to date.
    return std::all_of(list.begin(), list.end(),
                       [](const DataBase::UserInfo* u) { return u->battleVersion >= Battle::BATTLE_VERSION_1; });
}

// --------------------------------------------------- end of battle notices

void BattleServerFacilitator::sendDispResultWithUserID(uint32_t userID) {
    sendSystemNotice(userID, CmdSystemNotice::DispResult, 0);
}

void BattleServerFacilitator::sendDispResult() { sendSystemNotice(0, CmdSystemNotice::DispResult, 0); }

// Audiences are kept outside the user table, so they are walked and addressed one by one.
void BattleServerFacilitator::sendDispResultToAudience() {
    for (const AudienceUser& a : audiences) sendSystemNotice(a.userID, CmdSystemNotice::DispResult, 0);
}

void BattleServerFacilitator::sendContinuanceStart() { sendSystemNotice(0, CmdSystemNotice::ContinuanceStart, 0); }

void BattleServerFacilitator::sendContinuanceTimerCount(int seconds) {
    sendSystemNotice(0, CmdSystemNotice::ContinuanceTimerCount, seconds);
}

void BattleServerFacilitator::sendContinuanceResult(uint32_t userID, int value) {
    sendSystemNotice(userID, CmdSystemNotice::ContinuanceResult, value);
}

// Anyone not on the given team gets loseValue, users without a team included.
void BattleServerFacilitator::sendContinuanceResultForWinLose(int team, int winValue, int loseValue) {
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list)
        sendContinuanceResult(user->userID, user->teamIndex == team ? winValue : loseValue);
}

void BattleServerFacilitator::sendContinuanceStatusOfAllUser() {
    BattleServerCmd::CmdContinuanceStatus cmd(0);
    cmd.payUserID = continuanceUserID;
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        // 2 stands unless something better is known, so it covers a user who is no longer
        // connecting as well as one who answered other than yes. 1 is a yes of either kind, and 0
        // is a connecting user who has not answered yet.
        unsigned status = 2;
        if (user->isConnectingUser()) {
            if (answeredYes(user->continuanceReply)) status = 1;
            else if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE) status = 0;
        }
        cmd.addStatus(user->userID, status);
    }
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendNextBattleToContinuanceOKClient(int value) {
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        if (user->isConnectingUser() && answeredYes(user->continuanceReply))
            sendSystemNotice(user->userID, CmdSystemNotice::NextBattle, value);
    }
}

void BattleServerFacilitator::sendDisconnectToContinuanceNGClient() {
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (DataBase::UserInfo* user : list) {
        // Only an explicit no is acted on. A user who has not replied is left alone, and one who
        // is already gone gets no command.
        if (!user->isConnectingUser() || user->continuanceReply != DataBase::CONTINUANCE_REPLY_NG) continue;
        // The command goes out before disconnect() changes the user's record.
        BattleServerCmd::CmdForcedOperation cmd(user->userID, kForcedDisconnect);
        cmd.sendCmd(hostFor(nullptr));
        user->disconnect();
    }
}

void BattleServerFacilitator::sendDisconnectToAudienceAndClear() {
    for (const AudienceUser& a : audiences) {
        BattleServerCmd::CmdForcedOperation cmd(a.userID, kForcedDisconnect);
        cmd.sendCmd(hostFor(nullptr));
    }
    // Emptied only after the loop has used the IDs; from here on, the audience notices reach
    // nobody until someone joins again.
    audiences.clear();
}

// Picks one code for each person in the room. An old battle version decides first, then okCode
// needs a connecting user, a complete team and a team that did not lose; anyone else gets
// exitCode. As completeness is tested for the whole team, one missing member sends the teammates
// to exitCode too.
void BattleServerFacilitator::sendErrorDialogToRematchOrExitToCastleWithWinTeamIndex(int okCode, int exitCode,
                                                                                    int oldVersionCode,
                                                                                    int audienceCode, int winTeam) {
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        if (user->isCpu()) continue;
        int code = exitCode;
        if (user->battleVersion == Battle::BATTLE_VERSION_0) {
            code = oldVersionCode;
        } else if (user->isConnectingUser() && isMemberAllExist(user->teamIndex) &&
                   winTeam != otherTeam(user->teamIndex))
        {
            code = okCode;
        }
        sendSystemNotice(user->userID, CmdSystemNotice::ErrorDialog, code);
    }
    for (const AudienceUser& a : audiences) sendSystemNotice(a.userID, CmdSystemNotice::ErrorDialog, audienceCode);
}

void BattleServerFacilitator::sendErrorDialogToRematchOrExitToCastle(int okCode, int exitCode, int oldVersionCode,
                                                                     int audienceCode) {
    sendErrorDialogToRematchOrExitToCastleWithWinTeamIndex(okCode, exitCode, oldVersionCode, audienceCode, 0);
}

// Gives up on people who have not reported ready. Their notified flag stays false, so outside a
// tournament isReadyToStartBattleAllClient still returns false afterwards.
void BattleServerFacilitator::setDisconnectedToNotNotifiedUser() {
    std::vector<DataBase::UserInfo*> list;
    if (DataBase::AllUsers* users = SVDB()) users->GetUserInfoPtrArray(list);
    for (DataBase::UserInfo* user : list) {
        if (user->isCpu() || user->notified) continue;
        user->connectState = DataBase::USER_STATE_DISCONNECTED;
        setTournamentUserLeft(user->userID);
    }
}

// Resets what belongs to one battle and keeps the room itself: mode, sub mode, room ID, team IDs
// and member counts stay. With battleMode still set, the next declarations don't define the room
// again, so they must carry newBattleID to be accepted.
void BattleServerFacilitator::clearParameterForNextBattle(int newBattleID) {
    if (BattleServerLayer* server = getBSLayer()) server->setContinuanceReset(true);
    battleID = newBattleID;
    costRecoverSec = -1;
    disconnectRequested = false;
    subdueParamsValid = false;
    subdueParams = BattleQuestLocData::Params();
    continuanceFlag = false;
    continuanceUserID = 0;
    subLeaderLimit = 0;
    leaderAbilityCount = 0;
    fieldBasicInfoParam = 0;
    // The queue holds raw pointers that the facilitator owns, so each request is deleted before
    // the list is emptied; clear() alone would leak them.
    for (BattleClientReqCmd::ReqCmdBase* request : requestQueue) delete request;
    requestQueue.clear();
    releaseAllEvent();
    extraSteps = 0;
    forceFinish = false;
    judgementText.clear();
    // Audiences have to declare again for the next match, and their ready flags go with them.
    // Emptying pretenseDeclares lets the count of exactly one start afresh.
    audiences.clear();
    pretenseDeclares.clear();
    pretenseUserIDs.clear();
}

}  // namespace BtlServer
