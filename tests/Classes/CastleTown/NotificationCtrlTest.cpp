/*
 * Exercises the notification controller along its three routes. The static scheduling calls end in
 * recorded Java calls, which the tests read back as calls or as pending notifications. The static
 * readers turn payloads and launch links into plain results. A live controller in the scene takes
 * posted messages, and those that find no listener wait in a bounded buffer until
 * receiveUnprocessedNotifications replays them. Player options, tuning values, saved links and the
 * Java call log are shared state, so each test sets the options and values first and clears the
 * log where earlier calls would count.
 */
#include "CastleTown/NotificationCtrl.h"

#include <gtest/gtest.h>

#include <memory>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "support/EngineTest.h"
#include "support/LocalNotificationLog.h"

namespace {

using CslTown::NotificationCtrl;
namespace app = LibAppNotification;

// Gives each test a running scene and the two texts whose bodies are compared later.
class NotificationCtrlTest : public testkit::EngineTest {
protected:
    // The base set-up has to run first. A failed ASSERT leaves this function early, and scene is
    // then still null.
    void SetUp() override {
        EngineTest::SetUp();
        // Made first: making the master data starts its text tables afresh.
        DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(
            R"({"ParamArray": [{"tid": "PUSH_L_FARM_FULL", "txtString": "The farm is full"},
                               {"tid": "LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY", "txtString": "Come back"}]})")));
        scene = startScene();
    }
    // The scene holds the controller, so callers may drop the pointer. After removeFromParent and
    // one pump step mpInstance is null, and the pointer must not be used again.
    NotificationCtrl* makeCtrl() {
        NotificationCtrl* ctrl = NotificationCtrl::create();
        scene->addChild(ctrl);
        return ctrl;
    }
    // Replaces the whole table of tuning values, so a test passes all the records it needs in one
    // call. ASSERT needs a function returning void, and a failure here leaves only this helper,
    // not the calling test.
    static void setValues(const std::string& records) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[" + records + "]}"));
    }
    engine::Scene* scene = nullptr;
};

// The scheduled interval is the requested one plus the margin of 10 seconds: 300 becomes 310 and 5
// becomes 15. The body is looked up through the kind's text ID, so it depends on the text loaded
// in SetUp.
TEST_F(NotificationCtrlTest, TheFarmFullNotificationCarriesTheBadgeAndTheMargin) {
    NotificationCtrl::schedule(CslTown::NOTIFICATION_ID_FARM_FULL, 300);
    ASSERT_EQ(testkit::localNotificationCalls(testkit::kShowNotification), 1);
    const java::JavaCall& call = java::JavaRegistry::getInstance().calls().back();
    // The whole string is compared, so a renamed, added or reordered key in the message fails here
    // too.
    EXPECT_EQ(call.args[0].asString(),
              R"({"action":"OPEN","badge":1,"body":"The farm is full","id":10101,"interval":310})");

    // Only the farm-full kind has a badge.
    NotificationCtrl::schedule(CslTown::NOTIFICATION_ID_TRAINING_MAX, 5);
    const Json::Value training = testkit::pendingNotification(CslTown::NOTIFICATION_ID_TRAINING_MAX);
    ASSERT_TRUE(training.isObject());
    EXPECT_FALSE(training.isMember("badge"));
    EXPECT_EQ(training["interval"].asInt(), 15);
}

// An ID outside the table gives empty strings, not null, so callers can use the result directly.
// 11002 has a text but no option: the table ties this login reminder to no player option.
TEST_F(NotificationCtrlTest, TheKindsTableGivesEveryKindItsTextAndOption) {
    struct Row {
        int id;
        const char* tid;
        const char* option;
    } rows[] = {{10000, "PUSH_L_FRIEND_TRAINING", "fullTrainingPoint"},
                {10080, "PUSH_L_FARM_LVUP", "levelup"},
                {10101, "PUSH_L_FARM_FULL", "fullTrainingPoint"},
                {10125, "PUSH_TREASURE_COOL_TIME_END", "treasureHuntComplete"},
                {10128, "PUSH_BUGU_CASTLE_CANNON_END", "researchComp"},
                {11002, "LOCAL_PUSH_LOGIN_ENCOURAGE_14DAY", ""},
                {10129, "", ""},
                {-1, "", ""}};
    for (const Row& r : rows) {
        EXPECT_STREQ(NotificationCtrl::getTid(r.id), r.tid) << r.id;
        EXPECT_STREQ(NotificationCtrl::getOptionName(r.id), r.option) << r.id;
    }
}

