/*
 * Runs one battle room as a state machine that its owner steps by calling update once per room
 * frame. An update sends the heartbeat when it is due, counts the frame, runs the current state's
 * handler and then executes the queued client requests. A normal battle goes from the first user
 * through join, ready, count-down, battle and result to disconnect and closed; tournament states
 * branch off, a resumed battle skips the count-down, and time-outs lead towards the disconnect.
 * The handlers share stateCounter, joinWaitCounter and frameData, and tell the clients about
 * progress through system notices.
 */
#include "Battle/Server/BattleServerFacilitator.h"

#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/CmdStream.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {

// System notice events the room sends.
enum Notice : int {
    // These numbers go out unchanged in CmdSystemNotice, so renumbering an entry changes what the
    // clients receive.
    kNoticeFinishReady = 1,
    kNoticeStartBattle = 2,
    kNoticeSummonEnabled = 4,
    kNoticeDelayClientExecFrame = 5,
    kNoticeStartFrame = 6,
    kNoticeFinishFrame = 7,
    kNoticeCountDown = 8,
    kNoticePause = 9,
    kNoticeError = 15,
    kNoticeDeckIndex = 24,
    kNoticeLeaderSkill = 27,
    kNoticeStruggleStart = 34,
    kNoticeStruggleJoinClosed = 35,
    kNoticeStadiumLeader = 40,
};

// Error codes of the error notice.
constexpr int kErrorJoin = 1;
// Sent when every client is ready but isEnableStartBattleBySubMode refuses the players. Uneven
// teams and the join and ready time-outs use kErrorJoin.
constexpr int kErrorSubMode = 2;

// The forced operation that sends the clients out of the room.
constexpr int kForcedOperationDisconnect = 100;

// Frames a state waits before it gives up.
constexpr int kWaitFirstUserFrames = 1200;
constexpr int kJoinFrames = 1200;
constexpr int kReadyFrames = 1800;
// Used in place of kReadyFrames for the modes that isLongReadyMode names.
constexpr int kReadyFramesLong = 2250;
// The audience limits do not fail the room: once they run out, it goes on without the missing
// audiences.
constexpr int kAudienceJoinFrames = 300;
constexpr int kAudienceJoinFramesRendezvous = 900;
constexpr int kAudienceReadyFrames = 450;
constexpr int kJoinClosedFrames = 4;
constexpr int kEndWaitFrames = 60;
// One second of the count-down, and the slack before the first frame.
constexpr int kCountDownStepFrames = 45;
constexpr int kStartFrameSlack = 10;

bool isLongReadyMode(Battle::BattleMode mode) {
    return Battle::IsModeGroupChatTournament(mode) || Battle::IsModeStadium(mode) || Battle::IsModeStVersus(mode);
}

bool isStadiumKind(Battle::BattleMode mode) { return Battle::IsModeStadium(mode) || Battle::IsModeStVersus(mode); }

// A leader skill of level 3 or more shows its effect at the start.
constexpr int kLeaderSkillEffectLevel = 2;

// Null when the deck holds no unit with the user's leader ID, so callers test the result or go
// through hasStrongLeaderSkill.
const DataBase::UnitInfo* leaderOf(const DataBase::UserInfo& user) {
    return user.deck.getUnitInfoWithUnitID(user.leaderUnitID);
}

bool hasStrongLeaderSkill(const DataBase::UserInfo& user) {
    const DataBase::UnitInfo* leader = leaderOf(user);
    return leader && leader->getLeaderSkillLevel() > kLeaderSkillEffectLevel;
}

void sendUnitStatus(BattleServerInstance* host, const DataBase::UserInfo& user, const DataBase::UnitInfo& unit) {
    BattleServerCmd::CmdUnitStatus cmd;
    cmd.setUnitStatus(user.userID, unit);
    cmd.sendCmd(host);
}

// A missing table gives an empty list, so callers can loop without a null test. The entries point
// at the table's own records: a write through them changes the user, and they must not be kept
// beyond the table's records.
std::vector<DataBase::UserInfo*> usersOf(DataBase::AllUsers* users) {
    std::vector<DataBase::UserInfo*> list;
    if (users) users->GetUserInfoPtrArray(list);
    return list;
}

}  // namespace

