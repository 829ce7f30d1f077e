/*
 * Runs the town's MainController against a scripted server and a stepped engine, checking its
 * request queue, tap routing, badges, floating texts, warnings, sounds and walking units. The
 * first fixture puts a bare controller into a scene and looks at requests, server time and the
 * singleton registration. The second gives the controller a field layer and an interface layer,
 * calls init and then setupTown, and plays the town's main scene. Nodes reach the controller
 * through tags or names that the tests register, and taps enter through touchEnded, which handles
 * one per engine frame. For that reason the tests step the engine between taps, and step or wait
 * for the network before they look at answers.
 */
#include "CastleTown/MainController.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "ApiFixture.h"
#include "TownMenuKit.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TouchNode.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UISelectUnit.h"
#include "Chat/UIMailBox.h"
#include "Chat/UIPresentPageVer.h"
#include "BattleEntry/AuiTop.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/Widgets/Badge.h"
#include "Tutorial/TutorialManager.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "support/CueLog.h"

namespace apitest {
namespace {

using CslTown::MainController;

class MainControllerTest : public ApiTest {
protected:
    // The controller here gets neither init nor setupTown, so tests on this fixture can use only
    // what works without layers: the queue, the server time and the registration.
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        scene = startScene();
        controller = MainController::create();
        scene->addChild(controller);
        screen = new Receiver();
    }
    // The screen came from a plain new, so the fixture owns one reference. It is released after
    // the base teardown, which keeps the callback target valid for anything that still runs in
    // there.
    void TearDown() override {
        ApiTest::TearDown();
        screen->release();
    }

    engine::Scene* scene = nullptr;
    MainController* controller = nullptr;
    Receiver* screen = nullptr;
};

TEST_F(MainControllerTest, TownRequestsGoThroughItsQueueAndAForcedSendGoesAtOnce) {
    EXPECT_EQ(Singleton<MainController>::mpInstance, controller);
    ASSERT_NE(controller->getActCmdMgr(), nullptr);
    TestCmd cmd(22);
    cmd.setCallback(screen, actcmd_selector(Receiver::onResponse));
    // Command 22 travels as the act "food/crop", so the scripted answer is keyed by that name and
    // not by the number.
    server.script("food/crop", parse(R"({"crop":5})"));
    controller->addActCmd(cmd);
    EXPECT_EQ(controller->getActCmdMgr()->getCmdCount(), 1);
    controller->sendActCmdForce();
    // One step has to be enough. Without the forced send the batch would still be waiting in the
    // queue at this point and isInFlight would be false.
    net.step();
    EXPECT_TRUE(controller->getActCmdMgr()->isInFlight());  // no 0.3 s wait
    ASSERT_TRUE(waitFor([&] { return screen->responses.size() == 1; }));
    EXPECT_EQ(screen->responses[0], parse(R"({"crop":5})"));
    EXPECT_EQ(server.envelopes()[0].acts(), std::vector<std::string>{"food/crop"});
}

TEST_F(MainControllerTest, ABatchWhoseRetriesRanOutLetsTheTownQueueSendAgain) {
    // Four drops use up one batch: the first attempt and three retries. The server therefore
    // counts four envelopes for a single queued command.
    server.dropConnections(4);
    TestCmd lost(3);
    controller->addActCmd(lost);
    controller->sendActCmdForce();
    // Both conditions are needed: the count shows that the last attempt was made, and idle() that
    // nothing is still going on for it.
    ASSERT_TRUE(waitFor([&] { return idle() && server.envelopeCount() == 4; }));
    // A few more frames let the final failure reach the queue, which must then drop its in-flight
    // state. If it stayed set, the next command would never leave.
    net.step(3);
    EXPECT_FALSE(controller->getActCmdMgr()->isInFlight());
    TestCmd next(22);
    // Only this second command has a callback, so the one response counted below can't come from
    // the lost batch.
    next.setCallback(screen, actcmd_selector(Receiver::onResponse));
    controller->addActCmd(next);
    // No forced send this time: the queue must start the new batch by itself.
    ASSERT_TRUE(waitFor([&] { return screen->responses.size() == 1; }));
    // The four failed attempts are still in the server's list, hence back() and not index 0.
    EXPECT_EQ(server.envelopes().back().acts(), std::vector<std::string>{"food/crop"});
}

TEST_F(MainControllerTest, VirtualServerTimeIsTheApiClients) {
    Util::DateTime server;
    server.parse("2030-02-03 04:05:06");
    // The server time is a base that runs on with the test clock: 04:05:06 plus 60 seconds gives
    // 04:06:06.
    HTTPDataMediator::setLastServerTime(server);
    clock.advanceSeconds(60);
    EXPECT_EQ(controller->getVServerTime().toString(0), "2030-02-03 04:06:06");
    // Comparing addresses proves that the controller passes on the client's own object and keeps
    // no second time that could drift from it.
    EXPECT_EQ(&controller->getVServerTime(), &HTTPDataMediator::getVirtualServerTime());
}

TEST_F(MainControllerTest, ANewTownControllerTakesOverWithoutDestroyingTheOldOne) {
    // Registration happens in create, before the new controller has a parent. From here on the
    // singleton is the new one, although the old one still sits in the scene.
    MainController* next = MainController::create();
    EXPECT_EQ(Singleton<MainController>::mpInstance, next);
    EXPECT_EQ(controller->getParent(), scene);  // still owned by its scene
    scene->addChild(next);
    // Removing the old controller ends it after the new one has registered. Its end may clear the
    // singleton only if that still points to itself; an unconditional reset would leave the town
    // without a controller.
    controller->removeFromParent();
    EXPECT_EQ(Singleton<MainController>::mpInstance, next);  // the old one's end leaves the new registration
}

}  // namespace
}  // namespace apitest