// Each refusal is checked by the count of show calls, which adds up over the whole test: 0 after
// the bad arguments and the switched-off option, 1 after the one call that must pass.
TEST_F(NotificationCtrlTest, NothingIsScheduledForBadArgumentsAnOptionOffOrTheTutorial) {
    NotificationCtrl::schedule(-1, 100, "OPEN", "x");
    NotificationCtrl::schedule(10010, -1, "OPEN", "x");
    CslTown::OptionInfo& options = CslTown::GetCurrentPlayerInfo()->mOptionInfo;
    options.levelup = 0;
    // These eight IDs all belong to the levelup option, while 10090 belongs to researchComp and
    // still gets through.
    for (int id = 10010; id <= 10080; id += 10) NotificationCtrl::schedule(id, 60, "OPEN", "x");
    EXPECT_EQ(testkit::localNotificationCalls(testkit::kShowNotification), 0);
    NotificationCtrl::schedule(10090, 60, "OPEN", "x");  // another option
    EXPECT_EQ(testkit::localNotificationCalls(testkit::kShowNotification), 1);
    // Switched on again before the tutorial starts; otherwise the option would already silence
    // 10010 and the tutorial check would prove nothing.
    options.levelup = 1;
    {
        // The tutorial counts as enabled while this object exists, and the end of the block ends
        // it.
        auto tutorial = std::make_unique<TutorialManager>();
        ASSERT_TRUE(TutorialManager::isTutorialManagerEnabled());
        NotificationCtrl::schedule(10010, 60, "OPEN", "x");
        NotificationCtrl::schedule(CslTown::NOTIFICATION_ID_LOGIN_ENCOURAGE_3DAY, 60);
    }
    EXPECT_EQ(testkit::localNotificationCalls(testkit::kShowNotification), 1) << "silent while the tutorial runs";
}

// An option that is off cancels exactly its own kinds, in ascending ID order, since the lists are
// compared element by element. The login reminders from 11000 on are in none of the lists, so
// refresh leaves them alone.
TEST_F(NotificationCtrlTest, RefreshCancelsTheKindsOfEachOptionThatIsOff) {
    struct Case {
        const char* option;
        std::vector<int> cancelled;
    } cases[] = {{"levelup", {10010, 10020, 10030, 10040, 10050, 10060, 10070, 10080}},
                 {"researchComp", {10090, 10100, 10110, 10122, 10124, 10126, 10127, 10128}},
                 {"fullTrainingPoint", {10000, 10101, 10120, 10121}},
                 {"treasureHuntComplete", {10123, 10125}}};
    for (const Case& c : cases) {
        CslTown::OptionInfo& o = CslTown::GetCurrentPlayerInfo()->mOptionInfo;
        // Puts the options back to their defaults, so that the one set to 0 below is the only one
        // off and the previous case has no effect.
        o.clear();
        const std::string name = c.option;
        (name == "levelup" ? o.levelup : name == "researchComp" ? o.researchComp
                                         : name == "fullTrainingPoint" ? o.fullTrainingPoint
                                                                       : o.treasureHuntComplete) = 0;
        // Without this the cancellations of the previous case would be collected again.
        java::JavaRegistry::getInstance().clearCalls();
        NotificationCtrl::refresh();
        std::vector<int> got;
        for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls()) {
            if (call.methodName == testkit::kCancelNotification) got.push_back(call.args[0].asInt());
        }
        EXPECT_EQ(got, c.cancelled) << c.option;
    }
}

