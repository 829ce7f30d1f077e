// Feeds an arbitrary answer to the group chat's records (message, team,
// recruitment and recruitment list) and to every answer callback of the
// chat connection, as the whole answer and as each member of an object.
#include <cstddef>
#include <cstdint>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "Chat/ChatConnectCtrl.h"
#include "Util/JsonValue.h"

namespace {

class Owner : public CslTown::ChatConnectListener {
public:
    void addMessage(const CslTown::ChatMsg& msg) override { last = msg.messageID; }
    int last = 0;
};

void feed(CslTown::ChatConnectCtrl& c, const Json::Value& v) {
    CslTown::ChatMsg msg;
    msg.initWithJson(v);
    CslTown::LeagueTeamInfo team;
    team.initWithJson(v);
    (void)team.isEnableMultiEntry();
    (void)team.isEnableTournamentMultiEntry();
    CslTown::ChatRecruitmentInfo info;
    info.initWithJson(v);
    CslTown::ChatRecruitmentInfoList list;
    list.initWithJson(v);
    using Ctrl = CslTown::ChatConnectCtrl;
    void (Ctrl::*const callbacks[])(const Json::Value&) = {
        &Ctrl::getMsgListCallback, &Ctrl::sendMsgCallback,      &Ctrl::getMsgBackwardCallback,
        &Ctrl::createRoomCallback, &Ctrl::memberListCallback,   &Ctrl::recruitListCallback,
        &Ctrl::expelCallback,      &Ctrl::reRecruitInfoCallback, &Ctrl::recruitInfoCallback,
        &Ctrl::applyListCallback,  &Ctrl::configAnswer,         &Ctrl::leaveAnswer,
    };
    for (int err : {0, 10250}) {
        CslTown::ActCmdMgr::msLastErr = err;
        for (auto callback : callbacks) (c.*callback)(v);
    }
    CslTown::ActCmdMgr::msLastErr = 0;
    c.decodeMsgList(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    static CslTown::MainController* town = [] {
        CslTown::MainController* t = CslTown::MainController::create();
        t->retain();
        return t;
    }();
    static Owner owner;
    CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(*town, owner);
    connect->retain();
    feed(*connect, value);
    for (const auto& name : Util::JsonValue::memberNames(value)) feed(*connect, value[name]);
    connect->release();
    return 0;
}
