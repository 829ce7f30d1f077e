/*
 * Posts through libsocial and reads back, from the Java registry's call log, which class, method,
 * signature and arguments came out. The fixture also routes the engine log into a list, so tests
 * can check what is written when a Java method is missing and how much of a post's text shows.
 * That list and the registry outlive a single test, so both are cleared between uses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "java/JavaRegistry.h"
#include "libs/LibSocial/Social.h"
#include "support/EngineTest.h"

namespace {

using java::JavaValue;

const char* const kCls = "fernwhist/brackenmoor/libsocial/LibSocialInvoke";
const char* const kOne = "(Ljava/lang/String;)V";
const char* const kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";

class SocialTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is static and still holds the previous test's lines.
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        EngineTest::TearDown();
    }
    static java::JavaRegistry& registry() { return java::JavaRegistry::getInstance(); }
    // Static: the engine's log sink is a plain function.
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

TEST_F(SocialTest, EachPostReachesItsMethodAndAMissingOneDoesNothing) {
    const struct {
        const char* what;
        std::function<void()> post;
        const char* method;
        const char* signature;
        std::vector<JavaValue> args;
    } rows[] = {
        {"hello", [] { libsocial::hello("hi"); }, "hello", kOne, {JavaValue("hi")}},
        {"mail", [] { libsocial::postTextMail("subject", "body"); }, "postTextMail", kTwo,
         {JavaValue("subject"), JavaValue("body")}},
        {"gmail", [] { libsocial::postTextGmail("subject", "body"); }, "postTextGmail", kTwo,
         {JavaValue("subject"), JavaValue("body")}},
        {"facebook", [] { libsocial::postTextFacebook("f"); }, "postTextFacebook", kOne, {JavaValue("f")}},
        {"twitter", [] { libsocial::postTextTwitter("t"); }, "postTextTwitter", kOne, {JavaValue("t")}},
        {"line", [] { libsocial::postTextLine("l"); }, "postTextLine", kOne, {JavaValue("l")}},
        {"tweet view", [] { libsocial::postTweetUseComposeView("tv"); }, "postTextTwitter", kOne, {JavaValue("tv")}},
        {"facebook view", [] { libsocial::postFacebookUseComposeView("fv"); }, "postTextFacebook", kOne,
         {JavaValue("fv")}},
    };
    // Each row posts twice, once with the Java method present and once with it removed. The
    // reset() at the end brings the method back: "twitter" and "tweet view" both go to
    // postTextTwitter, so the later row would otherwise find it gone.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        registry().clearCalls();
        row.post();
        // Fatal on failure, since calls()[0] is read next.
        ASSERT_EQ(registry().calls().size(), 1u);
        const java::JavaCall& call = registry().calls()[0];
        EXPECT_EQ(call.className, kCls);
        EXPECT_EQ(call.methodName, row.method);
        EXPECT_EQ(call.signature, row.signature);
        EXPECT_EQ(call.args, row.args);
        ASSERT_TRUE(registry().removeMethod(kCls, row.method, row.signature));
        registry().clearCalls();
        row.post();
        EXPECT_TRUE(registry().calls().empty());
        registry().reset();
    }
    // Neither of these two may reach Java.
    libsocial::signOutTwitter();
    libsocial::purge();
    EXPECT_TRUE(registry().calls().empty());
}

TEST_F(SocialTest, AMissingHelloIsLoggedAndTheGameGoesOn) {
    registry().removeMethod(kCls, "hello", kOne);
    libsocial::hello("hi");
    // Fatal on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("E/libsocial: assertion failed"), std::string::npos) << logLines().back();
    EXPECT_NE(logLines().back().find("Social.cpp"), std::string::npos);
}

TEST_F(SocialTest, TheDesktopLogsAPostByKindAndSizeOnly) {
    // The text is 23 characters long, the size expected in the log line, and its digits may appear
    // in no line at all.
    libsocial::postTweetUseComposeView("my invitation code 1234");
    bool found = false;
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find("1234"), std::string::npos) << line;
        found = found || line.find("java: LibSocialInvoke.postTextTwitter of 23 bytes") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

}  // namespace
