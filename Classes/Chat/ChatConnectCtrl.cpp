/*
 * Sends the group chat's requests, polls the room shown and passes the answers to a
 * ChatConnectListener. A request method fills a command; queue() ties it to a Pending, which
 * counts it as out and later calls the matching callback. Callbacks read the error through
 * takeError(), show a dialog where one is due and report to mpOwner. mVisit tells answers of the
 * room shown from those of a room left, while mNewestID and mOldestID bound the messages known.
 * Polling is a chain: an answer schedules the next poll, so getFirstMessage() should set up the
 * room before startIntervalConnection() starts it.
 */
#include "Chat/ChatConnectCtrl.h"

#include <algorithm>
#include <cstddef>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/ChatActCmd.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// Error codes of the chat's answers.
constexpr int kErrNgName = 10006;
constexpr int kErrInfoFailed = 10001;
constexpr int kErrReentry2 = 10002;
constexpr int kErrReentry4 = 10004;
constexpr int kErrMemberFull = 10242;
constexpr int kErrHost = 10243;
constexpr int kErrMemberAdd = 10244;
constexpr int kErrRemove = 10245;
constexpr int kErrMsgLong = 10246;
constexpr int kErrNameLong = 10248;
constexpr int kErrNotMember = 10249;
constexpr int kErrUnknown = 10250;
constexpr int kErrExpelLeague = 10251;
constexpr int kErrExpelTournament = 10252;
// Codes without a constant, such as 10254, stand as plain numbers in the recruitment callbacks,
// where phpError() makes the text's ID from the number itself.
constexpr int kErrAddMember = 10262;
// The code is left out of the dialog's text.
constexpr int kNoCode = -1;

// Gives 0 when the master data isn't there, the same value callers treat as "switched off", so
// they need no null test.
int masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// The ID may point into a temporary string, as phpError() passes one: it lives until this call
// returns, not longer.
void dialog(const char* id, int code) { ErrorDialog::createForCurScene(id, code, nullptr, nullptr); }

void connectError(int code) { dialog("DLT_ERR_CONNECT", code); }

// "DLT_PHPERR_" followed by the code.
void phpError(int code) { dialog(("DLT_PHPERR_" + std::to_string(code)).c_str(), kNoCode); }

bool isOneOf(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

PlayerInfo* player() { return GetCurrentPlayerInfo(); }

}  // namespace

// The target of one request: it keeps the room the request was for, so that
// an answer coming after a room change is known as another room's, and it
// keeps the connection alive until the answer has come (or been dropped).
class ChatConnectCtrl::Pending : public engine::Ref {
public:
    // The visit is copied when the request is made, not when it is answered. The counts go up here
    // too, so a request counts as out before it is even added to the batch.
    Pending(ChatConnectCtrl& owner, Callback callback, Family family)
        : mOwner(owner), mCallback(callback), mFamily(family), mVisit(owner.mVisit) {
        mOwner.retain();
        ++mOwner.countOf(family);
        ++mOwner.mInFlight;
    }
    ~Pending() override {
        // Dropped unanswered (a lost batch): it is out no more.
        if (!mbAnswered) mOwner.settle(mFamily);
        // Must stay last: this may be the final reference to the owner, and settle() still writes
        // to its counts.
        mOwner.release();
    }
    void answer(const Json::Value& value) {
        // Set first so that the destructor doesn't settle the same request a second time.
        mbAnswered = true;
        // Comes before the callback because scheduleNextPoll() checks the fetch counts. Settled
        // later, a poll's answer would still count itself as out and the next poll would not be
        // scheduled.
        mOwner.settle(mFamily);
        // The visit is lent to the owner for the length of the callback; outside it
        // isForAnotherRoom() is false whatever mAnswerVisit holds.
        mOwner.mbAnswering = true;
        mOwner.mAnswerVisit = mVisit;
        (mOwner.*mCallback)(value);
        mOwner.mbAnswering = false;
    }

private:
    ChatConnectCtrl& mOwner;
    Callback mCallback;
    Family mFamily;
    uint64_t mVisit;
    bool mbAnswered = false;
};

