// The town's location bursts and the location service's bridge, against the
// desktop's Java side with its calls logged and fixes sent as Java sends them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CastleTown/CslTownLocation.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "java/JavaRegistry.h"
#include "libs/LibLocationSensing/LocationSensing.h"
#include "support/EngineTest.h"

namespace {

using LibLocationSensing::LocationSensing;
// Taken from the service's own constant, so the call counts and the scripted answers below stay on
// the class the bridge really calls.
const char* const kCls = LocationSensing::kJavaClass;

// Drives the town's location node from both ends: settings go in as master values, fixes through
// the exported JNI function, and the results are read from the node's members and the log of Java
// calls.
class CslTownLocationTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataBase::MasterData::sharedMasterData();
        scene = startScene();
    }
    // Replaces the value table with three records: 137 is the number of fixes a burst may take,
    // 141 its time limit in milliseconds, 140 whether a stop is passed on to Java. The ASSERT
    // leaves this helper alone on failure, so the calling test would run on.
    static void setValues(int limit, int waitMs, int stopJava) {
        const std::string text = R"({"ParamArray": [{"id":137,"key":"A","value":)" + std::to_string(limit) +
                                 R"(},{"id":141,"key":"B","value":)" + std::to_string(waitMs) +
                                 R"(},{"id":140,"key":"C","value":)" + std::to_string(stopJava) + "}]}";
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(text));
    }
    // Attached to the scene so that removeFromParent() can end the node later. A failed create()
    // comes back as null, which callers must check.
    CslTownLocation* make() {
        CslTownLocation* location = CslTownLocation::create();
        if (location) scene->addChild(location);
        return location;
    }
    // The time arrives as two 32-bit halves, high and low. The remaining arguments go in pairs of
    // flag and value, all flags false, so a fix carries just a position and a time.
    static void fix(double lat = 35.5, double lon = 139.25, int high = 1, int low = -1) {
        Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onLocationChangedJ2C(
            high, low, lat, lon, false, 0.f, false, 0.f, false, 0.f, false, 0.0);
    }
    // Counts over the whole log, which includes calls from earlier in the same test; compare with
    // a count taken beforehand where that matters.
    static int javaCalls(const char* method) {
        int n = 0;
        for (const java::JavaCall& c : java::JavaRegistry::getInstance().calls())
            n += c.className == kCls && c.methodName == method;
        return n;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(CslTownLocationTest, ABurstStopsOnTheFixPastItsLimitTwentyWhenBelowOne) {
    for (int limit : {0, 3}) {
        // The wait of 100 seconds keeps the time limit out of the way, so only the number of fixes
        // can end the burst.
        setValues(limit, 100000, 1);
        CslTownLocation* location = make();
        ASSERT_NE(location, nullptr);
        location->setGpsLocationUpdate(true);
        // A limit below 1 means twenty: limit 0 stops on fix 21, limit 3 on fix 4.
        const int stopFix = limit < 1 ? 21 : limit + 1;
        // Sends one fix fewer than needed, 20 or 3, which is exactly the limit and must leave the
        // burst running.
        for (int n = 1; n < stopFix; ++n) fix();
        EXPECT_TRUE(location->mbUpdating) << limit;
        const int stops = javaCalls("stopUpdateLocationC2J");
        fix();
        EXPECT_FALSE(location->mbUpdating) << limit;
        EXPECT_EQ(location->miResult, CslTownLocation::kResultStopped) << "the stop of a running burst";
        EXPECT_EQ(javaCalls("stopUpdateLocationC2J"), stops + 1) << "value 140 stops Java too";
        // The first pass's node must be gone before the second, or both would receive the fixes.
        location->removeFromParent();
    }
}

TEST_F(CslTownLocationTest, ABurstWithoutFixesTimesOutOnTheFirstFramePastItsLimit) {
    setValues(0, 5000, 1);
    CslTownLocation* location = make();
    ASSERT_NE(location, nullptr);
    // Recognisable values, so a write by a call that has no fix would show.
    double lat = 1.0, lon = 2.0, time = 3.0;
    EXPECT_EQ(location->getGpsLocation(lat, lon, time), CslTownLocation::kNoFix) << "before any fix";
    EXPECT_EQ(location->setGpsLocationUpdate(true), CslTownLocation::kStateUpdating);
    EXPECT_EQ(location->setGpsLocationUpdate(true), CslTownLocation::kStateUpdating) << "one burst";
    EXPECT_EQ(javaCalls("startUpdateLocationC2J"), 1);
    // The node is stepped by hand instead of through the pump, which makes the elapsed time exact:
    // 5.0 is not past 5000 ms, 5.01 is.
    location->update(5.0f);
    EXPECT_TRUE(location->mbUpdating) << "exactly five seconds is not past";
    location->update(0.01f);
    EXPECT_FALSE(location->mbUpdating);
    EXPECT_EQ(location->miState, CslTownLocation::kStateGaveUp);
    EXPECT_EQ(location->getGpsLocation(lat, lon, time), CslTownLocation::kFailed);
    EXPECT_EQ(lat, 1.0) << "no fix, nothing written";
}

TEST_F(CslTownLocationTest, FixesAfterABurstStillCountAndPassTheLimitWithoutAJavaCall) {
    setValues(2, 100000, 0);
    CslTownLocation* location = make();
    ASSERT_NE(location, nullptr);
    location->setGpsLocationUpdate(true);
    // The burst is ended by hand before any fix, so the fixes that follow arrive while nothing is
    // updating.
    location->setGpsLocationUpdate(false);
    EXPECT_EQ(javaCalls("stopUpdateLocationC2J"), 0) << "value 140 at 0: Java keeps updating";
    // Fixes one and two reach the limit of 2 and leave the result at stopped; the third goes past
    // it.
    fix(10.0, 20.0, 0, 5);
    fix();
    EXPECT_EQ(location->miResult, CslTownLocation::kResultStopped);
    fix(-33.5, 151.0, 1, -1);
    EXPECT_EQ(location->miResult, CslTownLocation::kResultOverLimit);
    EXPECT_EQ(javaCalls("stopUpdateLocationC2J"), 0);
    // The count is static and outlives a node, so this also relies on it having started from 0 for
    // this test.
    EXPECT_EQ(CslTownLocation::siTotalCount, 3);
    double lat = 0, lon = 0, time = 0;
    EXPECT_EQ(location->getGpsLocation(lat, lon, time), CslTownLocation::kFix);
    EXPECT_EQ(lat, -33.5);
    EXPECT_EQ(lon, 151.0);
    // 1 x 4294967296 + 4294967295 = 8589934591. A low half taken as signed would add -1 and give
    // 4294967295.
    EXPECT_EQ(time, 8589934591.0) << "high 1, low 0xffffffff, unsigned";
    // With the three before, 1103 fixes arrive; the count has to rest at its cap instead of
    // following them.
    for (int i = 0; i < 1100; ++i) fix();
    EXPECT_EQ(CslTownLocation::siTotalCount, CslTownLocation::kMaxTotalCount);
}

TEST_F(CslTownLocationTest, FixesNoPlaceHasAreIgnoredAndNothingIsPostedWithoutTheService) {
    CslTownLocation* location = make();
    ASSERT_NE(location, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN needs its own case because it compares false with both bounds, so a check for "too small
    // or too large" alone would let it through. The others are an infinity and values just past 90
    // and 180 degrees.
    for (auto [lat, lon] : {std::pair<double, double>{nan, 0.0}, {0.0, inf}, {90.5, 0.0}, {0.0, -180.5}}) fix(lat, lon);
    EXPECT_EQ(CslTownLocation::siTotalCount, 0);
    // The bounds themselves are real places and count.
    fix(90.0, -180.0);
    EXPECT_EQ(CslTownLocation::siTotalCount, 1);
    location->removeFromParent();
    pump.step();
    // existingInstance() looks without creating; getInstance() would make a new service and hide
    // the purge.
    EXPECT_EQ(LocationSensing::existingInstance(), nullptr) << "the node's end purges the service";
    fix();
    EXPECT_EQ(CslTownLocation::siTotalCount, 1);
}

TEST_F(CslTownLocationTest, TheServiceConnectsWithItsArgumentsAndReadsTheAllowedProviders) {
    java::JavaRegistry& java = java::JavaRegistry::getInstance();
    LocationSensing* sensing = LocationSensing::getInstance();
    ASSERT_NE(sensing, nullptr);
    // Read straight after getInstance(), while connecting is still the last call in the log.
    const java::JavaCall& connect = java.calls().back();
    EXPECT_EQ(connect.methodName, "connectC2J");
    ASSERT_EQ(connect.args.size(), 4u);
    EXPECT_EQ(connect.args[0].asInt(), 1000);
    EXPECT_EQ(connect.args[1].asInt(), 1000);
    EXPECT_EQ(connect.args[2].asFloat(), 1.0f);
    EXPECT_EQ(connect.args[3].asInt(), 100);
    struct Case {
        const char* allowed;
        int bits;
        int status;
    };
    // gps is bit 1 and network bit 2, so both give 3; a provider that is neither adds nothing. The
    // status is 3 with at least one bit set and 2 with none.
    for (const Case& c : {Case{"network", 2, 3}, Case{"gps,network", 3, 3}, Case{"gps", 1, 3}, Case{"passive", 0, 2}}) {
        java.scriptAnswer(kCls, "getLocationProvidersAllowdC2J", "()Ljava/lang/String;", java::JavaValue(c.allowed));
        EXPECT_EQ(sensing->getProviderStatus(), c.bits) << c.allowed;
        EXPECT_EQ(sensing->getStatus(), c.status) << c.allowed;
    }
    // Without the Java class: start and stop say so, and no node can be made.
    LocationSensing::purge();
    java.removeMethod(kCls, "startUpdateLocationC2J", "()I");
    ASSERT_NE(LocationSensing::getInstance(), nullptr);
    // The service can still be made, since connecting is untouched; the missing start method comes
    // back as a status code.
    EXPECT_EQ(LocationSensing::getInstance()->startLocationUpdate("{}"), LibLocationSensing::kStatusErrorNotFoundJNIMethod);
    LocationSensing::purge();
    // A refused connection leaves no service, and without the service the node cannot be created
    // either.
    java.scriptAnswer(kCls, "connectC2J", "(JJFI)Z", java::JavaValue(false));
    EXPECT_EQ(LocationSensing::getInstance(), nullptr);
    EXPECT_EQ(CslTownLocation::create(), nullptr);
    java.clearAnswers(kCls, "connectC2J", "(JJFI)Z");
    EXPECT_NE(LocationSensing::getInstance(), nullptr) << "asked again on the next call";
    // A failed connection is posted whoever listens.
    std::string message;
    // The handler is keyed by the address of message and writes to it, so it has to be removed
    // before that local goes out of scope.
    engine::NotificationCenter::getInstance().addHandler(&message, LibLocationSensing::kEventError, [&](engine::Ref* o) {
        if (auto* e = dynamic_cast<LibLocationSensing::Error*>(o)) message = e->domain + " " + std::to_string(e->code) + " " + e->message;
    });
    Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onConnectionFailedJ2C(-7, "no service");
    engine::NotificationCenter::getInstance().removeAllHandlers(&message);
    EXPECT_EQ(message, "unknown -7 no service");
}

}  // namespace
