#pragma once
// The base of every record that reads itself from one JSON object. Records of
// the player state read member by member (only members present and of the
// expected JSON type), so a partial object merges into what is held.

#include <json/json.h>

#include <string>

namespace Util {
class DateTime;
}

namespace DataBase {

class JsonInfoBase {
public:
    JsonInfoBase() = default;
    JsonInfoBase(const JsonInfoBase&) = default;
    JsonInfoBase& operator=(const JsonInfoBase&) = default;
    virtual ~JsonInfoBase() = default;

    virtual int initWithJson(const Json::Value& json) = 0;
    virtual void toJson(Json::Value& json) = 0;
    virtual void release() = 0;

    // Parses the text (a text that does not parse reads as null) and reads it.
    int initWithJsonString(const std::string& text);

    // A date member when it is a JSON string; true when it was read. Every
    // record of the player state reads its dates this way.
    static bool readDate(const Json::Value& json, const char* key, Util::DateTime& out);

protected:
    // Members read without a type test: whenever present. A member of another
    // type than expected reads as 0 (an int) or leaves the date as it was.
    static bool readIntAny(const Json::Value& json, const char* key, int& out);
    static bool readDateAny(const Json::Value& json, const char* key, Util::DateTime& out);
};

}  // namespace DataBase