namespace apitest {
namespace {

// A field node that counts its taps and answers with `takes`.
class CountingNode : public CslTown::TouchNode {
public:
    // The anchor is set to the lower left corner so that the rectangle given is exactly the area
    // hit in the field. The node is autoreleased, so it must get a parent soon to stay alive.
    static CountingNode* create(const engine::Rect& rect, bool takes = true) {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        node->setAnchorPoint(engine::Point(0.f, 0.f));
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        node->takes_ = takes;
        return node;
    }
    // The tap is counted before the answer is given, so a node that refuses a tap still shows that
    // it was asked.
    bool touched() override {
        ++taps;
        return takes_;
    }
    // Kept apart from the taps because the controller uses two ways in: help and tips units get
    // doAction, field nodes and experience balls get touched.
    void doAction() override { ++actions; }
    int taps = 0;
    int actions = 0;

private:
    bool takes_ = true;
};

// The controller as the town's main scene drives it: a field and an
// interface layer, the warning labels on the latter.
class TownFieldTest : public ApiTest {
protected:
    // Order matters here. The resource root is set before the sprite frames are loaded from it,
    // and init hands over the layers before setupTown fills them with buildings, units and labels.
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
        scene = startScene();
        field = engine::Layer::create();
        gui = engine::Layer::create();
        scene->addChild(field, 0);
        scene->addChild(gui, 1);
        controller = MainController::create();
        scene->addChild(controller);
        controller->init(field, gui);
        controller->setupTown();
    }
    // Puts a node on the field under a fresh tag but doesn't make it tappable. A test still has to
    // register the tag in the list it means (touch nodes, help unit, tips unit or balls), and that
    // list decides how a tap is handled.
    CountingNode* addNode(const engine::Rect& rect, bool takes = true) {
        CountingNode* node = CountingNode::create(rect, takes);
        node->setTag(controller->getChrNodeTag());
        controller->addNodeToFieldLayer(node, 0);
        return node;
    }
    // Needed before each further tap that should count, since the controller ignores a second one
    // within the same frame.
    void nextFrame() { net.step(); }
    // The field badge requests waiting in the queue.
    int badgeRequests() const {
        // Counted by command ID and not by queue length, so other requests waiting in the queue
        // don't disturb the result.
        int n = 0;
        for (const auto& e : controller->getActCmdMgr()->getReqCmdArr())
            n += e.actionID == CslTown::ActCmdGetFieldBadge2::kCmdID;
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    engine::Layer* gui = nullptr;
    MainController* controller = nullptr;
};

TEST_F(TownFieldTest, TheFieldHasItsDefaultSizeAndTheWarningLabelsSitOnTheInterfaceLayer) {
    EXPECT_EQ(controller->getFieldSize().width, MainController::kDefaultFieldWidth);
    EXPECT_EQ(controller->getFieldSize().height, MainController::kFieldHeight);
    for (int i = 0; i < MainController::kWarningLabelCount; ++i) {
        ASSERT_NE(controller->getWarningLabel(i), nullptr);
        EXPECT_EQ(controller->getWarningLabel(i)->getParent(), gui);
        EXPECT_EQ(controller->getWarningLabel(i)->getLocalZOrder(), MainController::kWarningZ);
        EXPECT_FALSE(controller->getWarningLabel(i)->isVisible());
    }
    // The labels are stacked downwards: label 0 is higher on the screen than label 1.
    EXPECT_GT(controller->getWarningLabel(0)->getPositionY(), controller->getWarningLabel(1)->getPositionY());
    // The town's set-up took fresh tags for the buildings' population, then
    // one for its help unit (no model here), then the opening's skits one
    // each (the laboratory's idle loop at least); the next tags follow.
    ASSERT_NE(controller->getHelpUnit(), nullptr);
    const int help = controller->getHelpUnit()->getTag();
    EXPECT_GT(help, MainController::kFirstChrNodeTag);
    // The buildings' tags were handed out first, so each of them must be below the help unit's.
    for (int tag : controller->getTouchNodeTags()) EXPECT_LT(tag, help);
    const int next = controller->getChrNodeTag();
    // If the help unit has tag N, at least one skit took N + 1, so the next free tag is N + 2 or
    // higher.
    EXPECT_GE(next, help + 2);
    // Each call uses up a tag, even if no node ever gets it.
    EXPECT_EQ(controller->getChrNodeTag(), next + 1);
}

TEST_F(TownFieldTest, OnlyTheFirstTapOfAFrameIsRoutedAndTheFirstTakerEndsIt) {
    CountingNode* below = addNode(engine::Rect(100, 100, 50, 50));
    CountingNode* over = addNode(engine::Rect(100, 100, 50, 50));
    controller->addTouchNodeTag(below->getTag());
    // The order of registration decides who is asked first. The second node was added later at the
    // same depth and covers the first, yet it gets no tap.
    controller->addTouchNodeTag(over->getTag());
    controller->touchEnded(engine::Point(120, 120));
    controller->touchEnded(engine::Point(120, 120));
    EXPECT_EQ(below->taps, 1) << "one tap per engine frame";
    EXPECT_EQ(over->taps, 0) << "the first node that takes the tap ends the routing";
    nextFrame();
    controller->touchEnded(engine::Point(10, 10));
    EXPECT_EQ(below->taps, 1) << "a miss";
    nextFrame();
    // Set in a new frame, so that the ignored tap below is due to the lock and not to the limit of
    // one tap per frame.
    controller->setTapDisable(true);
    controller->touchEnded(engine::Point(120, 120));
    EXPECT_EQ(below->taps, 1);
}

TEST_F(TownFieldTest, UnitsAndExperienceBallsComeBeforeTheFieldNodes) {
    // This node covers 300 by 300 and lies under all three others, which sit in its corners. A tap
    // at (50, 50) could go to the help unit or to this node, while (150, 150) hits this node
    // alone.
    CountingNode* node = addNode(engine::Rect(0, 0, 300, 300));
    controller->addTouchNodeTag(node->getTag());
    CountingNode* help = addNode(engine::Rect(0, 0, 100, 100));
    controller->addHelpUnitTag(help->getTag());
    CountingNode* tips = addNode(engine::Rect(200, 0, 100, 100));
    controller->addTipsUnitTag(tips->getTag());
    CountingNode* ball = addNode(engine::Rect(0, 200, 100, 100));
    controller->addExpBallNodeTag(ball->getTag());

    controller->touchEnded(engine::Point(50, 50));
    EXPECT_EQ(help->actions, 1);
    EXPECT_EQ(node->taps, 0);
    nextFrame();
    controller->touchEnded(engine::Point(250, 50));
    EXPECT_EQ(tips->actions, 0) << "the tips unit answers only while it waits (state 1)";
    // A tips unit that isn't waiting doesn't swallow the tap; it falls through to the field node
    // below.
    EXPECT_EQ(node->taps, 1);
    tips->setState(1);
    nextFrame();
    controller->touchEnded(engine::Point(250, 50));
    EXPECT_EQ(tips->actions, 1);
    nextFrame();
    controller->touchEnded(engine::Point(50, 250));
    EXPECT_EQ(ball->taps, 1);
    EXPECT_TRUE(controller->getExpBallNodeTags().empty()) << "a collected ball leaves the list";

    // The HUD's lock keeps taps from the field nodes, not from the units.
    CslTownWidget hud;
    // The HUD is a local object that is never handed to the controller, so the controller finds
    // the lock by itself.
    hud.setLocked(true);
    nextFrame();
    controller->touchEnded(engine::Point(150, 150));
    // Still 1 from the tap that fell through the tips unit: the later taps went to a unit or a
    // ball, and this one was locked out.
    EXPECT_EQ(node->taps, 1);
    nextFrame();
    controller->touchEnded(engine::Point(50, 50));
    EXPECT_EQ(help->actions, 2);
}

TEST_F(TownFieldTest, ThePlazaAnswersOnlyAtTheTopMenuAndBuildingMenusAtIndexOneCount) {
    CslTown::PlazaTouchNode* board = CslTown::PlazaTouchNode::create("INF");
    board->setAnchorPoint(engine::Point(0.f, 0.f));
    board->setContentSize(engine::Size(80, 80));
    board->setTag(controller->getChrNodeTag());
    controller->addNodeToFieldLayer(board, 0);
    controller->addPlazaNodeTag(board->getTag());
    controller->setPlazaTouchNode("INF", board);

    TestBldgMenu* castle = TestBldgMenu::create();
    TestBldgMenu* bar = TestBldgMenu::create();
    TestBldgMenu* barLower = TestBldgMenu::create();
    // Registered as the population registers them: by a fresh field tag.
    for (TestBldgMenu* menu : {castle, bar, barLower}) {
        menu->setTag(controller->getChrNodeTag());
        controller->addNodeToFieldLayer(menu, 0);
    }
    controller->setBldgTouchCtrlPtr(2, 1, castle);
    controller->setBldgTouchCtrlPtr(5, 1, bar);
    controller->setBldgTouchCtrlPtr(4, 1, barLower);
    // An open menu at (2, 1) or (5, 1) takes the town away from its top level, one at (4, 1)
    // doesn't. With nullptr none of the three is open, which is the plain top level.
    const struct {
        CslTown::BldgTouchBase* open;
        bool top;
    } cases[] = {{castle, false}, {bar, false}, {barLower, true}, {nullptr, true}};
    for (const auto& c : cases) {
        castle->setMenuOpen(c.open == castle);
        bar->setMenuOpen(c.open == bar);
        barLower->setMenuOpen(c.open == barLower);
        EXPECT_EQ(controller->checkCastleTownTopMenu(), c.top);
        // Raised before each tap as a probe: opening the report list lowers it. It ends up false
        // where the board answered and stays true where the tap was ignored.
        CslTown::UIBtlReport::sbScrollPositionRecover = true;
        nextFrame();
        controller->touchEnded(engine::Point(40, 40));
        EXPECT_EQ(CslTown::UIBtlReport::sbScrollPositionRecover, !c.top) << "the report board opens its list";
        EXPECT_EQ(CslTown::UIBtlReport::mpInstance != nullptr, c.top);
        // An open report window itself holds the top menu, so leaving it open would spoil the
        // cases that follow.
        if (CslTown::UIBtlReport::mpInstance) CslTown::UIBtlReport::mpInstance->close();
    }
    // The registered key has to be a prefix of the name asked for: "INF" matches "INF_board",
    // while "IN" is shorter than the key and finds nothing.
    EXPECT_EQ(controller->getPlazaTouchNode("INF_board"), board) << "found by prefix";
    EXPECT_EQ(controller->getPlazaTouchNode("IN"), nullptr);
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(2, 1), castle);
    // The second number is part of the key, so the same building type with another index is a
    // different entry.
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(2, 2), nullptr);