// Returns an autoreleased object, or null if init() fails. The caller has to retain it or add it
// to a parent to keep it beyond the current pool.
ChatConnectCtrl* ChatConnectCtrl::create(MainController& town, ChatConnectListener& owner) {
    auto* ctrl = new ChatConnectCtrl(town, owner);
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

bool ChatConnectCtrl::init() {
    if (!engine::Node::init()) return false;
    // Read once here, so a later change of the master data doesn't reach this controller's
    // fetches. The poll interval, by contrast, is read at each start of polling.
    mFetchCount = masterValue(kMasterValueFetchCount);
    mTeam.reset();
    return true;
}

ChatConnectCtrl::~ChatConnectCtrl() = default;

// For an owner that goes away while answers may still come. Callbacks use mpOwner without a null
// test, so it is pointed at a static listener that outlives every controller.
void ChatConnectCtrl::detachOwner() {
    static ChatConnectListener nobody;
    tryStopIntervalConnection();
    mpOwner = &nobody;
}

// Null for room 0, for an unknown room or without a player, so callers test the result. The
// pointer leads into the player's own list, and changes made through it are changes to that room.
GroupChatInfo* ChatConnectCtrl::room(uint64_t roomID) const {
    PlayerInfo* p = player();
    return p && roomID != 0 ? p->mGroupChats.findByID(roomID) : nullptr;
}

// Returns a reference so that counting up in Pending and down in settle() use the same mapping.
// Families without a case share mOtherRequests.
int& ChatConnectCtrl::countOf(Family family) {
    switch (family) {
        case FAMILY_FIRST: return mFirstFetching;
        case FAMILY_GET_MSG: return mGettingMsg;
        case FAMILY_SEND: return mSendingMsg;
        case FAMILY_BACKWARD: return mGettingBackward;
        default: break;
    }
    return mOtherRequests;
}

// Ends one request, answered or dropped. With a poll and a send both out, mInFlight goes from 2 to
// 1 and mConnecting stays; the second answer brings it to 0 and clears the number.
void ChatConnectCtrl::settle(Family family) {
    int& count = countOf(family);
    if (count > 0) --count;
    if (mInFlight > 0) --mInFlight;
    if (mInFlight == 0) mConnecting = CONNECTING_NONE;
}

// A request made on visit 3 and answered after getFirstMessage() moved to visit 4 compares 3 with
// 4 and counts as another room's. That holds even when the same room was opened again, since its
// ID window was reset too.
bool ChatConnectCtrl::isForAnotherRoom() const { return mbAnswering && mAnswerVisit != mVisit; }

// The command is a local of the caller and is gone when that returns, so nothing may keep its
// address. A request queued with busy needs a callback that calls takeError(true), or the waiting
// mark stays on.
void ChatConnectCtrl::queue(ActCmdBase& cmd, Callback callback, SendFlags flags, Family family) {
    auto* pending = new Pending(*this, callback, family);
    pending->autorelease();
    cmd.setCallback(pending, static_cast<SEL_ActCmdCallback>(&Pending::answer));
    cmd.setAcceptEncoding(flags.gzip);
    if (flags.busy) WaitingMark::waitOn();
    mTown.addActCmd(cmd);
    if (flags.force) mTown.sendActCmdForce();
}

void ChatConnectCtrl::send(ActCmdBase& cmd, Callback callback, int connecting, SendFlags flags, Family family) {
    queue(cmd, callback, flags, family);
    // One number for all requests: a newer one replaces it while the older is still out.
    mConnecting = connecting;
}

// Callbacks call this before they show or report something, and keep the result: msLastErr is a
// single static shared by all answers.
int ChatConnectCtrl::takeError(bool busyOff) {
    // The number stays while another request is out: whoever waits for the
    // connection waits for every answer.
    if (mInFlight == 0) mConnecting = CONNECTING_NONE;
    if (busyOff) WaitingMark::waitOff();
    return ActCmdMgr::msLastErr;
}

void ChatConnectCtrl::showNotMemberDialog() {
    const GroupChatInfo* r = room(mRoomID);
    const char* name = r ? r->mName.c_str() : "";
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->chatNotMemberDialog(name);
    else dialog("DLT_MSG_GCHAT_NOT_MEMBER", kNoCode);
}

// Hands over to the town's own handling of an unknown result; the plain dialog is for when no town
// exists.
void ChatConnectCtrl::reenter() {
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->onResultUnknown();
    else dialog("DLT_ERR_CNCT_FAILED", 0);
}

// --- polling

void ChatConnectCtrl::startIntervalConnection(uint64_t roomID) {
    // A second start changes nothing, not even the room; stop the polling first to move it to
    // another one.
    if (mbStartInterval) return;
    // After getFirstMessage(7) a start for room 7 keeps the visit, so the first fetch's answer
    // still counts. A start for room 8 would make that answer another room's.
    if (roomID != mRoomID) ++mVisit;
    mRoomID = roomID;
    // A value of 0 (or none) would poll again the moment an answer came.
    mPollInterval = std::max(static_cast<float>(masterValue(kMasterValuePollInterval)), kMinPollInterval);
    // The first poll goes out one interval from now, not at once.
    tryGetMessage(mPollInterval);
    mbStartInterval = true;
}

// Lets one scheduled poll exist at a time and returns false if there is one already. With t at 0
// or below the poll is made within this call.
bool ChatConnectCtrl::tryGetMessage(float t) {
    if (mbPollScheduled) return false;
    if (t > 0.f) {
        mbPollScheduled = true;
        scheduleOnce(schedule_selector(ChatConnectCtrl::getMessageScheduleFunc), t);
    } else {
        getMessageScheduleFunc(0.f);
    }
    return true;
}

void ChatConnectCtrl::getMessageScheduleFunc(float) {
    // Cleared before the request so that the answer can schedule the next poll.
    mbPollScheduled = false;
    requestGetMessage(mNewestID, kPollCount);
}

void ChatConnectCtrl::requestGetMessage(int messageID, int count) {
    // No poll goes out while a line is being sent, as that answer brings messages too;
    // sendMsgCallback() takes the polling up again.
    if (mRoomID == 0 || mSendingMsg > 0) return;
    ActCmdGChatGetMessage cmd(mRoomID, messageID, count);
    SendFlags flags = kPlain;
    flags.gzip = true;
    send(cmd, &ChatConnectCtrl::getMsgListCallback, CONNECTING_GET_MSG, flags, FAMILY_GET_MSG);
}

// Returns true whether or not polling was on. A poll already out isn't recalled: its answer is
// still handled, but scheduleNextPoll() then finds mbStartInterval false and the chain ends.
bool ChatConnectCtrl::tryStopIntervalConnection() {
    if (mbStartInterval) {
        mbStartInterval = false;
        unschedule(schedule_selector(ChatConnectCtrl::getMessageScheduleFunc));
        mbPollScheduled = false;
    }
    return true;
}

// If a send is answered while a poll is out, mGettingMsg is 1 and nothing is scheduled here; the
// poll's own answer finds 0 and schedules the next.
void ChatConnectCtrl::scheduleNextPoll() {
    // One poll at a time: a fetch still out schedules the next itself.
    if (mbStartInterval && mGettingMsg == 0 && mFirstFetching == 0) tryGetMessage(mPollInterval);
}

// --- messages

void ChatConnectCtrl::getFirstMessage(uint64_t roomID) {
    // What is still out for the room shown before belongs to it alone.
    ++mVisit;
    mRoomID = roomID;
    // The start value has to lie above real message IDs, because decodeMsgList() lowers it with
    // min().
    mOldestID = kNoOldestID;
    mbBackwardRemaining = true;
    const GroupChatInfo* r = room(roomID);
    // Starts from the last message read in this room, so that decodeMsgList() can tell which
    // message is the first unread one. An unknown room starts from 0.
    mNewestID = r ? r->mMessageID : 0;
    ActCmdGChatGetMessageFirst cmd(roomID, mNewestID, mFetchCount);
    SendFlags flags = kPlain;
    flags.gzip = true;
    // Sent after the visit was raised, so this request carries the new visit and its own answer is
    // accepted.
    send(cmd, &ChatConnectCtrl::getMsgListCallback, CONNECTING_GET_MSG, flags, FAMILY_FIRST);
}

// Asks from the oldest message known. Once a callback has cleared mbBackwardRemaining nothing is
// sent until getFirstMessage() sets it again.
void ChatConnectCtrl::getMessageBackward() {
    if (!mbBackwardRemaining) return;
    ActChatRoomGetMessageBackward cmd(mRoomID, mOldestID, mFetchCount);
    SendFlags flags = kPlain;
    flags.gzip = true;
    send(cmd, &ChatConnectCtrl::getMsgBackwardCallback, CONNECTING_BACKWARD, flags, FAMILY_BACKWARD);
}

void ChatConnectCtrl::sendMessage(const std::string& text) {
    ActCmdChatRoomSetMessage cmd;
    cmd.mChatRoomID = mRoomID;
    cmd.mMessage = text;
    cmd.mGotMessageID = mNewestID;
    // FAMILY_SEND raises mSendingMsg, which is what holds the polls back until the answer.
    send(cmd, &ChatConnectCtrl::sendMsgCallback, CONNECTING_SEND_MSG, kPlain, FAMILY_SEND);
}

// Hands a list of messages to the listener, widens the window of known IDs and returns how many
// were handed over. It serves the first fetch, polls, backward fetches and sent lines alike.
int ChatConnectCtrl::decodeMsgList(const Json::Value& list) {
    // Leaves before preAddMessage(), so that each preAddMessage() has its postAddMessage().
    if (!list.isArray()) return 0;
    mpOwner->preAddMessage();
    std::vector<ChatMsg> valid;
    valid.reserve(std::min<size_t>(list.size(), ChatMsg::kKeptMax));
    for (const Json::Value& element : list) {
        valid.emplace_back();
        valid.back().initWithJson(element);
        // Elements are parsed in place and taken out again when no positive ID came of it.
        if (valid.back().messageID <= 0) valid.pop_back();
    }
    // A room shows no more than it keeps: an oversized answer hands over its
    // newest, and the older ones stay for a fetch of older messages. Only
    // the lowest kept number is needed, not the numbers in order.
    if (valid.size() > static_cast<size_t>(ChatMsg::kKeptMax)) {
        // The numbers are copied because nth_element() reorders its range, while the messages must
        // stay in the answer's order.
        std::vector<int> ids;
        ids.reserve(valid.size());
        for (const ChatMsg& msg : valid) ids.push_back(msg.messageID);
        // The kKeptMax highest numbers lie from here to the end. If 3 were kept of 4, 7, 7, 9, 8,
        // this is index 2 and the lowest kept number is 7.
        const auto lowestAt = ids.end() - ChatMsg::kKeptMax;
        std::nth_element(ids.begin(), lowestAt, ids.end());
        const int lowest = *lowestAt;
        // Equal numbers at the border could let too many through. In that example the upper part
        // holds one 7, so the first 7 is kept, the second dropped, and 7, 9, 8 remain in their
        // order.
        size_t ties = static_cast<size_t>(std::count(lowestAt, ids.end(), lowest));
        size_t kept = 0;
        for (size_t i = 0; i < valid.size(); ++i) {
            const int id = valid[i].messageID;
            if (id < lowest) continue;
            if (id == lowest) {
                if (ties == 0) continue;
                --ties;
            }
            // Closes the gaps in place. kept never runs ahead of i, so no message still to be
            // looked at is overwritten; the test avoids moving a message onto itself.
            if (kept != i) valid[kept] = std::move(valid[i]);
            ++kept;
        }
        valid.erase(valid.begin() + static_cast<std::ptrdiff_t>(kept), valid.end());
    }
    for (const ChatMsg& msg : valid) mpOwner->addMessage(msg);
    // The first new one is the lowest number above the newest known.
    int firstNewID = 0;
    // Has to run before mNewestID is raised below, or nothing would count as new. With 40 known, a
    // list of 38 to 45 gives 41; a list without newer messages gives 0.
    for (const ChatMsg& msg : valid) {
        const int id = msg.messageID;
        if (id > mNewestID && (firstNewID == 0 || id < firstNewID)) firstNewID = id;
    }
    if (!valid.empty()) {
        // The list isn't taken to be sorted, hence the search for both ends. Both iterators are
        // read, so the list must not be empty.
        const auto [oldest, newest] = std::minmax_element(
            valid.begin(), valid.end(), [](const ChatMsg& a, const ChatMsg& b) { return a.messageID < b.messageID; });
        // The window only widens: older messages from a backward fetch lower mOldestID and leave
        // mNewestID where it is.
        mNewestID = std::max(mNewestID, newest->messageID);
        mOldestID = std::min(mOldestID, oldest->messageID);
    }
    mpOwner->postAddMessage(firstNewID);
    return static_cast<int>(valid.size());
}

// Answers both the first fetch and the polls, then carries the poll chain on or ends it.
void ChatConnectCtrl::getMsgListCallback(const Json::Value& answer) {
    WaitingMark::waitOff();
    const int err = takeError(false);
    // Another room's answer: the room shown now keeps its list, its window
    // and its last read message.
    if (isForAnotherRoom()) {
        scheduleNextPoll();
        return;
    }
    // Emptied before the answer is read, so an answer without "myTeamInfo" leaves no team from an
    // earlier one.
    mTeam.reset();
    if (err == kErrNotMember) {
        showNotMemberDialog();
        return;
    }
    // A refused poll would keep asking behind its dialog, one more dialog
    // each time: the poll stops until the room view starts it again.
    const bool keepPolling = err == 0;
    if (err == kErrUnknown) reenter();
    else if (err != 0) connectError(err);

    // The parts are read one by one and independently of err: data that comes along with an error
    // is still used.
    if (!answer.isNull()) {
        GroupChatInfo* r = room(mRoomID);
        const unsigned me = GetCurrentUserID();
        // The key's presence is what counts, not its value. This comes before the message list
        // because setHostButton() below compares the mCreateUserID set here.
        if (masterValue(kMasterValueRecruitment) != 0 && JsonValue::has(answer, "isAppointment")) {
            if (r) r->mCreateUserID = static_cast<int>(me);
            mpOwner->setAppointedHost();
        }
        if (JsonValue::has(answer, "messageList")) {
            decodeMsgList(JsonValue::member(answer, "messageList"));
            // Stored after decoding has raised mNewestID; the next getFirstMessage() for this room
            // starts from it.
            if (r) r->mMessageID = mNewestID;
            mpOwner->setHostButton(r && static_cast<unsigned>(r->mCreateUserID) == me);
            mpOwner->setHostButtonBadgeCount(r ? r->mChatRoomApplyCount : 0);
        }
        if (JsonValue::has(answer, "myTeamInfo")) mTeam.initWithJson(JsonValue::member(answer, "myTeamInfo"));
    }
    if (keepPolling) scheduleNextPoll();
    else tryStopIntervalConnection();
}

void ChatConnectCtrl::sendMsgCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (isForAnotherRoom()) {
        // The send button comes back; the line belongs to the room left.
        mpOwner->sendMessageCallback(err != 0);
        scheduleNextPoll();
        return;
    }
    if (err == kErrNotMember) {
        showNotMemberDialog();
        return;
    }
    // The other errors get no dialog here and reach the listener as the flag alone.
    if (err == kErrMsgLong) dialog("DLT_MSG_gchat_msg_long", kNoCode);
    mpOwner->sendMessageCallback(err != 0);
    // Here the answer is the bare array, while a poll's list sits under "messageList".
    if (answer.isArray() && !answer.empty()) {
        decodeMsgList(answer);
        if (GroupChatInfo* r = room(mRoomID)) r->mMessageID = mNewestID;
    }
    scheduleNextPoll();
}

