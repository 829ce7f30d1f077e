/*
 * Fills the records of friends, assisting friends, chat rooms, tips, bar characters, messages and
 * member cards from JSON answers. clear() and reset() give a record its start values, and
 * initWithJson() reads the answer over what is held. Members that must not carry over from an
 * earlier answer are preset just before they are read. Both friend records share the helpers for
 * win counts and badges.
 */
#include "CastleTown/FriendInfo.h"

#include <algorithm>
#include <cstdio>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

Util::DateTime nowTime() {
    Util::DateTime t;
    t.setNow();
    return t;
}

void readWinLose(const Json::Value& json, WinLoseData& out) {
    // Replaced first, so an answer without "winLoseData" does not keep the counts of the one
    // before.
    out = WinLoseData();
    const Json::Value& w = JsonValue::member(json, "winLoseData");
    if (w.isNull()) return;
    out.totalCount = JsonValue::getInt(w, "totalCount");
    out.winCount = JsonValue::getInt(w, "winCount");
    out.drawCount = JsonValue::getInt(w, "drawCount");
    out.loseCount = JsonValue::getInt(w, "loseCount");
}

// The first three elements replace the counts; the rest keep theirs.
void readBadges(const Json::Value& json, int (&out)[3]) {
    const Json::Value& list = JsonValue::getArray(json, "haveBadgeByRank");
    for (Json::ArrayIndex i = 0; i < 3 && i < list.size(); ++i) out[i] = JsonValue::toInt(list[i]);
}

bool readUIntOrInt(const Json::Value& json, const char* key, unsigned int& out) {
    const Json::Value& v = JsonValue::member(json, key);
    // JsonCpp's isInt() holds only up to 2147483647, so isUInt() is asked as well for larger IDs.
    // Other types, or a missing key, leave `out` untouched.
    if (!v.isInt() && !v.isUInt()) return false;
    out = JsonValue::toUInt(v, static_cast<unsigned>(JsonValue::toInt(v)));
    return true;
}

}  // namespace

// --- FriendInfo

void FriendInfo::clear() {
    mUserID = 0;
    mLeaderUnitID = 0;
    mCastleLv = mCannonLv = mLeagueClass = 1;
    mUmapCount = mTsuyoPt = mMaxTsuyoPt = 0;
    mCenterWallLv = mSideWallLv = 1;
    mUnitCount = mFriendCount = 0;
    mStatus = FRIEND_STATUS_NONE;
    // A cleared record counts as accessed now rather than at an empty date.
    mAccessTime = nowTime();
    mWinLose = WinLoseData();
    std::fill(std::begin(mTrophyCount), std::end(mTrophyCount), 0);
    mName = "unknown";
    mFriendCode.clear();
    mLeaderUnitName.clear();
    mSortKey.clear();
    std::fill(std::begin(mHaveBadgeByRank), std::end(mHaveBadgeByRank), 0);
}

int FriendInfo::initWithJson(const Json::Value& json) {
    // clear() is not called here: apart from the fields preset below, a second answer is read over
    // the values of the first.
    readUIntOrInt(json, "userID", mUserID);
    JsonValue::readInt(json, "leaderUnitID", mLeaderUnitID);
    JsonValue::readInt(json, "castleLv", mCastleLv);
    JsonValue::readInt(json, "cannonLv", mCannonLv);
    JsonValue::readInt(json, "leagueClass", mLeagueClass);
    JsonValue::readInt(json, "umapCount", mUmapCount);
    JsonValue::readInt(json, "tsuyoPt", mTsuyoPt);
    // Preset to -1, so an answer without the key can be told from a real 0.
    mMaxTsuyoPt = -1;
    JsonValue::readInt(json, "maxTsuyoPt", mMaxTsuyoPt);
    JsonValue::readInt(json, "centerWallLv", mCenterWallLv);
    JsonValue::readInt(json, "sideWallLv", mSideWallLv);
    JsonValue::readInt(json, "unitCount", mUnitCount);
    JsonValue::readInt(json, "friendCount", mFriendCount);
    // A missing or non-integer status becomes 0, where AssistFriendInfo can fall back on the
    // friend list.
    mStatus = JsonValue::isInt(json, "status") ? JsonValue::getInt(json, "status") : 0;
    DataBase::JsonInfoBase::readDate(json, "accessTime", mAccessTime);
    JsonValue::readInt(json, "trophyCountD1", mTrophyCount[0]);
    JsonValue::readInt(json, "trophyCountD2", mTrophyCount[1]);
    JsonValue::readInt(json, "trophyCountD3", mTrophyCount[2]);
    JsonValue::readString(json, "name", mName);
    JsonValue::readString(json, "friendCode", mFriendCode);
    if (JsonValue::has(json, "leaderUnitName")) mLeaderUnitName = JsonValue::getString(json, "leaderUnitName");
    // IDs below 1 become 10000, the unit that AssistFriendInfo::reset() also starts with.
    if (mLeaderUnitID < 1) mLeaderUnitID = 10000;
    readWinLose(json, mWinLose);
    readBadges(json, mHaveBadgeByRank);
    char key[32];
    // Needs the status and user ID read above. The first part puts friends ahead in rising text
    // order: user 42 gives a space and 00042 as a friend, a space and 10042 otherwise.
    std::snprintf(key, sizeof key, "%2d%04u", mStatus != FRIEND_STATUS_FRIEND ? 1 : 0, mUserID);
    mSortKey = key;
    return 1;
}