BattleServerFacilitator::BattleServerFacilitator() : BattleServerFacilitator(nullptr) {}

BattleServerFacilitator::BattleServerFacilitator(BattleServerInstance* roomHost) : host(roomHost) {
    master = DataBase::MasterData::sharedMasterData();
    // Reserved once here so that queuing events during a battle seldom has to reallocate the list.
    newEvents.reserve(kReservedListSize);
    useWalkArray = Battle::GetMasterBattleValueGetInt(master, "USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", 0) > 0;
    useAttackArray = Battle::GetMasterBattleValueGetInt(master, "USE_SHORT_SERVERCMD_START_ATK_ARRAY", 0) > 0;
    ballCostArrayMode = Battle::GetMasterBattleValueGetInt(master, "NO_SEND_SERVERCMD_BALL_COST_DECIMAL_FLOAT", 0);
    aiThinkDisconnectedFrames =
        Battle::GetMasterBattleValueGetInt(master, "FRAME_OF_AITHINK_FOR_DISCONNECTED_CLIENT", 0);
    // The limit is the CPU take-over delay in frames plus the disconnect delay in seconds, turned
    // into frames at 30 per second. With 90 frames and 20 seconds it is 90 + 20 * 30 = 690.
    disconnectThinkFrames =
        aiThinkDisconnectedFrames +
        Battle::GetMasterBattleValueGetInt(master, "SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE", 0) * 30;
    // Without this master value the member keeps its initial scale of 1; the same holds for user 3
    // below.
    if (Battle::GetMasterBattleValueIsExist(master, "SCALE_OF_MAXUNITCOUNT_FOR_ONLINESIEGE_USER_2")) {
        scaleMaxUnitCountUser2 =
            Battle::GetMasterBattleValueGetInt(master, "SCALE_OF_MAXUNITCOUNT_FOR_ONLINESIEGE_USER_2", 1);
    }
    if (Battle::GetMasterBattleValueIsExist(master, "SCALE_OF_MAXUNITCOUNT_FOR_ONLINESIEGE_USER_3")) {
        scaleMaxUnitCountUser3 =
            Battle::GetMasterBattleValueGetInt(master, "SCALE_OF_MAXUNITCOUNT_FOR_ONLINESIEGE_USER_3", 1);
    }
    dispSubLeaderSignboard = Battle::GetMasterBattleValueGetInt(master, "BTLUI_DISP_SUBLEADER_SIGHBOARD", 0);
    createdAt = std::time(nullptr);
}

BattleServerFacilitator::~BattleServerFacilitator() {
    releaseHttpSlots();
    releaseAllEvent();
    // The room owns the requests still in its queue, so they are deleted here without being
    // executed.
    for (BattleClientReqCmd::ReqCmdBase* request : requestQueue) delete request;
    requestQueue.clear();
}

// The room's own host wins, then the host of the given data, then that of the frame being updated.
// A room without a host therefore finds one through hostFor(nullptr) only while frameData is set;
// otherwise the result is null.
BattleServerInstance* BattleServerFacilitator::hostFor(BattleData* data) const {
    if (host) return host;
    if (data) return data->getServerInstance();
    return frameData ? frameData->getServerInstance() : nullptr;
}

DataBase::AllUsers* BattleServerFacilitator::SVDB() const {
    if (BattleServerInstance* h = hostFor(nullptr)) return h->SVDB();
    return nullptr;
}

BattleServerLayer* BattleServerFacilitator::getBSLayer() const {
    BattleServerInstance* h = hostFor(nullptr);
    return h ? h->getBattleServerLayer() : nullptr;
}

// Clears the counters that belong to a single state. joinWaitCounter is not among them, so code
// that enters a state using it must set it to 0 itself.
void BattleServerFacilitator::changeState(int next) {
    state = next;
    readyStep = 0;
    stateCounter = 0;
}

void BattleServerFacilitator::initServerCmdIndex() {
    if (BattleServerLayer* server = getBSLayer()) {
        server->clearCmdNumber();
        server->setCurrentFrame(0);
    }
}

void BattleServerFacilitator::setPause(bool on) {
    paused = on;
    sendPauseEnabled(on);
}

// Notices -----------------------------------------------------------------------

