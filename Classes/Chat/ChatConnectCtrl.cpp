#include "Chat/ChatConnectCtrl.h"

#include <algorithm>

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
constexpr int kErrAddMember = 10262;
// The code is left out of the dialog's text.
constexpr int kNoCode = -1;

int masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

void dialog(const char* id, int code) { ErrorDialog::createForCurScene(id, code, nullptr, nullptr); }

void connectError(int code) { dialog("DLT_ERR_CONNECT", code); }

// "DLT_PHPERR_" followed by the code.
void phpError(int code) { dialog(("DLT_PHPERR_" + std::to_string(code)).c_str(), kNoCode); }

bool isOneOf(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

PlayerInfo* player() { return GetCurrentPlayerInfo(); }

}  // namespace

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
    mFetchCount = masterValue(kMasterValueFetchCount);
    mTeam.reset();
    return true;
}

ChatConnectCtrl::~ChatConnectCtrl() = default;

void ChatConnectCtrl::detachOwner() {
    static ChatConnectListener nobody;
    tryStopIntervalConnection();
    mpOwner = &nobody;
}

GroupChatInfo* ChatConnectCtrl::room(uint64_t roomID) const {
    PlayerInfo* p = player();
    return p && roomID != 0 ? p->mGroupChats.findByID(roomID) : nullptr;
}

void ChatConnectCtrl::queue(ActCmdBase& cmd, Callback callback, SendFlags flags) {
    cmd.setCallback(this, static_cast<SEL_ActCmdCallback>(callback));
    cmd.setAcceptEncoding(flags.gzip);
    if (flags.busy) WaitingMark::waitOn();
    mTown.addActCmd(cmd);
    if (flags.force) mTown.sendActCmdForce();
}

void ChatConnectCtrl::send(ActCmdBase& cmd, Callback callback, int connecting, SendFlags flags) {
    queue(cmd, callback, flags);
    mConnecting = connecting;
}

int ChatConnectCtrl::takeError(bool busyOff) {
    mConnecting = CONNECTING_NONE;
    if (busyOff) WaitingMark::waitOff();
    return ActCmdMgr::msLastErr;
}

void ChatConnectCtrl::showNotMemberDialog() {
    const GroupChatInfo* r = room(mRoomID);
    const char* name = r ? r->mName.c_str() : "";
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->chatNotMemberDialog(name);
    else dialog("DLT_MSG_GCHAT_NOT_MEMBER", kNoCode);
}

void ChatConnectCtrl::reenter() {
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->onResultUnknown();
    else dialog("DLT_ERR_CNCT_FAILED", 0);
}

// --- polling

void ChatConnectCtrl::startIntervalConnection(uint64_t roomID) {
    if (mbStartInterval) return;
    mRoomID = roomID;
    mPollInterval = static_cast<float>(masterValue(kMasterValuePollInterval));
    tryGetMessage(mPollInterval);
    mbStartInterval = true;
}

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
    mbPollScheduled = false;
    requestGetMessage(mNewestID, kPollCount);
}

void ChatConnectCtrl::requestGetMessage(int messageID, int count) {
    if (mRoomID == 0 || mbSendingMsg) return;
    ActCmdGChatGetMessage cmd(mRoomID, messageID, count);
    SendFlags flags = kPlain;
    flags.gzip = true;
    send(cmd, &ChatConnectCtrl::getMsgListCallback, CONNECTING_GET_MSG, flags);
    mbGettingMsg = true;
}

bool ChatConnectCtrl::tryStopIntervalConnection() {
    if (mbStartInterval) {
        mbStartInterval = false;
        unschedule(schedule_selector(ChatConnectCtrl::getMessageScheduleFunc));
        mbPollScheduled = false;
    }
    return true;
}

void ChatConnectCtrl::scheduleNextPoll() {
    if (mbStartInterval) tryGetMessage(mPollInterval);
}

// --- messages

void ChatConnectCtrl::getFirstMessage(uint64_t roomID) {
    mRoomID = roomID;
    mOldestID = kNoOldestID;
    mbBackwardRemaining = true;
    const GroupChatInfo* r = room(roomID);
    mNewestID = r ? r->mMessageID : 0;
    ActCmdGChatGetMessageFirst cmd(roomID, mNewestID, mFetchCount);
    SendFlags flags = kPlain;
    flags.gzip = true;
    send(cmd, &ChatConnectCtrl::getMsgListCallback, CONNECTING_GET_MSG, flags);
}

void ChatConnectCtrl::getMessageBackward() {
    if (!mbBackwardRemaining) return;
    ActChatRoomGetMessageBackward cmd(mRoomID, mOldestID, mFetchCount);
    SendFlags flags = kPlain;
    flags.gzip = true;
    send(cmd, &ChatConnectCtrl::getMsgBackwardCallback, CONNECTING_BACKWARD, flags);
    mbGettingBackward = true;
}

void ChatConnectCtrl::sendMessage(const std::string& text) {
    ActCmdChatRoomSetMessage cmd;
    cmd.mChatRoomID = mRoomID;
    cmd.mMessage = text;
    cmd.mGotMessageID = mNewestID;
    send(cmd, &ChatConnectCtrl::sendMsgCallback, CONNECTING_SEND_MSG);
    mbSendingMsg = true;
}

