#pragma once
// The one set of readers for JSON that comes from outside (server answers,
// battle lines, files, save records). jsoncpp's own accessors throw on a wrong
// type (asInt of a string, isMember or [key] of an array, const [0] of an
// object) and on numbers out of range; nothing here throws or asserts.
//
// Rules, the same for every reader:
// - A value that is not an object has no members; a value that is not an
//   array has no elements. Missing members and elements read as null.
// - get*/to* convert the way jsoncpp's as*() does where that is defined:
//   numbers convert between one another (a real truncates toward zero), a
//   bool reads as 0 or 1, a number reads as a bool when it is not zero, and
//   numbers and bools read as text. A string never reads as a number. Null, a
//   type that does not convert, and a number the target type cannot hold give
//   the default.
// - read* are the merge readers of records: they store into `out` only when
//   the member holds the JSON type asked for (jsoncpp's isInt() and friends,
//   so 3.0 is an int) and otherwise leave `out` as it was. They return whether
//   they stored.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Util {

class JsonValue {
public:
    // A null value that lives for the whole process.
    static const Json::Value& null();

    // The member `key` of `obj`, or null when `obj` is not an object or lacks it.
    static const Json::Value& member(const Json::Value& obj, const char* key);
    static const Json::Value& member(const Json::Value& obj, const std::string& key);
    // Element `index` of `array`, or null when it is not an array or too short.
    static const Json::Value& at(const Json::Value& array, Json::ArrayIndex index);
    static bool has(const Json::Value& obj, const char* key);
    // The member names of an object in jsoncpp's order; empty for anything else.
    static std::vector<std::string> memberNames(const Json::Value& obj);

    // Type tests of a member; false when it is missing.
    static bool isInt(const Json::Value& obj, const char* key) { return member(obj, key).isInt(); }
    static bool isUInt(const Json::Value& obj, const char* key) { return member(obj, key).isUInt(); }
    static bool isInt64(const Json::Value& obj, const char* key) { return member(obj, key).isInt64(); }
    static bool isUInt64(const Json::Value& obj, const char* key) { return member(obj, key).isUInt64(); }
    static bool isNumber(const Json::Value& obj, const char* key) { return member(obj, key).isNumeric(); }
    static bool isBool(const Json::Value& obj, const char* key) { return member(obj, key).isBool(); }
    static bool isString(const Json::Value& obj, const char* key) { return member(obj, key).isString(); }
    static bool isArray(const Json::Value& obj, const char* key) { return member(obj, key).isArray(); }
    static bool isObject(const Json::Value& obj, const char* key) { return member(obj, key).isObject(); }

    // Lenient conversions of one value (array elements read "without type test").
    static int toInt(const Json::Value& v, int def = 0);
    static unsigned int toUInt(const Json::Value& v, unsigned int def = 0);
    static int64_t toInt64(const Json::Value& v, int64_t def = 0);
    static uint64_t toUInt64(const Json::Value& v, uint64_t def = 0);
    static float toFloat(const Json::Value& v, float def = 0.f);
    static double toDouble(const Json::Value& v, double def = 0.0);
    static bool toBool(const Json::Value& v, bool def = false);
    static std::string toString(const Json::Value& v, const std::string& def = std::string());

    // The same conversions of a member.
    static int getInt(const Json::Value& obj, const char* key, int def = 0) { return toInt(member(obj, key), def); }
    static unsigned int getUInt(const Json::Value& obj, const char* key, unsigned int def = 0) {
        return toUInt(member(obj, key), def);
    }
    static int64_t getInt64(const Json::Value& obj, const char* key, int64_t def = 0) {
        return toInt64(member(obj, key), def);
    }
    static uint64_t getUInt64(const Json::Value& obj, const char* key, uint64_t def = 0) {
        return toUInt64(member(obj, key), def);
    }
    static float getFloat(const Json::Value& obj, const char* key, float def = 0.f) {
        return toFloat(member(obj, key), def);
    }
    static double getDouble(const Json::Value& obj, const char* key, double def = 0.0) {
        return toDouble(member(obj, key), def);
    }
    static bool getBool(const Json::Value& obj, const char* key, bool def = false) {
        return toBool(member(obj, key), def);
    }
    static std::string getString(const Json::Value& obj, const char* key, const std::string& def = std::string()) {
        return toString(member(obj, key), def);
    }
    // The text of a string member without a copy (valid while `obj` lives and is
    // not changed), or `def` when the member is not a string. A null `def`
    // suits Util::DateTime::parse, which then leaves the date as it was.
    static const char* getCString(const Json::Value& obj, const char* key, const char* def = "");
    // The member when it is an object (an array), else null. Null has size 0
    // and iterates as empty, so the result can be walked without a test.
    static const Json::Value& getObject(const Json::Value& obj, const char* key);
    static const Json::Value& getArray(const Json::Value& obj, const char* key);