    // A menu or plaza piece that left the field: the menu is found as none,
    // the plaza piece and a badge are still held.
    castle->removeFromParent();
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(2, 1), nullptr);
    EXPECT_TRUE(controller->checkCastleTownTopMenu());
    Badge* friends = Badge::create(0, 0, 1.f);
    ASSERT_NE(friends, nullptr);
    field->addChild(friends);
    controller->setFriendBadge(friends);
    friends->removeFromParent();
    board->removeFromParent();
    // A frame passes before the removed pieces are used again, giving the engine the chance to
    // free anything that nobody holds.
    nextFrame();
    controller->setFriendBadgeCount(5);
    EXPECT_EQ(controller->getFriendBadgeCount(), 5);
    EXPECT_EQ(controller->getPlazaTouchNode("INF")->getName(), board->getName());
}

// Each plaza piece opens its own window at the top level, and while any of
// the town's windows lives the field waits: a tap on the plaza opens nothing.
TEST_F(TownFieldTest, ThePlazasPiecesOpenTheirWindowsAndEveryListedWindowHoldsTheTopMenu) {
    // The windows have unrelated singletons, so each row carries a function that reads its
    // instance anew. A stored pointer would only show the state before the tap.
    const struct {
        const char* name;
        std::function<engine::Node*()> live;
    } pieces[] = {{"POS", [] { return static_cast<engine::Node*>(CslTown::UIMailBox::mpInstance); }},
                  {"INF", [] { return static_cast<engine::Node*>(CslTown::UIBtlReport::mpInstance); }},
                  {"PRZ", [] { return static_cast<engine::Node*>(CslTown::UIPresentPageVer::mpInstance); }}};
    float x = 0.f;
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        CslTown::PlazaTouchNode* node = CslTown::PlazaTouchNode::create(piece.name);
        node->setAnchorPoint(engine::Point(0.f, 0.f));
        // Earlier pieces stay on the field, so each one moves 100 to the right while being 80
        // wide. The third covers 200 to 280 and is tapped at 240, clear of its neighbours.
        node->setPosition(engine::Point(x, 0.f));
        node->setContentSize(engine::Size(80, 80));
        node->setTag(controller->getChrNodeTag());
        controller->addNodeToFieldLayer(node, 0);
        controller->addPlazaNodeTag(node->getTag());
        nextFrame();
        controller->touchEnded(engine::Point(x + 40.f, 40.f));
        engine::Node* window = piece.live();
        ASSERT_NE(window, nullptr) << "the piece opens its window";
        EXPECT_FALSE(controller->checkCastleTownTopMenu());
        // Without this step the second tap would be dropped by the frame limit, and the check for
        // a second window would prove nothing.
        nextFrame();
        controller->touchEnded(engine::Point(x + 40.f, 40.f));
        EXPECT_EQ(piece.live(), window) << "no second window while one is open";
        // close belongs to the window classes and can't be called through the Node pointer. The
        // last branch needs no test because only one type is left.
        if (auto* reports = dynamic_cast<CslTown::UIBtlReport*>(window)) reports->close();
        else if (auto* mail = dynamic_cast<CslTown::UIMailBox*>(window)) mail->close();
        else static_cast<CslTown::UIPresentPageVer*>(window)->close();
        nextFrame();
        EXPECT_TRUE(controller->checkCastleTownTopMenu());
        x += 100.f;
    }
    // The unit selection and the lobby's top screen hold the town as well.
    auto holds = [&](auto*& instance) {
        // The town must be at its top level beforehand; otherwise a false result below could come
        // from something other than the instance being tried.
        EXPECT_TRUE(controller->checkCastleTownTopMenu());
        int stand = 0;
        instance = reinterpret_cast<std::remove_reference_t<decltype(instance)>>(&stand);  // only tested for null
        const bool top = controller->checkCastleTownTopMenu();
        // Must be reset before the lambda returns, since the pointer refers to a local variable
        // that ends with it.
        instance = nullptr;
        return !top;
    };
    EXPECT_TRUE(holds(CslTown::UISelectUnit::mpInstance));
    EXPECT_TRUE(holds(CslTown::AuiTop::mpInstance));
}

