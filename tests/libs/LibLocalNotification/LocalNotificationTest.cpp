/*
 * Checks which Java calls the local-notification wrapper makes, using the registry's record of
 * calls in place of a device. Each call is compared by method name, signature and arguments, so a
 * change in any of them shows up here. The record is shared by all classes, so the fixture filters
 * it by class name, and tests clear it between calls they want to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "java/JavaRegistry.h"
#include "libs/LibLocalNotification/LocalNotification.h"
#include "support/EngineTest.h"

namespace {

using java::JavaValue;
using LibLocalNotification::LocalNotification;

const char* const kCls = "com/qorv/vornhall/liblocalnotification/LibLocalNotificationInvoke";

class LocalNotificationTest : public testkit::EngineTest {
protected:
    static java::JavaRegistry& registry() { return java::JavaRegistry::getInstance(); }
    // Returns copies in call order, so a result already fetched survives a later clearCalls.
    static std::vector<java::JavaCall> calls() {
        std::vector<java::JavaCall> mine;
        for (const auto& c : registry().calls())
            if (c.className == kCls) mine.push_back(c);
        return mine;
    }
};

TEST_F(LocalNotificationTest, TheClassIsInTheGamesPackage) {
    EXPECT_EQ(LocalNotification::javaClassName(), kCls);
}

TEST_F(LocalNotificationTest, AScheduleHandsTheWholeTextWithItsIntervalAndIdInThatOrder) {
    // Numbers are cut towards zero, so 310.5 gives 310 and 10101.9 gives 10101. A missing value, a
    // string, a boolean or a number beyond int, such as 1e12, gives 0. Text that is no JSON object
    // is still handed over unchanged, with both numbers 0.
    const struct {
        const char* description;
        int interval;
        int id;
    } cases[] = {
        {R"({"id":11000,"interval":259200,"action":"OPEN","body":"come back"})", 259200, 11000},
        {R"({"id":11001,"action":"OPEN","body":"b"})", 0, 11001},
        {R"({"id":10101.9,"interval":310.5,"badge":1})", 310, 10101},
        {R"({"id":"7","interval":true})", 0, 0},
        {R"({"id":1e12,"interval":-1e300})", 0, 0},
        {R"([11000, 259200])", 0, 0},
        {"not json", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        registry().clearCalls();
        EXPECT_EQ(LocalNotification::getInstance()->notification(c.description), LibLocalNotification::kStatusSuccess);
        const auto got = calls();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].methodName, "showLocalNotification");
        EXPECT_EQ(got[0].signature, "(Ljava/lang/String;II)V");
        EXPECT_EQ(got[0].args, (std::vector<JavaValue>{JavaValue(c.description), JavaValue(c.interval), JavaValue(c.id)}));
    }
}

TEST_F(LocalNotificationTest, ACancelGoesByIdAndMissingMethodsStillSucceed) {
    EXPECT_EQ(LocalNotification::getInstance()->cancelNotification(11001), LibLocalNotification::kStatusSuccess);
    auto got = calls();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].methodName, "cancxelLocalNotification");
    EXPECT_EQ(got[0].signature, "(I)V");
    EXPECT_EQ(got[0].args, (std::vector<JavaValue>{JavaValue(11001)}));

    // Name and signature together identify a method, so both must match the ones checked above,
    // letter for letter, for the removal to take effect.
    registry().removeMethod(kCls, "showLocalNotification", "(Ljava/lang/String;II)V");
    registry().removeMethod(kCls, "cancxelLocalNotification", "(I)V");
    registry().clearCalls();
    EXPECT_EQ(LocalNotification::getInstance()->notification(R"({"id":1,"interval":2})"),
              LibLocalNotification::kStatusSuccess);
    EXPECT_EQ(LocalNotification::getInstance()->cancelNotification(1), LibLocalNotification::kStatusSuccess);
    // Nothing reached Java, yet both calls returned success: the status does not tell whether a
    // notification was scheduled or cancelled.
    EXPECT_TRUE(calls().empty());
}

TEST_F(LocalNotificationTest, OneInstanceUntilPurged) {
    LocalNotification* first = LocalNotification::getInstance();
    EXPECT_EQ(LocalNotification::getInstance(), first);
    pump.step();  // the pool's reference is gone; the instance's own stays
    EXPECT_EQ(first->getReferenceCount(), 1u);
    LocalNotification::purge();
    // The second purge finds no instance and must do nothing.
    LocalNotification::purge();
    // Only checked for not being null: comparing with the first pointer would prove nothing, since
    // a new object may get the same address.
    EXPECT_NE(LocalNotification::getInstance(), nullptr);
}

}  // namespace
