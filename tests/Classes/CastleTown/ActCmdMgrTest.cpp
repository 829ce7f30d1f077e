/*
 * Drives the request queue against a scripted server and checks what is sent, when it goes, and
 * which request each answer reaches. A test scripts answers, adds requests and steps frames: the
 * queue gathers requests until its wait runs out or a send is forced, then posts one envelope and
 * holds later requests until the answer is in. An added request also leaves an entry in
 * getReqCmdArr(), which keeps its target alive until a result with its id and action comes or the
 * entry is dropped. Answers must be scripted before the batch goes out, and most results are
 * checked after drained().
 */
#include "CastleTown/ActCmdMgr.h"

#include "ApiFixture.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/ReentryCtrl.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "Util/TextManager.h"
#include "support/DialogKit.h"

namespace apitest {
namespace {

using CslTown::ActCmdMgr;

// Requests are added by number but scripted and checked by path, so these must keep step with the
// action table behind ActIDToActString().
constexpr int kGetData = 3;      // "user/getData"
constexpr int kRename = 16;      // "user/rename"
constexpr int kFoodCrop = 22;    // "food/crop"
constexpr int kShopBuy = 50;     // "shop/buy"

class ActCmdMgrTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "player-1";
        scene = startScene();
        queue = ActCmdMgr::create();
        // As a child of the scene the queue gets its frame updates and ends when the scene does; a
        // lifetime test below relies on that.
        scene->addChild(queue);
        screen = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        screen->release();
    }

    // Returns the id the queue gave, counting from 1, or 0 when the queue is disabled. Without a
    // target the answer goes to the shared screen.
    int add(int cmdID, Json::Value members = Json::Value(Json::objectValue), Receiver* target = nullptr) {
        TestCmd cmd(cmdID, std::move(members));
        Receiver* owner = target ? target : screen;
        cmd.setCallback(owner, actcmd_selector(Receiver::onResponse));
        return queue->add(cmd);
    }
    int addWithoutCallback(int cmdID) { return queue->add(TestCmd(cmdID)); }
    // A "user/getData" request whose target only the queue keeps alive.
    void addHeldOnlyByTheQueue(bool* destroyed) {
        auto* target = new Receiver(destroyed);
        add(kGetData, Json::Value(Json::objectValue), target);
        // Drops the reference that came from new. From here the flag tells when the queue lets go
        // of its target.
        target->release();
    }
    // Frames until the queue has nothing out and nothing queued.
    bool drained() {
        // Entries in getReqCmdArr() are not part of this condition: a request whose result never
        // matched can still wait there after the queue has drained.
        return waitFor([&] { return !queue->isInFlight() && queue->getCmdCount() == 0 && idle(); });
    }

    engine::Scene* scene = nullptr;
    ActCmdMgr* queue = nullptr;
    Receiver* screen = nullptr;
};

// --- batching ---------------------------------------------------------------------

TEST_F(ActCmdMgrTest, RequestsCloseTogetherTravelInOneEnvelopeAndALaterOneInTheNext) {
    EXPECT_EQ(add(kGetData), 1);
    // Each add restarts the wait. By the check below the first request has waited 4 + 4 + 8 = 16
    // frames, longer than the wait itself, yet nothing has gone.
    net.step(4);
    EXPECT_EQ(add(kFoodCrop, Json::Value(Json::objectValue)), 2);
    net.step(4);
    EXPECT_EQ(add(kShopBuy), 3);
    net.step(8);  // 0.27 s after the last: still waiting
    EXPECT_EQ(server.envelopeCount(), 0u);
    EXPECT_EQ(queue->getCmdCount(), 3);
    net.step(2);
    ASSERT_TRUE(queue->isInFlight());
    ASSERT_TRUE(server.waitForEnvelopes(1, 5s));
    // In flight: the next one waits for the answer, its timer stopped.
    EXPECT_EQ(add(kRename, Json::Value(Json::objectValue)), 4);
    ASSERT_TRUE(drained());

    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 2u);
    EXPECT_EQ(envelopes[0].acts(), (std::vector<std::string>{"user/getData", "food/crop", "shop/buy"}));
    for (Json::ArrayIndex i = 0; i < 3; ++i) EXPECT_EQ(envelopes[0].actions()[i]["id"], Json::Value(int(i + 1)));
    EXPECT_EQ(envelopes[1].acts(), std::vector<std::string>{"user/rename"});
    EXPECT_EQ(envelopes[1].actions()[0]["id"], Json::Value(4));
    EXPECT_EQ(envelopes[0].envelope["authID"].asString(), "player-1");
    EXPECT_EQ(screen->responses.size(), 4u);
}

