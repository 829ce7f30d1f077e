/*
 * Gives records a text entry point to their own initWithJson, and date and integer readers that
 * leave the output alone when the member is absent.
 */
#include "CastleTown/JsonInfoBase.h"

#include "Util/DateTime.h"
#include "Util/JsonValue.h"

namespace DataBase {

int JsonInfoBase::initWithJsonString(const std::string& text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return initWithJson(value);
}

bool JsonInfoBase::readDate(const Json::Value& json, const char* key, Util::DateTime& out) {
    const Json::Value& value = Util::JsonValue::member(json, key);
    if (!value.isString()) return false;
    // True means a string was found, not that it held a valid date: the outcome of parse is not
    // looked at.
    out.parse(value.asCString());
    return true;
}

bool JsonInfoBase::readIntAny(const Json::Value& json, const char* key, int& out) {
    if (!Util::JsonValue::has(json, key)) return false;
    out = Util::JsonValue::getInt(json, key);
    return true;
}

bool JsonInfoBase::readDateAny(const Json::Value& json, const char* key, Util::DateTime& out) {
    if (!Util::JsonValue::has(json, key)) return false;
    return readDate(json, key, out);
}

}  // namespace DataBase