void ChatConnectCtrl::getMsgBackwardCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (isForAnotherRoom()) {
        scheduleNextPoll();
        return;
    }
    if (err == kErrNotMember) {
        mbBackwardRemaining = false;
        showNotMemberDialog();
        return;
    }
    if (err != 0) connectError(err);
    // Nothing older came, so the view stops asking; an answer that isn't an array ends it as well.
    if (!answer.isArray() || answer.empty()) {
        mbBackwardRemaining = false;
    } else {
        const int count = decodeMsgList(answer);
        // A list without one usable message leaves mOldestID unchanged, and asking again would
        // repeat the same request.
        if (count == 0) mbBackwardRemaining = false;
        mpOwner->getBackwardCallback(false, count);
    }
    scheduleNextPoll();
}

// --- rooms and members

void ChatConnectCtrl::sendCreateRoom(const char* name, const std::vector<uint32_t>& userIDs) {
    ActCmdChatRoomCreate cmd;
    // A null name becomes an empty one, since a std::string can't be made from a null pointer.
    cmd.mRoomName = name ? name : "";
    cmd.mMembers = userIDs;
    send(cmd, &ChatConnectCtrl::createRoomCallback, CONNECTING_CREATE_ROOM);
}

void ChatConnectCtrl::createRoomCallback(const Json::Value& answer) {
    const int err = takeError(false);
    switch (err) {
        case kErrNgName: dialog("DLT_ENTRY_NG_NAME", kNoCode); break;
        case kErrMemberFull: dialog("DLT_MSG_gchat_member_full", kNoCode); break;
        case kErrMemberAdd: dialog("DLT_MSG_gchat_member_add_faild", kNoCode); break;
        case kErrNameLong: dialog("DLT_MSG_gchat_roomname_long", kNoCode); break;
        default: break;
    }
    const Json::Value& id = JsonValue::member(answer, "chatRoomID");
    uint64_t roomID = 0;
    // A number that arrives as negative keeps its 64 bits through the cast: -2 becomes
    // 18446744073709551614. An answer without a whole number leaves 0, which room() treats as no
    // room.
    if (id.isUInt64()) roomID = id.asUInt64();
    else if (id.isInt64()) roomID = static_cast<uint64_t>(id.asInt64());
    mpOwner->sendCreateRoomCallback(err != 0, roomID);
}

