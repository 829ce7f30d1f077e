// Feeds an arbitrary answer to the chat connection's message callbacks (a
// poll's, a send's, an older page's and the bare list), as the whole answer
// and as each member of an object, with and without an error code. The
// connection's owner hands the decoded messages on to a room screen, as the
// chat controller does, so the screen's list, bands and bounds take them
// too; nothing may crash and the screen keeps no more than its bound. The
// other callbacks and the records are chat_answers'.
#include <cstddef>

#include "../ChatFuzz.h"
#include "Chat/ChatConnectCtrl.h"
#include "Chat/UIChatTop.h"
#include "engine/scene/Director.h"

namespace {

using fuzzchat::check;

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

using Ctrl = CslTown::ChatConnectCtrl;
const fuzzchat::Callback kCallbacks[] = {
    &Ctrl::getMsgListCallback,
    &Ctrl::sendMsgCallback,
    &Ctrl::getMsgBackwardCallback,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzchat::runInput(data, size, [](engine::Scene& scene, CslTown::MainController& town, const Json::Value& value) {
        CslTown::UIChatTop* top = CslTown::UIChatTop::create(town);
        check(top != nullptr);
        scene.addChild(top);
        top->setup();
        top->open();
        Owner owner(top);
        CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(town, owner);
        check(connect != nullptr);
        scene.addChild(connect);
        connect->getFirstMessage(1001);
        fuzzchat::feed(*connect, value, kCallbacks, [](const Json::Value&) {});
        size_t real = 0;
        for (const auto& w : top->getMessageWidgets()) real += !w.temporary;
        check(real <= static_cast<size_t>(CslTown::ChatMsg::kKeptMax));
        engine::Director::getInstance()->mainLoop(1.f / 30.f);
        connect->detachOwner();
    });
}