void BattleServerFacilitator::sendSystemNotice(unsigned userID, int event, int value) {
    BattleServerCmd::CmdSystemNotice cmd(userID, static_cast<uint32_t>(event), value);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendErrorDialog(unsigned userID, int errorCode) {
    sendSystemNotice(userID, kNoticeError, errorCode);
}

void BattleServerFacilitator::sendNop() {
    BattleServerCmd::CmdNoOperation cmd;
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendPauseEnabled(bool on) { sendSystemNotice(0, kNoticePause, on ? 1 : 0); }
void BattleServerFacilitator::sendFinishReadyBattle() { sendSystemNotice(0, kNoticeFinishReady, 0); }
void BattleServerFacilitator::sendStartBattle() { sendSystemNotice(0, kNoticeStartBattle, 0); }
void BattleServerFacilitator::sendCountDown(int seconds) { sendSystemNotice(0, kNoticeCountDown, seconds); }
void BattleServerFacilitator::sendStartFrame(int frame) { sendSystemNotice(0, kNoticeStartFrame, frame); }
void BattleServerFacilitator::sendFinishFrame(int frame) { sendSystemNotice(0, kNoticeFinishFrame, frame); }
void BattleServerFacilitator::sendDelayClientExecFrame(int frame) {
    sendSystemNotice(0, kNoticeDelayClientExecFrame, frame);
}
void BattleServerFacilitator::sendSummonEnabled(bool on) { sendSystemNotice(0, kNoticeSummonEnabled, on ? 1 : 0); }

void BattleServerFacilitator::sendDisconnectClient() {
    BattleServerCmd::CmdForcedOperation cmd(0, kForcedOperationDisconnect);
    cmd.sendCmd(hostFor(nullptr));
}

void BattleServerFacilitator::sendStringStream(int index, const std::string& text) {
    sendStringStreamWithInitialAppendFlag(index, text, false);
}

void BattleServerFacilitator::sendStringStreamWithInitialAppendFlag(int index, const std::string& text, bool append) {
    BattleServerCmd::CmdStream::sendStringStream(hostFor(nullptr), 0, static_cast<uint32_t>(index), text,
                                                 append ? 1 : 0);
}

void BattleServerFacilitator::sendEndResponse(int index, int) {
    BattleServerCmd::CmdEndResponse cmd(0, index);
    cmd.sendCmd(hostFor(nullptr));
}

// One room frame ------------------------------------------------------------------

void BattleServerFacilitator::update(float, BattleData& data) {
    if (!active || state == kStateClosed) return;
    // Lets the notices of a room without its own host find one through hostFor. The pointer is
    // borrowed from the caller for this frame, so every return below has to set it back to null.
    frameData = &data;

    // Comes before the pause test, so a paused room still sends heartbeats. The interval is chosen
    // from the state at the moment of sending: a room that enters the battle first runs out the
    // shorter interval it had already begun.
    if (--nopCountdown <= 0) {
        sendNop();
        nopCountdown = state == kStateBattle ? kNopIntervalBattle : kNopIntervalOther;
    }
    // A pause holds only the count-down and the battle. The frame counter stands still, no state
    // work is done and the queued requests wait, so the start and finish frames keep their
    // distance from the current frame.
    if (paused && (state == kStateCountDown || state == kStateBattle)) {
        frameData = nullptr;
        return;
    }

    Battle::FrameParam frame = data.getFrameParam();
    // The first counted frame empties the user table, before any declaration can be joined into
    // it.
    if (frame.tmC == 0) {
        if (DataBase::AllUsers* users = data.SVDB()) users->ClearAllUser();
    }
    ++frame.tmC;
    data.setFrameParam(frame);
    // Gives the local server the new frame number before this frame's state work sends its
    // commands.
    if (BattleServerLayer* server = getBSLayer()) server->setCurrentFrame(frame.tmC);

    updateFrameOfAllClient();
    if ((state == kStateCountDown || state == kStateBattle) && cpuThinkEnabled) thinkCpuClient(data);

    const int before = state;
    updateState(data);
    // Also covers a state that was set without changeState, as setStepState does, so that a new
    // state starts with its counters at 0.
    if (state != before) {
        readyStep = 0;
        stateCounter = 0;
    }

    // A standing close request sends the room out, and keeps it from
    // executing requests, but lets it close once it is out.
    if (state != kStateClosed && disconnectRequested) {
        // Only states before the disconnect are redirected. Redirecting the disconnect or closing
        // state as well would restart the disconnect on each frame, and the room would never
        // close.
        if (state < kStateDisconnect) changeState(kStateDisconnect);
        frameData = nullptr;
        return;
    }
    // A room that has just closed takes no more requests.
    if (state == kStateClosed) {
        frameData = nullptr;
        return;
    }
    if (state != kStateDisconnect && state != kStateClosing) sendChangedTeamInfo(data);
    execClientReqCmd(data);
    frameData = nullptr;
}

// Runs the work of one state per frame. A handler that changes the state leaves the new state's
// work to the next frame.
void BattleServerFacilitator::updateState(BattleData& data) {
    switch (state) {
    case kStateWaitFirstUser:
        updateStateWaitFirstUser();
        break;
    case kStateJoin:
        updateStateJoin();
        break;
    case kStateTournamentEntry:
    case kStateTournamentEntryWait:
    case kStateTournamentTable:
    case kStateTournamentEntryList:
    case kStateTournamentNextMatch:
    case kStateTournamentMatchAnnounce:
    case kStateTournamentReEntryWait:
    case kStateTournamentMatchResult:
    case kStateTournamentNextBattle:
    case kStateTournamentCeremony:
        updateTournamentState(data);
        break;
    case kStateJoinClosed:
        cpuThinks.clear();
        // The fifth frame in this state moves on, since the counter must exceed 4. The think
        // records are emptied on each of these frames.
        if (++stateCounter > kJoinClosedFrames) {
            changeState(kStateReady);
            if ((Battle::IsModeVersus(battleMode) && fromRendezvous) ||
                Battle::IsModeGroupChatTournament(battleMode) || Battle::IsModeStVersus(battleMode)) {
                data.setNoDrawEnabled(true);
            }
            sendLog(std::string("Build ") + __DATE__ + " " + __TIME__ + " []");
            if (Battle::IsModeStruggle(battleMode)) sendSystemNotice(0, kNoticeStruggleJoinClosed, 0);
        }
        break;
    case kStateReady:
        if (failReadyOnMissingUserInfo()) break;
        if (updateReadyBattle(data)) {
            sendFinishReadyBattle();
            // The counter has served the audience's join wait and now starts again for the
            // audience's ready wait; changeState would leave the old count in it.
            joinWaitCounter = 0;
            changeState(kStateWaitAllReady);
        }
        break;
    case kStateWaitAllReady:
        updateStateWaitAllReady(data);
        break;
    case kStateCountDown:
        updateStateCountDown(data);
        break;
    case kStateBattle:
        stepBattleFrame(data);
        break;
    case kStateResult:
        // The result waits while an HTTP request is pending, so that the texts are not streamed
        // before its answer is in.
        if (pendingHttp > 0) break;
        extraSteps = 0;
        updateStateResult();
        break;
    case kStateEndWait:
        // The counter becomes 1 only on the first frame of this state, so the erasable objects are
        // removed once. The disconnect follows on frame 61.
        if (++stateCounter == 1) data.removeEnableEraseObject();
        if (stateCounter > kEndWaitFrames) changeState(kStateDisconnect);
        break;
    case kStateDisconnect:
        updateStateDisconnect();
        break;
    case kStateClosing:
        changeState(kStateClosed);
        break;
    default:
        changeState(kStateEndWait);
        break;
    }
}

void BattleServerFacilitator::updateStateWaitFirstUser() {
    if (++stateCounter > kWaitFirstUserFrames) {
        changeState(kStateDisconnect);
        return;
    }
    // The mode stays None until a declaration sets it. Until then nothing is examined here, but
    // the time limit above keeps running.
    if (Battle::IsModeNone(battleMode)) return;
    if (Battle::IsModeGroupChatTournament(battleMode)) {
        changeState(kStateTournamentEntry);
        return;
    }
    // The order matters: the first call admits a declaration to the join queue and the second
    // takes it from there into the user table, so both can happen in one frame.
    askDeclareUserInfo();
    joinUserInfo();
    DataBase::AllUsers* users = SVDB();
    if (users && users->GetConnectingUserCountOnUserInfo() > 0) {
        joinWaitCounter = 0;
        changeState(kStateJoin);
    }
}

void BattleServerFacilitator::updateStateJoin() {
    ++stateCounter;
    askDeclareUserInfo();
    joinUserInfo();
    DataBase::AllUsers* users = SVDB();
    // When the last connected user has gone, the room goes back to waiting for a first user, with
    // a fresh time limit.
    if (!users || users->GetConnectingUserCountOnUserInfo() == 0) {
        changeState(kStateWaitFirstUser);
        return;
    }
    if (isJoinAllClient()) {
        // League and versus battles need teams of equal size. A declared 2 against 1 can fill both
        // teams and still ends here with the join error.
        if ((Battle::IsModeLeague(battleMode) || Battle::IsModeVersus(battleMode)) &&
            teamMemberCountA != teamMemberCountB) {
            sendErrorDialog(0, kErrorJoin);
            changeState(kStateEndWait);
            return;
        }
        if (static_cast<int>(audiences.size()) < audienceMemberCount) {
            // The players are complete, so only audiences are awaited, up to 900 frames for a
            // versus battle from a rendezvous and 300 otherwise. The count covers only frames in
            // which the players are complete, and the room's own join limit below is not reached
            // meanwhile.
            const int limit = Battle::IsModeVersus(battleMode) && fromRendezvous ? kAudienceJoinFramesRendezvous
                                                                                   : kAudienceJoinFrames;
            if (++joinWaitCounter < limit) return;
        }
        if (!Battle::IsDevelopement(battleMode)) {
            if (BattleServerLayer* server = getBSLayer()) server->getReplayData().setRecEnabled(true);
        }
        closeJoinWaiting();
        changeState(kStateJoinClosed);
        return;
    }
    // Development modes wait for their users without a limit.
    if (Battle::IsDevelopement(battleMode)) return;
    if (stateCounter > kJoinFrames) {
        sendErrorDialog(0, kErrorJoin);
        changeState(kStateEndWait);
    }
}

// Checks in order that all clients are ready, that the players fit the sub-mode, and that the
// audiences are ready. A late client or an unfit sub-mode ends the room with an error, while late
// audiences are only waited for.
void BattleServerFacilitator::updateStateWaitAllReady(BattleData& data) {
    ++stateCounter;
    if (!isReadyToStartBattleAllClient()) {
        const int limit = isLongReadyMode(battleMode) ? kReadyFramesLong : kReadyFrames;
        if (stateCounter >= limit) {
            sendErrorDialog(0, kErrorJoin);
            changeState(kStateEndWait);
        }
        return;
    }
    if (!isEnableStartBattleBySubMode()) {
        sendErrorDialog(0, kErrorSubMode);
        changeState(kStateEndWait);
        return;
    }
    if (!isReadyToStartBattleAllAudience()) {
        if (++joinWaitCounter < kAudienceReadyFrames) return;
    }
    // A finish frame other than 0 marks a resumed battle; a fresh room leaves it at 0.
    if (resumeFrameParam.tmF != 0) {
        startResumedBattle(data);
    } else {
        startFreshBattle(data);
    }
    finishStartOfBattle(data);
}

// Goes straight to the battle state, without a count-down. The saved frames and team values
// replace those of the world, so the battle continues with the limits it had.
void BattleServerFacilitator::startResumedBattle(BattleData& data) {
    // A resumed record keeps the client delay in its current-frame member.
    sendStartFrame(resumeFrameParam.tmS);
    sendFinishFrame(resumeFrameParam.tmF);
    sendDelayClientExecFrame(resumeFrameParam.tmC);
    data.setFrameParam(resumeFrameParam);
    // The frame counter has just jumped to the saved value, so the local server must be given it
    // again; update had set the number from before the jump.
    if (BattleServerLayer* server = getBSLayer()) server->setCurrentFrame(data.getCurrentFrame());
    data.setTeamParam(DataBase::TEAM_INDEX_A, teamParamA);
    data.setTeamParam(DataBase::TEAM_INDEX_B, teamParamB);
    if (Battle::IsOffline(battleMode) && leaderSkillsOn() && !evenLv) {
        for (DataBase::UserInfo* user : usersOf(data.SVDB())) {
            if (hasStrongLeaderSkill(*user)) sendSystemNotice(user->userID, kNoticeLeaderSkill, 0);
        }
    }
    applyBadgeValueEffect();
    sendDeckIndexForBadgeRestart();
    sendStartBattle();
    changeState(kStateBattle);
}

// Tells the clients about each user's deck and leader, then fixes the start and finish frames and
// opens the count-down. The frames are sent before the first count-down number.
void BattleServerFacilitator::startFreshBattle(BattleData& data) {
    countDown = getCountDownSec();
    const int limit = getBattleFrameLimit(data);
    sendDelayClientExecFrame(data.getCurrentFrame() - 1);
    const std::vector<DataBase::UserInfo*> users = usersOf(data.SVDB());
    const bool leaderSkills = leaderSkillsOn() && !isStadiumKind(battleMode);
    for (DataBase::UserInfo* user : users) {
        sendSystemNotice(user->userID, kNoticeDeckIndex, user->deck.getSelectedSetIndex());
        const DataBase::UnitInfo* leader = leaderOf(*user);
        // hasStrongLeaderSkill is true only when the leader was found, so dereferencing leader
        // inside this branch is valid.
        if (leaderSkills && !evenLv && hasStrongLeaderSkill(*user)) {
            sendSystemNotice(user->userID, kNoticeLeaderSkill, 0);
            sendUnitStatus(hostFor(&data), *user, *leader);
        }
        // leaderSkills is false for the stadium kinds, so this branch and the one above never both
        // send the same leader.
        if (isStadiumKind(battleMode) && leader) sendUnitStatus(hostFor(&data), *user, *leader);
    }
    // Offline sieges and raids keep each user's badge, so that a restart of
    // the same battle wears the same one.
    if (battleMode == Battle::BattleMode::SiegeOffline || battleMode == Battle::BattleMode::SubdueOffline) {
        for (DataBase::UserInfo* user : users) {
            std::vector<int>& kept = readyStartParams.badgeIDs[user->userID];
            // Only an empty entry is filled, so a restart with another deck selected keeps the
            // badge of the first start.
            if (kept.empty()) kept.push_back(user->deck.getBadgeIDByDeckIndex(user->deck.getSelectedSetIndex()));
        }
    }
    applyBadgeValueEffect();
    stadiumLeaderNoticeSent = false;
    if (Battle::IsModeStruggle(battleMode)) {
        sendSystemNotice(0, kNoticeStruggleStart, 0);
        for (DataBase::UserInfo* user : users) {
            // Struggle battles hand every human user to the CPU play; users that are CPUs already
            // stay as they are.
            if (user->isCpu()) continue;
            user->thinkLikeCpu = true;
            user->connectState = DataBase::USER_STATE_CPU;
        }
    }
    Battle::FrameParam frame = data.getFrameParam();
    // At frame 200 with a count-down of 10 the start is 200 + 10 * 45 + 10 = 660. The count-down
    // itself ends at frame 650, so the clients get the start notice 10 frames ahead. With a limit
    // of 5400 frames the finish is 6060.
    const int startFrame = frame.tmC + countDown * kCountDownStepFrames + kStartFrameSlack;
    frame.tmS = startFrame;
    frame.tmF = startFrame + limit;
    data.setFrameParam(frame);
    sendStartFrame(frame.tmS);
    sendFinishFrame(frame.tmF);
    // Sends the current number and then lowers it: with 10, the clients get 10 now and
    // updateStateCountDown goes on with 9. A count-down of 0 sends no number.
    if (countDown > 0) sendCountDown(countDown--);
    changeState(kStateCountDown);
}

// Only the value 1 turns leader skills on; other non-zero values count as off.
bool BattleServerFacilitator::leaderSkillsOn() const {
    return Battle::GetMasterBattleValueGetInt(master, "BTLFLAG_LEADER_SKILL", 0) == 1;
}

// The last part of both kinds of start, run after the state has changed to the count-down or the
// battle.
void BattleServerFacilitator::finishStartOfBattle(BattleData& data) {
    reselectFoxUnitID();
    reselectKorCannonChrID();
    updateRangeSummonKor();
    // Each user's badge effect: the unit and rank of the badge of its deck
    // index, when the user has badges and that badge names both.
    for (DataBase::UserInfo* user : usersOf(data.SVDB())) {
        // Clears the effect first, so a user without a usable badge does not keep the values of an
        // earlier battle.
        setBadgeEffectValues(user->userID, -1, -1);
        if (user->deck.getHaveBadgeCount() <= 0 || !master) continue;
        const int badgeID = user->deck.getBadgeIDByDeckIndex(user->deck.getSelectedSetIndex());
        const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(badgeID, false);
        if (badge && badge->bdgUnitID > 0 && badge->bdgRank > 0) {
            setBadgeEffectValues(user->userID, badge->bdgUnitID, badge->bdgRank);
        }
    }
    if (resumeFrameParam.tmF != 0) sendBadgeDispCmdForRestart();
    sendSummonEnabled(true);
    // Comes last, so that the notices of the start have gone out before the pause. The pause then
    // holds from the next update on, in the count-down or in a resumed battle.
    if (isPauseAtEntryBattle()) setPause(true);
}

void BattleServerFacilitator::updateStateCountDown(BattleData& data) {
    // Extra steps shorten the count-down: with 3 of them the counter grows by 7 a frame, and one
    // number lasts 7 frames (7 * 7 = 49) in place of 45. What goes beyond the step is dropped.
    stateCounter += 1 + 2 * extraSteps;
    if (stateCounter > kCountDownStepFrames - 1) {
        stateCounter = 0;
        // The number 1 also stays up for a whole step: sending it leaves countDown at 0, and the
        // battle starts only when the next step is over.
        if (countDown < 1) {
            sendStartBattle();
            changeState(kStateBattle);
        } else {
            sendCountDown(countDown--);
        }
    }
    data.updateAllLocArea(false);
    // startFreshBattle clears the flag, so each user's leader is announced once, in the first
    // frame of the count-down.
    if (isStadiumKind(battleMode) && !stadiumLeaderNoticeSent) {
        stadiumLeaderNoticeSent = true;
        for (DataBase::UserInfo* user : usersOf(data.SVDB())) {
            sendSystemNotice(user->userID, kNoticeStadiumLeader, user->leaderUnitID);
        }
    }
}

// Sends at most one piece per frame, which spreads long results over several frames. A text of 650
// characters goes out as 300, 300 and 50, the last two with the append flag, and the end response
// follows the last piece.
void BattleServerFacilitator::updateStateResult() {
    if (resultTexts.empty()) {
        // A tournament plays on: re-entries, the match's result, the next match.
        changeState(Battle::IsModeGroupChatTournament(battleMode) ? kStateTournamentReEntryWait : kStateEndWait);
        return;
    }
    std::string& text = resultTexts.front();
    // A text of exactly 300 characters is not split; it goes out whole as its own last piece.
    if (static_cast<int>(text.size()) > kResultPieceLength) {
        const std::string piece = text.substr(0, kResultPieceLength);
        // text refers to the front of the queue, so the rest stays there for the next frame.
        text.erase(0, kResultPieceLength);
        if (resultStreamStarted) {
            sendStringStreamWithInitialAppendFlag(kResultStreamIndex, piece, true);
        } else {
            sendStringStream(kResultStreamIndex, piece);
        }
        resultStreamStarted = true;
        ++stateCounter;
        return;
    }
    sendStringStreamWithInitialAppendFlag(kResultStreamIndex, text, resultStreamStarted);
    resultTexts.pop_front();
    // Without this the next text in the queue would be appended to the one just finished.
    resultStreamStarted = false;
    sendEndResponse(kResultStreamIndex, 0);
    stateCounter = 0;
}

// Sends the disconnect once, on the first frame, and then waits for the clients to leave.
void BattleServerFacilitator::updateStateDisconnect() {
    if (stateCounter == 0) sendDisconnectClient();
    ++stateCounter;
    DataBase::AllUsers* users = SVDB();
    const int connected = users ? users->GetConnectingUserCountOnUserInfo() : 0;
    // With nobody connected, or without a user table, the room closes on the fourth frame. From
    // frame 151 it no longer waits for users covered by foreignDisconnects: 2 connected against 2
    // of those is enough. On frame 301 it closes whoever is left.
    if ((stateCounter > 3 && connected == 0) || (stateCounter > 150 && connected - foreignDisconnects <= 0) ||
        stateCounter > 300) {
        changeState(kStateClosing);
    }
}

}  // namespace BtlServer