void ChatConnectCtrl::addMember(uint64_t roomID, uint32_t allowFlag, const std::vector<uint32_t>& userIDs) {
    ActCmdChatRoomAddMember cmd;
    cmd.mApplyAllow = allowFlag ? 1 : 0;
    cmd.mChatRoomID = roomID;
    cmd.mMembers = userIDs;
    send(cmd, &ChatConnectCtrl::addMemberAnswer, CONNECTING_ADD_MEMBER);
}

void ChatConnectCtrl::addMemberAnswer(const Json::Value&) {
    const int err = takeError(false);
    switch (err) {
        case kErrInfoFailed: dialog("DLT_MSG_gchat_info_failed", kNoCode); break;
        case kErrMemberFull: dialog("DLT_MSG_gchat_member_too_many", kNoCode); break;
        case kErrMemberAdd: dialog("DLT_MSG_gchat_member_already", kNoCode); break;
        // Shown under "DLT_PHPERR_10262"; a code not listed here reaches the listener without a
        // dialog.
        case kErrAddMember: phpError(err); break;
        default: break;
    }
    mpOwner->addMemberCallback(err != 0);
}

void ChatConnectCtrl::getGroupChatInfo() {
    ActCmdChatRoomList cmd;
    send(cmd, &ChatConnectCtrl::roomListCallback, CONNECTING_ROOM_LIST);
}

