#pragma once
// The battle room: the referee of one battle. It admits the users that
// declare themselves, prepares the battle, counts down, steps the simulation
// frame by frame, executes the client requests, plays the CPU users, ends the
// battle and closes. One room frame per call of update(dt, data); the local
// server calls it 30 times per simulated second.
//
// The room's work is split by concern over several source files, one
// section of this header each:
//   BattleServerFacilitator.cpp          room control, the state machine
//   BattleServerFacilitatorJoin.cpp      join and membership
//   BattleServerFacilitatorReady.cpp     the ready sequence
//   BattleServerFacilitatorFrame.cpp     the battle frame step and finish
//   BattleServerFacilitatorRequests.cpp  client request execution
//   BattleServerFacilitatorCpu.cpp       the CPU opponent
//   BattleServerFacilitatorRules.cpp     rules by mode
//   BattleServerFacilitatorTournament.cpp the tournament
//   BattleServerFacilitatorOffline.cpp   offline user data

#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Server/CpuThink.h"
#include "Battle/Server/DraculaThunderParam.h"
#include "Battle/Server/OfflineUserData.h"
#include "Battle/Server/ReadyStartParams.h"
#include "Battle/Server/RoomUsers.h"
#include "Battle/Server/TournamentUser.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/LeaderStatusEffect.h"
#include "Battle/Simulation/MulliganRule.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"

class BattleData;
class BattleServerInstance;
class BattleServerLayer;
class BattleCommand;

namespace BattleClientReqCmd {
class ReqCmdBase;
}
namespace BattleServerCmd {
class CmdRelocateAllUnit;
}
namespace DataBase {
class AllUsers;
class MasterData;
class UnitInfo;
class UserInfo;
}  // namespace DataBase

namespace BtlServer {

class EventBase;
class BuildingParam;

class BattleServerFacilitator {
public:
    // --- Room control -----------------------------------------------------

    // The states of the room.
    static constexpr int kStateWaitFirstUser = 0;
    static constexpr int kStateJoin = 1;
    static constexpr int kStateTournamentEntry = 2;
    static constexpr int kStateTournamentEntryWait = 3;
    static constexpr int kStateTournamentTable = 4;
    static constexpr int kStateTournamentEntryList = 5;
    static constexpr int kStateTournamentNextMatch = 6;
    static constexpr int kStateTournamentMatchAnnounce = 7;
    static constexpr int kStateJoinClosed = 8;
    static constexpr int kStateReady = 9;
    static constexpr int kStateWaitAllReady = 10;
    static constexpr int kStateCountDown = 11;
    static constexpr int kStateBattle = 12;
    static constexpr int kStateResult = 13;
    static constexpr int kStateTournamentReEntryWait = 14;
    static constexpr int kStateTournamentMatchResult = 15;
    static constexpr int kStateTournamentNextBattle = 16;
    static constexpr int kStateTournamentCeremony = 17;
    static constexpr int kStateEndWait = 24;
    static constexpr int kStateDisconnect = 25;
    static constexpr int kStateClosing = 26;
    static constexpr int kStateClosed = 27;
    // The names the simulation already uses.
    static constexpr int kStepStateCountDown = kStateCountDown;
    static constexpr int kStepStateBattle = kStateBattle;

    // Frames between heartbeats, in the battle and elsewhere; the first
    // heartbeat goes out in the 10th frame.
    static constexpr int kNopIntervalBattle = 90;
    static constexpr int kNopIntervalOther = 30;
    static constexpr int kNopFirst = 10;
    // Room reserved in the request and event lists.
    static constexpr int kReservedListSize = 8192;
    // Characters of one result stream piece, and its stream index.
    static constexpr int kResultPieceLength = 300;
    static constexpr int kResultStreamIndex = 5;

    // A room without a host: its commands go out through the world's host.
    BattleServerFacilitator();
    explicit BattleServerFacilitator(BattleServerInstance* host);
    BattleServerFacilitator(const BattleServerFacilitator&) = delete;
    BattleServerFacilitator& operator=(const BattleServerFacilitator&) = delete;
    virtual ~BattleServerFacilitator();

    // One room frame: heartbeat, pause, frame counter, the clients' frames,
    // the CPU users, the current state's work, the disconnect request, the
    // changed team info, then the queued client requests.
    void update(float dt, BattleData& data);

    BattleServerInstance* getHost() const { return host; }
    // The host's user table and local server; null without them.
    DataBase::AllUsers* SVDB() const;
    BattleServerLayer* getBSLayer() const;

    bool isActive() const { return active; }
    void setActive(bool on) { active = on; }
    bool isPaused() const { return paused; }
    // Sets the pause and tells the clients (system notice 9).
    void setPause(bool on);
    bool isDisconnectRequested() const { return disconnectRequested; }
    void setDisconnectRequested(bool on) { disconnectRequested = on; }
    // True once the count-down is over.
    bool isStepOfStartedBattle() const { return state > kStateCountDown; }

    int getState() const { return state; }
    // Changes the state and starts its counters again.
    void changeState(int next);
    int getStepState() const { return state; }
    void setStepState(int next) { state = next; }
    int getStateCounter() const { return stateCounter; }
    int getReadyStep() const { return readyStep; }
    int getCountDown() const { return countDown; }
    int getNopCountdown() const { return nopCountdown; }
    int getJoinWaitCounter() const { return joinWaitCounter; }

    // The local server's command numbering starts again from 1 at frame 0.
    void initServerCmdIndex();

    // The room's notices. A system notice is addressed to one user, or to
    // everybody with user 0.
    void sendSystemNotice(unsigned userID, int event, int value);
    void sendErrorDialog(unsigned userID, int errorCode);
    void sendNop();
    void sendPauseEnabled(bool on);
    void sendFinishReadyBattle();
    void sendStartBattle();
    void sendCountDown(int seconds);
    void sendStartFrame(int frame);
    void sendFinishFrame(int frame);
    void sendDelayClientExecFrame(int frame);
    void sendSummonEnabled(bool on);
    // Forced operation 100 to everybody: the clients leave the room.
    void sendDisconnectClient();
    // Streams one piece of text with this index; later pieces of the same
    // text carry the append flag.
    void sendStringStream(int index, const std::string& text);
    void sendStringStreamWithInitialAppendFlag(int index, const std::string& text, bool append);
    void sendEndResponse(int index, int value);

