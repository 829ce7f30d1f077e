/*
 * Holds one Java value under a type tag and converts it on reading. Boolean, Int, Long and Short
 * share int_, Float and Double share double_, and String uses string_. The narrower readers go
 * through asLong or asDouble, and a type that does not fit the request reads as zero, false or
 * empty instead of failing.
 */
#include "java/JavaValue.h"

#include <cstdio>

namespace java {

bool JavaValue::isIntegral() const {
    return type_ == Type::Boolean || type_ == Type::Int || type_ == Type::Long || type_ == Type::Short;
}

bool JavaValue::asBool() const {
    if (isIntegral()) return int_ != 0;
    if (type_ == Type::Float || type_ == Type::Double) return double_ != 0.0;
    return false;
}

// Keeps the low 32 bits of a long: 4294967301 reads as 5.
int JavaValue::asInt() const { return static_cast<int>(asLong()); }

int64_t JavaValue::asLong() const {
    if (isIntegral()) return int_;
    if (type_ == Type::Float || type_ == Type::Double) {
        // Java's narrowing: NaN is 0, out-of-range values saturate (and it keeps UBSan quiet).
        if (double_ != double_) return 0;
        // As a double this literal rounds up to 2^63, one more than int64_t can hold, so the test
        // needs >= to catch that value before the cast.
        if (double_ >= 9223372036854775807.0) return INT64_MAX;
        if (double_ <= -9223372036854775808.0) return INT64_MIN;
        return static_cast<int64_t>(double_);
    }
    return 0;
}

short JavaValue::asShort() const { return static_cast<short>(asLong()); }

float JavaValue::asFloat() const { return static_cast<float>(asDouble()); }

double JavaValue::asDouble() const {
    if (isIntegral()) return static_cast<double>(int_);
    if (type_ == Type::Float || type_ == Type::Double) return double_;
    return 0.0;
}

const std::string& JavaValue::asString() const {
    // A reference is returned, so the empty answer needs an object that outlives the call.
    static const std::string empty;
    return type_ == Type::String ? string_ : empty;
}

bool JavaValue::operator==(const JavaValue& o) const {
    // Int 1, Long 1 and Boolean true are all different here, so an expected value must be built
    // with the right type.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Void: return true;
        case Type::Float:
        case Type::Double: return double_ == o.double_;
        case Type::String: return string_ == o.string_;
        default: return int_ == o.int_;
    }
}

std::string JavaValue::describe() const {
    std::string out = typeName(type_);
    char buf[64];
    switch (type_) {
        case Type::Void: return out;
        case Type::Boolean: return out + (int_ ? " true" : " false");
        case Type::Float:
        // %g shows six significant digits, so 3.14159265 prints as 3.14159. Strings bypass the
        // buffer and may have any length.
        case Type::Double: std::snprintf(buf, sizeof buf, " %g", double_); return out + buf;
        case Type::String: return out + " \"" + string_ + "\"";
        default: std::snprintf(buf, sizeof buf, " %lld", static_cast<long long>(int_)); return out + buf;
    }
}

const char* typeName(JavaValue::Type type) {
    switch (type) {
        case JavaValue::Type::Void: return "void";
        case JavaValue::Type::Boolean: return "boolean";
        case JavaValue::Type::Int: return "int";
        case JavaValue::Type::Long: return "long";
        case JavaValue::Type::Short: return "short";
        case JavaValue::Type::Float: return "float";
        case JavaValue::Type::Double: return "double";
        case JavaValue::Type::String: return "String";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

}  // namespace java