void ChatConnectCtrl::roomListCallback(const Json::Value&) {
    const int err = takeError(false);
    if (err != 0) connectError(err);
    mpOwner->getGroupChatInfoCallback(err != 0);
}

// Queues one to three requests without forcing them out, then sends them in one go. The
// recruitment pair is added when asked for, when the player is the room's mCreateUserID and when
// the master value is on.
void ChatConnectCtrl::getMemberList(uint64_t roomID, bool withRecruitment) {
    ActCmdChatRoomMember members(roomID);
    SendFlags later = kPlain;
    later.force = false;
    queue(members, &ChatConnectCtrl::memberListCallback, later);
    if (GroupChatInfo* r = withRecruitment ? room(roomID) : nullptr) {
        r->mMessageID = mNewestID;
        if (static_cast<unsigned>(r->mCreateUserID) == GetCurrentUserID() &&
            masterValue(kMasterValueRecruitment) != 0) {
            // The old data goes first, because the two callbacks return without calling the
            // listener when the answer is empty.
            mpOwner->clearRecruitmentInfo();
            mpOwner->clearRecruitmentHistory();
            ActCmdChatRoomRecruitInfo info(roomID);
            queue(info, &ChatConnectCtrl::recruitInfoCallback, later);
            ActCmdChatRoomReRecruitInfo history(roomID);
            queue(history, &ChatConnectCtrl::reRecruitInfoCallback, later);
        }
    }
    mTown.sendActCmdForce();
    // These requests went through queue() and not send(), so the number is set by hand.
    mConnecting = CONNECTING_MEMBER_LIST;
}

