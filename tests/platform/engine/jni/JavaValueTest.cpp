/*
 * Pins down which Java type a value takes from its C++ argument and how it converts, then how the
 * registry treats entries that are removed, replaced or scripted over. The value tests keep no
 * state, while the registry tests share one singleton and end with reset().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "java/JavaRegistry.h"
#include "java/JavaValue.h"

namespace {

using java::JavaRegistry;
using java::JavaValue;

TEST(JavaValue, ConstructorsPickTheJavaType) {
    using T = JavaValue::Type;
    struct Case {
        JavaValue value;
        T type;
    };
    // An array decays to char*, and a pointer converts to bool more readily than to std::string,
    // so text needs its own overload to become a String.
    char buffer[] = "mutable";
    const Case cases[] = {
        {JavaValue(), T::Void},
        {JavaValue(true), T::Boolean},
        {JavaValue(3), T::Int},
        {JavaValue(3L), T::Long},
        {JavaValue(3LL), T::Long},
        {JavaValue(static_cast<short>(3)), T::Short},
        {JavaValue(1.5f), T::Float},
        {JavaValue(1.5), T::Double},
        {JavaValue("literal"), T::String},  // not the bool constructor
        {JavaValue(buffer), T::String},
        {JavaValue(std::string("s")), T::String},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.describe());
        EXPECT_EQ(c.value.type(), c.type);
    }
    // Building a std::string from a null pointer is undefined, so null has to be caught and turned
    // into empty text.
    EXPECT_EQ(JavaValue(static_cast<const char*>(nullptr)).asString(), "");
}

TEST(JavaValue, NumbersConvertAndStringsDoNot) {
    EXPECT_EQ(JavaValue(true).asInt(), 1);
    EXPECT_TRUE(JavaValue(0.5).asBool());
    // Conversion truncates toward zero; rounding down would give -3.
    EXPECT_EQ(JavaValue(-2.9).asInt(), -2);
    // Only the low 16 bits survive, so 70000 becomes 4464.
    EXPECT_EQ(JavaValue(70000).asShort(), static_cast<short>(70000 - 65536));
    // NaN gives 0 and values out of range stop at the limits, as in Java. A bare C++ cast would be
    // undefined for these inputs.
    EXPECT_EQ(JavaValue(std::nan("")).asLong(), 0);
    EXPECT_EQ(JavaValue(1e300).asLong(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(JavaValue(-1e300).asLong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(JavaValue("12").asInt(), 0);
    EXPECT_EQ(JavaValue(12).asString(), "");
    EXPECT_FALSE(JavaValue().asBool());
    // Equality includes the type.
    EXPECT_NE(JavaValue(1), JavaValue(1L));
    EXPECT_NE(JavaValue(1.0f), JavaValue(1.0));
    EXPECT_EQ(JavaValue("a"), JavaValue(std::string("a")));
}

TEST(JavaRegistry, ImplementationMayChangeTheRegistryWhileRunning) {
    auto& registry = JavaRegistry::getInstance();
    int runs = 0;
    registry.registerMethod("t/C", "once", "()I", [&](const std::vector<JavaValue>&) {
        ++runs;
        // The lambda still reads its captures after this, so the call must keep the function alive
        // once its entry is gone.
        registry.removeMethod("t/C", "once", "()I");  // destroys its own entry
        return JavaValue(runs);
    });
    EXPECT_EQ(registry.call("t/C", "once", "()I", {}), JavaValue(1));
    EXPECT_EQ(registry.call("t/C", "once", "()I", {}), std::nullopt);
    // The second call found no method and was not logged.
    EXPECT_EQ(registry.calls().size(), 1u);
    registry.reset();
    EXPECT_TRUE(registry.calls().empty());
}

TEST(JavaRegistry, ReRegisteringKeepsScriptedAnswersAndRemovingDropsThem) {
    auto& registry = JavaRegistry::getInstance();
    registry.scriptAnswer("t/C", "v", "()I", 5);
    registry.registerMethod("t/C", "v", "()I", [](const std::vector<JavaValue>&) { return JavaValue(1); });
    EXPECT_EQ(registry.call("t/C", "v", "()I", {}), JavaValue(5));
    registry.removeMethod("t/C", "v", "()I");
    registry.registerMethod("t/C", "v", "()I", [](const std::vector<JavaValue>&) { return JavaValue(1); });
    EXPECT_EQ(registry.call("t/C", "v", "()I", {}), JavaValue(1));
    registry.reset();
}

}  // namespace