int FriendInfo::getCharaBadgeByRank(int rank) const {
    // The rank is a zero-based index here: 0 to 2 read the array and anything else gives 0.
    return rank >= 0 && rank < 3 ? mHaveBadgeByRank[rank] : 0;
}

void FriendInfo::setCharaBadgeHaveCountList(const std::vector<int>& counts) {
    // Unlike readBadges(), a short list clears the rest: counts of 4 and 2 give 4, 2, 0.
    for (size_t i = 0; i < 3; ++i) mHaveBadgeByRank[i] = i < counts.size() ? counts[i] : 0;
}

void FriendInfoArr::setBonusData(const Json::Value& answer) {
    // Zeroed first, so a number missing from this answer does not linger from the last bonus.
    mShortBonusNum = mShortRemainNum = mLongBonusNum = mLongRemainNum = 0;
    JsonValue::readInt(answer, "shortBonusNum", mShortBonusNum);
    JsonValue::readInt(answer, "shortRemainNum", mShortRemainNum);
    JsonValue::readInt(answer, "longBonusNum", mLongBonusNum);
    JsonValue::readInt(answer, "longRemainNum", mLongRemainNum);
}

// --- AssistFriendInfo

void AssistFriendInfo::reset() {
    mUserID = 0;
    mName = "no user";
    mFriendCode.clear();
    mLeaderUnitName.clear();
    mUnitID = mLeaderUnitID = 10000;
    mLv = mTrainingCenterLv = mLabLv = mCastleLv = mCannonLv = mLeagueClass = 1;
    // The unit count starts at 1 here, while FriendInfo::clear() starts it at 0.
    mCenterWallLv = mSideWallLv = mUnitCount = 1;
    mLabState = 0;
    mLabUnitID = mUmap = mTsuyoPt = mMaxTsuyoPt = mFriendCount = mStatus = 0;
    mAccessTime = nowTime();
    mWinLose = WinLoseData();
    std::fill(std::begin(mTrophyCount), std::end(mTrophyCount), 0);
    std::fill(std::begin(mHaveBadgeByRank), std::end(mHaveBadgeByRank), 0);
    // Only the IDs of these two records are reset; their levels are set at the end of
    // initWithJson().
    mTraining.mID = 0;
    mLab.mID = 0;
}

// Reads the nested "userDetail" object. It is called only when that key is present, so an answer
// without it keeps the leader, castle and trophy values already held.
void AssistFriendInfo::initUserDetail(const Json::Value& d) {
    JsonValue::readInt(d, "leaderUnitID", mLeaderUnitID);
    JsonValue::readString(d, "leaderUnitName", mLeaderUnitName);
    JsonValue::readString(d, "friendCode", mFriendCode);
    JsonValue::readInt(d, "castleLv", mCastleLv);
    JsonValue::readInt(d, "cannonLv", mCannonLv);
    JsonValue::readInt(d, "leagueClass", mLeagueClass);
    // The key is "umap" in this object, where FriendInfo reads "umapCount".
    JsonValue::readInt(d, "umap", mUmap);
    JsonValue::readInt(d, "tsuyoPt", mTsuyoPt);
    JsonValue::readInt(d, "centerWallLv", mCenterWallLv);
    JsonValue::readInt(d, "sideWallLv", mSideWallLv);
    JsonValue::readInt(d, "unitCount", mUnitCount);
    JsonValue::readInt(d, "friendCount", mFriendCount);
    JsonValue::readInt(d, "trophyCountD1", mTrophyCount[0]);
    JsonValue::readInt(d, "trophyCountD2", mTrophyCount[1]);
    JsonValue::readInt(d, "trophyCountD3", mTrophyCount[2]);
    DataBase::JsonInfoBase::readDate(d, "accessTime", mAccessTime);
    readBadges(d, mHaveBadgeByRank);
    mMaxTsuyoPt = JsonValue::isInt(d, "maxTsuyoPt") ? JsonValue::getInt(d, "maxTsuyoPt") : -1;
}

