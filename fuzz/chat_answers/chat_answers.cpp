// Feeds an arbitrary answer to the group chat's records (message, team,
// recruitment and recruitment list) and to every answer callback of the
// chat connection, as the whole answer and as each member of an object.
// The connection's owner only counts what a batch hands on: nothing may
// crash, and a batch holds no more than the kept bound, none of them
// without a message number. The room screen taking the batches, and the
// frame that sends the first request and draws the dialogs, are
// chat_room_screen's (building the screen took nearly all of an input).
#include "../ChatFuzz.h"
#include "Chat/ChatConnectCtrl.h"
#include "Util/JsonValue.h"

namespace {

using fuzzchat::check;

class Owner : public CslTown::ChatConnectListener {
public:
    void preAddMessage() override {
        check(!open);
        open = true;
        count = 0;
    }
    void addMessage(const CslTown::ChatMsg& msg) override {
        check(open);
        check(msg.messageID > 0);
        ++count;
    }
    void postAddMessage(int) override {
        check(open);
        check(count <= CslTown::ChatMsg::kKeptMax);
        open = false;
    }
    bool open = false;
    int count = 0;
};

void readRecords(const Json::Value& v) {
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
}

using Ctrl = CslTown::ChatConnectCtrl;
const fuzzchat::Callback kCallbacks[] = {
    &Ctrl::getMsgListCallback, &Ctrl::sendMsgCallback,      &Ctrl::getMsgBackwardCallback,
    &Ctrl::createRoomCallback, &Ctrl::memberListCallback,   &Ctrl::recruitListCallback,
    &Ctrl::expelCallback,      &Ctrl::reRecruitInfoCallback, &Ctrl::recruitInfoCallback,
    &Ctrl::applyListCallback,  &Ctrl::configAnswer,         &Ctrl::leaveAnswer,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzchat::runInput(data, size, [](engine::Scene& scene, CslTown::MainController& town, const Json::Value& value) {
        Owner owner;
        CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(town, owner);
        check(connect != nullptr);
        scene.addChild(connect);
        connect->getFirstMessage(1001);
        fuzzchat::feed(*connect, value, kCallbacks, readRecords);
        check(!owner.open);
        connect->detachOwner();
    });
}
