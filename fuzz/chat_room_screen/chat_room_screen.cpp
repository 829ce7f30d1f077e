// Feeds an arbitrary answer to the chat connection's message callbacks (a
// poll's, a send's, an older page's and the bare list), as the whole answer
// and as each member of an object, with and without an error code. The
// connection's owner hands the decoded messages on to a room screen, as the
// chat controller does, so the screen's list, bands and bounds take them
// too; nothing may crash and the screen keeps no more than its bound. The
// other callbacks and the records are chat_answers'.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../FuzzReset.h"
#include "../FuzzScratch.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "Chat/ChatConnectCtrl.h"
#include "Chat/UIChatTop.h"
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

// The chat controller's part: the first batch empties the list, later ones add.
class Owner : public CslTown::ChatConnectListener {
public:
    explicit Owner(CslTown::UIChatTop* top) : screen(top) {}
    void preAddMessage() override { screen->preAddMessage(first); }
    void addMessage(const CslTown::ChatMsg& msg) override { screen->addMessage(msg); }
    void postAddMessage(int firstNewID) override {
        screen->postAddMessage(first, firstNewID);
        first = false;
    }
    void sendMessageCallback(bool) override { screen->removeTemporaryMessage(); }
    CslTown::UIChatTop* screen;
    bool first = true;
};

void feed(CslTown::ChatConnectCtrl& c, const Json::Value& v) {
    using Ctrl = CslTown::ChatConnectCtrl;
    void (Ctrl::*const callbacks[])(const Json::Value&) = {
        &Ctrl::getMsgListCallback,
        &Ctrl::sendMsgCallback,
        &Ctrl::getMsgBackwardCallback,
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
    // Drawing every bubble's text at full size took most of an input: the
    // texts are laid out as ever, drawn a few pixels large.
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
        CslTown::UIChatTop* top = CslTown::UIChatTop::create(*town);
        check(top != nullptr);
        scene->addChild(top);
        top->setup();
        top->open();
        Owner owner(top);
        CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(*town, owner);
        check(connect != nullptr);
        scene->addChild(connect);
        connect->getFirstMessage(1001);
        feed(*connect, value);
        for (const auto& name : Util::JsonValue::memberNames(value)) feed(*connect, value[name]);
        size_t real = 0;
        for (const auto& w : top->getMessageWidgets()) real += !w.temporary;
        check(real <= static_cast<size_t>(CslTown::ChatMsg::kKeptMax));
        engine::Director::getInstance()->mainLoop(1.f / 30.f);
        connect->detachOwner();
        scene->removeAllChildrenWithCleanup(true);
    }
    resetAllStateKeepingPackagedTextures();
    return 0;
}