int AssistFriendInfo::initWithJson(const Json::Value& json) {
    // Anything but an object is refused before a single field changes.
    if (!json.isObject()) return 0;
    JsonValue::readInt(json, "userID", mUserID);
    JsonValue::readString(json, "name", mName);
    JsonValue::readInt(json, "trainingCenterLv", mTrainingCenterLv);
    JsonValue::readInt(json, "labLv", mLabLv);
    JsonValue::readInt(json, "labState", mLabState);
    JsonValue::readInt(json, "labUnitID", mLabUnitID);
    JsonValue::readInt(json, "unitID", mUnitID);
    JsonValue::readInt(json, "lv", mLv);
    if (JsonValue::has(json, "userDetail")) initUserDetail(JsonValue::member(json, "userDetail"));

    // Rebuilt for each answer; without the clear, a second answer would add its IDs to those of
    // the first.
    mBuguIDs.clear();
    for (const Json::Value& id : JsonValue::getArray(json, "buguInfo")) mBuguIDs.push_back(JsonValue::toInt(id));

    // An answer without a status takes it from the player's own friend list, which is searched by
    // the user ID read above. A user who is not in that list keeps the status held.
    if (JsonValue::has(json, "status")) {
        mStatus = JsonValue::isInt(json, "status") ? JsonValue::getInt(json, "status") : 0;
    } else if (const FriendInfo* f =
                   GetCurrentPlayerInfo()->mFriends.findByID(static_cast<unsigned int>(mUserID))) {
        mStatus = f->mStatus;
    }
    readWinLose(json, mWinLose);
    if (mName.empty()) mName = "???";
    // Copied last, so that the training and lab records get the levels just read.
    mTraining.mLv = mTrainingCenterLv;
    mLab.mLv = mLabLv;
    return 1;
}

void AssistFriendInfo::getBuguIDList(std::vector<int>& out) const {
    // Appends, so entries already in the caller's list stay in front.
    out.insert(out.end(), mBuguIDs.begin(), mBuguIDs.end());
}

// --- chat rooms

int GroupChatInfo::initWithJson(const Json::Value& json) {
    // The room ID is an unsigned 64-bit number: the signed read is tried first, then the unsigned
    // one for a value it does not take. If both fail, the old ID stays.
    int64_t id = 0;
    if (JsonValue::readInt64(json, "chatRoomID", id)) mChatRoomID = static_cast<unsigned long long>(id);
    else {
        uint64_t uid = 0;
        if (JsonValue::readUInt64(json, "chatRoomID", uid)) mChatRoomID = uid;
    }
    JsonValue::readInt(json, "messageID", mMessageID);
    JsonValue::readInt(json, "unreadCount", mUnreadCount);
    JsonValue::readInt(json, "memberCount", mMemberCount);
    JsonValue::readString(json, "name", mName);
    DataBase::JsonInfoBase::readDate(json, "modifiedDate", mModifiedDate);
    readUIntOrInt(json, "notification", mNotification);
    DataBase::JsonInfoBase::readDate(json, "lastMessageDate", mLastMessageDate);
    JsonValue::readInt(json, "createUserID", mCreateUserID);
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    // The two recruiting fields are read only when master data exists and its value 646 is not 0;
    // otherwise they keep what they had.
    if (m && m->mMasterValueArray.getRecordValueByID(646, true) != 0) {
        JsonValue::readInt(json, "chatRoomApplyCount", mChatRoomApplyCount);
        JsonValue::readInt(json, "isRecruitDeny", mIsRecruitDeny);
    }
    return 1;
}

void GroupChatInfo::release() {
    // Clears the numbers only: the name and dates stay, and nothing is freed. leave() deletes the
    // room itself afterwards.
    mChatRoomID = 0;
    mMessageID = mUnreadCount = mMemberCount = 0;
    mNotification = 0;
    mCreateUserID = mChatRoomApplyCount = mIsRecruitDeny = 0;
}

void GroupChatInfo::setNotificationFlagByType(unsigned type) {
    // Type n uses bit n - 1, so type 3 sets the value 4. The range check is needed because
    // shifting a 32-bit value by 32 or more is undefined, and type 0 would wrap to a huge shift.
    if (type >= 1 && type <= 32) mNotification |= 1u << (type - 1);
}

bool GroupChatInfo::checkNotificationFlagByType(unsigned type) const {
    // Types outside 1 to 32, which the setter ignores, read as not set.
    return type >= 1 && type <= 32 && (mNotification & (1u << (type - 1))) != 0;
}