    // Texts streamed to the clients in the result state, first to last.
    std::deque<std::string>& getResultTexts() { return resultTexts; }

    // Room parameters, taken from the first declaration.
    Battle::BattleMode getBattleMode() const { return battleMode; }
    void setBattleMode(Battle::BattleMode mode) { battleMode = mode; }
    int getSubMode() const { return subMode; }
    void setSubMode(int mode) { subMode = mode; }
    int getBattleID() const { return battleID; }
    int getRoomID() const { return roomID; }
    int getTeamMemberCountA() const { return teamMemberCountA; }
    int getTeamMemberCountB() const { return teamMemberCountB; }
    void setTeamMemberCounts(int a, int b) {
        teamMemberCountA = a;
        teamMemberCountB = b;
    }
    int getAudienceMemberCount() const { return audienceMemberCount; }
    void setAudienceMemberCount(int n) { audienceMemberCount = n; }
    bool isEvenLv() const { return evenLv; }
    void setEvenLv(bool on) { evenLv = on; }
    bool isFromRendezvous() const { return fromRendezvous; }
    void setFromRendezvous(bool on) { fromRendezvous = on; }
    int getPendingHttp() const { return pendingHttp; }
    void setPendingHttp(int n) { pendingHttp = n; }

    // The battle start parameters the room reads: no count-down, no time
    // limit, pause at entry (tutorial battles set them).
    struct StartFlags {
        bool noCountDown = false;
        bool noTimeLimit = false;
        bool pauseAtEntry = false;
    };
    const StartFlags& getStartFlags() const { return startFlags; }
    void setStartFlags(const StartFlags& flags) { startFlags = flags; }

    // --- Join and membership ------------------------------------------------

    // A "decJoin" joins the queue of declarations; the first player's
    // declaration fixes the room's mode, IDs and team sizes. 0 for any other
    // request, else 1.
    int execReqCmdDeclareJoinBattle(const BattleClientReqCmd::ReqCmdBase* request, BattleData& data);
    // Examines the first queued declaration: a matching player goes on to
    // be added (or is answered again when already a user), a matching
    // audience is admitted up to state 3, anything else is refused (code 3).
    void askDeclareUserInfo();
    // Adds the first admitted player to the user table as a fresh record and
    // announces the users; refuses (code 0) when no record can be made.
    void joinUserInfo();
    // Both teams have their sizes' worth of users.
    bool isJoinAllClient() const;
    // Teamless users get a random team; then the users and the close of the join.
    void closeJoinWaiting();
    void sendJoinUserBasicInfo();
    void sendAcceptJoin(uint32_t userID, int errCode = 0);
    void sendRejectJoin(uint32_t userID, int errCode);
    void sendCloseJoin();
    // Appends the audience unless it is one already; returns 1 either way.
    int appendAudience(uint32_t userID, const std::string& name, int condition);
    bool isAudienceWithUserID(uint32_t userID) const;
    // False when the user is no audience.
    bool setAudienceNotifiedReadyToStartBattle(uint32_t userID);
    // League 1 vs 1 with the disconnect measures: a missing opponent's
    // placeholder declaration is queued once. False outside those rules.
    bool addPretenseUserInfoToDeclareArray_League1vs1();
    // Every human user is ready (group-chat tournaments skip lost ones), and
    // every audience (those tournaments skip lost and CPU-played ones).
    bool isReadyToStartBattleAllClient() const;
    bool isReadyToStartBattleAllAudience() const;
    // The joined players fit the sub-mode; always true offline.
    bool isEnableStartBattleBySubMode() const;
    // The team has its ID and exactly its size of users, every human of it
    // connected and answering.
    bool isMemberAllExist(int team) const;
    bool isAllClientBattleVersion01Over() const;

    // End of a battle: result, the offer of a further battle, forced leaves.
    void sendDispResultWithUserID(uint32_t userID);
    void sendDispResult();
    void sendDispResultToAudience();
    void sendContinuanceStart();
    void sendContinuanceTimerCount(int seconds);
    void sendContinuanceResult(uint32_t userID, int value);
    void sendContinuanceResultForWinLose(int team, int winValue, int loseValue);
    void sendContinuanceStatusOfAllUser();
    void sendNextBattleToContinuanceOKClient(int value);
    // Each connected user who declined is told to leave and marked lost.
    void sendDisconnectToContinuanceNGClient();
    void sendDisconnectToAudienceAndClear();
    // Error dialog to each human user: the old-version code, the rematch code
    // when connected, its team complete and not beaten, else the exit code;
    // the audience code to each audience.
    void sendErrorDialogToRematchOrExitToCastleWithWinTeamIndex(int okCode, int exitCode, int oldVersionCode,
                                                               int audienceCode, int winTeam);
    void sendErrorDialogToRematchOrExitToCastle(int okCode, int exitCode, int oldVersionCode, int audienceCode);
    // Every human user who never reported ready is marked lost.
    void setDisconnectedToNotNotifiedUser();
    // Resets the per-battle members for a tournament's next match.
    void clearParameterForNextBattle(int newBattleID);
    std::deque<DeclareUserInfo>& getDeclareQueue() { return declareQueue; }
    std::deque<DeclareUserInfo>& getJoinQueue() { return joinQueue; }
    std::vector<AudienceUser>& getAudiences() { return audiences; }
    const std::vector<DeclareUserInfo>& getPretenseDeclares() const { return pretenseDeclares; }
    const std::vector<uint32_t>& getPretenseUserIDs() const { return pretenseUserIDs; }

    // --- Ready sequence -------------------------------------------------------