    // Merge readers: store only when the member has exactly that JSON type.
    static bool readInt(const Json::Value& obj, const char* key, int& out);
    static bool readUInt(const Json::Value& obj, const char* key, unsigned int& out);
    static bool readInt64(const Json::Value& obj, const char* key, int64_t& out);
    static bool readUInt64(const Json::Value& obj, const char* key, uint64_t& out);
    // Any JSON number; for float only one that a float can hold.
    static bool readFloat(const Json::Value& obj, const char* key, float& out);
    static bool readDouble(const Json::Value& obj, const char* key, double& out);
    static bool readBool(const Json::Value& obj, const char* key, bool& out);
    static bool readString(const Json::Value& obj, const char* key, std::string& out);

    // Parses a whole text (comments allowed, text after the value ignored, at
    // most engine::kJsonDepthLimit levels of nesting). On failure `out` is null and `error`, when
    // given, says where and why.
    static bool parse(const std::string& text, Json::Value& out, std::string* error = nullptr);
    static bool parse(const char* begin, const char* end, Json::Value& out, std::string* error = nullptr);

    // The compact text: no spaces or line breaks, UTF-8 written as it stands,
    // reals with 17 significant digits so they read back exactly. A line feed
    // is appended only when asked (the save records end in one).
    static std::string toCompactString(const Json::Value& value, bool lineFeed = false);
    // The same text appended to `out`.
    static void appendCompactString(std::string& out, const Json::Value& value, bool lineFeed = false);

    // How the pieces below are appended: as they stand, or percent-encoded as
    // they are written (the bytes libplatformmisc::uriEncode gives of the text).
    enum class TextForm { kPlain, kPercentEncoded };
    // The library's order of member names: bytes compared as unsigned, a name
    // before every longer name it begins; negative, 0 or positive.
    static int nameOrder(std::string_view a, std::string_view b);
    // A member given beside an object's own: its name (NUL-terminated) and value.
    struct Member {
        const char* name;
        const Json::Value* value;
    };
    // The compact text of `object` as if `extras` had been set on it (each
    // replacing the member of its name), without changing or copying it.
    // `extras` are sorted by name in the library's member order (bytes compared
    // as unsigned); anything but an object counts as an empty one.
    static void appendCompactObject(std::string& out, const Json::Value& object, const Member* extras,
                                    std::size_t count, TextForm form = TextForm::kPlain);

    // Compact text written piece by piece, appended to `out`, in one form.
    class Writer {
    public:
        Writer(std::string& out, TextForm form);
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Text of the caller's own (punctuation, numbers it wrote).
        void text(const char* begin, std::size_t size);
        void text(const char* zeroEnded) { text(zeroEnded, std::strlen(zeroEnded)); }
        // A string value.
        void quoted(const char* begin, std::size_t size);
        void quoted(const char* zeroEnded) { quoted(zeroEnded, std::strlen(zeroEnded)); }
        void value(const Json::Value& value);
        // A number, as a value of that number writes it.
        void integer(long long number);
        // As appendCompactObject.
        void object(const Json::Value& object, const Member* extras, std::size_t count);

    private:
        template <class Write>
        void with(Write&& write);

        std::string& out_;
        TextForm form_;
    };
};

}  // namespace Util