TEST_F(TownFieldTest, TheBadgeRequestWaitsThreeMinutesUnlessForcedAndIsQueuedNotForced) {
    server.script("castle/getBadgeCount2", parse(R"({"friendCount": 2})"));
    // The first unforced request goes through at once; the wait applies only to the one after it.
    controller->requestFieldBadgeCount(false);
    controller->requestFieldBadgeCount(false);
    EXPECT_EQ(badgeRequests(), 1) << "twice within 179 seconds";
    controller->requestFieldBadgeCount(true);
    EXPECT_EQ(badgeRequests(), 2) << "a forced request always goes";
    net.step(3);
    EXPECT_FALSE(controller->isActCmdSending()) << "queued, not forced out";
    // Both requests are expected in a single envelope: the queue neither merges equal commands nor
    // sends them in separate batches.
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() == 1; }));
    EXPECT_EQ(server.envelopes()[0].acts(),
              (std::vector<std::string>{"castle/getBadgeCount2", "castle/getBadgeCount2"}));
    EXPECT_EQ(server.envelopes()[0].actions()[0]["act"].asString(), "castle/getBadgeCount2");
    // The first batch has to be finished before the count below, or its two requests could still
    // be in the queue and be counted with the new one.
    ASSERT_TRUE(waitFor([&] { return !controller->isActCmdSending(); }));
    Util::DateTime later;
    // Any time at least 180 seconds on would do; a date years ahead leaves no doubt.
    later.parse("2040-01-01 00:00:00");
    HTTPDataMediator::setLastServerTime(later);
    controller->requestFieldBadgeCount(false);
    EXPECT_EQ(badgeRequests(), 1) << "180 seconds later";
}

