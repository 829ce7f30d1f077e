#pragma once
// A value crossing the Java boundary: an argument of a static Java method or
// its result. Holds one of the types the game passes (boolean, int, long,
// short, float, double, String) or nothing (a void result).

#include <cstdint>
#include <string>

namespace java {

class JavaValue {
public:
    enum class Type { Void, Boolean, Int, Long, Short, Float, Double, String };

    JavaValue() = default;
    JavaValue(bool v) : type_(Type::Boolean), int_(v ? 1 : 0) {}
    JavaValue(int v) : type_(Type::Int), int_(v) {}
    JavaValue(long v) : type_(Type::Long), int_(static_cast<int64_t>(v)) {}
    JavaValue(long long v) : type_(Type::Long), int_(static_cast<int64_t>(v)) {}
    JavaValue(short v) : type_(Type::Short), int_(v) {}
    JavaValue(float v) : type_(Type::Float), double_(v) {}
    JavaValue(double v) : type_(Type::Double), double_(v) {}
    // Without these a string literal would pick the bool constructor.
    JavaValue(const char* v) : type_(Type::String), string_(v ? v : "") {}
    JavaValue(char* v) : JavaValue(static_cast<const char*>(v)) {}
    JavaValue(std::string v) : type_(Type::String), string_(std::move(v)) {}
    // Any other pointer would silently become a boolean.
    template <typename T>
    JavaValue(T*) = delete;

    Type type() const { return type_; }
    bool isVoid() const { return type_ == Type::Void; }
    bool isString() const { return type_ == Type::String; }
    // Numbers and booleans convert into each other (true is 1, non-zero is
    // true); a string or void reads as 0 / false, a non-string as "".
    bool asBool() const;
    int asInt() const;
    int64_t asLong() const;
    short asShort() const;
    float asFloat() const;
    double asDouble() const;
    const std::string& asString() const;

    // Same type and same value.
    bool operator==(const JavaValue& o) const;
    bool operator!=(const JavaValue& o) const { return !(*this == o); }

    // For logs and test failures: `int 3`, `String "abc"`, `void`.
    std::string describe() const;

private:
    bool isIntegral() const;

    Type type_ = Type::Void;
    int64_t int_ = 0;
    double double_ = 0.0;
    std::string string_;
};

const char* typeName(JavaValue::Type type);

}  // namespace java