void ChatConnectCtrl::memberListCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (err != 0) connectError(err);
    if (answer.isArray()) mpOwner->setMemberList(answer);
}

void ChatConnectCtrl::leave(uint64_t roomID) {
    ActCmdChatRoomRemoveMember cmd;
    cmd.mChatRoomID = roomID;
    cmd.mMembers = {GetCurrentUserID()};
    send(cmd, &ChatConnectCtrl::leaveAnswer, CONNECTING_LEAVE);
}

void ChatConnectCtrl::leaveAnswer(const Json::Value&) {
    const int err = takeError(false);
    if (err == kErrRemove) dialog("DLT_MSG_gchat_remove_faild", kNoCode);
    mpOwner->leaveCallback(err != 0);
}

void ChatConnectCtrl::changeGroupName(uint64_t roomID, const std::string& name) {
    ActCmdChatRoomRename cmd;
    cmd.mRoomName = name;
    cmd.mChatRoomID = roomID;
    send(cmd, &ChatConnectCtrl::renameAnswer, CONNECTING_RENAME);
}

void ChatConnectCtrl::renameAnswer(const Json::Value&) {
    const int err = takeError(false);
    if (err == kErrNgName) dialog("DLT_ENTRY_NG_NAME", kNoCode);
    else if (err == kErrNameLong) dialog("DLT_MSG_gchat_roomname_long", kNoCode);
    mpOwner->renameCallback(err != 0);
}