TEST_F(TownFieldTest, TheBadgeAnswerSetsBadgesPlazasAndTheWhiteFlag) {
    Badge* friends = Badge::create(0, 0, 1.f);
    Badge* chatApply = Badge::create(0, 0, 1.f);
    ASSERT_NE(friends, nullptr);
    field->addChild(friends);
    field->addChild(chatApply);
    controller->setFriendBadge(friends);
    controller->setChatApplyBadge(chatApply);
    CslTown::PlazaTouchNode* post = CslTown::PlazaTouchNode::create("POS");
    CslTown::PlazaTouchNode* board = CslTown::PlazaTouchNode::create("INF");
    field->addChild(post);
    field->addChild(board);
    controller->setPlazaTouchNode("POS", post);
    controller->setPlazaTouchNode("INF", board);

    // Wins equal to the count give kind 1 (3 of 3), fewer wins kind 2 (1 of 3), and a count of 0
    // no unit. The defense counts replace the plain ones as soon as they are present, even as 0,
    // so 3 news with 0 defense news sets up nothing. A count sent as the string "3" isn't taken as
    // a number.
    const struct {
        const char* answer;
        int whiteFlag;  // the kind set up, 0 none
    } cases[] = {
        {R"({"newsCount": 3, "newsCountWin": 3})", 1},
        {R"({"newsCount": 3, "newsCountWin": 1})", 2},
        {R"({"newsCount": 0})", 0},
        {R"({"newsCount": 3, "defenseNewsCount": 0, "defenseNewsCountWin": 0})", 0},
        {R"({"defenseNewsCount": 4, "defenseNewsCountWin": 1})", 2},
        {R"({"defenseNewsCount": 4, "defenseNewsCountWin": 4})", 1},
        {R"({"newsCount": "3"})", 0},
    };
    for (const auto& c : cases) {
        // An existing unit blocks a new one, so the flag of the previous case has to leave first.
        if (CslTown::TouchNode* flag = controller->getWhiteFlagUnit()) flag->removeFromParent();
        // The callback ignores every answer while an error is set, so each case starts from 0.
        CslTown::ActCmdMgr::msLastErr = 0;
        controller->requestFieldBadgeCountCallback(parse(c.answer));
        CslTown::TouchNode* flag = controller->getWhiteFlagUnit();
        EXPECT_EQ(flag ? flag->getKind() : 0, c.whiteFlag) << c.answer;
    }
    // No unit is set up while one exists.
    controller->requestFieldBadgeCountCallback(parse(R"({"newsCount": 3, "newsCountWin": 3})"));
    // The last case left no unit, so the answer just given created this one with kind 1. The next
    // answer, with 1 win of 3, would mean kind 2, but the unit in place stays as it is.
    CslTown::TouchNode* flag = controller->getWhiteFlagUnit();
    ASSERT_NE(flag, nullptr);
    controller->requestFieldBadgeCountCallback(parse(R"({"newsCount": 3, "newsCountWin": 1})"));
    EXPECT_EQ(controller->getWhiteFlagUnit(), flag);
    EXPECT_EQ(flag->getKind(), 1);

    controller->requestFieldBadgeCountCallback(parse(
        R"({"friendCount": 4, "mailboxCount": 2, "mailAnm": 1, "newsCount": 5, "chatApplyCount": 6,
            "onHoldCount": -3, "gohanBoostCount": 2})"));
    EXPECT_EQ(controller->getFriendBadgeCount(), 4);
    EXPECT_EQ(controller->getChatApplyBadgeCount(), 0) << "master value 646 is 0";
    EXPECT_EQ(post->getBadgeCount(), 2);
    EXPECT_EQ(post->getAnm(), "act");
    EXPECT_EQ(board->getBadgeCount(), 5);
    EXPECT_EQ(board->getAnm(), "std") << "no news animation asked";
    // A negative count is raised to 0: the answer said -3.
    EXPECT_EQ(controller->getAbleOnHoldCount(), 0);
    EXPECT_EQ(controller->getGohanBoostCount(), 2);
    EXPECT_TRUE(TutorialManager::sbPresentReady);

    // Missing keys count 0; the stored counts stay; an error or a non-object changes nothing.
    controller->requestFieldBadgeCountCallback(parse("{}"));
    EXPECT_EQ(controller->getFriendBadgeCount(), 0);
    EXPECT_EQ(controller->getGohanBoostCount(), 2);
    // Sets a 9 that neither of the two rejected answers could produce. If the error case got
    // through the badge would show 1, and a non-object treated as empty would give 0.
    controller->requestFieldBadgeCountCallback(parse(R"({"friendCount": 9})"));
    CslTown::ActCmdMgr::msLastErr = 500;
    controller->requestFieldBadgeCountCallback(parse(R"({"friendCount": 1})"));
    // Cleared again so that the array below is refused for its type and not because of the error.
    CslTown::ActCmdMgr::msLastErr = 0;
    controller->requestFieldBadgeCountCallback(parse("[1]"));
    EXPECT_EQ(controller->getFriendBadgeCount(), 9);
}