TEST_F(ActCmdMgrTest, ActionCarriesItsMembersPastSecondsAndVirtualServerTime) {
    Util::DateTime start;
    start.parse("2024-06-01 12:00:00");
    // The request is made at 12:00:00.400 and vsvrTime keeps only the whole second. The clock then
    // reads 12:00:02.900, and pastSec is 2: the fraction is dropped, not rounded up.
    clock.setWallMillis(start.getPastMsec() + 400);
    add(kRename, parse(R"({"name":"Hero"})"));
    clock.advanceSeconds(2.5);  // sent 2.9 s after it was made
    queue->sendImmediately();
    net.step();
    ASSERT_TRUE(drained());
    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    const Json::Value& action = envelopes[0].actions()[0];
    EXPECT_EQ(action, parse(R"({"act":"user/rename","id":1,"name":"Hero","pastSec":2,
                                "vsvrTime":"2024-06-01 12:00:00"})"));
}

TEST_F(ActCmdMgrTest, ForcedSendGoesAtTheNextUpdateAndWaitsForTheBatchInFlight) {
    EXPECT_EQ(queue->sendImmediately(), 0);  // nothing queued: nothing forced
    add(kGetData);
    EXPECT_EQ(queue->sendImmediately(), 1);
    net.step();
    EXPECT_TRUE(queue->isInFlight());
    ASSERT_TRUE(server.waitForEnvelopes(1, 5s));
    add(kShopBuy);
    // Forced while the first batch may still be out, so the wish to send must be kept until the
    // answer frees the queue.
    queue->sendImmediately();
    net.step();  // the answer of the first may or may not be in: either way one envelope at a time
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() == 2; }));
    ASSERT_TRUE(drained());
    EXPECT_EQ(server.envelopes()[1].acts(), std::vector<std::string>{"shop/buy"});
}

TEST_F(ActCmdMgrTest, IdsRunToTheLimitAndWrapToOne) {
    auto* fresh = ActCmdMgr::create();
    EXPECT_EQ(fresh->getCmdID(), 1);
    EXPECT_EQ(fresh->getCmdID(), 2);
    // kMaxCmdID is 1073741823, which is 2^30 - 1. Starting one below it shows the last two ids and
    // then the wrap to 1; 0 is skipped, as add() returns 0 for a refused request.
    fresh->setNextCmdID(ActCmdMgr::kMaxCmdID - 1);
    EXPECT_EQ(fresh->getCmdID(), 1073741822);
    EXPECT_EQ(fresh->getCmdID(), 1073741823);
    EXPECT_EQ(fresh->getCmdID(), 1);
}

TEST_F(ActCmdMgrTest, DisabledQueueRefusesNewRequestsButSendsWhatItHas) {
    add(kGetData);
    queue->setEnable(false);
    EXPECT_EQ(add(kShopBuy), 0);
    EXPECT_EQ(queue->getCmdCount(), 1);
    EXPECT_FALSE(queue->isIncludeActCmd(kShopBuy));
    ASSERT_TRUE(drained());
    EXPECT_EQ(server.envelopes()[0].acts(), std::vector<std::string>{"user/getData"});
}