// A key's presence and its value are judged apart: "type" as the string "1010" counts as present
// but reads as 0, while a "uri" that is not a string counts as absent. An array, broken text and
// empty text all give a payload with nothing set.
TEST_F(NotificationCtrlTest, PayloadsAndLaunchUrisAreReadSafely) {
    struct Case {
        const char* text;
        bool hasType;
        int type;
        bool hasUri;
    } cases[] = {{R"({"type":1010})", true, 1010, false},
                 {R"({"type":"1010"})", true, 0, false},
                 {R"({"uri":"vornhall.main://x"})", false, 0, true},
                 {R"({"uri":7})", false, 0, false},
                 {"[1,2]", false, 0, false},
                 {"not json", false, 0, false},
                 {"", false, 0, false}};
    for (const Case& c : cases) {
        const NotificationCtrl::Payload p = NotificationCtrl::readPayload(c.text);
        EXPECT_EQ(p.hasType, c.hasType) << c.text;
        EXPECT_EQ(p.type, c.type) << c.text;
        EXPECT_EQ(p.hasUri, c.hasUri) << c.text;
    }
    // Only the app's own scheme passes, in any letter case, with one optional ".main" at its end,
    // which is removed. A doubled ".main" or one in the middle of the name is refused, and ".main"
    // in the path stays as it is. Spaces, control characters and a missing "://" are refused. The
    // long case is 11 characters of prefix plus the maximum, so it is over the limit.
    struct Uri {
        std::string uri;
        const char* scheme;  // null: refused
    } uris[] = {{"vornhall.main://event?id=3", "vornhall://event?id=3"},
                {"VornHall://gift", "VornHall://gift"},
                {"vornhallx://gift", nullptr},
                {"skarrow://open", nullptr},
                {"http://example.com/vornhall.main", nullptr},
                {"vornhall://shop/item.main?id=1", "vornhall://shop/item.main?id=1"},
                {"vornhall.main.main://x", nullptr},
                {"vornh.mainall://x", nullptr},
                {"vornha.mainll://x", nullptr},
                {"vornhall://a b", nullptr},
                {"vornhall://\x01", nullptr},
                {"vornhall", nullptr},
                {"vornhall://" + std::string(NotificationCtrl::kMaxLaunchUriLength, 'a'), nullptr},
                {"", nullptr}};
    for (const Uri& u : uris) {
        // A refused link must leave the caller's string untouched, which this starting value makes
        // visible.
        std::string scheme = "kept";
        const bool accepted = NotificationCtrl::acceptLaunchUri(u.uri, scheme);
        EXPECT_EQ(accepted, u.scheme != nullptr) << u.uri.substr(0, 40);
        EXPECT_EQ(scheme, u.scheme ? u.scheme : "kept") << u.uri.substr(0, 40);
    }
}

// Taking a message and acting on it are separate: a launch message the controller cannot use still
// returns true, so it does not wait in the buffer, but it requests nothing and stores nothing.
TEST_F(NotificationCtrlTest, ALaunchOfTheOwnSchemeAsksForTheStartUpOnceAndStoresTheScheme) {
    NotificationCtrl* ctrl = makeCtrl();
    // Not JSON, no "uri", a foreign scheme: taken and ignored.
    for (const char* payload : {"{", R"({"type":3})", R"({"uri":"skarrow://x"})"}) {
        EXPECT_TRUE(app::postAppNotification(app::kLaunchWithURIScheme, payload)) << payload;
        EXPECT_FALSE(ctrl->isRequestGotoEntry()) << payload;
    }
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.loadScheme(), nullptr);

    // Handed straight to the listener instead of being posted, so the test keeps the body, can
    // read its processed mark and can deliver the same object twice.
    auto* body = new app::AppNotificationBody(app::kLaunchWithURIScheme, R"({"uri":"vornhall.main://collabo/7"})");
    ctrl->notificationListener(body);
    EXPECT_TRUE(body->isProcessed());
    EXPECT_TRUE(ctrl->isRequestGotoEntry());
    const Json::Value* stored = CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.loadScheme();
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[0].asString(), "vornhall://collabo/7");

    // The same message again, already processed: nothing more.
    ctrl->clearRequestGotoEntry();
    ctrl->notificationListener(body);
    EXPECT_FALSE(ctrl->isRequestGotoEntry());
    // Gives up the reference that came with new; the body is not used after this.
    body->release();
}

TEST_F(NotificationCtrlTest, TheBackgroundStoresItsTimeClosesTheEditBoxAndSchedulesTheEnabledReminders) {
    // Each reminder needs its ENABLED value to be non-zero. The first has 0, and the third has no
    // ENABLED record at all, which reads as 0, so only 11001 may be scheduled.
    setValues(R"({"id":1,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY_ENABLED","value":0},
                 {"id":2,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY","value":259200},
                 {"id":3,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY_ENABLED","value":1},
                 {"id":4,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY","value":604800},
                 {"id":5,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_14DAY","value":1209600})");
    NotificationCtrl* ctrl = makeCtrl();
    java::JavaRegistry& java = java::JavaRegistry::getInstance();
    // Counts over the whole call log, so the second check expects the total to stay at 1, not to
    // be 0.
    auto editBoxCloses = [&] {
        int n = 0;
        for (const java::JavaCall& c : java.calls()) n += c.methodName == "closeEditBox";
        return n;
    };
    clock.advanceSeconds(5);
    EXPECT_TRUE(app::postAppNotification(app::kApplicationWillResignActive));
    // The time is stored in whole seconds, so the milliseconds of the clock are divided by 1000
    // before the comparison.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(NotificationCtrl::kLastEnterBGKey),
              static_cast<int>(engine::Clock::wallMillis() / 1000));
    EXPECT_EQ(editBoxCloses(), 1);
    // Turns off only the closing of the edit box; the resign message itself is still taken.
    ctrl->setEnableCloseEditBoxForciblyIfBackground(false);
    app::postAppNotification(app::kApplicationWillResignActive);
    EXPECT_EQ(editBoxCloses(), 1) << "switched off";

    // The reminders belong to this message, not to the resign message before it.
    EXPECT_TRUE(app::postAppNotification(app::kApplicationDidEnterBackground));
    for (int id : {11000, 11001, 11002}) {
        const bool pending = id == 11001;
        EXPECT_EQ(testkit::isNotificationPending(id), pending) << id;
    }
    const Json::Value week = testkit::pendingNotification(11001);
    // The margin applies to reminders as well: 604800 + 10 gives 604810.
    EXPECT_EQ(week["interval"].asInt(), 604800 + NotificationCtrl::kIntervalMargin);
    EXPECT_EQ(week["body"].asString(), "Come back");

    // Back in front: the reminders go.
    EXPECT_TRUE(app::postAppNotification(app::kApplicationDidBecomeActive));
    EXPECT_FALSE(testkit::isNotificationPending(11001));
    EXPECT_FALSE(app::postAppNotification(app::kApplicationWillEnterForeground)) << "nobody takes it";
}

// Both remote messages are taken for any payload, so unreadable ones do not pile up in the buffer,
// which is empty at the end.
TEST_F(NotificationCtrlTest, RemotePayloadsAreTakenWhateverTheyHold) {
    makeCtrl();
    for (const char* payload : {R"({"type":1010,"message":"secret words"})", R"({"type":5})", "garbage", ""}) {
        EXPECT_TRUE(app::postAppNotification(app::kAppNotificationRemote, payload)) << payload;
        EXPECT_TRUE(app::postAppNotification(app::kAppNotificationRemoteFetchCompletionHandler, payload)) << payload;
    }
    EXPECT_TRUE(app::postAppNotification(app::kAppNotificationLocal));
    EXPECT_EQ(app::AppNotification::getInstance()->getUnprocessedBuffer().size(), 0u);
    // The accepted types are the tens from 1000 to 1040 and 2000, not a range: 1001 and 1999 are
    // refused.
    for (int type : {1000, 1010, 1020, 1030, 1040, 2000}) EXPECT_TRUE(NotificationCtrl::isSomeInvationType(type));
    for (int type : {0, 1001, 1050, 1999, 2001}) EXPECT_FALSE(NotificationCtrl::isSomeInvationType(type));
}

// Messages that came while nothing listened wait, a bounded few, and are
// handled once, oldest first, by the next controller.
TEST_F(NotificationCtrlTest, MessagesNobodyTookWaitBoundedAndAreReplayedOnce) {
    // Three more than the buffer can hold, so the three oldest messages have to be dropped.
    const int extra = 3;
    for (int i = 0; i < static_cast<int>(app::AppNotification::kMaxMessages) + extra; ++i) {
        const std::string uri = "vornhall://n/" + std::to_string(i);
        // With no controller in the scene nobody takes the message; posting returns false and the
        // message waits.
        EXPECT_FALSE(app::postAppNotification(app::kLaunchWithURIScheme, "{\"uri\":\"" + uri + "\"}"));
    }
    ASSERT_EQ(app::AppNotification::getInstance()->getUnprocessedBuffer().size(), app::AppNotification::kMaxMessages);

    NotificationCtrl* ctrl = makeCtrl();
    EXPECT_EQ(NotificationCtrl::mpInstance, ctrl);
    ctrl->receiveUnprocessedNotifications();
    EXPECT_EQ(app::AppNotification::getInstance()->getUnprocessedBuffer().size(), 0u);
    EXPECT_TRUE(ctrl->isRequestGotoEntry());
    const Json::Value* stored = CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.loadScheme();
    ASSERT_NE(stored, nullptr);
    // The saved links keep only the last few, in the order they came.
    const unsigned kept = CslTown::CollaboEventInfo::kMaxSchemes;
    // Links are numbered from 0, so the last one is total - 1. Two limits apply in turn: the
    // buffer lost links 0 to 2, and the saved list then keeps only the last kMaxSchemes of those
    // replayed. Its first entry is therefore total - kept.
    const int total = static_cast<int>(app::AppNotification::kMaxMessages) + extra;
    ASSERT_EQ(stored->size(), kept);
    EXPECT_EQ((*stored)[0].asString(), "vornhall://n/" + std::to_string(total - static_cast<int>(kept)));
    EXPECT_EQ((*stored)[kept - 1].asString(), "vornhall://n/" + std::to_string(total - 1));
    // Kept as text, because the list is loaded afresh after the second replay and compared with
    // this state.
    const std::string before = Util::JsonValue::toCompactString(*stored);
    ctrl->receiveUnprocessedNotifications();
    stored = CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.loadScheme();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Util::JsonValue::toCompactString(*stored), before) << "handled once";

    // Removing the controller and stepping once must clear mpInstance and end its listening, so
    // the next message finds no taker.
    ctrl->removeFromParent();
    pump.step();
    EXPECT_EQ(NotificationCtrl::mpInstance, nullptr);
    EXPECT_FALSE(app::postAppNotification(app::kApplicationWillResignActive)) << "no longer listening";
}

// Trips to the background that nobody heard wait a minute like every other
// message: the next controller within it acts on them in order.
TEST_F(NotificationCtrlTest, BackgroundTripsNobodyHeardAreReplayedWithinAMinuteOnly) {
    // The reminder is enabled before the background message is posted, because replaying that
    // message is what schedules 11000.
    setValues(R"({"id":1,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY_ENABLED","value":1},
                 {"id":2,"key":"LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY","value":259200})");
    EXPECT_FALSE(app::postAppNotification(app::kLaunchWithURIScheme, R"({"uri":"vornhall://waiting"})"));
    EXPECT_FALSE(app::postAppNotification(app::kApplicationDidEnterBackground));
    // Just under the limit of 60 seconds, so both waiting messages are still there for the new
    // controller.
    clock.advanceSeconds(59.5);
    NotificationCtrl* ctrl = makeCtrl();
    ctrl->receiveUnprocessedNotifications();
    EXPECT_TRUE(ctrl->isRequestGotoEntry()) << "the link came through";
    EXPECT_TRUE(testkit::isNotificationPending(11000)) << "the background was replayed";
    EXPECT_EQ(app::AppNotification::getInstance()->getUnprocessedBuffer().size(), 0u) << "both processed";
    // The first controller has to be gone before the second half, or it would take the next
    // message at once and nothing would wait.
    ctrl->removeFromParent();
    pump.step();

    // A minute or more: gone before any controller sees it.
    java::JavaRegistry::getInstance().clearCalls();
    EXPECT_FALSE(app::postAppNotification(app::kApplicationDidEnterBackground));
    // At exactly 60 seconds the message has already expired, so the limit itself no longer counts
    // as waiting.
    clock.advanceSeconds(60);
    // Checked before a controller exists: the message goes by age alone, not because someone
    // handled it.
    EXPECT_EQ(app::AppNotification::getInstance()->getUnprocessedBuffer().size(), 0u);
    ctrl = makeCtrl();
    ctrl->receiveUnprocessedNotifications();
    EXPECT_FALSE(testkit::isNotificationPending(11000));
    ctrl->removeFromParent();
    pump.step();
}

}  // namespace