void ChatConnectCtrl::changeConfig(uint64_t roomID, int type, bool on) {
    // Types count from 1 and are shifted by one less, so 31 is the last accepted: type 3 is bit
    // value 4, which turns a set of 1 into 5, or 5 back into 1. A type out of range or an unknown
    // room sends nothing, and no callback follows.
    if (type < 1 || type > 31) return;
    GroupChatInfo* r = room(roomID);
    if (!r) return;
    const unsigned bit = 1u << (type - 1);
    if (on) r->mNotification |= bit;
    else r->mNotification &= ~bit;
    ActCmdChatRoomSetNotification cmd;
    cmd.mChatRoomID = roomID;
    cmd.mNotification = r->mNotification;
    send(cmd, &ChatConnectCtrl::configAnswer, CONNECTING_CONFIG);
}

void ChatConnectCtrl::configAnswer(const Json::Value&) { mpOwner->changeConfigCallback(takeError(false) != 0); }

void ChatConnectCtrl::deleteMamber(uint64_t roomID, int userID) {
    CslTownActCmdChatMemberDelete cmd;
    cmd.mChatRoomID = roomID;
    cmd.mMember = userID;
    SendFlags flags = kPlain;
    flags.busy = true;
    // Kept for expelCallback(), which gets only the answer and needs the room's member count.
    mExpelRoomID = roomID;
    send(cmd, &ChatConnectCtrl::expelCallback, CONNECTING_EXPEL, flags);
}

// The result is left in mRemainMemberNum; the listener isn't called.
void ChatConnectCtrl::expelCallback(const Json::Value& answer) {
    const int err = takeError(true);
    const GroupChatInfo* r = room(mExpelRoomID);
    if (err == kErrExpelLeague || err == kErrExpelTournament) {
        mRemainMemberNum = r ? r->mMemberCount : 0;
        dialog(err == kErrExpelLeague ? "DLT_MSG_GCHAT_DEPORTATION_ERROR_LEAGUE"
                                      : "DLT_MSG_GCHAT_DEPORTATION_ERROR_TOURNAMENT",
               kNoCode);
    } else if (err != 0) {
        // Nobody left the room: its count stays.
        mRemainMemberNum = r ? r->mMemberCount : 0;
        connectError(err);
    } else {
        // The count less one, such as 11 for 12, is set before "memberCount" is read into the same
        // field.
        mRemainMemberNum = r ? r->mMemberCount - 1 : 0;
        JsonValue::readInt(answer, "memberCount", mRemainMemberNum);
    }
}

void ChatConnectCtrl::appointMamber(uint64_t roomID, int userID) {
    CslTownActCmdChatMemberAppoint cmd;
    cmd.mChatRoomID = roomID;
    cmd.mHostUserID = userID;
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::appointCallback, CONNECTING_APPOINT, flags);
}

// Two codes lead to reenter(), the host error to its numbered text, the rest to the connection
// dialog; the listener is told in each case.
void ChatConnectCtrl::appointCallback(const Json::Value&) {
    const int err = takeError(true);
    if (err == kErrReentry2 || err == kErrUnknown) reenter();
    else if (err == kErrHost) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->changeHostCallback(err != 0);
}

// The result is left in mbIsMember. With the check switched off it is true at once; otherwise it
// keeps its former value until memberCheckCallback() runs.
void ChatConnectCtrl::isMember(uint64_t roomID) {
    if (masterValue(kMasterValueMemberCheck) == 0) {
        mbIsMember = true;
        return;
    }
    CslTownActCmdCheckChatRoomMember cmd(roomID);
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::memberCheckCallback, CONNECTING_MEMBER_CHECK, flags);
}

void ChatConnectCtrl::memberCheckCallback(const Json::Value&) {
    const int err = takeError(true);
    // Only the "not member" code makes this false. After another error the player still counts as
    // a member, behind the connection dialog.
    mbIsMember = true;
    if (err == kErrNotMember) {
        showNotMemberDialog();
        mbIsMember = false;
    } else if (err != 0) {
        connectError(err);
    }
}

// --- recruitment

void ChatConnectCtrl::getRoomRecruitList(int styleType, int activeTimeType, int leagueClassType, int tsuyoPtType,
                                         const std::string& name) {
    CslTownActCmdChatRoomRecruitList cmd;
    cmd.mStyleType = styleType;
    cmd.mActiveTimeType = activeTimeType;
    cmd.mLeagueClassType = leagueClassType;
    cmd.mTsuyoPtType = tsuyoPtType;
    cmd.mChatRoomName = name;
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::recruitListCallback, CONNECTING_RECRUIT_LIST, flags);
}

