// The app-message queue and the app-delegate library's entry points, on the
// test clock: who hears a message, what waits, and for how long.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "engine/notifications/NotificationCenter.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppDelegate/LibAppDelegate.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

namespace app = LibAppNotification;

// A listener of kNotification that records each body's name and payload
// and marks processed the names it is told to take.
struct Listener {
    std::vector<std::string> heard;
    std::vector<std::string> payloads;
    // Names to mark as processed; a name left out is heard but stays unprocessed, which is how a
    // test leaves a message waiting.
    std::vector<std::string> takes;
};

// Runs each test on the engine fixture with the Java entry points bound. The listener's address is
// the key its handler is registered and removed under.
class AppNotificationTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LibAppDelegate::bindJavaNatives();
    }
    void TearDown() override {
        // Must happen before the fixture goes: the handler captures this and writes into the
        // listener, so a handler left in the shared center would touch a destroyed object on the
        // next post.
        engine::NotificationCenter::getInstance().removeAllHandlers(&listener);
        EngineTest::TearDown();
    }
    void listen() {
        engine::NotificationCenter::getInstance().addHandler(&listener, app::kNotification, [this](engine::Ref* object) {
            // Yields null for an object of another type, or for none, and such a post is then
            // ignored.
            auto* body = dynamic_cast<app::AppNotificationBody*>(object);
            if (!body) return;
            listener.heard.push_back(body->getName());
            listener.payloads.push_back(body->getPayload());
            for (const std::string& name : listener.takes)
                if (name == body->getName()) body->setProcessed();
        });
    }
    // Reads the names in queue order. Asking for the buffer also drops expired messages, so the
    // result depends on the test clock at the moment of the call.
    static std::vector<std::string> waiting() {
        std::vector<std::string> names;
        for (app::AppNotificationBody* body : app::AppNotification::getInstance()->getUnprocessedBuffer())
            names.push_back(body->getName());
        return names;
    }
    // Calls a native method by name, the way Java would, and returns the registry's result so that
    // a test can assert the call was made.
    static bool java(const char* method, std::vector<java::JavaValue> args) {
        return java::JavaRegistry::getInstance().callNative(LibAppDelegate::kJavaClass, method, args);
    }
    Listener listener;
};

TEST_F(AppNotificationTest, AMessageEveryListenerTookNeverWaitsAndOneNobodyTookDoes) {
    // Needed for the listener to hear anything: without a running scene, messages are queued and
    // not posted.
    startScene();
    listen();
    listener.takes = {"taken"};
    // The result tells whether the message was processed: true for "taken", which the listener
    // marks, and false for "left", which then waits.
    EXPECT_TRUE(app::postAppNotification("taken"));
    EXPECT_FALSE(app::postAppNotification("left", "{}"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"taken", "left"}));
    EXPECT_EQ(waiting(), (std::vector<std::string>{"left"}));
    // Queue-only: kept without being posted.
    app::AppNotification::getInstance()->sendNotification(app::AppNotificationBody::create("quiet", ""), true);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(waiting(), (std::vector<std::string>{"left", "quiet"}));
    app::AppNotification::getInstance()->cleanUnprocessed();
    EXPECT_TRUE(waiting().empty());
}

TEST_F(AppNotificationTest, BeforeTheEngineRunsAResumeWaitsInOrderForAMinuteExactlySixtySecondsExpiring) {
    listen();  // nothing is posted before a scene runs
    ASSERT_TRUE(java("sendMessageJ2C", {java::JavaValue("onResume")}));
    EXPECT_TRUE(listener.heard.empty());
    // 59.9 seconds is just inside the limit; the 0.1 added further down makes exactly 60, so the
    // pair of checks pins the boundary from both sides.
    clock.advanceSeconds(59.9);
    EXPECT_EQ(waiting(), (std::vector<std::string>{app::kApplicationWillEnterForeground,
                                                   app::kApplicationDidBecomeActive}));
    // Ids run on; stamps are the sending time.
    const std::vector<app::AppNotificationBody*> bodies = app::AppNotification::getInstance()->getUnprocessedBuffer();
    EXPECT_EQ(bodies[1]->getId(), bodies[0]->getId() + 1);
    // One onResume sends both messages without the test clock moving, so their stamps match while
    // their ids differ by one.
    EXPECT_EQ(bodies[0]->getTime(), bodies[1]->getTime());
    // At exactly sixty seconds both are gone, from the next send and from the hand-out alike.
    clock.advanceSeconds(0.1);
    EXPECT_TRUE(waiting().empty());
    // "fresh" is exactly sixty seconds old when "later" is sent, so only "later" remains.
    app::postAppNotification("fresh");
    clock.advanceSeconds(60);
    app::postAppNotification("later");
    EXPECT_EQ(waiting(), (std::vector<std::string>{"later"}));
}

