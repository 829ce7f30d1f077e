/*
 * Fills the chat's records from JSON and answers simple questions about them. The list reader
 * empties itself and lets each element read itself, and a recruitment record has its base part
 * read first and then adds its own fields. The small readers at the top check the JSON type and
 * leave the target as it was when the value does not fit, so defaults must be in place before
 * reading. The rest tests league entries, finds members by user ID and sorts rooms by their last
 * message.
 */
#include "Chat/ChatRecords.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

void readDate(const Json::Value& json, const char* key, Util::DateTime& out) {
    // A value that is missing or not a string leaves the date unchanged.
    const Json::Value& v = JsonValue::member(json, key);
    if (v.isString()) out.parse(v.asCString());
}

// An integer that fits 64 unsigned bits, written signed or unsigned.
bool readId64(const Json::Value& json, const char* key, uint64_t& out) {
    const Json::Value& v = JsonValue::member(json, key);
    if (v.isUInt64()) {
        out = v.asUInt64();
        return true;
    }
    // Comes into play for negative numbers, which wrap around: -1 becomes 18446744073709551615.
    if (v.isInt64()) {
        out = static_cast<uint64_t>(v.asInt64());
        return true;
    }
    return false;
}

bool readUInt32(const Json::Value& json, const char* key, unsigned& out) {
    const Json::Value& v = JsonValue::member(json, key);
    if (v.isUInt()) {
        out = v.asUInt();
        return true;
    }
    // A negative number is converted like the 64-bit one, so -1 becomes 4294967295 with 32-bit
    // integers.
    if (v.isInt()) {
        out = static_cast<unsigned>(v.asInt());
        return true;
    }
    return false;
}

}  // namespace

void ChatMsg::initWithJson(const Json::Value& json) {
    // Anything but an object leaves the message as it is.
    if (!json.isObject()) return;
    JsonValue::readInt(json, "messageID", messageID);
    readUInt32(json, "userID", userID);
    JsonValue::readInt(json, "leaderUnitID", leaderUnitID);
    JsonValue::readString(json, "name", name);
    JsonValue::readString(json, "leaderUnitName", leaderUnitName);
    JsonValue::readString(json, "message", message);
    readDate(json, "messageTime", messageTime);
}

void ChatRecruitmentParams::initWithJson(const Json::Value& json) {
    // Set before the type is tested, so a record read from something other than an object still
    // counts as valid, with its fields unchanged.
    valid = true;
    if (!json.isObject()) return;
    readId64(json, "chatRoomID", chatRoomID);
    JsonValue::readString(json, "chatRoomName", chatRoomName);
    JsonValue::readString(json, "title", title);
    JsonValue::readString(json, "body", body);
    JsonValue::readInt(json, "styleType", styleType);
    JsonValue::readInt(json, "activeTimeType", activeTimeType);
    JsonValue::readInt(json, "leagueClassMin", leagueClassMin);
    JsonValue::readInt(json, "leagueClassMax", leagueClassMax);
    JsonValue::readInt(json, "tsuyoPtMin", tsuyoPtMin);
    JsonValue::readInt(json, "tsuyoPtMax", tsuyoPtMax);
    // One bound above 0 is enough to make a range: 0 to 5 is set, 0 to 0 is not.
    leagueClassRangeSet = leagueClassMin > 0 || leagueClassMax > 0;
    tsuyoPtRangeSet = tsuyoPtMin > 0 || tsuyoPtMax > 0;
}

void ChatRecruitmentParams::clear() { *this = ChatRecruitmentParams(); }

void ChatRecruitmentInfo::initWithJson(const Json::Value& json) {
    ChatRecruitmentParams::initWithJson(json);
    JsonValue::readInt(json, "status", status);
    JsonValue::readInt(json, "memberCount", memberCount);
    JsonValue::readInt(json, "chatRoomApplyCount", chatRoomApplyCount);
    readDate(json, "expireDate", expireDate);
}

// Assigning a fresh record resets the inherited recruitment fields together with the ones added
// here.
void ChatRecruitmentInfo::clear() { *this = ChatRecruitmentInfo(); }