    // One step of the battle's preparation; true when it is done.
    bool updateReadyBattle(BattleData& data);
    void applyBadgeValueEffect();
    void sendDeckIndexForBadgeRestart();
    void sendBadgeDispCmdForRestart();
    const Battle::FrameParam& getResumeFrameParam() const { return resumeFrameParam; }
    void setResumeFrameParam(const Battle::FrameParam& frame) { resumeFrameParam = frame; }
    // What the battle start parameters give the sequence, and the selections
    // it keeps there for a later start of the same battle.
    ReadyStartParams& refReadyStartParams() { return readyStartParams; }
    // Each user's badge effect as the start of the battle sets it: the unit
    // it lifts and its rank, -1 each when none.
    struct BadgeEffectValues {
        int unitID = -1;
        int rank = -1;
    };
    void setBadgeEffectValues(unsigned userID, int unitID, int rank);
    BadgeEffectValues getBadgeEffectValues(unsigned userID) const;
    // A resumed battle's units show their owners' badge effects.
    void sendBadgeDispCmdForRestart(BattleData& data);

    // The user's cost gauge: its limit by mode and team size, its recovery
    // per frame, its start and the special summon gauge of some fields.
    void setCostParameterToUserInfo(DataBase::UserInfo& user, BattleData& data);
    void initNKHCostToUserInfo(DataBase::UserInfo& user, BattleData& data);
    // The league's extra cost for a deck of unitCount units beside the class's threshold.
    int getBonusCost(int leagueClass, int unitCount, int teamSize) const;

    // The notices and commands of the sequence.
    void sendServerVersion();
    void sendEvenLevelFlagForLeaderSkill();
    void sendAbilityCountForLeaderSkill();
    // Addressed by team index.
    void sendChangeCastleCenterWall(const DataBase::UserInfo& user, int team);
    void sendChangeCastleSideWall(const DataBase::UserInfo& user, int team);
    void sendChangeCastleCannon(const DataBase::UserInfo& user, int team);
    void sendCmdFieldBasicInfo(BattleData& data, int pointScale);
    void sendKeenCalcFactor(BattleData& data);
    // One "buildDeck" per deck set, then the extension units, the selected
    // sub-leaders and the badges where they apply.
    void sendCmdBuildDeck(const DataBase::UserInfo& user);
    void sendCmdBuildDeck(unsigned userID, const std::vector<int>& ids);
    void sendCmdBuildDeckExtend(unsigned userID, const std::vector<int>& ids);
    void sendCmdBuildDeckSelectedSubLeader(unsigned userID, const std::vector<int>& ids);
    // Nothing for a null unit.
    void sendCmdUnitStatus(unsigned userID, const DataBase::UnitInfo* unit);
    void sendCmdUnitStatusAndEquipment(const DataBase::UserInfo& user, const DataBase::UnitInfo* unit);
    // User 0, unit 0: every status has come.
    void sendEndOfCmdUnitStatus();

    // The whole field for the clients: buildings, units and lasting floors in
    // one "relocAll", then the location objects' events again.
    void sendCmdRelocateAllUnit(unsigned userID, BattleData& data);
    static void SetCmdRelocateAllUnit(BattleServerCmd::CmdRelocateAllUnit& cmd, BattleData& data);
    void sendCmdBuildingEventInitLocObj(BattleData& data);
    void sendConditionOfAllUnit(BattleData& data);
    void sendParentOfAllUnit(BattleData& data);
    void restartInitAllUnit(BattleData& data);

    // The resume record of a started battle of a local server: frames,
    // teams, users' costs, units and bullets; false when any part fails.
    bool getPauseParamsAndUnitLocationAndBullet(Battle::PauseParams& params,
                                                std::vector<Battle::UnitLocationInfo>& units,
                                                std::vector<Battle::BulletLocationInfo>& bullets, BattleData& data);
    void getPauseParamsOfUsers(Battle::PauseParams& params);
    void setPauseParamsOfUsers(const Battle::PauseParams& params);

private:
    void setReadyStep(int step);
    // The users of the sequence still in the user table, in its order.
    std::vector<DataBase::UserInfo*> getReadyUserInfos() const;
    // Step 15's one call; true once the end marker went out.
    bool readyUnitStatusStep();
    void readyField(BattleData& data);
    void readyMinimumDecks(BattleData& data);
    void readyCastleAndBase(BattleData& data);
    void readyBases(BattleData& data);
    void readySelectDeck(DataBase::UserInfo& user, BattleData& data);
    void readyResume(BattleData& data);

    // Step 15's place: the user, and the unit of that user's deck.
    int readyUserIndex = 0;
    int readyUnitIndex = 0;
    ReadyStartParams readyStartParams;
    std::map<unsigned, BadgeEffectValues> badgeEffectValues;

public:

    // --- Battle frame step and finish -------------------------------------------

    // Events run per execAllEvent call; the rest wait, in order.
    static constexpr int kMaxEventsPerExec = 100;
    // Entries of one walk array and of one attack array.
    static constexpr int kMaxWalksPerCmd = 16;
    static constexpr int kMaxAttacksPerCmd = 8;