TEST_F(TownFieldTest, TheChatApplyBadgeCountsOnlyWithMasterValue646) {
    Badge* chatApply = Badge::create(0, 0, 1.f);
    field->addChild(chatApply);
    controller->setChatApplyBadge(chatApply);
    // Switches the badge on: with 646 at 1 the count of 6 is shown, while the previous test gets 0
    // from the same answer.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 646, "key": "CHAT_APPLY", "value": 1}]})")));
    controller->requestFieldBadgeCountCallback(parse(R"({"chatApplyCount": 6})"));
    EXPECT_EQ(controller->getChatApplyBadgeCount(), 6);
}

TEST_F(TownFieldTest, FloatingNumbersAreSignedAndGroupedByThree) {
    // Zero gets no sign, and groups are counted from the right: 1234567 becomes +1 234 567. The
    // smallest int is written as a subtraction because 2147483648 doesn't fit an int, and negating
    // it as an int would overflow.
    const struct {
        int value;
        bool grouping;
        const char* text;
    } cases[] = {
        {1234567, true, "+1 234 567"}, {999, true, "+999"},   {0, true, "0"},          {1000, true, "+1 000"},
        {-4321, true, "-4 321"},       {1234567, false, "+1234567"}, {-7, false, "-7"},
        {-2147483647 - 1, true, "-2 147 483 648"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainController::numberEffText(c.value, c.grouping), c.text) << c.value;

    const size_t before = field->getChildrenCount();
    // A copy and not a reference, because the field's own list grows with the two effects and the
    // new children are found by comparing against this one.
    const std::vector<engine::Node*> town = field->getChildren();
    controller->setNumberEff(engine::Point(10, 10), 5, engine::Color3B(255, 255, 0), true, 0, 0.2f, 60.f, 0.5f);
    controller->setTextEff(engine::Point(10, 10), "LV UP", 30, 0.5f);
    ASSERT_EQ(field->getChildrenCount(), before + 2);
    engine::Node* number = nullptr;  // the first node added (the field holds the town's buildings)
    for (engine::Node* child : field->getChildren())
        if (!number && std::find(town.begin(), town.end(), child) == town.end()) number = child;
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getLocalZOrder(), MainController::kEffectZ);
    EXPECT_FALSE(number->isVisible()) << "hidden for its delay";
    // The number was given a delay of 0.2 seconds, so after 0.3 it must be showing.
    net.runSeconds(0.3f);
    EXPECT_TRUE(number->isVisible());
    net.runSeconds(1.f);
    EXPECT_EQ(field->getChildrenCount(), before) << "both remove themselves";
}