void ChatRecruitmentInfoList::initWithJson(const Json::Value& array) {
    // The old rooms go first, so a value that is not an array leaves an empty list.
    clear();
    if (!array.isArray()) return;
    // The records copy, not move, when the list grows: room for them all first.
    reserve(static_cast<size_t>(
        std::count_if(array.begin(), array.end(), [](const Json::Value& element) { return element.isObject(); })));
    for (const Json::Value& element : array) {
        // Elements that are not objects are skipped, so [{}, 3, {}] gives two records and indexes
        // may differ from those in the JSON.
        if (!element.isObject()) continue;
        emplace_back();
        back().initWithJson(element);
    }
}

void LeagueTeamInfo::reset() {
    token = tournamentID = 0;
    userID = 0;
    // Differs from the zeros around it; isEnableEntry asks for state 1, so a reset record is not
    // open for entry.
    state = -1;
    mode = option = memberNum = battleID = umap = umapRangeMin = umapRangeMax = 0;
    winCount = teamID = stageID = subdueID = 0;
}

void LeagueTeamInfo::initWithJson(const Json::Value& json) {
    if (!json.isObject()) return;
    readDate(json, "modifiedDate", modifiedDate);
    readDate(json, "createDate", createDate);
    readId64(json, "token", token);
    readId64(json, "tournamentID", tournamentID);
    readUInt32(json, "userID", userID);
    // Pairs each key with the field it fills, so a new integer field needs just one more entry
    // here.
    const struct {
        const char* key;
        int* field;
    } ints[] = {{"state", &state},     {"mode", &mode},         {"option", &option},
                {"memberNum", &memberNum}, {"battleID", &battleID}, {"umap", &umap},
                {"umapRangeMin", &umapRangeMin}, {"umapRangeMax", &umapRangeMax}, {"winCount", &winCount},
                {"teamID", &teamID}, {"stageID", &stageID}, {"subdueID", &subdueID}};
    for (const auto& entry : ints) JsonValue::readInt(json, entry.key, *entry.field);
}

// There must be a team, a battle or a tournament. A tournament is enough whatever the state; the
// others need state 1 too. So battleID 5 passes with state 1 and fails with state 0.
bool LeagueTeamInfo::isEnableEntry() const {
    if (teamID <= 0 && battleID <= 0 && tournamentID == 0) return false;
    return tournamentID != 0 || state == 1;
}

// An entry must be open and its mode one of the three versus modes; the tournament modes are
// tested separately below.
bool LeagueTeamInfo::isEnableMultiEntry() const {
    return isEnableEntry() && (mode == kWebModeVersus1 || mode == kWebModeVersus2 || mode == kWebModeVersus3);
}

bool LeagueTeamInfo::isEnableTournamentMultiEntry() const {
    return isEnableEntry() && (mode == kWebModeTournament4 || mode == kWebModeTournament8);
}

// Gives the first match, or end() if there is none, which callers must test before using it.
ChatMemberParamList::const_iterator ChatMemberParamList::findByUserID(unsigned userID) const {
    return std::find_if(begin(), end(), [userID](const ChatMemberParam& m) { return m.mUserID == userID; });
}

ChatMemberParamList::iterator ChatMemberParamList::findByUserID(unsigned userID) {
    return std::find_if(begin(), end(), [userID](const ChatMemberParam& m) { return m.mUserID == userID; });
}

GroupChatParam::GroupChatParam(const GroupChatInfo& room)
    : chatRoomID(room.mChatRoomID),
      unreadCount(room.mUnreadCount),
      applyCount(room.mChatRoomApplyCount),
      modifiedDate(room.mModifiedDate),
      name(room.mName),
      lastMessageDate(room.mLastMessageDate) {}

void GroupChatParamList::sortByLastMessagedDate() {
    // Puts the latest message first. Rooms with equal dates may come out in either order, as
    // std::sort does not keep their places.
    std::sort(begin(), end(),
              [](const GroupChatParam& a, const GroupChatParam& b) { return a.lastMessageDate > b.lastMessageDate; });
}

}  // namespace CslTown
