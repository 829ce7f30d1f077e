/*
 * Tests the JNI helper as engine code uses it: look a static method up by class, name and
 * signature, then call it through the info that comes back. The Java side is played by the
 * registry, which answers from scripted values or an implementation and logs the calls that get
 * through. The fixture collects log lines, offers define() and lookup() as shortcuts, and resets
 * engine state after each test, which also drops the methods a test defined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaRegistry.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::JniValue;
using java::JavaRegistry;
using java::JavaValue;

const char* const kLib = "com/example/vornhall/TestLib";

// The log sink lambda captures nothing, so the collected lines have to live in static storage it
// can reach.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().push_back(line); });
    }
    void TearDown() override {
        // The sink goes first, so messages logged during the reset are not collected.
        engine::setLogSink(nullptr);
        engine::resetAllState();
    }

    // Registers a method that records its arguments and answers `result`.
    void define(const char* method, const char* signature, JavaValue result) {
        // The entry holds the fixture pointer and its own copy of the result. It must not outlive
        // the fixture, which the reset in TearDown() ensures.
        registry.registerMethod(kLib, method, signature, [this, result](const std::vector<JavaValue>& args) {
            received = args;
            return result;
        });
    }

    JniMethodInfo lookup(const char* method, const char* signature) {
        JniMethodInfo info;
        // A miss is reported here but the info is still returned; calls through it then do
        // nothing.
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kLib, method, signature)) << method << signature;
        return info;
    }

    JavaRegistry& registry = JavaRegistry::getInstance();
    // Arguments of the last call that ran an implementation made by define(). It stays empty when
    // a scripted answer was used or the call was refused.
    std::vector<JavaValue> received;
};

TEST_F(JniHelperTest, LookupFindsRegisteredMethodOnlyWithItsExactSignature) {
    define("share", "(Ljava/lang/String;I)V", JavaValue());
    JniMethodInfo info;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kLib, "share", "(Ljava/lang/String;I)V"));
    EXPECT_EQ(info.className, kLib);
    EXPECT_EQ(info.methodName, "share");
    EXPECT_EQ(info.signature, "(Ljava/lang/String;I)V");
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLib, "share", "(Ljava/lang/String;J)V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLib, "shareAll", "(Ljava/lang/String;I)V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/example/vornhall/Other", "share", "(Ljava/lang/String;I)V"));
    // A null class name is refused as well. The info was filled by the first lookup, so the check
    // below shows that a failure clears the earlier success.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, "share", "()V"));
    EXPECT_FALSE(info.handle.found);
    // A failed lookup leaves an info whose calls do nothing.
    JniHelper::callStaticVoidMethod(info, "x", 1);
    EXPECT_TRUE(registry.calls().empty());
}

TEST_F(JniHelperTest, MalformedSignaturesFailTheLookup) {
    // Each string breaks the grammar in its own way: missing parentheses or return type, two
    // return types, an unknown letter, an empty or unterminated class name, an array without an
    // element type, an array of void, or dots in place of slashes.
    const char* bad[] = {"", "V", "()", "(", "(I", "()VV", "(I)X", "(L;)V", "(Ljava/lang/String)V", "([)V",
                         "()[V", "(Ljava.lang.String;)V"};
    for (const char* sig : bad) {
        SCOPED_TRACE(sig);
        // Without this registration the lookup would fail merely because the method is absent. The
        // log line checked at the end names the signature as the cause.
        registry.registerMethod(kLib, "m", sig, [](const std::vector<JavaValue>&) { return JavaValue(); });
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kLib, "m", sig));
    }
    EXPECT_NE(logLines().back().find("malformed signature"), std::string::npos);
}

TEST_F(JniHelperTest, EachReturnTypeComesBack) {
    define("b", "()Z", true);
    define("i", "()I", -7);
    // This needs more than 32 bits: squeezed through an int, 1 << 40 would come back as 0.
    define("j", "()J", static_cast<int64_t>(1) << 40);
    define("s", "()S", static_cast<short>(-300));
    // 2.5 and 0.125 are exact in binary, so the results can be compared with plain equality.
    define("f", "()F", 2.5f);
    define("d", "()D", 0.125);
    define("t", "()Ljava/lang/String;", "answer");
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(lookup("b", "()Z")));
    EXPECT_EQ(JniHelper::callStaticIntMethod(lookup("i", "()I")), -7);
    EXPECT_EQ(JniHelper::callStaticLongMethod(lookup("j", "()J")), static_cast<int64_t>(1) << 40);
    EXPECT_EQ(JniHelper::callStaticShortMethod(lookup("s", "()S")), -300);
    EXPECT_EQ(JniHelper::callStaticFloatMethod(lookup("f", "()F")), 2.5f);
    EXPECT_EQ(JniHelper::callStaticDoubleMethod(lookup("d", "()D")), 0.125);
    EXPECT_EQ(JniHelper::callStaticStringMethod(lookup("t", "()Ljava/lang/String;")), "answer");
    // Seven lookups and seven calls leave seven entries, so lookups are not logged.
    EXPECT_EQ(registry.calls().size(), 7u);
}

TEST_F(JniHelperTest, ArgumentsReachTheRegistryAsTheSignatureTypes) {
    define("all", "(ZSIJFDLjava/lang/String;)V", JavaValue());
    const auto info = lookup("all", "(ZSIJFDLjava/lang/String;)V");
    // Plain literals convert to the declared types.
    JniHelper::callStaticVoidMethod(info, 1, 2, 3, 4, 5.5, 6.25f, "seven");
    // Equality includes the type, so this also checks the conversions: the literal 1 must arrive
    // as Boolean, 2 as Short, the double 5.5 as Float and the float 6.25f as Double.
    const std::vector<JavaValue> expected = {JavaValue(true),       JavaValue(static_cast<short>(2)),
                                             JavaValue(3),          JavaValue(static_cast<int64_t>(4)),
                                             JavaValue(5.5f),       JavaValue(6.25),
                                             JavaValue("seven")};
    EXPECT_EQ(received, expected);
    // The list form reaches the same method the same way.
    received.clear();
    // The recorded arguments were emptied first, so a list call that never arrived cannot pass on
    // what the previous call left behind.
    JniHelper::callStaticVoidMethod(info, {JniValue(true), JniValue(2), JniValue(3), JniValue(4L), JniValue(5.5f),
                                           JniValue(6.25), JniValue(std::string("seven"))});
    EXPECT_EQ(received, expected);
}

TEST_F(JniHelperTest, MismatchedCallsAreRefusedWithoutReachingJava) {
    define("take", "(ILjava/lang/String;)I", 5);
    define("ctx", "(Landroid/content/Context;)V", JavaValue());
    const auto take = lookup("take", "(ILjava/lang/String;)I");
    struct Case {
        const char* what;
        std::vector<JniValue> args;
    };
    const Case cases[] = {
        {"too few", {JniValue(1)}},
        {"too many", {JniValue(1), JniValue("a"), JniValue(2)}},
        {"string for int", {JniValue("1"), JniValue("a")}},
        {"int for string", {JniValue(1), JniValue(2)}},
        {"void argument", {JniValue(), JniValue("a")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The implementation would answer 5, so a 0 shows that the call was refused and the
        // default returned.
        EXPECT_EQ(JniHelper::callStaticIntMethod(take, c.args), 0);
    }
    // Wrong return type for the call; a void call may drop any result.
    EXPECT_EQ(JniHelper::callStaticStringMethod(take, 1, "a"), "");
    EXPECT_TRUE(registry.calls().empty());
    JniHelper::callStaticVoidMethod(take, 1, "a");
    // The int result 5 is dropped, but the call went through and is the first one logged; the
    // refused ones before it left no entry.
    EXPECT_EQ(registry.calls().size(), 1u);
    // Objects other than strings cannot be passed from here.
    JniHelper::callStaticVoidMethod(lookup("ctx", "(Landroid/content/Context;)V"), "ctx");
    EXPECT_EQ(registry.calls().size(), 1u);
}

TEST_F(JniHelperTest, CallLogKeepsEveryCallInOrderUntilCleared) {
    define("a", "(I)V", JavaValue());
    define("b", "(Ljava/lang/String;)V", JavaValue());
    JniHelper::callStaticVoidMethod(lookup("a", "(I)V"), 1);
    JniHelper::callStaticVoidMethod(lookup("b", "(Ljava/lang/String;)V"), "x");
    JniHelper::callStaticVoidMethod(lookup("a", "(I)V"), 2);
    const auto& calls = registry.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].className, kLib);
    EXPECT_EQ(calls[0].methodName, "a");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{JavaValue(1)});
    EXPECT_EQ(calls[1].args, std::vector<JavaValue>{JavaValue("x")});
    EXPECT_EQ(calls[2].args, std::vector<JavaValue>{JavaValue(2)});
    registry.clearCalls();
    EXPECT_TRUE(registry.calls().empty());
}

TEST_F(JniHelperTest, TheCallLogIsBoundedAndKeepsTheNewestCalls) {
    define("a", "(I)V", JavaValue());
    const JniMethodInfo info = lookup("a", "(I)V");
    // Ten calls past the limit, so some of the oldest have to be dropped.
    const int total = static_cast<int>(java::JavaRegistry::kMaxLoggedCalls) + 10;
    for (int i = 0; i < total; ++i) JniHelper::callStaticVoidMethod(info, i);
    const auto& calls = registry.calls();
    ASSERT_LE(calls.size(), java::JavaRegistry::kMaxLoggedCalls);
    // The lower bound lets the log drop old entries in blocks instead of one at a time, as long as
    // more than half the limit remains.
    ASSERT_GT(calls.size(), java::JavaRegistry::kMaxLoggedCalls / 2);
    EXPECT_EQ(calls.back().args, std::vector<JavaValue>{JavaValue(total - 1)}) << "the newest stays";
    // Each argument equals its call's index, so the oldest one kept follows from the size. If 60
    // of 110 calls remained, they would be 50 to 109 and the front would hold 50.
    EXPECT_EQ(calls.front().args[0].asInt(), total - static_cast<int>(calls.size())) << "in order, none lost between";
}

TEST_F(JniHelperTest, RemovedMethodFailsLookupAndEarlierInfoNoLongerCalls) {
    define("gone", "()I", 9);
    const auto info = lookup("gone", "()I");
    EXPECT_TRUE(registry.removeMethod(kLib, "gone", "()I"));
    // Nothing is left to remove the second time, and the return value says so.
    EXPECT_FALSE(registry.removeMethod(kLib, "gone", "()I"));
    JniMethodInfo again;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(again, kLib, "gone", "()I"));
    // The info was filled while the method existed, so the call itself has to notice the removal:
    // it returns 0 instead of 9 and logs nothing.
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 0);
    EXPECT_TRUE(registry.calls().empty());
}

TEST_F(JniHelperTest, ScriptedAnswersOverrideTheImplementation) {
    define("count", "()I", 1);
    const auto info = lookup("count", "()I");
    // Queued answers are used up first, in order and once each. The standing answer then repeats,
    // and the implementation's 1 returns only after the answers are cleared: 7, 8, 42, 42, 1.
    registry.scriptAnswer(kLib, "count", "()I", 42);
    registry.queueAnswer(kLib, "count", "()I", 7);
    registry.queueAnswer(kLib, "count", "()I", 8);
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 7);
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 8);
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 42);
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 42);
    EXPECT_TRUE(received.empty());  // the implementation never ran
    registry.clearAnswers(kLib, "count", "()I");
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 1);
    // Scripted calls are logged like the one that ran the implementation.
    EXPECT_EQ(registry.calls().size(), 5u);
}

TEST_F(JniHelperTest, ScriptingAMissingMethodMakesItAvailable) {
    // There is no define() here: the scripted answer alone must make the lookup succeed.
    registry.scriptAnswer(kLib, "isTablet", "()Z", true);
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kLib, "isTablet", "()Z"));
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(info));
}

TEST_F(JniHelperTest, ResetRestoresDesktopMethodsAndPackageName) {
    EXPECT_EQ(JniHelper::getPackageName(), "com.example.vornhall");
    JniHelper::setPackageName("org.test.game");
    EXPECT_EQ(JniHelper::getPackageName(), "org.test.game");
    const char* sys = "java/lang/System";
    const char* sig = "(Ljava/lang/String;)Ljava/lang/String;";
    // One built-in method is removed and one foreign method added, so the reset has to undo
    // changes in both directions.
    registry.removeMethod(sys, "getProperty", sig);
    define("extra", "()V", JavaValue());
    engine::resetAllState();
    EXPECT_EQ(JniHelper::getPackageName(), "com.example.vornhall");
    EXPECT_FALSE(registry.hasMethod(kLib, "extra", "()V"));
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, sys, "getProperty", sig));
    EXPECT_EQ(JniHelper::callStaticStringMethod(info, "os.name"), "Linux");
    // Java would return null for an unknown property; here it arrives as empty text.
    EXPECT_EQ(JniHelper::callStaticStringMethod(info, "no.such.property"), "");
}

}  // namespace