int GroupChatInfoArr::getTotalApplyCount() const {
    int total = 0;
    for (const GroupChatInfo* room : *this) total += room->mChatRoomApplyCount;
    return total;
}

bool GroupChatInfoArr::leave(unsigned long long roomID) {
    for (auto it = begin(); it != end(); ++it) {
        if ((*it)->getID() != roomID) continue;
        (*it)->release();
        // The array holds plain pointers, so the room is deleted before erase() drops its entry.
        // The erase makes `it` invalid, so the loop has to end here.
        delete *it;
        erase(it);
        return true;
    }
    return false;
}

// --- tips, bar characters, messages, cards

int ThankyouTipsInfo::initWithJson(const Json::Value& json) {
    const Json::Value& list = JsonValue::member(json, "thankyouTipsList");
    if (!list.isArray()) return 0;
    // Cleared only once the answer is known to hold an array, so one without the list returns 0
    // and keeps the read marks.
    mRead.clear();
    // Elements that are not integers are skipped without failing the rest.
    for (const Json::Value& id : list)
        if (id.isInt() || id.isUInt()) mRead.push_back(JsonValue::toUInt(id, static_cast<unsigned>(JsonValue::toInt(id))));
    return 1;
}

void ThankyouTipsInfo::setRead(unsigned id) {
    // The check keeps an ID from being stored twice when a tip is marked again.
    if (!isRead(id)) mRead.push_back(id);
}

bool ThankyouTipsInfo::isRead(unsigned id) const { return std::find(mRead.begin(), mRead.end(), id) != mRead.end(); }

int BarMobChrInfo::initWithJson(const Json::Value& json) {
    // IDs are added to those held and a non-array adds none. The array below uses a new object for
    // each element, so casts do not mix.
    if (!json.isArray()) return 1;
    for (const Json::Value& id : json)
        if (id.isInt()) mBuguIDs.push_back(id.asInt());
    return 1;
}

int BarMobChrInfoArr::initWithJson(const Json::Value& value, const char* key) {
    const Json::Value& list = JsonValue::member(value, key);
    // Without a list in the answer, the present cast stays.
    if (!list.isArray()) return 1;
    // The list sent is the bar's whole cast: it replaces the one held.
    releaseArray();
    for (const Json::Value& element : list) {
        auto* chr = new BarMobChrInfo();
        chr->initWithJson(element);
        // Added whatever the element held: one that is not an array becomes a character without
        // IDs, so positions still match the list sent.
        push_back(chr);
    }
    return 1;
}

void WakeupMsgInfo::clear() {
    mbRead = false;
    mInfoID = mCstLv = mCstLvMax = mRepeatFlg = mResetTime = mPresentFlg = mHideFlg = 0;
    mTitle.clear();
    mMessage.clear();
    mStartDate = mEndDate = mCreateDate = nowTime();
}

int WakeupMsgInfo::initWithJson(const Json::Value& json) {
    // Starts from a cleared record, so missing keys give 0, empty text or the current time. This
    // also sets mbRead back to false.
    clear();
    JsonValue::readInt(json, "infoID", mInfoID);
    JsonValue::readInt(json, "cstLv", mCstLv);
    JsonValue::readInt(json, "cstLvMax", mCstLvMax);
    JsonValue::readInt(json, "repeatFlg", mRepeatFlg);
    JsonValue::readInt(json, "resetTime", mResetTime);
    JsonValue::readInt(json, "presentFlg", mPresentFlg);
    JsonValue::readInt(json, "hideFlg", mHideFlg);
    JsonValue::readString(json, "title", mTitle);
    JsonValue::readString(json, "message", mMessage);
    DataBase::JsonInfoBase::readDate(json, "startDate", mStartDate);
    DataBase::JsonInfoBase::readDate(json, "endDate", mEndDate);
    DataBase::JsonInfoBase::readDate(json, "createDate", mCreateDate);
    return 1;
}

void MemberCardInfo::clear() {
    mID = mValid = mCardKind = 0;
    mStartTime = Util::DateTime();
    mEndTime = Util::DateTime();
}

int MemberCardInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", mID);
    JsonValue::readInt(json, "cardKind", mCardKind);
    // Reset before the read, so an answer without "endTime" does not keep the old end.
    mEndTime = Util::DateTime();
    DataBase::JsonInfoBase::readDate(json, "endTime", mEndTime);
    mStartTime = Util::DateTime();
    // Reading an answer is what makes the card valid; no date is compared here, and clear() sets
    // it back to 0.
    mValid = 1;
    return 1;
}

}  // namespace CslTown
