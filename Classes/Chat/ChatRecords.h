#pragma once
// The group chat's records: a message, a recruitment and its parameters, the
// player's battle team inside a room, a room member and a row of the room
// list. Every reader takes a member only when the answer holds it with the
// right JSON type; anything else leaves the member as it was.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/FriendInfo.h"
#include "Util/DateTime.h"

namespace CslTown {

class ChatMsg {
public:
    // A room keeps at most this many messages (the oldest go first), and an
    // answer hands over at most this many.
    static constexpr int kKeptMax = 500;

    // Reads one element of a message array; a non-object reads nothing.
    void initWithJson(const Json::Value& json);

    int messageID = 0;  // 0 or less: not a message
    // The player's own line shown while its send is out; never from a server.
    bool temporary = false;
    unsigned userID = 0;  // 0: a system message
    int leaderUnitID = 0;
    std::string name;
    std::string leaderUnitName;
    std::string message;
    Util::DateTime messageTime;
};

class ChatRecruitmentParams {
public:
    ChatRecruitmentParams() = default;
    ChatRecruitmentParams(const ChatRecruitmentParams&) = default;
    ChatRecruitmentParams& operator=(const ChatRecruitmentParams&) = default;
    virtual ~ChatRecruitmentParams() = default;

    virtual void initWithJson(const Json::Value& json);
    virtual void clear();

    bool valid = false;
    uint64_t chatRoomID = 0;  // whole: a room above 2^31 stays itself
    std::string chatRoomName;
    std::string title;
    std::string body;
    int styleType = 0;
    int activeTimeType = 0;
    bool leagueClassRangeSet = false;
    int leagueClassMin = 0;
    int leagueClassMax = 0;
    bool tsuyoPtRangeSet = false;
    int tsuyoPtMin = 0;
    int tsuyoPtMax = 0;
};

class ChatRecruitmentInfo : public ChatRecruitmentParams {
public:
    void initWithJson(const Json::Value& json) override;
    void clear() override;

    int status = 0;
    int memberCount = 0;
    int chatRoomApplyCount = 0;  // pending join applications
    Util::DateTime expireDate;
};

class ChatRecruitmentInfoList : public std::vector<ChatRecruitmentInfo> {
public:
    // One recruitment per object element of the array, in answer order;
    // the list is replaced (a non-array empties it).
    void initWithJson(const Json::Value& array);
};

class LeagueTeamInfo {
public:
    // Web battle mode codes the entry predicates look for.
    static constexpr int kWebModeVersus1 = 51;
    static constexpr int kWebModeVersus2 = 52;
    static constexpr int kWebModeVersus3 = 53;
    static constexpr int kWebModeTournament4 = 81;
    static constexpr int kWebModeTournament8 = 82;

    // Everything but the two dates back to "no team".
    void reset();
    // Reads the "myTeamInfo" object of a message answer.
    void initWithJson(const Json::Value& json);

    bool isEnableEntry() const;
    bool isEnableMultiEntry() const;
    bool isEnableTournamentMultiEntry() const;

    Util::DateTime modifiedDate;
    Util::DateTime createDate;
    uint64_t token = 0;
    uint64_t tournamentID = 0;
    unsigned userID = 0;
    int state = -1;
    int mode = 0;
    int option = 0;
    int memberNum = 0;
    int battleID = 0;
    int umap = 0;
    int umapRangeMin = 0;
    int umapRangeMax = 0;
    int winCount = 0;
    int teamID = 0;
    int stageID = 0;
    int subdueID = 0;
};

class ChatMemberParam : public FriendInfo {
public:
    ChatMemberParam() = default;
    ChatMemberParam(const ChatMemberParam&) = default;
    ChatMemberParam& operator=(const ChatMemberParam&) = default;
    ~ChatMemberParam() override = default;

    bool mbSelected = false;  // never set by the chat controller
    bool mbHost = false;      // the room's host (member lists only)
};

class ChatMemberParamList : public std::vector<ChatMemberParam> {
public:
    const_iterator findByUserID(unsigned userID) const;
    iterator findByUserID(unsigned userID);
};

class GroupChatParam {
public:
    GroupChatParam() = default;
    // A row from one of the player's room records.
    explicit GroupChatParam(const GroupChatInfo& room);

    unsigned long long chatRoomID = 0;
    int unreadCount = 0;
    int applyCount = 0;
    Util::DateTime modifiedDate;
    std::string name;
    Util::DateTime lastMessageDate;
};

class GroupChatParamList : public std::vector<GroupChatParam> {
public:
    // Latest message first; equal dates keep no particular order.
    void sortByLastMessagedDate();
};

}  // namespace CslTown