    // The battle state's work in one room frame (the room frame has counted
    // the frame): 1 + the extra steps of unit pass and event pass, the
    // location areas, the cost interval, the cost gauges and the special
    // gauges, the castle field's thunder, the Korpokkur ranges, the removal
    // of erased objects and the finish test. Once the battle is finished:
    // system notice 3, "finishBtl", "teamInfo", system notice 4 with 0, the
    // winner kept, and the result state.
    void stepBattleFrame(BattleData& data);
    // One update of the battle alone, as the simulation tests drive it: in
    // the battle state it counts the frame and runs stepBattleFrame, in the
    // count-down only the location areas wait; after it the changed team
    // info (or else keen) is sent.
    void updateBattleFrame(BattleData* world);
    // The changed team info, else the changed keen, to the clients.
    void sendChangedTeamInfo(BattleData& data);
    // The unit pass over one snapshot of the IDs, taken once: side switch,
    // skill step, decisions (while thinking is on), the object updates of
    // buildings, bullets and floors, then conditions and attacks. Each ID is
    // looked up again, so objects removed or made meanwhile are skipped.
    void updateAllUnit(BattleData* world);
    // Takes the event over; null is ignored.
    void pushBackEvent(EventBase* event);
    // Deletes every queued event unexecuted, those carried over too.
    void releaseAllEvent();
    // Runs the queued events on the world, once after each unit pass. The
    // events queued since the last call are sorted, in order, into walks
    // (while walk batching is on), attacks (while attack batching is on) and
    // the rest. The rest run first, at most kMaxEventsPerExec, in order,
    // each deleted after it ran; the others wait, in order, ahead of the
    // next call's events. Then the walks go out as walk arrays of at most
    // kMaxWalksPerCmd entries, then the attacks as attack arrays of at most
    // kMaxAttacksPerCmd. Events queued while running wait for the next call.
    // Returns how many events ran.
    int execAllEvent(BattleData* world);
    // The three stages of execAllEvent; each returns how many events ran.
    int execEventDefault(BattleData* world);
    int execEventWalk(BattleData* world, std::vector<EventBase*>& walkEvents);
    int execEventAttack(BattleData* world, std::vector<EventBase*>& attackEvents);
    // The queued events (new and carried over) and the most ever waiting.
    void getEventPtrArraySize(int& total, int& largest) const;
    int getEventCount() const { return static_cast<int>(newEvents.size() + defaultEvents.size()); }
    int getIdleEventFrameCount() const { return idleEventFrames; }
    int getMaxEventListSize() const { return maxDefaultEvents; }
    bool isUseWalkArray() const { return useWalkArray; }
    bool isUseAttackArray() const { return useAttackArray; }
    int getBallCostArrayMode() const { return ballCostArrayMode; }
    // Announces a building made during the battle ("build") through the
    // building's host; nothing for null.
    virtual void sendCmdBuildBuilding(BuildingParam* building);

    // Cost gauges. The interval (seconds per cost unit) follows the frames
    // left: 6, then 5, 4 and 3 from 3600, 1800 and 900 frames before the end
    // (subdues scale their own interval, or keep it fixed); a change is
    // announced (system notice 14) and given to every gauge.
    void updateCostRecoverSec(BattleData& data);
    int getCostRecoverSec() const { return costRecoverSec; }
    // Every gauge recovers; one frame in five a pending change moves one
    // unit (system notice 18) and changed gauges are reported ("bcst", or
    // "costArr" of up to eight users when the array mode is on).
    void recoverCostOfAllUser();
    // Adds to the pending change of every human user of the team.
    void recoverCostOfTeamMembersWithEffect(int team, int amount);
    // A base taken by the team: in subdues the bonus of its size, given to
    // the team and returned in bonusOut (0 otherwise).
    void noticeOccupyBase(int team, int kind, int& bonusOut);
    // The special gauges of field types 6 and 7 (system notice 26).
    void recoverNKHCostOfAllUser(BattleData& data);
    // "bcst" of the user; remembers the held cost it sent.
    void sendCmdBallCost(DataBase::UserInfo& user);
    void sendRequestCostPlusEffect(const DataBase::UserInfo& user);
    void sendRequestCostMinusEffect(const DataBase::UserInfo& user);

    // The field's own mechanics. The castle field (type 7) strikes thunder
    // (system notice 29) at intervals from its master record.
    void updateDraculaThunder(BattleData& data);
    const DraculaThunderParam& getDraculaThunder() const { return draculaThunder; }
    // The Korpokkur summon range of one user, or of all (system notices 38, 39).
    void updateRangeSummonKor(DataBase::UserInfo& user, BattleData& data);
    void updateRangeSummonKor(BattleData& data);
    // The user's next fox unit (system notice 33), its Korpokkur cannon
    // drawn among its team's cannons (system notice 36).
    void reselectFoxUnitID(DataBase::UserInfo& user);
    void reselectKorCannonChrID(DataBase::UserInfo& user, BattleData& data);
    void sendFoxUnitID(const DataBase::UserInfo& user);
    void sendKorCannonChrID(const DataBase::UserInfo& user);
    // The same for every user, on the world of the current room frame.
    void reselectFoxUnitID();
    void reselectKorCannonChrID();
    void updateRangeSummonKor();
    // Asks the unit for its skill; false when there is no such unit.
    bool performNeoSkill(BattleData& data, unsigned chrID);

    // The finish.
    void sendCmdFinishBattle(BattleData& data);
    // The largest number of unit kinds one user of the team summoned, and
    // the large units the team's users summoned.
    int getKindOfSummonUnit(int team) const;
    int getCountOfSummonLSize(int team) const;
    // A team's battle result object.
    void setKeenActionCountToJson(Json::Value& json, const BattleData& data, int team,
                                  const Battle::KeenActionCounter& counter, int fort, int enemyFort) const;

    // Single commands.
    void sendTeamInfo(BattleData& data);
    void sendTeamInfo(BattleData* data) {
        if (data) sendTeamInfo(*data);
    }
    void sendCmdKeen(BattleData& data);
    void sendPlaySpecialBgm(int value);
    void sendFinishBattle();

    // Streams and logs. A log line is stream 99 followed by system notice 16;
    // an empty one is not sent.
    void sendLog(const std::string& text);
    // printf form; the text is cut at four times the format's length.
    void sendLogFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void sendDebugText(int a, int b, int c, const std::string& text);
    void sendMasterValueLog();
    // Stream 0 with the name, then system notice 19 with the key; nothing
    // for an empty name.
    void sendBgmNameStreamIfNeed(int key, const std::string& name);
    // Stream 5 with the text, then "endRes".
    void sendEndResultResponse(const std::string& text);

    bool isThinkEnabled() const { return unitThinkEnabled; }
    void setThinkEnabled(bool on) { unitThinkEnabled = on; }
    // Extra unit and event passes per frame (a debug request sets 3).
    int getExtraStepCount() const { return extraSteps; }
    void setExtraStepCount(int n) { extraSteps = n < 0 ? 0 : n; }
    // Whether the battle ends at the finish frame; with the time limit of
    // the mode and the start flags (isEnableFinishBattleOfTimeLimit).
    bool isFinishOnTimeLimit() const { return finishOnTimeLimit; }
    void setFinishOnTimeLimit(bool on) { finishOnTimeLimit = on; }
    // A finish at the next update whatever the frame.
    bool isForcedFinish() const { return forceFinish; }
    void setForcedFinish(bool on) { forceFinish = on; }
    // Cleared when the battle finished.
    bool isSummonEnabled() const { return summonEnabled; }
    const std::string& getJudgementText() const { return judgementText; }
    int getWinTeamIndex() const { return winTeamIndex; }

