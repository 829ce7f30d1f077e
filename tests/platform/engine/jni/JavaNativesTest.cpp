#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaRegistry.h"

namespace {

using java::JavaRegistry;
using java::JavaValue;

class JavaNativesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetAllState(); }
    void TearDown() override { engine::resetAllState(); }
};

TEST_F(JavaNativesTest, JavaReachesBoundNativesAndTheyStayBoundThroughAReset) {
    JavaRegistry& registry = JavaRegistry::getInstance();
    std::vector<std::string> got;
    EXPECT_FALSE(registry.callNative("test/Native", "sendJ2C", {JavaValue("x")})) << "nothing bound yet";
    registry.registerNative("test/Native", "sendJ2C",
                            [&](const std::vector<JavaValue>& args) { got.push_back(args.at(0).asString()); });
    EXPECT_TRUE(registry.callNative("test/Native", "sendJ2C", {JavaValue("one")}));
    registry.reset();
    EXPECT_TRUE(registry.callNative("test/Native", "sendJ2C", {JavaValue("two")}));
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(registry.callNative("test/Native", "otherJ2C", {}));
    // reset() keeps bound natives, as the second call shows, so this lambda with its reference to
    // the local vector would outlive the test. Binding an empty function unbinds it.
    registry.registerNative("test/Native", "sendJ2C", nullptr);  // unbound again for later tests
    EXPECT_FALSE(registry.callNative("test/Native", "sendJ2C", {}));
}

TEST_F(JavaNativesTest, JavasLaterWorkRunsOnTheMainLoopOnceTheEngineHasLookedAMethodUp) {
    engine::JniMethodInfo info;
    // The result is ignored; what counts is that a lookup came before runLater.
    engine::JniHelper::getStaticMethodInfo(info, "java/lang/System", "getProperty",
                                           "(Ljava/lang/String;)Ljava/lang/String;");
    int ran = 0;
    JavaRegistry::getInstance().runLater([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    engine::MainThreadQueue::shared().drain();
    EXPECT_EQ(ran, 1);
}

}  // namespace
