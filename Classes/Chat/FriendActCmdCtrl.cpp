/*
 * Sends the friend, search, location and badge-exchange requests and turns the answers into
 * records the screens can read. A send puts the shared result in flight and raises the waiting
 * mark, then queues a command bound to one of the callbacks; the callback takes the error code
 * from ActCmdMgr and lowers the mark. Search and location answers refill one list of found
 * players, friend answers change the current player's records, and badge answers go to
 * ExchangeCtrl. Result, list and target user are shared, so a new request should start only after
 * the previous one has ended.
 */
#include "Chat/FriendActCmdCtrl.h"

#include <algorithm>

#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/QorvUIFriendInvite.h"
#include "CastleTown/UIFriendFind.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// The comma expression exists for its side effect: the reset hook is registered during static
// initialisation, and the constant merely ends up true. The hook gives back the reference that
// create() keeps, and does nothing when no controller is live.
const bool kResetRegistered = (engine::registerStateReset("CslTown::FriendActCmdCtrl",
                                                          [] {
                                                              if (FriendActCmdCtrl* live = FriendActCmdCtrl::mpInstance)
                                                                  live->release();
                                                          }),
                               true);

constexpr int kDefaultLeaderUnitID = 10000;
// Positions travel as whole numbers of 1/10000 degree: 35.68125 becomes 356812, since the cast to
// int cuts the remainder off toward zero.
constexpr double kDegreeScale = 10000.0;
// Bounds the writes into the mHaveBadgeByRank arrays; NearsInfo declares its own with three
// elements, so raising this alone would write past its end.
constexpr int kRanks = 3;

void readTrophies(const Json::Value& e, NearsInfo& out) {
    out.mTrophyCount[0] = FriendActCmdCtrl::getJsonInt("trophyCountD1", e, 0);
    out.mTrophyCount[1] = FriendActCmdCtrl::getJsonInt("trophyCountD2", e, 0);
    out.mTrophyCount[2] = FriendActCmdCtrl::getJsonInt("trophyCountD3", e, 0);
}

// Stops at the shorter of the answer's array and kRanks. With [4, 2] the record gets 4, 2 and
// keeps the 0 from reset() in the last place; a fourth element would be ignored.
void readBadgesByRank(const Json::Value& e, NearsInfo& out) {
    const Json::Value& list = JsonValue::getArray(e, "haveBadgeByRank");
    for (Json::ArrayIndex i = 0; i < kRanks && i < list.size(); ++i) out.mHaveBadgeByRank[i] = JsonValue::toInt(list[i]);
}

// Without the member the record keeps the current time that reset() put there, so reset() has to
// run before this.
void readAccessTime(const Json::Value& e, NearsInfo& out) {
    if (JsonValue::has(e, "accessTime")) DataBase::JsonInfoBase::readDate(e, "accessTime", out.mAccessTime);
}

// The levels, counts and points both answers share.
void readCommon(const Json::Value& e, NearsInfo& out) {
    out.mUnitCount = FriendActCmdCtrl::getJsonInt("unitCount", e, 0);
    out.mFriendCount = FriendActCmdCtrl::getJsonInt("friendCount", e, 0);
    // Levels and the league class fall back to 1, counts to 0.
    out.mCannonLv = FriendActCmdCtrl::getJsonInt("cannonLv", e, 1);
    out.mCastleLv = FriendActCmdCtrl::getJsonInt("castleLv", e, 1);
    out.mCenterWallLv = FriendActCmdCtrl::getJsonInt("centerWallLv", e, 1);
    out.mSideWallLv = FriendActCmdCtrl::getJsonInt("sideWallLv", e, 1);
    out.mUmap = FriendActCmdCtrl::getJsonInt("umap", e, 0);
    out.mTsuyoPt = FriendActCmdCtrl::getJsonInt("tsuyoPt", e, 0);
    // A missing maximum is stored as -1, which replaces the 0 from reset() and so stays
    // distinguishable from a maximum of 0 that was really sent.
    out.mMaxTsuyoPt = FriendActCmdCtrl::getJsonInt("maxTsuyoPt", e, -1);
    out.mLeagueClass = FriendActCmdCtrl::getJsonInt("leagueClass", e, 1);
    out.mLeaderUnitName = FriendActCmdCtrl::getJsonString("leaderUnitName", e, "");
    out.mFriendCode = FriendActCmdCtrl::getJsonString("friendCode", e, "");
}

