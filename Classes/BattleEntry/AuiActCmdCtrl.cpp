/*
 * Sends the lobby's requests through the town's command queue and stores the answers for the
 * lobby's screens. A typical request checks the queue, opens an access with acc_ready, queues a
 * command with its callback and forces the send; the callback stores the result and closes the
 * access. Accesses are numbered, and each pending request remembers its number, so a late answer
 * to an older request cannot close a newer access. The setup methods fill the global battle
 * parameters before a start request, and the start's answer completes them.
 */
#include "BattleEntry/AuiActCmdCtrl.h"

#include <algorithm>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "BattleEntry/AuiActCmd.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace CslTown {

using Util::JsonValue;

// These three are static and outlive the controller. reset does not touch them; forgetSelections
// does.
AuiNearParent AuiActCmdCtrl::mSelectedParent;
AuiTrophyParam AuiActCmdCtrl::sAuiTrophyParam;
AuiTrophyInfo AuiActCmdCtrl::sSelectedTrophyInfo;

// Maps server error codes to message IDs. The rows are not in numeric order, so lookups scan from
// the top. Row 0, with no text, marks a code for which no dialog is shown; isValidError starts
// behind it.
const AuiActCmdCtrl::ErrorRow AuiActCmdCtrl::kErrorTable[kErrorTableSize + 1] = {
    {-2, nullptr},
    {100, "DLT_MSG_room_error"},
    {600, "DLT_MSG_full_member"},
    {601, "DLT_MSG_no_room"},
    {602, "DLT_MSG_no_room"},
    {900, "DLT_MSG_friend_only"},
    {10000, "DLT_MSG_no_room"},
    {10805, "DLT_MSG_matching_league_end"},
    {10820, "DLT_MSG_subdue_not_priod"},
    {10822, "DLT_MSG_gct_started"},
    {10823, "DLT_MSG_gct_left"},
    {10824, "DLT_MSG_wait_battle"},
    {10827, "DLT_MSG_invalid_code"},
    {14002, "DLT_MSG_not_entry"},
    {14003, "DLT_MSG_not_match"},
    {14004, "DLT_MSG_not_audience"},
    {10826, "DLT_MSG_audience_over"},
    {10828, "DLT_MSG_mainteBefore30"},
    {10022, "DLT_MSG_gct_noTicket"},
    {10821, "DLT_MSG_gct_not_open"},
    {18000, "DLT_PHPERR_18000"},
    {18004, "DLT_PHPERR_18004"},
    {18005, "DLT_PHPERR_18005"},
};

namespace {

void forgetSelections() {
    AuiActCmdCtrl::mSelectedParent.reset();
    AuiActCmdCtrl::sAuiTrophyParam.clear();
    AuiActCmdCtrl::sSelectedTrophyInfo.clear();
}

// The initializer registers the process-wide reset once; the value itself carries no information.
// The constructor mentions it so that it counts as used.
const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::AuiActCmdCtrl", [] {
        // The controller's own reference: the process keeps it, a reset lets it go.
        if (AuiActCmdCtrl* live = AuiActCmdCtrl::mpInstance) live->release();
        // Runs even without a controller, because the selections are static.
        forgetSelections();
    });
    return true;
}();

bool tutorialRunning() { return TutorialManager::isTutorialManagerEnabled(); }

int64_t nowMs() { return Util::DateTime::millisecNow(); }

// Whole seconds of the server's virtual clock, used for trophy schedules. The ages of lists and
// the request intervals use the device clock of nowMs instead.
int64_t vServerSec() { return HTTPDataMediator::getVirtualServerTime().getPastMsec() / 1000; }

// Does nothing while no lobby exists.
void setBattleFlag(bool on) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mbBattle = on;
}

// Reads the opponent from gBattleClientInfo, so the battle parameters have to be set up before a
// start request is sent.
void sortedIDsWithTarget() { setBattleUserSortedIDs(GetCurrentUserID(), gBattleClientInfo.enemyUserID); }

// A tutorial battle or one of the special battles: no restart record.
bool isSpecialBattle() { return gBattleClientInfo.noCountDown || tutorialRunning(); }

// Guards the arrays that are indexed by kind; GHOST_KIND_COUNT itself is out of range.
bool validKind(int kind) { return kind >= 0 && kind < AuiActCmdCtrl::GHOST_KIND_COUNT; }

}  // namespace

// --- life cycle

AuiActCmdCtrl::AuiActCmdCtrl() : Singleton<AuiActCmdCtrl>(this) {
    (void)kResetRegistered;
    // Room is reserved once; clearing a vector keeps its capacity, so later answers up to this
    // size do not allocate for the list again.
    mTrophyAllList.reserve(kTrophyListRoom);
    mTrophySortedList.reserve(kTrophyListRoom);
    // reset leaves these times alone, so they get their first value here. An empty list counts as
    // outdated whatever its time says.
    for (auto& time : mGhostListTime) time.setPastMsec(nowMs());
    reset();
}

AuiActCmdCtrl::~AuiActCmdCtrl() = default;

AuiActCmdCtrl* AuiActCmdCtrl::create() {
    auto* ctrl = new AuiActCmdCtrl();
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->autorelease();
    // The autorelease gives up the reference from new, so without this retain the controller would
    // go away with the pool. The registered reset releases it.
    ctrl->retain();  // lives without a parent
    return ctrl;
}

bool AuiActCmdCtrl::init() { return engine::Node::init(); }

// Returns the stored answers and flags to their starting values. The ghost lists themselves,
// mPending and mAccess are not touched: clearGhostList empties the lists, and requests still under
// way can be matched when their answers come.
void AuiActCmdCtrl::reset() {
    mTrophyAllList.clear();
    mTrophySortedList.clear();
    mSubdueInfoList.clear();
    mNearParentList.clear();
    // -1 stands until an answer brings a version.
    mTrophyReleaseVersion = -1;
    mTrophyListKind = 0;
    mTrophyEntryType = 0;
    mStealthUser = false;
    mLeagueInfoTime.clear();
    mRoomInfoTime.clear();
    mLeaderUnitID = kDefaultLeaderUnitID;
    for (int i = 0; i < GHOST_KIND_COUNT; ++i) {
        mGhostListReceived[i] = false;
        mCostOfPaging[i] = 0;
    }
    mAccResult = kAccNone;
    // The same defaults for rate and entry are set again by roomInfoCallback before it reads an
    // answer.
    mRate = 100.f;
    mEntryPossible = 0;
    mLeagueInfoReceived = false;
    mRoomInfoReceived = false;
    mNearListReceived = false;
    mUseGps = false;
    mSubdueStageID = 0;
    mSubdueID = 0;
    mGctRubyEntryMaxCount = 0;
    mEntryBattleMode = 0;
    mEntryTeamID = 0;
    mFestivalInfo.clear();
}