TEST_F(ActCmdMgrTest, ABatchAsksForAGzipAnswerOnlyWhenOneOfItsRequestsDoes) {
    server.script("user/getData", parse(R"({"name": "packed"})"));
    // A single request that asks is enough for its batch, as in {false, true}. The {false} after
    // it shows that the wish does not carry over to the next envelope.
    const std::vector<std::vector<bool>> batches = {{false, false}, {false, true}, {false}, {true}};
    for (const auto& batch : batches) {
        for (bool accept : batch) {
            TestCmd cmd(kGetData);
            cmd.setAcceptEncoding(accept);
            cmd.setCallback(screen, actcmd_selector(Receiver::onResponse));
            queue->add(cmd);
        }
        queue->sendImmediately();
        ASSERT_TRUE(drained());
    }
    const auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        SCOPED_TRACE(i);
        // The last flag can stand for the whole batch only because the rows above put their true
        // at the end; a row such as {true, false} would need a search.
        const bool asked = batches[i].back();
        EXPECT_EQ(envelopes[i].request.header("Accept-Encoding"), asked ? "gzip" : "");
    }
    ASSERT_EQ(screen->responses.size(), 6u);
    for (const Json::Value& response : screen->responses) EXPECT_EQ(response["name"].asString(), "packed");
    EXPECT_FALSE(HTTPDataMediator::msbAcceptEncodeing) << "spent by its own batch";
}

// --- routing ----------------------------------------------------------------------

TEST_F(ActCmdMgrTest, EachResultReachesTheRequestWithItsIdAndAction) {
    server.script("user/getData", parse(R"({"user":"data"})"));
    // The trailing 7 is the error code of this one result, not of the whole answer: the two
    // getData results in the same envelope keep 0.
    server.script("shop/buy", parse(R"({"bought":true})"), 7);
    auto* other = new Receiver();
    add(kGetData);
    add(kShopBuy, Json::Value(Json::objectValue), other);
    add(kGetData);
    EXPECT_TRUE(queue->isIncludeActCmd(kShopBuy));
    EXPECT_TRUE(queue->isIncludeActCmd(std::vector<int>{1, kShopBuy}));
    EXPECT_FALSE(queue->isIncludeActCmd(std::vector<int>{1, 2}));
    ASSERT_TRUE(drained());
    EXPECT_EQ(screen->responses, (std::vector<Json::Value>{parse(R"({"user":"data"})"), parse(R"({"user":"data"})")}));
    EXPECT_EQ(screen->errs, (std::vector<int>{0, 0}));
    EXPECT_EQ(screen->cmdIDs, (std::vector<int>{kGetData, kGetData}));
    ASSERT_EQ(other->responses.size(), 1u);
    EXPECT_EQ(other->responses[0], parse(R"({"bought":true})"));
    EXPECT_EQ(other->errs, std::vector<int>{7});  // the error is readable from inside the callback
    // A matched result removes its entry, even one that carries an error.
    EXPECT_TRUE(queue->getReqCmdArr().empty());
    EXPECT_TRUE(dialogs().empty());  // a callback handles its own error
    other->release();
}