// May be null, so callers test the result before using it.
MainController* town() { return MainController::mpInstance; }

}  // namespace

// --- NearsInfo, CharaBadgeInfo

void NearsInfo::reset() {
    // The constructor relies on this function alone: the plain number members have no initialisers
    // in the struct, so a newly added one must be set here too or it starts with an indeterminate
    // value.
    mUserID = 0;
    mUnitCount = 0;
    mLeaderUnitID = kDefaultLeaderUnitID;
    mFriendCount = 0;
    mCannonLv = mCastleLv = mCenterWallLv = mSideWallLv = 1;
    mIsFriend = mLat = mLon = mStatus = 0;
    mUmap = mTsuyoPt = mMaxTsuyoPt = mLeagueClass = 0;
    mWinLose = WinLoseData();
    mLeaderUnitName.clear();
    mName = "UNKNOWN";
    mFriendCode.clear();
    mAccessTime = Util::DateTime::now();
    std::fill(std::begin(mTrophyCount), std::end(mTrophyCount), 0);
    std::fill(std::begin(mHaveBadgeByRank), std::end(mHaveBadgeByRank), 0);
}

void CharaBadgeInfo::clean() {
    mBadgeID = 0;
    mbHave = mbComplete = false;
    // The two pointers are only dropped, not deleted: they refer to records of the master data,
    // which this struct does not own.
    mpBadge = nullptr;
    mpDispData = nullptr;
    mEffectTextList.clear();
    mEffectTextList.reserve(5);
    mGainCondList.clear();
    mGainCondList.reserve(3);
}

// --- FriendActCmdCtrl

FriendActCmdCtrl::FriendActCmdCtrl() : Singleton<FriendActCmdCtrl>(this) { reset(); }

FriendActCmdCtrl::~FriendActCmdCtrl() = default;

FriendActCmdCtrl* FriendActCmdCtrl::create() {
    (void)kResetRegistered;
    // Repeated calls hand back the same object, so callers need not check whether one exists.
    if (mpInstance) return mpInstance;
    auto* ctrl = new FriendActCmdCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    // Auto-released and retained once more: kept for the process.
    ctrl->autorelease();
    // The count goes from 1 at construction to 2 here, and back to 1 when the autorelease pool
    // drains. That last reference keeps the controller alive until the state reset releases it.
    ctrl->retain();
    return ctrl;
}

void FriendActCmdCtrl::update(float dt) { engine::Node::update(dt); }

// Works without a live controller as well: the detail page, the find screen and the invite screen
// hold records of their own that must go in either case.
void FriendActCmdCtrl::forgetAccountRecords() {
    if (FriendActCmdCtrl* live = mpInstance) {
        live->reset();
        // reset() covers only the result and the found list, so the selected player and the target
        // user are cleared separately.
        live->mSelectedNears = NearsInfo();
        live->mTargetUserID = 0;
    }
    UIFriendDetail::setupInfoFromNearsInfo(UIFriendDetail::DETAIL_TYPE_FRIEND, nullptr);
    UIFriendFind::forgetAccountRecords();
    QorvUIFriendInvite::forgetAccountRecords();
}

void FriendActCmdCtrl::reset() {
    mResult = kIdle;
    mNearsList.clear();
}

// Called before the command is queued, so isAccEnd() is already false when the request goes out.
// The waiting mark raised here is lowered by acc_end().
void FriendActCmdCtrl::acc_ready() {
    mResult = kInFlight;
    WaitingMark::waitOn();
}