TEST_F(AppNotificationTest, TheDispatcherSendsTheTableAndPostsOtherNamesPlainly) {
    startScene();
    listen();
    struct Case {
        const char* javaName;
        std::vector<std::string> sent;
    };
    // The order inside a row matters, as the heard list is compared whole: onPause must announce
    // resigning active before entering the background.
    const Case cases[] = {
        {"onPause", {app::kApplicationWillResignActive, app::kApplicationDidEnterBackground}},
        {"onResume", {app::kApplicationWillEnterForeground, app::kApplicationDidBecomeActive}},
        {"launchWidthLocalNotification", {LibAppDelegate::kDidReceiveLocalNotification}},
        {"onSignInSucceeded", {LibAppDelegate::kGoogleGameServicesSignInSucceeded}},
        {"onSignInFailed", {LibAppDelegate::kGoogleGameServicesSignInFailed}},
        {"launchWidthURIScheme", {app::kLaunchWithURIScheme}},
    };
    for (const Case& c : cases) {
        // The handler only appends, so without clearing, the names of the previous row would fail
        // the comparison.
        listener.heard.clear();
        listener.payloads.clear();
        ASSERT_TRUE(java("sendMessageStringJ2C", {java::JavaValue(c.javaName), java::JavaValue("p")}));
        EXPECT_EQ(listener.heard, c.sent) << c.javaName;
    }
    // The URL scheme's payload is a JSON object holding the URI unchanged.
    for (const std::string& uri : {std::string("app://x"), std::string("app://a\"b\\c")}) {
        listener.payloads.clear();
        ASSERT_TRUE(java("sendMessageStringJ2C", {java::JavaValue("launchWidthURIScheme"), java::JavaValue(uri.c_str())}));
        ASSERT_EQ(listener.payloads.size(), 1u);
        const Json::Value payload = testkit::parseJson(listener.payloads[0]);
        ASSERT_TRUE(payload.isObject()) << listener.payloads[0];
        EXPECT_EQ(payload.size(), 1u);
        EXPECT_EQ(payload["uri"].asString(), uri);
    }

    // An unknown name is posted under its own name and never queued.
    app::AppNotification::getInstance()->cleanUnprocessed();
    // Serves twice: its address is the handler's key, and it keeps the text of the latest post.
    std::string plain;
    int plainCount = 0;
    engine::NotificationCenter::getInstance().addHandler(&plain, "somethingElse", [&](engine::Ref* object) {
        ++plainCount;
        // Plain posts carry a JNINotificationBody, not the app-message body, so the text is read
        // from that type.
        if (auto* body = dynamic_cast<LibAppDelegate::JNINotificationBody*>(object)) plain = body->mText;
    });
    ASSERT_TRUE(java("sendMessageStringJ2C", {java::JavaValue("somethingElse"), java::JavaValue("42")}));
    ASSERT_TRUE(java("sendMessageDoubleJ2C", {java::JavaValue("somethingElse"), java::JavaValue(0.5f)}));
    // The handler refers to locals of this test, so it has to go before they do.
    engine::NotificationCenter::getInstance().removeAllHandlers(&plain);
    EXPECT_EQ(plainCount, 2);
    // The double call came second and replaced "42"; 0.5 arrives as text with six decimals.
    EXPECT_EQ(plain, "0.500000");
    // The queue was emptied just before because the table's messages, which no listener took, were
    // waiting in it.
    EXPECT_TRUE(waiting().empty());
    // The app-message form queues what nobody took under its own name.
    ASSERT_TRUE(java("sendMessageStringJ2CByLibAppNotification", {java::JavaValue("everyplayShown"), java::JavaValue("")}));
    EXPECT_EQ(waiting(), (std::vector<std::string>{"everyplayShown"}));
}

TEST_F(AppNotificationTest, ABodyHoldsItsObjectUntilItGoes) {
    auto* object = LibAppDelegate::JNINotificationBody::create("held");
    // The test's own reference keeps the object alive once the body is gone; otherwise the count
    // below could be read from a deleted object.
    object->retain();
    {
        auto* body = new app::AppNotificationBody("n", "");
        body->setObject(object);
        // Read after setObject, so it includes the body's reference. Releasing the body, which was
        // made with new and is held by nobody else, must give back exactly that one.
        const unsigned held = object->getReferenceCount();
        body->release();
        EXPECT_EQ(object->getReferenceCount(), held - 1);
    }
    object->release();
}

}  // namespace