// Works with or without a live controller: the instance's records go only if there is one, the
// static selections in either case.
void AuiActCmdCtrl::forgetAccountRecords() {
    if (AuiActCmdCtrl* live = mpInstance) {
        live->reset();
        live->clearGhostList();
    }
    forgetSelections();
    // The screens' kept records, by the resets they registered.
    for (const char* screen : {"CslTown::AuiTrophy", "CslTown::AuiStadiumMain", "CslTown::AuiGhostBase"})
        engine::runStateReset(screen);
}

// Has to come before queue, which stores the current access number with the request. Queued the
// other way round, the request would carry the previous number and its answer would not close this
// access.
void AuiActCmdCtrl::acc_ready() {
    ++mAccess;
    mAccResult = kAccInFlight;
    WaitingMark::waitOn();
}

void AuiActCmdCtrl::acc_end() {
    // Takes the error the queue recorded last, so this belongs in the callback of the answer
    // concerned, before another answer replaces the value.
    mAccResult = ActCmdMgr::msLastErr;
    WaitingMark::waitOff();
}

void AuiActCmdCtrl::clearGhostList() {
    for (auto& list : mGhostList) list.clear();
    // The stealth flag arrives with a ghost list, so it goes when the lists go.
    mStealthUser = false;
}

void AuiActCmdCtrl::setLeaderUnitIDFromDefenseUnits() {
    const int unit = GetCurrentUserDefenseLeaderUnitID();
    // 0 means there is no defence leader; the default unit then stands in, so start requests do
    // not carry 0.
    mLeaderUnitID = unit != 0 ? unit : kDefaultLeaderUnitID;
}

// Gives 0 when the master data is not loaded. Features switched on by a nonzero value are then
// off, and an interval read this way is zero.
int AuiActCmdCtrl::masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// --- queueing

ActCmdMgr* AuiActCmdCtrl::townQueue() {
    // Null when there is no town, no queue or a disabled queue; callers treat the three alike and
    // send nothing.
    MainController* town = MainController::mpInstance;
    ActCmdMgr* queue = town ? town->getActCmdMgr() : nullptr;
    return queue && queue->isEnable() ? queue : nullptr;
}

// Registers the callback, adds the command and remembers it as pending. A false result leaves no
// pending entry behind.
bool AuiActCmdCtrl::queue(ActCmdBase& cmd, Callback callback) {
    ActCmdMgr* q = townQueue();
    if (!q) return false;
    cmd.setCallback(this, static_cast<SEL_ActCmdCallback>(callback));
    const int id = q->add(cmd);
    if (id == 0) return false;
    // Queue and request ID together identify the request; the command ID lets a callback find it,
    // and the access number tells whether its answer is still the awaited one.
    mPending.push_back({q, id, cmd.getCmdID(), mAccess});
    return true;
}

void AuiActCmdCtrl::forceSend() {
    if (MainController* town = MainController::mpInstance) town->sendActCmdForce();
}

// A static switch of the HTTP layer, not a field of the request, so callers set it before they
// force the send.
void AuiActCmdCtrl::askGzip() { HTTPDataMediator::msbAcceptEncodeing = true; }

// Tells whether an answer belongs to the current access, and forgets the requests that are over.
// Suppose a room search was queued under access 3 and a league request under access 4. When the
// room answer arrives, its entry gives 3, which is not 4, so the result is false and the waiting
// mark stays for the league request.
bool AuiActCmdCtrl::takeAnswer(int cmdID) {
    const ActCmdMgr* q = MainController::mpInstance ? MainController::mpInstance->getActCmdMgr() : nullptr;
    // A request the queue no longer holds has been answered (this answer),
    // or was lost with its batch or its queue.
    auto gone = [&](const Pending& p) {
        // An entry made with another queue than the present one can no longer be answered, and
        // without a queue no entry can.
        if (p.queue != q || !q) return true;
        const auto& held = q->getReqCmdArr();
        // A request is still open while the queue holds its ID with this controller as the target.
        // Both are compared, since the queue may hold commands of other owners.
        return std::none_of(held.begin(), held.end(), [&](const ActCmdMgr::ReqCmd& r) {
            return r.id == p.requestID && r.target == this;
        });
    };
    // Without a matching entry the answer counts as belonging to the current access, so the
    // waiting mark is still taken down.
    unsigned access = mAccess;
    // Searched from the newest entry, so of several finished requests with the same command the
    // latest one decides.
    for (auto it = mPending.rbegin(); it != mPending.rend(); ++it) {
        if (it->cmdID == cmdID && gone(*it)) {
            access = it->access;
            break;
        }
    }
    // Pruned only after the search, which needs the finished entries. Lost requests of other
    // commands go as well, so the list does not grow.
    mPending.erase(std::remove_if(mPending.begin(), mPending.end(), gone), mPending.end());
    return access == mAccess;
}

void AuiActCmdCtrl::endAccessFor(int cmdID) {
    if (takeAnswer(cmdID)) acc_end();
}

// --- requests