// Callbacks that branch on mResult must call this first; until then it still holds kInFlight. It
// also makes isAccEnd() true, so a screen may read the results from then on.
void FriendActCmdCtrl::acc_end() {
    mResult = ActCmdMgr::msLastErr;
    WaitingMark::waitOff();
}

namespace {
// Queues the request with the controller's callback and sends at once.
template <class Cmd>
bool sendWith(FriendActCmdCtrl* ctrl, Cmd cmd, SEL_ActCmdCallback callback) {
    cmd.setCallback(ctrl, callback);
    if (MainController* t = town()) {
        t->addActCmd(cmd);
        t->sendActCmdForce();
    }
    return true;
}
}  // namespace

bool FriendActCmdCtrl::sendCmd_friendInfo() {
    acc_ready();
    return sendWith(this, ActCmdFriendInfo(), actcmd_selector(FriendActCmdCtrl::friendInfoCallback));
}

bool FriendActCmdCtrl::sendCmd_friendApply(unsigned userID, int applyType) {
    // The ID is remembered here because the callbacks do not take it from the answer. Allow and
    // delete use it to find the friend record to change; for an application it is only available
    // through getTargetUserID().
    mTargetUserID = userID;
    acc_ready();
    return sendWith(this, ActCmdFriendApply(userID, applyType), actcmd_selector(FriendActCmdCtrl::friendApplyCallback));
}

bool FriendActCmdCtrl::sendCmd_friendApplyCancel(unsigned userID) {
    acc_ready();
    return sendWith(this, ActCmdFriendApplyCancel(userID),
                    actcmd_selector(FriendActCmdCtrl::friendApplyCancelCallback));
}

bool FriendActCmdCtrl::sendCmd_friendApplyAllow(unsigned userID) {
    mTargetUserID = userID;
    acc_ready();
    return sendWith(this, ActCmdFriendApplyAllow(userID), actcmd_selector(FriendActCmdCtrl::friendApplyAllowCallback));
}

bool FriendActCmdCtrl::sendCmd_friendApplyDeny(unsigned userID) {
    acc_ready();
    return sendWith(this, ActCmdFriendApplyDeny(userID), actcmd_selector(FriendActCmdCtrl::friendApplyDenyCallback));
}

bool FriendActCmdCtrl::sendCmd_friendDelete(unsigned userID) {
    mTargetUserID = userID;
    acc_ready();
    return sendWith(this, ActCmdFriendDelete(userID), actcmd_selector(FriendActCmdCtrl::friendDeleteCallback));
}

bool FriendActCmdCtrl::sendCmd_friendSearchByID(const char* publicUserID) {
    acc_ready();
    return sendWith(this, ActCmdFriendSearchByID(publicUserID),
                    actcmd_selector(FriendActCmdCtrl::friendSearchByIDCallback));
}

bool FriendActCmdCtrl::sendCmd_friendSearchByName(const char* name) {
    acc_ready();
    return sendWith(this, ActCmdFriendSearchByName(name), actcmd_selector(FriendActCmdCtrl::friendSearchByNameCallback));
}

bool FriendActCmdCtrl::sendCmd_friendSearchByBattle() {
    acc_ready();
    return sendWith(this, ActCmdFriendSearchByBattle(), actcmd_selector(FriendActCmdCtrl::friendSearchByNameCallback));
}

bool FriendActCmdCtrl::sendCmd_exchangeInfo() {
    acc_ready();
    ActCmdExchangeInfo cmd;
    // The badge list is long: its envelope asks for a gzip-encoded answer.
    cmd.setAcceptEncoding(true);
    return sendWith(this, cmd, actcmd_selector(FriendActCmdCtrl::exchangeInfoCallback));
}

bool FriendActCmdCtrl::sendCmd_exchangeBadge(int badgeID) {
    acc_ready();
    return sendWith(this, ActCmdExchangeBadge(badgeID), actcmd_selector(FriendActCmdCtrl::exchangeBadgeCallback));
}