// Results are routed from the answer itself: a callback that posts, queues
// and forces a send in the middle of it leaves the rest to route.
TEST_F(ActCmdMgrTest, ACallbackThatSendsLeavesTheRestOfTheAnswerToRoute) {
    server.script("user/getData", parse(R"({"user":"data"})"));
    server.script("shop/buy", parse(R"({"bought":true})"));
    server.script("food/crop", parse(R"({"crop":1})"));
    auto* other = new Receiver();
    auto* loose = new Receiver();
    bool sent = false;
    screen->onEach = [&](const Json::Value&) {
        // The screen also receives the food/crop answer, so without this guard each answer would
        // queue another request and the queue would not drain.
        if (sent) return;
        sent = true;
        HTTPDataMediator::requestIsMaintenance(loose, httpcallback_selector(Receiver::onAnswer));
        add(kFoodCrop);
        queue->sendImmediately();
    };
    add(kGetData);
    add(kShopBuy, Json::Value(Json::objectValue), other);
    add(kGetData);
    ASSERT_TRUE(drained());
    EXPECT_EQ(screen->responses, (std::vector<Json::Value>{parse(R"({"user":"data"})"), parse(R"({"user":"data"})"),
                                                           parse(R"({"crop":1})")}));
    EXPECT_EQ(screen->cmdIDs, (std::vector<int>{kGetData, kGetData, kFoodCrop}));
    EXPECT_EQ(other->responses, std::vector<Json::Value>{parse(R"({"bought":true})")});
    EXPECT_EQ(loose->answers.size(), 1u);
    EXPECT_TRUE(queue->getReqCmdArr().empty());
    other->release();
    loose->release();
}

TEST_F(ActCmdMgrTest, ResultsWithAnUnknownIdOrAnotherActionFindNoRequest) {
    // The server names a different action for the id, then answers an id nobody asked for.
    testkit::Reply reply;
    // The request has id 1. The first result has that id but another action, the second has the
    // action but id 99; both are passed over and the entry stays for the third, which matches in
    // both.
    reply.body = R"({"status":1,"data":{"actResult":[{"act":"shop/buy","id":1,"err":0,"response":1},
        {"act":"user/getData","id":99,"err":0,"response":2},{"act":"user/getData","id":1,"err":0,"response":3}]}})";
    server.setRawReply(reply);
    add(kGetData);
    ASSERT_TRUE(drained());
    EXPECT_EQ(screen->responses, std::vector<Json::Value>{Json::Value(3)});
}

TEST_F(ActCmdMgrTest, ResultsOfTheWrongShapeRouteAsTheirMembersRead) {
    // Not objects, members missing or of other types, members beside them.
    testkit::Reply reply;
    // Requests 1 and 2 are waiting. The first eight results fail: not an object, act missing or
    // not a string, an id in a string, or an unknown id. "Act" and "actx" show that member names
    // must match exactly, in case and length. The ninth fits request 1.
    reply.body = R"({"status":1,"data":{"actResult":[5,[1],{"id":1},{"act":3,"id":1,"err":0,"response":4},
        {"Act":"user/getData","id":1,"response":5},{"actx":"user/getData","id":1,"response":6},
        {"a":0,"act":"user/getData","id":"2","err":"0","response":7,"zz":[]},
        {"a":0,"act":"user/getData","id":3,"err":"5","response":9,"zz":[]},
        {"act":"user/getData","id":1,"response":8}]}})";
    server.setRawReply(reply);
    add(kGetData);
    add(kGetData);
    ASSERT_TRUE(drained());
    // An id in a string reads as no id: only the last result finds its request.
    EXPECT_EQ(screen->responses, std::vector<Json::Value>{Json::Value(8)});
    EXPECT_EQ(screen->errs, std::vector<int>{0});
    // Request 2 still waits, since its id came only as the string "2".
    EXPECT_EQ(queue->getReqCmdArr().size(), 1u);
}

TEST_F(ActCmdMgrTest, PlayerInfoIsMergedBeforeAnyCallback) {
    testkit::ActionScript script;
    script.answerMembers = parse(R"({"playerinfo":{"keenCount":500,"foodCount":20}})");
    server.script("user/getData", script);
    int keenSeen = -1;
    int foodSeen = -1;
    screen->onEach = [&](const Json::Value&) {
        keenSeen = CslTown::GetCurrentPlayerInfo()->getKeenCount();
        foodSeen = CslTown::GetCurrentPlayerInfo()->getFoodCount();
    };
    add(kGetData);
    ASSERT_TRUE(drained());
    EXPECT_EQ(keenSeen, 500);
    EXPECT_EQ(foodSeen, 20);
}

