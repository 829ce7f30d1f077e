// Feeds an arbitrary answer to the chat connection's message callbacks (a
// poll's, a send's, an older page's and the bare list), as the whole answer
// and as each member of an object, with and without an error code. The
// connection's owner hands the decoded messages on to a room screen, as the
// chat controller does, so the screen's list, bands and bounds take them
// too; nothing may crash and the screen keeps no more than its bound. The
// other callbacks and the records are chat_answers'.
#include <cstddef>
#include <utility>

#include "../ChatFuzz.h"
#include "Chat/ChatConnectCtrl.h"
#include "Chat/UIChatTop.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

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

// The screen kept between inputs, brought back to how it was made: closed,
// its opening undone.
class KeptTop : public CslTown::UIChatTop {
public:
    static KeptTop* create(CslTown::MainController& town) {
        auto* screen = new KeptTop(town);
        check(screen->init());
        screen->autorelease();
        return screen;
    }
    void settle(bool touchEnabled) {
        mOpenEffectState = OPEN_EFFECT_IDLE;
        mScaleTween = TweakValue();
        mScaleTween.setValue(1.f);
        applyRootScale(getWidgetScaleOnScreen());
        setTouchEnabled(touchEnabled);
        setVisible(false);
    }

private:
    explicit KeptTop(CslTown::MainController& town) : UIChatTop(town) {}
};

using Ctrl = CslTown::ChatConnectCtrl;
const fuzzchat::Callback kCallbacks[] = {
    &Ctrl::getMsgListCallback,
    &Ctrl::sendMsgCallback,
    &Ctrl::getMsgBackwardCallback,
};

// Opens the screen and feeds it the answer through a connection of the town.
void takeAnswer(CslTown::UIChatTop& top, engine::Scene& scene, CslTown::MainController& town,
                const Json::Value& value) {
    top.open();
    Owner owner(&top);
    CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(town, owner);
    check(connect != nullptr);
    scene.addChild(connect);
    connect->getFirstMessage(1001);
    fuzzchat::feed(*connect, value, kCallbacks, [](const Json::Value&) {});
    size_t real = 0;
    for (const auto& w : top.getMessageWidgets()) real += !w.temporary;
    check(real <= static_cast<size_t>(CslTown::ChatMsg::kKeptMax));
    engine::Director::getInstance()->mainLoop(1.f / 30.f);
    connect->detachOwner();
}

// The screen is made and set up once (it took nearly all of an input);
// each input opens it again, and leaves it as a room switch does, with
// the tips, the list's inner size and place as they were.
KeptTop* top = nullptr;
bool touchEnabled = false;
engine::ui::Widget* tips = nullptr;
bool tipsShown = false;
engine::Size inner;
engine::Point innerAt;

// An empty answer in a fresh scene, before the kept one is made.
void warmUp(engine::Scene& scene, CslTown::MainController& town) {
    CslTown::UIChatTop* screen = CslTown::UIChatTop::create(town);
    check(screen != nullptr);
    scene.addChild(screen);
    screen->setup();
    takeAnswer(*screen, scene, town, Json::Value());
}

void keep(engine::Scene& scene) {
    CslTown::MainController* town = CslTown::MainController::create();
    check(town != nullptr);
    top = KeptTop::create(*town);
    scene.addChild(top);
    top->setup();
    check(top->getMessageList() != nullptr);
    touchEnabled = top->isTouchEnabled();
    // A frame of the open screen: what the first drawing makes of the
    // screen's frames is made.
    top->open();
    engine::Director::getInstance()->mainLoop(0.f);
    top->settle(touchEnabled);
    tips = CslTown::UIChatTop::getChildByNameRec(top->getRootWidget(), "text_tips");
    tipsShown = tips && tips->isVisible();
    inner = top->getMessageList()->getInnerContainerSize();
    innerAt = top->getMessageList()->getInnerContainer()->getPosition();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzchat::keptScene(warmUp, keep);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzchat::runInput(
        data, size, warmUp, keep,
        [](engine::Scene& scene, CslTown::MainController& town, const Json::Value& value) {
            // The director's reset after the last input took the schedule
            // the screen's set-up made.
            top->scheduleUpdate();
            takeAnswer(*top, scene, town, value);
        },
        [] {
            top->preAddMessage(true);
            check(top->getMessageWidgets().empty() && top->getBandWidgets().empty());
            if (tips) tips->setVisible(tipsShown);
            engine::ui::ScrollView* list = top->getMessageList();
            list->stopAutoScrollChildren();
            list->setInnerContainerSize(inner);
            list->getInnerContainer()->setPosition(innerAt);
            top->settle(touchEnabled);
        });
}