bool FriendActCmdCtrl::sendCmd_friendSendLocation() {
    double lat = 0.0;
    double lon = 0.0;
    double time = 0.0;
    const CslTownLocation* location = CslTownLocation::mpInstance;
    // The null test comes first, so lat, lon and time are read further down only after
    // getGpsLocation() has reported a fix.
    if (!location || location->getGpsLocation(lat, lon, time) != CslTownLocation::kFix) {
        // Without a fix (or the right to one) there is no position to tell:
        // nothing goes out and nobody is near.
        mNearsList.clear();
        // Success is set directly, without acc_ready(): no callback will follow, so a waiting mark
        // raised here would have nothing to lower it. The caller sees a finished request with an
        // empty list.
        mResult = 0;
        return true;
    }
    Util::DateTime fixTime;
    // The fix time is scaled from seconds to whole milliseconds, so 1.5 becomes 1500. The 64-bit
    // cast matters, as present-day times in milliseconds do not fit in 32 bits.
    fixTime.setPastMsec(static_cast<int64_t>(time * 1000.0));
    acc_ready();
    return sendWith(this,
                    ActCmdFriendSendLocation(static_cast<int>(lat * kDegreeScale), static_cast<int>(lon * kDegreeScale),
                                             fixTime),
                    actcmd_selector(FriendActCmdCtrl::friendSendLocationCallback));
}

// Marks every entry with this ID, whereas ignoreUser() stops at the first match. An ID that is not
// in the list changes nothing.
void FriendActCmdCtrl::setRequestedStatus(unsigned userID) {
    for (NearsInfo& n : mNearsList)
        if (n.mUserID == userID) n.mStatus = 1;
}

void FriendActCmdCtrl::ignoreUser(unsigned userID) {
    for (NearsInfo& n : mNearsList) {
        if (n.mUserID != userID) continue;
        n.mStatus = 1;
        return;
    }
}

bool FriendActCmdCtrl::selectNears(int index) {
    // The negative test must precede the cast to size_t below, which would turn -1 into a huge
    // index. A refused index leaves the earlier selection in place.
    if (index < 0 || index >= static_cast<int>(mNearsList.size())) return false;
    // A copy, not a pointer, so the selection outlives the list being cleared or refilled by the
    // next search.
    mSelectedNears = mNearsList[static_cast<size_t>(index)];
    return true;
}

std::string FriendActCmdCtrl::getJsonString(const char* key, const Json::Value& object, const char* def) {
    // Building a std::string from a null pointer is undefined, so a null default is read as empty
    // text.
    const std::string fallback = def ? def : "";
    if (!JsonValue::has(object, key)) return fallback;
    return JsonValue::getString(object, key, fallback);
}

int FriendActCmdCtrl::getJsonInt(const char* key, const Json::Value& object, int def) {
    return JsonValue::has(object, key) ? JsonValue::getInt(object, key, def) : def;
}

unsigned FriendActCmdCtrl::getJsonU32(const char* key, const Json::Value& object, unsigned def) {
    return JsonValue::has(object, key) ? JsonValue::getUInt(object, key, def) : def;
}

uint64_t FriendActCmdCtrl::getJsonU64(const char* key, const Json::Value& object, uint64_t def) {
    return JsonValue::has(object, key) ? JsonValue::getUInt64(object, key, def) : def;
}

// --- answers

void FriendActCmdCtrl::friendApplyCallback(const Json::Value&) { acc_end(); }
void FriendActCmdCtrl::friendApplyCancelCallback(const Json::Value&) { acc_end(); }
void FriendActCmdCtrl::friendApplyDenyCallback(const Json::Value&) { acc_end(); }

void FriendActCmdCtrl::friendApplyAllowCallback(const Json::Value&) {
    acc_end();
    if (mResult != 0) return;
    // Runs only after success, and uses the ID stored at send time. Another send that sets the
    // target before this answer arrives would redirect the change to the wrong user.
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->setFriendStatus(mTargetUserID, FRIEND_STATUS_FRIEND);
}

void FriendActCmdCtrl::friendDeleteCallback(const Json::Value&) {
    acc_end();
    if (mResult != 0) return;
    // The record stays, no longer counted as a friend.
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->setFriendStatus(mTargetUserID, FRIEND_STATUS_NONE);
}