    // --- Client request execution --------------------------------------------

    // Requests executed per room frame; the rest wait, in order.
    static constexpr int kMaxRequestsPerFrame = 100;
    // Whether debug requests are honoured when the room is made: only in
    // builds defined with BATTLE_ROOM_DEBUG_REQUESTS (development tools).
#if defined(BATTLE_ROOM_DEBUG_REQUESTS)
    static constexpr bool kDebugRequestsByDefault = true;
#else
    static constexpr bool kDebugRequestsByDefault = false;
#endif

    // Takes the request over; null is ignored, and in states 25 to 27 it is
    // deleted unread.
    void pushClientReqCmd(BattleClientReqCmd::ReqCmdBase* request);
    // Appends a non-null request in any state.
    void forcedPushClientReqCmdForced(BattleClientReqCmd::ReqCmdBase* request);
    // A request from a client, bound to the user that sent it: with a sender
    // (non-zero) the request must name that user, else it is refused (false,
    // deleted); without one (our own loop-back) the request's ID stands.
    bool pushClientReqCmd(std::unique_ptr<BattleClientReqCmd::ReqCmdBase> request, unsigned senderUserID);
    // The same for a channel message: its JSON read as a request and bound
    // to the message's user. False when refused or unreadable.
    bool pushClientReqCmdFromChannel(const BattleCommand& message);
    // A connection layer's reports: system requests 101 and 102 for the user.
    void connectedUser(unsigned userID);
    void disconnectedUser(unsigned userID);
    // Runs up to kMaxRequestsPerFrame queued requests, in arrival order; each
    // is offered to the handlers in turn and then deleted, taken or not.
    void execClientReqCmd(BattleData& data);
    void releaseAllReqCmd();
    // The requesting user is in the table and may summon.
    bool isReqCmdUserOk(const BattleClientReqCmd::ReqCmdBase& request) const;
    // Once per room frame: the users' disconnected and silent frames.
    void updateFrameOfAllClient();
    // The silent frames after which the room counts a user as gone (0: never).
    int getDisconnectFrames() const { return disconnectThinkFrames; }
    // Summons are never delayed.
    void clearSummonDelayFrameOfAllUser() {}
    void increaseSummonDelayFrame(unsigned) {}
    int getSummonDelayFrame(unsigned) const { return 0; }
    int getRequestCount() const { return static_cast<int>(requestQueue.size()); }