TEST_F(ActCmdMgrTest, AnEnvelopeAnsweredAfterANewerRequestWasQueuedKeepsTheirAnswersApart) {
    testkit::ActionScript slow;
    slow.delayMs = 150;
    slow.response = Json::Value("slow answer");
    server.script("user/getData", slow);
    server.script("shop/buy", Json::Value("quick answer"));
    auto* later = new Receiver();
    add(kGetData);
    queue->sendImmediately();
    net.step();
    ASSERT_TRUE(server.waitForEnvelopes(1, 5s));
    // Queued while the first envelope is out; a one-action request goes out too.
    add(kShopBuy, Json::Value(Json::objectValue), later);
    auto* loose = new Receiver();
    HTTPDataMediator::requestIsMaintenance(loose, httpcallback_selector(Receiver::onAnswer));
    ASSERT_TRUE(drained());
    EXPECT_EQ(screen->responses, std::vector<Json::Value>{Json::Value("slow answer")});
    EXPECT_EQ(later->responses, std::vector<Json::Value>{Json::Value("quick answer")});
    ASSERT_EQ(loose->answers.size(), 1u);
    EXPECT_EQ(loose->answers[0]["actResult"][0]["act"].asString(), "castle/connect");
    // The two queued requests could not share an envelope, because the first had already gone, and
    // the direct request has its own.
    EXPECT_EQ(server.envelopeCount(), 3u);
    later->release();
    loose->release();
}

TEST_F(ActCmdMgrTest, AnsweredCountsStartTheHudEffectsOnceNothingWaits) {
    CslTownWidget hud;
    struct Case {
        const char* playerInfo;
        bool stillWaiting;
        // How much each effect counter must rise, not its value: the same hud serves all the rows
        // and its counters keep growing.
        int keen, food, ruby, medal;
    } cases[] = {
        {R"({"keenCount":10,"foodCount":2,"rubyCount":3,"dragonMedalCount":1})", false, 1, 1, 1, 1},
        {R"({"rubyCount":3})", false, 0, 0, 1, 0},
        {R"({"umapCount":3})", false, 0, 0, 0, 0},
        {R"({})", false, 0, 0, 0, 0},
        {R"({"keenCount":10})", true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerInfo);
        const int keen = hud.mKeenEffects, food = hud.mFoodEffects, ruby = hud.mRubyEffects;
        const int medal = hud.mDMedalEffects;
        hud.mLastFoodSE = 0;
        testkit::ActionScript script;
        script.answerMembers["playerinfo"] = parse(c.playerInfo);
        server.script("user/getData", script);
        add(kGetData);
        queue->sendImmediately();
        net.step();
        // A request queued while the batch is out still waits when its answer comes.
        if (c.stillWaiting) add(kShopBuy);
        // Waits for this batch alone. drained() would also wait for the shop/buy request, and the
        // last row needs it still queued when the answer is handled.
        ASSERT_TRUE(waitFor([&] { return !queue->isInFlight() && idle(); }));
        EXPECT_EQ(hud.mKeenEffects - keen, c.keen);
        EXPECT_EQ(hud.mFoodEffects - food, c.food);
        EXPECT_EQ(hud.mLastFoodSE, c.food ? 5 : 0);
        EXPECT_EQ(hud.mRubyEffects - ruby, c.ruby);
        EXPECT_EQ(hud.mDMedalEffects - medal, c.medal);
        ASSERT_TRUE(drained());
    }
}

// --- errors -----------------------------------------------------------------------

TEST_F(ActCmdMgrTest, DroppedTargetIsNotCalledAndHisErrorShowsNoDialog) {
    server.script("shop/buy", Json::Value("late"), 5);
    add(kShopBuy);
    // Removes the entry but not the queued request: it is still sent and answered, which is why
    // msLastErr reads 5 at the end.
    queue->removeByTarget(screen);
    EXPECT_TRUE(queue->getReqCmdArr().empty());
    ASSERT_TRUE(drained());
    EXPECT_TRUE(screen->responses.empty());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(ActCmdMgr::msLastErr, 5);
}

