#pragma once
// The group chat's connection. There is no socket: every request is a "bar/"
// action queued on the town controller and sent at once, and new messages
// come by polling. The connection keeps the message window of the current
// room (newest and oldest message seen, whether older ones may exist),
// schedules the poll (one step at a time, the next only after an answer),
// decodes message lists, turns error codes into dialogs and reports every
// answer to its owner, the chat controller.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Chat/ChatRecords.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class ActCmdBase;

// What the connection tells its owner. Every operation does nothing here;
// the chat controller overrides those it needs.
class ChatConnectListener {
public:
    virtual ~ChatConnectListener() = default;

    virtual void preAddMessage() {}
    virtual void addMessage(const ChatMsg&) {}
    virtual void postAddMessage(int firstNewID) { (void)firstNewID; }
    virtual void setMemberList(const Json::Value&) {}
    virtual void setApplyList(const Json::Value&) {}
    virtual void sendMessageCallback(bool failed) { (void)failed; }
    virtual void getBackwardCallback(bool failed, int count) { (void)failed, (void)count; }
    virtual void sendCreateRoomCallback(bool failed, uint64_t roomID) { (void)failed, (void)roomID; }
    virtual void getGroupChatInfoCallback(bool failed) { (void)failed; }
    virtual void leaveCallback(bool failed) { (void)failed; }
    virtual void addMemberCallback(bool failed) { (void)failed; }
    virtual void renameCallback(bool failed) { (void)failed; }
    virtual void changeConfigCallback(bool failed) { (void)failed; }
    virtual void changeHostCallback(bool failed) { (void)failed; }
    virtual void createRecruitmentCallback(bool failed) { (void)failed; }
    virtual void stopRecruitmentCallback(bool failed) { (void)failed; }
    virtual void requestRoomApplyCallback(bool failed) { (void)failed; }
    virtual void denyRoomApplyCallback(bool failed) { (void)failed; }
    virtual void setRecruitList(const Json::Value&) {}
    virtual void setRecruitmentInfo(const ChatRecruitmentInfo&) {}
    virtual void setRecruitmentHistory(const ChatRecruitmentParams&) {}
    virtual void clearRecruitmentInfo() {}
    virtual void clearRecruitmentHistory() {}
    virtual void setAppointedHost() {}
    virtual void setHostButton(bool) {}
    virtual void setHostButtonBadgeCount(int) {}
};

class ChatConnectCtrl : public engine::Node {
public:
    // Master values read here.
    static constexpr int kMasterValueFetchCount = 2;
    static constexpr int kMasterValuePollInterval = 3;
    static constexpr int kMasterValueMemberCheck = 561;
    static constexpr int kMasterValueRecruitment = 646;
    // A poll asks at most this many messages after the newest.
    static constexpr int kPollCount = 20;
    static constexpr int kNoOldestID = 0x7fffffff;
    // The poll never runs more often than this, whatever master value 3 says.
    static constexpr float kMinPollInterval = 2.f;

    // In-flight numbers: the request family sent last (0 when idle).
    enum EConnecting : int {
        CONNECTING_NONE = 0,
        CONNECTING_GET_MSG = 1,
        CONNECTING_SEND_MSG = 2,
        CONNECTING_BACKWARD = 3,
        CONNECTING_CREATE_ROOM = 4,
        CONNECTING_ROOM_LIST = 5,
        CONNECTING_MEMBER_LIST = 6,
        CONNECTING_LEAVE = 7,
        CONNECTING_ADD_MEMBER = 8,
        CONNECTING_RENAME = 9,
        CONNECTING_CONFIG = 10,
        CONNECTING_EXPEL = 11,
        CONNECTING_APPOINT = 12,  // shared with the recruitment search
        CONNECTING_RECRUIT_LIST = 12,
        CONNECTING_MEMBER_CHECK = 13,
        CONNECTING_CREATE_RECRUIT = 14,
        CONNECTING_STOP_RECRUIT = 15,
        CONNECTING_APPLY = 16,
        CONNECTING_APPLY_LIST = 17,
        CONNECTING_DENY_APPLY = 18,
    };

    // Auto-released; null when init fails.
    static ChatConnectCtrl* create(MainController& town, ChatConnectListener& owner);
    bool init() override;
    ~ChatConnectCtrl() override;

    virtual void getFirstMessage(uint64_t roomID);
    virtual void startIntervalConnection(uint64_t roomID);
    virtual bool tryStopIntervalConnection();
    virtual bool isStartInterval() const { return mbStartInterval; }
    // Until every request sent has been answered.
    virtual bool isConnecting() const { return mConnecting != CONNECTING_NONE; }
    virtual bool isGettingMsg() const { return mGettingMsg > 0; }
    virtual bool isSendingMsg() const { return mSendingMsg > 0; }
    virtual void sendMessage(const std::string& text);
    virtual void getMessageBackward();
    virtual bool isGettingBackward() const { return mGettingBackward > 0; }
    virtual void sendCreateRoom(const char* name, const std::vector<uint32_t>& userIDs);
    virtual void getGroupChatInfo();
    virtual void getMemberList(uint64_t roomID, bool withRecruitment);
    virtual void leave(uint64_t roomID);
    virtual void addMember(uint64_t roomID, uint32_t allowFlag, const std::vector<uint32_t>& userIDs);
    virtual void changeGroupName(uint64_t roomID, const std::string& name);
    // Types 1 to 31 of a room among the player's; anything else does nothing.
    virtual void changeConfig(uint64_t roomID, int type, bool on);
    virtual int getLastMessageID() const { return mNewestID; }
    virtual const LeagueTeamInfo& getLeagueTeamInfo() const { return mTeam; }
    virtual void deleteMamber(uint64_t roomID, int userID);
    virtual void appointMamber(uint64_t roomID, int userID);
    virtual int getRemainMemberNum() const { return mRemainMemberNum; }
    virtual void isMember(uint64_t roomID);
    virtual bool getIsMenber() const { return mbIsMember; }
    virtual void getRoomRecruitList(int styleType, int activeTimeType, int leagueClassType, int tsuyoPtType,
                                    const std::string& name);
    virtual void createRecruitment(const ChatRecruitmentParams& params);
    virtual void stopRecruitment(uint64_t roomID);
    virtual void requestRoomApply(uint64_t roomID);
    virtual void getRoomApplyList(uint64_t roomID);
    virtual void denyRoomApply(uint64_t roomID, int userID);