void FriendActCmdCtrl::friendInfoCallback(const Json::Value& answer) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    // A failed answer keeps the list the player had: only a successful one
    // replaces it.
    if (player && ActCmdMgr::msLastErr == 0) {
        // The error is read from msLastErr because mResult is still in flight here. Successful but
        // null answers leave the friend list empty, and the badge count is then not refreshed.
        player->mFriends.releaseArray();
        if (!answer.isNull()) {
            player->mFriends.initArray(answer, "list", "userID");
            player->mFriends.setBonusData(answer);
            if (MainController* t = town()) t->setFriendBadgeCount(player->getFriendBadgeCount());
        }
    }
    // Comes last so that the request counts as ended only once the friend list has been replaced.
    acc_end();
}

void FriendActCmdCtrl::readSearchedUser(const Json::Value& e, NearsInfo& out) {
    out.reset();
    out.mUserID = getJsonU32("userID", e, 0);
    out.mName = getJsonString("name", e, "?");
    out.mLeaderUnitID = getJsonInt("leaderUnitID", e, kDefaultLeaderUnitID);
    // An explicit 0 is treated like a missing ID, so the record ends up with 10000 either way.
    if (out.mLeaderUnitID == 0) out.mLeaderUnitID = kDefaultLeaderUnitID;
    readCommon(e, out);
    readTrophies(e, out);
    readBadgesByRank(e, out);
    readAccessTime(e, out);
    // These four are not taken from a search element: they stay 0 even if it holds them, while
    // readNearUser() reads them.
    out.mIsFriend = out.mLat = out.mLon = out.mStatus = 0;
}

void FriendActCmdCtrl::readNearUser(const Json::Value& e, NearsInfo& out) {
    out.reset();
    out.mUserID = getJsonU32("userID", e, 0);
    out.mName = getJsonString("name", e, "?");
    out.mLeaderUnitID = getJsonInt("unitID", e, 0);
    // "unitID" wins when it is present and not 0. With unitID 0 and leaderUnitID 10005 the record
    // gets 10005; with neither member it gets 10000.
    if (out.mLeaderUnitID == 0) out.mLeaderUnitID = getJsonInt("leaderUnitID", e, kDefaultLeaderUnitID);
    out.mIsFriend = getJsonInt("isFriend", e, 0);
    readCommon(e, out);
    out.mLat = getJsonInt("lat", e, 0);
    out.mLon = getJsonInt("lon", e, 0);
    out.mStatus = getJsonInt("status", e, 0);
    readTrophies(e, out);
    const Json::Value& wl = JsonValue::member(e, "winLoseData");
    // Without this object the win and loss figures keep the fresh WinLoseData from reset().
    if (!wl.isNull()) {
        out.mWinLose.totalCount = getJsonInt("totalCount", wl, 0);
        out.mWinLose.winCount = getJsonInt("winCount", wl, 0);
        out.mWinLose.drawCount = getJsonInt("drawCount", wl, 0);
        out.mWinLose.loseCount = getJsonInt("loseCount", wl, 0);
    }
    readBadgesByRank(e, out);
    readAccessTime(e, out);
}

void FriendActCmdCtrl::searchAnswer(const Json::Value& answer) {
    acc_end();
    // Cleared before the result is checked, so a failed search does not leave the previous
    // search's players on show.
    mNearsList.clear();
    if (mResult != 0) {
        // Finding nobody is turned into success with an empty list, so screens do not have to
        // treat it as an error.
        if (mResult == kErrNobodyFound) mResult = 0;
        return;
    }
    readSearchAnswer(answer);
}

void FriendActCmdCtrl::readSearchAnswer(const Json::Value& answer) {
    mNearsList.clear();
    for (const Json::Value& e : JsonValue::getArray(answer, "userList")) {
        if (!e.isObject()) continue;
        NearsInfo n;
        readSearchedUser(e, n);
        mNearsList.push_back(n);
    }
}