TEST_F(ActCmdMgrTest, SessionEndingCodeOpensTheDialogAndStillCallsBack) {
    // The dialog takes its record and its text from these two tables, so they must be loaded
    // before the error arrives. The %d in the text is filled with the code, giving "Connection
    // error (10001)".
    testkit::useDialogRecords(R"({"dlgTID":"DLT_ERR_CONNECT","b1btn":1})");
    Util::TextManager::getInstance()->initWithJsonText(
        R"json({"ParamArray":[{"tid":"DLT_ERR_CONNECT","txtString":"Connection error (%d)"}]})json");
    server.script("shop/buy", Json::Value("resp"), 10001);
    add(kShopBuy);
    ASSERT_TRUE(drained());
    EXPECT_EQ(screen->responses, std::vector<Json::Value>{Json::Value("resp")});
    EXPECT_EQ(screen->errs, std::vector<int>{10001});
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(shown[0]->getErrorCode(), 10001);
    EXPECT_EQ(testkit::labelText(shown[0], "dialog_text"), "Connection error (10001)");
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);

    // The player closes it with OK.
    InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
    net.step(20);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_OK);
}

TEST_F(ActCmdMgrTest, SessionEndingCodeInTheTownReentersWhenTheDialogCloses) {
    CastleTownMain* town = CastleTownMain::create();
    scene->addChild(town);
    server.script("shop/buy", Json::Value("resp"), 1000);
    add(kShopBuy);
    ASSERT_TRUE(drained());
    ASSERT_EQ(dialogs().size(), 1u);
    town->retain();  // it keeps its overlay after its scene has gone
    // Re-entry must not begin while the error is still on screen.
    EXPECT_TRUE(town->getChildrenOfType<CslTown::ReentryCtrl>().empty());
    InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
    net.step(20);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u) << "the town re-enters through its overlay";
    town->release();
}

TEST_F(ActCmdMgrTest, ErrorWithoutCallbackShowsTheConnectDialogWithItsCode) {
    struct Case {
        int err;
        size_t dialogs;
    };
    // Two rules add up: an error without a callback opens one dialog, and a session-ending code
    // opens one of its own. So 5 gives 1, 10200 gives 2 and 0 gives none.
    for (const Case& c : {Case{5, 1}, Case{0, 0}, Case{10200, 2}}) {
        // Dialogs of the row before are removed first, or they would be counted in this one.
        for (ErrorDialog* d : dialogs()) d->closeAndRemove(true);
        server.script("food/crop", Json::Value(), c.err);
        addWithoutCallback(kFoodCrop);
        ASSERT_TRUE(drained()) << c.err;
        auto shown = dialogs();
        ASSERT_EQ(shown.size(), c.dialogs) << c.err;  // a session-ending code: its own dialog too
        for (ErrorDialog* d : shown) {
            EXPECT_EQ(d->getDialogID(), "DLT_ERR_CONNECT");
            EXPECT_EQ(d->getErrorCode(), c.err);
        }
    }
}

TEST_F(ActCmdMgrTest, ExhaustedRetriesKeepTheQueueInFlightUntilCleared) {
    // All four tries of the one batch are dropped, and the server still counts each as an
    // envelope, so a count of 4 marks the end of the retries.
    server.dropConnections(4);
    add(kGetData);
    ASSERT_TRUE(waitFor([&] { return idle() && server.envelopeCount() == 4; }));
    net.step(3);
    EXPECT_EQ(results.events, std::vector<std::string>{"retry:2"});
    EXPECT_TRUE(queue->isInFlight());
    EXPECT_EQ(queue->getReqCmdArr().size(), 1u);  // waits until someone removes it
    add(kShopBuy);
    // Twenty frames are twice what an idle queue needs to send in the batching test, so it is the
    // in-flight state that holds the request back.
    net.step(20);
    EXPECT_EQ(server.envelopeCount(), 4u);  // nothing goes while in flight

    // Lets the queue send again but leaves the entry of the lost request, which has to be removed
    // separately with clearReqCmdArr().
    queue->clearStatusForError();
    ASSERT_TRUE(drained());
    EXPECT_EQ(server.envelopes().back().acts(), std::vector<std::string>{"shop/buy"});
    EXPECT_EQ(queue->getReqCmdArr().size(), 1u);  // the lost request's entry stays
    queue->clearReqCmdArr();
    EXPECT_TRUE(queue->getReqCmdArr().empty());
}