bool AuiActCmdCtrl::sendCmd_buyShortageFood(int count) {
    // Checked before acc_ready. Otherwise, with no queue, the waiting mark would come up and no
    // answer would take it down. The other requests that open an access keep the same order.
    if (!townQueue()) return false;
    acc_ready();
    ActCmdBuyShortageFood cmd(count);
    queue(cmd, &AuiActCmdCtrl::buyShortageFoodCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_attackGhost1vs1(bool revenge) {
    // Lowered even if the request cannot be sent; the start's callback raises it again.
    setBattleFlag(false);
    if (!townQueue()) return false;
    acc_ready();
    // Opponent and leader come from gBattleClientInfo, so they must be in place before the call.
    // The free-battle flag is 0 here, and so is the report unless this is a revenge; toJson leaves
    // out both zeros.
    ActCmdQuestMultiStart cmd(gBattleClientInfo.enemyUserID, gBattleClientInfo.leaderUnitID, 0,
                              revenge ? UIBtlReport::sRevengeDefenseReportID : 0);
    queue(cmd, &AuiActCmdCtrl::attackGhost1vs1Callback);
    forceSend();
    sortedIDsWithTarget();
    return true;
}

bool AuiActCmdCtrl::sendCmd_attackFriendGhost() {
    setBattleFlag(false);
    if (!townQueue()) return false;
    acc_ready();
    // Differs from the ordinary siege only in the free-battle flag of 1 and in never naming a
    // defence report.
    ActCmdQuestMultiStart cmd(gBattleClientInfo.enemyUserID, gBattleClientInfo.leaderUnitID, 1, 0);
    queue(cmd, &AuiActCmdCtrl::attackGhost1vs1Callback);
    forceSend();
    sortedIDsWithTarget();
    return true;
}

// The leader comes from the controller here, and the stage is the one found by the last successful
// getSubdueInfoWithStageID, so that lookup has to come first.
bool AuiActCmdCtrl::sendAttackSubdue(bool special) {
    setBattleFlag(false);
    if (!townQueue()) return false;
    acc_ready();
    if (special) {
        ActCmdSpecialSubdueStart cmd(gBattleClientInfo.enemyUserID, mLeaderUnitID, mSubdueStageID);
        // Queued inside the branch because the command object ends with it. Both starts share one
        // callback.
        queue(cmd, &AuiActCmdCtrl::attackSubdueCallback);
    } else {
        ActCmdSubdueStart cmd(gBattleClientInfo.enemyUserID, mLeaderUnitID, mSubdueStageID);
        queue(cmd, &AuiActCmdCtrl::attackSubdueCallback);
    }
    forceSend();
    sortedIDsWithTarget();
    return true;
}

bool AuiActCmdCtrl::sendCmd_attackSubdueStart() { return sendAttackSubdue(false); }
bool AuiActCmdCtrl::sendCmd_attackSpecialSubdueStart() { return sendAttackSubdue(true); }

// Adds no command and opens no access: it only pushes out what is already waiting, and reports
// false when nothing is.
bool AuiActCmdCtrl::sendCmd_attackGhost() {
    setBattleFlag(false);
    ActCmdMgr* q = townQueue();
    if (!q || q->getCmdCount() == 0) return false;
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_getCastleAttackList(EGhostKind kind, int count, int mode) {
    if (!validKind(kind)) return false;
    // The answer does not say which kind it is for, so the callback files it under the kind
    // remembered here.
    mGhostKind = kind;
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    // A tutorial target replaces the list request by one for that single player; count and mode
    // are then ignored.
    if (tutorial && tutorial->mGhostTargetUserID != 0) {
        return sendCmd_getCastleAttackForUserID(kind, tutorial->mGhostTargetUserID, false, false);
    }
    if (!townQueue()) return false;
    askGzip();
    acc_ready();
    ActCmdGetCastleAttackList cmd(count, mode);
    queue(cmd, &AuiActCmdCtrl::getCastleAttackListCallback);
    forceSend();
    // Marks the list as awaited. The old entries stay until the answer replaces them.
    mGhostListReceived[kind] = false;
    return true;
}

bool AuiActCmdCtrl::sendCmd_getCastleAttackForUserID(EGhostKind kind, unsigned userID, bool freeBattle,
                                                     bool revenge) {
    if (!validKind(kind)) return false;
    mGhostKind = kind;
    if (!townQueue()) return false;
    askGzip();
    acc_ready();
    ActCmdGetCastleAttackForUserID cmd(userID, freeBattle, revenge);
    queue(cmd, &AuiActCmdCtrl::getCastleAttackListCallback);
    forceSend();
    mGhostListReceived[kind] = false;
    // The tutorial's target is used up once its request is queued, so the next list request is an
    // ordinary one. When there was no queue, the method has already returned and the target is
    // kept for another try.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->mGhostTargetUserID = 0;
    return true;
}

void AuiActCmdCtrl::requestPosition(double& lat, double& lon) {
    // Without a fix both stay 0; without the location service, the tuned
    // default position.
    lat = lon = 0.0;
    const AuiActCmdCtrl* lobby = mpInstance;
    // GPS is asked only when the controller has been told to use it and the location service
    // exists.
    if (lobby && lobby->mUseGps && CslTownLocation::mpInstance) {
        double time = 0.0;
        CslTownLocation::mpInstance->getGpsLocation(lat, lon, time);
        return;
    }
    // One master value serves as both latitude and longitude.
    lat = lon = static_cast<double>(masterValue(kMasterValueDefaultPosition));
}

bool AuiActCmdCtrl::sendCmd_sendLocation(int mode, bool force) {
    if (!townQueue()) return false;
    double lat = 0.0, lon = 0.0;
    requestPosition(lat, lon);
    acc_ready();
    ActCmdSendLocationDouble cmd(mode, lat, lon, mLeaderUnitID);
    queue(cmd, &AuiActCmdCtrl::sendLocationCallback);
    // Without force the command stays in the queue until something else sends it, although the
    // access is already open.
    if (force) forceSend();
    mNearListReceived = false;
    return true;
}

bool AuiActCmdCtrl::sendCmd_gpsInfo(int mode, bool force, int trophyID, bool audience, int selectMode,
                                    int searchKind) {
    if (!townQueue()) return false;
    acc_ready();
    double lat = 0.0, lon = 0.0;
    requestPosition(lat, lon);
    askGzip();
    ActCmdGpsInfoDouble cmd(mode, lat, lon, trophyID, audience, selectMode, searchKind);
    queue(cmd, &AuiActCmdCtrl::gpsInfoCallback);
    if (force) forceSend();
    // Set back to true by the callback; until then the room list is the one from the previous
    // answer.
    mNearListReceived = false;
    return true;
}

bool AuiActCmdCtrl::sendCmd_leagueInfo(bool force) {
    const int64_t now = nowMs();
    // The interval holds back unforced calls only.
    if (!force && now - mLeagueInfoTime.getPastMsec() < kLeagueInfoIntervalMs) return false;
    if (!townQueue()) return false;
    // An unforced request opens no new access and is recorded under the current number.
    if (force) acc_ready();
    // Noted only after the queue check, so a call that could not send does not start the interval.
    mLeagueInfoTime.setPastMsec(now);
    ActCmdLeagueInfo league;
    queue(league, &AuiActCmdCtrl::leagueInfoCallback);
    // Up to three requests go out together. The callbacks test the same master values to decide
    // which answer closes the access, so a change to these conditions has to be made there too.
    if (masterValue(kMasterValueBattleEvents) != 0) {
        ActCmdBattleEvent events;
        queue(events, &AuiActCmdCtrl::battleEventCallback);
    }
    if (masterValue(kMasterValueLeaderBattle) != 0) {
        ActCmdGetLeaderBattle leader;
        queue(leader, &AuiActCmdCtrl::getLearderBattleCallback);
    }
    if (force) forceSend();
    WaitingMark::waitOn();
    mLeagueInfoReceived = false;
    return true;
}

bool AuiActCmdCtrl::sendCmd_RoomInfo(bool force) {
    const int64_t now = nowMs();
    // The interval comes from the master data. With 5000 ms, a call 4000 ms after the last one is
    // refused and one after 5000 ms goes through. A value of 0, as without master data, holds back
    // no call unless the clock has gone backwards.
    if (!force && now - mRoomInfoTime.getPastMsec() < masterValue(kMasterValueRoomInterval)) return false;
    if (!townQueue()) return false;
    if (force) acc_ready();
    mRoomInfoTime.setPastMsec(now);
    ActCmdIsRoomUse cmd;
    queue(cmd, &AuiActCmdCtrl::roomInfoCallback);
    if (force) forceSend();
    WaitingMark::waitOn();
    mRoomInfoReceived = false;
    return true;
}

// Opens no access and forces no send, so the player does not wait for it. queue does the check for
// a missing queue, and its result is passed on.
bool AuiActCmdCtrl::sendCmd_SwitchRecruitmentCond() {
    ActCmdSwitchRecruitmentCond cmd;
    return queue(cmd, &AuiActCmdCtrl::switchRecruitmentCondCallback);
}

bool AuiActCmdCtrl::sendCmd_SwitchRecruitmentCond2(int roomKind) {
    ActCmdSwitchRecruitmentCond2 cmd(roomKind);
    return queue(cmd, &AuiActCmdCtrl::switchRecruitmentCondCallback);
}

bool AuiActCmdCtrl::sendSubdueInfo(ActCmdBase& cmd, int subdueID) {
    // Kept even when the request cannot be sent.
    mSubdueID = subdueID;
    if (!townQueue()) return false;
    askGzip();
    acc_ready();
    // The four public variants differ only in the command they build; their answers all arrive in
    // subdueInfoCallback.
    queue(cmd, &AuiActCmdCtrl::subdueInfoCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_subdueInfo(int subdueID) {
    ActCmdSubdueInfo cmd(subdueID);
    return sendSubdueInfo(cmd, subdueID);
}
bool AuiActCmdCtrl::sendCmd_subdueInfoMulti(int subdueID) {
    ActCmdSubdueInfoMulti cmd(subdueID);
    return sendSubdueInfo(cmd, subdueID);
}
bool AuiActCmdCtrl::sendCmd_specialSubdueInfo(int subdueID) {
    ActCmdSpecialSubdueInfo cmd(subdueID);
    return sendSubdueInfo(cmd, subdueID);
}
bool AuiActCmdCtrl::sendCmd_specialSubdueInfoMulti(int subdueID) {
    ActCmdSpecialSubdueInfoMulti cmd(subdueID);
    return sendSubdueInfo(cmd, subdueID);
}

bool AuiActCmdCtrl::sendCmd_trophyList(int kind) {
    // The callback stamps this kind on each trophy it receives, and getTrophySortedList filters by
    // it.
    mTrophyListKind = kind;
    if (!townQueue()) return false;
    askGzip();
    acc_ready();
    ActCmdTrophyGetList cmd(kind);
    queue(cmd, &AuiActCmdCtrl::trophyGetListCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_trophyReleaseVersion() {
    if (!townQueue()) return false;
    acc_ready();
    ActCmdTrophyReleaseVersion cmd;
    queue(cmd, &AuiActCmdCtrl::trophyReleaseVersionCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_gctInfo() {
    // Cleared before the queue check, so a failed request leaves 0 and not the count of an earlier
    // tournament.
    mGctRubyEntryMaxCount = 0;
    if (!townQueue()) return false;
    acc_ready();
    ActCmdGCTInfo cmd;
    queue(cmd, &AuiActCmdCtrl::gctInfoCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_checkEntryCode(const char* code) {
    // Mode and team of an earlier code are dropped first, so they cannot be taken for the result
    // of this one.
    mEntryBattleMode = 0;
    mEntryTeamID = 0;
    if (!townQueue()) return false;
    acc_ready();
    // A null code is sent as an empty text, because std::string must not be built from null.
    ActCmdCheckEntryCode cmd(code ? code : "");
    queue(cmd, &AuiActCmdCtrl::checkEntryCodeCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_festivalInfo() {
    if (!townQueue()) return false;
    acc_ready();
    ActCmdFestivalInfo cmd;
    queue(cmd, &AuiActCmdCtrl::festivalInfoCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_struggle1vs1() {
    if (!townQueue()) return false;
    acc_ready();
    ActCmdStruggleStart cmd(gBattleClientInfo.enemyUserID);
    queue(cmd, &AuiActCmdCtrl::struggle1vs1Callback);
    forceSend();
    sortedIDsWithTarget();
    return true;
}

bool AuiActCmdCtrl::sendCmd_stadiumInfo() {
    if (!townQueue()) return false;
    acc_ready();
    ActCmdStadiumGetInfo cmd;
    queue(cmd, &AuiActCmdCtrl::stadiumInfoCallback);
    forceSend();
    return true;
}

bool AuiActCmdCtrl::sendCmd_stadiumUsePass(int pass) {
    // A pass below 1 is refused before an access is opened.
    if (pass < 1 || !townQueue()) return false;
    acc_ready();
    ActCmdStadiumUsePass cmd(pass);
    queue(cmd, &AuiActCmdCtrl::stadiumUsePassCallback);
    forceSend();
    return true;
}

// --- answers

void AuiActCmdCtrl::buyShortageFoodCallback(const Json::Value&) { endAccessFor(ActCmdBuyShortageFood::kCmdID); }
void AuiActCmdCtrl::attackGhostCallback(const Json::Value&) { endAccessFor(ActCmdQuestMultiStart::kCmdID); }
void AuiActCmdCtrl::stadiumUsePassCallback(const Json::Value&) { endAccessFor(ActCmdStadiumUsePass::kCmdID); }

void AuiActCmdCtrl::switchRecruitmentCondCallback(const Json::Value&) {
    // Nothing to store; only the request is forgotten.
    takeAnswer(ActCmdMgr::msLastCmdID);
}

// Completes the battle parameters that a setup method began. The struggle passes false and so does
// not enter the player's leader again.
void AuiActCmdCtrl::setupStartAnswer(const Json::Value& answer, bool withTeam) {
    gBattleClientInfo.keenCalcFactor.setByJson(answer);
    gBattleClientInfo.setBtlFieldIDByJson(answer);
    gBattleClientInfo.setBtlEventParameterForOffline(answer);
    if (withTeam) gBattleClientInfo.setMyUserParam(1, mLeaderUnitID);
}

void AuiActCmdCtrl::attackGhost1vs1Callback(const Json::Value& answer) {
    // Raised for a failed start too, undoing what the request lowered.
    setBattleFlag(true);
    if (answer.isNull()) {
        // A null answer means there is no battle to start, so the parameters prepared for it are
        // dropped.
        gBattleClientInfo.clear(GetCurrentUserID());
    } else {
        setupStartAnswer(answer, true);
        // Comes after setupStartAnswer, so the saved record includes the field and event values
        // from the answer.
        if (!isSpecialBattle()) {
            // The siege can resume after the application was killed.
            BtlClient::RestartData::setSaveEnabled(true);
            BtlClient::RestartData::saveRestartData(gBattleClientInfo);
        }
    }
    endAccessFor(ActCmdQuestMultiStart::kCmdID);
}

void AuiActCmdCtrl::attackSubdueCallback(const Json::Value& answer) {
    setBattleFlag(true);
    if (answer.isNull()) gBattleClientInfo.clear(GetCurrentUserID());
    else setupStartAnswer(answer, true);
    // The plain and the special start share this callback. Anything but the special command's ID
    // is taken for the plain one.
    endAccessFor(ActCmdMgr::msLastCmdID == ActCmdSpecialSubdueStart::kCmdID ? ActCmdSpecialSubdueStart::kCmdID
                                                                             : ActCmdSubdueStart::kCmdID);
}

// Leaves the battle flag alone, just as the struggle's request does.
void AuiActCmdCtrl::struggle1vs1Callback(const Json::Value& answer) {
    if (answer.isNull()) gBattleClientInfo.clear(GetCurrentUserID());
    else setupStartAnswer(answer, false);
    endAccessFor(ActCmdStruggleStart::kCmdID);
}

void AuiActCmdCtrl::getCastleAttackListCallback(const Json::Value& answer) {
    endAccessFor(ActCmdMgr::msLastCmdID == ActCmdGetCastleAttackForUserID::kCmdID
                     ? ActCmdGetCastleAttackForUserID::kCmdID
                     : ActCmdGetCastleAttackList::kCmdID);
    // An invalid remembered kind falls back to solo, which keeps the array accesses below in
    // range.
    const int kind = validKind(mGhostKind) ? mGhostKind : GHOST_KIND_SOLO;
    mGhostListTime[kind].setPastMsec(nowMs());
    mGhostListReceived[kind] = true;
    // Set to 0 first, so an answer without a cost does not keep the previous one.
    mCostOfPaging[kind] = 0;
    std::vector<AuiGhostInfo>& list = mGhostList[kind];
    list.clear();
    JsonValue::readInt(answer, "costOfPaging", mCostOfPaging[kind]);
    mStealthUser = JsonValue::getInt(answer, "stealth") != 0;
    const bool present = JsonValue::has(answer, "opponentInfo");
    // A list in the answer, even an empty one, is used as it is. Outside the tutorial a missing
    // list leaves this kind empty; in the tutorial it leads to the built-in opponent below.
    if (present || !tutorialRunning()) {
        const Json::Value& opponents = JsonValue::getArray(answer, "opponentInfo");
        for (Json::ArrayIndex i = 0; i < opponents.size(); ++i) {
            AuiGhostInfo ghost;
            ghost.initWithJson(opponents[i]);
            list.push_back(std::move(ghost));
        }
        return;
    }
    // The tutorial needs someone to attack, so one opponent is made here with a fixed user ID,
    // 1000 money and a food cost of 1.
    AuiGhostInfo ghost;
    ghost.mUserID = static_cast<int>(kTutorialTargetUserID);
    ghost.mName = "小次郎";
    ghost.mMoney = 1000;
    ghost.mCostOfFood = 1;
    ghost.mLeaderUnitName.clear();
    list.push_back(std::move(ghost));
}

void AuiActCmdCtrl::sendLocationCallback(const Json::Value&) {
    mNearListReceived = true;
    endAccessFor(ActCmdSendLocationDouble::kCmdID);
}

void AuiActCmdCtrl::gpsInfoCallback(const Json::Value& answer) {
    mNearListReceived = true;
    // Remembered because the check for a bad answer below needs it, and a second takeAnswer would
    // no longer find the entry.
    const bool current = takeAnswer(ActCmdGpsInfoDouble::kCmdID);
    if (current) acc_end();
    mNearParentList.clear();
    // No answer or an empty one (an error, or no rooms) lists nothing;
    // anything else but a list is the server's fault and shown as one.
    if (answer.isNull() || (answer.isObject() && answer.empty())) return;
    if (!answer.isArray()) {
        engine::log("AuiActCmdCtrl: the room list answer is not a list");
        // Only the awaited answer may change the result, and an error already taken from the queue
        // has priority.
        if (current && mAccResult == 0) mAccResult = kBadAnswer;
        return;
    }
    for (Json::ArrayIndex i = 0; i < answer.size(); ++i) {
        AuiNearParent room;
        room.initWithJson(answer[i]);
        mNearParentList.push_back(std::move(room));
    }
}

void AuiActCmdCtrl::leagueInfoCallback(const Json::Value& answer) {
    // The period is stored twice, in the controller and in the player's record, so both have to be
    // updated together.
    mLeaguePeriodInfo.initWithJson(answer);
    mLeagueInfoReceived = true;
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mLeaguePeriodInfo.initWithJson(answer);
    // With battle events on, the event schedule's answer ends the access.
    if (masterValue(kMasterValueBattleEvents) == 0) endAccessFor(ActCmdLeagueInfo::kCmdID);
    else takeAnswer(ActCmdLeagueInfo::kCmdID);
}

void AuiActCmdCtrl::battleEventCallback(const Json::Value& answer) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mBattleEventSchedule.initWithJson(answer);
    // Second link of the chain: with leader battles on, this answer only drops its request and
    // leaves the closing to getLearderBattleCallback.
    if (masterValue(kMasterValueLeaderBattle) == 0) endAccessFor(ActCmdBattleEvent::kCmdID);
    else takeAnswer(ActCmdBattleEvent::kCmdID);
}

void AuiActCmdCtrl::getLearderBattleCallback(const Json::Value& answer) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mDailyLeaderBattle.initWithJson(answer);
    endAccessFor(ActCmdGetLeaderBattle::kCmdID);
}

void AuiActCmdCtrl::roomInfoCallback(const Json::Value& answer) {
    // The defaults come first, so fields missing from the answer read as entry 0 and rate 100
    // instead of keeping old values.
    mEntryPossible = 0;
    mRate = 100.f;
    JsonValue::readInt(answer, "entryPossible", mEntryPossible);
    JsonValue::readFloat(answer, "rate", mRate);
    mRoomInfoReceived = true;
    endAccessFor(ActCmdIsRoomUse::kCmdID);
}

void AuiActCmdCtrl::subdueInfoCallback(const Json::Value& answer) {
    // The four queries that share this callback. The last command ID is used if it is one of them;
    // otherwise the answer is treated as that of the plain query.
    static const int kIDs[] = {ActCmdSubdueInfo::kCmdID, ActCmdSubdueInfoMulti::kCmdID,
                               ActCmdSpecialSubdueInfo::kCmdID, ActCmdSpecialSubdueInfoMulti::kCmdID};
    const int last = ActCmdMgr::msLastCmdID;
    endAccessFor(std::find(std::begin(kIDs), std::end(kIDs), last) != std::end(kIDs) ? last
                                                                                     : ActCmdSubdueInfo::kCmdID);
    // Emptied before reading, so a failed query does not leave old stages on show. Pointers from
    // getSubdueInfoWithStageID end here.
    mSubdueInfoList.clear();
    const Json::Value& list = JsonValue::getArray(answer, "subdueStatusList");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        AuiSubdueInfo info;
        info.initWithJson(list[i]);
        mSubdueInfoList.push_back(std::move(info));
    }
}

void AuiActCmdCtrl::trophyGetListCallback(const Json::Value& answer) {
    endAccessFor(ActCmdTrophyGetList::kCmdID);
    // List and parameters are dropped before the null check, so after an error both are empty.
    // Pointers from getTrophyInfoByID are invalid from here on.
    mTrophyAllList.clear();
    sAuiTrophyParam.clear();
    if (answer.isNull()) return;
    sAuiTrophyParam.readCounters(answer);
    // An answer without sub-rewards brings the counters only; the trophy list then stays empty.
    if (!JsonValue::has(answer, "subRewardList")) return;
    sAuiTrophyParam.readSubRewards(answer);
    sAuiTrophyParam.readEntryBonus(answer);
    if (JsonValue::has(answer, "trophyList")) {
        const Json::Value& list = JsonValue::member(answer, "trophyList");
        auto add = [this](const Json::Value& element) {
            AuiTrophyInfo trophy;
            trophy.initWithJson(element);
            trophy.mListKind = mTrophyListKind;
            mTrophyAllList.push_back(std::move(trophy));
        };
        if (list.isArray()) {
            for (Json::ArrayIndex i = 0; i < list.size(); ++i) add(list[i]);
        }
    }
    // Conditions and schedules are judged once, when the answer arrives. For later changes in the
    // remaining time this has to be called again.
    calcTrophyCond();
}

void AuiActCmdCtrl::trophyReleaseVersionCallback(const Json::Value& answer) {
    endAccessFor(ActCmdTrophyReleaseVersion::kCmdID);
    // The version is not cleared first, so an answer without one keeps the last known value.
    JsonValue::readInt(answer, "version", mTrophyReleaseVersion);
}

void AuiActCmdCtrl::gctInfoCallback(const Json::Value& answer) {
    endAccessFor(ActCmdGCTInfo::kCmdID);
    // Without tournament data the count stays as it is, which is 0 if nothing has set it since the
    // request.
    if (JsonValue::has(answer, "tournamentInfo")) {
        mGctRubyEntryMaxCount = 0;
        JsonValue::readInt(JsonValue::member(answer, "tournamentInfo"), "rubyEntryMaxCount", mGctRubyEntryMaxCount);
    }
}

void AuiActCmdCtrl::checkEntryCodeCallback(const Json::Value& answer) {
    const bool current = takeAnswer(ActCmdCheckEntryCode::kCmdID);
    if (current) acc_end();
    JsonValue::readInt(answer, "battleMode", mEntryBattleMode);
    JsonValue::readInt(answer, "teamID", mEntryTeamID);
    if (JsonValue::has(answer, "token")) {
        // The token goes into the selected room, where createNearParent puts one as well. It is
        // read as unsigned 64 bits and stored as signed.
        mSelectedParent.mToken = static_cast<int64_t>(getJsonU64("token", answer, 0));
    }
    // An invalid code is an error even when the server's code is 0.
    if (current && JsonValue::has(answer, "validEntryCode") && getJsonInt("validEntryCode", answer, 1) == 0) {
        mAccResult = kInvalidEntryCode;
    }
}

void AuiActCmdCtrl::festivalInfoCallback(const Json::Value& answer) {
    endAccessFor(ActCmdFestivalInfo::kCmdID);
    mFestivalInfo.initWithJson(answer);
}

void AuiActCmdCtrl::stadiumInfoCallback(const Json::Value& answer) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        // Cleared first, so an error or an answer without passInfo leaves no old pass data in the
        // player's record.
        player->mStadiumInfo.clear();
        if (!answer.isNull() && JsonValue::has(answer, "passInfo")) {
            player->mStadiumInfo.initWithJson(JsonValue::member(answer, "passInfo"));
        }
    }
    endAccessFor(ActCmdStadiumGetInfo::kCmdID);
}

// --- lookups

AuiSubdueInfo* AuiActCmdCtrl::getSubdueInfoWithStageID(int stageID) {
    for (auto& info : mSubdueInfoList) {
        if (info.mStageID == stageID) {
            // The lookup also selects: the next subdue start uses this stage. A miss keeps the
            // earlier selection.
            mSubdueStageID = stageID;
            return &info;
        }
    }
    return nullptr;
}

AuiTrophyInfo* AuiActCmdCtrl::getTrophyInfoByID(int id) {
    for (auto& trophy : mTrophyAllList) {
        // Returns a pointer into the list, good until the next trophy answer clears it.
        if (trophy.mID == id) return &trophy;
    }
    return nullptr;
}

// Sets for each trophy whether its entry and point conditions are met and which schedule counts
// now. The first schedule that is open or about to open wins.
void AuiActCmdCtrl::calcTrophyCond() {
    const int64_t now = vServerSec();
    for (auto& trophy : mTrophyAllList) {
        auto met = [](const std::vector<TrophyEntryCond>& conds) {
            const auto n = std::count_if(conds.begin(), conds.end(), [](const TrophyEntryCond& c) { return c.mFlag == 1; });
            // All conditions must have flag 1: two of three fail. A trophy without conditions
            // passes, since 0 >= 0.
            return n >= static_cast<std::ptrdiff_t>(conds.size());
        };
        trophy.mEntryCondOK = met(trophy.mEntryConds);
        trophy.mPointGainCondOK = met(trophy.mPointGainConds);
        trophy.mRemainSec = 0.f;
        trophy.mScheduleState = AuiTrophyInfo::kScheduleNone;
        // Say now is 1000 and the schedules run from 500 to 900 and from 1200 to 2000. The first
        // is over and skipped; the second starts in 200 seconds and, if that is within
        // kScheduleSoonSec, is marked as soon with 200 remaining. At 1200 it is open with 800
        // remaining.
        for (const auto& schedule : trophy.mSchedules) {
            const int64_t start = schedule.mStartDate.getPastMsec() / 1000;
            const int64_t end = schedule.mEndDate.getPastMsec() / 1000;
            int64_t remain = 0;
            if (start > now) {
                // Stopping here relies on the schedules being in order of their start: later ones
                // would be further away still. The trophy then keeps no schedule state and a
                // remaining time of 0.
                if (start - now > kScheduleSoonSec) break;
                trophy.mScheduleState = AuiTrophyInfo::kScheduleSoon;
                remain = start - now;
            } else {
                // The end second itself no longer belongs to the schedule.
                if (now >= end) continue;
                trophy.mScheduleState = AuiTrophyInfo::kScheduleOpen;
                remain = end - now;
            }
            // A float holds whole seconds exactly up to 16777216, about 194 days; longer times are
            // rounded.
            trophy.mRemainSec = static_cast<float>(remain);
            // The schedule's own values: the same as setting them from their
            // seconds, without converting to calendar fields again.
            trophy.mStartDate = schedule.mStartDate;
            trophy.mEndDate = schedule.mEndDate;
            trophy.mFieldID = schedule.mFieldID;
            break;
        }
    }
}

// Fills a list shared by all calls with copies of the matching trophies. The returned reference
// shows the latest call's result, and changes to its entries do not reach mTrophyAllList.
std::vector<AuiTrophyInfo>& AuiActCmdCtrl::getTrophySortedList(int listKind, int gradeID) {
    mTrophySortedList.clear();
    for (const auto& trophy : mTrophyAllList) {
        if (trophy.mGradeID != gradeID || trophy.mListKind != listKind) continue;
        mTrophySortedList.push_back(trophy);
        mTrophySortedList.back().mSortKey = static_cast<int64_t>(trophy.mID);
    }
    std::sort(mTrophySortedList.begin(), mTrophySortedList.end(), AuiTrophyInfoList::SortByScheduleFunctor());
    return mTrophySortedList;
}

bool AuiActCmdCtrl::selectNearParent(int index) {
    if (index < 0 || index >= static_cast<int>(mNearParentList.size())) return false;
    // Copied, so the selection survives when the next room answer clears the list.
    mSelectedParent = mNearParentList[static_cast<size_t>(index)];
    return true;
}

// Builds a selection without a received room list. The reset comes first, so fields not given here
// do not keep values of an earlier room.
bool AuiActCmdCtrl::createNearParent(unsigned userID, const char* name, int unitID, const char* unitName,
                                     int isFriend, long long token) {
    mSelectedParent.reset();
    mSelectedParent.mUserID = userID;
    mSelectedParent.mName = name ? name : "";
    mSelectedParent.mUnitID = unitID;
    mSelectedParent.mUnitName = unitName ? unitName : "";
    mSelectedParent.mIsFriend = isFriend;
    mSelectedParent.mToken = token;
    return true;
}

bool AuiActCmdCtrl::isMyRealEvent() const {
    if (mFestivalInfo.mbNoEvent) return false;
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    // Judged by the server's virtual clock; the start and end moments themselves both belong to
    // the event.
    if (now < mFestivalInfo.mFesStartDate || now > mFestivalInfo.mFesEndDate) return false;
    return mFestivalInfo.mEntry != 0;
}

bool AuiActCmdCtrl::isRealEventStaff() const { return !mFestivalInfo.mbNoEvent && mFestivalInfo.mCustomer != 0; }

bool AuiActCmdCtrl::isPast3Min(EGhostKind kind) const {
    // An invalid kind or an empty list counts as outdated, which tells the caller to ask again.
    if (!validKind(kind) || mGhostList[kind].empty()) return true;
    // Both times are cut to whole seconds before the subtraction: a list received at 10900 ms has
    // an age of 1 second at 11100 ms, though only 200 ms have passed.
    const int64_t age = nowMs() / 1000 - mGhostListTime[kind].getPastMsec() / 1000;
    return age > kTargetListMaxAgeSec;
}

const std::vector<AuiGhostInfo>& AuiActCmdCtrl::getGhostList(EGhostKind kind) const {
    // Falls back to the solo list for an invalid kind, so a reference can be returned in any case.
    return mGhostList[validKind(kind) ? kind : GHOST_KIND_SOLO];
}

bool AuiActCmdCtrl::isValidError(int code) {
    // Starts at 1 to leave out the row without a text.
    for (int i = 1; i <= kErrorTableSize; ++i) {
        if (kErrorTable[i].code == code) return true;
    }
    return false;
}

bool AuiActCmdCtrl::createErrorDialog(int code) {
    // An open room-code dialog goes first.
    if (CsltUICodeDialog* dialog = CsltUICodeDialog::mpInstance) dialog->removeFromParent();
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // Code 601 finds a row and shows "DLT_MSG_no_room". A code in no row, such as 12345, falls
    // through to the general connection error, which shows the number.
    for (const ErrorRow& row : kErrorTable) {
        if (row.code != code) continue;
        // False tells the caller that no dialog was opened.
        if (!row.textID) return false;
        engine::Node* town = CastleTownMain::mpInstance;
        ErrorDialog::create(row.textID, town ? town : scene, nullptr, nullptr);
        return true;
    }
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, frame ? frame : scene, nullptr, nullptr);
    return true;
}

// --- battle start parameters

void AuiActCmdCtrl::commonSetup(bool offline, int offlineMode, int onlineMode) {
    // Has to be the first step, since clearing afterwards would wipe the mode, leader and name set
    // below.
    gBattleClientInfo.clear(GetCurrentUserID());
    gBattleClientInfo.setMode(static_cast<Battle::BattleMode>(offline ? offlineMode : onlineMode),
                              Battle::SubMode::None);
    // Uses the leader chosen so far, so the choice has to be made before the setup.
    gBattleClientInfo.setMyUserParam(1, mLeaderUnitID);
    gBattleClientInfo.name = GetCurrentUserName();
    if (offline) {
        // An offline battle is one against one and needs no room; an online one is set to 3
        // against 1 below.
        gBattleClientInfo.setMemberCount(1, 1);
        return;
    }
    // No address until matchmaking gives one: an empty address is never
    // connected.
    gBattleClientInfo.battleID = 0;
    gBattleClientInfo.roomID = 0;
    gBattleClientInfo.setMemberCount(3, 1);
}

bool AuiActCmdCtrl::setupGhostBattle(bool offline, const AuiGhostInfo& ghost) {
    commonSetup(offline, static_cast<int>(Battle::BattleMode::SiegeOffline),
                static_cast<int>(Battle::BattleMode::SiegeOnline));
    gBattleClientInfo.setLootTargetUserID(static_cast<uint32_t>(ghost.mUserID));
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    // The tutorial may replace field and target, but only for an offline battle. Its target counts
    // only when it also names a field of 1 or more.
    if (offline && tutorial && tutorialRunning()) {
        if (tutorial->mGhostBattleFieldID >= 1) {
            gBattleClientInfo.btlFieldID = tutorial->mGhostBattleFieldID;
            if (tutorial->mGhostTargetUserID != 0) gBattleClientInfo.setLootTargetUserID(tutorial->mGhostTargetUserID);
        }
        // This also makes the start's callback skip the restart record, since isSpecialBattle
        // checks the same flag.
        if (tutorial->mbSkipCountDown) gBattleClientInfo.noCountDown = true;
    }
    return true;
}

bool AuiActCmdCtrl::setupSubdueBattle(bool offline, int stageID, int targetUserID) {
    commonSetup(offline, static_cast<int>(Battle::BattleMode::SubdueOffline),
                static_cast<int>(Battle::BattleMode::SubdueOnline));
    gBattleClientInfo.setSubdueTargetUserIDAndStageID(static_cast<uint32_t>(targetUserID), stageID);
    return true;
}

// Takes the same steps as setupSubdueBattle and differs only in the pair of battle modes.
bool AuiActCmdCtrl::setupSpecialSubdueBattle(bool offline, int stageID, int targetUserID) {
    commonSetup(offline, static_cast<int>(Battle::BattleMode::SubdueSpecialOffline),
                static_cast<int>(Battle::BattleMode::SubdueSpecialOnline));
    gBattleClientInfo.setSubdueTargetUserIDAndStageID(static_cast<uint32_t>(targetUserID), stageID);
    return true;
}

bool AuiActCmdCtrl::setupStruggleBattle(unsigned enemyUserID) {
    // A struggle is set up as offline; the mode is passed twice only because commonSetup expects a
    // pair.
    commonSetup(true, static_cast<int>(Battle::BattleMode::Struggle), static_cast<int>(Battle::BattleMode::Struggle));
    gBattleClientInfo.setStruggleEnemyUserID(enemyUserID);
    gBattleClientInfo.setAudienceMemberCount(0);
    return true;
}

// --- readers

std::string AuiActCmdCtrl::getJsonString(const char* key, const Json::Value& value, const char* def) {
    // A null default becomes an empty text, because std::string must not be built from null.
    const std::string fallback = def ? def : "";
    return JsonValue::has(value, key) ? JsonValue::toString(JsonValue::member(value, key), fallback) : fallback;
}

int AuiActCmdCtrl::getJsonInt(const char* key, const Json::Value& value, int def) {
    // The default serves twice: for a missing key and as the fallback of the conversion.
    return JsonValue::has(value, key) ? JsonValue::toInt(JsonValue::member(value, key), def) : def;
}

unsigned AuiActCmdCtrl::getJsonU32(const char* key, const Json::Value& value, unsigned def) {
    return JsonValue::has(value, key) ? JsonValue::toUInt(JsonValue::member(value, key), def) : def;
}

unsigned long long AuiActCmdCtrl::getJsonU64(const char* key, const Json::Value& value, unsigned long long def) {
    return JsonValue::has(value, key) ? JsonValue::toUInt64(JsonValue::member(value, key), def) : def;
}

// --- development

bool AuiActCmdCtrl::createDummyTrophy() {
#ifdef NDEBUG
    // With NDEBUG defined nothing is made, and the existing trophy list stays as it is.
    return false;
#else
    static const int kIDs[44] = {10000, 10010, 10020, 10100, 21000, 21010, 21020, 21100, 22000, 22010, 22020,
                                 22100, 23000, 23010, 23020, 23100, 24000, 24010, 24020, 24100, 25000, 25010,
                                 25020, 25100, 26000, 26010, 26020, 26100, 27000, 27010, 27020, 27100, 28000,
                                 28010, 28020, 28100, 29000, 29010, 29020, 29100, 30000, 30010, 30020, 30100};
    mTrophyAllList.clear();
    sAuiTrophyParam.clear();
    // Each of the 44 IDs appears once per grade, 132 trophies in all. The grades repeat the IDs,
    // so getTrophyInfoByID returns the grade 1 entry.
    for (int grade = 1; grade <= 3; ++grade) {
        for (int id : kIDs) {
            AuiTrophyInfo trophy;
            trophy.mID = id;
            trophy.mGradeID = grade;
            // List kind 1 for all of them, so getTrophySortedList has to be asked for kind 1 to
            // show them.
            trophy.mListKind = 1;
            // Only grade 3 has the reward flags set, which gives both states to look at.
            trophy.mIsGetReward = grade == 3 ? 1 : 0;
            trophy.mbGetReward = grade == 3;
            mTrophyAllList.push_back(std::move(trophy));
        }
    }
    return true;
#endif
}

}  // namespace CslTown