TEST_F(TownFieldTest, WarningsRotateOverFiveLabelsAndTheSixthReusesTheFirst) {
    std::vector<int> used;
    for (int i = 0; i < 6; ++i) {
        // Each warning has its own text, so the label that took it can be found by its string.
        // Older texts on the other labels never match.
        controller->setWarningText(("warning " + std::to_string(i)).c_str(), 5.f, engine::Color3B(255, 24, 24));
        for (int l = 0; l < MainController::kWarningLabelCount; ++l)
            if (std::string(controller->getWarningLabel(l)->getString()) == "warning " + std::to_string(i))
                used.push_back(l);
    }
    // The rotation starts at label 2 and wraps after 4. The sixth warning therefore overwrites
    // label 2 although the first one is still within its 5 seconds.
    EXPECT_EQ(used, (std::vector<int>{2, 3, 4, 0, 1, 2}));
    net.runSeconds(5.2f);
    for (int l = 0; l < MainController::kWarningLabelCount; ++l) EXPECT_FALSE(controller->getWarningLabel(l)->isVisible());
    // With nothing showing, the third label takes the next one.
    controller->setWarnTextCost(2);
    // The last warning used label 2, so plain rotation would now pick label 3. Once all labels are
    // hidden the choice starts again from the third.
    EXPECT_TRUE(controller->getWarningLabel(2)->isVisible());
    EXPECT_FLOAT_EQ(controller->getWarningLabel(2)->getTextColor().g, 24.f / 255.f);
}

TEST_F(TownFieldTest, TheSubLeaderBadgeShowsZeroWithFewerThanEightUnits) {
    Badge* sub = Badge::create(0, 0, 1.f);
    field->addChild(sub);
    controller->setSubLeaderBadge(sub);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mSubleaderMaxCount = 3;
    Json::Value units(Json::arrayValue);
    // Seven units with the IDs 10001 to 10007, one short of the limit.
    for (int i = 0; i < 7; ++i) units.append(parse("{\"unitID\": " + std::to_string(10001 + i) + ", \"lv\": 1}"));
    Json::Value info(Json::objectValue);
    info["unit"] = units;
    CslTown::UpdateCurrentUserWithJson(info);
    // A value that can't be right, so the 0 below must have been written by the refresh.
    sub->setNumber(5);
    controller->refreshFieldBadge();
    EXPECT_EQ(sub->getNumber(), 0);
    units.append(parse(R"({"unitID": 10008, "lv": 1})"));
    // Assigning a Json::Value copies it, so the list inside info doesn't see the appended unit
    // until it is assigned again.
    info["unit"] = units;
    CslTown::UpdateCurrentUserWithJson(info);
    controller->refreshFieldBadge();
    // With the eighth unit the badge shows the free places: the maximum of 3 less the sub leaders
    // already set.
    EXPECT_EQ(sub->getNumber(), 3 - player->getSubLeaderCount());
}

TEST_F(TownFieldTest, TheAmbientSoundsFollowTheBarAndTheFarmInTheMainScene) {
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    engine::Scene* town = CastleTownMain::scene();
    // Replaces the fixture's bare scene with the real main scene, whose own controller takes over
    // the singleton. From here on the test must use inTown and not the fixture's controller.
    startScene(town);
    MainController* inTown = CastleTownMain::mpInstance->getController();
    ASSERT_EQ(MainController::mpInstance, inTown);
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    town->addChild(sound);
    sound->loadSoundData();
    testkit::CueLog log;
    // The town's layout put the bars and the farm on the field.
    EXPECT_NE(inTown->getBldgNode(CslTown::BUILDING_TYPE_FARM, 0), nullptr);
    EXPECT_EQ(inTown->getFriendBldgNode(CslTown::BUILDING_TYPE_FARM, 0), nullptr);
    net.step(3);
    std::vector<std::string> cues = log.started();
    EXPECT_NE(std::find(cues.begin(), cues.end(), "SE_ENV_WATER"), cues.end());
    EXPECT_NE(std::find(cues.begin(), cues.end(), "SE_ENV_FARM"), cues.end());
    EXPECT_NE(std::find(cues.begin(), cues.end(), "SE_ENV_TALK"), cues.end()) << "the upper bar";
    // The bars are collected first and removed in a second loop, because removing one changes the
    // list being walked here.
    std::vector<CslTown::BuildingNode*> bars;
    for (CslTown::BuildingNode* node : inTown->getBuildingNodes())
        if (node->getBldgType() == CslTown::BUILDING_TYPE_BAR_UPPER) bars.push_back(node);
    for (CslTown::BuildingNode* bar : bars) bar->removeFromParent();  // it leaves the controller's list
    // Sounds that are already playing wouldn't start again, so they are stopped. Whatever the
    // controller still wants then shows up as a new start.
    sound->stopEnvSE();
    // Reading the log also empties it; the result is thrown away so that only later starts are
    // counted.
    log.started();
    net.step(3);
    cues = log.started();
    EXPECT_EQ(std::find(cues.begin(), cues.end(), "SE_ENV_TALK"), cues.end()) << "no upper bar";
    EXPECT_NE(std::find(cues.begin(), cues.end(), "SE_ENV_WATER"), cues.end());
    // The sounds are stopped after the switch as well, so an empty log means that the controller
    // started nothing, not that the sounds were still running.
    inTown->setEnvSEEnabled(false);
    sound->stopEnvSE();
    net.step(3);
    EXPECT_TRUE(log.started().empty()) << "quiet while a window is open";
    sound->removeFromParent();
}