TEST_F(ActCmdMgrTest, NullAnswerClearsInFlightAndReleasesItsEntriesAndTargets) {
    testkit::Reply reply;
    // Status 0 without data reaches the queue as a null answer, so no result names the entries to
    // remove; the queue must drop those of the batch it sent.
    reply.body = R"({"status":0})";
    server.setRawReply(reply);
    bool destroyed = false;
    addHeldOnlyByTheQueue(&destroyed);
    queue->sendImmediately();
    net.step();
    add(kShopBuy);  // queued behind the batch in flight: not part of it
    ASSERT_TRUE(waitFor([&] { return destroyed; }));
    // Only the entries of the failed batch go. The later request keeps its entry, and its target
    // has not been called.
    EXPECT_EQ(queue->getReqCmdArr().size(), 1u);
    EXPECT_EQ(queue->getReqCmdArr()[0].actionID, kShopBuy);
    EXPECT_TRUE(screen->responses.empty());
}

// --- lifetimes --------------------------------------------------------------------

TEST_F(ActCmdMgrTest, WaitingTargetIsKeptAliveUntilItsAnswer) {
    bool destroyed = false;
    addHeldOnlyByTheQueue(&destroyed);
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(drained());
    EXPECT_TRUE(destroyed);
}

TEST_F(ActCmdMgrTest, QueueWhoseSceneEndsDropsItsEntriesAndItsAnswer) {
    testkit::ActionScript slow;
    slow.delayMs = 150;
    server.script("user/getData", slow);
    bool destroyed = false;
    addHeldOnlyByTheQueue(&destroyed);
    queue->sendImmediately();
    net.step();
    ASSERT_TRUE(server.waitForEnvelopes(1, 5s));
    director()->replaceScene(engine::Scene::create());
    net.step();  // the old scene ends, and with it the queue
    EXPECT_TRUE(destroyed);
    // idle() alone is awaited here and not drained(), which would read the queue after its scene
    // has taken it down.
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    net.step(3);
    EXPECT_TRUE(dialogs().empty());
}

// --- action table lookups ---------------------------------------------------------

TEST(ActCmdMgrTable, ConvertsBetweenIdsAndPaths) {
    EXPECT_STREQ(ActCmdMgr::ActIDToActString(0), "castle/connect");
    EXPECT_STREQ(ActCmdMgr::ActIDToActString(251), "bar/denyChatRoomApply");
    // The table runs from 0 to 251. An id outside it gives an empty string and not null, so a
    // caller can use the result as text without a null check.
    EXPECT_STREQ(ActCmdMgr::ActIDToActString(252), "");
    EXPECT_STREQ(ActCmdMgr::ActIDToActString(-1), "");
    EXPECT_EQ(ActCmdMgr::ActStringToActID("gps/info2"), 104);
    // An unknown, empty or null path gives -1, as 0 is a real action, castle/connect.
    EXPECT_EQ(ActCmdMgr::ActStringToActID("user/regist2"), -1);
    EXPECT_EQ(ActCmdMgr::ActStringToActID(""), -1);
    EXPECT_EQ(ActCmdMgr::ActStringToActID(nullptr), -1);
}

}  // namespace
}  // namespace apitest