void ChatConnectCtrl::recruitListCallback(const Json::Value& answer) {
    const int err = takeError(true);
    if (err != 0) connectError(err);
    // The list may sit under its key or be the answer itself. The listener is called after an
    // error too.
    mpOwner->setRecruitList(JsonValue::has(answer, "chatRoomRecruitList") ? JsonValue::member(answer, "chatRoomRecruitList")
                                                                        : answer);
}

void ChatConnectCtrl::createRecruitment(const ChatRecruitmentParams& params) {
    ActCmdChatRoomCreateRecruit cmd(params);
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::createRecruitAnswer, CONNECTING_CREATE_RECRUIT, flags);
}

void ChatConnectCtrl::createRecruitAnswer(const Json::Value&) {
    const int err = takeError(true);
    if (err == kErrNgName) dialog("DLT_MSG_RECRUITMENT_NG_WORD", kNoCode);
    else if (err == kErrMemberFull) dialog("DLT_MSG_gchat_member_full", kNoCode);
    else if (err == kErrUnknown) reenter();
    else if (isOneOf(err, {10254, 10255, 10256, 10257})) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->createRecruitmentCallback(err != 0);
}

void ChatConnectCtrl::stopRecruitment(uint64_t roomID) {
    ActCmdChatRoomStopRecruit cmd(roomID);
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::stopRecruitAnswer, CONNECTING_STOP_RECRUIT, flags);
}

void ChatConnectCtrl::stopRecruitAnswer(const Json::Value&) {
    const int err = takeError(true);
    if (err == kErrUnknown) reenter();
    else if (err == 10254) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->stopRecruitmentCallback(err != 0);
}

void ChatConnectCtrl::reRecruitInfoCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (err != 0) connectError(err);
    // Null and an empty object mean there is no history; the listener keeps the cleared state from
    // getMemberList().
    if (answer.isNull() || (answer.isObject() && answer.empty())) return;
    ChatRecruitmentParams params;
    params.initWithJson(answer);
    mpOwner->setRecruitmentHistory(params);
}

void ChatConnectCtrl::recruitInfoCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (err != 0) connectError(err);
    // As with the history, an empty answer leaves the recruitment info cleared.
    if (answer.isNull() || (answer.isObject() && answer.empty())) return;
    ChatRecruitmentInfo info;
    info.initWithJson(answer);
    mpOwner->setRecruitmentInfo(info);
}

void ChatConnectCtrl::getRoomApplyList(uint64_t roomID) {
    ActCmdChatRoomApplyList cmd(roomID);
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::applyListCallback, CONNECTING_APPLY_LIST, flags);
}

void ChatConnectCtrl::applyListCallback(const Json::Value& answer) {
    const int err = takeError(true);
    if (err != 0) connectError(err);
    mpOwner->setApplyList(JsonValue::has(answer, "chatRoomApplyList") ? JsonValue::member(answer, "chatRoomApplyList")
                                                                    : answer);
}

void ChatConnectCtrl::requestRoomApply(uint64_t roomID) {
    ActCmdChatRoomApply cmd(roomID);
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::applyAnswer, CONNECTING_APPLY, flags);
}

void ChatConnectCtrl::applyAnswer(const Json::Value&) {
    const int err = takeError(true);
    // The order matters only for the last branch: it takes each error not named above it, so a new
    // code with its own text has to be tested before it.
    if (err == kErrInfoFailed) dialog("DLT_MSG_gchat_info_failed", kNoCode);
    else if (err == kErrReentry2) reenter();
    else if (err == kErrMemberFull) dialog("DLT_MSG_gchat_member_full", kNoCode);
    else if (isOneOf(err, {10253, 10254, 10258, 10259, 10263})) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->requestRoomApplyCallback(err != 0);
}

void ChatConnectCtrl::denyRoomApply(uint64_t roomID, int userID) {
    ActCmdChatRoomDenyApply cmd;
    cmd.mChatRoomID = roomID;
    cmd.mTargetUserID = userID;
    SendFlags flags = kPlain;
    flags.busy = true;
    send(cmd, &ChatConnectCtrl::denyApplyAnswer, CONNECTING_DENY_APPLY, flags);
}

void ChatConnectCtrl::denyApplyAnswer(const Json::Value&) {
    const int err = takeError(true);
    // Here kErrReentry4 leads to reenter(), while applying and appointing use kErrReentry2.
    if (err == kErrReentry4) reenter();
    else if (err == 10254) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->denyRoomApplyCallback(err != 0);
}

}  // namespace CslTown