TEST_F(TownFieldTest, TheExchangeBadgeLeavesOutTheUnitsOfBadgesAlreadySeenOnce) {
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBadgeArray.initWithJsonFile("MasterBadge.json"));
    CslTown::GetCurrentPlayerInfo()->mExchangeMasterInfo.mExchangeMstBadgeCount = 5;
    EXPECT_EQ(controller->getExchangeBadgeCount(), 5);
    // Badges 1 and 2 are both of unit 10000; 99 is no badge.
    Util::SaveData::setJson(25, "NEW_CHARA_BADGE", parse("[1, 2, 99]"));
    // Units are subtracted, not badges: 1 and 2 share a unit and 99 has none, so 5 - 1 = 4.
    EXPECT_EQ(controller->getExchangeBadgeCount(), 4);
    Util::SaveData::setJson(25, "NEW_CHARA_BADGE", parse("[1, 3]"));
    // Badges 1 and 3 belong to two different units, so 5 - 2 = 3. The new list replaces the saved
    // one and doesn't add to it.
    EXPECT_EQ(controller->getExchangeBadgeCount(), 3);
}

TEST_F(TownFieldTest, TheLeagueOpenUnitWalksInFromItsCastleLevelWithTheKindOfTheLeaguePeriod) {
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 24, "key": "LEAGUE_OPEN_LV", "value": 5}]})")));
    // From castle level 5, icon 1 gives kind 2 and icon 2 kind 3. With icon 0 the opening flag
    // decides: set, it gives kind 1 and is cleared; unset, there is no unit. At level 4 nothing is
    // decided, so the flag keeps its 1.
    const struct {
        int castleLv, statusIcon, showOpening;
        int kind;  // 0: no unit
        int showOpeningAfter;
    } cases[] = {
        {5, 1, 1, 2, 1}, {5, 2, 0, 3, 0}, {6, 0, 1, 1, 0}, {5, 0, 0, 0, 0}, {4, 1, 1, 0, 1},
    };
    for (const auto& c : cases) {
        CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        player->mCastleInfo.mCastleLv = c.castleLv;
        player->mLeaguePeriodInfo.mStatusIcon = c.statusIcon;
        player->mLeaguePeriodInfo.mShowOpeningDialog = c.showOpening;
        // The unit is chosen while a town is set up, so each case needs a new controller, made
        // after the player's values are in place. It gets its own ground layer and shares only the
        // interface layer.
        MainController* town = MainController::create();
        engine::Layer* ground = engine::Layer::create();
        scene->addChild(ground);
        scene->addChild(town);
        town->init(ground, gui);
        town->setupTown();
        CslTown::TouchNode* unit = town->getLeagueOpenUnit();
        EXPECT_EQ(unit ? unit->getKind() : 0, c.kind) << c.castleLv << " " << c.statusIcon << " " << c.showOpening;
        if (unit) {
            EXPECT_EQ(unit->getState(), 2) << "framed in at once: entering";
        }
        EXPECT_EQ(player->mLeaguePeriodInfo.mShowOpeningDialog, c.showOpeningAfter) << "cleared when it decided";
        town->removeFromParent();
        ground->removeFromParent();
    }
}

TEST_F(TownFieldTest, TheRequestFacadeReachesTheQueue) {
    Receiver* screen = new Receiver();
    TestCmd crop(22);
    crop.setCallback(screen, actcmd_selector(Receiver::onResponse));
    controller->addActCmd(crop);
    // The command is a temporary that ends with this statement, yet the queue must still know it
    // by its ID further down.
    controller->addActCmd(TestCmd(3));
    EXPECT_EQ(controller->getActCmdCount(), 2);
    EXPECT_TRUE(controller->isIncludeActCmd(22));
    // The list form asks whether at least one of the IDs is queued: 99 isn't, but 3 is.
    EXPECT_TRUE(controller->isIncludeActCmd(std::vector<int>{99, 3}));
    EXPECT_FALSE(controller->isIncludeActCmd(std::vector<int>{99, 98}));
    // Requests are matched by their callback target, so command 22 goes. The screen's request is
    // withdrawn here while the screen is still alive, well before its release at the end.
    controller->removeActCmdByTarget(screen);
    EXPECT_FALSE(controller->isIncludeActCmd(22)) << "the screen's request is gone";
    controller->setEnableActCmdMgr(false);
    EXPECT_FALSE(controller->isEnableActCmdMgr());
    controller->addActCmd(TestCmd(22));
    EXPECT_FALSE(controller->isIncludeActCmd(22)) << "a disabled queue drops new requests";
    controller->setEnableActCmdMgr(true);
    screen->release();
}

}  // namespace
}  // namespace apitest