    // Schedules the poll step once after t seconds (at once for t <= 0);
    // false when one is scheduled already.
    bool tryGetMessage(float t);
    // The poll's fetch of at most `count` messages after `messageID`;
    // nothing without a room or while a send is out.
    void requestGetMessage(int messageID, int count);
    // Hands the valid messages of an array to the owner (the newest
    // ChatMsg::kKeptMax of them, in the array's order); their number.
    int decodeMsgList(const Json::Value& list);

    // The owner goes while answers may still come (the queue keeps this
    // node until they have): the poll stops and later answers tell nobody.
    void detachOwner();

    uint64_t getRoomID() const { return mRoomID; }
    int getOldestMessageID() const { return mOldestID; }
    bool isBackwardRemaining() const { return mbBackwardRemaining; }
    int getConnecting() const { return mConnecting; }
    float getPollInterval() const { return mPollInterval; }
    bool isPollScheduled() const { return mbPollScheduled; }

    // The answers.
    void getMsgListCallback(const Json::Value& answer);
    void sendMsgCallback(const Json::Value& answer);
    void getMsgBackwardCallback(const Json::Value& answer);
    void createRoomCallback(const Json::Value& answer);
    void addMemberAnswer(const Json::Value& answer);
    void roomListCallback(const Json::Value& answer);
    void memberListCallback(const Json::Value& answer);
    void leaveAnswer(const Json::Value& answer);
    void renameAnswer(const Json::Value& answer);
    void recruitListCallback(const Json::Value& answer);
    void configAnswer(const Json::Value& answer);
    void expelCallback(const Json::Value& answer);
    void appointCallback(const Json::Value& answer);
    void memberCheckCallback(const Json::Value& answer);
    void createRecruitAnswer(const Json::Value& answer);
    void stopRecruitAnswer(const Json::Value& answer);
    void reRecruitInfoCallback(const Json::Value& answer);
    void recruitInfoCallback(const Json::Value& answer);
    void applyListCallback(const Json::Value& answer);
    void applyAnswer(const Json::Value& answer);
    void denyApplyAnswer(const Json::Value& answer);

protected:
    ChatConnectCtrl(MainController& town, ChatConnectListener& owner) : mTown(town), mpOwner(&owner) {}

private:
    using Callback = void (ChatConnectCtrl::*)(const Json::Value&);
    // The message requests, each counted while it is out.
    enum Family { FAMILY_OTHER, FAMILY_FIRST, FAMILY_GET_MSG, FAMILY_SEND, FAMILY_BACKWARD };
    class Pending;
    friend class Pending;
    // Busy: the waiting mark shows; gzip: the batch asks for a gzip-encoded
    // answer; force: the queue sends at once.
    struct SendFlags {
        bool busy;
        bool gzip;
        bool force;
    };
    static constexpr SendFlags kPlain{false, false, true};
    void queue(ActCmdBase& cmd, Callback callback, SendFlags flags = kPlain, Family family = FAMILY_OTHER);
    void send(ActCmdBase& cmd, Callback callback, int connecting, SendFlags flags = kPlain,
              Family family = FAMILY_OTHER);
    // A request is answered or lost: it no longer counts as out.
    void settle(Family family);
    // The answer being handled was asked for another room (or an earlier
    // visit of this one) than the current.
    bool isForAnotherRoom() const;
    int& countOf(Family family);
    void getMessageScheduleFunc(float dt);
    void scheduleNextPoll();
    void showNotMemberDialog();
    void reenter();
    GroupChatInfo* room(uint64_t roomID) const;
    // Sets the in-flight number to 0 and returns the answer's error code.
    int takeError(bool busyOff);

    MainController& mTown;
    ChatConnectListener* mpOwner;  // never null: a listener that hears nothing once detached
    uint64_t mRoomID = 0;
    int mOldestID = kNoOldestID;
    int mNewestID = 0;
    float mPollInterval = 0.f;
    int mFetchCount = 0;
    bool mbStartInterval = false;
    bool mbBackwardRemaining = true;
    int mFirstFetching = 0;
    int mGettingMsg = 0;  // polls
    int mSendingMsg = 0;
    int mGettingBackward = 0;
    int mOtherRequests = 0;
    int mInFlight = 0;  // every request out
    // Each first fetch or new room is a new visit; an answer is for the visit
    // its request was sent in. A callback called without a request stands
    // for the current one.
    uint64_t mVisit = 0;
    bool mbAnswering = false;
    uint64_t mAnswerVisit = 0;
    bool mbIsMember = true;
    bool mbPollScheduled = false;
    int mConnecting = CONNECTING_NONE;
    LeagueTeamInfo mTeam;
    int mRemainMemberNum = 0;
    uint64_t mExpelRoomID = 0;
};

}  // namespace CslTown
