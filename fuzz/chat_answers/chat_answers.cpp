// Feeds an arbitrary answer to the group chat's records (message, team,
// recruitment and recruitment list) and to every answer callback of the
// chat connection, as the whole answer and as each member of an object.
// The connection's owner only counts what a batch hands on: nothing may
// crash, and a batch holds no more than the kept bound, none of them
// without a message number. The room screen taking the batches, and the
// frame that sends the first request and draws the dialogs, are
// chat_room_screen's (building the screen took nearly all of an input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../FuzzReset.h"
#include "../FuzzScratch.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "Chat/ChatConnectCtrl.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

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
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    static bool first = true;
    if (first) resetAllStateKeepingPackagedTextures();
    first = false;
    useFuzzScratchFolder();
    engine::setLogSink([](const char*) {});
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    engine::Director::getInstance()->setContentScaleFactor(1.f / 64.f);
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        scene->addChild(town);
        Owner owner;
        CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(*town, owner);
        check(connect != nullptr);
        scene->addChild(connect);
        connect->getFirstMessage(1001);
        feed(*connect, value);
        for (const auto& name : Util::JsonValue::memberNames(value)) feed(*connect, value[name]);
        check(!owner.open);
        connect->detachOwner();
        scene->removeAllChildrenWithCleanup(true);
    }
    resetAllStateKeepingPackagedTextures();
    return 0;
}