void FriendActCmdCtrl::friendSearchByIDCallback(const Json::Value& answer) { searchAnswer(answer); }
void FriendActCmdCtrl::friendSearchByNameCallback(const Json::Value& answer) { searchAnswer(answer); }
void FriendActCmdCtrl::friendSearchByBattleCallback(const Json::Value& answer) { searchAnswer(answer); }

void FriendActCmdCtrl::friendSendLocationCallback(const Json::Value& answer) {
    acc_end();
    mNearsList.clear();
    if (!answer.isArray()) return;
    for (const Json::Value& e : answer) {
        if (!e.isObject()) continue;
        NearsInfo n;
        readNearUser(e, n);
        mNearsList.push_back(n);
    }
}

void FriendActCmdCtrl::exchangeInfoCallback(const Json::Value& answer) {
    acc_end();
    ExchangeCtrl* exchange = ExchangeCtrl::mpInstance;
    // A failed or null answer returns before the clear, so the exchange keeps the badges it had.
    if (mResult != 0 || answer.isNull() || !exchange) return;
    exchange->mCharaBadgeList.clear();
    // An answer without "badge" has emptied the list by now but leaves the counts by rank as they
    // were.
    if (!JsonValue::has(answer, "badge")) return;
    std::fill(std::begin(exchange->mHaveBadgeByRank), std::end(exchange->mHaveBadgeByRank), 0);
    const Json::Value& ranks = JsonValue::getArray(answer, "haveBadgeByRank");
    for (Json::ArrayIndex i = 0; i < kRanks && i < ranks.size(); ++i)
        exchange->mHaveBadgeByRank[i] = JsonValue::toInt(ranks[i]);
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    for (const Json::Value& e : JsonValue::getArray(answer, "badge")) {
        // Without an ID an element would find the tables' default record.
        if (!e.isObject() || !master || getJsonInt("bdgID", e, 0) <= 0) continue;
        CharaBadgeInfo info;
        info.mBadgeID = getJsonInt("bdgID", e, 0);
        info.mpBadge = master->mMasterBadgeArray.getRecord(info.mBadgeID, false);
        info.mpDispData = master->mMasterBadgeDispDataArray.getRecord(info.mBadgeID, false);
        // A badge unknown to either master table is left out, so every listed entry has both
        // pointers set.
        if (!info.mpBadge || !info.mpDispData) continue;
        info.mbHave = getJsonInt("haveBadge", e, 0) != 0;
        for (const Json::Value& t : JsonValue::getArray(e, "effectTextList"))
            if (t.isString()) info.mEffectTextList.push_back(t.asString());
        if (JsonValue::has(e, "gainCond")) {
            // Starts true and turns false at the first unmet condition, while the loop goes on to
            // collect the remaining texts. Flags 1, 1 give complete and 1, 0 do not; an empty
            // array counts as complete, but a missing "gainCond" leaves mbComplete false.
            bool all = true;
            for (const Json::Value& c : JsonValue::getArray(e, "gainCond")) {
                CharaBadgeGainCond cond;
                cond.flag = getJsonInt("flag", c, 0);
                cond.text = getJsonString("text", c, "");
                all = all && cond.flag == 1;
                info.mGainCondList.push_back(cond);
            }
            info.mbComplete = all;
        }
        exchange->mCharaBadgeList.push_back(info);
    }
}

void FriendActCmdCtrl::exchangeBadgeCallback(const Json::Value& answer) {
    acc_end();
    if (mResult != 0 || answer.isNull() || !JsonValue::has(answer, "badgeID")) return;
    const int badgeID = getJsonInt("badgeID", answer, 0);
    if (badgeID == 0) {
        // The server reported no error, yet badge 0 means none was handed over, so the result is
        // changed to an error that the polling screen can see.
        mResult = kErrNoBadge;
        return;
    }
    if (ExchangeCtrl* exchange = ExchangeCtrl::mpInstance) exchange->addCharaBadge(badgeID);
}

}  // namespace CslTown