    // The handlers: each takes its own request class (true) and reports
    // false for any other.
    bool execReqCmdSummonUnit(const BattleClientReqCmd::ReqCmdBase& request, BattleData& data);
    bool execReqCmdShotCannonball(const BattleClientReqCmd::ReqCmdBase& request, BattleData& data);
    // Also false when the gauge or the deck does not allow the floor.
    bool execReqCmdSummonDamageFloor(const BattleClientReqCmd::ReqCmdBase& request, BattleData& data);
    bool execReqCmdShout(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdMission(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdSystem(const BattleClientReqCmd::ReqCmdBase& request, BattleData& data);
    bool execReqCmdDebug(const BattleClientReqCmd::ReqCmdBase& request, BattleData& data);
    // The states a debug code is honoured in: 100s always, 200s in 0 to 3,
    // 300s in 8 and 9, 400s in the others.
    bool isDebugCodeInWindow(uint32_t code) const;

    // Debug requests are refused (and counted) unless enabled.
    bool isDebugRequestEnabled() const { return debugRequestsEnabled; }
    void setDebugRequestEnabled(bool on) { debugRequestsEnabled = on; }
    // Requests refused so far: a wrong sender, a debug request while they
    // are off, a close request from someone who is not a player here.
    int getRefusedRequestCount() const { return refusedRequestCount; }
    bool isContinuanceFlag() const { return continuanceFlag; }
    uint32_t getContinuanceUserID() const { return continuanceUserID; }
    void setWinTeamIndex(int team) { winTeamIndex = team; }

    // The local player (the battle start parameters' user) and what it did.
    struct LocalPlayerCounts {
        int summons = 0;
        int summonedCost = 0;
        int cannonShots = 0;
    };
    void setLocalPlayerUserID(unsigned userID) { localPlayerUserID = userID; }
    const LocalPlayerCounts& getLocalPlayerCounts() const { return localPlayerCounts; }

private:
    bool debugRequestsEnabled = kDebugRequestsByDefault;
    int refusedRequestCount = 0;
    unsigned localPlayerUserID = 0;
    LocalPlayerCounts localPlayerCounts;

public:
    // --- CPU opponent ------------------------------------------------------------

    // One frame of play for every user the room controls (states 11 and 12).
    void thinkCpuClient(BattleData& data);
    // A fresh think record for the user, replacing any it had.
    void addCpuThink(const DataBase::UserInfo& user);
    // "playCInfo" of the user; a CPU user then gets a fresh think record.
    void sendPlayClientInfo(DataBase::UserInfo& user);
    // Stalls a CPU user that has a think record; frames of 0 or less do nothing.
    void setCpuThinkTime(uint32_t userID, int frames);
    // The unit the record summons next: the prepared plan's during the
    // count-down, else the deck's first candidate for the first summons and a
    // draw weighted towards cheap units later; -1 for none.
    int getNextSummonUnitID(CpuThink& think, const DataBase::UserInfo* user, bool inCountDown, int factor);
    // The cell for it: the plan's during the count-down, else a drawn column
    // of the summon range (near its front for unit 10000) and a drawn row.
    void getCpuSummonPos(IXYH& cell, CpuThink& think, const DataBase::UserInfo* user, BattleData& data,
                         bool inCountDown);
    bool isCpuThinkEnabled() const { return cpuThinkEnabled; }
    void setCpuThinkEnabled(bool on) { cpuThinkEnabled = on; }
    std::map<unsigned, CpuThink>& getCpuThinks() { return cpuThinks; }
    // Summons some CPU user is to make (defence lines, debug requests), first first.
    std::vector<CpuSummonInfo>& getCpuSummonRequests() { return cpuSummonRequests; }
    // The client requests waiting for execution, the CPU's summons among them.
    const std::deque<BattleClientReqCmd::ReqCmdBase*>& getQueuedClientReqCmds() const { return requestQueue; }

    // --- Rules by mode ---------------------------------------------------------

    bool IsEnableUseDefenseDeck(Battle::BattleMode mode, int teamSize) const;
    int GetLimitLSizeUnitCount(Battle::BattleMode mode, int teamSize) const;
    int GetLimitDefTypeUnitCount(Battle::BattleMode mode, int teamSize) const;
    int GetSelectHighLevelUnitCount(Battle::BattleMode mode, int teamSize) const;
    int GetSelectIkuseiUnitCount(int unitCount, int castleLevel) const;
    int GetSetOfDeckCount(Battle::BattleMode mode, int teamSize) const;
    int GetBattleSecondsByMode(Battle::BattleMode mode, int teamSize, int fieldID) const;
    bool IsApplyStadiumBadgeEffect(Battle::BattleMode mode, bool evenLevel) const;
    // The three the simulation asks when a unit is set up; each setter
    // forces its answer on whatever the mode.
    bool isScaleOfEnemyUnitAtkForCondition() const;
    bool isVersusModeAndConditionReflection() const;
    bool isAntiDamageValueRateChangeForBattleMode() const;
    void setScaleOfEnemyUnitAtkForCondition(bool on) { scaleOfEnemyUnitAtkForCondition = on; }
    void setVersusModeAndConditionReflection(bool on) { versusModeAndConditionReflection = on; }
    void setAntiDamageValueRateChangeForBattleMode(bool on) { antiDamageValueRateChange = on; }
    void setConditionReflection(bool on) { conditionReflection = on; }
    // Whether a unit summoned now gets the faster-summon bonus: set on, or
    // within the first fasterSummonSeconds of the battle for fasterSummonUserID.
    virtual bool isFasterSummonParamUp(BattleData* world, int userID) const;
    void setFasterSummonParamUp(bool on) { fasterSummonParamUp = on; }
    void setFasterSummon(int seconds, int userID) {
        fasterSummonSeconds = seconds;
        fasterSummonUserID = userID;
    }
    // Attack, defence and hit points per mille, and the skill percent.
    int getFasterSummonAtkPermil() const { return fasterSummonAtkPermil; }
    int getFasterSummonDefPermil() const { return fasterSummonDefPermil; }
    int getFasterSummonHpPermil() const { return fasterSummonHpPermil; }
    int getFasterSummonSkillPercent() const { return fasterSummonSkillPercent; }
    void setFasterSummonValues(int atkPermil, int defPermil, int hpPermil, int skillPercent);
    // The battle's length in frames.
    int getBattleFrameLimit(const BattleData& data) const;
    bool IsChangeMulliganCountForFullUser() const;
    int getCountDownSec() const;
    // Seconds of count-down in place of the usual 10 (-1: none); development
    // modes still never count down.
    void setCountDownSecOverride(int seconds) { countDownSecOverride = seconds; }
    bool isEnableFinishBattleOfTimeLimit() const;
    bool isPauseAtEntryBattle() const;
    void setDebugCslTownUnitParameterForOffline(DataBase::UserInfo* user);
    void debugLogUserInfo(const std::string& text, BattleData* data);
    void clearDeclareUserAndNoticeToWeb();
    void sendJoinAudienceInfo();
    // Above 0 it recalculates the bases' hit points with this ratio.
    int getBaseHp() const { return baseHpRatio; }
    void setBaseHp(int ratio) { baseHpRatio = ratio; }

    // --- Tournament ------------------------------------------------------------

    // The bracket's size: 4 or 8 for a group-chat tournament, else 0.
    int getTournamentBracketSize() const;
    bool isEnableTournamentEntry() const;
    // The entered hosts and the entered others.
    void getTournamentEntryUserCount(int& hosts, int& others) const;
    // One entered host and the bracket's other places entered.
    bool isTournamentUserCountOK();
    // Examines the new entrants (accepted, or rejected with 10, 11 or 13),
    // then, when asked, takes the leavers out (a host gone rejects all
    // with 15); true when anyone was accepted or removed.
    bool checkTournamentEntryUser(bool handleLeavers);
    void rejectAllTournamentUser(int code);
    // Removes the entrants marked for removal, in order, at most 100 a call.
    int removeTournamentUserOfStatusRemove();
    void removeAllTournamentUser();
    void changeReEntryWaitingUserToConnect();
    TournamentUser* getTournamentUserPtr(uint32_t userID);
    const TournamentUser* getTournamentUserPtr(uint32_t userID) const;
    TournamentUser* getTournamentUserPtrWithPosIdx(int posIdx);
    const TournamentUser* getTournamentUserPtrWithPosIdx(int posIdx) const;
    // Bracket positions drawn at random, in list order.
    void makeTournamentTable();
    // The entrant to play next: not beaten, fewest matches, smaller position;
    // 0 when none is left.
    int getTournamntNextMatchUserPosIdx(int leaveOut) const;
    // The next match's two players into the user table, the others as
    // audiences; false (and the victor kept) when the tournament is over.
    bool initUserInfoOfNextMatchOfTournament();
    void appendResultMatchToTournamentUser(int posIdx, int result);
    std::string getTournamentConnectingUserIDsString() const;
    // A computer entrant modelled on the first real one, under the first
    // free dummy ID; nothing without a real entrant or a free ID.
    bool appendTournamentEntryDummyCpuUser();
    // The entrant of a user who left gets that status.
    void setTournamentUserLeft(uint32_t userID);

    // The requests; each false for another class.
    bool execReqCmdTournamentEntry(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdTournamentExit(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdTournamentStart(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdTournamentRejectUser(const BattleClientReqCmd::ReqCmdBase& request);
    bool execReqCmdTournamentChangeEvenLv(const BattleClientReqCmd::ReqCmdBase& request);

    // The notices ("tmtNtc") and streams.
    void sendTournamentWaitCountDown(int count);
    void sendTournamentCloseEntryButtons();
    void sendTournamentNextMatch_KaiShiai(int matchIndex);
    void sendTournamentNextMatch_PosIdx(int first, int second);
    void sendTournamentClearUserInfo();
    void sendTournamentResultMatch(int winner, int loser);
    void sendTournamentEvenLv(int on);
    // Stream 4 with the entry list, then "tmtTbl".
    void sendTournamentEntryList(bool entryPhase, bool betweenMatches);
    // Stream 1 with the ceremony, then notice 8.
    void sendTournamentDispCeremony();
    // The texts those send; `listed` receives the entrants listed.
    std::string makeTournamentEntryListText(bool entryPhase, bool betweenMatches, int& listed) const;
    std::string makeTournamentCeremonyText() const;

    TournamentUserArray& getTournamentUsers() { return tournamentUsers; }
    bool isTournamentStartRequested() const { return tournamentStartRequested; }
    void setTournamentStartRequested(bool on) { tournamentStartRequested = on; }
    int getTournamentMatchIndex() const { return tournamentMatchIndex; }
    uint32_t getTournamentVictorUserID() const { return tournamentVictorUserID; }
    // The reward texts are filled by the room's owner; only read here.
    void setTournamentRewardTexts(const std::string& rewards, const std::string& rewardUsers) {
        tournamentRewardList = rewards;
        tournamentRewardUserList = rewardUsers;
    }

private:
    void sendTournamentNotice(int event, int p0 = 0, int p1 = 0, int p2 = 0);
    bool isTournamentHost(uint32_t userID) const;

public:
    // --- Offline user data -------------------------------------------------------

    // The battle data of a user with an empty deck: the kept answer when the
    // start parameters hold one, else one request to the game server (one
    // in flight at a time) whose answer fills the user and is kept.
    void startPhpBattleUserInfoForOffline(uint32_t userID, DataBase::UserInfo* user);
    // The HTTP manager's callback: hands the answer to the room that asked,
    // when it still waits for it; an answer nobody waits for is dropped.
    static void sOnHttpForOffline(void* answer, int status, const char* data, void* userArg);
    // The answer for the user (found again by ID): element 0 of an array.
    void onHttpToBattleUserInfoForOffline(void* answer, int status, const char* data, uint32_t userID);
    // Reads one user's battle data; nothing without "userID". Bad members
    // are read as absent.
    void setDeckFromPhpBattleUserInfo(DataBase::UserInfo& user, const Json::Value& json);
    // An offline siege or subdue that lost its opponent's data ends as a
    // failed set-up (error notice, state 24); true when it did.
    bool failReadyOnMissingUserInfo();
    // What the battle start parameters give an offline room: the sub-leaders
    // a deck may name, and how many of them lend their leader skill.
    void setSubLeaderLimit(int limit) { subLeaderLimit = limit; }
    void setLeaderAbilityCount(int count) { leaderAbilityCount = count; }
    int getSubLeaderLimit() const { return subLeaderLimit; }
    int getLeaderAbilityCount() const { return leaderAbilityCount; }
    // The rest of an offline event: the enemy's defence deck, the special
    // resistances and the units of the highest level a deck draws (-1: the rule's).
    void setUseDefenseDeck(bool on) { useDefenseDeck = on; }
    bool isUseDefenseDeck() const { return useDefenseDeck; }
    void setUserSpAntiParameter(bool on) { userSpAntiParameter = on; }
    bool isUserSpAntiParameter() const { return userSpAntiParameter; }
    void setHighLevelSelectOverride(int count) { highLevelSelectOverride = count; }
    int getHighLevelSelectOverride() const { return highLevelSelectOverride; }
    // The room waiting for the HTTP answer, if any.
    static BattleServerFacilitator* getHttpTarget() { return mspTarget; }

    // A friend's help as the game server hands it ("data=" JSON, or "dummy"
    // for a test shot on team 2); one record per friend and action.
    void recvDataViaPHP(const std::string& text);
    // Each battle frame: the help records with shots left count down and fire.
    void updateRecvDataViaPHP(BattleData& data);
    void shotByRecvDataVia(RecvDataVia& record, BattleData& data);
    // A cannon shot on the crowd between the team and its enemy; false when
    // the crowd is too thin. Other actions do nothing and succeed.
    bool helpAction(BattleData& data, int team, int action, int power);
    std::vector<RecvDataVia>& getHelpRequests() { return helpRequests; }
    void setHelpShotCount(int count) { helpShotCount = count; }
    std::vector<PhpUserInfoSet>& getUserInfoFetches() { return userInfoFetches; }
    // A subdue's quest parameters (battle seconds, costs, enemy levels).
    void setSubdueParams(const BattleQuestLocData::Params& params) {
        subdueParams = params;
        subdueParamsValid = true;
    }
    void clearSubdueParams() {
        subdueParams.clear();
        subdueParamsValid = false;
    }
    bool isSubdueParamsValid() const { return subdueParamsValid; }
    const BattleQuestLocData::Params& getSubdueParams() const { return subdueParams; }

private:
    using UserInfoCallback = void (BattleServerFacilitator::*)(void*, int, const char*, uint32_t);
    static BattleServerFacilitator* mspTarget;
    static UserInfoCallback msCallback;
    // Numbers the requests, so that a late answer never reaches a later one's slot.
    static uint32_t msTicket;
    void releaseHttpSlots();
    void noteUserInfoFailure();
    void readSubdueQuestDeck(DataBase::UserInfo& user);
    void giveLeaderSkill(DataBase::UnitInfo& unit, int kind, int level);
    uint32_t fetchUserID = 0;
    bool userInfoFailed = false;

    // The host commands go through: the room's own, else the world's.
    BattleServerInstance* hostFor(BattleData* data) const;
    void updateState(BattleData& data);
    void updateStateWaitFirstUser();
    void updateStateJoin();
    void updateStateWaitAllReady(BattleData& data);
    void startResumedBattle(BattleData& data);
    void startFreshBattle(BattleData& data);
    bool leaderSkillsOn() const;
    void finishStartOfBattle(BattleData& data);
    void updateStateCountDown(BattleData& data);
    void updateStateResult();
    void updateStateDisconnect();
    void updateTournamentState(BattleData& data);

    // Room control
    BattleServerInstance* host = nullptr;
    std::deque<BattleClientReqCmd::ReqCmdBase*> requestQueue;
    bool active = false;
    bool disconnectRequested = false;
    bool paused = false;
    // The data the current frame's notices go out with.
    BattleData* frameData = nullptr;

    // Join lists
    std::deque<DeclareUserInfo> declareQueue;
    std::deque<DeclareUserInfo> joinQueue;
    std::vector<DeclareUserInfo> pretenseDeclares;
    std::vector<uint32_t> pretenseUserIDs;

    // State
    int state = kStateWaitFirstUser;
    int readyStep = 0;
    int stateCounter = 0;
    int countDown = 0;
    int costRecoverSec = -1;
    int nopCountdown = kNopFirst;
    int costStepCountdown = 3;
    int idleEventFrames = 0;
    std::unique_ptr<std::vector<uint32_t>> readyUsers;
    int pendingHttp = 0;
    int tournamentError = 0;
    // The result stream of the first text has begun.
    bool resultStreamStarted = false;

    // Room parameters
    int battleID = 0;
    int roomID = 0;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    int subMode = 0;
    int subdueStageID = 0;
    int bossUnitCount = 0;
    bool evenLv = false;
    bool fromRendezvous = false;
    bool userSpAntiParameter = false;
    bool useDefenseDeck = false;
    int helpShotCount = -1;
    uint32_t enemyUserID = 0;
    int teamMemberCountA = 0;
    int teamMemberCountB = 0;
    int audienceMemberCount = 0;
    int joinWaitCounter = 0;
    int teamIDA = 0;
    int teamIDB = 0;
    StartFlags startFlags;
    int countDownSecOverride = -1;

    // Subdue parameters
    bool subdueParamsValid = false;
    BattleQuestLocData::Params subdueParams;

    // Result and continuation
    std::deque<std::string> resultTexts;
    int foreignDisconnects = 0;
    bool continuanceFlag = false;
    uint32_t continuanceUserID = 0;
    int winTeamIndex = 0;
    std::vector<Battle::LeaderStatusEffect> leaderStatusEffects;
    std::vector<Battle::MulliganRule> mulliganRules;
    int subLeaderLimit = 0;
    int leaderAbilityCount = 0;
    int fieldBasicInfoParam = 0;
    bool conditionReflection = false;
    int highLevelSelectOverride = -1;
    int evenUnitLevel = -1;
    int evenParamRatio = -1;
    int evenSkillLevel = -1;
    int evenCenterWallLevel = -1;
    int evenSideWallLevel = -1;
    int evenCannonLevel = -1;
    int limitLSizeOverride = -1;
    int fasterSummonSeconds = -1;
    int fasterSummonUserID = -1;
    int baseHpRatio = -1;
    int stadiumKind = -1;
    std::vector<RecvDataVia> helpRequests;
    std::map<unsigned, CpuThink> cpuThinks;
    int aiThinkDisconnectedFrames = 0;
    int disconnectThinkFrames = 0;
    Battle::FrameParam resumeFrameParam;
    Battle::TeamParamOfBattleData teamParamA;
    Battle::TeamParamOfBattleData teamParamB;
    bool stadiumLeaderNoticeSent = false;
    int extraSteps = 0;
    bool forceFinish = false;
    bool cpuThinkEnabled = true;
    bool unitThinkEnabled = true;
    std::vector<CpuSummonInfo> cpuSummonRequests;

    // Deferred events: queued since the last execAllEvent, and the ordinary
    // ones carried over past the per-call limit.
    std::vector<EventBase*> newEvents;
    std::deque<EventBase*> defaultEvents;
    // Room the frame's passes over the users list them in; empty between passes.
    std::vector<DataBase::UserInfo*> userListRoom;
    int maxDefaultEvents = 0;
    bool useWalkArray = false;
    bool useAttackArray = false;
    int ballCostArrayMode = 0;

    // Tournament
    TournamentUserArray tournamentUsers;
    int tournamentMatchIndex = 0;
    int tournamentPositionA = 0;
    int tournamentPositionB = 0;
    int tournamentEvenLv = 1;
    bool tournamentStartRequested = false;
    uint64_t tournamentID = 0;
    uint64_t tournamentChatRoomID = 0;
    int tournamentBattleRoomID = 0;
    uint32_t tournamentVictorUserID = 0;
    std::string tournamentRewardList;
    std::string tournamentRewardUserList;
    std::string tournamentVictorUnitEquip;

    std::vector<AudienceUser> audiences;
    DraculaThunderParam draculaThunder;
    const DataBase::MasterData* master = nullptr;
    std::vector<PhpUserInfoSet> userInfoFetches;
    int scaleMaxUnitCountUser2 = 1;
    int scaleMaxUnitCountUser3 = 1;
    int dispSubLeaderSignboard = 0;
    std::string judgementText;
    std::time_t createdAt = 0;

    // Simulation-side settings kept from before the room's modes.
    bool finishOnTimeLimit = true;
    bool summonEnabled = true;
    bool scaleOfEnemyUnitAtkForCondition = false;
    bool versusModeAndConditionReflection = false;
    bool antiDamageValueRateChange = false;
    bool fasterSummonParamUp = false;
    int32_t fasterSummonAtkPermil = 0;
    int32_t fasterSummonDefPermil = 0;
    int32_t fasterSummonHpPermil = 0;
    int32_t fasterSummonSkillPercent = 0;
};

}  // namespace BtlServer