int ChatConnectCtrl::decodeMsgList(const Json::Value& list) {
    if (!list.isArray()) return 0;
    mpOwner->preAddMessage();
    std::vector<int> ids;
    ids.reserve(list.size());
    for (const Json::Value& element : list) {
        ChatMsg msg;
        msg.initWithJson(element);
        if (msg.messageID <= 0) continue;
        mpOwner->addMessage(msg);
        ids.push_back(msg.messageID);
    }
    std::sort(ids.begin(), ids.end());
    const auto firstNew = std::upper_bound(ids.begin(), ids.end(), mNewestID);
    const int firstNewID = firstNew != ids.end() ? *firstNew : 0;
    if (!ids.empty()) {
        mNewestID = std::max(mNewestID, ids.back());
        mOldestID = std::min(mOldestID, ids.front());
    }
    mpOwner->postAddMessage(firstNewID);
    return static_cast<int>(ids.size());
}

void ChatConnectCtrl::getMsgListCallback(const Json::Value& answer) {
    WaitingMark::waitOff();
    mTeam.reset();
    const int err = ActCmdMgr::msLastErr;
    // Nothing is in flight after any answer, the refusal of a room included:
    // a number left set would hold every later request of the room back.
    mConnecting = CONNECTING_NONE;
    mbGettingMsg = false;
    if (err == kErrNotMember) {
        showNotMemberDialog();
        return;
    }
    if (err == kErrUnknown) reenter();
    else if (err != 0) connectError(err);

    if (!answer.isNull()) {
        GroupChatInfo* r = room(mRoomID);
        const unsigned me = GetCurrentUserID();
        if (masterValue(kMasterValueRecruitment) != 0 && JsonValue::has(answer, "isAppointment")) {
            if (r) r->mCreateUserID = static_cast<int>(me);
            mpOwner->setAppointedHost();
        }
        if (JsonValue::has(answer, "messageList")) {
            decodeMsgList(JsonValue::member(answer, "messageList"));
            if (r) r->mMessageID = mNewestID;
            mpOwner->setHostButton(r && static_cast<unsigned>(r->mCreateUserID) == me);
            mpOwner->setHostButtonBadgeCount(r ? r->mChatRoomApplyCount : 0);
        }
        if (JsonValue::has(answer, "myTeamInfo")) mTeam.initWithJson(JsonValue::member(answer, "myTeamInfo"));
    }
    scheduleNextPoll();
}

void ChatConnectCtrl::sendMsgCallback(const Json::Value& answer) {
    const int err = takeError(false);
    mbSendingMsg = false;
    if (err == kErrNotMember) {
        showNotMemberDialog();
        return;
    }
    if (err == kErrMsgLong) dialog("DLT_MSG_gchat_msg_long", kNoCode);
    mpOwner->sendMessageCallback(err != 0);
    if (answer.isArray() && !answer.empty()) {
        decodeMsgList(answer);
        if (GroupChatInfo* r = room(mRoomID)) r->mMessageID = mNewestID;
    }
    scheduleNextPoll();
}

void ChatConnectCtrl::getMsgBackwardCallback(const Json::Value& answer) {
    mbGettingBackward = false;
    const int err = takeError(false);
    if (err == kErrNotMember) {
        mbBackwardRemaining = false;
        showNotMemberDialog();
        return;
    }
    if (err != 0) connectError(err);
    if (!answer.isArray() || answer.empty()) {
        mbBackwardRemaining = false;
    } else {
        const int count = decodeMsgList(answer);
        if (count == 0) mbBackwardRemaining = false;
        mpOwner->getBackwardCallback(false, count);
    }
    scheduleNextPoll();
}

// --- rooms and members

void ChatConnectCtrl::sendCreateRoom(const char* name, const std::vector<uint32_t>& userIDs) {
    ActCmdChatRoomCreate cmd;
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

void ChatConnectCtrl::getMemberList(uint64_t roomID, bool withRecruitment) {
    ActCmdChatRoomMember members(roomID);
    SendFlags later = kPlain;
    later.force = false;
    queue(members, &ChatConnectCtrl::memberListCallback, later);
    if (GroupChatInfo* r = withRecruitment ? room(roomID) : nullptr) {
        r->mMessageID = mNewestID;
        if (static_cast<unsigned>(r->mCreateUserID) == GetCurrentUserID() &&
            masterValue(kMasterValueRecruitment) != 0) {
            mpOwner->clearRecruitmentInfo();
            mpOwner->clearRecruitmentHistory();
            ActCmdChatRoomRecruitInfo info(roomID);
            queue(info, &ChatConnectCtrl::recruitInfoCallback, later);
            ActCmdChatRoomReRecruitInfo history(roomID);
            queue(history, &ChatConnectCtrl::reRecruitInfoCallback, later);
        }
    }
    mTown.sendActCmdForce();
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
    mExpelRoomID = roomID;
    send(cmd, &ChatConnectCtrl::expelCallback, CONNECTING_EXPEL, flags);
}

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

void ChatConnectCtrl::appointCallback(const Json::Value&) {
    const int err = takeError(true);
    if (err == kErrReentry2 || err == kErrUnknown) reenter();
    else if (err == kErrHost) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->changeHostCallback(err != 0);
}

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
    if (answer.isNull() || (answer.isObject() && answer.empty())) return;
    ChatRecruitmentParams params;
    params.initWithJson(answer);
    mpOwner->setRecruitmentHistory(params);
}

void ChatConnectCtrl::recruitInfoCallback(const Json::Value& answer) {
    const int err = takeError(false);
    if (err != 0) connectError(err);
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
    if (err == kErrReentry4) reenter();
    else if (err == 10254) phpError(err);
    else if (err != 0) connectError(err);
    mpOwner->denyRoomApplyCallback(err != 0);
}

}  // namespace CslTown
